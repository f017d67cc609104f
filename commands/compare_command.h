// zantrel compare: the method beside the closing line and two of today's
// raters over the same games of the real seasons, with its settings chosen
// honestly (see compare/comparison.h for every figure).
//
//   zantrel compare [--seasons A-B] [--train A-B] [--vig PCT] [--threshold T]
//                   [--hfa H] [--previous-through P] [--stats-from S]
//                   [--format text|json] [--html FILE]
//
// Defaults: every season the program carries but the first (the raters'
// warm-up), the train seasons 1986-1994 (the test seasons are the rest), a
// 10 % vig, a threshold of 3 points, and the method at backtest's settings.
//
// JSON: settings {seasons, train, test, vig, threshold, hfa,
// previous_through, stats_from}, games, skipped {no_line, no_data};
// accuracy [{predictor, games, mae, rmse, bias, train {...}, test {...},
// by_decade [{decade, games, mae, rmse, bias}]}]; ats [{predictor, won, lost,
// tied, rate, pl, band {low, high}}]; by_edge [{predictor, edge, won, lost,
// tied, rate}]; calibration [{predictor, sigma, games, brier, log_loss, bins
// [{from, to, games, predicted, covered}]}]; selection {chosen {hfa,
// previous_through, stats_from, side}, train {won, lost, tied, rate}, test
// {...}, candidates {count, lowest, median, highest, chosen_rank},
// train_grid [{hfa, previous_through, stats_from, won, lost, tied, rate}]};
// walk_forward {seasons [{season, chosen, won, lost, tied, rate, pl}], total
// {won, lost, tied, rate, pl}}. Rates are fractions of decided plays to 4
// places, errors to 3.
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

/// Runs the command on `args` (the words after "compare"). Exit code 0 done;
/// 1 the page cannot be written or the carried facts are faulty; 2 bad
/// options.
int Compare(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks = {});

}  // namespace commands
