// zantrel report on a season whose games were settled through the screens:
// the page holds the week's money, records and teams, loads in Chromium
// with nothing on its console, and bad requests write nothing.
#include "commands/report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "season/records.h"
#include "season/stored_text.h"
#include "tests/testing/browser.h"
#include "tests/testing/command_run.h"
#include "tests/testing/scenario.h"

namespace {

using commands::testing::RunCommand;

enum Team { kBears = 2, kBroncos = 4, kRaiders = 18, kBills = 24 };

class ReportTest : public ::testing::Test {
 protected:
  // Play-off week 20 stored with two games: RAIDERS host BEARS (the
  // program plays the visitor at -3.5, so the home line is +3.5; $40 bet on
  // the home team), BILLS -1.5 host BRONCOS (nothing). The review through
  // the screens settles them RAIDERS 30 BEARS 10 and BILLS 20 BRONCOS 13:
  // the home teams cover, so the play loses and the bet wins $40.
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    scenario::SameTotalsForEveryTeam(dir.path(), {12345, 123, 1234, 7, 250, 99});
    scenario::SeasonFile file(dir.path());
    file.SetGame(1, scenario::StoredGame(kRaiders, kBears, -3.5f, 40, 8));
    file.SetGame(2, scenario::StoredGame(kBills, kBroncos, -1.5f, 0, 1));
    season::WeekRecord week;
    week.WeekCounts = "00000000";
    week.WeekSettings = season::WeekSettingsText(0.1f, 20, 0);
    file.SetWeek(week);
    file.Save();
    scenario::ScenarioOptions options;
    options.date = {1991, 1, 16};
    options.silent = true;
    const auto run = scenario::RunScript(
        dir.path(),
        scenario::PassWeekSetup(20) +
            "keys F4 Enter \"30\" Enter \"10\" Enter y Enter \"20\" Enter \"13\" Enter y Enter Enter F10 Enter\n",
        options);
    ASSERT_EQ(run.exit_code, 0) << run.err;
  }

  scenario::TempDir dir;
  scenario::TempDir out;
};

TEST_F(ReportTest, DrawsTheSettledWeekFromTheHistory) {
  const auto run = RunCommand(commands::Report, {"--dir", dir.path(), "-o", out.PathOf("season.html")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + out.PathOf("season.html") + ": 1 week with settled games\n");
  EXPECT_EQ(run.err, "");
  const std::string html = out.ReadText("season.html");
  for (const std::string text :
       {"<dt>Money</dt><dd class=\"gain\">+$40.00<span class=\"detail\">1 bet</span>", "<dt>Your bets</dt><dd>1-0-0",
        "<dt>The program&#39;s plays</dt><dd>0-1-0", "2 games saved in 1 week, 2 settled.",
        // By team: games, covered, plays on it, bets on it, money on it.
        "<td>RAIDERS</td><td class=\"n\">1</td><td class=\"n\">1-0-0</td><td class=\"n\">0-0-0</td>"
        "<td class=\"n\">1-0-0</td><td class=\"n gain\">+$40.00</td>",
        "<td>BEARS</td><td class=\"n\">1</td><td class=\"n\">0-1-0</td><td class=\"n\">0-1-0</td>",
        "<td class=\"n\">20</td><td>BEARS</td><td>RAIDERS</td><td class=\"n\">+3.5</td><td class=\"n\">10-30</td>"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
}

TEST_F(ReportTest, ThePageLoadsInChromiumWithItsFigures) {
  const auto browser = scenario::Browser::Find();
  if (!browser) GTEST_SKIP() << "Chromium not found (install Debian's chromium, or set ZANTREL_CHROMIUM)";
  ASSERT_EQ(RunCommand(commands::Report, {"--dir", dir.path(), "-o", out.PathOf("season.html")}).exit_code, 0);
  const auto dom = browser->DumpDom(out.PathOf("season.html"));
  ASSERT_TRUE(dom.ok) << dom.log;
  EXPECT_TRUE(dom.console.empty()) << dom.console.front();
  const std::string text = scenario::BodyText(dom.out);
  for (const char* figure : {"Money +$40.00 1 bet", "Your bets 1-0-0", "The program's plays 0-1-0", "break-even 52.4 %",
                             "All 0-1-0 0.0 % 1-0-0 100.0 % +$40.00"})
    EXPECT_NE(text.find(figure), std::string::npos) << figure << "\nin: " << text;
}

TEST_F(ReportTest, BadRequestsWriteNothing) {
  // The history's write-ahead log goes too: it would stand in for the file.
  for (const char* log : {"HISTORY.DB-wal", "HISTORY.DB-shm"}) std::filesystem::remove(dir.PathOf(log));
  dir.WriteText("HISTORY.DB", "not a database, and longer than a header would be ......................");
  const struct {
    std::vector<std::string> args;
    int exit_code;
    std::string message;
    // clang-format off
  } cases[] = {
      {{"--dir", dir.path()}, 2, "zantrel: --output is required"},
      {{"--dir", dir.path(), "-o", out.PathOf("FOOTBALL.DAT")}, 2,
       "zantrel: report: -o: the page's name must end in .html or .htm, got '" + out.PathOf("FOOTBALL.DAT") + "'"},
      {{"--dir", out.PathOf("nowhere"), "-o", out.PathOf("a.html")}, 2, "zantrel: --dir: "},
      {{"--dir", dir.path(), "-o", out.PathOf("a.html")}, 1, "zantrel: report: HISTORY.DB is damaged"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto run = RunCommand(commands::Report, c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.message;
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
  }
  EXPECT_TRUE(out.List().empty());
}

TEST_F(ReportTest, AFailedWriteIsReported) {
  const auto run = RunCommand(commands::Report, {"--dir", dir.path(), "-o", out.PathOf("no/such/season.html")});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "zantrel: report: cannot write " + out.PathOf("no/such/season.html") + ": No such file or directory\n");
}

}  // namespace
