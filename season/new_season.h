// A new season's directory: a fresh FOOTBALL.DAT and the bundled calendar
// and previous-season files.
#pragma once

#include <iosfwd>
#include <string>

namespace season {

/// Makes `dir` (and its parents) if needed and writes the three files.
/// Never overwrites an existing FOOTBALL.DAT. Returns the exit code: 0 done,
/// 1 refused or failed (the reason on `err`).
int MakeNewSeason(const std::string& dir, std::ostream& err);

}  // namespace season
