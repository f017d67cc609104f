// zantrel backtest: real seasons replayed through the program's method (see
// backtest/backtest.h for what the replay holds each week).
//
//   zantrel backtest [--season YEAR | --seasons FIRST-LAST] [--hfa H]
//                    [--previous-through P] [--stats-from S] [--vig PCT]
//                    [--stake DOLLARS] [--format text|json] [--games]
//                    [--html FILE]
//
// Without --season or --seasons it replays the season the screens play, from
// the tables beside its calendar. One season prints its settings, the
// records of the plays, their opposite, always the home team and always the
// favourite over the played games, the bets' money, the mean errors of both
// methods' margins, the skipped games, the weeks and every game. Several
// seasons print one row per season, one per decade when they span more than
// one, a total row, and how many games were replayed and skipped and why
// (the games with --games). The seasons are those the facts hold
// (backtest::CarriedSeasons).
//
// JSON, one season: settings (season, hfa, previous_through, stats_from,
// vig, stake), teams (the number of teams), previous_season, regular_weeks,
// plays, inverse, home, favourite ({won, lost, tied, rate}), bets ({count,
// pl, roi}),
// mean_absolute_error ({points_yard, sum_averages, games}), skipped
// ({no_line, no_data}), notes, weeks ([{week, plays, pl}]) and games ([{week,
// visitor, home, home_line, hfa, play, visitor_score, home_score, result,
// play_code, points_yard_margin, sum_averages_margin, real_margin, skipped,
// previous_included, wp_visitor, wp_home, money}]). Several seasons:
// {"seasons": [one object per season, games only with --games], "total":
// {plays, inverse, home, favourite, bets, mean_absolute_error, skipped}}.
//
// --html FILE also draws the figures as one self-contained page.
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

/// Runs the command on `args` (the words after "backtest"). Exit code 0
/// done; 1 the page cannot be written or the carried facts are faulty or not
/// found; 2 bad options (a season outside the facts among them).
int Backtest(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks = {});

}  // namespace commands
