// zantrel compare --html, as a user runs it: the page loads in Chromium with
// nothing on its console and shows, read back from its DOM, the figures the
// same run prints as JSON. The page and its screenshot stay in the build
// tree (tests/artefacts/) to look at.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <map>

#include "report/text.h"
#include "tests/testing/browser.h"
#include "tests/testing/command.h"

namespace {

using nlohmann::json;

// The page and the screenshot keep fixed names here, so each run replaces those of the run before.
const std::string kArtefacts = std::string(ZANTREL_BUILD_DIR) + "/tests/artefacts";

// How the page names each predictor and each way of playing.
// clang-format off
const std::map<std::string, std::string> kNames = {
    {"closing_line", "closing line"}, {"points_yard", "Points/Yard"},        {"sum_averages", "Sum/Averages"},
    {"elo", "Elo"},                   {"least_squares", "least squares"},    {"program", "the program's plays"},
    {"program_opposite", "their opposite"}, {"methods_followed", "the methods followed"}};
// clang-format on

std::string Fixed(double x, int decimals, bool sign = false) {
  // The star takes the number of decimals from the argument. With three, 0.5 gives "0.500", or
  // "+0.500" when `sign` is set; a negative number has its minus either way.
  char text[32];
  std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, x);
  return text;
}

// Reads only won, lost and tied, so it takes any JSON object that holds them, whatever else is in
// it, such as a row of "ats" or the walk-forward total.
std::string Record(const json& r) {
  return report::RecordText({r["won"].get<int>(), r["lost"].get<int>(), r["tied"].get<int>()});
}

// The rate as the tools print a record's: cut to a tenth.
std::string Rate(const json& r) {
  // Uses the program's own formatting code, since rounding here could differ from a rate that is
  // cut: 52.38 is 52.3 when cut and 52.4 when rounded.
  return report::RateText({r["won"].get<int>(), r["lost"].get<int>(), r["tied"].get<int>()});
}

TEST(ComparePage, ShowsTheFiguresOfTheJsonInChromium) {
  // The search comes first, so a machine without the browser skips before the comparison is run.
  const auto browser = scenario::Browser::Find();
  if (!browser) GTEST_SKIP() << "Chromium not found (install Debian's chromium, or set ZANTREL_CHROMIUM)";
  std::filesystem::create_directories(kArtefacts);
  const std::string page = kArtefacts + "/compare.html";
  const auto run = scenario::RunCommand(scenario::ShellQuote(ZANTREL_BINARY) + " compare --format json --html " +
                                        scenario::ShellQuote(page));
  // Stops here on failure, because the parse below would throw on missing or partial JSON and hide
  // the program's own message.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const json j = json::parse(run.out);

  // The expected texts are all gathered from the JSON before the page is loaded, then looked for
  // in one loop.
  std::vector<std::string> texts{"The method beside the market, " + j["settings"]["seasons"].get<std::string>(),
                                 "Games compared " + std::to_string(j["games"].get<int>())};
  // Each row is one text with single spaces between cells, so the figures must stand side by side
  // in this order. Only the bias carries a plus sign. A predictor absent from kNames makes at()
  // throw, so a new one cannot go unnoticed.
  for (const json& a : j["accuracy"])
    texts.push_back(kNames.at(a["predictor"]) + " " + std::to_string(a["games"].get<int>()) + " " + Fixed(a["mae"], 3) +
                    " " + Fixed(a["rmse"], 3) + " " + Fixed(a["bias"], 3, true) + " " + Fixed(a["train"]["mae"], 3) +
                    " " + Fixed(a["test"]["mae"], 3));
  // The band is written low to high around " - ", and the money closes the row.
  for (const json& a : j["ats"])
    texts.push_back(kNames.at(a["predictor"]) + " " + Record(a) + " " + Rate(a) + " " +
                    report::PercentText(a["band"]["low"].get<double>()) + " - " +
                    report::PercentText(a["band"]["high"].get<double>()) + " " +
                    report::MoneyText(a["pl"].get<double>()));
  // Four decimals here, against three in the accuracy rows.
  for (const json& c : j["calibration"])
    texts.push_back(kNames.at(c["predictor"]) + " " + std::to_string(c["games"].get<int>()) + " " +
                    Fixed(c["brier"], 4) + " " + Fixed(c["log_loss"], 4));
  const json& chosen = j["selection"]["chosen"];
  // The reads below would throw on a null, so a run that chose nothing ends here with a plain
  // failure.
  ASSERT_FALSE(chosen.is_null());
  // Any side other than "opposite" is expected to read as the program's plays.
  texts.push_back("Chosen: HFA " + std::to_string(chosen["hfa"].get<int>()) + ", previous-through " +
                  std::to_string(chosen["previous_through"].get<int>()) + ", stats-from " +
                  std::to_string(chosen["stats_from"].get<int>()) + ", " +
                  (chosen["side"] == "opposite" ? "the opposite of the program's plays" : "the program's plays"));
  texts.push_back("On the test seasons " + Record(j["selection"]["test"]));
  // Rank and count come from the same object: rank 3 among 40 would read "rank 3 of 40".
  texts.push_back("rank " + std::to_string(j["selection"]["candidates"]["chosen_rank"].get<int>()) + " of " +
                  std::to_string(j["selection"]["candidates"]["count"].get<int>()));
  // Of each season's choice only the HFA is looked for, next to its year.
  for (const json& w : j["walk_forward"]["seasons"])
    texts.push_back(std::to_string(w["season"].get<int>()) + " HFA " + std::to_string(w["chosen"]["hfa"].get<int>()));
  texts.push_back("All " + Record(j["walk_forward"]["total"]) + " " + Rate(j["walk_forward"]["total"]) + " " +
                  report::MoneyText(j["walk_forward"]["total"]["pl"].get<double>()));
  // A fixed sentence, the one text here that takes nothing from the JSON.
  texts.push_back("The program's play goes to the side both methods expect to fall short of the line");

  const auto dom = browser->DumpDom(page);
  ASSERT_TRUE(dom.ok) << dom.log;
  EXPECT_TRUE(dom.console.empty()) << dom.console.front();
  const std::string text = scenario::BodyText(dom.out);
  // A missing text does not stop the loop, so one run names every figure the page lacks.
  for (const std::string& t : texts) EXPECT_NE(text.find(t), std::string::npos) << t;
  const auto shot = browser->Screenshot(page, kArtefacts + "/compare.png", 1100, 7000);
  ASSERT_TRUE(shot.ok) << shot.log;
  // Taking the screenshot has its own console, which must be empty as well.
  EXPECT_TRUE(shot.console.empty()) << shot.console.front();
}

}  // namespace
