// The season data update of the week in review: the season model read when
// the review starts, the panel's figures of it, and one settled game
// written back to FOOTBALL.DAT.
//
// The writes of one settled game are one unit, landing together or not at
// all: both teams' points (before the play-offs), the game's "Y" mark,
// record 30 and record 45. So no stop of the program, F10 included, can
// leave a game whose points were added but which still reads "N", or a
// week that closes twice.
#pragma once

#include "engine/season.h"
#include "review/week_figures.h"
#include "season/datafiles.h"

namespace review {

/// What the statistics panel shows of the season: the week's counters (as
/// they stood when it closed, once it has), the year's figures `year`, and
/// whether the week is `closed` into them.
WeekFigures FiguresOf(const engine::Season& season, const engine::YearFigures& year, bool closed);

/// Writes the change of game g's settlement (engine::SettleGame) as one
/// unit. Throws season::WriteError, naming the file and the game, when the
/// unit cannot be written; the file is then as it was.
void WriteSettledGame(season::RecordFile& file, const engine::Change& change, const engine::Season& season, int g);

}  // namespace review
