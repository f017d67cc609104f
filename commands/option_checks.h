// The checks the season tools' options share. They speak plainly: "--vig:
// 101 is out of range: give 0 to 100", never the parser's "0.000000 to
// 100.000000"; a fraction where whole units are taken says so.
#pragma once

#include <string>

#include "commands/options.h"

namespace commands {

/// A whole number low..high of `units` ("points", "weeks").
ValueCheck WholeIn(int low, int high, const std::string& units);
/// A finite number low..high.
ValueCheck NumberIn(double low, double high);

/// The method's three settings, as the tools that replay seasons take
/// them: --hfa H (points 0-10), --previous-through P (weeks 0-99) and
/// --stats-from S (weeks 1-99).
void AddMethodSettings(Options& options, int& hfa, int& previous_through, int& stats_from);

/// "1985-1994" (or one year) into first and last; false when it is no such
/// range (or first > last).
bool ParseSeasons(const std::string& text, int& first, int& last);

}  // namespace commands
