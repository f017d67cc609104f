// The backtest's results as the figures of the report pages.
#pragma once

#include <vector>

#include "backtest/backtest.h"
#include "report/figures.h"

namespace report {

/// The page of one replayed season: its settings, the four records, the
/// bets' money, the weeks, the teams (from the games played), both
/// methods' margins and every game, skipped ones named as such.
BacktestPage BacktestFigures(const backtest::SeasonResult& result);

/// The page of several replayed seasons and their total; with `games`, each
/// season's games as its own page lists them.
SeasonsPage SeasonsFigures(const std::vector<backtest::SeasonResult>& seasons, const backtest::Totals& total,
                           bool games = false);

}  // namespace report
