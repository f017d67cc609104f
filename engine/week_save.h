// The week save: the week's games as the game run left them, written to
// FOOTBALL.DAT as one unit (records 31 on, 30 and, when a still open week
// is folded into the year, 45).
#pragma once

#include <utility>
#include <vector>

#include "season/datafiles.h"
#include "season/season_model.h"

namespace engine {

/// What the save needs besides the week's tables.
struct WeekSaveFacts {
  int WeekNumber = 0;
  int StoredWeek = 0;
  int TeamSlots = 28;
  float VigRate = 0;
  int StatsMode = 0;
};

/// The records the week save writes, in order: the game records 31 ..
/// 30 + TeamSlots / 2, record 30, then record 45 when a still open week is
/// folded into the year. `current` holds FOOTBALL.DAT's records as read,
/// indexed by record number (index 0 unused).
///
/// Storing the stored week again keeps every game already reviewed (a game
/// of the run with the same home and visiting team is written as its stored
/// record) and record 30's week figures. When that week was already closed
/// (every stored game reviewed), its figures are in the year ones: the week
/// figures start afresh and a kept game goes back settled but without its
/// play and bet (code 1, stake 0, the home line), so that closing the week
/// again counts only the new games. Storing a new week over one still open
/// first folds the open week's settled figures into the year ones, as
/// closing it would, and starts the week figures afresh.
/// Throws season::WriteError when a figure cannot be stored.
std::vector<std::pair<int, season::Record>> PlanWeekSave(const std::vector<season::Record>& current,
                                                         const season::SeasonModel& model,
                                                         const WeekSaveFacts& facts);

}  // namespace engine
