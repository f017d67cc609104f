/*
 * Fills a WeekValues in two steps: SetStoredWeek first, then SetConfirmedWeek, which compares the
 * chosen week with StoredWeek and may change the WeekState set before it. ClosedWeekChosenAgain
 * relies on the results of both.
 */
#include "engine/week_values.h"

#include "season/datafiles.h"

namespace engine {

StoredSettings ReadStoredSettings(const std::string& week_settings) {
  std::string settings = week_settings;
  // One character of vig in tenths, two of week, one of mode: "1 70" gives 0.1, week 7 and mode 0.
  settings.resize(4, ' ');
  StoredSettings s;
  s.vig_char = settings[0];
  s.StoredVig = static_cast<float>(season::Val(settings.substr(0, 1)) / 10);
  s.StoredWeek = static_cast<int>(season::Val(settings.substr(1, 2)));
  s.StatsMode = static_cast<int>(season::Val(settings.substr(3, 1)));
  return s;
}

void SetStoredWeek(WeekValues& week, const StoredSettings& settings, const StoredWeekCounts& counts) {
  week.StoredVig = settings.StoredVig;
  week.StoredWeek = settings.StoredWeek;
  week.StatsMode = settings.StatsMode;
  week.StoredGameCount = season::StoredGameCountFor(week.StoredWeek);
  week.StoredBets = counts.bets;
  week.StoredStake = counts.stake;
  week.StoredPicks = counts.picks;
  week.StoredReviewed = counts.reviewed;
  if (counts.waiting) week.WeekState = 1;
}

void SetConfirmedWeek(WeekValues& week, int typed) {
  // Zero keeps the ScheduleWeek already there.
  if (typed != 0) week.ScheduleWeek = typed;
  week.WeekNumber = week.ScheduleWeek;
  if (week.WeekNumber != week.StoredWeek && week.WeekState != 0) week.WeekState = 2;
  // A new season: the old season's stored games are not offered for review.
  if (week.WeekNumber == 1 && week.StoredWeek != 1) week.WeekState = 0;
  // Two slots make a game, so week 20 has two games and week 22 none. Other weeks leave TeamSlots
  // as it was.
  switch (week.WeekNumber) {
    case 18:
    case 19: week.TeamSlots = 8; break;
    case 20: week.TeamSlots = 4; break;
    case 21: week.TeamSlots = 2; break;
    case 22: week.TeamSlots = 0; break;
    default: break;
  }
  week.CurrentGames = season::WeekGames(week.WeekNumber);
  week.ScheduleOffset = season::WeekOffset(week.WeekNumber);
}

bool ClosedWeekChosenAgain(const WeekValues& week) {
  // Blank settings read as week 0, which the first test keeps from counting as a closed week.
  return week.StoredWeek >= 1 && week.WeekNumber == week.StoredWeek && week.StoredReviewed >= week.StoredGameCount;
}

}  // namespace engine
