#include "terminal/private/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace terminal {
namespace {

// Curses colour numbers.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6, kWhite = 7;

TEST(TerminalColours, DepthFollowsTheTerminal) {
  struct Case {
    bool has_colours;
    int colours, pairs;
    ColourDepth depth;
  } cases[] = {
      {true, 256, 65536, ColourDepth::kSixteen}, {true, 16, 256, ColourDepth::kSixteen},
      {true, 16, 64, ColourDepth::kEight},       {true, 8, 64, ColourDepth::kEight},
      {true, 8, 16, ColourDepth::kMono},         {false, 256, 65536, ColourDepth::kMono},
      {true, 0, 0, ColourDepth::kMono},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseColourDepth(c.has_colours, c.colours, c.pairs), c.depth) << c.colours << " " << c.pairs;
  }
}

TEST(TerminalColours, EveryAttributeGetsItsOwnColoursInSixteen) {
  std::set<int> pairs;
  for (int attr = 0; attr < 256; ++attr) {
    CellLook look = LookOf(static_cast<std::uint8_t>(attr), ColourDepth::kSixteen);
    ASSERT_GE(look.pair, 0);
    ASSERT_LT(look.pair, PairCount(ColourDepth::kSixteen));
    PairColours c = ColoursOfPair(look.pair, ColourDepth::kSixteen);
    EXPECT_EQ(c.foreground, CursesColour(attr & 15)) << attr;
    EXPECT_EQ(c.background, CursesColour((attr >> 4) & 7)) << attr;
    EXPECT_FALSE(look.bold) << attr;
    EXPECT_EQ(look.blink, attr >= 128) << attr;
    if (attr < 128) pairs.insert(look.pair);
  }
  EXPECT_EQ(pairs.size(), 128u);  // 16 foregrounds on 8 backgrounds, no two alike
}

TEST(TerminalColours, EightColoursShowBrightForegroundsBold) {
  for (int attr = 0; attr < 256; ++attr) {
    CellLook look = LookOf(static_cast<std::uint8_t>(attr), ColourDepth::kEight);
    ASSERT_LT(look.pair, PairCount(ColourDepth::kEight));
    PairColours c = ColoursOfPair(look.pair, ColourDepth::kEight);
    EXPECT_EQ(c.foreground, CursesColour(attr & 7)) << attr;
    EXPECT_EQ(c.background, CursesColour((attr >> 4) & 7)) << attr;
    EXPECT_EQ(look.bold, (attr & 8) != 0) << attr;
    EXPECT_EQ(look.blink, attr >= 128) << attr;
  }
}

TEST(TerminalColours, PcColoursMapToCursesColours) {
  const int expected[16] = {kBlack,   kBlue,        kGreen,      kCyan,     kRed,       kMagenta,
                            kYellow,  kWhite,       8 + kBlack,  8 + kBlue, 8 + kGreen, 8 + kCyan,
                            8 + kRed, 8 + kMagenta, 8 + kYellow, 8 + kWhite};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CursesColour(i), expected[i]) << i;
}

TEST(TerminalColours, PlainLightGreyOnBlackIsPairZero) {
  EXPECT_EQ(LookOf(7, ColourDepth::kSixteen).pair, 0);
  EXPECT_EQ(LookOf(7, ColourDepth::kEight).pair, 0);
  EXPECT_EQ(LookOf(0x87, ColourDepth::kSixteen).pair, 0);
}

TEST(TerminalColours, MonochromeStaysReadable) {
  // The last column: bold on a terminal without a dim attribute (dim is
  // then never set).
  struct Case {
    std::uint8_t attr;
    bool reverse, bold, dim, blink, hidden, bold_without_dim;
    // clang-format off
  } cases[] = {
      // attr  rev    bold   dim    blink  hidden  bold without dim
      {0x07, false, false, false, false, false, true},   // light grey on black
      {0x17, false, false, false, false, false, true},   // light grey on blue: menus
      {0x47, false, false, false, false, false, true},   // light grey on red: frames
      {0x71, true, false, false, false, false, false},   // blue on light grey
      {0x70, true, false, false, false, false, false},   // black on light grey
      {0x1F, false, true, false, false, false, true},    // white on blue
      {0x18, false, false, true, false, false, false},   // dark grey on blue: a choice not open
      {0x08, false, false, true, false, false, false},   // dark grey on black: a shadow's edge
      {0x9F, false, true, false, true, false, true},     // blinking white on blue
      {0x00, false, false, false, false, true, false},   // black on black: a shadow
      {0x77, false, false, false, false, true, false},   // light grey on light grey
      {0x3E, false, true, false, false, false, true},    // yellow on cyan
      {0x30, true, false, false, false, false, false},   // black on cyan
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    CellLook look = LookOf(c.attr, ColourDepth::kMono);
    EXPECT_EQ(look.pair, 0);
    EXPECT_EQ(look.reverse, c.reverse);
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.dim, c.dim);
    EXPECT_EQ(look.blink, c.blink);
    EXPECT_EQ(look.hidden, c.hidden);
    CellLook plain = LookOf(c.attr, ColourDepth::kMono, false);
    EXPECT_EQ(plain.bold, c.bold_without_dim);
    EXPECT_FALSE(plain.dim);
    EXPECT_EQ(plain.reverse, c.reverse);
    EXPECT_EQ(plain.blink, c.blink);
    EXPECT_EQ(plain.hidden, c.hidden);
  }
}

}  // namespace
}  // namespace terminal
