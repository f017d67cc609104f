// The figures the statistics panel shows while the review runs, taken from
// the season model (review/season_update.h): the stored week's counters and
// the year totals of the closed weeks, as the engine counts them.
#pragma once

#include "engine/week_figures.h"

namespace review {

struct WeekFigures : engine::WeekTally, engine::YearFigures {
  /// Set once the last game is settled and the week folded into the year
  /// totals; from then on YearPL already holds the week's money.
  bool week_closed = false;
};

/// The year's money as the panel shows it: the closed weeks plus the open
/// week's settled bets, counted once.
inline float YearMoney(const WeekFigures& figures, float week_pl) {
  return engine::YearMoney(figures.YearPL, week_pl, figures.week_closed);
}

}  // namespace review
