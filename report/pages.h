// The report pages: each one self-contained HTML file that works offline.
// Charts are inline SVG, styles are inline CSS, and the page forbids itself
// every script and every load from elsewhere (its content security policy),
// so it shows the same with no network and can be mailed or printed as is.
// Every text that comes from the figures is escaped.
#pragma once

#include <string>

#include "report/figures.h"

namespace report {

/// The user's season: money by week, the record against the break-even,
/// plays against bets week by week, and tables by week, team and game.
std::string SeasonPageHtml(const SeasonPage& page);

/// A season replayed: the same charts and tables, the alternatives' records
/// beside the plays, and each method's predicted against real margins.
std::string BacktestPageHtml(const BacktestPage& page);

/// Several seasons replayed: each season's win rate against the break-even
/// and against a fair coin's spread, the money season by season, a table.
std::string SeasonsPageHtml(const SeasonsPage& page);

}  // namespace report
