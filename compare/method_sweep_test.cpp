#include "compare/method_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compare/comparison.h"

namespace compare {
namespace {

void ExpectSame(const backtest::Record& a, const backtest::Record& b, const std::string& what) {
  EXPECT_EQ(a.won, b.won) << what;
  EXPECT_EQ(a.lost, b.lost) << what;
  EXPECT_EQ(a.tied, b.tied) << what;
}

std::string Name(int year, const MethodSetting& m) {
  return std::to_string(year) + " H" + std::to_string(m.hfa) + " P" + std::to_string(m.previous_through) + " S" +
         std::to_string(m.stats_from);
}

// Every game's margins, skips and plays at `m`, against a replay at m.
void ExpectAsReplayed(int year, const backtest::SeasonFacts& facts, const MethodSeason& season, const MethodSetting& m,
                      const backtest::Record& swept) {
  backtest::Settings s;
  s.season = year;
  s.hfa = m.hfa;
  s.previous_through = m.previous_through;
  s.stats_from = m.stats_from;
  const backtest::SeasonResult r = backtest::Replay(facts, s);
  const std::string what = Name(year, m);
  ExpectSame(swept, r.plays, what);
  ExpectSame(Opposite(swept), r.inverse, what);
  ASSERT_EQ(season.games.size(), r.games.size());
  for (std::size_t g = 0; g < r.games.size(); ++g) {
    const std::optional<Margins> mine = MarginsAt(season.games[g], m);
    ASSERT_EQ(mine.has_value(), r.games[g].skip == backtest::Skip::kNone) << what << " game " << g;
    if (!mine) continue;
    EXPECT_EQ(mine->points_yard, r.games[g].py_margin) << what << " game " << g;
    EXPECT_EQ(mine->sum_averages, r.games[g].sa_margin) << what << " game " << g;
    EXPECT_EQ(ProgramPlay(*mine, *season.games[g].home_line), r.games[g].play) << what << " game " << g;
  }
}

// Given a season with games without a line (1987), one with a bye week
// (1990) and one with two (1993): each of the 378 settings, and settings
// beyond the grid, plays exactly as a replay at that setting.
TEST(MethodSweep, EverySettingPlaysExactlyAsTheReplay) {
  for (const int year : {1987, 1990, 1993}) {
    const backtest::SeasonFacts facts = backtest::BundledSeason(year);
    const MethodSeason season = SweepSeason(year, facts);
    const std::vector<backtest::Record> grid = GridRecords(season);
    for (int i = 0; i < kGridSize; ++i)
      ExpectAsReplayed(year, facts, season, GridSetting(i), grid[static_cast<std::size_t>(i)]);
    for (const MethodSetting m : {MethodSetting{10, 0, 1}, MethodSetting{3, 99, 20}, MethodSetting{0, 20, 12}})
      ExpectAsReplayed(year, facts, season, m, PlaysAt(season, m));
  }
}

TEST(MethodSweep, ASeasonWithoutAPreviousOneHasNoDataBeforeTheStatistics) {
  const int first = backtest::CarriedSeasons().first;
  const backtest::SeasonFacts facts = backtest::BundledSeason(first);
  const MethodSeason season = SweepSeason(first, facts);
  for (const MethodGame& g : season.games) {
    if (g.week >= 3 || !g.home_line) continue;
    EXPECT_FALSE(MarginsAt(g, {3, 5, 3})) << "week " << g.week;
  }
  ExpectAsReplayed(first, facts, season, {3, 5, 3}, PlaysAt(season, {3, 5, 3}));
}

// compare's own records of the program's plays and their opposite, its
// errors and its money are backtest's over the same seasons and settings:
// seasons of 28 to 31 teams, new franchises and a franchise's return.
TEST(Comparison, ProgramsPlaysAreBacktestsOverTheSameSeasons) {
  const int first = backtest::CarriedSeasons().first, last = std::min(first + 15, backtest::CarriedSeasons().last);
  std::vector<backtest::SeasonFacts> facts;
  for (int y = first; y <= last; ++y) facts.push_back(backtest::BundledSeason(y));
  for (const MethodSetting m : {MethodSetting{3, 5, 2}, MethodSetting{0, 0, 1}, MethodSetting{6, 8, 6}}) {
    Request q;
    q.first = first + 1;
    q.last = last;
    q.train_first = q.first;
    q.train_last = q.first + 3;
    q.setting = m;
    q.threshold = 0.5;
    std::vector<backtest::SeasonResult> seasons;
    for (int y = q.first; y <= q.last; ++y) {
      backtest::Settings s;
      s.season = y;
      s.hfa = m.hfa;
      s.previous_through = m.previous_through;
      s.stats_from = m.stats_from;
      seasons.push_back(backtest::Replay(facts[static_cast<std::size_t>(y - first)], s));
    }
    const backtest::Totals total = backtest::Total(seasons);
    const Comparison c = Compare(facts, first, q);
    const std::string what = Name(q.first, m);
    ExpectSame(c.ats[0].record, total.plays, what);
    ExpectSame(c.ats[1].record, total.inverse, what);
    EXPECT_NEAR(c.ats[0].pl, total.bets.pl, 0.005) << what;
    EXPECT_EQ(c.games, total.predicted) << what;
    EXPECT_EQ(c.skipped_no_line, total.skipped_no_line) << what;
    EXPECT_EQ(c.skipped_no_data, total.skipped_no_data) << what;
    EXPECT_NEAR(c.accuracy[1].total.mae, total.py_error, 1e-9) << what;
    EXPECT_NEAR(c.accuracy[2].total.mae, total.sa_error, 1e-9) << what;
    // At half a point, and at none, the methods followed are the opposite of
    // every play: a margin on the line favours neither side.
    ExpectSame(c.ats[2].record, total.inverse, what);
    q.threshold = 0;
    ExpectSame(Compare(facts, first, q).ats[2].record, total.inverse, what + " at 0");
  }
}

}  // namespace
}  // namespace compare
