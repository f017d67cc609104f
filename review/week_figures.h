// The figures the week in review keeps while it runs: the stored week's
// counters (from record 30) and the year totals of the closed weeks (from
// records 30 and 45). The week's money lives in the run state
// (`state.week.WeekPL`), because the game run reads it too.
#pragma once

#include "season/datafiles.h"

namespace review {

struct WeekFigures {
  // The stored week, from WeekCounts and the tie fields of record 30.
  int PicksWon = 0;      ///< program plays that won
  int BetsWon = 0;       ///< bets that won
  int BetsDecided = 0;   ///< settled bets that were not ties
  int PicksDecided = 0;  ///< settled plays that were not ties
  int WeekBetTies = 0;
  int WeekPickTies = 0;

  // The closed weeks of the season.
  float YearPL = 0;       ///< record 30
  float YearBetsWon = 0;  ///< record 30
  season::YearRecord year;  ///< record 45's figures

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
