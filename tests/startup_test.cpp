// The start-up, the title and the quit path, driven through key scripts.
#include <gtest/gtest.h>

#include "tests/testing/scenario.h"
#include "toolkit/screen.h"

namespace {

using scenario::RunScript;
using scenario::ScreenText;
using toolkit::AttributeOf;

// Google Test builds a new fixture for each test, so every script plays against its own season
// directory and nothing one run writes reaches the next.
class StartupTest : public ::testing::Test {
 protected:
  // `dir` is a member and so already constructed here; the season has to be in place before a test
  // body calls RunScript on the path.
  void SetUp() override { scenario::MakeSeason(dir.path()); }
  scenario::TempDir dir;
};

// --- the quit path -------------------------------------------------------------

TEST_F(StartupTest, F10AtTheMenuShowsTheClosingScreenAndEnterEnds) {
  // The screen and its attributes are captured between F10 and Enter, because Enter ends the
  // program.
  auto run = RunScript(dir.path(), scenario::PassWeekSetup() + "keys F10\nscreen\nattrs\nkeys Enter\n");

  // The script asks for one screen but two are expected; index 0 is the one taken before Enter.
  // ASSERT stops the test here if the count is off, before anything is indexed.
  ASSERT_EQ(run.screens.size(), 2u);
  const auto& closing = run.screens[0];
  EXPECT_EQ(closing.Region(1, 1, 25, 80),
            ScreenText("",
                       "          ╔══════════════════════════════════════════════════════════╗",
                       "          ║       Thank You For Using Zantrel To Play The Spread     ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                                          ║",
                       "          ║                                             Thank You.   ║",
                       "          ╚══════════════════════════════════════════════════════════╝",
                       "", "", "", "", "", "",
                       "                   Press  ◄─┘  To End",
                       "",
                       "                                       This is Version 2.0x        08/28/90"));
  ASSERT_EQ(run.attrs.size(), 1u);
  const auto& attrs = run.attrs[0];
  const std::uint8_t red = 71, blue = AttributeOf(7, 1), shadow = 0;
  EXPECT_EQ(attrs.Attr(2, 11), red);
  EXPECT_EQ(attrs.Attr(3, 16), AttributeOf(7, 4));
  EXPECT_EQ(attrs.Attr(9, 40), red);
  EXPECT_EQ(attrs.Attr(16, 70), red);
  // The shadow is the box moved one row down and two columns right. The box covers rows 2 to 16
  // and columns 11 to 70, so the shadow shows in columns 71 and 72 of rows 3 to 16, and in row 17
  // from column 13 to 72.
  EXPECT_EQ(attrs.Attr(3, 71), shadow);
  EXPECT_EQ(attrs.Attr(16, 72), shadow);
  EXPECT_EQ(attrs.Attr(17, 13), shadow);
  EXPECT_EQ(attrs.Attr(17, 72), shadow);
  // These two cells lie just outside the shadow's ends, one above its top row and one left of its
  // first column, so they keep the background.
  EXPECT_EQ(attrs.Attr(2, 71), blue);
  EXPECT_EQ(attrs.Attr(17, 12), blue);
  // " ◄─┘ " in 1 on 7 between "Press " and " To End".
  EXPECT_EQ(attrs.Attr(23, 25), blue);
  for (int col = 26; col <= 30; ++col) EXPECT_EQ(attrs.Attr(23, col), AttributeOf(1, 7)) << "col " << col;
  EXPECT_EQ(attrs.Attr(23, 31), blue);
  EXPECT_EQ(attrs.Attr(25, 40), blue);

  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.Final().cursor_row, 24);
  EXPECT_EQ(run.Final().cursor_col, 1);
  EXPECT_EQ(run.Count("beep"), 0);
  // Calling back() on an empty trace is undefined, hence ASSERT rather than EXPECT.
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back().name, "exit");
  EXPECT_EQ(run.trace.back().args, "0");
}

TEST_F(StartupTest, OtherKeysBeepOnTheClosingScreenF10Included) {
  auto run = RunScript(dir.path(), scenario::PassWeekSetup() + "keys F10\nkeys F10 Esc F1 y Space\nkeys Enter\n");

  // The five are F10, Esc, F1, y and Space; the first F10, which opens the closing screen, and the
  // final Enter add none.
  EXPECT_EQ(run.Count("beep"), 5);
  // The prompt fills 18 cells, columns 20 to 37, and is still there at the end.
  EXPECT_EQ(run.Final().Span(23, 20, 18), "Press  ◄─┘  To End");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.trace.back().name, "exit");
}

}  // namespace
