/*
 * Runs the export command on seasons in temporary directories and compares its output with the
 * records of the season file. Two tests play real weeks through the program with key scripts:
 * Selection and Review build the keys from the calendar and results tables, and TypedFor supplies
 * the same lines, bets and stakes to the script and to the expectations. The other tests write or
 * damage records directly through SeasonFile. The played weeks depend on order: a week is set up
 * and selected, reviewed on a later date, and followed by the next week's totals before that week
 * is selected.
 */
#include "commands/export.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <tuple>

#include "commands/import_stats.h"
#include "review/formats.h"
#include "season/datafiles.h"
#include "season/season_model.h"
#include "tests/testing/command_run.h"
#include "tests/testing/scenario.h"

namespace {

using commands::testing::DataRows;
using commands::testing::RunCommand;
using nlohmann::json;

// Team numbers index kTeamNames directly, 1 to 28. The table's names carry padding, so the blanks
// at the end are cut to match the exported name; a name of blanks alone would become empty, since
// npos + 1 is 0.
std::string Key(int t) {
  std::string name = season::kTeamNames[static_cast<std::size_t>(t)];
  return name.erase(name.find_last_not_of(' ') + 1);
}

// A linear search through Key, so the tables must spell a team exactly as the trimmed name does.
// An unknown name records a failure and returns 0, which is no team's number, and the test runs on
// from there.
int TeamNumber(const std::string& key) {
  for (int t = 1; t <= season::kTeams; ++t)
    if (Key(t) == key) return t;
  ADD_FAILURE() << "no team " << key;
  return 0;
}

// Marks text for a script to type, as opposed to the names of keys such as Enter, which stand
// unquoted.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// What the test types for game n (1-based) of a week: the home line, the
// home-field advantage, a bet (0 none, 1 the home team, 2 the visitor) and
// its stake.
struct Typed {
  // Kept as text because it is typed into the program as it stands; the check of the export turns
  // it into a number with stod.
  std::string line;
  int hfa = 0;
  int bet = 0;
  int stake = 0;
};

// Derives a game's entries from its number alone, so the script and the later check agree without
// sharing state. The cycles of 12, 4 and 3 mix lines, advantages and bets: game 5 gives line "3",
// hfa 1, a bet on the visitor and stake 53, while game 3 gives "-7", hfa 3, no bet and stake 0.
// The stakes differ from game to game, so a mix-up of games would show.
Typed TypedFor(int n) {
  static const char* const kLines[] = {"-3.5", "2.5", "-7", "0", "3", "-1.5", "6.5", "-10", "1", "4", "-2.5", "7"};
  return {kLines[(n - 1) % 12], n % 4, n % 3, n % 3 == 0 ? 0 : 10 * n + 3};
}

// Team numbers, not names, so that a pair can be looked up in the results and turned into a name
// with Key.
struct Game {
  int visitor = 0, home = 0;
};

// Keeps the order of the rows in the table. Selection and the checks number the games by it, so
// game g of the week is element g - 1.
std::vector<Game> CalendarWeek(int week) {
  std::vector<Game> games;
  for (const auto& row : DataRows("schedule-1990.csv"))
    if (std::stoi(row[0]) == week) games.push_back({TeamNumber(row[1]), TeamNumber(row[2])});
  return games;
}

// F2 and every calendar game of the week in its order, each typed as
// TypedFor says; the summary and the closing screen.
std::string Selection(int week) {
  std::string keys = "keys F2 Enter\n";
  const int count = static_cast<int>(CalendarWeek(week).size());
  for (int n = 1; n <= count; ++n) {
    const Typed typed = TypedFor(n);
    // The game is chosen by its letter, a for game 1 and l for game 12, so the scheme holds for at
    // most 26 games. The line and the advantage are typed in that order, each followed by two
    // Enters.
    keys += std::string("keys ") + static_cast<char>('a' + n - 1) + " Enter " + Quoted(typed.line) + " Enter Enter " +
            Quoted(std::to_string(typed.hfa)) + " Enter Enter\n";
    // Without a bet the B key is left out altogether, so for every third game the export has to
    // report "none" and stake 0.
    if (typed.bet != 0)
      keys += "keys B " + std::to_string(typed.bet) + " " + Quoted(std::to_string(typed.stake)) + " Enter\n";
    keys += "keys n\n";
  }
  return keys + "keys C\nkeys Enter\n";
}

// F4 and the first `settled` stored games of the week with their real
// scores; the rest are skipped. Back at the main menu.
std::string Review(int week, int settled) {
  // Looked up by the pair of teams, so the results table need not list the games in the calendar's
  // order.
  std::map<std::pair<int, int>, std::pair<std::string, std::string>> scores;  // (visitor, home) -> (visitor, home)
  for (const auto& row : DataRows("results-1990.csv"))
    if (std::stoi(row[0]) == week) scores[{TeamNumber(row[2]), TeamNumber(row[3])}] = {row[4], row[5]};
  const auto games = CalendarWeek(week);
  std::string keys = "keys F4 Enter\n";
  for (int g = 1; g <= static_cast<int>(games.size()); ++g) {
    // A skipped game gets no scores and stays unreviewed. With settled = 5 in week 8, games 1 to 5
    // are reviewed and the week remains open.
    if (g > settled) {
      keys += "keys Enter Enter s\n";
      continue;
    }
    // at() throws if the results hold no such pairing, which ends the test instead of typing empty
    // scores.
    const auto& score =
        scores.at({games[static_cast<std::size_t>(g - 1)].visitor, games[static_cast<std::size_t>(g - 1)].home});
    // The home score is typed first, although the table and the map hold the visitor's first. The
    // last game takes no Enter after its y, so the closing m starts from the right screen.
    keys += "keys " + Quoted(score.second) + " Enter " + Quoted(score.first) + " Enter y" +
            (g != static_cast<int>(games.size()) ? " Enter" : "") + "\n";
  }
  return keys + "keys m\n";
}

// The week set-up's defaults, Esc on the vig screen to change it.
std::string WeekSetup(bool change_vig) {
  // Five screens are answered in turn, and the vig screen is the fourth. Both outcomes end with
  // the same last Enter, so a change here has to keep the keys in step with the screens.
  return std::string("keys Enter\nkeys Enter\nkeys Enter\n") + (change_vig ? "keys Esc Enter\n" : "keys Enter\n") +
         "keys Enter\n";
}

class Export : public ::testing::Test {
 protected:
  // Each test starts from a new season in a directory of its own, so the tests can run in any
  // order.
  void SetUp() override { scenario::MakeSeason(dir.path()); }

  // The asserts leave this function alone, not the test that calls it. Callers therefore wrap it
  // in ASSERT_NO_FATAL_FAILURE, or a failed run would be followed by the next week's script. The
  // date decides which week the set-up's defaults offer.
  void Play(const std::string& script, pc::Date date) {
    scenario::ScenarioOptions opts;
    opts.date = date;
    const auto run = scenario::RunScript(dir.path(), script, opts);
    ASSERT_EQ(run.exit_code, 0) << run.err << run.Final().Text();
    // An exit code of 0 does not show that every key was taken as meant, so a single beep fails
    // the run too and the final screen is printed.
    ASSERT_EQ(run.Count("beep"), 0) << run.Final().Text();
  }

  // Returns a value, so it cannot use the fatal asserts; if the output is not JSON, parse throws
  // and the test fails there. An empty error stream is part of what is checked.
  json Exported() {
    const auto run = RunCommand(commands::Export, {"--dir", dir.path()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return json::parse(run.out);
  }

  scenario::TempDir dir;
};

TEST_F(Export, PlayedAndReviewedSeasonShowsWhatTheRecordsHold) {
  // As the README's walk-through plays it: week 7 played at a 10 % vig with
  // the real totals, reviewed in full the next Tuesday (which closes it into
  // the year's figures), the totals brought up to week 8, week 8 played;
  // week 8 then reviewed in part on the Monday after its Sunday.
  ASSERT_EQ(RunCommand(commands::ImportStats, {"--bundled", "7", "--dir", dir.path()}).exit_code, 0);
  // Esc on the vig screen gives the 10 % vig. The later set-ups accept the default there, and the
  // export still shows 10 for week 8, so the setting carries over.
  ASSERT_NO_FATAL_FAILURE(Play(WeekSetup(true) + Selection(7), {1990, 10, 16}));
  ASSERT_NO_FATAL_FAILURE(Play(WeekSetup(false) + Review(7, 12) + "keys F10 Enter\n", {1990, 10, 23}));
  // The review added the real scores, so week 8's totals change yards only,
  // and only of the 24 teams that played in week 7.
  const auto week8 = RunCommand(commands::ImportStats, {"--bundled", "8", "--dir", dir.path()});
  // The import must succeed before its text means anything. Week 7's 12 games involve 24 teams,
  // which leaves 4 of the 28 unchanged.
  ASSERT_EQ(week8.exit_code, 0) << week8.err;
  EXPECT_EQ(week8.out.find("points_"), std::string::npos) << week8.out;
  EXPECT_NE(week8.out.find("\n24 teams changed, 4 unchanged in "), std::string::npos) << week8.out;
  ASSERT_NO_FATAL_FAILURE(Play(WeekSetup(false) + Selection(8), {1990, 10, 23}));
  ASSERT_NO_FATAL_FAILURE(Play(WeekSetup(false) + Review(8, 5) + "keys F10 Enter\n", {1990, 10, 29}));

  const json exported = Exported();
  scenario::SeasonFile file(dir.path());
  // Exactly teams, week, games and year: a new top-level key has to be added to this test as well.
  EXPECT_EQ(exported.size(), 4u);

  ASSERT_EQ(exported["teams"].size(), static_cast<std::size_t>(season::kTeams));
  for (int t = 1; t <= season::kTeams; ++t) {
    const json& team = exported["teams"][static_cast<std::size_t>(t - 1)];
    const auto stats = file.Team(t).stats;
    // Whole objects are compared, so a missing or an extra key fails as much as a wrong value. The
    // order of keys does not matter to this json type.
    EXPECT_EQ(team, (json{{"number", t},
                          {"name", Key(t)},
                          {"RYF", stats.RYF},
                          {"PYF", stats.PYF},
                          {"RYA", stats.RYA},
                          {"PYA", stats.PYA},
                          {"PTF", stats.PTF},
                          {"PTA", stats.PTA}}));
  }

  const auto week = file.Week();
  const auto year = file.Year();
  // Bets lost at 10 % cost 1.1 times their stake: money with fractions,
  // which JSON gives as the stored singles exactly.
  EXPECT_NE(week.WeekPL, std::floor(week.WeekPL));
  // Without a fraction in both sums, the comparisons below would pass even if the export rounded
  // to whole dollars.
  EXPECT_NE(week.YearPL, std::floor(week.YearPL));
  // The parsed number is a double, the record's a single. Going back to single before comparing
  // asks for the exact stored value, without tripping over the extra digits of a double.
  auto single = [](const json& value) { return static_cast<float>(value.get<double>()); };
  EXPECT_EQ(single(exported["week"]["pl"]), week.WeekPL);
  EXPECT_EQ(single(exported["year"]["closed_weeks_pl"]), week.YearPL);
  EXPECT_EQ(single(exported["year"]["pl"]), week.YearPL + week.WeekPL);  // the open week counted once
  // The counts are four two-character fields in one text: picks won at 0, bets won at 2, bets
  // decided at 4, picks decided at 6. The money is compared with itself here only to complete the
  // object; its value was checked above as a single.
  EXPECT_EQ(exported["week"], (json{{"sunday", "10/28/90"},
                                    {"stored_week", 8},
                                    {"vig", 10},
                                    {"mode", "dollars"},
                                    {"open", true},
                                    {"picks_won", std::stoi(week.WeekCounts.substr(0, 2))},
                                    {"bets_won", std::stoi(week.WeekCounts.substr(2, 2))},
                                    {"bets_decided", std::stoi(week.WeekCounts.substr(4, 2))},
                                    {"picks_decided", std::stoi(week.WeekCounts.substr(6, 2))},
                                    {"bet_ties", week.WeekBetTies},
                                    {"pick_ties", week.WeekPickTies},
                                    {"pl", exported["week"]["pl"]}}));
  // The stored text behind the exported values: 10 % vig, week 8 and the mode shown as "dollars".
  EXPECT_EQ(week.WeekSettings, "1 80");

  const auto played = CalendarWeek(8);
  ASSERT_EQ(exported["games"].size(), played.size());
  for (std::size_t n = 0; n < played.size(); ++n) {
    const int g = static_cast<int>(n) + 1;
    SCOPED_TRACE("game " + std::to_string(g));
    const json& game = exported["games"][n];
    const Typed typed = TypedFor(g);
    // The play depends on the program's forecast, which the test does not work out again, so the
    // code is taken from the record. The bet is known from what was typed.
    const int code = static_cast<int>(file.Game(g).GamePlayCode);
    // The order serves both uses. For plays, (code - 1) / 3 gives 0 for codes 1-3, 1 for 4-6 and 2
    // for 7-9, so code 8 is a play on the visitor; for bets, the typed digits 0, 1 and 2 are the
    // indexes themselves.
    const char* const kSide[] = {"none", "home", "visitor"};
    EXPECT_EQ(game, (json{{"number", g},
                          {"visitor", Key(played[n].visitor)},
                          {"home", Key(played[n].home)},
                          {"home_line", std::stod(typed.line)},
                          {"hfa", typed.hfa},
                          {"play_code", code},
                          {"play", kSide[(code - 1) / 3]},
                          {"bet", kSide[typed.bet]},
                          {"stake", typed.stake},
                          {"reviewed", g <= 5}}));
  }

  // Guards the comparison below: with no bets carried over from week 7, zeros would match zeros
  // and prove nothing.
  EXPECT_GT(year.YearBets, 0);
  // The bets won in the year are kept in the week record, the other counts in the year record, so
  // the expected object draws on both. The two money values were checked above.
  EXPECT_EQ(exported["year"], (json{{"bets", year.YearBets},
                                    {"bets_won", week.YearBetsWon},
                                    {"bet_ties", year.YearBetTies},
                                    {"picks", year.YearPicks},
                                    {"picks_won", year.YearPicksWon},
                                    {"pick_ties", year.YearPickTies},
                                    {"closed_weeks_pl", exported["year"]["closed_weeks_pl"]},
                                    {"pl", exported["year"]["pl"]}}));

  // The CSV holds the same teams, as import-stats reads them.
  const auto csv = RunCommand(commands::Export, {"--dir", dir.path(), "--format", "csv"});
  ASSERT_EQ(csv.exit_code, 0);
  const auto first = file.Team(1).stats;
  // Cuts the text after its second line end, which leaves the header and the first team.
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n', csv.out.find('\n') + 1) + 1),
            "team,rushing_for,passing_for,rushing_against,passing_against,points_for,points_against\n49ERS," +
                season::ValueText(first.RYF) + "," + season::ValueText(first.PYF) + "," + season::ValueText(first.RYA) +
                "," + season::ValueText(first.PYA) + "," + season::ValueText(first.PTF) + "," +
                season::ValueText(first.PTA) + "\n");
  // One line for each of the 28 teams and the header, the last one ended as well.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), season::kTeams + 1);
}

TEST_F(Export, ClosedWeekIsTheStoredWeekWithItsFiguresInTheYear) {
  // Given week 1 played with bets, then reviewed in full in a run set up for
  // week 2 (its Sunday, 09/16/90, is the one the date record keeps), which
  // closes week 1 into the year's figures
  ASSERT_NO_FATAL_FAILURE(Play(WeekSetup(true) + Selection(1), {1990, 9, 4}));
  std::string review = Review(1, 14);
  // The screen has to be caught before the review is left, so the capture goes in front of the
  // last "keys m". It is read back below under the name panel.
  review.insert(review.rfind("keys m"), "screen # panel\n");
  scenario::ScenarioOptions opts;
  opts.date = {1990, 9, 11};
  const auto run = scenario::RunScript(dir.path(), WeekSetup(false) + review + "keys F10 Enter\n", opts);
  ASSERT_EQ(run.exit_code, 0) << run.err << run.Final().Text();
  const auto panel = run.Screen("panel");
  // Fixes the label's place before the amount is read: nine characters from column 6, so the
  // amount starts at column 15.
  ASSERT_EQ(panel.Span(21, 6, 9), "P/L YTD: ") << panel.Text();
  scenario::SeasonFile file(dir.path());
  // Must not be 0, or the zero expected below for the week's pl could come straight from the
  // record and not from the week being closed.
  ASSERT_NE(file.Week().WeekPL, 0);  // the closed week's money, still in its record
  // The date record already names week 2's Sunday. The export must therefore find week 1's date
  // elsewhere, which the expected 09/09/90 shows.
  ASSERT_EQ(season::ReadDateText(file.Get(season::kDateRecord), season::kDefaultDateKey), "09/16/90");

  // When it is exported
  const json exported = Exported();

  // Then the week is week 1 of 09/09/90, closed, its figures none of its
  // own: they are the year's, whose money is the panel's year to date
  EXPECT_EQ(exported["week"], (json{{"sunday", "09/09/90"},
                                    {"stored_week", 1},
                                    {"vig", 10},
                                    {"mode", "dollars"},
                                    {"open", false},
                                    {"picks_won", 0},
                                    {"bets_won", 0},
                                    {"bets_decided", 0},
                                    {"picks_decided", 0},
                                    {"bet_ties", 0},
                                    {"pick_ties", 0},
                                    {"pl", 0}}));
  const float year_pl = static_cast<float>(exported["year"]["pl"].get<double>());
  // Equal to YearPL alone. Adding the WeekPL still in the record would count week 1 twice.
  EXPECT_EQ(year_pl, file.Week().YearPL);
  EXPECT_EQ(exported["year"]["closed_weeks_pl"], exported["year"]["pl"]);
  // The third source for the same sum: formatted as the program formats money, it has to fill the
  // panel's 12 characters exactly.
  EXPECT_EQ(review::FormatMoney(year_pl), panel.Span(21, 15, 12));
  EXPECT_GT(exported["year"]["bets"].get<int>(), 0);
}

TEST_F(Export, PlayCodeGivesPlayBetAndTheHomeLine) {
  // The stored spread is the visitor's line for a play on the visitor
  // (codes 7-9) and the home line otherwise.
  struct Case {
    // The code holds two choices: (code - 1) / 3 is the play and (code - 1) % 3 the bet, each 0
    // none, 1 home, 2 visitor. Code 6 gives 1 and 2, a play on the home team with a bet on the
    // visitor.
    int code;
    float stored_spread;
    const char* play;
    const char* bet;
    double home_line;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, -3.5f, "none", "none", -3.5}, {2, 2, "none", "home", 2},     {3, 0, "none", "visitor", 0},
      {4, -7, "home", "none", -7},      {5, 1.5f, "home", "home", 1.5}, {6, -1, "home", "visitor", -1},
      {7, 3, "visitor", "none", -3},    {8, -2.5f, "visitor", "home", 2.5}, {9, 0, "visitor", "visitor", 0},
  };
  // clang-format on
  scenario::SeasonFile file(dir.path());
  auto week = file.Week();
  // Names week 1 as the stored week, without which the export would list no games.
  week.WeekSettings = "0 10";
  file.SetWeek(week);
  // Fills all 14 games of week 1, since each needs valid teams and a play code from 1 to 9. Game n
  // + 1 pairs team n + 1 with team 28 - n, so every team appears once and swapped sides would
  // show. The five games beyond the cases get code 1.
  for (std::size_t n = 0; n < 14; ++n) {
    season::GameRecord game;
    game.GameVisitor = static_cast<float>(n + 1);
    game.GameHome = static_cast<float>(28 - n);
    game.GameSpread = n < cases.size() ? cases[n].stored_spread : 0;
    game.GamePlayCode = n < cases.size() ? static_cast<float>(cases[n].code) : 1;
    game.GameReviewed = n % 2 ? "Y" : "N";
    file.SetGame(static_cast<int>(n) + 1, game);
  }
  file.Save();
  const json games = Exported()["games"];
  ASSERT_EQ(games.size(), 14u);  // week 1 stores 14 games
  for (std::size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE("code " + std::to_string(cases[n].code));
    EXPECT_EQ(games[n]["play"], cases[n].play);
    EXPECT_EQ(games[n]["bet"], cases[n].bet);
    EXPECT_EQ(games[n]["home_line"], cases[n].home_line);
    EXPECT_EQ(games[n]["visitor"], Key(static_cast<int>(n) + 1));
    EXPECT_EQ(games[n]["home"], Key(28 - static_cast<int>(n)));
    EXPECT_EQ(games[n]["reviewed"], n % 2 == 1);
  }
}

// With no stored week the keys are still there: an empty array, an empty date and week 0, not
// nulls or missing entries that a reading tool would have to handle.
TEST_F(Export, NewSeasonStoresNoWeek) {
  const json exported = Exported();
  EXPECT_EQ(exported["games"], json::array());
  EXPECT_EQ(exported["week"]["stored_week"], 0);
  EXPECT_EQ(exported["week"]["sunday"], "");
  EXPECT_EQ(exported["week"]["open"], false);
  EXPECT_EQ(
      exported["teams"][27],
      (json{
          {"number", 28}, {"name", "CHIEFS"}, {"RYF", 0}, {"PYF", 0}, {"RYA", 0}, {"PYA", 0}, {"PTF", 0}, {"PTA", 0}}));
}

TEST_F(Export, DamagedSeasonGetsTheProgramsMessage) {
  struct Case {
    const char* what;
    std::function<void(scenario::SeasonFile&)> damage;
    // The start of the expected message. The last case stops before the offending value, so the
    // comparison covers just the length given here.
    std::string message;
  };
  // Game g lies in record 30 + g, hence record 33 for game 3 and record 31 for the first. Cutting
  // to 29 records leaves 29 x 32 = 928 bytes, so record 30 is the first one missing. The play code
  // is refused although the new season stores no week; the team numbers are reached by naming week
  // 1 over games that were never filled in.
  const std::vector<Case> cases = {
      {"too short", [](scenario::SeasonFile& f) { f.Truncate(29); },
       "zantrel: FOOTBALL.DAT: record 30 is missing (the file holds 928 bytes, 45 records of 32 are needed)\n"},
      {"a play code out of range",
       [](scenario::SeasonFile& f) {
         auto game = f.Game(3);
         game.GamePlayCode = 12;
         f.SetGame(3, game);
       },
       "zantrel: FOOTBALL.DAT: record 33 holds play code 12, not 1-9\n"},
      {"a stored game's team out of range",
       [](scenario::SeasonFile& f) {
         auto week = f.Week();
         week.WeekSettings = "0 10";
         f.SetWeek(week);
       },
       "zantrel: FOOTBALL.DAT: record 31 holds "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A directory for each case, so that one case's damage cannot cause the next one's message.
    scenario::TempDir season_dir;
    scenario::MakeSeason(season_dir.path());
    scenario::SeasonFile file(season_dir.path());
    c.damage(file);
    file.Save();
    const auto run = RunCommand(commands::Export, {"--dir", season_dir.path()});
    EXPECT_EQ(run.exit_code, 1);
    // Nothing may have been written before the damage was found, or a reading tool would receive
    // half an object.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
  }
}

TEST_F(Export, StoredWeekWithADamagedCalendarGetsTheProgramsMessage) {
  // The stored week's Sunday is the calendar's.
  scenario::SeasonFile file(dir.path());
  auto week = file.Week();
  week.WeekSettings = "0 20";
  file.SetWeek(week);
  // All 14 games are valid, with teams 28 and 1 down to 15 and 14, so the calendar is the one
  // thing left to complain about.
  for (int g = 1; g <= 14; ++g) file.SetGame(g, scenario::StoredGame(29 - g, g, -3, 0, 1));
  file.Save();
  const auto calendar = dir.Read(season::kScheduleFile);
  // Keeps the first 80 bytes of the calendar. The file still exists, so this tests a short
  // calendar, not a missing one.
  dir.Write(season::kScheduleFile, scenario::Bytes(calendar.begin(), calendar.begin() + 8 * 10));
  const auto run = RunCommand(commands::Export, {"--dir", dir.path()});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("zantrel: SCHEDULE.90: ", 0), 0u) << run.err;
}

TEST_F(Export, BadOptionsAreRefused) {
  // An unknown format, a directory that does not exist and a stray word. The first list spells out
  // its type because the compiler cannot deduce one from nested braces.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--format", "xml", "--dir", dir.path()},
                                               {"--dir", dir.PathOf("absent")},
                                               {"extra", "--dir", dir.path()}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto run = RunCommand(commands::Export, args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can match at the start alone, so this checks the prefix and leaves the
    // wording free.
    EXPECT_EQ(run.err.rfind("zantrel: ", 0), 0u) << run.err;
  }
}

}  // namespace
