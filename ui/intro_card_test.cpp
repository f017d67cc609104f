/*
 * Checks the introduction card on a scripted PC, once as a picture and once as a prompt. The
 * picture is read back as text rows first and then as attribute bytes, because frames and words
 * show in the text while shadows are blanks that differ only in colour. The prompt is fed key
 * scripts, and both the returned answer and the number of beeps are compared.
 */
#include "ui/intro_card.h"

#include <gtest/gtest.h>

#include "pc/virtual_pc.h"
#include "tests/testing/scripted_state.h"

namespace ui {
namespace {

using scenario::ScriptedState;

TEST(IntroCard, DrawsTitleLinesFramesAndShadows) {
  // An empty script is enough, as drawing reads no key.
  ScriptedState run("");
  // Each string is padded to its full width, 32 for the title and 44 for the lines, so it reaches
  // both sides of its frame.
  DrawIntroCard(run.state(), "       Data Entry Section       ", "   In This Section, Enter The YEAR TO       ",
                "   DATE Data For Each Team In All Of        ", "   The Required Areas.                      ");
  // Rows 3 and 24 lie just outside the drawing and show that no text spills above or below it.
  EXPECT_EQ(run.Rows(3, 24),
            "                                                                                \n"
            "               ┌────────────────────────────────────────────┐                   \n"
            "               │                                            │                   \n"
            "               │     ╔════════════════════════════════╗     │                   \n"
            "               │     ║       Data Entry Section       ║     │                   \n"
            "               │     ╚════════════════════════════════╝     │                   \n"
            "               │                                            │                   \n"
            "               │                                            │                   \n"
            "               │   In This Section, Enter The YEAR TO       │                   \n"
            "               │                                            │                   \n"
            "               │   DATE Data For Each Team In All Of        │                   \n"
            "               │                                            │                   \n"
            "               │   The Required Areas.                      │                   \n"
            "               │                                            │                   \n"
            "               └────────────────────────────────────────────┘                   \n"
            "                                                                                \n"
            "                                                                                \n"
            "                                               ┌────────────┐                   \n"
            "                                               │ Press  ◄─┘ │                   \n"
            "                                               └────────────┘                   \n"
            "                                                                                \n"
            "                                                                                \n");
  auto& pc = run.pc();
  // An attribute is 16 times the background plus the foreground: 7 on blue 1 gives 23, or 0x17,
  // and 7 on red 4 gives 71, or 0x47.
  EXPECT_EQ(pc.AttrAt(1, 1), 0x17);    // the screen is white on blue
  EXPECT_EQ(pc.AttrAt(10, 30), 71);    // the red card
  EXPECT_EQ(pc.AttrAt(6, 22), 87);     // the title frame
  EXPECT_EQ(pc.AttrAt(7, 30), 0x57);   // the title, white on magenta
  EXPECT_EQ(pc.AttrAt(11, 20), 0x47);  // the lines, white on red
  // Two opposite corners of each of the six shadow strips; a strip that starts late or stops early
  // leaves one of them coloured.
  for (auto [row, col] : {std::pair{7, 56},
                          {8, 57},
                          {9, 24},
                          {9, 57},
                          {5, 62},
                          {17, 63},
                          {18, 18},
                          {18, 63},
                          {21, 62},
                          {22, 63},
                          {23, 50},
                          {23, 63}}) {
    EXPECT_EQ(pc.AttrAt(row, col), 0) << "shadow at " << row << "," << col;
  }
  EXPECT_EQ(pc.AttrAt(9, 23), 71);  // the title shadow starts at column 24
  EXPECT_EQ(pc.foreground, 7);
  EXPECT_EQ(pc.background, 0);
}

TEST(IntroCard, EnterEntersEscLeavesOtherKeysBeep) {
  struct Case {
    const char* keys;
    bool entered;
    int beeps;
  };
  // Four keys that are neither Enter nor Esc, among them a function key, a blank and a digit, must
  // give four beeps before Enter is taken.
  for (const Case& c : {Case{"keys Enter", true, 0}, Case{"keys Esc", false, 0},
                        Case{"keys x F1 Space 7 Enter", true, 4}, Case{"keys y Esc", false, 1}}) {
    // A new state for each case keeps beeps and unread keys from carrying over.
    ScriptedState run(c.keys);
    EXPECT_EQ(WaitIntroKey(run.state()), c.entered) << c.keys;
    EXPECT_EQ(run.TakeBeeps(), c.beeps) << c.keys;
  }
}

}  // namespace
}  // namespace ui
