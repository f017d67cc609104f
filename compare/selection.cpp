/*
 * Ranks betting candidates by win rate over a grid of records and tests the ranking rule season by
 * season. Season grids are summed cell by cell, so a rate over several seasons weighs each decided
 * play equally. The walk-forward run picks a candidate from the sum of earlier seasons, then reads
 * that candidate's record in the test season, which never enters its own choice. Both choice and
 * rank use the same integer comparison, while the reported rates are doubles.
 */
#include "compare/selection.h"

#include <algorithm>
#include <cstdint>

namespace compare {

namespace {

// a's rate is above b's, in whole numbers (no rounding decides a tie).
bool Higher(const backtest::Record& a, const backtest::Record& b) {
  // Cross-multiplied in 64 bits: 300-250 against 600-500 gives 300 * 1100 = 600 * 550, an exact
  // tie. A record without decided plays is neither higher nor lower than another.
  return std::int64_t{a.won} * b.Decided() > std::int64_t{b.won} * a.Decided();
}

}  // namespace

std::string ChoiceText(const Choice& c) {
  return "HFA " + std::to_string(c.setting.hfa) + ", previous-through " + std::to_string(c.setting.previous_through) +
         ", stats-from " + std::to_string(c.setting.stats_from) + ", " +
         (c.opposite ? "the opposite of the program's plays" : "the program's plays");
}

Grid SumGrids(const std::vector<Grid>& seasons, std::size_t from, std::size_t to) {
  Grid sum(kGridSize);
  // An empty range leaves all records at their defaults; a `to` past the end stops at the last
  // season.
  for (std::size_t s = from; s <= to && s < seasons.size(); ++s)
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += seasons[s][i];
  return sum;
}

backtest::Record RecordOf(const Grid& grid, const Choice& c) {
  const backtest::Record& r = grid[static_cast<std::size_t>(GridIndex(c.setting))];
  return c.opposite ? Opposite(r) : r;
}

std::optional<Choice> Choose(const Grid& grid) {
  std::optional<Choice> best;
  backtest::Record best_record;
  // The grid's order is the ties' order, the program's side before its
  // opposite: a later candidate wins only with a strictly higher rate.
  for (int i = 0; i < kGridSize; ++i) {
    for (const bool opposite : {false, true}) {
      const Choice c{GridSetting(i), opposite};
      const backtest::Record r = RecordOf(grid, c);
      if (r.Decided() < kLeastDecided) continue;
      if (!best || Higher(r, best_record)) best = c, best_record = r;
    }
  }
  return best;
}

Standing StandingOf(const Grid& grid, const std::optional<Choice>& chosen) {
  Standing out;
  std::vector<double> rates;
  for (int i = 0; i < kGridSize; ++i)
    for (const bool opposite : {false, true})
      if (const auto rate = RecordOf(grid, {GridSetting(i), opposite}).Rate()) rates.push_back(*rate);
  if (rates.empty()) return out;
  std::sort(rates.begin(), rates.end());
  out.count = static_cast<int>(rates.size());
  out.lowest = rates.front();
  out.highest = rates.back();
  const std::size_t mid = rates.size() / 2;
  // With six rates mid is 3, so the median averages the sorted entries 2 and 3.
  out.median = rates.size() % 2 ? rates[mid] : (rates[mid - 1] + rates[mid]) / 2;
  if (!chosen) return out;
  const backtest::Record mine = RecordOf(grid, *chosen);
  if (mine.Decided() > 0) {
    // The chosen candidate meets itself in this loop but is not strictly higher, so it adds
    // nothing.
    out.rank = 1;
    for (int i = 0; i < kGridSize; ++i)
      for (const bool opposite : {false, true}) out.rank += Higher(RecordOf(grid, {GridSetting(i), opposite}), mine);
  }
  return out;
}

std::vector<WalkSeason> WalkForward(const std::vector<Grid>& seasons, std::size_t first_train,
                                    const std::vector<std::size_t>& test) {
  std::vector<WalkSeason> out;
  for (const std::size_t s : test) {
    WalkSeason w;
    w.season = s;
    // The test also keeps s - 1 from wrapping round when s is 0.
    if (s > first_train) w.chosen = Choose(SumGrids(seasons, first_train, s - 1));
    if (w.chosen) w.record = RecordOf(seasons[s], *w.chosen);
    out.push_back(w);
  }
  return out;
}

}  // namespace compare
