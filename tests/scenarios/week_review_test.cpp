// The week in review driven through key scripts: stored weeks prepared in
// FOOTBALL.DAT, reviewed game by game, with the screens, the sounds and the
// records' bytes checked after each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "season/datafiles.h"
#include "services/screen.h"
#include "tests/support/forwarding_files.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunScript;
using scenario::ScreenText;
using services::AttributeOf;

// Team numbers of the fixed team order.
enum Team {
  kColts = 3,
  kEagles = 5,
  kFalcons = 6,
  kGiants = 7,
  kBengals = 9,
  kJets = 10,
  kLions = 12,
  kOilers = 15,
  kRaiders = 18,
  kSeahawks = 19,
  kBucs = 20,
  kBills = 24,
  kBears = 2,
  kChiefs = 28,
};

constexpr float kStartPointsFor = 100;
constexpr float kStartPointsAgainst = 80;

struct StoredGame {
  int home = 0, visitor = 0;
  float spread = 0;  ///< as stored: the visitor's line for codes 7-9
  int code = 1;
  float stake = 0;
  bool reviewed = false;
};

/// The year figures of the closed weeks, records 30 and 45.
struct YearFigures {
  float YearPL = 250, YearBetsWon = 5;
  float YearBets = 9, YearBetTies = 1, YearPickTies = 0, YearPicksWon = 6, YearPicks = 10;
};

class WeekReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario::MakeSeason(dir.path());
    scenario::SeasonFile file(dir.path());
    for (int team = 1; team <= 28; ++team) {
      season::Record record = file.Get(team);
      record.SetNumber(24, kStartPointsFor);
      record.SetNumber(28, kStartPointsAgainst);
      file.Put(team, record);
    }
    file.Save();
  }

  /// Stores a week as the game run leaves it: the listed games, the rest
  /// of the week's records reviewed code-1 games of no teams; record 30
  /// with `settings` (vig, week, mode) and record 45 with bytes the review
  /// must keep.
  void StoreWeek(int stored_week, const std::string& settings, const std::vector<StoredGame>& games,
                 const YearFigures& year = {}) {
    scenario::SeasonFile file(dir.path());
    const int count = season::StoredGameCountFor(stored_week);
    for (int g = 1; g <= count; ++g) {
      season::GameRecord record;
      record.GamePlayCode = 1;
      record.GameReviewed = "Y";
      if (g <= static_cast<int>(games.size())) {
        const StoredGame& game = games[static_cast<std::size_t>(g - 1)];
        record.GameHome = static_cast<float>(game.home);
        record.GameVisitor = static_cast<float>(game.visitor);
        record.GameSpread = game.spread;
        record.GameHfa = 3;
        record.GameStake = game.stake;
        record.GamePlayCode = static_cast<float>(game.code);
        record.GameReviewed = game.reviewed ? "Y" : "N";
      }
      file.SetGame(g, record);
    }
    season::WeekRecord week;
    week.WeekCounts = "00000000";
    week.WeekSettings = settings;
    week.YearPL = year.YearPL;
    week.YearBetsWon = year.YearBetsWon;
    file.SetWeek(week);
    season::Record year_bytes = file.Get(season::kYearRecord);
    year_bytes.SetText(0, 8, "KEEPTHIS");
    year_bytes.SetText(28, 4, "ABCD");
    season::YearRecord year_record;
    year_record.YearBets = year.YearBets;
    year_record.YearBetTies = year.YearBetTies;
    year_record.YearPickTies = year.YearPickTies;
    year_record.YearPicksWon = year.YearPicksWon;
    year_record.YearPicks = year.YearPicks;
    year_record.Into(year_bytes);
    file.Put(season::kYearRecord, year_bytes);
    file.Save();
  }

  scenario::ScenarioOptions OnDate(int year, int month, int day) const {
    scenario::ScenarioOptions options;
    options.date = {year, month, day};
    options.silent = true;
    return options;
  }

  /// From the title into the review: the set-up of the run's week (the one
  /// its date finds), F4 and Enter on the card.
  static std::string IntoReview(int week) { return scenario::PassWeekSetup(week) + "keys F4\nkeys Enter\n"; }

  scenario::SeasonFile File() const { return scenario::SeasonFile(dir.path()); }

  scenario::TempDir dir;
};

/// Team t's points for and against.
void ExpectPoints(const scenario::SeasonFile& file, int team, float points_for, float points_against) {
  const season::TeamRecord record = file.Team(team);
  EXPECT_EQ(record.stats.PTF, points_for) << "team " << team;
  EXPECT_EQ(record.stats.PTA, points_against) << "team " << team;
}

/// The records a run wrote to FOOTBALL.DAT after the date record, in order.
std::vector<std::string> ReviewWrites(const scenario::RunResult& run) {
  std::vector<std::string> writes;
  for (const auto& event : run.Events("write")) {
    if (event.args != "FOOTBALL.DAT 29") writes.push_back(event.args.substr(event.args.find(' ') + 1));
  }
  return writes;
}

// The stored week of most cases: week 2 reviewed on the Tuesday of week 3,
// vig 10 %, $ statistics. Seven open games cover the settlement's edges;
// games 8-14 were reviewed before.
const std::vector<StoredGame> kWeekTwo = {
    {kBears, kSeahawks, 3.5f, 2, 100},  // 1: bet on the home team at +3.5; 17-20 wins it
    {kFalcons, kOilers, 3, 7, 0},       // 2: play on the visitor at +3; 24-21 is a tie
    {kBills, kColts, -3, 6, 50},        // 3: play home, bet visitor; home covers
    {kBengals, kJets, 7, 8, 100},       // 4: play visitor at +7, bet home; visitor covers
    {kGiants, kEagles, 0, 4, 0},        // 5: a pick 'em play on the home team
    {kLions, kBucs, 0, 3, 20},          // 6: a pick 'em bet on the visitor; 14-14 ties
    {kChiefs, kRaiders, 0, 1, 0},       // 7: neither a bet nor a play
};

// Given week 2 stored with seven open games, when the first run settles
// games 1-4, 6 and 7 and skips game 5, then every settled game is written
// as it goes, the skipped one stays "N", and the week stays open.
TEST_F(WeekReviewTest, FirstRunSettlesGameByGameAndLeavesTheSkippedGameOpen) {
  StoreWeek(2, "1 20", kWeekTwo);
  const std::string script = IntoReview(3) +
                             "screen # game 1 home score\nattrs # game 1 home score\n"
                             "keys \"17\" Enter \"20\" Enter\n"
                             "screen # scores correct\nattrs # scores correct\n"
                             "keys y\n"
                             "screen # game 1 settled\nattrs # game 1 settled\n"
                             "keys Tab\n"
                             "screen # percent statistics\n"
                             "keys Enter\n"
                             "keys \"24\" Enter \"21\" Enter y\n"  // game 2: a tie
                             "keys n\n"
                             "keys \"27\" Enter \"20\" Enter n\n"  // game 3: N asks again
                             "screen # game 3 asked again\n"
                             "keys \"27\" Enter \"20\" Enter y\n"
                             "keys p\n"
                             "screen # game 4 shown\n"
                             "keys \"10\" Enter \"14\" Enter y\n"
                             "keys Enter\n"
                             "screen # game 5 pick em\n"
                             "keys Enter Enter s\n"  // skipped
                             "screen # game 6 at once\n"
                             "keys \"14\" Enter \"14\" Enter y\n"
                             "keys Enter\n"
                             "screen # game 7\n"
                             "keys \"21\" Enter \"17\" Enter y\n"
                             "screen # game 7 settled\nattrs # game 7 settled\n"  // ties marked
                             "keys Enter\n"
                             "screen # main menu prompt\n"
                             "keys Tab\n"
                             "keys Esc m\n"
                             "keys F10 Enter\n";
  auto run = RunScript(dir.path(), script, OnDate(1990, 9, 18));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.screens.size(), 12u);

  // Game 1 waits for the home score: the home team on the left, the bet
  // line with its stake and signed line, no play, the vig, and the first
  // display of the panel. Week 2 is not this week (week 3): Last Week.
  const auto& first = run.Screen("game 1 home score");
  // clang-format off
  EXPECT_EQ(first.Region(1, 1, 25, 80),
            ScreenText("",
                       "     Week # 2             ┌──────────────────────────┐         Game # 1",
                       "                          │    The Week In Review    │",
                       "                          └──────────────────────────┘",
                       "",
                       "        ┌────────────┐  ┌──────┐               ┌────────────┐  ┌──────┐",
                       "        │  BEARS     │  │  0   │    - VS -     │  Seahawks  │  │  0   │",
                       "        └────────────┘  └──────┘               └────────────┘  └──────┘",
                       "",
                       "          Bet:  $ 100  on BEARS    + 3.5      Play:  None",
                       "",
                       "                                 ┌───────────┐",
                       "     Vig: 10 %                   │ ▒▒▒▒▒▒▒▒▒ │",
                       "                ┌────┐           └───────────┘    ┌────┐",
                       "     Games Bet: │  4 │  Stake: $ 270       Picks: │  4 │  Games Reviewed:  7",
                       "                └────┘  ┌────┐    ┌────┐          └────┘      ┌────┐    ┌────┐",
                       "     # Of Correct Bets: │  0 │ of │  0 │   ZTL Correct Picks: │  0 │ of │  0 │",
                       "                        └────┘    └────┘                      └────┘    └────┘",
                       "     P/L Last Week:       +$0.00           ZTL Last Week % :   0.0 %",
                       "",
                       "     P/L YTD:     +$250.00                 ZTL Year To Date % :   60.0 %",
                       "", "", "", ""));
  // clang-format on
  EXPECT_TRUE(first.cursor_on);
  EXPECT_EQ(first.cursor_row, 7);
  EXPECT_EQ(first.cursor_col, 28);
  const auto& first_attrs = run.Attrs("game 1 home score");
  const std::uint8_t blue = AttributeOf(7, 1), value = AttributeOf(15, 1), name = AttributeOf(0, 7);
  EXPECT_EQ(first_attrs.Attr(3, 30), AttributeOf(7, 4));  // the title
  EXPECT_EQ(first_attrs.Attr(2, 27), 71);                 // its frame
  for (auto [row, col] : {std::pair{3, 55}, {4, 56}, {5, 29}, {5, 56}}) {
    EXPECT_EQ(first_attrs.Attr(row, col), 0) << "shadow at " << row << "," << col;
  }
  EXPECT_EQ(first_attrs.Attr(2, 6), blue);
  EXPECT_EQ(first_attrs.Attr(2, 13), value);  // the week number
  EXPECT_EQ(first_attrs.Attr(2, 71), value);  // the game number
  EXPECT_EQ(first_attrs.Attr(7, 11), name);
  EXPECT_EQ(first_attrs.Attr(7, 20), name);
  EXPECT_EQ(first_attrs.Attr(7, 50), name);
  EXPECT_EQ(first_attrs.Attr(7, 59), name);
  EXPECT_EQ(first_attrs.Attr(7, 28), blue);                // the score field
  EXPECT_EQ(first_attrs.Attr(10, 11), blue);               // the bet line
  EXPECT_EQ(first_attrs.Attr(10, 75), AttributeOf(5, 1));  // blanked, never written
  EXPECT_EQ(first_attrs.Attr(13, 11), value);              // the vig
  EXPECT_EQ(first_attrs.Attr(15, 20), value);              // games bet
  EXPECT_EQ(first_attrs.Attr(15, 33), value);              // the stake and its "$"
  EXPECT_EQ(first_attrs.Attr(15, 6), blue);

  // The confirmation box over the screen, the initials bright.
  const auto& confirm = run.Screen("scores correct");
  // clang-format off
  EXPECT_EQ(confirm.Region(13, 22, 15, 58),
            ScreenText("╔═══════════════════════════════════╗",
                       "║  Scores Correct ?  (Yes/No/Skip)  ║",
                       "╚═══════════════════════════════════╝"));
  // clang-format on
  EXPECT_EQ(confirm.Span(7, 28, 2), "17");
  EXPECT_EQ(confirm.Span(7, 67, 2), "20");
  EXPECT_FALSE(confirm.cursor_on);
  const auto& confirm_attrs = run.Attrs("scores correct");
  EXPECT_EQ(confirm_attrs.Attr(13, 22), 71);
  EXPECT_EQ(confirm_attrs.Attr(15, 40), 71);
  EXPECT_EQ(confirm_attrs.Attr(14, 25), AttributeOf(15, 4));
  EXPECT_EQ(confirm_attrs.Attr(14, 43), AttributeOf(7, 4));
  for (int col : {44, 48, 51}) EXPECT_EQ(confirm_attrs.Attr(14, col), AttributeOf(15, 4)) << "col " << col;
  EXPECT_EQ(confirm_attrs.Attr(14, 45), AttributeOf(7, 4));
  for (auto [row, col] : {std::pair{14, 59}, {15, 60}, {16, 24}, {16, 60}}) {
    EXPECT_EQ(confirm_attrs.Attr(row, col), 8) << "shadow at " << row << "," << col;
  }
  EXPECT_EQ(confirm_attrs.Attr(16, 23), AttributeOf(7, 1));

  // Settled: the result box, the counters and the money; the Next Game
  // prompt with the letter blinking. The rectangle under the box is back.
  const auto& settled = run.Screen("game 1 settled");
  // clang-format off
  EXPECT_EQ(settled.Region(12, 1, 25, 80),
            ScreenText("                                 ┌───────────┐",
                       "     Vig: 10 %                   │  You Won  │",
                       "                ┌────┐           └───────────┘    ┌────┐",
                       "     Games Bet: │  4 │  Stake: $ 270       Picks: │  4 │  Games Reviewed: 8",
                       "                └────┘  ┌────┐    ┌────┐          └────┘      ┌────┐    ┌────┐",
                       "     # Of Correct Bets: │  1 │ of │  1 │   ZTL Correct Picks: │  0 │ of │  0 │",
                       "                        └────┘    └────┘                      └────┘    └────┘",
                       "     P/L Last Week:     +$100.00           ZTL Last Week % :   0.0 %",
                       "",
                       "     P/L YTD:     +$350.00                 ZTL Year To Date % :   60.0 %",
                       "",
                       "                         Please enter your choice  N",
                       "",
                       "                                Tab  % Statistics   N  Next Game  F10 Quit"));
  // clang-format on
  const auto& settled_attrs = run.Attrs("game 1 settled");
  EXPECT_EQ(settled_attrs.Attr(23, 26), AttributeOf(15, 1));
  EXPECT_EQ(settled_attrs.Attr(23, 52), AttributeOf(16, 7));  // the blinking N
  EXPECT_EQ(settled_attrs.Attr(25, 33), AttributeOf(0, 7));   // Tab
  EXPECT_EQ(settled_attrs.Attr(25, 38), AttributeOf(7, 1));
  EXPECT_EQ(settled_attrs.Attr(25, 68), AttributeOf(0, 7));   // F10
  EXPECT_EQ(settled_attrs.Attr(19, 25), AttributeOf(15, 1));  // the money
  EXPECT_EQ(settled_attrs.Attr(19, 10), AttributeOf(7, 1));   // its label
  EXPECT_EQ(settled_attrs.Attr(14, 30), AttributeOf(7, 1));   // under the box again
  EXPECT_EQ(settled_attrs.Attr(16, 40), AttributeOf(7, 1));

  // Tab on the Next Game prompt: the user's rates instead of the money,
  // the key line names $ now; the prompt waits on.
  const auto& percent = run.Screen("percent statistics");
  EXPECT_EQ(percent.Region(19, 1, 21, 40),
            ScreenText("     Player Last Week % : 100.0 %", "", "     Player Year To Date % :  60.0 %"));
  EXPECT_EQ(percent.Cell(25, 38), "$");
  EXPECT_EQ(percent.Span(23, 26, 28), "Please enter your choice  N ");

  // N at "Scores Correct ?" puts "0 " back in both boxes and asks again.
  const auto& again = run.Screen("game 3 asked again");
  EXPECT_EQ(again.Span(7, 28, 2), "0 ");
  EXPECT_EQ(again.Span(7, 67, 2), "0 ");
  EXPECT_EQ(again.cursor_col, 28);
  EXPECT_EQ(again.Region(13, 22, 14, 58),  // the box is gone, the rectangle back
            ScreenText("            │ ▒▒▒▒▒▒▒▒▒ │", "┐           └───────────┘    ┌────┐"));

  // Game 4: a bet on the home team and a play on the visitor; the stored
  // spread 7 is the visitor's line. The result box shows its placeholder.
  const auto& fourth = run.Screen("game 4 shown");
  EXPECT_EQ(fourth.Row(2).substr(0, 14), "     Week # 2 ");
  EXPECT_EQ(fourth.Span(2, 64, 8), "Game # 4");
  // clang-format off
  EXPECT_EQ(fourth.Region(7, 1, 10, 80),
            ScreenText("        │  BENGALS   │  │  0   │    - VS -     │  Jets      │  │  0   │",
                       "        └────────────┘  └──────┘               └────────────┘  └──────┘",
                       "",
                       "          Bet:  $ 100  on BENGALS  -7         Play: Jets     + 7"));
  // clang-format on
  EXPECT_EQ(fourth.Span(13, 34, 13), "│ ▒▒▒▒▒▒▒▒▒ │");

  // Pick 'em games: "Pick 'em" beside each line that names a team.
  EXPECT_EQ(run.Screen("game 5 pick em").Region(10, 1, 10, 80),
            ScreenText("          Bet:  None                          Play: GIANTS    Pick 'em"));
  EXPECT_EQ(run.Screen("game 6 at once").Span(2, 64, 8), "Game # 6");  // game 5 skipped: no prompt
  EXPECT_EQ(run.Screen("game 6 at once").Region(10, 1, 10, 80),
            ScreenText("          Bet:  $ 20  on Bucs     Pick 'em    Play:  None"));
  EXPECT_EQ(run.Screen("game 7").Region(10, 1, 10, 80),
            ScreenText("          Bet:  None                          Play:  None"));

  // After game 7: "No Action"; the ties of games 2 and 6 marked; the rates
  // in % since the Tab.
  const auto& seventh = run.Screen("game 7 settled");
  EXPECT_EQ(seventh.Span(13, 36, 9), "No Action");
  // clang-format off
  EXPECT_EQ(seventh.Region(15, 1, 25, 80),
            ScreenText("     Games Bet: │  4 │  Stake: $ 270       Picks: │  4 │  Games Reviewed: 13",
                       "                └────┘  ┌────┐    ┌────┐*         └────┘      ┌────┐    ┌────┐**",
                       "     # Of Correct Bets: │  1 │ of │  3 │   ZTL Correct Picks: │  2 │ of │  2 │",
                       "                        └────┘    └────┘                      └────┘    └────┘",
                       "     Player Last Week % :  33.3 %          ZTL Last Week % : 100.0 %",
                       "",
                       "     Player Year To Date % :  50.0 %       ZTL Year To Date % :   66.6 %",
                       "",
                       "                         Please enter your choice  N",
                       "      * Plus 1 Tie (s)",
                       "     ** Plus 1 Tie (s)          Tab  $ Statistics   N  Next Game  F10 Quit"));
  // clang-format on
  const auto& seventh_attrs = run.Attrs("game 7 settled");
  EXPECT_EQ(seventh_attrs.Attr(16, 41), AttributeOf(31, 1));
  EXPECT_EQ(seventh_attrs.Attr(16, 79), AttributeOf(31, 1));
  EXPECT_EQ(seventh_attrs.Attr(24, 7), AttributeOf(15, 1));
  EXPECT_EQ(seventh_attrs.Attr(24, 10), AttributeOf(7, 1));

  // Games 8-14 were reviewed: the Main Menu prompt follows, Game # stays 7.
  const auto& end = run.Screen("main menu prompt");
  EXPECT_EQ(end.Span(2, 64, 8), "Game # 7");
  EXPECT_EQ(end.Region(23, 1, 23, 80), ScreenText("               Please enter your choice  M"));
  EXPECT_EQ(end.Span(25, 32, 44), " Tab  $ Statistics   M  Main Menu  F10 Quit ");

  // Esc at the Main Menu prompt beeps; M goes back to the menu.
  EXPECT_EQ(run.Count("beep"), 1);

  // Each settled game is one unit: visitor, home, the game, 30 and 45.
  EXPECT_EQ(ReviewWrites(run), (std::vector<std::string>{"19", "2",  "31", "30", "45",  //
                                                         "15", "6",  "32", "30", "45",  //
                                                         "3",  "24", "33", "30", "45",  //
                                                         "10", "9",  "34", "30", "45",  //
                                                         "20", "12", "36", "30", "45",  //
                                                         "18", "28", "37", "30", "45"}));

  const auto file = File();
  ExpectPoints(file, kBears, 117, 100);
  ExpectPoints(file, kSeahawks, 120, 97);
  ExpectPoints(file, kFalcons, 124, 101);
  ExpectPoints(file, kOilers, 121, 104);
  ExpectPoints(file, kBills, 127, 100);
  ExpectPoints(file, kColts, 120, 107);
  ExpectPoints(file, kBengals, 110, 94);
  ExpectPoints(file, kJets, 114, 90);
  ExpectPoints(file, kLions, 114, 94);
  ExpectPoints(file, kBucs, 114, 94);
  ExpectPoints(file, kChiefs, 121, 97);
  ExpectPoints(file, kRaiders, 117, 101);
  ExpectPoints(file, kGiants, 100, 80);  // skipped
  ExpectPoints(file, kEagles, 100, 80);
  for (int g : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(file.Get(30 + g).Text(28, 4), "Y   ") << "game " << g;
  EXPECT_EQ(file.Get(35).Text(28, 4), "N   ");

  // The week stays open: its counts, money and ties in record 30; the Tab
  // at the Main Menu prompt changed the mode in memory only.
  const season::WeekRecord week = file.Week();
  EXPECT_EQ(week.WeekCounts, " 2 1 3 2");
  EXPECT_EQ(week.WeekPL, -65.0f);
  EXPECT_EQ(week.YearPL, 250.0f);
  EXPECT_EQ(week.WeekBetTies, 1.0f);
  EXPECT_EQ(week.WeekPickTies, 1.0f);
  EXPECT_EQ(week.WeekSettings, "1 21");
  EXPECT_EQ(week.YearBetsWon, 5.0f);
  const season::YearRecord year = file.Year();
  EXPECT_EQ(year.YearBets, 9.0f);
  EXPECT_EQ(year.YearPicks, 10.0f);
  EXPECT_EQ(file.Get(45).Text(0, 8), "KEEPTHIS");
  EXPECT_EQ(file.Get(45).Text(28, 4), "ABCD");
}

season::Record RecordOf(const scenario::Bytes& file, int r) {
  season::Record record;
  std::copy(file.begin() + (r - 1) * 32, file.begin() + r * 32, record.bytes.begin());
  return record;
}

// Given week 2 stored, when games 1-4 are settled in one run (a home bet
// getting 3.5 and losing by 3, a visitor play at +3 losing by 3, a home
// play with a visitor bet where the home team covers, a visitor play with
// a home bet where the visitor covers), then each game's result shows and
// the file holds, right after it, both teams' points, the game's "Y" and
// the week's figures so far, while the year record stays as it was.
TEST_F(WeekReviewTest, EachSettledGameIsInTheFileAsSoonAsItIsSettled) {
  StoreWeek(2, "1 20", kWeekTwo);
  const auto before = File().bytes();
  std::vector<scenario::Bytes> snapshots;  // FOOTBALL.DAT as each unit of writes leaves it
  auto options = OnDate(1990, 9, 18);
  options.write_done = scenario::KeepEachReplacement(season::kSeasonFile, snapshots);
  struct Game {
    const char* scores;  ///< the keys of both scores
    const char* result;
    int home, visitor;
    float home_for, home_against, visitor_for, visitor_against;
    const char* counts;  ///< PicksWon, BetsWon, BetsDecided, PicksDecided
    float week_pl;
    float bet_ties, pick_ties;
  };
  const Game games[] = {
      {"\"17\" Enter \"20\"", " You Won ", kBears, kSeahawks, 117, 100, 120, 97, " 0 1 1 0", 100, 0, 0},
      {"\"24\" Enter \"21\"", "   Tie   ", kFalcons, kOilers, 124, 101, 121, 104, " 0 1 1 0", 100, 0, 1},
      {"\"27\" Enter \"20\"", "  I Won  ", kBills, kColts, 127, 100, 120, 107, " 1 1 2 1", 45, 0, 1},
      {"\"10\" Enter \"14\"", " You Lost", kBengals, kJets, 110, 94, 114, 90, " 2 1 3 2", -65, 0, 1},
  };
  std::string script = IntoReview(3);
  for (std::size_t g = 1; g <= std::size(games); ++g) {
    script +=
        std::string("keys ") + games[g - 1].scores + " Enter y\nscreen # game " + std::to_string(g) + "\nkeys Enter\n";
  }
  auto run = RunScript(dir.path(), script + "keys F10 Enter\n", options);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(snapshots.size(), 5u);  // the date record, then one unit a game

  for (int g = 1; g <= 4; ++g) {
    SCOPED_TRACE("game " + std::to_string(g));
    const Game& game = games[g - 1];
    EXPECT_EQ(run.Screen("game " + std::to_string(g)).Span(13, 36, 9), game.result);
    const scenario::Bytes& file = snapshots[static_cast<std::size_t>(g)];
    const auto home = season::TeamRecord::From(RecordOf(file, game.home));
    const auto visitor = season::TeamRecord::From(RecordOf(file, game.visitor));
    EXPECT_EQ(home.stats.PTF, game.home_for);
    EXPECT_EQ(home.stats.PTA, game.home_against);
    EXPECT_EQ(visitor.stats.PTF, game.visitor_for);
    EXPECT_EQ(visitor.stats.PTA, game.visitor_against);
    EXPECT_EQ(RecordOf(file, 30 + g).Text(28, 4), "Y   ");
    EXPECT_EQ(RecordOf(file, 31 + g).Text(28, 4), "N   ");
    if (g < 4) {  // the next game's teams are still untouched
      const auto next = season::TeamRecord::From(RecordOf(file, games[g].home));
      EXPECT_EQ(next.stats.PTF, kStartPointsFor);
    }
    const auto week = season::WeekRecord::From(RecordOf(file, 30));
    EXPECT_EQ(week.WeekCounts, game.counts);
    EXPECT_EQ(week.WeekPL, game.week_pl);
    EXPECT_EQ(week.WeekBetTies, game.bet_ties);
    EXPECT_EQ(week.WeekPickTies, game.pick_ties);
    EXPECT_EQ(week.YearPL, 250.0f);
    EXPECT_EQ(week.YearBetsWon, 5.0f);
    EXPECT_EQ(week.WeekSettings, "1 20");
    EXPECT_EQ(RecordOf(file, 45).bytes, RecordOf(before, 45).bytes);
  }
}

// Given the first run's file, when the next run settles the skipped game,
// then the week closes: its figures fold into the year totals, WeekState
// is 0 and the menu no longer offers the review.
TEST_F(WeekReviewTest, SettlingTheLastOpenGameInALaterRunClosesTheWeek) {
  StoreWeek(2, "1 20", kWeekTwo);
  const std::string first_run = IntoReview(3) +
                                "keys \"17\" Enter \"20\" Enter y Tab Enter\n"
                                "keys \"24\" Enter \"21\" Enter y Enter\n"
                                "keys \"27\" Enter \"20\" Enter y Enter\n"
                                "keys \"10\" Enter \"14\" Enter y Enter\n"
                                "keys Enter Enter s\n"
                                "keys \"14\" Enter \"14\" Enter y Enter\n"
                                "keys \"21\" Enter \"17\" Enter y Enter\n"
                                "keys m F10 Enter\n";
  auto run1 = RunScript(dir.path(), first_run, OnDate(1990, 9, 18));
  ASSERT_EQ(run1.exit_code, 0) << run1.err;
  ASSERT_EQ(File().Week().WeekSettings, "1 21");

  const std::string second_run = IntoReview(3) +
                                 "screen # game 5 offered again\n"
                                 "keys \"10\" Enter \"13\" Enter y\n"
                                 "screen # last game settled\n"
                                 "keys Enter\n"
                                 "keys Tab\n"
                                 "screen # main menu prompt in dollars\n"
                                 "keys Enter\n"
                                 "attrs # menu\n"
                                 "keys F4 F10 Enter\n";
  auto run = RunScript(dir.path(), second_run, OnDate(1990, 9, 18));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.screens.size(), 4u);

  // The first display: the week's figures so far, in % (record 30).
  const auto& offered = run.Screen("game 5 offered again");
  EXPECT_EQ(offered.Span(2, 64, 8), "Game # 5");
  EXPECT_EQ(offered.Span(7, 12, 8), "GIANTS  ");
  EXPECT_EQ(offered.Span(15, 57, 21), "  Games Reviewed:  13");
  EXPECT_EQ(offered.Span(17, 25, 54), "│  1 │ of │  3 │   ZTL Correct Picks: │  2 │ of │  2 │");
  EXPECT_EQ(offered.Span(19, 6, 28), "Player Last Week % :  33.3 %");

  // 2 of 3 plays shows 66.6; the ties carried over are marked.
  const auto& closed = run.Screen("last game settled");
  EXPECT_EQ(closed.Span(13, 36, 9), "  I Lost ");
  EXPECT_EQ(closed.Span(19, 44, 25), "ZTL Last Week % :  66.6 %");
  EXPECT_EQ(closed.Span(21, 44, 29), "ZTL Year To Date % :   61.5 %");
  EXPECT_EQ(closed.Span(19, 6, 28), "Player Last Week % :  33.3 %");
  EXPECT_EQ(closed.Span(21, 6, 31), "Player Year To Date % :  50.0 %");
  EXPECT_EQ(closed.Span(15, 57, 20), "  Games Reviewed: 14");
  EXPECT_EQ(closed.Span(24, 7, 16), "* Plus 1 Tie (s)");
  EXPECT_EQ(closed.Span(25, 6, 17), "** Plus 1 Tie (s)");

  // After the close the year's money is the closed total, the same as
  // before the close (250 - 65).
  const auto& end = run.Screen("main menu prompt in dollars");
  EXPECT_EQ(end.Region(19, 1, 21, 40),
            ScreenText("     P/L Last Week:      -$65.00", "", "     P/L YTD:     +$185.00"));
  EXPECT_EQ(end.Cell(25, 38), "%");

  // The menu greys out F3 and F4 and F4 beeps.
  ASSERT_EQ(run.attrs.size(), 1u);
  EXPECT_EQ(run.Attrs("menu").Attr(19, 34), 24);
  EXPECT_EQ(run.Attrs("menu").Attr(19, 51), 24);
  EXPECT_EQ(run.Attrs("menu").Attr(14, 40), 24);
  EXPECT_EQ(run.Count("beep"), 1);

  EXPECT_EQ(ReviewWrites(run), (std::vector<std::string>{"5", "7", "35", "30", "45"}));
  const auto file = File();
  ExpectPoints(file, kGiants, 110, 93);
  ExpectPoints(file, kEagles, 113, 90);
  EXPECT_EQ(file.Get(35).Text(28, 4), "Y   ");
  const season::WeekRecord week = file.Week();
  EXPECT_EQ(week.WeekCounts, "00000000");
  EXPECT_EQ(week.WeekPL, -65.0f);  // the closed week's result stays
  EXPECT_EQ(week.YearPL, 185.0f);
  EXPECT_EQ(week.WeekBetTies, 0.0f);
  EXPECT_EQ(week.WeekPickTies, 0.0f);
  EXPECT_EQ(week.WeekSettings, "1 21");
  EXPECT_EQ(week.YearBetsWon, 6.0f);
  const season::YearRecord year = file.Year();
  EXPECT_EQ(year.YearBets, 13.0f);  // every bet of the week, the tie included
  EXPECT_EQ(year.YearBetTies, 2.0f);
  EXPECT_EQ(year.YearPickTies, 1.0f);
  EXPECT_EQ(year.YearPicksWon, 8.0f);
  EXPECT_EQ(year.YearPicks, 14.0f);
  EXPECT_EQ(file.Get(45).Text(0, 8), "KEEPTHIS");
  EXPECT_EQ(file.Get(45).Text(28, 4), "ABCD");
}

// F10 between two games leaves the first game whole in the file: its
// points, its "Y" and records 30 and 45 together.
TEST_F(WeekReviewTest, F10AfterASettledGameLeavesItWhollyWritten) {
  StoreWeek(2, "1 20", kWeekTwo);
  auto run = RunScript(dir.path(), IntoReview(3) + "keys \"17\" Enter \"20\" Enter y F10 Enter\n", OnDate(1990, 9, 18));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto file = File();
  ExpectPoints(file, kBears, 117, 100);
  ExpectPoints(file, kSeahawks, 120, 97);
  EXPECT_EQ(file.Get(31).Text(28, 4), "Y   ");
  EXPECT_EQ(file.Week().WeekCounts, " 0 1 1 0");
  EXPECT_EQ(file.Week().WeekPL, 100.0f);
  EXPECT_EQ(file.Get(32).Text(28, 4), "N   ");
}

// A write that fails leaves the file as it was: the game still reads "N"
// with no points added, and the program ends with a message naming the
// file.
TEST_F(WeekReviewTest, AFailedWriteChangesNothingAndEndsWithAMessage) {
  StoreWeek(2, "1 20", kWeekTwo);
  const auto before = File().bytes();
  auto options = OnDate(1990, 9, 18);
  // The date record's write and the history's pending record, then none.
  options.faults.replaces_before_failure = 2;
  auto run = RunScript(dir.path(), IntoReview(3) + "keys \"17\" Enter \"20\" Enter y Enter\n", options);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("FOOTBALL.DAT"), std::string::npos) << run.err;
  auto after = File().bytes();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i / 32 + 1 == 29) continue;  // the date record, written before the review
    EXPECT_EQ(after[i], before[i]) << "byte " << i % 32 << " of record " << i / 32 + 1;
  }
}

// From week 18 on the scores change no team record, while the game record
// and records 30 and 45 are written (here closing a one-game week).
TEST_F(WeekReviewTest, InThePlayoffWeeksNoTeamPointsChange) {
  StoreWeek(17, "1170", {{kBears, kGiants, -3, 5, 100}});
  const auto before = File().bytes();
  auto run = RunScript(dir.path(),
                       IntoReview(18) + "keys \"21\" Enter \"17\" Enter y\nscreen # settled\nkeys Enter m F10 Enter\n",
                       OnDate(1991, 1, 1));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.Screen("settled").Span(13, 36, 9), " We Won !");
  EXPECT_EQ(ReviewWrites(run), (std::vector<std::string>{"31", "30", "45"}));
  const auto after = File().bytes();
  ASSERT_GE(after.size(), 28u * 32u);
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 28 * 32, after.begin()));
  const auto file = File();
  EXPECT_EQ(file.Get(31).Text(28, 4), "Y   ");
  EXPECT_EQ(file.Week().WeekCounts, "00000000");  // closed
  EXPECT_EQ(file.Week().YearPL, 350.0f);
  EXPECT_EQ(file.Week().YearBetsWon, 6.0f);
  EXPECT_EQ(file.Year().YearBets, 10.0f);
  EXPECT_EQ(file.Year().YearPicksWon, 7.0f);
}

// WeekSettings is written back from the vig, the stored week and the mode;
// WeekCounts from the week's counters; a lost bet costs (1 + vig) x stake,
// and the panel shows the rate or the money in its format.
TEST_F(WeekReviewTest, TheWeekRecordCarriesSettingsCountsAndMoney) {
  struct Case {
    int week;
    const char* settings;
    int year, month, day;
    float stake;
    const char* settings_after;
    float week_pl;
    const char* panel;  ///< row 19 from column 6
  };
  for (const Case& c : {Case{7, "1 71", 1990, 10, 16, 100, "1 71", -110, "Player This Week % :   0.0 %"},
                        Case{12, "0120", 1990, 11, 20, 100, "0120", -100, "P/L This Week:     -$100.00 "},
                        Case{9, "1 90", 1990, 10, 30, 2000, "1 90", -2200, "P/L This Week:   -$2,200.00 "}}) {
    SCOPED_TRACE(c.settings);
    StoreWeek(c.week, c.settings, {{kBears, kGiants, -3, 2, c.stake}, {kJets, kBills, 0, 4, 0}});
    auto run = RunScript(dir.path(),
                         IntoReview(c.week) + "keys \"10\" Enter \"17\" Enter y\nscreen # settled\nkeys m F10 Enter\n",
                         OnDate(c.year, c.month, c.day));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.Screen("settled").Span(19, 6, 28), c.panel);
    const season::WeekRecord week = File().Week();
    EXPECT_EQ(week.WeekSettings, c.settings_after);
    EXPECT_EQ(week.WeekPL, c.week_pl);
    EXPECT_EQ(week.WeekCounts, " 0 0 1 0");
    EXPECT_EQ(File().Get(32).Text(28, 4), "N   ");
  }
}

// A stored game that names no team ends the run with the fault before
// anything of it is shown or written.
TEST_F(WeekReviewTest, AStoredGameWithoutItsTeamsEndsTheRunAndWritesNothing) {
  StoreWeek(3, "1 31", {{kBears, kSeahawks, 3.5f, 2, 100}, {0, kColts, 3, 4, 0}});
  const auto before = File().bytes();
  auto run = RunScript(dir.path(), IntoReview(3) + "keys \"17\" Enter \"20\" Enter y Enter\n", OnDate(1990, 9, 18));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("FOOTBALL.DAT"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("32"), std::string::npos) << run.err;
  EXPECT_EQ(ReviewWrites(run), (std::vector<std::string>{"19", "2", "31", "30", "45"}));  // game 1 only
  const auto file = File();
  EXPECT_EQ(file.Get(32).bytes, std::vector<std::uint8_t>(before.begin() + 31 * 32, before.begin() + 32 * 32));
}

// A stored week that is neither this week nor last week is announced with
// two tones and a warning; Esc goes back to the menu, Enter reviews it.
TEST_F(WeekReviewTest, AnOldStoredWeekIsAnnouncedBeforeTheReview) {
  StoreWeek(2, "1 20", kWeekTwo);
  auto run = RunScript(dir.path(),
                       scenario::PassWeekSetup(4) +
                           "keys F4\nscreen # warning\nattrs # warning\nkeys x Esc\nkeys F4\nkeys Enter\n"
                           "screen # review\nkeys F10 Enter\n",
                       OnDate(1990, 9, 25));  // week 4
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto& warning = run.Screen("warning");
  // clang-format off
  EXPECT_EQ(warning.Region(8, 19, 14, 57),
            ScreenText("╔═════════════════════════════════════╗",
                       "║ WARNING: You Will Review Week # 2.  ║",
                       "║                                     ║",
                       "║          This Is Week # 4.          ║",
                       "║                                     ║",
                       "║   ◄─┘ = Continue   Esc = Main Menu  ║",
                       "╚═════════════════════════════════════╝"));
  // clang-format on
  EXPECT_FALSE(warning.cursor_on);
  const auto& attrs = run.Attrs("warning");
  EXPECT_EQ(attrs.Attr(9, 21), AttributeOf(31, 1));
  EXPECT_EQ(attrs.Attr(9, 30), AttributeOf(15, 1));
  EXPECT_EQ(attrs.Attr(8, 19), 31);  // the frame, bright white on blue
  EXPECT_EQ(attrs.Attr(10, 58), 8);
  EXPECT_EQ(attrs.Attr(15, 21), 8);
  EXPECT_NE(attrs.Attr(15, 20), 8);

  std::vector<std::string> tones;
  for (const auto& event : run.Events("tone")) tones.push_back(event.args);
  EXPECT_EQ(tones, (std::vector<std::string>{"600 10", "300 10", "600 10", "300 10"}));
  EXPECT_EQ(run.Count("beep"), 1);  // the x
  EXPECT_EQ(run.Screen("review").Span(2, 64, 8), "Game # 1");
  EXPECT_EQ(run.Screen("review").Span(19, 6, 15), "P/L Last Week: ");
}

// The stored week of this week: no warning, no tones, This Week labels in
// both statistics.
TEST_F(WeekReviewTest, TheCurrentWeekNeedsNoWarningAndIsThisWeek) {
  StoreWeek(3, "1 31", kWeekTwo);
  auto run = RunScript(dir.path(),
                       IntoReview(3) +
                           "screen # review\nkeys \"17\" Enter \"20\" Enter y Tab\nscreen # settled in dollars\n"
                           "keys F10 Enter\n",
                       OnDate(1990, 9, 18));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.Count("tone"), 0);
  EXPECT_EQ(run.Screen("review").Span(19, 6, 28), "Player This Week % :   0.0 %");
  EXPECT_EQ(run.Screen("review").Span(19, 44, 25), "ZTL This Week % :   0.0 %");
  EXPECT_EQ(run.Screen("settled in dollars").Span(19, 6, 27), "P/L This Week:     +$100.00");
}

}  // namespace
