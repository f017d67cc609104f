// zantrel export: everything FOOTBALL.DAT holds, for other tools to read.
//
//   zantrel export [--dir DIR] [--format json|csv]
//
// JSON (the default): one object with
//   teams  28 objects: number, name, RYF, PYF, RYA, PYA, PTF, PTA
//   week   the stored week: sunday (the last confirmed Sunday's text),
//          stored_week, vig (percent), mode ("percent" or "dollars"), open
//          (a game still awaits the review), and the week's figures as
//          record 30 holds them: picks_won, bets_won, bets_decided,
//          picks_decided, bet_ties, pick_ties, pl
//   games  the stored week's games: number, visitor, home (names),
//          home_line (the home team's line, whatever the play), hfa,
//          play_code, play and bet ("home", "visitor" or "none"), stake,
//          reviewed
//   year   the closed weeks' figures: bets, bets_won, bet_ties, picks,
//          picks_won, pick_ties, closed_weeks_pl; and pl, the year's money
//          with the open week's settled bets counted once
// CSV: the teams table with the columns import-stats reads.
//
// Read-only, and without the directory's lock, so that it also works while
// the program runs there (every write replaces the whole file at once).
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

/// Runs the command on `args` (the words after "export"). Exit code 0
/// done; 1 a damaged or missing season; 2 bad options.
int Export(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks = {});

}  // namespace commands
