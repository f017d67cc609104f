/*
 * Runs the history command on a season built by hand and checks its text, CSV, JSON and messages.
 * The fixture spreads the games over two sources: week 19 is in the history alone, and week 20's
 * second game in FOOTBALL.DAT alone, so a correct listing has to join both. Tests add further
 * games by writing week 18 to the history, then count on the totals of the fixture's own games.
 * Other tests remove or damage the files and check that reading changes nothing in the directory.
 */
#include "commands/history.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <filesystem>

#include "commands/report.h"
#include "engine/record.h"
#include "history/database.h"
#include "history/stored_week.h"
#include "report/pages.h"
#include "season/datafiles.h"
#include "tests/testing/command_run.h"
#include "tests/testing/scenario.h"

namespace {

using commands::testing::RunCommand;
using history::GameRow;
using history::Outcome;
using history::Side;
using nlohmann::json;

// The fixture's settled games give one play won, one play lost and one bet won for $40. Several
// tests rely on these totals, so a change here shifts their expected records.
class HistoryCommand : public ::testing::Test {
 protected:
  // Play-off week 20 stored with two games, the first settled: RAIDERS (18)
  // host BEARS (2), a play on the visitor at -3.5 and $40 on the home
  // team; BILLS (24) host BRONCOS (4), nothing. The history holds week 19's
  // game and week 20's first game, settled 10-30.
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    scenario::SeasonFile file(dir.path());
    // A GameRecord names the home team first. Code 8 is a play on the visitor with a bet on the
    // home team, so the stored -3.5 is the visitor's line and the listing shows the home line as
    // +3.5.
    file.SetGame(1, season::GameRecord{18, 2, -3.5f, 3, 40, 8, "Y"});
    file.SetGame(2, season::GameRecord{24, 4, -1.5f, 3, 0, 1, "N"});
    season::WeekRecord week;
    // 10 % vig and stored week 20, which makes the two records above the games of that week.
    week.WeekSettings = season::WeekSettingsText(0.1f, 20, 0);
    file.SetWeek(week);
    file.Save();

    // RowOf takes the visitor before the home team, the other way round from GameRecord: 7 is
    // GIANTS, the visitor, and 5 is EAGLES. The two last arguments are the week and the vig in
    // percent.
    Write(19, {Settled(history::RowOf({1, 7, 5, -2.5, 3, Side::kHome, Side::kNone, 0, true}, 19, 0),
                       {17.5, 24.25, 20, 21}, 20, 24, Outcome::kWon, Outcome::kNone, 0)});
    // The same game as record 31, here with the home line already turned to +3.5. It adds what the
    // season file does not hold: the predictions, the score and the results.
    Write(20, {Settled(history::RowOf({1, 2, 18, 3.5, 3, Side::kVisitor, Side::kHome, 40, true}, 20, 10),
                       {7, 9, 87, 87}, 10, 30, Outcome::kLost, Outcome::kWon, 40)});
  }

  // Fills in what a review adds to a row from RowOf. The results are given by the caller and not
  // worked out from the score, so the two have to be kept consistent by hand.
  static GameRow Settled(GameRow row, history::PredictedScores predicted, int visitor_score, int home_score,
                         Outcome play, Outcome bet, double money) {
    row.predicted = predicted;
    row.settled = true;
    row.visitor_score = visitor_score;
    row.home_score = home_score;
    row.play_result = play;
    row.bet_result = bet;
    row.money = money;
    return row;
  }
  // Creates the database on first use and replaces the rows of the one week given, so writing a
  // week again leaves no rows of the earlier call. If opening fails, ReplaceWeek is not called and
  // error holds the reason.
  void Write(int week, const std::vector<GameRow>& rows) {
    history::Database::Status status;
    std::string error;
    auto db = history::Database::Open(dir.PathOf("HISTORY.DB"), history::Database::Mode::kCreate, status, error);
    ASSERT_TRUE(db != nullptr && db->ReplaceWeek(week, rows, status, error)) << error;
  }

  scenario::TempDir dir;
};

// Compares the whole output, so widths, trimmed line ends and wording are all fixed here. One play
// won and one lost make 1-1-0 and 50.0 %; the results of "none" in week 19 leave the bets at
// 1-0-0. The open game ends its line after "open", with no blanks behind it.
TEST_F(HistoryCommand, TextListsEveryWeeksGamesAndTheSeasonsRecord) {
  const auto run = RunCommand(commands::History, {"--dir", dir.path()});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Week 20's second game is shown as FOOTBALL.DAT holds it, although the
  // history does not hold it yet.
  EXPECT_EQ(run.out,
            "Week Game  Visitor   Home       Line  HFA  Points/Yard  Sum/Avg      Play      Bet            Score   "
            "Play  Bet       Money\n"
            "  19    1  Giants    EAGLES     -2.5    3  17.5-24.25   20-21        EAGLES    -              20-24   "
            "won   none      +0.00\n"
            "  20    1  Bears     RAIDERS    +3.5    3  7-9          87-87        Bears     RAIDERS $40    10-30   "
            "lost  won      +40.00\n"
            "  20    2  Broncos   BILLS      -1.5    3  -            -            -         -              open\n"
            "\n"
            "2 of 3 games settled. Plays 1-1-0 (50.0 %), bets 1-0-0 (100.0 %), money +40.00.\n"
            "Plays: each on the side both methods expect to fall short of the line, against the program's own "
            "forecast.\n");
}

// A rate reads as the review screen shows it: cut to a tenth, not rounded.
TEST_F(HistoryCommand, TheSeasonsRateIsCutToATenthAsTheReviewShowsIt) {
  // Week 18: two plays won and three lost, so the plays are 3-4-0 in all.
  std::vector<GameRow> week18;
  // With the fixture's win and loss added, 2 + 1 plays are won and 3 + 1 lost. 3 of 7 is 42.857 %,
  // which rounding would show as 42.9. Teams 2 to 11 are used, all valid numbers.
  for (int game = 1; game <= 5; ++game) {
    week18.push_back(
        Settled(history::RowOf({game, 2 * game, 2 * game + 1, -1, 3, Side::kHome, Side::kNone, 0, true}, 18, 0),
                {10, 20, 10, 20}, 10, 20, game <= 2 ? Outcome::kWon : Outcome::kLost, Outcome::kNone, 0));
  }
  Write(18, week18);
  const auto run = RunCommand(commands::History, {"--dir", dir.path()});
  EXPECT_NE(run.out.find("Plays 3-4-0 (42.8 %), bets 1-0-0 (100.0 %)"), std::string::npos) << run.out;
}

// One rule for a record's rate wherever the record appears: cut to a tenth
// as the review shows it (3 of 7 is 42.8, not 42.9), the break-even a
// figure of its own.
TEST_F(HistoryCommand, ARecordsRateReadsTheSameInTheHistoryTheReportAndTheBacktestPages) {
  // Each rate has a second decimal that would round up: 3 of 7 is 42.85, 6 of 9 is 66.66 and 22 of
  // 43 is 51.16. The last case also has a tie, which must stay out of the 43.
  struct Case {
    engine::Record plays;
    const char* rate;
  } cases[] = {{{3, 4, 0}, "42.8 %"}, {{6, 3, 0}, "66.6 %"}, {{22, 21, 1}, "51.1 %"}};
  for (const Case& c : cases) {
    const std::string record = engine::RecordText(c.plays);
    SCOPED_TRACE(record);
    // Weeks 19 and 20 hold a play won and one lost; week 18 the rest.
    std::vector<GameRow> week18;
    // Takes off the win and the loss that weeks 19 and 20 supply. For 22-21-1 this leaves 21-20-1.
    const engine::Record rest{c.plays.won - 1, c.plays.lost - 1, c.plays.tied};
    for (int game = 1; game <= rest.Total(); ++game) {
      // Deals the results out by game number. With 21-20-1, games 1 to 21 are won, 22 to 41 lost
      // (41 decided) and game 42 tied.
      const Outcome outcome = game <= rest.won         ? Outcome::kWon
                              : game <= rest.Decided() ? Outcome::kLost
                                                       : Outcome::kTied;
      // Wraps round after 14 pairs to keep both team numbers within 1 to 28: game 14 uses 27 and
      // 28, game 15 uses 1 and 2 again. The week is longer than a real one, which matters to none
      // of the outputs checked.
      const int visitor = 2 * ((game - 1) % 14) + 1;
      week18.push_back(
          Settled(history::RowOf({game, visitor + 1, visitor, -1, 3, Side::kHome, Side::kNone, 0, true}, 18, 10),
                  {10, 20, 10, 20}, 10, 20, outcome, Outcome::kNone, 0));
    }
    // Replaces the previous case's week 18; otherwise the records of the cases would add up.
    Write(18, week18);

    const auto history = RunCommand(commands::History, {"--dir", dir.path()});
    EXPECT_NE(history.out.find("Plays " + record + " (" + c.rate + "), "), std::string::npos) << history.out;

    // The report goes to a file in the season's directory and is read back from there.
    const auto report = RunCommand(commands::Report, {"--dir", dir.path(), "-o", dir.PathOf("season.html")});
    ASSERT_EQ(report.exit_code, 0) << report.err;
    const std::string season = dir.ReadText("season.html");
    EXPECT_NE(season.find("<dd>" + record + "<span class=\"detail\">won-lost-tied, " + c.rate + " won"),
              std::string::npos);
    EXPECT_NE(season.find(record + "   " + c.rate), std::string::npos);  // the record chart
    // The break-even at a 10 % vig is 1.1 / 2.1, or 52.38 %. It reads 52.4, so it is rounded where
    // the rates are cut.
    EXPECT_NE(season.find("<dt>Break-even</dt><dd>52.4 %"), std::string::npos);

    // These pages are built straight from their data, without running a backtest, because the
    // rate's text is all that is checked.
    report::BacktestPage backtest;
    backtest.records = {{"The plays", c.plays}};
    report::SeasonsPage seasons;
    seasons.total.label = "All";
    seasons.total.plays = c.plays;
    // The total doubles as the one season, so it must have its label and plays before it is copied
    // here.
    seasons.seasons = {seasons.total};
    for (const std::string& page : {report::BacktestPageHtml(backtest), report::SeasonsPageHtml(seasons)}) {
      EXPECT_NE(page.find("<dd>" + record + "<span class=\"detail\">won-lost-tied, " + c.rate + " won"),
                std::string::npos);
    }
    // The table prints the rate in a cell of its own, apart from the summary checked above.
    EXPECT_NE(
        report::SeasonsPageHtml(seasons).find("<td class=\"n\">" + record + "</td><td class=\"n\">" + c.rate + "</td>"),
        std::string::npos);
  }
}

// A history rebuilt from FOOTBALL.DAT knows that a game was settled, not
// its score; the note counts every such game, with a play or without.
TEST_F(HistoryCommand, EverySettledGameOfUnknownScoreIsCountedInTheNote) {
  // Settled, yet its score, results and money stay unknown. It counts among the settled games and
  // in the note, but adds nothing to the records.
  GameRow played = history::RowOf({1, 7, 5, -2.5, 3, Side::kHome, Side::kNone, 0, true}, 18, 10);
  played.settled = true;
  GameRow none = history::RowOf({2, 9, 11, 1, 3, Side::kNone, Side::kNone, 0, true}, 18, 10);
  none.settled = true;
  // With neither play nor bet, the results and the money are known without a score. The game must
  // still be counted as unknown, which makes two in the note, while 1-1-0 and +40.00 remain the
  // fixture's own.
  none.play_result = none.bet_result = Outcome::kNone;
  none.money = 0;
  Write(18, {played, none});
  const auto run = RunCommand(commands::History, {"--dir", dir.path()});
  EXPECT_NE(run.out.find("\n4 of 5 games settled. Plays 1-1-0 (50.0 %), bets 1-0-0 (100.0 %), money +40.00.\n"
                         "2 settled games' scores are not known (the history was rebuilt from FOOTBALL.DAT): the "
                         "figures above count only the games whose results the history knows.\n"),
            std::string::npos)
      << run.out;
}

// The second game of week 20 shows the difference between zero and unknown: its stake is 0 and its
// vig 10, while its predictions, score, results and money are empty fields. Week 19 has a known 0
// for money.
TEST_F(HistoryCommand, CsvAndJsonHoldTheTablesColumnsAndNothingUnknownIsMadeUp) {
  const auto csv = RunCommand(commands::History, {"--format", "csv", "--dir", dir.path()});
  EXPECT_EQ(csv.exit_code, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "week,game,visitor,home,home_line,hfa,points_yard_visitor,points_yard_home,sum_averages_visitor,"
            "sum_averages_home,play,bet,stake,vig_percent,settled,visitor_score,home_score,play_result,bet_result,"
            "money\n"
            "19,1,GIANTS,EAGLES,-2.5,3,17.5,24.25,20,21,home,none,0,0,true,20,24,won,none,0\n"
            "20,1,BEARS,RAIDERS,3.5,3,7,9,87,87,visitor,home,40,10,true,10,30,lost,won,40\n"
            "20,2,BRONCOS,BILLS,-1.5,3,,,,,none,none,0,10,false,,,,,\n");

  const auto run = RunCommand(commands::History, {"--format", "json", "--dir", dir.path()});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const json games = json::parse(run.out).at("games");
  ASSERT_EQ(games.size(), 3u);
  // This comparison ignores the order of keys and treats 3 and 3.0 as equal. The order is covered
  // by the CSV header, the way numbers are written by the text search at the end.
  EXPECT_EQ(games[1], (json{{"week", 20},
                            {"game", 1},
                            {"visitor", "BEARS"},
                            {"home", "RAIDERS"},
                            {"home_line", 3.5},
                            {"hfa", 3},
                            {"points_yard_visitor", 7},
                            {"points_yard_home", 9},
                            {"sum_averages_visitor", 87},
                            {"sum_averages_home", 87},
                            {"play", "visitor"},
                            {"bet", "home"},
                            {"stake", 40},
                            {"vig_percent", 10},
                            {"settled", true},
                            {"visitor_score", 10},
                            {"home_score", 30},
                            {"play_result", "lost"},
                            {"bet_result", "won"},
                            {"money", 40}}));
  // One key for each kind of unknown value: prediction, score, result and money. They must be
  // present with null, since at() throws for a missing key.
  for (const char* key : {"points_yard_visitor", "visitor_score", "play_result", "money"}) {
    EXPECT_TRUE(games[2].at(key).is_null()) << key;
  }
  EXPECT_EQ(games[2].at("settled"), false);
  // Whole numbers are written as export writes them: 3, not 3.0.
  for (const char* text : {"\"hfa\": 3,", "\"stake\": 40,", "\"points_yard_visitor\": 7,", "\"money\": 40\n"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

TEST_F(HistoryCommand, ReadsOnlyAndWorksWithoutAHistory) {
  // Leaves FOOTBALL.DAT as the one source, so week 19 is gone and week 20 comes without scores or
  // results.
  std::filesystem::remove(dir.PathOf("HISTORY.DB"));

  const auto run = RunCommand(commands::History, {"--format", "csv", "--dir", dir.path()});

  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The stored week as FOOTBALL.DAT holds it; its settled game's score was
  // known only to the screens.
  EXPECT_NE(run.out.find("\n20,1,BEARS,RAIDERS,3.5,3,,,,,visitor,home,40,10,true,,,,,\n20,2,"), std::string::npos)
      << run.out;
  // Opening a database can create its file, so a reading command has to be checked for not leaving
  // one behind.
  EXPECT_FALSE(dir.Exists("HISTORY.DB"));

  scenario::TempDir fresh;
  scenario::MakeSeason(fresh.path());
  EXPECT_EQ(RunCommand(commands::History, {"--dir", fresh.path()}).out, "No week saved yet.\n");
  // An empty season is still a full JSON object with an empty array, so a reading tool needs no
  // special case.
  EXPECT_EQ(RunCommand(commands::History, {"--format", "json", "--dir", fresh.path()}).out, "{\n  \"games\": []\n}\n");
  // A new season may also name week 1 as its stored week, with no games.
  scenario::SeasonFile file(fresh.path());
  auto week = file.Week();
  week.WeekSettings = "0 10";
  file.SetWeek(week);
  file.Save();
  EXPECT_EQ(RunCommand(commands::History, {"--dir", fresh.path()}).out, "No week saved yet.\n");
}

TEST_F(HistoryCommand, AnUnreadableSeasonOrHistoryEndsWithAMessage) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string message;
  };
  // The cases run in this order on one directory, and each starts from what the one before left.
  // The directory is removed to make room for the FIFO, and the FIFO for an empty file. The
  // journal's directory is still there when the season file is damaged, so the last two cases also
  // show that the season's message comes before the history's.
  const std::vector<Case> cases = {
      {"a damaged history",
       [&] {
         // The history's write-ahead log goes too: it would stand in for the file.
         for (const char* log : {"HISTORY.DB-wal", "HISTORY.DB-shm"}) std::filesystem::remove(dir.PathOf(log));
         dir.WriteText("HISTORY.DB", std::string(4096, 'x'));
       },
       "zantrel: HISTORY.DB is damaged (file is not a database); the program sets it aside and starts a new one at "
       "its next start\n"},
      // Something SQLite must never open: a FIFO would block for good.
      {"a directory in its place",
       [&] {
         std::filesystem::remove(dir.PathOf("HISTORY.DB"));
         std::filesystem::create_directory(dir.PathOf("HISTORY.DB"));
       },
       "zantrel: HISTORY.DB is a directory, not a file: move it away; the program makes the history again from "
       "FOOTBALL.DAT at its next start\n"},
      {"a FIFO in its place",
       [&] {
         // remove also deletes a directory, as long as it is empty, which the one from the
         // previous case is.
         std::filesystem::remove(dir.PathOf("HISTORY.DB"));
         ASSERT_EQ(mkfifo(dir.PathOf("HISTORY.DB").c_str(), 0644), 0);
       },
       "zantrel: HISTORY.DB is not an ordinary file: move it away; the program makes the history again from "
       "FOOTBALL.DAT at its next start\n"},
      // In its journal's place: every run would promise a catch-up that
      // never came.
      {"a directory in its journal's place",
       [&] {
         std::filesystem::remove(dir.PathOf("HISTORY.DB"));
         // SQLite takes an empty file for an empty database, so what stands in the journal's place
         // is the one thing wrong.
         dir.WriteText("HISTORY.DB", "");
         std::filesystem::create_directory(dir.PathOf("HISTORY.DB-journal"));
       },
       "zantrel: HISTORY.DB-journal is a directory, not a file: move it away; the program brings the history up "
       "to date at its next start\n"},
      {"a damaged season file",
       [&] {
         scenario::SeasonFile file(dir.path());
         // Leaves 40 records of 32 bytes, 1280 in all, so record 41 is the first one missing.
         file.Truncate(40);
         file.Save();
       },
       "zantrel: FOOTBALL.DAT: record 41 is missing (the file holds 1280 bytes, 45 records of 32 are needed)\n"},
      {"no season", [&] { std::filesystem::remove(dir.PathOf("FOOTBALL.DAT")); },
       "zantrel: " + dir.path() + " holds no season (there is no FOOTBALL.DAT); make one with: zantrel new-season " +
           dir.path() + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    // Listed after the damage and before the run, so a difference can come from the command alone.
    const auto before = dir.List();
    const auto run = RunCommand(commands::History, {"--dir", dir.path()});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(dir.List(), before);  // nothing set aside, nothing made
  }
}

TEST_F(HistoryCommand, BadOptionsAreRefused) {
  // An unknown format, an absent directory and a stray word each give 2. An existing directory
  // without a season gives 1, as the test above shows.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--format", "xml", "--dir", dir.path()},
                                               {"--dir", dir.PathOf("absent")},
                                               {"extra", "--dir", dir.path()}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto run = RunCommand(commands::History, args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("zantrel: ", 0), 0u) << run.err;
  }
}

}  // namespace
