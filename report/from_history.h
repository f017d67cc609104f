// The season's history as the figures of the season page.
#pragma once

#include <string>
#include <vector>

#include "history/history.h"
#include "report/figures.h"

namespace report {

/// The season page of `rows` (every game saved this season, by week and
/// game) read from the season directory `dir`. Only settled games count
/// in the figures; a settled game whose result only FOOTBALL.DAT's totals
/// know (a row rebuilt after a lost history) is listed and said to be
/// left out. The break-even is at the vig of the last week saved.
SeasonPage SeasonFigures(const std::vector<history::GameRow>& rows, const std::string& dir);

}  // namespace report
