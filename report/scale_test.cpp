/*
 * Feeds hand-worked ranges to the axis code and compares the ends, steps and positions that come
 * back: first the ticks, then the sign of a zero tick, then the linear map and the slot centres.
 */
#include "report/scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace report {
namespace {

TEST(Scale, TicksAreRoundStepsThatCoverTheFigures) {
  const struct {
    double lo, hi;
    int count;
    double min_step;
    double want_lo, want_hi, want_step;
    // clang-format off
  } cases[] = {
      {0, 95, 5, 0, 0, 100, 20},
      {-130, 420, 5, 1, -200, 600, 200},
      {-300, 200, 5, 1, -300, 200, 100},  // ends on a step: no empty step added
      {420, -130, 5, 1, -200, 600, 200},  // either order
      {0, 3, 4, 1, 0, 3, 1},              // counts never get half steps
      {0.45, 0.61, 5, 0.01, 0.45, 0.65, 0.05},
      {0, 0, 5, 1, -1, 1, 1},             // nothing to show still has an axis
      {250, 250, 5, 1, 220, 280, 10},
  };
  // clang-format on
  for (const auto& c : cases) {
    // For -130 to 420 in 5 steps the raw step is 110, which goes up to 200, so the ends move out
    // to -200 and 600.
    const Ticks t = NiceTicks(c.lo, c.hi, c.count, c.min_step);
    EXPECT_NEAR(t.lo, c.want_lo, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(t.hi, c.want_hi, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(t.step, c.want_step, 1e-9) << c.lo << ".." << c.hi;
    ASSERT_FALSE(t.values.empty());
    EXPECT_NEAR(t.values.front(), t.lo, 1e-9);
    EXPECT_NEAR(t.values.back(), t.hi, 1e-9);
    // One more tick than steps. Rounded, because a quotient such as 0.2 / 0.05 may land just under
    // a whole number.
    EXPECT_EQ(t.values.size(), static_cast<std::size_t>(std::lround((t.hi - t.lo) / t.step)) + 1);
  }
}

TEST(Scale, ZeroTickIsPlainZero) {
  for (double v : NiceTicks(-0.3, 0.3, 6).values)
    if (v == 0) {
      // -0.0 == 0 is true, so only the sign bit tells them apart.
      EXPECT_FALSE(std::signbit(v));
    }
}

TEST(Scale, MapsLinearlyAndUpwardsWhenAsked) {
  const LinearScale y(-300, 200, 262, 16);
  EXPECT_DOUBLE_EQ(y(-300), 262);
  EXPECT_DOUBLE_EQ(y(200), 16);
  // 0 lies 300 / 500 of the way from 262 to 16, at 114.4.
  EXPECT_DOUBLE_EQ(y(0), 262 - 300 * 246.0 / 500);
  EXPECT_DOUBLE_EQ(SlotCentre(0, 4, 0, 100), 12.5);
  EXPECT_DOUBLE_EQ(SlotCentre(3, 4, 0, 100), 87.5);
  EXPECT_DOUBLE_EQ(SlotCentre(0, 1, 10, 20), 15);
}

}  // namespace
}  // namespace report
