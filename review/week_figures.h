// The figures the week in review keeps while it runs: the stored week's
// counters (from record 30) and the year totals of the closed weeks (from
// records 30 and 45), as the engine counts them. The week's money lives in the run state
// (`state.week.WeekPL`), because the game run reads it too.
#pragma once

#include "engine/week_figures.h"
#include "season/datafiles.h"

namespace review {

struct WeekFigures : engine::WeekTally, engine::YearFigures {
  /// Record 45 as read when the review began: its bytes 0-7 and 28-31 are
  /// written back exactly so.
  season::Record year_record;
  /// Set once the last game is settled and the week folded into the year
  /// totals; from then on YearPL already holds the week's money.
  bool week_closed = false;

  /// The text of the last settled game's result box (9 characters).
  std::string result_text;
};

/// The year's money as the panel shows it: the closed weeks plus the open
/// week's settled bets, counted once.
inline float YearMoney(const WeekFigures& figures, float week_pl) {
  return figures.week_closed ? figures.YearPL : figures.YearPL + week_pl;
}

}  // namespace review
