#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/screen.h"
#include "services/services.h"
#include "tests/support/pc_fixture.h"

namespace ui {
namespace {

// A PC answering key reads from a script, over an empty drive in memory
// (the widgets touch no file).
scenario::PcOptions Keys(const std::string& script) { return {.script = script, .in_memory = true}; }

/// Columns `first` .. `last` of a row as UTF-8 text.
std::string Cells(const pc::VirtualPc& pc, int row, int first, int last) {
  return scenario::Snapshot(pc).Span(row, first, last - first + 1);
}

struct YesNoCase {
  const char* keys;
  const char* answer;
  int beeps;
};

TEST(YesNoBox, EscSwitchesEnterConfirmsOtherKeysBeep) {
  // clang-format off
  const YesNoCase cases[] = {
      {"keys Enter", "Y", 0},
      {"keys Esc Enter", "N", 0},
      {"keys Esc Esc Enter", "Y", 0},
      {"keys y n Y N F1 Enter", "Y", 5},
      {"keys Esc y Enter", "N", 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    scenario::TestPc run(Keys(c.keys));
    EXPECT_EQ(YesNoBox(run.pc) ? "Y" : "N", std::string(c.answer)) << c.keys;
    EXPECT_EQ(run.Count("beep"), c.beeps) << c.keys;
  }
}

TEST(YesNoBox, DrawsTheBoxAndHelpLinesAndMarksTheChoice) {
  scenario::TestPc run(Keys("keys Enter"));
  YesNoBox(run.pc);
  EXPECT_EQ(Cells(run.pc, 18, 36, 43), "╔══════╗");
  EXPECT_EQ(Cells(run.pc, 19, 36, 43), "║  YES ║");
  EXPECT_EQ(Cells(run.pc, 20, 36, 43), "╠══════╣");
  EXPECT_EQ(Cells(run.pc, 21, 36, 43), "║  NO  ║");
  EXPECT_EQ(Cells(run.pc, 22, 36, 43), "╚══════╝");
  EXPECT_EQ(Cells(run.pc, 24, 24, 52), "Use (Esc) To Change  Yes / No");
  EXPECT_EQ(Cells(run.pc, 25, 24, 46), "      ( ◄─┘ ) To Select");
  auto& pc = run.pc;
  EXPECT_EQ(pc.AttrAt(18, 36), 0x05);  // magenta frame
  EXPECT_EQ(pc.AttrAt(24, 24), 0x02);  // green help
  EXPECT_EQ(pc.AttrAt(19, 37), 0x70);  // YES chosen: black on white
  EXPECT_EQ(pc.AttrAt(21, 37), 0x07);
  EXPECT_EQ(pc.foreground, 7);
  EXPECT_EQ(pc.background, 0);
}

TEST(YesNoBox, EscWaitingInTheBufferOpensOnNo) {
  // Given an Esc stuffed before the call, when the box first waits, then
  // NO is shown chosen.
  scenario::TestPc run(Keys("screen\nkeys Enter"));
  services::StuffKeys(run.pc, "\x1b");
  EXPECT_FALSE(YesNoBox(run.pc));
  EXPECT_EQ(run.pc.AttrAt(21, 37), 0x70);
  EXPECT_EQ(run.pc.AttrAt(19, 37), 0x07);
}

struct EditorCase {
  const char* keys;
  const char* text;
  int beeps;
};

TEST(FieldEditor, TakesDigitsUpToTheLimit) {
  // clang-format off
  const EditorCase cases[] = {
      {"keys 1 2 Enter", "12", 0},
      {"keys 1 2 3 Enter", "", 1},        // a third digit starts again
      {"keys 1 2 3 4 Enter", "4", 1},
      {"keys Backspace Enter", "", 1},
      {"keys 7 Backspace 5 Enter", "5", 0},
      {"keys - . a Esc Left Enter", "", 5},
      {"keys 2 - 2 Enter", "22", 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    scenario::TestPc run(Keys(c.keys));
    services::Locate(run.pc, 12, 43);
    EXPECT_EQ(FieldEditor(run.pc, 3, 12, 43, 0, 0), c.text) << c.keys;
    EXPECT_EQ(run.Count("beep"), c.beeps) << c.keys;
  }
}

TEST(FieldEditor, FirstDigitClearsTheShownValueWithinTheField) {
  // Given a default "22" printed in the field and a frame cell after it,
  // when 5 is typed, then the field shows "5 " and nothing beyond changes.
  scenario::TestPc run(Keys("keys 5 Enter"));
  auto& pc = run.pc;
  services::PrintAt(pc, 12, 42, " 22 |", 7, 1);
  services::Locate(pc, 12, 43);
  EXPECT_EQ(FieldEditor(pc, 3, 12, 43, 0, 0), "5");
  EXPECT_EQ(Cells(run.pc, 12, 42, 46), " 5  |");
  EXPECT_EQ(pc.AttrAt(12, 43), 0x07);  // the digit: 7 on the background
  EXPECT_EQ(pc.AttrAt(12, 44), 0x17);  // the cleared cell kept its attribute
  EXPECT_EQ(pc.foreground, 0);         // then foreground on background
  EXPECT_EQ(pc.background, 0);
}

TEST(FieldEditor, BackspaceEmptiesTheLastCellAndLeavesTheCursorThere) {
  scenario::TestPc run(Keys("keys 1 2 Backspace Enter"));
  auto& pc = run.pc;
  services::Locate(pc, 12, 43);
  EXPECT_EQ(FieldEditor(pc, 3, 12, 43, 0, 0), "1");
  EXPECT_EQ(Cells(run.pc, 12, 43, 44), "1 ");
  EXPECT_EQ(pc.cursor().col, 44);
}

TEST(FieldEditor, TooManyDigitsClearTheFieldFromItsFirstCell) {
  scenario::TestPc run(Keys("keys 1 2 3 4 5 6 Enter"));
  auto& pc = run.pc;
  services::Locate(pc, 10, 40);
  EXPECT_EQ(FieldEditor(pc, 5, 10, 40, 7, 1), "6");
  EXPECT_EQ(Cells(run.pc, 10, 39, 45), " 6     ");
  EXPECT_EQ(run.Count("beep"), 1);
}

TEST(WrapAtBlanks, BreaksEachRowAtItsLastBlankAndCutsOnlyAWordLongerThanARow) {
  using Rows = std::vector<std::string>;
  const struct {
    const char* text;
    Rows rows;
  } cases[] = {
      {"", {""}},
      {"short one", {"short one"}},
      {"ten chars!", {"ten chars!"}},
      {"the records are bad", {"the", "records", "are bad"}},
      {"ten chars! and more", {"ten chars!", "and more"}},  // the blank just past the row
      {"abcdefghijklm no", {"abcdefghij", "klm no"}},
      {"a  b", {"a  b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapAtBlanks(c.text, 10), c.rows) << c.text;
}

}  // namespace
}  // namespace ui
