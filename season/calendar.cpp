/*
 * Counts games by week and sums them into offsets, so a change in WeekGames moves the weeks after
 * it.
 */
#include "season/calendar.h"

namespace season {

int WeekGames(int w) {
  switch (w) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 14: return 12;
    default: return 14;
  }
}

int WeekOffset(int w) {
  int offset = 0;
  // Week 5 adds 14 + 14 + 14 + 12 = 54.
  for (int week = 1; week < w; ++week) offset += WeekGames(week);
  return offset;
}

int StoredGameCountFor(int stored_week) {
  switch (stored_week) {
    case 18:
    case 19: return 4;
    case 20: return 2;
    case 21: return 1;
    default: return WeekGames(stored_week);
  }
}

}  // namespace season
