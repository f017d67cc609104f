// The season data update of the week in review: reading the week's and the
// year's figures when the review starts, and writing one settled game back
// to FOOTBALL.DAT.
//
// The writes of one settled game are one unit, landing together or not at
// all: both teams' points (before the play-offs), the game's "Y" mark,
// record 30 and record 45. So no stop of the program, F10 included, can
// leave a game whose points were added but which still reads "N", or a
// week that closes twice.
#pragma once

#include <string>

#include "ui/run_state.h"
#include "review/week_figures.h"
#include "season/datafiles.h"

namespace review {

/// Reads record 30 (the week's counters, both tie counts, YearPL,
/// YearBetsWon, and the week's money into `week_pl`) and record 45 (the
/// year totals, the record kept as read).
void ReadWeekFigures(const season::RecordFile& file, WeekFigures& figures, float& week_pl);

/// One settled game as the update needs it.
struct SettledGame {
  int g = 0;  ///< game number; the game's record is 30 + g
  int home_team = 0, visitor_team = 0;
  int home_score = 0, visitor_score = 0;
};

/// Writes one settled game as one unit (engine::PlanSettledGame). When
/// StoredReviewed has reached StoredGameCount the week closes with it: its
/// figures fold into the year totals, WeekState goes to 0, and the week's
/// counters in memory stay as they are, for the screen. Throws
/// season::WriteError, naming the file and the game, when the unit cannot
/// be written; the file is then as it was.
void UpdateSeasonData(ui::RunState& state, season::RecordFile& file, WeekFigures& figures,
                      const SettledGame& game);

}  // namespace review
