/*
 * Pins the fixed-width formats and the cut rates. Expected texts are compared whole, so the
 * leading blanks count as part of the result. The rate tests mostly go through FormatRate, because
 * the text on the screen is what has to come out right.
 */
#include "review/formats.h"

#include <gtest/gtest.h>

namespace review {
namespace {

// The rows around 999.9 mark the edge of the field: 999.94 rounds down and fits, 999.96 rounds up
// to a sixth character. 5.25 is exact in binary, so it is a true half and must go up to 5.3.
TEST(FormatRate, FiveCharactersOneDecimal) {
  const struct {
    float percent;
    const char* text;
    // clang-format off
  } cases[] = {
      {0, "  0.0"},     {66.6f, " 66.6"},    {33.3f, " 33.3"},      {100, "100.0"},
      {70, " 70.0"},    {5.25f, "  5.3"},    {999.9f, "999.9"},     {999.94f, "999.9"},
      {999.96f, "%1000.0"}, {1234.5f, "%1234.5"}, {-5, " -5.0"}, {-0.04f, "  0.0"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(FormatRate(c.percent), c.text) << c.percent;
}

// 0.125 is exact too, 12.5 cents, and tests the half in both signs. Singles just below a million
// lie 0.0625 apart, which is why the largest one ends in .9375 and shows as .94.
TEST(FormatMoney, TwelveCharactersWithSignDollarAndCommas) {
  const struct {
    float dollars;
    const char* text;
    // clang-format off
  } cases[] = {
      {-110, "    -$110.00"},
      {0, "      +$0.00"},
      {-0.0f, "      +$0.00"},
      {1234.5f, "  +$1,234.50"},
      {100, "    +$100.00"},
      {0.5f, "      +$0.50"},
      {-0.004f, "      +$0.00"},  // the sign of the rounded value
      {0.125f, "      +$0.13"},   // half away from zero
      {-0.125f, "      -$0.13"},
      {-2750.75f, "  -$2,750.75"},
      {999999.9375f, "+$999,999.94"},  // the largest single below a million
      {999999.f, "+$999,999.00"},
      {-999999.f, "-$999,999.00"},
      {1000000, "%+$1,000,000.00"},
      {-1234567, "%-$1,234,567.00"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.dollars), c.text) << c.dollars;
}

// 7 of 10 is the case that depends on the rounding to single; 2 of 3 and 5 of 6 check that the cut
// still follows, 666.67 giving 66.6.
TEST(Rates, WeekRateIsRoundedToSingleBeforeItIsCut) {
  EXPECT_EQ(ShownWeekRate(7.0f / 10), 70.0f);
  EXPECT_EQ(FormatRate(ShownWeekRate(7.0f / 10)), " 70.0");
  EXPECT_EQ(FormatRate(ShownWeekRate(2.0f / 3)), " 66.6");
  EXPECT_EQ(FormatRate(ShownWeekRate(1.0f / 3)), " 33.3");
  EXPECT_EQ(FormatRate(ShownWeekRate(1)), "100.0");
  EXPECT_EQ(FormatRate(ShownWeekRate(0)), "  0.0");
  EXPECT_EQ(FormatRate(ShownWeekRate(5.0f / 6)), " 83.3");
}

// 2 of 3 and 1 of 7 tell cutting from rounding: 142.857 is cut to 142 and shows 14.2, where
// rounding would give 14.3.
TEST(Rates, YearRateIsCutNotRounded) {
  const struct {
    float won, decided;
    const char* text;
    // clang-format off
  } cases[] = {
      {2, 3, " 66.6"}, {1, 3, " 33.3"}, {3, 3, "100.0"}, {7, 10, " 70.0"},
      {0, 5, "  0.0"}, {29, 47, " 61.7"}, {1, 7, " 14.2"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(FormatRate(YearRate(c.won, c.decided)), c.text) << c.won << " of " << c.decided;
  }
}

}  // namespace
}  // namespace review
