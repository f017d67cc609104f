/*
 * Checks both directions of the season file's text: numbers written as fixed-width counts and
 * settings, and text read back by Val. Expected strings are compared whole, so a lost blank or
 * shifted character fails.
 */
#include "season/stored_text.h"

#include <gtest/gtest.h>

namespace season {
namespace {

TEST(StoredText, CountsAreTheLastTwoCharactersOfTheNumberText) {
  EXPECT_EQ(CountText(0), " 0");
  EXPECT_EQ(CountText(7), " 7");
  EXPECT_EQ(CountText(12), "12");
  EXPECT_EQ(CountText(99), "99");
  // Only two characters are kept, so a count above 99 loses its hundreds.
  EXPECT_EQ(CountText(123), "23");
}

TEST(StoredText, WeekSettingsHoldVigWeekAndMode) {
  struct Case {
    float vig;
    int week, mode;
    const char* text;
    // clang-format off
  } const cases[] = {
      {0.1f, 7, 1, "1 71"}, {0.0f, 12, 0, "0120"}, {0.1f, 22, 0, "1220"},
      {0.0f, 0, 0, "0 00"}, {0.1f, 1, 1, "1 11"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(WeekSettingsText(c.vig, c.week, c.mode), c.text) << c.text;
}

// Each count is two characters wide, so the joined text needs no separators and position alone
// tells the counts apart.
TEST(StoredText, WeekCountsOfAWeekJoinFourCounts) {
  // 3 of 5 plays won, 12 of 14 bets won.
  EXPECT_EQ(CountText(3) + CountText(12) + CountText(14) + CountText(5), " 31214 5");
}

TEST(StoredText, ValReadsAsBasicDoes) {
  struct Case {
    const char* text;
    double value;
    // clang-format off
  } const cases[] = {
      {" 7", 7},   {"12", 12}, {"  ", 0},     {"", 0},       {"0 ", 0},    {"1 2", 12},
      {"7x", 7},   {"x7", 0},  {"-3", -3},    {"+4", 4},     {" .5", 0.5}, {"1.25", 1.25},
      {"1.2.3", 1.2}, {"--1", 0}, {"09/09/90", 9}, {"3-4", 3}, {"\xff\xfe", 0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

// 400 nines lie beyond a double's range of about 1.8e308; the result must still be huge.
TEST(StoredText, ValOfAHugeDigitStringDoesNotThrow) { EXPECT_GT(Val(std::string(400, '9')), 1e300); }

}  // namespace
}  // namespace season
