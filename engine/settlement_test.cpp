#include "engine/settlement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/play_code.h"

namespace engine {
namespace {

enum Side { kHomeCovers, kVisitorCovers, kTie };

struct Case {
  int code;
  Side side;
  const char* text;
  float money_vig10;  // stake 100 at 10 %
  float money_vig0;   // stake 100 at 0 %
  bool bet_won;
  bool pick_won;
};

// Home line 0: home 20 - visitor 10 covers for the home team, 10 - 20 for
// the visitor, 14 - 14 is a tie.
// clang-format off
const Case kCases[] = {
    {1, kHomeCovers, "No Action", 0, 0, false, false},
    {1, kVisitorCovers, "No Action", 0, 0, false, false},
    {2, kHomeCovers, " You Won ", 100, 100, true, false},
    {2, kVisitorCovers, " You Lost", -110, -100, false, false},
    {3, kHomeCovers, " You Lost", -110, -100, false, false},
    {3, kVisitorCovers, " You Won ", 100, 100, true, false},
    {4, kHomeCovers, "  I Won  ", 0, 0, false, true},
    {4, kVisitorCovers, "  I Lost ", 0, 0, false, false},
    {5, kHomeCovers, " We Won !", 100, 100, true, true},
    {5, kVisitorCovers, " We Lost ", -110, -100, false, false},
    {6, kHomeCovers, "  I Won  ", -110, -100, false, true},
    {6, kVisitorCovers, " You Won ", 100, 100, true, false},
    {7, kHomeCovers, " I Lost  ", 0, 0, false, false},
    {7, kVisitorCovers, " I Won   ", 0, 0, false, true},
    {8, kHomeCovers, " You Won ", 100, 100, true, false},
    {8, kVisitorCovers, " You Lost", -110, -100, false, true},
    {9, kHomeCovers, " We Lost ", -110, -100, false, false},
    {9, kVisitorCovers, " We Won !", 100, 100, true, true},
};
// clang-format on

TEST(Settlement, EveryCodeOnEitherSideCovering) {
  for (const Case& c : kCases) {
    const int home = c.side == kHomeCovers ? 20 : 10;
    const int visitor = c.side == kHomeCovers ? 10 : 20;
    for (float vig : {0.1f, 0.0f}) {
      const Settlement s = Settle(c.code, home, visitor, 0, vig, 100);
      const std::string where = "code " + std::to_string(c.code) + (c.side == kHomeCovers ? " home" : " visitor") +
                                " vig " + std::to_string(vig);
      EXPECT_EQ(s.result_text, c.text) << where;
      EXPECT_EQ(s.result_text.size(), 9u) << where;
      EXPECT_EQ(s.money, vig > 0 ? c.money_vig10 : c.money_vig0) << where;
      EXPECT_FALSE(s.tie) << where;
      EXPECT_EQ(s.bet_won, c.bet_won) << where;
      EXPECT_EQ(s.pick_won, c.pick_won) << where;
    }
  }
}

TEST(Settlement, ATieMovesNoMoneyAndWinsNothingForEveryCode) {
  for (int code = 1; code <= 9; ++code) {
    const Settlement s = Settle(code, 14, 14, 0, 0.1f, 100);
    EXPECT_EQ(s.result_text, "   Tie   ") << code;
    EXPECT_TRUE(s.tie) << code;
    EXPECT_EQ(s.money, 0) << code;
    EXPECT_FALSE(s.bet_won) << code;
    EXPECT_FALSE(s.pick_won) << code;
  }
}

TEST(Settlement, TheLineDecidesWhoCovers) {
  // Bet on the home team getting 3.5: losing by 3 still covers (margin .5).
  Settlement s = Settle(2, 17, 20, 3.5f, 0.1f, 100);
  EXPECT_EQ(s.result_text, " You Won ");
  EXPECT_EQ(s.money, 100);
  EXPECT_TRUE(s.bet_won);

  // Losing by 4 does not (margin -.5).
  s = Settle(2, 16, 20, 3.5f, 0.1f, 100);
  EXPECT_EQ(s.result_text, " You Lost");

  // Home team giving 3 and winning by 3: a tie.
  s = Settle(5, 24, 21, -3, 0.1f, 100);
  EXPECT_TRUE(s.tie);
}

TEST(Settlement, AVisitorPlayIsSettledAtTheVisitorsStoredLine) {
  // Play on the visitor, stored spread 3: home 24 - 21 is exactly the line.
  const Settlement s = Settle(7, 24, 21, StoredHomeLine(7, 3), 0.1f, 0);
  EXPECT_EQ(s.result_text, "   Tie   ");
  EXPECT_TRUE(s.tie);
  EXPECT_FALSE(s.pick_won);
}

TEST(Settlement, LostBetCostsStakeAndVigInSingles) {
  // 1 + .1 is the single 1.10000002, and 25.5 times that rounds to the
  // single just above 28.05 (worked in double from .1 it would be 28.05).
  const Settlement s = Settle(3, 30, 10, 0, 0.1f, 25.5f);
  EXPECT_EQ(s.money, -std::nextafter(28.05f, 100.0f));
  EXPECT_EQ(Settle(3, 10, 30, 0, 0.1f, 25.5f).money, 25.5f);
}

TEST(Settlement, UnknownCodeIsNoAction) {
  const Settlement s = Settle(0, 20, 10, 0, 0.1f, 100);
  EXPECT_EQ(s.result_text, "No Action");
  EXPECT_EQ(s.money, 0);
  EXPECT_FALSE(s.bet_won || s.pick_won);
}

}  // namespace
}  // namespace engine
