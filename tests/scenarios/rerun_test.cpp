// The stored games of the week run again (F3 after the intro card): the
// stored line as a hint, the stored bet kept unless a new one is made, and
// the week saved again without undoing what the review settled.
#include <gtest/gtest.h>

#include "engine/play_code.h"
#include "picks/sections.h"
#include "tests/scenarios/picks_run.h"

namespace {

using picks_test::RunSection;
using picks_test::Week;
using scenario::ScreenText;

season::GameRecord StoredGame(int home, int visitor, float spread, float hfa, float stake, int code,
                              const char* reviewed = "N") {
  season::GameRecord game;
  game.GameHome = static_cast<float>(home);
  game.GameVisitor = static_cast<float>(visitor);
  game.GameSpread = spread;
  game.GameHfa = hfa;
  game.GameStake = stake;
  game.GamePlayCode = static_cast<float>(code);
  game.GameReviewed = reviewed;
  return game;
}

class RerunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    picks_test::SameTotalsForEveryTeam(dir.path(), picks_test::TableTotals());
  }
  // Stores week `week` with its games and week figures.
  void StoreWeek(int week, const std::vector<season::GameRecord>& games, const season::WeekRecord& figures) {
    scenario::SeasonFile file(dir.path());
    for (std::size_t g = 0; g < games.size(); ++g) file.SetGame(static_cast<int>(g) + 1, games[g]);
    auto record = figures;
    record.WeekSettings = season::WeekSettingsText(0, week, 0);
    file.SetWeek(record);
    file.Save();
  }
  scenario::TempDir dir;
};

TEST_F(RerunTest, StoredBetsStandUnlessANewOneIsMade) {
  // Given play-off week 20: RAIDERS (18) host BEARS (2), the program played
  // the visitor and the user bet $50 on the home team (code 8, stored as
  // the visitor's line -3.5); BILLS (24) host BRONCOS (4), no play and $20
  // on the visitor (code 3, home line -1.5)
  StoreWeek(20, {StoredGame(18, 2, -3.5f, 4, 50, 8), StoredGame(24, 4, -1.5f, 2, 20, 3)}, {});
  auto run =
      RunSection(dir.path(), Week{20, 0, 0, "01/20/91"},
                 "screen # intro card\nkeys Enter\nscreen # game 1 spread\nkeys \"3.5\" Enter Enter Enter\n"
                 "screen # advantage by Enter\nkeys Esc Enter \"00\" Enter\nscreen # advantage by 00\n"
                 "keys Esc Enter \"11\" Enter \"0\" Enter\nscreen # advantage 0\nkeys Enter\nscreen # game 1 result\n"
                 "keys B 1 \"80\" Enter\nscreen # new bet\nkeys n\nscreen # game 2 spread\n"
                 "keys \"-2.5\" Enter Enter Enter Enter B 2 \"99\" Enter R\n"
                 "keys \"-2.5\" Enter Enter Enter Enter\nscreen # game 2 run again\nkeys n\nscreen # summary\nkeys C\n",
                 picks::RunStoredGamesSection);
  ASSERT_TRUE(run.quit) << run.err;
  ASSERT_EQ(run.screens.size(), 11u);
  // The intro card of the section.
  EXPECT_EQ(run.Screen("intro card").Span(7, 23, 32), "      Run This Weeks Games      ");
  EXPECT_EQ(run.Screen("intro card").Span(15, 17, 44), "   Indicate Which Teams Play One Another.   ");
  // The hint holds the home line the bet was made at: the stored spread
  // negated for a code of 7 or more.
  const auto& first = run.Screen("game 1 spread");
  // clang-format off
  EXPECT_EQ(first.Region(2, 1, 8, 80),
            ScreenText("                │  * * * *       GAME # 1        * * * *  │",
                       "                └─────────────────────────────────────────┘",
                       "", "", "", "",
                       "              What Is The Spread For The RAIDERS ?           { 3.5 }"));
  // clang-format on
  EXPECT_EQ(first.Span(22, 21, 8), "Bears   ");
  EXPECT_EQ(first.cursor_col, 52);
  // No digits and "00" take the stored advantage, "11" is refused, "0" is 0.
  EXPECT_EQ(run.Screen("advantage by Enter").Region(6, 1, 10, 80),
            ScreenText("         How Many Points As A Home Field Advantage ? [◄─┘ = 4]", "", "", "",
                       "                   Home Field Advantage =  4  ?"));
  EXPECT_EQ(run.Screen("advantage by 00").Span(10, 20, 30), "Home Field Advantage =  4  ?  ");
  EXPECT_EQ(run.Screen("advantage 0").Span(10, 20, 30), "Home Field Advantage =  0  ?  ");
  EXPECT_EQ(run.Count("beep"), 1);  // "11"
  // The result shows the stored bet, the week's stake from the stored week
  // and, for play-off weeks, the week as games played.
  const auto& result = run.Screen("game 1 result");
  EXPECT_EQ(result.Span(7, 68, 4), " 20 ");
  EXPECT_EQ(result.Region(17, 1, 19, 50),
            ScreenText(" Bet:  $ 50     Team: RAIDERS", "", " $ Bet This Week:   $ 70 ( 70 )"));
  // $50 replaced by $80 adds 30.
  EXPECT_EQ(run.Screen("new bet").Region(17, 1, 19, 50),
            ScreenText(" Bet:  $ 80     Team: RAIDERS", "", " $ Bet This Week:   $ 70   ( 100 )"));
  // Game 2: its own hint; after a new bet and Run Again the loaded bet is
  // back.
  EXPECT_EQ(run.Screen("game 2 spread").Span(8, 62, 7), "{-1.5 }");
  EXPECT_EQ(run.Screen("game 2 run again").Region(17, 1, 19, 50),
            ScreenText(" Bet:  $ 20     Team: Broncos", "", " $ Bet This Week:   $ 100 ( 100 )"));
  EXPECT_EQ(run.Screen("game 2 run again").Span(17, 55, 23), "║ BET BILLS    -2.5   ║");

  // The summary lists the play of game 1 (made again with the new bet) and
  // not game 2's new one: without a new bet its stored play stands.
  const auto& summary = run.Screen("summary");
  EXPECT_EQ(summary.Region(5, 1, 9, 80),
            ScreenText("                 There Are  1  Plays For Week # 20 .  They Are:", "",
                       "                    Bears     -3.5      vs. RAIDERS",
                       "                                                       GOOD LUCK!!",
                       "         ************************************************************"));
  EXPECT_EQ(picks_test::Writes(run),
            (std::vector<std::string>{"FOOTBALL.DAT 31", "FOOTBALL.DAT 32", "FOOTBALL.DAT 30"}));
  scenario::SeasonFile saved(dir.path());
  const auto one = saved.Game(1);
  EXPECT_EQ(one.GamePlayCode, 8);
  EXPECT_EQ(one.GameStake, 80);
  EXPECT_EQ(one.GameSpread, -3.5f);
  EXPECT_EQ(one.GameHfa, 0);
  const auto two = saved.Game(2);
  EXPECT_EQ(two.GamePlayCode, 3);
  EXPECT_EQ(two.GameStake, 20);
  EXPECT_EQ(two.GameSpread, -1.5f);  // the line bet, not the one typed
  EXPECT_EQ(two.GameReviewed, "N   ");
}

TEST_F(RerunTest, PartlyReviewedWeekKeepsItsSettledGamesAndFigures) {
  // Given stored week 4 of twelve games: games 1 and 2 settled, and a
  // stored game whose home team has no game in week 4's calendar
  std::vector<season::GameRecord> games;
  scenario::SeasonFile schedule(dir.path(), season::kScheduleFile, season::kScheduleRecordLength);
  {
    // Prior games that differ from the week number.
    const int first = 21 + season::WeekOffset(4) + 1;
    auto record = season::ScheduleGameRecord::From(schedule.Get(first));
    record.SchedVisitorGames = 6;
    record.SchedHomeGames = 7;
    season::Record bytes(season::kScheduleRecordLength);
    record.Into(bytes);
    schedule.Put(first, bytes);
    schedule.Save();
  }
  std::vector<season::ScheduleGameRecord> calendar;
  for (int g = 1; g <= 12; ++g) {
    calendar.push_back(season::ScheduleGameRecord::From(schedule.Get(21 + season::WeekOffset(4) + g)));
    const auto& c = calendar.back();
    games.push_back(StoredGame(c.SchedHome, c.SchedVisitor, -3, 2, 10, 2, g <= 2 ? "Y" : "N"));
  }
  games[11] = StoredGame(1, 27, -3, 2, 0, 1);  // 49ERS at home: not in week 4's calendar
  season::WeekRecord figures;
  figures.WeekCounts = " 1 1 2 2";
  figures.WeekPL = 30;
  figures.WeekBetTies = 1;
  figures.WeekPickTies = 1;
  figures.YearPL = 250;
  StoreWeek(4, games, figures);
  const std::string before = dir.ReadText("FOOTBALL.DAT");

  std::string script = "keys Enter\n";
  // Every game gets a new line, and no new bet.
  for (int g = 1; g <= 12; ++g)
    script += "keys \"-4.5\" Enter Enter Enter Enter\nscreen # game " + std::to_string(g) + " result\nkeys n\n";
  script += "keys C\n";
  auto run = RunSection(dir.path(), Week{4, 0.1f, 0, "09/30/90"}, script, picks::RunStoredGamesSection);
  ASSERT_TRUE(run.quit) << run.err;
  ASSERT_EQ(run.screens.size(), 13u);
  // Games played from the calendar record of the game's home team; none
  // there: both are the week number.
  EXPECT_EQ(run.Screen("game 1 result").Span(7, 68, 4), "  7 ");
  EXPECT_EQ(run.Screen("game 1 result").Span(8, 68, 4), "  8 ");
  EXPECT_EQ(run.Screen("game 12 result").Span(7, 68, 4), "  4 ");
  EXPECT_EQ(run.Screen("game 12 result").Span(8, 68, 4), "  4 ");

  const std::string after = dir.ReadText("FOOTBALL.DAT");
  // The settled games 1 and 2 are as they were; the rest are open again.
  EXPECT_EQ(after.substr(30 * 32, 64), before.substr(30 * 32, 64));
  scenario::SeasonFile saved(dir.path());
  for (int g = 3; g <= 12; ++g) {
    // Without a new bet the stored line, bet and play stand.
    const auto game = saved.Game(g);
    EXPECT_EQ(game.GameReviewed, "N   ") << g;
    EXPECT_EQ(game.GameSpread, -3) << g;
    EXPECT_EQ(game.GamePlayCode, g == 12 ? 1 : 2) << g;
    EXPECT_EQ(game.GameStake, g == 12 ? 0 : 10) << g;
  }
  // Record 30 keeps the week's figures; only its settings are new.
  std::string week_before = before.substr(29 * 32, 32), week_after = after.substr(29 * 32, 32);
  EXPECT_EQ(week_after.substr(20, 4), "1 40");
  week_after.replace(20, 4, week_before.substr(20, 4));
  EXPECT_EQ(week_after, week_before);
  EXPECT_EQ(after.substr(44 * 32), before.substr(44 * 32));  // the year record untouched
}

TEST_F(RerunTest, ClosedWeekChosenAgainCountsOnlyItsNewGamesIntoTheYear) {
  // Given play-off week 20 stored with two open games: RAIDERS (18) host
  // BEARS (2) with $40 on the home team; BILLS (24) host BRONCOS (4)
  StoreWeek(20, {StoredGame(18, 2, -3.5f, 4, 40, 8), StoredGame(24, 4, -1.5f, 2, 0, 1)}, {});
  scenario::ScenarioOptions options;
  options.date = {1991, 1, 16};
  options.silent = true;
  auto run = [&](const std::string& keys) {
    auto result = scenario::RunScript(dir.path(), scenario::PassWeekSetup(20) + keys, options);
    EXPECT_EQ(result.exit_code, 0) << result.err << result.Final().Text();
  };
  const std::string review_both =
      "keys F4 Enter \"30\" Enter \"10\" Enter y Enter \"20\" Enter \"13\" Enter y Enter Enter F10 Enter\n";
  // When the review settles both and closes the week
  run(review_both);
  const auto closed = scenario::SeasonFile(dir.path());
  ASSERT_EQ(closed.Game(2).GameReviewed, "Y   ");
  ASSERT_NE(closed.Week().WeekPL, 0);  // the bet's money, now in YearPL too
  // and the week is chosen again: the settled RAIDERS game and a new one,
  // 49ERS (1) at BRONCOS (4), without a bet
  const std::string game = "\"-3\" Enter Enter \"2\" Enter Enter n ";
  run("keys F2 Enter b r Enter " + game + "a d Enter " + game + "C Enter\n");
  const auto stored = scenario::SeasonFile(dir.path());
  // Then the settled game is kept settled, without its play and bet
  const auto kept = stored.Game(1);
  EXPECT_EQ(kept.GameReviewed, "Y   ");
  EXPECT_EQ(kept.GamePlayCode, 1);
  EXPECT_EQ(kept.GameStake, 0);
  EXPECT_EQ(kept.GameSpread, 3.5f);  // the home line of the visitor's -3.5
  EXPECT_EQ(stored.Game(2).GameHome, 4);
  EXPECT_EQ(stored.Game(2).GameReviewed, "N   ");
  EXPECT_EQ(stored.Week().WeekPL, 0);
  const bool new_play = engine::HoldsPlay(static_cast<int>(stored.Game(2).GamePlayCode));
  // and once the new game is settled and the week closes again, only it
  // goes into the year: no money, no bet, its play if it has one
  run("keys F4 Enter \"24\" Enter \"17\" Enter y Enter Enter F10 Enter\n");
  const auto again = scenario::SeasonFile(dir.path());
  EXPECT_EQ(again.Game(2).GameReviewed, "Y   ");
  EXPECT_EQ(again.Week().YearPL, closed.Week().YearPL);
  EXPECT_EQ(again.Week().YearBetsWon, closed.Week().YearBetsWon);
  EXPECT_EQ(again.Year().YearBets, closed.Year().YearBets);
  EXPECT_EQ(again.Year().YearPicks, closed.Year().YearPicks + (new_play ? 1 : 0));
}

// The review closes the week; chosen again in the same run, the game
// selection says that its games no longer count.
TEST_F(RerunTest, TheSelectionOfAClosedWeekSaysGamesChosenAgainAreNotCounted) {
  // Given play-off week 20 stored with two open games
  StoreWeek(20, {StoredGame(18, 2, -3.5f, 4, 40, 8), StoredGame(24, 4, -1.5f, 2, 0, 1)}, {});
  scenario::ScenarioOptions options;
  options.date = {1991, 1, 16};
  options.silent = true;
  const std::string notice = "Week # 20 Was Reviewed: Games Chosen Again Are Not Counted";
  // While the week is open its selection says nothing
  const auto open = scenario::RunScript(dir.path(),
                                        scenario::PassWeekSetup(20) +
                                            "keys F2 Enter\nscreen # open\n"
                                            "keys F10 Enter\n",
                                        options);
  ASSERT_EQ(open.exit_code, 0) << open.err;
  EXPECT_EQ(open.Screen("open").Region(19, 1, 20, 80), ScreenText("", ""));
  // When the review settles both games, and F2 chooses the week again
  const auto run = scenario::RunScript(
      dir.path(),
      scenario::PassWeekSetup(20) +
          "keys F4 Enter \"30\" Enter \"10\" Enter y Enter \"20\" Enter \"13\" Enter y Enter\n"
          "keys F2 Enter\nscreen # closed\nattrs # closed\nkeys b r Enter \"-3\" Enter Enter \"2\" Enter\n"
          "screen # game\nkeys F10 Enter\n",
      options);
  ASSERT_EQ(run.exit_code, 0) << run.err << run.Final().Text();
  // Then two rows under the picker's F10 line the notice says so, in the
  // list's cyan on black
  const auto closed = run.Screen("closed");
  // clang-format off
  EXPECT_EQ(closed.Region(18, 1, 21, 80),
            ScreenText("     F10 Exit ZTL", "", "     " + notice, "                 ┌────────────┐                ┌────────────┐"));
  // clang-format on
  for (int col = 6; col < 6 + static_cast<int>(notice.size()); ++col)
    EXPECT_EQ(run.Attrs("closed").Attr(20, col), 3) << col;
  // and the game run clears it with the rest of the game area
  EXPECT_EQ(run.Screen("game").Text().find("Reviewed"), std::string::npos) << run.Screen("game").Text();
}

TEST_F(RerunTest, AClosedRegularWeeksListHasTheNoticeUnderItsFTenLine) {
  struct Case {
    int week, games, f10_row;
  } cases[] = {{1, 14, 18}, {4, 12, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.week);
    std::vector<season::GameRecord> games;
    for (int g = 1; g <= c.games; ++g) games.push_back(StoredGame(2 * g, 2 * g - 1, -3, 3, 0, 1, "Y"));
    StoreWeek(c.week, games, {});
    scenario::ScenarioOptions options;
    options.date = {1990, 9, 4 + 7 * (c.week - 1)};
    options.silent = true;
    const auto run = scenario::RunScript(
        dir.path(), scenario::PassWeekSetup(c.week) + "keys F2 Enter\nscreen # list\nkeys F10 Enter\n", options);
    ASSERT_EQ(run.exit_code, 0) << run.err << run.Final().Text();
    // clang-format off
    EXPECT_EQ(run.Screen("list").Region(c.f10_row, 1, c.f10_row + 2, 80),
              ScreenText("     F10 Exit ZTL", "",
                         "     Week # " + std::to_string(c.week) + " Was Reviewed: Games Chosen Again Are Not Counted"));
    // clang-format on
  }
}

TEST_F(RerunTest, EscOnTheIntroCardGoesBackWithoutRunningAGame) {
  StoreWeek(20, {StoredGame(18, 2, -3.5f, 4, 50, 8), StoredGame(24, 4, -1.5f, 2, 20, 3)}, {});
  auto run = RunSection(dir.path(), Week{20, 0, 0, "01/20/91"}, "keys x Esc\n", picks::RunStoredGamesSection);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(run.quit);
  EXPECT_EQ(run.Count("beep"), 1);
  EXPECT_EQ(run.Count("write"), 0);
}

}  // namespace

TEST_F(RerunTest, ASettledGameKeepsItsStoredPlayAndBetWhateverIsDoneToIt) {
  // Given play-off week 20 whose first game the review already settled: the
  // program played RAIDERS (18) at home against BEARS (2) at -3, no bet
  // (code 4); the second game is open, no play and $20 on the visitor
  StoreWeek(20, {StoredGame(18, 2, -3, 4, 0, 4, "Y"), StoredGame(24, 4, -1.5f, 2, 20, 3)}, {});
  const std::string before = dir.ReadText("FOOTBALL.DAT");
  // When game 1 gets another line and a new $99 bet, game 2 another line
  auto run =
      RunSection(dir.path(), Week{20, 0, 0, "01/20/91"},
                 "keys Enter\nkeys \"5.5\" Enter Enter Enter Enter B 2 \"99\" Enter n\n"
                 "keys \"-2.5\" Enter Enter Enter Enter\nscreen # game 2 result\nkeys n\nscreen # summary\nkeys C\n",
                 picks::RunStoredGamesSection);
  ASSERT_TRUE(run.quit) << run.err;
  ASSERT_EQ(run.screens.size(), 3u);
  // Then the settled game's record is saved as it was, so the plays list
  // names its stored play and the week's stake leaves the new bet out.
  EXPECT_EQ(run.Screen("game 2 result").Span(19, 1, 30), " $ Bet This Week:   $ 20 ( 20 ");
  EXPECT_EQ(run.Screen("summary").Region(5, 1, 7, 80),
            ScreenText("                 There Are  1  Plays For Week # 20 .  They Are:", "",
                       "                    RAIDERS   -3        vs. Bears"));
  EXPECT_EQ(dir.ReadText("FOOTBALL.DAT").substr(30 * 32, 32), before.substr(30 * 32, 32));
}
