/*
 * Exercises the drawing functions on a new scenario::TestPc for each test or table row, so no
 * screen content or adapter state carries over. Results are read back cell by cell with CharAt and
 * AttrAt, or as text through Snapshot. Cells next to the drawn area are checked as well, which
 * catches a rectangle that is one row or column off. ScreenText here is the scenario helper, which
 * hides the function of that name in services.
 */
#include "services/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/pc_fixture.h"

namespace services {
namespace {

using scenario::ScreenText;
using scenario::Snapshot;

// Takes a string, not a char, because a box-drawing glyph is several bytes in UTF-8.
std::string Repeat(const std::string& glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

// 0x8F is white on black with the blink bit: 15 + 128, what AttributeOf gives for foreground 31 on
// background 0.
constexpr std::uint8_t kPlain = 7, kHighlight = 112, kBlinking = 0x8F;

// --- DrawBox -----------------------------------------------------------------

TEST(DrawBox, StyleTwoDrawsTheBorderAndLeavesTheInterior) {
  scenario::TestPc t;
  // Given text under the box's middle row
  PrintAt(t.pc, 7, 1, Repeat("x", 80));

  // Columns 22 to 55 are 34 cells, so 32 lie between the corners; the expected region reaches one
  // column further on both sides.
  DrawBox(t.pc, 6, 22, 8, 55, 2, 23);

  // clang-format off
  EXPECT_EQ(Snapshot(t.pc).Region(6, 21, 8, 56),
            ScreenText(" ╔" + Repeat("═", 32) + "╗",  //
                       "x║" + Repeat("x", 32) + "║x",  //
                       " ╚" + Repeat("═", 32) + "╝"));
  // clang-format on
  EXPECT_EQ(t.pc.AttrAt(6, 22), 23);
  EXPECT_EQ(t.pc.AttrAt(7, 55), 23);
  EXPECT_EQ(t.pc.AttrAt(8, 40), 23);
  // The cells just inside the sides keep their attribute, and so do those just outside the corners
  // checked after them.
  EXPECT_EQ(t.pc.AttrAt(7, 23), kPlain);
  EXPECT_EQ(t.pc.AttrAt(7, 54), kPlain);
  EXPECT_EQ(t.pc.AttrAt(6, 21), kPlain);
  EXPECT_EQ(t.pc.AttrAt(8, 56), kPlain);
}

TEST(DrawBox, EachStyleHasItsCorners) {
  struct Case {
    int style;
    const char* top;
    const char* middle;
    const char* bottom;
  };
  // clang-format off
  const Case cases[] = {
      {1, "┌──┐", "│  │", "└──┘"},
      {2, "╔══╗", "║  ║", "╚══╝"},
      {3, "╒══╕", "│  │", "╘══╛"},
      {4, "╓──╖", "║  ║", "╙──╜"},
      {219, "████", "█  █", "████"},
      {256 + 1, "┌──┐", "│  │", "└──┘"},  // only the low byte counts
  };
  // clang-format on
  for (const auto& c : cases) {
    // A new machine for each style, so the blanks inside the frame cannot be left from an earlier
    // one.
    scenario::TestPc t;
    DrawBox(t.pc, 2, 3, 4, 6, c.style, 7);
    EXPECT_EQ(Snapshot(t.pc).Region(2, 3, 4, 6), ScreenText(c.top, c.middle, c.bottom)) << "style " << c.style;
  }
}

TEST(DrawBox, EachNamedStyleIsItsFrame) {
  struct Case {
    BoxStyle style;
    const char* top;
    const char* middle;
  };
  const Case cases[] = {
      {BoxStyle::kSingle, "┌──┐", "│  │"},
      {BoxStyle::kDouble, "╔══╗", "║  ║"},
      {BoxStyle::kDoubleAcross, "╒══╕", "│  │"},
      {BoxStyle::kDoubleSides, "╓──╖", "║  ║"},
  };
  for (const auto& c : cases) {
    scenario::TestPc t;
    DrawBox(t.pc, Rect{2, 3, 4, 6}, c.style, attr::kGreyOnBlue);
    EXPECT_EQ(Snapshot(t.pc).Region(2, 3, 3, 6), ScreenText(c.top, c.middle)) << c.top;
    // Grey on blue is 7 + 16 x 1 = 0x17.
    EXPECT_EQ(t.pc.AttrAt(2, 3), 0x17);
  }
}

TEST(DrawBox, KeepsNoAdapterStateAndWaitsForTheRetraceOnlyWithoutAnEgaBios) {
  struct Case {
    pc::AdapterProfile adapter;
    bool waits;
  };
  const Case cases[] = {{pc::AdapterProfile::kCga, true},        {pc::AdapterProfile::kVgaColour, false},
                        {pc::AdapterProfile::kEgaColour, false}, {pc::AdapterProfile::kMda, false},
                        {pc::AdapterProfile::kHercules, false},  {pc::AdapterProfile::kVgaMono, false}};
  for (const auto& c : cases) {
    scenario::TestPc t({.config = {{}, 0, c.adapter}});
    // Only the difference counts, so reads made before the draw do not matter.
    const auto before = t.pc.RetracePortReads();
    // The border is 34 cells on row 6, 34 on row 8 and 2 on row 7.
    DrawBox(t.pc, 6, 22, 8, 55, 2, 23);
    const auto reads = t.pc.RetracePortReads() - before;
    // 70 border cells: at least the wait for the start of a retrace each.
    if (c.waits)
      EXPECT_GE(reads, 70u) << static_cast<int>(c.adapter);
    else
      EXPECT_EQ(reads, 0u) << static_cast<int>(c.adapter);
    // Still 0, because DrawBox asks NeedsRetraceWait and does not run DetectAdapter.
    EXPECT_EQ(t.pc.adapter_state.kind, 0) << static_cast<int>(c.adapter);
  }
}

// --- characters only ----------------------------------------------------------

TEST(Primitives, AttributeMinusOneOr255WritesCharactersOnly) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*draw)(pc::VirtualPc&, int attr);
    int row, col;
    std::uint8_t ch;
  };
  const Case cases[] = {
      {"DrawBox", [](pc::VirtualPc& pc, int a) { DrawBox(pc, 5, 10, 7, 20, 1, a); }, 5, 10, 218},
      {"FillRect", [](pc::VirtualPc& pc, int a) { FillRect(pc, 5, 10, 7, 20, a); }, 6, 15, 32},
      {"PutText",
       [](pc::VirtualPc& pc, int a) {
         Locate(pc, 6, 15);
         PutText(pc, "Q", a);
       },
       6, 15, 'Q'},
  };
  for (const auto& c : cases) {
    for (int attr : {-1, 255}) {
      scenario::TestPc t;
      // Given a highlight bar with text on it
      PrintAt(t.pc, 6, 10, "ABCDEFGHIJK");
      // Comes after the printing, which would otherwise put its own attribute over the bar.
      SetAttrRect(t.pc, 5, 10, 7, 20, kHighlight);

      c.draw(t.pc, attr);

      // The checked cell differs per primitive: the box's top left corner, the F at column 15
      // blanked by the fill, and the same cell overwritten with Q.
      EXPECT_EQ(t.pc.CharAt(c.row, c.col), c.ch) << c.name << " " << attr;
      for (int row = 5; row <= 7; ++row)
        for (int col = 10; col <= 20; ++col)
          ASSERT_EQ(t.pc.AttrAt(row, col), kHighlight) << c.name << " " << attr << " at " << row << "," << col;
    }
  }
}

TEST(SetAttrRect, KeepsTheTextAndStores255AsIs) {
  scenario::TestPc t;
  PrintAt(t.pc, 10, 1, "Dark grey text");

  SetAttrRect(t.pc, 10, 1, 10, 14, 8);
  SetAttrRect(t.pc, 11, 1, 11, 3, 255);

  EXPECT_EQ(Snapshot(t.pc).Region(10, 1, 10, 80), "Dark grey text");
  for (int col = 1; col <= 14; ++col) EXPECT_EQ(t.pc.AttrAt(10, col), 8) << col;
  // The text is 14 characters long, so column 15 is the first cell outside the rectangle.
  EXPECT_EQ(t.pc.AttrAt(10, 15), kPlain);
  EXPECT_EQ(t.pc.AttrAt(11, 2), 255);
}

// --- PutText ------------------------------------------------------------------

TEST(PutText, WritesInMemoryOrderAcrossTheRowEndWithoutMovingTheCursor) {
  scenario::TestPc t;
  Locate(t.pc, 3, 78);

  // The explicit length keeps the NUL and the E after it. From column 78, A, B and 0x0D fill the
  // row, and the NUL and E land in columns 1 and 2 of row 4.
  PutText(t.pc, std::string("AB\x0D\0E", 5), 31);

  EXPECT_EQ(t.pc.cursor().row, 3);
  EXPECT_EQ(t.pc.cursor().col, 78);
  EXPECT_EQ(t.pc.CharAt(3, 78), 'A');
  EXPECT_EQ(t.pc.CharAt(3, 80), 0x0D);  // control codes are written as they are
  EXPECT_EQ(t.pc.CharAt(4, 1), 0);
  EXPECT_EQ(t.pc.CharAt(4, 2), 'E');
  EXPECT_EQ(t.pc.AttrAt(4, 2), 31);
  EXPECT_EQ(t.pc.AttrAt(4, 3), kPlain);

  // A following ordinary print starts where the text started.
  Print(t.pc, "xy");
  EXPECT_EQ(Snapshot(t.pc).Span(3, 78, 3), "xy\u266A");  // 0x0D shows as a note
}

TEST(PutText, EmptyTextWritesNothingAndTextPastTheLastCellIsClipped) {
  scenario::TestPc t;
  const auto before = t.pc.video();
  Locate(t.pc, 12, 40);
  PutText(t.pc, "", 112);
  EXPECT_EQ(t.pc.video(), before);

  Locate(t.pc, 25, 79);
  PutText(t.pc, "ABCD", 112);

  EXPECT_EQ(Snapshot(t.pc).Span(25, 79, 2), "AB");
  // A and B take the last two cells, 1998 and 1999. C would be cell 2000, and this shows that it
  // did not wrap to the top of the screen.
  EXPECT_EQ(t.pc.CharAt(1, 1), ' ');
  EXPECT_EQ(t.pc.AttrAt(1, 1), kPlain);
}

// --- SaveRect / RestoreRect ---------------------------------------------------

TEST(SaveRect, RestoreRectBringsBackCharactersColoursAndBlinkExactly) {
  scenario::TestPc t;
  PrintAt(t.pc, 16, 6, "Under the dialog", 31, 1);
  PrintAt(t.pc, 18, 10, "blink", 31, 0);
  DrawBox(t.pc, 17, 6, 20, 35, 2, 71);
  const auto before = t.pc.video();
  std::vector<std::uint8_t> buffer;

  // Starts one row above the box, so the saved cells mix printed text, a frame and blinking
  // characters.
  SaveRect(t.pc, 16, 6, 20, 35, buffer);
  FillRect(t.pc, 16, 6, 20, 35, 0);
  DrawBox(t.pc, 16, 6, 20, 35, 1, 112);
  Locate(t.pc, 18, 8);
  PutText(t.pc, "Bet on which team?", 240);
  // Uses the same corners as the save, since the buffer holds cells without their positions.
  RestoreRect(t.pc, 16, 6, 20, 35, buffer);

  // 5 rows x 30 columns x 2 bytes; the first pair is the U at row 16, column 6 and its attribute.
  EXPECT_EQ(buffer.size(), 300u);
  EXPECT_EQ(buffer[0], 'U');
  EXPECT_EQ(buffer[1], AttributeOf(31, 1));
  EXPECT_EQ(t.pc.AttrAt(18, 10), kBlinking);
  EXPECT_EQ(t.pc.video(), before);
}

// --- positioned printing -----------------------------------------------------

TEST(Print, WrapsAfterColumn80) {
  scenario::TestPc t;
  // A and B fill columns 79 and 80, and C then takes the wrap, which leaves the cursor behind it
  // in column 2.
  PrintAt(t.pc, 3, 79, "ABC", 14, 1);

  EXPECT_EQ(Snapshot(t.pc).Span(3, 79, 2), "AB");
  EXPECT_EQ(t.pc.CharAt(4, 1), 'C');
  EXPECT_EQ(t.pc.AttrAt(4, 1), AttributeOf(14, 1));
  EXPECT_EQ(t.pc.cursor().row, 4);
  EXPECT_EQ(t.pc.cursor().col, 2);
}

TEST(Print, ALineBreakOnRow24Or25ScrollsRows1To24) {
  for (int row : {24, 25}) {
    scenario::TestPc t;
    PrintAt(t.pc, 1, 1, "first");
    PrintAt(t.pc, 2, 1, "second");
    PrintAt(t.pc, 24, 1, "row 24");
    PrintAt(t.pc, 25, 1, "row 25");
    Locate(t.pc, row, 10);
    // Set after the printing, so attribute 7 on 1 can only come from the row the scroll blanks.
    Color(t.pc, 7, 1);

    LineBreak(t.pc);

    const auto screen = Snapshot(t.pc);
    EXPECT_EQ(screen.Region(1, 1, 1, 80), "second") << row;
    EXPECT_EQ(screen.Region(23, 1, 23, 80), "row 24") << row;
    EXPECT_EQ(screen.Region(24, 1, 24, 80), "") << row;
    EXPECT_EQ(t.pc.AttrAt(24, 1), AttributeOf(7, 1)) << row;
    // Row 25 lies outside the scrolled area and keeps its text from either starting row.
    EXPECT_EQ(screen.Region(25, 1, 25, 80), "row 25") << row;
    EXPECT_EQ(t.pc.cursor().row, 24) << row;
    EXPECT_EQ(t.pc.cursor().col, 1) << row;
  }
}

TEST(Print, AWrapOnRow24Scrolls) {
  scenario::TestPc t;
  // A leaves the cursor past column 80 without scrolling. B then needs a cell, so LineBreak moves
  // A up to row 23 before B is written on row 24.
  PrintAt(t.pc, 24, 80, "AB");

  EXPECT_EQ(t.pc.CharAt(23, 80), 'A');
  EXPECT_EQ(t.pc.CharAt(24, 1), 'B');
  EXPECT_EQ(t.pc.cursor().row, 24);
  EXPECT_EQ(t.pc.cursor().col, 2);
}

// --- DetectAdapter ------------------------------------------------------------

TEST(DetectAdapter, ClassifiesEachDisplayOnceForTheRun) {
  struct Case {
    pc::AdapterProfile adapter;
    int kind;
    bool mono_segment;
    bool retrace_port;
  };
  const Case cases[] = {
      {pc::AdapterProfile::kVgaColour, 7, false, false}, {pc::AdapterProfile::kVgaMono, 6, true, false},
      {pc::AdapterProfile::kEgaColour, 5, false, false}, {pc::AdapterProfile::kEgaMono, 4, true, false},
      {pc::AdapterProfile::kCga, 3, false, true},        {pc::AdapterProfile::kMda, 1, true, false},
      {pc::AdapterProfile::kHercules, 2, true, false},
  };
  for (const auto& c : cases) {
    scenario::TestPc t({.config = {{}, 0, c.adapter}});
    DetectAdapter(t.pc);
    EXPECT_EQ(t.pc.adapter_state.kind, c.kind) << static_cast<int>(c.adapter);
    EXPECT_EQ(t.pc.adapter_state.mono_segment, c.mono_segment) << static_cast<int>(c.adapter);
    EXPECT_EQ(t.pc.adapter_state.retrace_port, c.retrace_port) << static_cast<int>(c.adapter);

    // A second call keeps the classification, even if the BIOS byte changed.
    t.pc.bios_data()[0x63] ^= 0x60;
    // The flip turns B4h into D4h, which would lead a new classification down another branch; the
    // early return on a nonzero kind keeps the first answer.
    DetectAdapter(t.pc);
    EXPECT_EQ(t.pc.adapter_state.kind, c.kind) << static_cast<int>(c.adapter);
    EXPECT_EQ(t.pc.adapter_state.retrace_port, c.retrace_port) << static_cast<int>(c.adapter);
  }
}

TEST(DetectAdapter, OnlyACgaMakesTheOtherPrimitivesWait) {
  for (auto adapter : {pc::AdapterProfile::kCga, pc::AdapterProfile::kVgaColour, pc::AdapterProfile::kMda}) {
    scenario::TestPc t({.config = {{}, 0, adapter}});
    const auto before = t.pc.RetracePortReads();
    // Two rows of 10 columns are 20 cells, each with at least one port read on the CGA. On the
    // MDA, detection also polls port 3BAh, and the count is expected to stay 0 all the same.
    FillRect(t.pc, 1, 1, 2, 10, 0);
    const auto reads = t.pc.RetracePortReads() - before;
    if (adapter == pc::AdapterProfile::kCga)
      EXPECT_GE(reads, 20u);
    else
      EXPECT_EQ(reads, 0u) << static_cast<int>(adapter);
    // Unlike DrawBox, FillRect leaves the classification behind.
    EXPECT_NE(t.pc.adapter_state.kind, 0);
  }
}

}  // namespace
}  // namespace services
