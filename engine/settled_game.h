// One game settled by the week in review, as one unit of FOOTBALL.DAT: the
// records it writes and how the week's and the year's figures move.
//
// The unit, in write order: below week 18 (the current week, not the
// stored one) the visiting team's record, then the home team's, each with
// its own score added to PTF and the other's to PTA; the game record marked
// "Y"; record 30 with the week's figures and WeekSettings; record 45.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/season.h"
#include "engine/week_figures.h"
#include "season/datafiles.h"

namespace engine {

/// What the unit needs besides the records.
struct SettledGameFacts {
  int g = 0;  ///< game number; the game's record is 30 + g
  int home_team = 0, visitor_team = 0;
  int home_score = 0, visitor_score = 0;
  int WeekNumber = 0;  ///< the current week: no points from week 18 on
  int StoredWeek = 0, StatsMode = 0;
  float StoredVig = 0;  ///< the WeekSettings written keep the stored week's vig
  float WeekPL = 0;     ///< the week's money, this game's included
  /// The last open game of the week: the week closes with this unit.
  bool closes_week = false;
  int StoredBets = 0, StoredPicks = 0;  ///< the week's bets and plays, for the close
};

/// The records the unit writes, in order, with their numbers. `read` gives a
/// record as the file holds it before the unit (a record written earlier in
/// the unit is read back from the plan, so one team on both sides adds up);
/// `tally` is the week's counters with this game counted; `year_record` is
/// record 45 as read when the review began (its uninterpreted bytes are
/// kept). When `closes_week`, the week is folded into `year` (CloseWeek) and
/// record 30's counters and ties start again from nothing, while WeekPL
/// keeps the week's money until the next week is stored. Throws
/// season::WriteError when a figure cannot be stored.
std::vector<std::pair<int, season::Record>> PlanSettledGame(const std::function<season::Record(int)>& read,
                                                            const SettledGameFacts& facts, const WeekTally& tally,
                                                            YearFigures& year, const season::Record& year_record);

}  // namespace engine
