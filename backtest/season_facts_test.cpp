/*
 * Checks how a season's text tables become SeasonFacts and how the carried seasons fit together.
 * The first two tests use a three-game fixture: one reads it whole, the other spoils one table at
 * a time and compares the complete error message. The last test walks the carried seasons and
 * checks that teams, week counts and links to the previous season agree from year to year.
 */
#include "backtest/season_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "backtest/fixture_season.h"

namespace backtest {
namespace {

// A row gives week, visitor, home, their two scores, the home line and an optional neutral-site
// flag. Game 2 has no line, and game 3 falls after the two regular weeks.
fixture::Season Small() {
  fixture::Season f;
  f.games = {{1, "BEARS", "LIONS", 10, 20, -3.5f},
             {2, "LIONS", "BEARS", 3, 7, std::nullopt},
             {3, "BEARS", "LIONS", 14, 21, 1.0f, true}};
  return f;
}

TEST(SeasonFacts, ReadsTheCalendarGamesLinesAndTotals) {
  const SeasonFacts facts = Small().Facts(1987);
  EXPECT_EQ(facts.year, 1987);
  EXPECT_EQ(facts.regular_weeks, 2);
  EXPECT_EQ(facts.last_week, 3);
  // Asserted, because the lines below index the games and would read past the end of a shorter
  // list.
  ASSERT_EQ(facts.games.size(), 3u);
  EXPECT_EQ(facts.games[0].home_line, -3.5f);
  EXPECT_FALSE(facts.games[1].home_line);
  EXPECT_TRUE(facts.games[2].neutral_site);
  EXPECT_FALSE(facts.games[0].neutral_site);
  const auto bears = static_cast<std::size_t>(fixture::Season::ProgramNumber("BEARS"));
  // Totals are what a team brings into the week. The Bears enter week 1 with 0 and week 3 with 10
  // + 7 = 17 points for and 20 + 3 = 23 against; their own week 3 game is not yet counted.
  EXPECT_EQ(facts.totals[1][bears].PTF, 0);
  EXPECT_EQ(facts.totals[3][bears].PTF, 17);
  EXPECT_EQ(facts.totals[3][bears].PTA, 23);
  EXPECT_EQ(facts.games_before[2][bears], 1);
  ASSERT_TRUE(facts.previous);
  EXPECT_GT((*facts.previous)[bears].RYF, 0);
}

// Each fault names the table, the line where there is one, and the fault.
TEST(SeasonFacts, FaultsNameTheTableAndLine) {
  struct Case {
    const char* what;
    // Edits the fixture's text, then assigns it to the table again so that the parser reads the
    // change. Each search text must occur in the fixture: std::string::replace throws
    // std::out_of_range when handed the npos of a failed find.
    std::function<void(fixture::Season&, SeasonTables&)> spoil;
    const char* message;
    // clang-format off
  } cases[] = {
      {"unknown team", [](fixture::Season& f, SeasonTables& t) { f.results.replace(f.results.find("LIONS"), 5, "LYONS"); t.results = f.results; },
       "results line 2: home \"LYONS\" is not one of the season's 28 team keys"},
      {"score", [](fixture::Season& f, SeasonTables& t) { f.results.replace(f.results.find(",10,"), 4, ",x,"); t.results = f.results; },
       "results line 2: visitor_score \"x\" is not a whole number 0-99"},
      {"line of another game", [](fixture::Season& f, SeasonTables& t) { f.lines.replace(f.lines.find("1,BEARS,LIONS"), 13, "1,LIONS,BEARS"); t.lines = f.lines; },
       "lines line 2: the game is not the one in the same row of the results"},
      {"quarter point", [](fixture::Season& f, SeasonTables& t) { f.lines.replace(f.lines.find("-3.5"), 4, "-3.25"); t.lines = f.lines; },
       "lines line 2: home_line is not a whole or half point"},
      {"missing column", [](fixture::Season& f, SeasonTables& t) { f.totals.replace(f.totals.find("points_for"), 10, "points"); t.totals = f.totals; },
       "totals: the header has no column \"points_for\""},
      {"missing team", [](fixture::Season& f, SeasonTables& t) { f.totals.erase(f.totals.find("2,BEARS"), f.totals.find('\n', f.totals.find("2,BEARS")) + 1 - f.totals.find("2,BEARS")); t.totals = f.totals; },
       "totals: no row for BEARS in week 2"},
      {"weeks out of order", [](fixture::Season& f, SeasonTables& t) { f.weeks.replace(f.weeks.find("\n2,"), 3, "\n5,"); t.weeks = f.weeks; },
       "weeks line 3: the weeks are not in order"},
      {"schedule beside the results", [](fixture::Season& f, SeasonTables& t) { f.schedule += "2,JETS,RAMS\n"; t.schedule = f.schedule; },
       "schedule: 1 games are not in the results"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new season for each case keeps the edits from piling up, so one fault cannot hide the
    // next.
    fixture::Season f = Small();
    SeasonTables tables = f.Tables();
    c.spoil(f, tables);
    try {
      ParseSeasonFacts(1990, tables);
      ADD_FAILURE() << c.what << ": no fault";
    } catch (const FactsError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
}

// The seasons are the folders the facts hold: each is read with its own
// teams, their numbers kept through the league's growth (a number never
// changes hands, so 1996-1998 have a gap where the Browns were).
TEST(SeasonFacts, TheProgramCarriesEverySeasonOfItsFactsAndTheScreensSeason) {
  const SeasonFacts screens = ScreensSeason();
  const SeasonFacts seasons = BundledSeason(1990);
  EXPECT_EQ(screens.regular_weeks, 17);
  EXPECT_EQ(screens.last_week, 21);
  EXPECT_EQ(screens.games.size(), seasons.games.size());
  ASSERT_EQ(screens.league.size(), seasons.league.size());
  for (std::size_t i = 0; i < screens.league.teams().size(); ++i) {
    EXPECT_EQ(screens.league.teams()[i].number, seasons.league.teams()[i].number);
    EXPECT_EQ(screens.league.teams()[i].key, seasons.league.teams()[i].key);
  }

  const SeasonRange range = CarriedSeasons();
  EXPECT_EQ(range.Text(), "1985-2024");
  for (int year = range.first; year <= range.last; ++year) {
    SCOPED_TRACE(year);
    const SeasonFacts facts = BundledSeason(year);
    // The first carried season has nothing before it: 1985 must lack a previous season, and 1986
    // onwards must have one.
    EXPECT_EQ(facts.previous.has_value(), year > range.first);
    for (const FactGame& g : facts.games) {
      EXPECT_NE(facts.league.Find(g.visitor), nullptr);
      EXPECT_NE(facts.league.Find(g.home), nullptr);
    }
  }
  struct Case {
    int year;
    std::size_t teams;
    int regular_weeks;
    std::vector<std::string> new_franchises;  ///< the season's teams without a previous one
  } cases[] = {{1987, 28, 15, {}},         {1995, 30, 17, {"PANTHERS", "JAGUARS"}},
               {1996, 30, 17, {"RAVENS"}}, {1999, 31, 17, {"BROWNS"}},
               {2002, 32, 17, {"TEXANS"}}, {2021, 32, 18, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const SeasonFacts facts = BundledSeason(c.year);
    EXPECT_EQ(static_cast<std::size_t>(facts.league.size()), c.teams);
    EXPECT_EQ(facts.regular_weeks, c.regular_weeks);
    // The flags are indexed by team number, not by position in the list, and the two differ once
    // the numbers have a gap. An empty list, as for 1987, demands a previous season for every
    // team.
    for (const engine::Team& t : facts.league.teams())
      EXPECT_EQ(facts.has_previous[static_cast<std::size_t>(t.number)],
                std::find(c.new_franchises.begin(), c.new_franchises.end(), t.key) == c.new_franchises.end())
          << t.key;
  }
  EXPECT_EQ(BundledSeason(1996).league.Find(21), nullptr);
  EXPECT_EQ(BundledSeason(1999).league.Key(15), "TITANS");
  EXPECT_TRUE(BundledSeason(1999).has_previous[15]);  // the Oilers' 1998, under the new key

  // The years just beyond each end, 1984 and 2025, must be refused with a message naming the year
  // asked for.
  for (const int outside : {range.first - 1, range.last + 1}) {
    try {
      BundledSeason(outside);
      ADD_FAILURE() << outside;
    } catch (const FactsError& e) {
      EXPECT_EQ(e.Message(), "the program carries the seasons 1985-2024, not " + std::to_string(outside));
    }
  }
}

}  // namespace
}  // namespace backtest
