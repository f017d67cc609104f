// The charts of the report pages, each an HTML <figure> holding an inline
// SVG and its caption (the caption carries the legend, so it is read in the
// page's text and printed with it). With nothing to draw a chart is a short
// note instead of an empty frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/figures.h"

namespace report {

struct MoneyPoint {
  std::string label;  ///< under the slot: a week or a season
  double amount = 0;  ///< the slot's own money
};

/// The money of each slot as a bar up or down from the zero line, and the
/// running total as a line with a dot per slot. `period` names a slot in the
/// legend ("week", "season").
std::string MoneyChart(const std::vector<MoneyPoint>& points, std::string_view caption, std::string_view period);

/// One bar per record: the won share of the decided games against the lost
/// share, with the break-even win rate marked across all bars.
std::string RecordChart(const std::vector<LabelledRecord>& records, double break_even, std::string_view caption);

/// Per week, the plays (and, with `with_bets`, beside them the bets) as a
/// column of won, lost and tied.
std::string WeeklyChart(const std::vector<WeekFigures>& weeks, bool with_bets, std::string_view caption);

/// Each game's predicted margin against the real one, with the line where
/// they are equal and both zero lines.
std::string MarginScatter(const MethodMargins& method);

/// Each season's win rate as a dot over the spread of a fair coin's rate in
/// as many decided plays (one and two standard deviations of a
/// binomial(n, 0.5) rate), with the break-even and the coin's 50 % marked.
/// The total, if it has plays, is drawn last, set apart. With many seasons
/// only every few are named under the axis, and only the best and the worst
/// season's rate is written beside its dot.
std::string SeasonRateChart(const std::vector<SeasonRow>& seasons, const SeasonRow& total, double break_even,
                            std::string_view caption = "Win rate of the plays by season");

/// One bin of predicted probabilities: its games' mean prediction and the
/// share of them that came true.
struct ReliabilityBin {
  int games = 0;
  double predicted = 0, observed = 0;
};

/// Each bin with games as a dot at (predicted, observed), its area growing
/// with its games, over the diagonal where the two are equal.
std::string ReliabilityChart(const std::vector<ReliabilityBin>& bins, std::string_view caption);

/// The standard deviation of a fair coin's win rate over n decided plays:
/// 0.5 / sqrt(n). n must be positive.
double CoinSpread(int decided);

/// Every how many slots of `slot` pixels a tick label of up to `longest`
/// characters fits without running into the next: 1, 2, 5, 10 ...
int LabelStride(double slot, std::size_t longest);

}  // namespace report
