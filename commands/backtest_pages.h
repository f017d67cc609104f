// The backtest's figures as the report pages draw them.
#pragma once

#include <vector>

#include "backtest/backtest.h"
#include "report/figures.h"

namespace commands {

/// One season: its settings, the four records, the money, the weeks, each
/// team's games, both methods' margins and every game that was predicted.
report::BacktestPage BacktestPageOf(const backtest::SeasonResult& result);

/// Several seasons: a row per season and the total.
report::SeasonsPage SeasonsPageOf(const std::vector<backtest::SeasonResult>& seasons, const backtest::Totals& total);

}  // namespace commands
