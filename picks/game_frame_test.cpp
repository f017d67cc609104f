/*
 * Draws each part of the game frame on a fresh TestPc and reads the screen cells back, characters
 * through Row and colours through AttrAt. Attributes are sampled at the edges of a rectangle and
 * just outside it, so a box or a clearing that is one cell off is noticed.
 */
#include "picks/game_frame.h"

#include <gtest/gtest.h>

#include "services/screen.h"
#include "tests/support/pc_fixture.h"

namespace picks {
namespace {

using Pc = scenario::TestPc;

// The cells' characters as UTF-8, for comparing with literals.
std::string Row(const pc::VirtualPc& pc, int row, int from, int to) {
  std::string bytes;
  // Both end columns are included. The bytes are the screen's own, unconverted, so expected box
  // characters go through Cp or are written as byte escapes.
  for (int col = from; col <= to; ++col) bytes += static_cast<char>(pc.CharAt(row, col));
  return bytes;
}

TEST(GameFrame, HeadingIsThirtyNineCharactersForOneAndTwoDigitGames) {
  Pc p;
  DrawGameHeading(p.pc, 9);
  EXPECT_EQ(Row(p.pc, 2, 19, 57), " * * * *       GAME # 9        * * * * ");
  DrawGameHeading(p.pc, 10);
  EXPECT_EQ(Row(p.pc, 2, 19, 57), " * * * *       GAME # 10       * * * * ");
  EXPECT_EQ(p.pc.AttrAt(2, 19), 0x70);
  EXPECT_EQ(p.pc.AttrAt(2, 57), 0x70);
  EXPECT_EQ(Row(p.pc, 1, 17, 59), "\xDA" + std::string(41, '\xC4') + "\xBF");
  EXPECT_EQ(p.pc.AttrAt(1, 17), 6);
  EXPECT_EQ(p.pc.foreground, 3);
}

TEST(GameFrame, AtFrameHasTwoWhiteBarsAndTheWordBetween) {
  Pc p;
  DrawAtFrame(p.pc);
  EXPECT_EQ(Row(p.pc, 21, 18, 31), services::Cp("┌────────────┐"));
  EXPECT_EQ(Row(p.pc, 22, 18, 31), services::Cp("│            │"));
  EXPECT_EQ(Row(p.pc, 23, 48, 61), services::Cp("└────────────┘"));
  EXPECT_EQ(Row(p.pc, 23, 37, 42), "- AT -");
  EXPECT_EQ(p.pc.AttrAt(23, 37), 3);
  EXPECT_EQ(p.pc.AttrAt(22, 18), 6);
  for (int col : {20, 29, 50, 59}) EXPECT_EQ(p.pc.AttrAt(22, col), 112) << col;
  EXPECT_EQ(p.pc.AttrAt(22, 31), 6);
}

TEST(GameFrame, ClearingTheGameAreaLeavesTheHeadingAndTheBars) {
  Pc p;
  // Grey on blue gives each cell 1 * 16 + 7 = 0x17, so an untouched cell differs from a cleared
  // one, which is 0.
  services::Color(p.pc, 7, 1);
  services::Cls(p.pc);
  ClearGameArea(p.pc);
  EXPECT_EQ(p.pc.AttrAt(4, 3), 0);
  EXPECT_EQ(p.pc.AttrAt(20, 70), 0);
  EXPECT_EQ(p.pc.AttrAt(20, 71), 0x17);
  EXPECT_EQ(p.pc.AttrAt(3, 3), 0x17);
  EXPECT_EQ(p.pc.AttrAt(21, 36), 0);
  EXPECT_EQ(p.pc.AttrAt(22, 43), 0);
  EXPECT_EQ(p.pc.AttrAt(23, 40), 0x17);
  EXPECT_EQ(p.pc.AttrAt(25, 24), 0);
  EXPECT_EQ(p.pc.AttrAt(25, 53), 0x17);
}

}  // namespace
}  // namespace picks
