// zantrel import-stats: every team's statistics of a CSV file written into
// FOOTBALL.DAT at once, as if each had been typed on the statistics form.
//
//   zantrel import-stats FILE.csv [--week N] [--dir DIR]
//   zantrel import-stats --bundled WEEK [--dir DIR]
//
// The file's header names the columns team, rushing_for, passing_for,
// rushing_against, passing_against, points_for and points_against (in any
// order, any case; other columns are ignored). A file with a week column
// holds several weeks: --week N picks its rows and is then required.
// --bundled WEEK takes the real 1990 totals before that week, which the
// program carries (totals-1990.csv).
//
// Each value becomes the team's stored total. It must be a number that a
// record can hold, not negative, and not 0 where the statistics form
// refuses a 0 (every column but points_for). An unknown or repeated team, a
// missing column or a bad value is reported with the file's line, and then
// nothing is written. The teams of the file are written as one unit under
// the directory's lock (the other teams keep their values), and each team
// changed is printed.
#pragma once

#include <string>
#include <vector>

#include "commands/command_line.h"

namespace commands {

/// Runs the command on `args` (the words after "import-stats"). Exit code
/// 0 done; 1 a damaged, missing or locked season or a failed write; 2 bad
/// options or a bad file.
int ImportStats(const std::vector<std::string>& args, const Io& io, const ToolHooks& hooks = {});

}  // namespace commands
