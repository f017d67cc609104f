/*
 * Pins the calendar arithmetic to known record numbers and game counts, including weeks outside
 * the season.
 */
#include "season/calendar.h"

#include <gtest/gtest.h>

namespace season {
namespace {

TEST(Calendar, WeeksStartAtTheirRecords) {
  struct Case {
    int week, first_record;
  } const cases[] = {{1, 22}, {4, 64}, {5, 76}, {9, 124}, {10, 138}, {11, 150}, {15, 204}, {17, 232}};
  for (const auto& c : cases) EXPECT_EQ(22 + WeekOffset(c.week), c.first_record) << "week " << c.week;
  // The calendar starts at record 22, so its 224 games end at 22 + 224 - 1 = 245.
  EXPECT_EQ(21 + WeekOffset(17) + WeekGames(17), 245) << "last game of week 17";
  // Seventeen weeks of 14 make 238, less 2 for each of the seven bye weeks.
  EXPECT_EQ(WeekOffset(18), 224);
}

TEST(Calendar, ByeWeeksHaveTwelveGames) {
  for (int w = 1; w <= 21; ++w) {
    const bool bye = w == 4 || w == 5 || w == 6 || w == 7 || w == 8 || w == 10 || w == 14;
    EXPECT_EQ(WeekGames(w), bye ? 12 : 14) << "week " << w;
  }
}

TEST(Calendar, StoredGameCountsFollowTheWeek) {
  struct Case {
    // Weeks 0, 22, -1 and 99 hold the default of 14 in place.
    int week, count;
  } const cases[] = {{0, 14}, {1, 14}, {4, 12}, {8, 12}, {9, 14},  {10, 12}, {14, 12}, {17, 14},
                     {18, 4}, {19, 4}, {20, 2}, {21, 1}, {22, 14}, {-1, 14}, {99, 14}};
  for (const auto& c : cases) EXPECT_EQ(StoredGameCountFor(c.week), c.count) << "week " << c.week;
}

}  // namespace
}  // namespace season
