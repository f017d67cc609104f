// zantrel backtest --html, one season and ten, as a user runs it: each page
// loads in Chromium with nothing on its console and shows the figures the
// same run prints as JSON. The pages and their screenshots stay in the
// build tree (tests/artefacts/) to look at.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "report/text.h"
#include "tests/testing/browser.h"
#include "tests/testing/command.h"

namespace {

using nlohmann::json;

// Both tests write here under different page names, so neither replaces the other's page or
// screenshot.
const std::string kArtefacts = std::string(ZANTREL_BUILD_DIR) + "/tests/artefacts";

// The braces fill the record by position, so won, lost, tied must keep the order of its fields.
report::Record RecordOf(const json& j) { return {j["won"].get<int>(), j["lost"].get<int>(), j["tied"].get<int>()}; }

// The page of `args` --html, and the JSON the same run printed.
struct Drawn {
  std::string page;
  json figures;
};

// One run writes the page and prints the JSON, so the two can differ only in how a figure is
// shown. `args` goes to the shell unquoted and may hold several options or none; `name` becomes
// the file name and must differ between tests.
Drawn Draw(const std::string& args, const std::string& name) {
  // The folder must exist before the program is told to write into it. An existing one is left as
  // it is.
  std::filesystem::create_directories(kArtefacts);
  const std::string page = kArtefacts + "/" + name + ".html";
  const auto run = scenario::RunCommand(scenario::ShellQuote(ZANTREL_BINARY) + " backtest " + args +
                                        " --format json --html " + scenario::ShellQuote(page));
  // An ASSERT_ macro returns without a value and cannot stand in a function that returns one.
  // After a failed run the parse still follows, and it throws on output that is not JSON.
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return {page, json::parse(run.out)};
}

// Loads the page, checks the console and each text, keeps a screenshot.
void ExpectInChromium(const scenario::Browser& browser, const std::string& page, const std::vector<std::string>& texts,
                      int height) {
  const auto dom = browser.DumpDom(page);
  // This leaves only the helper, not the test that called it, so the calls in the tests come last.
  ASSERT_TRUE(dom.ok) << dom.log;
  // The message is built only when the check fails, so front() is reached only with a console line
  // to show.
  EXPECT_TRUE(dom.console.empty()) << dom.console.front();
  const std::string text = scenario::BodyText(dom.out);
  for (const std::string& t : texts) EXPECT_NE(text.find(t), std::string::npos) << t << "\nin: " << text;
  // Takes off the five characters of ".html", so `page` must end that way: backtest-1990.html
  // gives backtest-1990.png beside it.
  const std::string png = page.substr(0, page.size() - 5) + ".png";
  // The screenshot is a separate call with a console of its own, so that one is checked too.
  const auto shot = browser.Screenshot(page, png, 1100, height);
  ASSERT_TRUE(shot.ok) << shot.log;
  EXPECT_TRUE(shot.console.empty()) << shot.console.front();
}

class BacktestPages : public ::testing::Test {
 protected:
  void SetUp() override {
    browser_ = scenario::Browser::Find();
    // A skip in SetUp keeps the test body from running, which is why the tests can dereference
    // browser_ without a check.
    if (!browser_) GTEST_SKIP() << "Chromium not found (install Debian's chromium, or set ZANTREL_CHROMIUM)";
  }
  std::optional<scenario::Browser> browser_;
};

TEST_F(BacktestPages, OneSeasonShowsTheRunsRecordsMoneyAndErrors) {
  // With no options the run must choose 1990 by itself, as the heading expected below shows.
  const Drawn d = Draw("", "backtest-1990");
  const json& j = d.figures;
  const report::Record plays = RecordOf(j["plays"]);
  char py[16], sa[16];
  // One decimal, as the page shows the errors: 10.26 becomes "10.3".
  std::snprintf(py, sizeof py, "%.1f", j["mean_absolute_error"]["points_yard"].get<double>());
  std::snprintf(sa, sizeof sa, "%.1f", j["mean_absolute_error"]["sum_averages"].get<double>());
  // Each text is looked for on its own, anywhere in the page, so their order here does not matter.
  // A label and its figure share one text, so a right number under the wrong label fails.
  ExpectInChromium(*browser_, d.page,
                   {"Backtest of 1990",
                    "The plays " + report::RecordText(plays) + " won-lost-tied, " + report::RateText(plays) + " won",
                    "Their opposite " + report::RecordText(RecordOf(j["inverse"])),
                    "Always the home team " + report::RecordText(RecordOf(j["home"])),
                    "Always the favourite " + report::RecordText(RecordOf(j["favourite"])),
                    "Money " + report::MoneyText(j["bets"]["pl"].get<double>()) + " " +
                        std::to_string(j["bets"]["count"].get<int>()) + " bets",
                    std::string("Points/Yard error ") + py, std::string("Sum/Averages error ") + sa,
                    "break-even 52.4 %", "Points/Yard: predicted against real margin"},
                   3600);
}

TEST_F(BacktestPages, TenSeasonsShowEachSeasonsRecordAndTheTotal) {
  const Drawn d = Draw("--seasons 1985-1994", "backtest-1985-1994");
  std::vector<std::string> texts{"Backtest of 1985-1994", "break-even 52.4 %"};
  for (const json& s : d.figures["seasons"]) {
    const report::Record plays = RecordOf(s["plays"]);
    texts.push_back(std::to_string(s["settings"]["season"].get<int>()) + " " + report::RecordText(plays) + " " +
                    report::RateText(plays));
  }
  // Two fixed texts and ten seasons make 12. Without this count a JSON list short of a season
  // would only shorten the search and still pass. It must stand before the totals are added.
  EXPECT_EQ(texts.size(), 12u);
  const report::Record total = RecordOf(d.figures["total"]["plays"]);
  texts.push_back("All " + report::RecordText(total) + " " + report::RateText(total));
  texts.push_back("Money " + report::MoneyText(d.figures["total"]["bets"]["pl"].get<double>()));
  // The texts name every season, so one missing from the page fails even when the total is right.
  ExpectInChromium(*browser_, d.page, texts, 1900);
}

}  // namespace
