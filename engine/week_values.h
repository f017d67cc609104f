// The week values: set by the week set-up from the stored week (record 30
// and its game records), the calendar and what the user confirmed; they
// steer the main menu and every section for the rest of the run.
#pragma once

#include <string>

#include "engine/stored_week.h"

namespace engine {

struct WeekValues {
  int TodayDate = 0;    ///< (year - 1900) * 10000 + month * 100 + day
  float StoredVig = 0;  ///< vig of the stored week, 0 or 0.1
  int StoredWeek = 0;   ///< week whose games are stored in records 31 on
  int StatsMode = 0;    ///< 1 % statistics, else $ statistics
  int StoredGameCount = 14;
  int StoredBets = 0;
  float StoredStake = 0;
  int StoredPicks = 0;
  int StoredReviewed = 0;
  int WeekState = 0;       ///< 0 nothing to review, 1 unreviewed games, 2 as 1 of another week
  int ScheduleWeek = 0;    ///< week found from the calendar, 1-22
  std::string DateText;    ///< date offered in the date field (8 characters)
  std::string SundayText;  ///< date the user confirmed (8 characters)
  int WeekNumber = 1;      ///< current week 1-22 (22: only the review)
  int TeamSlots = 28;      ///< teams playing this week
  int CurrentGames = 0;    ///< regular-season games of this week
  int ScheduleOffset = 0;  ///< calendar games of all earlier weeks
  float VigRate = 0;       ///< vig of this run, 0 or 0.1
  int IncludePrevious = 0;
  int PreviousGames = 0;  ///< 30 with the previous season, else 0
};

/// WeekSettings of record 30 (4 characters): the vig character, the stored
/// week in two, the statistics mode. Each is read as BASIC's VAL reads it.
struct StoredSettings {
  char vig_char = ' ';  ///< compared as it stands: "1" is 10 %
  float StoredVig = 0;  ///< the character's value / 10
  int StoredWeek = 0;
  int StatsMode = 0;
};
StoredSettings ReadStoredSettings(const std::string& week_settings);

/// The stored week's values: StoredVig, StoredWeek, StatsMode, the bets,
/// stake, plays and reviews of its games, and WeekState 1 when a game still
/// waits for the review (else WeekState is left as it is).
/// StoredGameCount is StoredGameCountFor(StoredWeek); `counts` are of that
/// many game records.
void SetStoredWeek(WeekValues& week, const StoredSettings& settings, const StoredWeekCounts& counts);

/// The week the user confirmed (`typed`, 0 for the found ScheduleWeek):
/// WeekNumber, WeekState (2 when unreviewed games are of another week, 0 in
/// week 1 of a new season), TeamSlots (8 in weeks 18-19, 4 in 20, 2 in 21,
/// 0 in 22, else as it was), CurrentGames and ScheduleOffset.
void SetConfirmedWeek(WeekValues& week, int typed);

/// The week confirmed is the stored week and the review has settled every
/// one of its games: the week is closed into the year's figures, so a game
/// of it chosen again does not count (stored again, a settled game keeps
/// its result but loses its play and bet: StoreWeek).
bool ClosedWeekChosenAgain(const WeekValues& week);

}  // namespace engine
