#include "picks/game_run.h"

#include <gtest/gtest.h>

namespace picks {
namespace {

TEST(StatisticsOffset, WholeNumbersEndUnderTheLastLetterOfTheirLabel) {
  struct Case {
    float value;
    int offset;
  };
  const Case cases[] = {{12345, 0}, {1234, 0}, {1000, 0}, {999.5f, 0}, {999.4f, 1}, {123, 1}, {100, 1},
                        {99, 2},    {10, 2},   {9.5f, 2}, {7, 3},      {0, 3},      {-5, 3},  {-1234, 3}};
  for (const Case& c : cases) EXPECT_EQ(StatisticsOffset(c.value), c.offset) << c.value;
}

TEST(RerunGamesPlayed, MatchesTheCalendarByTheHomeTeamsNumber) {
  const std::vector<season::ScheduleGameRecord> week = {{5, 2, 3, 4}, {7, 9, 6, 5}, {11, 9, 1, 1}};
  int wp_visitor = 0, wp_home = 0;
  RerunGamesPlayed(week, 9, 8, wp_visitor, wp_home);
  EXPECT_EQ(wp_visitor, 7);  // the first match
  EXPECT_EQ(wp_home, 6);
  // No game of the week has that home team: both figures are the week, so
  // the games divisor can never be 0.
  RerunGamesPlayed(week, 12, 8, wp_visitor, wp_home);
  EXPECT_EQ(wp_visitor, 8);
  EXPECT_EQ(wp_home, 8);
}

}  // namespace
}  // namespace picks
