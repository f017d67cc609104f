/*
 * Turns the stored counts text into numbers and back, counts settled games into a week's tally,
 * and adds that tally to the year. ReadWeekTally and WeekCountsText share one column order, so
 * they must change together. CloseWeek only adds and leaves the tally as it was, so a caller must
 * close a week once.
 */
#include "engine/week_figures.h"

namespace engine {

namespace {

int CountAt(const std::string& counts, std::size_t at) { return static_cast<int>(season::Val(counts.substr(at, 2))); }

}  // namespace

WeekTally ReadWeekTally(const season::WeekRecord& week) {
  std::string counts = week.WeekCounts;
  // substr throws when it starts past the end, so a text shorter than six characters would fail at
  // PicksDecided without this.
  counts.resize(8, ' ');
  WeekTally tally;
  tally.PicksWon = CountAt(counts, 0);
  tally.BetsWon = CountAt(counts, 2);
  tally.BetsDecided = CountAt(counts, 4);
  tally.PicksDecided = CountAt(counts, 6);
  tally.WeekBetTies = static_cast<int>(week.WeekBetTies);
  tally.WeekPickTies = static_cast<int>(week.WeekPickTies);
  return tally;
}

std::string WeekCountsText(const WeekTally& tally) {
  return season::CountText(tally.PicksWon) + season::CountText(tally.BetsWon) + season::CountText(tally.BetsDecided) +
         season::CountText(tally.PicksDecided);
}

void CountSettlement(WeekTally& tally, PlayCode code, const Settlement& result) {
  if (result.bet_won) ++tally.BetsWon;
  if (result.pick_won) ++tally.PicksWon;
  if (result.tie) {
    // A game can hold both a bet and a play; a tie then raises both counters.
    if (code.HoldsBet()) ++tally.WeekBetTies;
    if (code.HoldsPlay()) ++tally.WeekPickTies;
  } else {
    if (code.HoldsPlay()) ++tally.PicksDecided;
    if (code.HoldsBet()) ++tally.BetsDecided;
  }
}

void CloseWeek(const WeekTally& tally, int bets, int picks, float week_pl, YearFigures& year) {
  year.YearBetsWon += static_cast<float>(tally.BetsWon);
  // With 4 bets decided and 1 tied, PlanWeekSave passes 5, taking YearBets from 10 to 15.
  year.year.YearBets += static_cast<float>(bets);
  year.year.YearPicksWon += static_cast<float>(tally.PicksWon);
  year.year.YearPicks += static_cast<float>(picks);
  year.year.YearBetTies += static_cast<float>(tally.WeekBetTies);
  year.year.YearPickTies += static_cast<float>(tally.WeekPickTies);
  year.YearPL += week_pl;
}

}  // namespace engine
