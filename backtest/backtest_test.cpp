#include "backtest/backtest.h"

#include <gtest/gtest.h>

#include "backtest/fixture_season.h"
#include "engine/prediction.h"

namespace backtest {
namespace {

using fixture::Game;

const GameResult& Find(const SeasonResult& r, int week, const char* visitor) {
  for (const GameResult& g : r.games)
    if (g.week == week && r.league.Key(g.visitor) == visitor) return g;
  ADD_FAILURE() << "no game of " << visitor << " in week " << week;
  return r.games.front();
}

Settings With(int stats_from, int previous_through, int hfa = 3) {
  Settings s;
  s.stats_from = stats_from;
  s.previous_through = previous_through;
  s.hfa = hfa;
  return s;
}

// Given a season whose week 1 has four teams idle, then a play-off week,
// the games-played figures are each team's calendar games before the week
// plus one, and the week's number in the play-off week.
TEST(Replay, GamesPlayedFiguresComeFromTheCalendarAndThePlayoffWeek) {
  fixture::Season f;
  f.regular_weeks = 3;
  f.games = {{1, "BEARS", "LIONS", 10, 20}, {2, "BEARS", "JETS", 3, 7},   {2, "RAMS", "LIONS", 14, 21},
             {3, "JETS", "RAMS", 17, 10},   {3, "LIONS", "BEARS", 7, 24}, {4, "BEARS", "JETS", 13, 10, -3.0f}};
  const SeasonResult r = Replay(f.Facts(), With(1, 5));
  struct Case {
    int week;
    const char* visitor;
    int wp_visitor, wp_home;
  } cases[] = {{1, "BEARS", 1, 1}, {2, "BEARS", 2, 1}, {2, "RAMS", 1, 2},
               {3, "JETS", 2, 2},  {3, "LIONS", 3, 3}, {4, "BEARS", 4, 4}};
  for (const Case& c : cases) {
    const GameResult& g = Find(r, c.week, c.visitor);
    EXPECT_EQ(g.wp_visitor, c.wp_visitor) << c.week << " " << c.visitor;
    EXPECT_EQ(g.wp_home, c.wp_home) << c.week << " " << c.visitor;
  }
}

// The previous season is added in the regular weeks up to P where the
// facts hold one; a play-off week never asks for it. The home-field
// advantage is H but at the neutral site.
TEST(Replay, PreviousSeasonAndHomeFieldFollowTheWeekAndTheSite) {
  fixture::Season f;
  f.regular_weeks = 3;
  f.playoff_weeks = 2;
  f.games = {{1, "BEARS", "LIONS", 10, 20},
             {2, "LIONS", "BEARS", 3, 7},
             {3, "BEARS", "LIONS", 14, 21},
             {4, "BEARS", "LIONS", 17, 10, 2.5f},
             {5, "LIONS", "BEARS", 7, 24, -1.0f, true}};
  struct Case {
    bool previous_in_facts;
    int previous_through;
    bool included[5];
  } cases[] = {{true, 2, {true, true, false, false, false}},
               {true, 9, {true, true, true, false, false}},
               {true, 0, {false, false, false, false, false}},
               {false, 9, {false, false, false, false, false}}};
  for (const Case& c : cases) {
    f.previous = c.previous_in_facts;
    const SeasonResult r = Replay(f.Facts(), With(1, c.previous_through, 4));
    EXPECT_EQ(r.previous_season, c.previous_in_facts);
    for (int w = 1; w <= 5; ++w) {
      const GameResult& g = r.games[static_cast<std::size_t>(w - 1)];
      EXPECT_EQ(g.previous_included, c.included[w - 1]) << "P " << c.previous_through << " week " << w;
      EXPECT_EQ(g.hfa, w == 5 ? 0 : 4) << "week " << w;
    }
  }
}

// Before the first week of statistics a team holds no yards and the points
// the reviews added, which leave out a game that was skipped; from that
// week on it holds the week's real totals.
TEST(Replay, TeamsHoldTheReviewedPointsBeforeTheStatisticsAndTheTotalsAfter) {
  fixture::Season f;
  f.regular_weeks = 3;
  f.games = {{1, "BEARS", "LIONS", 10, 20},
             {1, "JETS", "RAMS", 30, 6, std::nullopt},  // no line: not stored, not reviewed
             {2, "BEARS", "JETS", 13, 9, 1.5f},
             {3, "LIONS", "BEARS", 17, 3, -4.0f}};
  const SeasonFacts facts = f.Facts();
  const SeasonResult r = Replay(facts, With(3, 5));
  const TeamTable& previous = *facts.previous;
  const int bears = fixture::Season::ProgramNumber("BEARS"), jets = fixture::Season::ProgramNumber("JETS");
  const int lions = fixture::Season::ProgramNumber("LIONS");

  engine::PredictionInput week2;
  week2.visitor = engine::AddTotals({0, 0, 0, 0, 10, 20}, previous[static_cast<std::size_t>(bears)]);
  week2.home = engine::AddTotals({}, previous[static_cast<std::size_t>(jets)]);
  week2.WpVisitor = 2;
  week2.WpHome = 2;  // the calendar counts the game without a line
  week2.PreviousGames = 30;
  week2.HomeLine = 1.5f;
  week2.Hfa = 3;
  const engine::Prediction p2 = engine::Predict(week2);
  EXPECT_EQ(Find(r, 2, "BEARS").py_margin, p2.PyDiff);
  EXPECT_EQ(Find(r, 2, "BEARS").sa_margin, p2.SaDiff);

  engine::PredictionInput week3;
  week3.visitor =
      engine::AddTotals(facts.totals[3][static_cast<std::size_t>(lions)], previous[static_cast<std::size_t>(lions)]);
  week3.home =
      engine::AddTotals(facts.totals[3][static_cast<std::size_t>(bears)], previous[static_cast<std::size_t>(bears)]);
  week3.WpVisitor = 2;
  week3.WpHome = 3;
  week3.PreviousGames = 30;
  week3.HomeLine = -4;
  week3.Hfa = 3;
  const engine::Prediction p3 = engine::Predict(week3);
  EXPECT_EQ(Find(r, 3, "LIONS").py_margin, p3.PyDiff);
  EXPECT_EQ(Find(r, 3, "LIONS").sa_margin, p3.SaDiff);
  EXPECT_EQ(Find(r, 3, "LIONS").play_code, p3.play_code == 4 ? 5 : p3.play_code == 7 ? 9 : 1);
}

// Games without a line and games the screens refuse for want of team data
// are counted apart and settle nothing.
TEST(Replay, SkippedGamesAreCountedByReason) {
  fixture::Season f;
  f.regular_weeks = 2;
  f.previous = false;
  f.games = {{1, "BEARS", "LIONS", 10, 20},               // week 1: nothing held, no previous season
             {2, "BEARS", "LIONS", 13, 9, std::nullopt},  // no line
             {2, "JETS", "RAMS", 14, 7},                  // never played: all zeros
             {3, "BEARS", "LIONS", 10, 3, -2.5f, true}};
  const SeasonResult r = Replay(f.Facts(), With(2, 5));
  EXPECT_EQ(Find(r, 1, "BEARS").skip, Skip::kNoData);
  EXPECT_EQ(Find(r, 2, "BEARS").skip, Skip::kNoLine);
  EXPECT_EQ(Find(r, 2, "JETS").skip, Skip::kNoData);
  EXPECT_EQ(Find(r, 3, "BEARS").skip, Skip::kNone);
  EXPECT_EQ(r.skipped_no_line, 1);
  EXPECT_EQ(r.skipped_no_data, 2);
  EXPECT_EQ(r.predicted, 1);
  for (const GameResult& g : r.games)
    if (g.skip != Skip::kNone) {
      EXPECT_EQ(g.play_code, 1);
    }
}

// A week 1 of 13 games (two teams' opener postponed): in week 2 those two
// have played nothing, so without the previous season their game has no
// data, while every other game of the week is predicted.
TEST(Replay, ThirteenGameWeekOneLeavesItsIdleTeamsWithoutData) {
  fixture::Season f;
  f.regular_weeks = 2;
  f.previous = false;
  std::vector<std::string> keys;
  for (int t = 1; t <= season::kTeams; ++t) keys.push_back(fixture::Season::Key(t));
  for (int w = 1; w <= 3; ++w)
    for (int t = 1; t <= 14; ++t) {
      if (w == 1 && t == 13) continue;  // DOLPHINS (13) at SAINTS (27): postponed
      if (w == 3 && t > 1) break;
      f.games.push_back({w, keys[static_cast<std::size_t>(t - 1)].c_str(),
                         keys[static_cast<std::size_t>(t + 13)].c_str(), 10 + t, 20,
                         w == 1 ? std::optional<float>(-3.0f) : std::optional<float>(2.5f), w == 3});
    }
  const SeasonResult r = Replay(f.Facts(), With(2, 5));
  int week1 = 0, predicted2 = 0;
  for (const GameResult& g : r.games) {
    if (g.week == 1) ++week1;
    if (g.week != 2) continue;
    const bool idle = g.visitor == 13;
    EXPECT_EQ(g.wp_visitor, idle ? 1 : 2) << g.visitor;
    EXPECT_EQ(g.wp_home, idle ? 1 : 2) << g.home;
    EXPECT_EQ(g.skip, idle ? Skip::kNoData : Skip::kNone) << g.visitor;
    predicted2 += g.skip == Skip::kNone ? 1 : 0;
  }
  EXPECT_EQ(week1, 13);
  EXPECT_EQ(predicted2, 13);
  EXPECT_EQ(r.skipped_no_data, 13 + 1);  // week 1 holds nothing, and the idle pair in week 2
}

// Seasons of any length: the weeks after the calendar's last are play-off
// rounds, whatever their number (a strike season whose cancelled week the
// facts leave out, 15 weeks; a season of 18 weeks with two byes per team).
TEST(Replay, PlayoffRoundsFollowTheLastRegularWeekOfAnyCalendar) {
  for (const int regular : {15, 17, 18}) {
    fixture::Season f;
    f.regular_weeks = regular;
    f.playoff_weeks = 4;
    for (int w = 1; w <= regular; ++w) {
      if (w % 5 == 3) f.games.push_back({w, "CHIEFS", "RAMS", 21, 24, 3.0f});  // the others idle
      f.games.push_back({w, w % 2 ? "BEARS" : "LIONS", w % 2 ? "LIONS" : "BEARS", 10 + w, 20, -1.5f});
    }
    for (int w = regular + 1; w <= regular + 4; ++w)
      f.games.push_back({w, "BEARS", "LIONS", 17, 14, 2.0f, w == regular + 4});
    const SeasonResult r = Replay(f.Facts(), With(2, 5));
    ASSERT_EQ(r.weeks.size(), static_cast<std::size_t>(regular + 4)) << regular;
    EXPECT_EQ(r.regular_weeks, regular);
    const GameResult& last_regular = r.games[r.games.size() - 5];
    EXPECT_EQ(last_regular.week, regular);
    EXPECT_EQ(last_regular.wp_visitor, regular);  // one game in every earlier week, plus one
    for (std::size_t i = r.games.size() - 4; i < r.games.size(); ++i) {
      const GameResult& g = r.games[i];
      EXPECT_EQ(g.wp_visitor, g.week) << regular;
      EXPECT_EQ(g.wp_home, g.week) << regular;
      EXPECT_FALSE(g.previous_included);
      EXPECT_EQ(g.hfa, g.week == regular + 4 ? 0 : 3);
      EXPECT_EQ(g.skip, Skip::kNone);
    }
  }
}

// Over the real 1990 season: every bet is on the play, at the stake and
// the vig, and the week's and the year's figures add up game by game.
TEST(Replay, BetsAndFiguresAddUpOverTheScreensSeason) {
  const SeasonFacts facts = ScreensSeason();
  for (const double vig : {10.0, 0.0}) {
    Settings s;
    s.vig_percent = vig;
    s.stake = 50;
    const SeasonResult r = Replay(facts, s);
    ASSERT_EQ(r.games.size(), facts.games.size());
    Record plays;
    double pl = 0;
    for (const WeekResult& w : r.weeks) {
      double week_pl = 0;
      for (const GameResult& g : r.games) {
        if (g.week != w.week) continue;
        const bool played = g.play != Side::kNone;
        EXPECT_EQ(g.play_code, g.play == Side::kHome ? 5 : g.play == Side::kVisitor ? 9 : 1);
        EXPECT_EQ(g.result == Outcome::kNone, !played);
        const double expected = g.result == Outcome::kWon ? 50 : g.result == Outcome::kLost ? -50 * (1 + vig / 100) : 0;
        EXPECT_NEAR(g.money, expected, 1e-4);
        week_pl += g.money;
      }
      EXPECT_NEAR(w.pl, week_pl, 1e-3) << "week " << w.week;
      plays += w.plays;
      pl += w.pl;
    }
    EXPECT_EQ(plays.won, r.plays.won);
    EXPECT_EQ(plays.lost, r.plays.lost);
    EXPECT_EQ(plays.tied, r.plays.tied);
    EXPECT_EQ(r.inverse.won, r.plays.lost);
    EXPECT_EQ(r.inverse.tied, r.plays.tied);
    EXPECT_EQ(r.bets.count, r.plays.won + r.plays.lost + r.plays.tied);
    EXPECT_EQ(r.year.year.YearPicks, r.bets.count);
    EXPECT_EQ(r.year.year.YearPicksWon, r.plays.won);
    EXPECT_EQ(r.year.YearBetsWon, r.plays.won);
    EXPECT_EQ(r.year.year.YearPickTies, r.plays.tied);
    EXPECT_NEAR(r.bets.pl, pl, 1e-2);
    EXPECT_NEAR(r.bets.roi, pl / (50.0 * r.bets.count), 1e-9);
    EXPECT_EQ(r.home.Decided() + r.home.tied, r.bets.count);
    EXPECT_GT(r.predicted, 0);
  }
}

// The prediction the replay should make for a game of `week` from the
// facts' totals before the week and the previous season, with the calendar's
// games-played figures: what the screens compute once the form holds them.
engine::Prediction Expected(const SeasonFacts& facts, int week, int visitor, int home, float line, int hfa,
                            bool previous, int wp_visitor, int wp_home) {
  const auto& totals = facts.totals[static_cast<std::size_t>(week)];
  const auto v = static_cast<std::size_t>(visitor), h = static_cast<std::size_t>(home);
  engine::PredictionInput in;
  in.visitor = previous ? engine::AddTotals(totals[v], (*facts.previous)[v]) : totals[v];
  in.home = previous ? engine::AddTotals(totals[h], (*facts.previous)[h]) : totals[h];
  in.WpVisitor = wp_visitor;
  in.WpHome = wp_home;
  in.PreviousGames = previous ? engine::kPreviousSeasonGames : 0;
  in.HomeLine = line;
  in.Hfa = hfa;
  return engine::Predict(in);
}

// Leagues of 30, 31 and 32 teams: each reads its own teams, and the teams
// numbered past 28 are predicted from their own totals like any other. In
// the 31-team league the last team never plays a regular game, so its
// play-off game has no data.
TEST(Replay, LeaguesOfThirtyToThirtyTwoTeamsAreReplayedWhole) {
  for (const int n : {30, 31, 32}) {
    SCOPED_TRACE(n);
    fixture::Season f;
    f.teams = fixture::League(n);
    std::vector<std::string> keys;
    for (const auto& t : f.teams) keys.push_back(t.key);
    const int half = n / 2;
    for (int w = 1; w <= 2; ++w)
      for (int i = 0; i < half; ++i) {
        const std::string& a = keys[static_cast<std::size_t>(i)];
        const std::string& b = keys[static_cast<std::size_t>(i + half)];
        f.games.push_back({w, (w == 1 ? a : b).c_str(), (w == 1 ? b : a).c_str(), 10 + i, 17, -2.5f});
      }
    f.games.push_back({3, keys.back().c_str(), "BEARS", 20, 23, 4.0f, true});
    const SeasonFacts facts = f.Facts();
    const SeasonResult r = Replay(facts, With(2, 5));
    EXPECT_EQ(static_cast<std::size_t>(facts.league.size()), static_cast<std::size_t>(n));
    EXPECT_EQ(static_cast<std::size_t>(r.league.size()), static_cast<std::size_t>(n));
    EXPECT_EQ(r.league.Key(n), keys.back());

    // Week 2's game of the highest-numbered team that played (the
    // visitor: the second half of the pairs visits in week 2).
    const int last_played = 2 * half;
    const GameResult* game = nullptr;
    for (const GameResult& g : r.games)
      if (g.week == 2 && g.visitor == last_played) game = &g;
    ASSERT_NE(game, nullptr);
    const engine::Prediction p = Expected(facts, 2, game->visitor, game->home, -2.5f, 3, true, 2, 2);
    EXPECT_EQ(game->skip, Skip::kNone);
    EXPECT_EQ(game->py_margin, p.PyDiff);
    EXPECT_EQ(game->sa_margin, p.SaDiff);

    const GameResult& playoff = r.games.back();
    EXPECT_EQ(playoff.skip, n % 2 ? Skip::kNoData : Skip::kNone);
    EXPECT_EQ(r.skipped_no_data, n % 2 ? 1 : 0);
    EXPECT_EQ(r.predicted, 2 * half + (n % 2 ? 0 : 1));
  }
}

// A franchise new this season has no row in the previous season's table:
// it brings nothing to its totals, so with no statistics yet its game has
// no data; once the form holds its own totals it is predicted from them
// alone, while its opponent still adds its previous season.
TEST(Replay, ANewFranchiseHasNoDataUntilItsOwnStatistics) {
  fixture::Season f;
  f.teams = fixture::League(30);
  f.no_previous = {"NEW29", "NEW30"};
  f.regular_weeks = 3;
  f.games = {{1, "NEW29", "BEARS", 10, 20, 3.0f}, {1, "NEW30", "LIONS", 13, 9, 6.5f}, {1, "JETS", "RAMS", 14, 7, -1.0f},
             {2, "BEARS", "NEW29", 17, 3, -4.0f}, {2, "LIONS", "NEW30", 7, 24, 1.0f}, {2, "RAMS", "JETS", 3, 6, 2.0f}};
  const SeasonFacts facts = f.Facts();
  EXPECT_FALSE(facts.has_previous[29]);
  EXPECT_FALSE(facts.has_previous[30]);
  EXPECT_TRUE(facts.has_previous[1]);
  const SeasonResult r = Replay(facts, With(2, 5));

  EXPECT_EQ(Find(r, 1, "NEW29").skip, Skip::kNoData);
  EXPECT_EQ(Find(r, 1, "NEW30").skip, Skip::kNoData);
  EXPECT_EQ(Find(r, 1, "JETS").skip, Skip::kNone);
  const GameResult& week2 = Find(r, 2, "BEARS");
  ASSERT_EQ(week2.skip, Skip::kNone);
  EXPECT_TRUE(week2.previous_included);
  const engine::Prediction p = Expected(facts, 2, week2.visitor, week2.home, -4.0f, 3, true, 2, 2);
  EXPECT_EQ(week2.home, 29);
  EXPECT_EQ(week2.py_margin, p.PyDiff);
  EXPECT_EQ(week2.sa_margin, p.SaDiff);
  EXPECT_EQ(r.skipped_no_data, 2);
}

// A franchise keeps its key through a move, and a new nickname gives it a
// new one; either way the previous season's table names it by this
// season's key, and the franchise's previous season is kept.
TEST(Replay, AMoveKeepsTheKeyAndANewNicknameTakesANewOneBothKeepThePreviousSeason) {
  fixture::Season f;
  f.teams = fixture::League(28);
  f.teams[10].franchise = "ram";  // RAMS, moved: same key, same franchise
  f.teams[14].key = "TITANS";     // the OILERS' franchise under its new nickname
  f.games = {{1, "TITANS", "RAMS", 24, 17, -3.0f}, {2, "RAMS", "TITANS", 10, 13, 2.5f}};
  const SeasonFacts facts = f.Facts();
  EXPECT_EQ(facts.league.Key(15), "TITANS");
  EXPECT_EQ(facts.league.Key(11), "RAMS");
  for (const int t : {11, 15}) {
    EXPECT_TRUE(facts.has_previous[static_cast<std::size_t>(t)]) << t;
    std::vector<int> year(7);
    for (int n = 0; n < 16; ++n) fixture::Season::Played(year, t, 20, 17);
    EXPECT_EQ((*facts.previous)[static_cast<std::size_t>(t)].RYF, year[1]) << t;
  }
  const SeasonResult r = Replay(facts, With(2, 5));
  const engine::Prediction p = Expected(facts, 1, 15, 11, -3.0f, 3, true, 1, 1);
  EXPECT_EQ(Find(r, 1, "TITANS").py_margin, p.PyDiff);

  // A previous table under the old nickname names a team the season does
  // not have.
  SeasonTables tables = f.Tables();
  f.previous_stats.replace(f.previous_stats.find("TITANS"), 6, "OILERS");
  tables.previous = f.previous_stats;
  try {
    ParseSeasonFacts(1999, tables);
    ADD_FAILURE() << "no fault";
  } catch (const FactsError& e) {
    EXPECT_EQ(e.Message(), "previous line 16: team \"OILERS\" is not one of the season's 28 team keys");
  }
}

// Eighteen regular weeks of a 32-team league, then play-off rounds of 6, 4,
// 2 and 1 games: the play-off weeks are the four after the eighteenth,
// their games-played figures the week's number and no previous season; a
// neutral site in a regular week has no home-field advantage, and a game
// without a line is skipped.
TEST(Replay, AnEighteenWeekSeasonWithThirteenPlayoffGames) {
  fixture::Season f;
  f.teams = fixture::League(32);
  f.regular_weeks = 18;
  f.playoff_weeks = 4;
  std::vector<std::string> keys;
  for (const auto& t : f.teams) keys.push_back(t.key);
  const auto key = [&](int i) { return keys[static_cast<std::size_t>(i)].c_str(); };
  for (int w = 1; w <= 18; ++w)
    for (int i = 0; i < 16; ++i) {
      const std::optional<float> line = w == 5 && i == 0 ? std::nullopt : std::optional<float>(-1.5f);
      f.games.push_back({w, key(w % 2 ? i : i + 16), key(w % 2 ? i + 16 : i), 10 + i, 20, line, w == 3 && i == 2});
    }
  int round_games[] = {6, 4, 2, 1};
  for (int round = 0; round < 4; ++round)
    for (int i = 0; i < round_games[round]; ++i)
      f.games.push_back({19 + round, key(2 * i), key(2 * i + 1), 21, 24, 3.0f, round == 3});
  const SeasonFacts facts = f.Facts(2021);
  EXPECT_EQ(facts.regular_weeks, 18);
  EXPECT_EQ(facts.last_week, 22);
  const SeasonResult r = Replay(facts, With(2, 5));
  ASSERT_EQ(r.weeks.size(), 22u);

  int playoff_games = 0;
  for (const GameResult& g : r.games) {
    SCOPED_TRACE("week " + std::to_string(g.week) + " " + r.league.Key(g.visitor));
    const bool neutral = (g.week == 3 && g.visitor == 3) || g.week == 22;
    EXPECT_EQ(g.hfa, neutral ? 0 : 3);
    if (g.week <= 18) {
      EXPECT_EQ(g.wp_visitor, g.week);
      EXPECT_EQ(g.previous_included, g.week <= 5);
      EXPECT_EQ(g.skip, g.week == 5 && g.visitor == 1 ? Skip::kNoLine : Skip::kNone);
      continue;
    }
    ++playoff_games;
    EXPECT_EQ(g.wp_visitor, g.week);
    EXPECT_EQ(g.wp_home, g.week);
    EXPECT_FALSE(g.previous_included);
    EXPECT_EQ(g.skip, Skip::kNone);
    const engine::Prediction p = Expected(facts, g.week, g.visitor, g.home, 3.0f, g.hfa, false, g.week, g.week);
    EXPECT_EQ(g.py_margin, p.PyDiff);
  }
  EXPECT_EQ(playoff_games, 13);
  EXPECT_EQ(r.skipped_no_line, 1);
  EXPECT_EQ(r.skipped_no_data, 0);
}

TEST(Replay, TotalSumsTheSeasonsAndWeighsTheErrorsByGames) {
  SeasonResult a, b;
  a.plays = {10, 5, 1};
  a.bets = {16, 200, 0};
  a.settings.stake = 100;
  a.predicted = 100;
  a.py_error = 10;
  a.skipped_no_line = 2;
  b.plays = {3, 9, 0};
  b.bets = {12, -510, 0};
  b.settings.stake = 100;
  b.predicted = 300;
  b.py_error = 14;
  b.skipped_no_data = 5;
  const Totals t = Total({a, b});
  EXPECT_EQ(t.plays.won, 13);
  EXPECT_EQ(t.plays.lost, 14);
  EXPECT_EQ(t.plays.tied, 1);
  EXPECT_EQ(t.bets.count, 28);
  EXPECT_DOUBLE_EQ(t.bets.pl, -310);
  EXPECT_DOUBLE_EQ(t.bets.roi, -310.0 / 2800);
  EXPECT_DOUBLE_EQ(t.py_error, 13);
  EXPECT_EQ(t.skipped_no_line, 2);
  EXPECT_EQ(t.skipped_no_data, 5);
}

// Decades are the calendar's, cut wherever the run starts and ends, and
// each is the total of its seasons.
TEST(Replay, DecadesCutTheSeasonsByTheCalendar) {
  std::vector<SeasonResult> seasons;
  for (int year = 1988; year <= 2001; ++year) {
    SeasonResult r;
    r.settings.season = year;
    r.plays = {year % 7, 3, 1};
    seasons.push_back(r);
  }
  const std::vector<Decade> decades = Decades(seasons);
  ASSERT_EQ(decades.size(), 3u);
  const char* labels[] = {"1988-89", "1990-99", "2000-01"};
  const std::size_t sizes[] = {2, 10, 2};
  std::size_t first = 0;
  for (std::size_t d = 0; d < decades.size(); ++d) {
    EXPECT_EQ(decades[d].label, labels[d]);
    const std::vector<SeasonResult> part(seasons.begin() + static_cast<std::ptrdiff_t>(first),
                                         seasons.begin() + static_cast<std::ptrdiff_t>(first + sizes[d]));
    EXPECT_EQ(decades[d].total.plays.won, Total(part).plays.won) << labels[d];
    EXPECT_EQ(decades[d].total.plays.lost, 3 * static_cast<int>(sizes[d])) << labels[d];
    first += sizes[d];
  }
  seasons.resize(2);  // 1988-1989: one decade
  EXPECT_TRUE(Decades(seasons).empty());
}

}  // namespace
}  // namespace backtest
