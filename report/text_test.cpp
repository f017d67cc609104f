/*
 * Checks the report's texts and a few of its figures against exact expected values. Most tests
 * walk a table of cases and stream the input into the failure message, which shows the row that
 * failed.
 */
#include "report/text.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// The row with "&amp;" as input pins that an entity is escaped again like any other text.
TEST(ReportText, EscapesEveryCharacterThatCanOpenMarkup) {
  const struct {
    const char* in;
    const char* out;
    // clang-format off
  } cases[] = {
      {"BEARS", "BEARS"},
      {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
      {"A & B", "A &amp; B"},
      {"&amp;", "&amp;amp;"},
      {"say \"hi\" it's", "say &quot;hi&quot; it&#39;s"},
      {"", ""},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Escape(c.in), c.out) << c.in;
}

// Each amount is checked in cents and in whole dollars, since the two round apart: 0.5 keeps its
// cents in one and becomes a full dollar in the other. The row 999.996 checks that a carry also
// brings the comma.
TEST(ReportText, MoneyHasItsSignGroupsAndCents) {
  const struct {
    double in;
    const char* money;
    const char* tick;
  } cases[] = {
      {0, "$0.00", "$0"},
      {-0.0, "$0.00", "$0"},
      {0.004, "$0.00", "$0"},
      {-110, "-$110.00", "-$110"},
      {1234.5, "+$1,234.50", "+$1,235"},  // half a dollar rounds away from zero
      {-0.5, "-$0.50", "-$1"},
      {1e6, "+$1,000,000.00", "+$1,000,000"},
      {999.996, "+$1,000.00", "+$1,000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoneyText(c.in), c.money) << c.in;
    EXPECT_EQ(MoneyTickText(c.in), c.tick) << c.in;
  }
}

TEST(ReportText, RatesRecordsAndLines) {
  EXPECT_EQ(PercentText(11.0 / 21), "52.4 %");
  EXPECT_EQ(PercentText(1.0), "100.0 %");
  EXPECT_EQ(PercentText(std::nullopt), "-");
  EXPECT_EQ(RecordText({9, 7, 1}), "9-7-1");
  const struct {
    double line;
    const char* text;
  } lines[] = {{-3.5, "-3.5"}, {7, "+7"}, {0, "0"}, {-0.0, "0"}, {0.5, "+0.5"}, {-10, "-10"}};
  for (const auto& c : lines) EXPECT_EQ(LineText(c.line), c.text) << c.line;
}

TEST(ReportFigures, TiesCountInNeitherTheRateNorTheBreakEven) {
  // Three won of four decided is 0.75; the five ties are left out.
  EXPECT_EQ(WinRate({3, 1, 5}), 0.75);
  EXPECT_FALSE(WinRate({0, 0, 4}).has_value());
  EXPECT_NEAR(BreakEven(0.1), 0.5238095, 1e-7);
  EXPECT_EQ(BreakEven(0), 0.5);
  // The errors are 4, 0 and 2, so the mean is 6 / 3.
  EXPECT_EQ(MeanAbsoluteError({"m", {{3, -1}, {-2, -2}, {0, 2}}}), 2.0);
  EXPECT_FALSE(MeanAbsoluteError({"m", {}}).has_value());
}

}  // namespace
}  // namespace report
