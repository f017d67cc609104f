// zantrel report: the season so far as one page to open in a browser.
//
//   zantrel report [--dir DIR] -o FILE.html
//
// Reads the season's history (HISTORY.DB, brought up to date with
// FOOTBALL.DAT in memory) and writes one self-contained HTML file: the
// money week by week with the zero line, the record of the bets and of the
// program's plays against the break-even, plays against bets week by week,
// and tables by week, team and game. The page needs no network and prints
// as it shows.
//
// Read-only on the season, and without the directory's lock, so it also
// works while the program runs there. The page is written in one step (a
// failed write leaves an old page as it was); its name must end in .html
// or .htm, so that a slip cannot write it over a data file.
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

/// Runs the command on `args` (the words after "report"). Exit code 0
/// done; 1 a damaged or missing season, an unreadable history or a failed
/// write; 2 bad options.
int Report(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks = {});

}  // namespace commands
