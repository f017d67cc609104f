#include "services/line_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "services/screen.h"
#include "tests/support/pc_fixture.h"

namespace services {
namespace {

TEST(ParseNumberLine, ReadsSignedDecimalsAndRefusesTheRest) {
  struct Case {
    const char* line;
    bool number;
    float value;
  };
  // clang-format off
  const Case cases[] = {
      {"-3", true, -3},      {"+7", true, 7},       {".5", true, 0.5f},   {"5.", true, 5},
      {"  -2.5  ", true, -2.5f}, {"0", true, 0},    {"-0", true, 0},      {"3.25", true, 3.25f},
      {"", false, 0},        {"   ", false, 0},     {"1e3", false, 0},    {"1E3", false, 0},
      {"-", false, 0},       {".", false, 0},       {"+-3", false, 0},    {"3-", false, 0},
      {"1.2.3", false, 0},   {"7 1", false, 0},     {"abc", false, 0},    {"1d2", false, 0},
      {"99999999999999999999999999999999999999999", false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    float value = 12345;
    EXPECT_EQ(ParseNumberLine(c.line, value), c.number) << '"' << c.line << '"';
    if (c.number) {
      EXPECT_EQ(value, c.value) << c.line;
      if (c.value == 0) {
        EXPECT_FALSE(std::signbit(value)) << "no minus zero from " << c.line;
      }
    } else {
      EXPECT_EQ(value, 12345) << "untouched for " << c.line;
    }
  }
}

TEST(InputNumber, EchoesTheLineAndAsksAgainAfterRedoFromStart) {
  // Given a line that is no number, an empty one, then -3.5 typed with a
  // slip taken back by Backspace
  scenario::TestPc run({.script = "keys \"1e3\" Enter Enter \"-3.6\" Backspace \"5\" Enter\n"});
  Color(run.pc, 3, 0);
  Locate(run.pc, 8, 50);
  EXPECT_EQ(InputNumber(run.pc), -3.5f);
  EXPECT_EQ(RowText(run.pc, 8).substr(49), "? 1e3                          ");
  EXPECT_EQ(RowText(run.pc, 9), "Redo from start" + std::string(65, ' '));
  EXPECT_EQ(RowText(run.pc, 10).substr(0, 4), "?   ");
  EXPECT_EQ(RowText(run.pc, 11).substr(0, 6), "Redo f");
  EXPECT_EQ(RowText(run.pc, 12).substr(0, 8), "? -3.5  ");
  EXPECT_EQ(run.pc.AttrAt(12, 4), 3);  // echoed in the current colours
  EXPECT_EQ(run.pc.cursor().row, 13);
  EXPECT_EQ(run.pc.cursor().col, 1);
  EXPECT_EQ(run.Count("beep"), 0);
}

TEST(InputNumber, BeepsAtOtherKeysAnEmptyBackspaceAndPastColumnEighty) {
  scenario::TestPc run({.script = "keys Backspace Esc F1 Tab \"12\" \"3\" Backspace Enter\n"});
  Locate(run.pc, 24, 77);
  // "? " fills 77-78, "12" fills 79-80, "3" has no column left.
  EXPECT_EQ(InputNumber(run.pc), 1.0f);
  EXPECT_EQ(run.Count("beep"), 5);
  // Enter on row 24 scrolled the screen: the line is now on row 23.
  EXPECT_EQ(RowText(run.pc, 23).substr(76), "? 1 ");
}

}  // namespace
}  // namespace services
