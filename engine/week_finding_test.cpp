#include "engine/week_finding.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The 1990 calendar's Sundays, week w at index w.
const std::vector<float> kSundays = {0,      900909, 900916, 900923, 900930, 901007, 901014, 901021,
                                     901028, 901104, 901111, 901118, 901125, 901202, 901209, 901216,
                                     901223, 901230, 910106, 910113, 910120, 910127};

TEST(TodayDate, YearsCountFrom1900SoLaterCenturiesStayLater) {
  struct Case {
    int year, month, day, today;
    // clang-format off
  } const cases[] = {
      {1990, 7, 31, 900731}, {1990, 8, 1, 900801},   {1999, 12, 31, 991231},
      {2000, 1, 1, 1000101}, {2026, 12, 22, 1261222},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(TodayDateOf(c.year, c.month, c.day), c.today) << c.year;
}

TEST(SundayDateText, IsMonthDayYear) {
  EXPECT_EQ(SundayDateText(900909), "09/09/90");
  EXPECT_EQ(SundayDateText(901125), "11/25/90");
  EXPECT_EQ(SundayDateText(910106), "01/06/91");
}

TEST(FindWeek, FollowsTheCalendarAndTheStoredSunday) {
  struct Case {
    int today;
    const char* stored;
    int week;
    const char* offered;
    // clang-format off
  } const cases[] = {
      {900801, "09/09/90", 1, "09/09/90"},   // before the season: week 1
      {900801, "\x13\x7f\x01zz\x02\x03q", 1, "09/09/90"},  // an unreadable stored date reads as 0
      {900916, "09/09/90", 2, "09/16/90"},   // a calendar Sunday finds its own week
      {900916, "09/16/90", 2, "09/16/90"},
      {900917, "09/16/90", 2, "09/16/90"},   // the Monday after the stored Sunday keeps it
      {900917, "09/09/90", 3, "09/23/90"},
      {900910, "09/09/90", 1, "09/09/90"},
      {901001, "09/30/90", 5, "10/07/90"},   // a month's first Monday is no day after as numbers
      {900903, "09/02/90", 1, "09/09/90"},   // the day after, but no week before week 1
      {901231, "12/30/90", 17, "12/30/90"},
      {910101, "12/30/90", 18, "01/06/91"},
      {910127, "01/20/91", 21, "01/27/91"},
      {910128, "01/27/91", 22, "MM/DD/YY"},  // past the last Sunday
      {1000917, "09/16/00", 22, "MM/DD/YY"}, // from 2000 on, every Sunday is past
      {1261222, "01/27/91", 22, "MM/DD/YY"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const FoundWeek found = FindWeek(kSundays, c.today, c.stored);
    EXPECT_EQ(found.ScheduleWeek, c.week) << c.today << " " << c.stored;
    EXPECT_EQ(found.DateText, c.offered) << c.today << " " << c.stored;
  }
}

}  // namespace
}  // namespace engine
