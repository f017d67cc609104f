#include "engine/play_code.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr Side N = Side::kNone, H = Side::kHome, V = Side::kVisitor;

TEST(PlayCode, EveryCodeIsAPlayAndABet) {
  struct Case {
    int code;
    Side play, bet;
  };
  // clang-format off
  const Case cases[] = {
      {1, N, N}, {2, N, H}, {3, N, V}, {4, H, N}, {5, H, H}, {6, H, V}, {7, V, N}, {8, V, H}, {9, V, V},
      // Never read from a checked file: neither a play nor a bet.
      {0, N, N}, {10, N, N}, {-4, N, N},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const PlayCode code(c.code);
    EXPECT_EQ(code.Play(), c.play);
    EXPECT_EQ(code.Bet(), c.bet);
    EXPECT_EQ(code.HoldsPlay(), c.play != N);
    EXPECT_EQ(code.HoldsBet(), c.bet != N);
    if (code.Valid()) {
      EXPECT_EQ(PlayCode::Of(c.play, c.bet).value(), c.code);
      EXPECT_EQ(code.WithoutBet().value(), PlayCode::Of(c.play, N).value());
    }
  }
}

TEST(PlayCode, ABetReplacesTheEarlierOne) {
  EXPECT_EQ(PlayCode(6).WithBet(H).value(), 5);
  EXPECT_EQ(PlayCode(7).WithBet(V).value(), 9);
  EXPECT_EQ(PlayCode(3).WithBet(N).value(), 1);
}

TEST(PlayCode, TheStoredSpreadIsTheVisitorsLineUnderAVisitorPlay) {
  struct Case {
    int code;
    float stored, home_line;
  };
  // clang-format off
  const Case cases[] = {
      {7, 3, -3}, {8, -3.5f, 3.5f}, {9, -2.5f, 2.5f},  // the visitor's line
      {1, -7, -7}, {3, 4, 4}, {4, -3, -3}, {6, 3, 3},  // the home line
      {7, 0, 0},                                       // pick 'em stays 0
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const PlayCode code(c.code);
    EXPECT_EQ(code.HomeLine(c.stored), c.home_line);
    EXPECT_EQ(code.StoredSpread(c.home_line), c.stored);
  }
  // A pick 'em under a visitor play is stored as 0, not -0.
  EXPECT_FALSE(std::signbit(PlayCode(7).StoredSpread(-0.0f)));
  EXPECT_FALSE(std::signbit(PlayCode(9).HomeLine(0.0f)));
}

}  // namespace
}  // namespace engine
