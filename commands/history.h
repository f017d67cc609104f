// zantrel history: every game of every week saved this season, and how it
// was settled, from the season's history (HISTORY.DB).
//
//   zantrel history [--dir DIR] [--format text|csv|json]
//
// text (the default): one line per game, week after week, and the season's
// record of the plays and the bets and its money. csv: one row per game,
// the columns of the history's table, empty where a value is not known;
// json: {"games": [...]} with the same keys, null where a value is not
// known. Names are the team table's (BEARS); play and bet are "home",
// "visitor" or "none"; a result is "won", "lost", "tied" or "none".
//
// Read-only, so it also works while the program runs there. The stored
// week is shown as FOOTBALL.DAT holds it, even before the program has
// brought the history up to date (a run stopped between the two writes).
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

/// Runs the command on `args` (the words after "history"). Exit code 0
/// done; 1 a damaged or missing season or an unreadable history; 2 bad
/// options.
int History(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks = {});

}  // namespace commands
