// The week's and the year's figures and the two rules that move them: a
// settled game counted into the week, and the week closed into the year.
//
//   record 30  WeekCounts   PicksWon BetsWon BetsDecided PicksDecided, 2 characters each
//              WeekBetTies, WeekPickTies, WeekPL       the stored week
//              YearPL, YearBetsWon                     the closed weeks
//   record 45  YearBets YearBetTies YearPickTies YearPicksWon YearPicks   the closed weeks
//
// "Decided" counts a settled bet or play that was not a tie; a tie counts in
// the tie fields instead. A closed week's bets and plays count in YearBets
// and YearPicks ties included.
#pragma once

#include <string>

#include "engine/play_code.h"
#include "engine/settlement.h"
#include "season/datafiles.h"

namespace engine {

/// The stored week's counters.
struct WeekTally {
  int PicksWon = 0;      ///< program plays that won
  int BetsWon = 0;       ///< bets that won
  int BetsDecided = 0;   ///< settled bets that were not ties
  int PicksDecided = 0;  ///< settled plays that were not ties
  int WeekBetTies = 0;
  int WeekPickTies = 0;

  /// The week's settled bets and plays, ties included.
  int SettledBets() const { return BetsDecided + WeekBetTies; }
  int SettledPicks() const { return PicksDecided + WeekPickTies; }
};

/// The year's figures of the closed weeks, from records 30 and 45.
struct YearFigures {
  float YearPL = 0;         ///< record 30
  float YearBetsWon = 0;    ///< record 30
  season::YearRecord year;  ///< record 45
};

/// The tally as record 30 holds it: each count of WeekCounts read as BASIC's
/// VAL reads two characters (a short text is padded with blanks), the tie
/// fields truncated to whole numbers.
WeekTally ReadWeekTally(const season::WeekRecord& week);

/// WeekCounts: PicksWon, BetsWon, BetsDecided, PicksDecided, two characters
/// each (3, 12, 14 and 5 give " 31214 5").
std::string WeekCountsText(const WeekTally& tally);

/// One settled game counted into the tally, by its code: a won bet or play,
/// and each bet and play as decided or as a tie.
void CountSettlement(WeekTally& tally, PlayCode code, const Settlement& result);

/// Closes a week into the year: YearBetsWon and YearPicksWon take the won
/// counts, YearBets and YearPicks the week's `bets` and `picks` (every bet
/// and play of the week, settled), the tie fields the week's ties, YearPL
/// the week's money. Sums are worked out in singles.
void CloseWeek(const WeekTally& tally, int bets, int picks, float week_pl, YearFigures& year);

/// The year's money: the closed weeks' YearPL plus the stored week's money,
/// unless the week is already folded into YearPL (closing a week leaves its
/// money in WeekPL too, until the next week is stored).
constexpr float YearMoney(float year_pl, float week_pl, bool week_folded) {
  return week_folded ? year_pl : year_pl + week_pl;
}

}  // namespace engine
