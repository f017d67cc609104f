// The start-up, the title and the quit path, driven through key scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "services/screen.h"
#include "tests/testing/scenario.h"

namespace {

using scenario::RunScript;
using scenario::ScreenText;
using services::AttributeOf;

// GoogleTest builds a new fixture object for each test, so each test gets its own TempDir and
// season, and may delete files from it without disturbing the others.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { scenario::MakeSeason(dir.path()); }
  scenario::TempDir dir;
};

// From the title to the menu, then out through the closing screen.
std::string ToTheMenuAndOut() { return scenario::PassWeekSetup() + "keys F10\nkeys Enter\n"; }

// The high bit is blink, the next three bits the background and the low four the foreground: 0x8F
// is blink + 0 + 15, which the comment writes as colour 31 (16 for the blink, plus 15).
constexpr std::uint8_t kErrorOnBlack = 0x8F;  // 31 on 0: blinking bright white
constexpr std::uint8_t kErrorOnBlue = 0x9F;   // 31 on 1
// Sum of the tone lengths in the tune list of the slash-S test: 4 + 4 + 4 + 8 + 5 + 10 = 35.
// Changing a note there means changing this too.
constexpr int kTuneTicks = 35;
constexpr int kTitleTicks = 219;   // 12 s: the first tick at or after 218.4
constexpr int kLoadingTicks = 28;  // 1.5 s

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// --- failures at start ------------------------------------------------------

TEST_F(StartupTest, FootballDatMissingEndsOnAClearedScreen) {
  // SetUp has already made a complete season, so this is the one thing wrong with the directory.
  std::filesystem::remove(dir.PathOf("FOOTBALL.DAT"));

  // The script is the full way to the menu and out, so a run that wrongly went on would read keys
  // and fail the key count below instead of ending for lack of input.
  auto run = RunScript(dir.path(), ToTheMenuAndOut());

  EXPECT_EQ(run.exit_code, 0);
  const auto& screen = run.Final();
  // The vector counts from 0 and the screen from 1: rows[19] is screen row 20. The other rows stay
  // empty, which also checks that nothing else is left on the screen.
  std::vector<std::string> rows(25);
  rows[19] = Blanks(27) + "ERROR: File \"FOOTBALL.DAT\" Is Not Found";
  std::string expected;
  // A newline goes before each row but the first, giving 24 newlines for 25 rows. Blank rows are
  // empty strings because Region drops trailing blanks.
  for (std::size_t i = 0; i < rows.size(); ++i) expected += (i ? "\n" : "") + rows[i];
  EXPECT_EQ(screen.Region(1, 1, 25, 80), expected);
  // The 27 leading blanks put "ERROR:" in columns 28 to 33. Only these six cells blink; column 34,
  // the space after the colon, is already back to plain 7.
  for (int col = 28; col <= 33; ++col) EXPECT_EQ(run.final_attrs.Attr(20, col), kErrorOnBlack) << col;
  EXPECT_EQ(run.final_attrs.Attr(20, 34), 7);
  EXPECT_EQ(run.final_attrs.Attr(20, 60), 7);
  EXPECT_EQ(run.final_attrs.Attr(1, 1), 7);
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 1);
  EXPECT_EQ(run.final_print_screen_status, 0);
  EXPECT_EQ(run.Count("tone"), 0);  // before the title
  EXPECT_EQ(run.Count("key"), 0);
  EXPECT_EQ(run.trace.back().name + " " + run.trace.back().args, "exit 0");
}

TEST_F(StartupTest, AWriteProtectedDriveEndsBeforeTheTitle) {
  // Names and bytes are both taken before the run, because the write-protection check may not
  // leave a file behind or alter the season.
  const auto before = dir.List();
  const auto season_bytes = dir.Read("FOOTBALL.DAT");
  scenario::ScenarioOptions opts;
  opts.faults.write_protected = true;

  auto run = RunScript(dir.path(), ToTheMenuAndOut(), opts);

  EXPECT_EQ(run.exit_code, 0);
  const auto& screen = run.Final();
  // clang-format off
  EXPECT_EQ(screen.Region(20, 1, 22, 80), ScreenText(Blanks(37) + "ERROR:   Disk Is Write Protected.",  //
                                                     "",                                             //
                                                     Blanks(50) + "Please Correct..."));
  // clang-format on
  // clang-format off
  EXPECT_EQ(screen.Region(1, 1, 19, 80), ScreenText("", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                                    "", "", "", ""));
  // clang-format on
  EXPECT_EQ(screen.Span(22, 51, 18), "Please Correct... ");
  // Here 37 blanks come first, so "ERROR:" fills columns 38 to 43. Three spaces follow, and column
  // 47 is the "D" of "Disk" in the normal colour.
  for (int col = 38; col <= 43; ++col) EXPECT_EQ(run.final_attrs.Attr(20, col), kErrorOnBlack) << col;
  EXPECT_EQ(run.final_attrs.Attr(20, 47), 7);
  EXPECT_EQ(run.final_attrs.Attr(22, 51), 7);
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 1);
  EXPECT_EQ(run.final_print_screen_status, 0);
  EXPECT_EQ(run.Count("tone"), 0);
  EXPECT_EQ(run.trace.back().name + " " + run.trace.back().args, "exit 0");
  // The probe left nothing behind and the season is untouched.
  EXPECT_EQ(dir.List(), before);
  EXPECT_EQ(dir.Read("FOOTBALL.DAT"), season_bytes);
}

// Unlike the two failures above, this one is found after the title has been drawn and the tune
// played, so the message lands on the title's blue background and the screen is not cleared.
TEST_F(StartupTest, ScheduleMissingShowsTheErrorOverTheTitle) {
  std::filesystem::remove(dir.PathOf("SCHEDULE.90"));

  auto run = RunScript(dir.path(), ToTheMenuAndOut());

  EXPECT_EQ(run.exit_code, 0);
  const auto& screen = run.Final();
  // clang-format off
  EXPECT_EQ(screen.Region(2, 1, 5, 80),
            ScreenText(Blanks(24) + "┌───────────────────────────────┐",
                       Blanks(24) + "│            Zantrel            │",
                       Blanks(24) + "└───────────────────────────────┘",
                       ""));
  // clang-format on
  EXPECT_EQ(screen.Region(20, 1, 20, 80), Blanks(37) + "ERROR: File \"SCHEDULE.90\" Is Not Found");
  // Same six cells as in the write-protect message, but blinking on background 1. Column 44 is the
  // space after the colon and column 75 the last letter of "Found".
  for (int col = 38; col <= 43; ++col) EXPECT_EQ(run.final_attrs.Attr(20, col), kErrorOnBlue) << col;
  EXPECT_EQ(run.final_attrs.Attr(20, 44), AttributeOf(7, 1));
  EXPECT_EQ(run.final_attrs.Attr(20, 75), AttributeOf(7, 1));
  EXPECT_EQ(run.final_attrs.Attr(3, 26), AttributeOf(7, 4));
  EXPECT_EQ(run.final_attrs.Attr(12, 1), AttributeOf(7, 1));
  EXPECT_EQ(screen.cursor_row, 24);
  EXPECT_EQ(screen.cursor_col, 1);
  EXPECT_EQ(run.final_print_screen_status, 0);
  EXPECT_EQ(run.Count("tone"), 6);  // the title came first
  EXPECT_EQ(run.Count("key"), 0);
  EXPECT_EQ(run.trace.back().name + " " + run.trace.back().args, "exit 0");
}

// --- the title ---------------------------------------------------------------------

TEST_F(StartupTest, TheTunePlaysUnlessTheTailEndsInSlashS) {
  // Each entry is one tone event's argument text; the second number is its length in ticks. The
  // comparison covers order as well as content.
  const std::vector<std::string> tune = {"400 4", "470 4", "600 4", "700 8", "600 5", "700 10"};
  // The tail silences the tune only when its very last two characters are /s in either case: "x/S"
  // does, while "/S " with a trailing blank and "/s x" do not. The silent option mutes whatever
  // the tail says.
  struct Case {
    std::string tail;
    bool silent;
    bool plays;
  };
  // clang-format off
  const Case cases[] = {
      {"", false, true},      {"/s", false, false},  {"/S", false, false},   {"week 3 /s", false, false},
      {"x/S", false, false},  {"/S ", false, true},  {"/s x", false, true},  {"S", false, true},
      {"", true, false},      {"/S ", true, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Options are built anew for each case so that no tail or silent flag carries over. The season
    // directory is shared by all the runs.
    scenario::ScenarioOptions opts;
    opts.tail = c.tail;
    opts.silent = c.silent;
    auto run = RunScript(dir.path(), ToTheMenuAndOut(), opts);
    std::vector<std::string> tones;
    for (const auto& e : run.Events("tone")) tones.push_back(e.args);
    // A silent case must give an empty list, not merely a different one. The quotes in the message
    // make a trailing blank in the tail visible.
    EXPECT_EQ(tones, c.plays ? tune : std::vector<std::string>{}) << "'" << c.tail << "' " << c.silent;
    EXPECT_EQ(run.exit_code, 0);
  }
}

TEST_F(StartupTest, TheTitleStaysTwelveSecondsAfterTheTune) {
  struct Case {
    bool silent;
    int ticks_before_loading;
  };
  // With sound the loading text is due at tick 35 + 219 = 254, without it at tick 219. The twelve
  // seconds therefore start when the tune ends, not when the title appears.
  for (const Case c : {Case{false, kTuneTicks + kTitleTicks}, Case{true, kTitleTicks}}) {
    scenario::ScenarioOptions opts;
    opts.silent = c.silent;
    // A screen one tick before the text and one tick after it.
    const double before = (c.ticks_before_loading - 1) / pc::kTicksPerSecond;
    // The two captures straddle the change: ticks 253 and 255 with sound, 218 and 220 without.
    // This pins the moment to within a tick on either side without sampling the boundary itself.
    const double after = (c.ticks_before_loading + 1) / pc::kTicksPerSecond;
    auto run = RunScript(dir.path(),
                         "at " + std::to_string(before) + "\nscreen # title\nattrs # title\nat " +
                             std::to_string(after) + "\nscreen # loading\nattrs # loading\n" + ToTheMenuAndOut(),
                         opts);

    // Two named captures plus the final screen, which is also kept in the list. Checked first
    // because the lookups by name below depend on them.
    ASSERT_GE(run.screens.size(), 3u);
    EXPECT_EQ(run.Screen("title").Region(3, 26, 3, 56), "            Zantrel") << c.silent;
    EXPECT_EQ(run.Screen("title").Region(20, 1, 20, 80), "") << c.silent;
    EXPECT_EQ(run.Screen("loading").Region(20, 1, 20, 80), Blanks(45) + "Loading Data...") << c.silent;
    EXPECT_EQ(run.Attrs("loading").Attr(20, 46), AttributeOf(7, 1));
    EXPECT_EQ(run.Attrs("title").Attr(1, 1), AttributeOf(7, 1));
    // The first key is read after the 1.5 s more.
    ASSERT_FALSE(run.Events("key").empty());
    // The first key is due at tick 254 + 28 = 282 with sound and 219 + 28 = 247 without. The
    // tolerance of 0.001 s is far below one tick, so being a single tick off fails.
    EXPECT_NEAR(run.Events("key").front().t, (c.ticks_before_loading + kLoadingTicks) / pc::kTicksPerSecond, 0.001)
        << c.silent;
  }
}

TEST_F(StartupTest, KeysTypedDuringTheTitleAreDiscarded) {
  // The same script without the early typing. Everything the second run reads, beeps and shows is
  // measured against this one.
  auto baseline = RunScript(dir.path(), ToTheMenuAndOut());

  // Five seconds in is after the tune (35 ticks, about 2 s) and well before the loading text at
  // tick 254, so the keys arrive during the title wait.
  auto run = RunScript(dir.path(), "at 5\nscreen # title\ntypeahead F1 x Enter Esc F4\n" + ToTheMenuAndOut());

  ASSERT_GE(run.screens.size(), 2u);
  EXPECT_EQ(run.Screen("title").Region(3, 26, 3, 56), "            Zantrel");  // typed during the title
  EXPECT_EQ(run.Keys(), baseline.Keys());
  // Without this, two runs that read no keys at all would compare equal and the test would pass
  // for nothing.
  ASSERT_FALSE(run.Keys().empty());
  EXPECT_EQ(run.Count("beep"), baseline.Count("beep"));
  EXPECT_EQ(run.Final().Text(), baseline.Final().Text());
  EXPECT_EQ(run.exit_code, 0);
}

// The start times put midnight in different waits: five seconds into a silent title, one second
// into the tune, and ten seconds in, during the title wait that follows the tune. The PC's tick
// count starts again from zero at midnight, so a wait that only looks for a larger count would not
// end on time.
TEST_F(StartupTest, TheTitleWaitsEndAcrossMidnight) {
  struct Case {
    int start_seconds;
    bool silent;
  };
  const Case cases[] = {{scenario::TimeOfDay(23, 59, 55), true},
                        {scenario::TimeOfDay(23, 59, 59), false},
                        {scenario::TimeOfDay(23, 59, 50), false}};
  for (const auto& c : cases) {
    scenario::ScenarioOptions opts;
    opts.silent = c.silent;
    // Must run before start_seconds is set below, since both runs share the options and this one
    // is the reference at the default time of day.
    const auto daytime = RunScript(dir.path(), ToTheMenuAndOut(), opts);
    opts.start_seconds = c.start_seconds;

    auto run = RunScript(dir.path(), ToTheMenuAndOut(), opts);

    ASSERT_FALSE(run.Events("key").empty()) << c.start_seconds;
    ASSERT_FALSE(daytime.Events("key").empty());
    // Event times count from the start of the run, not from the clock, so runs begun at different
    // times of day can be compared directly.
    EXPECT_NEAR(run.Events("key").front().t, daytime.Events("key").front().t, 0.001) << c.start_seconds;
    EXPECT_EQ(run.Keys(), daytime.Keys());
    EXPECT_EQ(run.exit_code, 0);
  }
}

// --- the main menu -------------------------------------------------------------

// A new season: nothing is stored to review, so "Run This Weeks Games" and
// "The Week In Review" are greyed.
TEST_F(StartupTest, TheMainMenuDrawsItsPanelItemsAndShadows) {
  auto run =
      RunScript(dir.path(), scenario::PassWeekSetup() + "screen # menu\nattrs # menu\n" + "keys F10\nkeys Enter\n");

  // The one named capture and the final screen.
  ASSERT_EQ(run.screens.size(), 2u);
  const auto& menu = run.Screen("menu");
  const std::string item_top = "               │  ╔═════╗    ╔═════════════════════════╗    │";
  const std::string item_bottom = "               │  ╚═════╝    ╚═════════════════════════╝    │";
  const std::string inside = "               │                                            │";
  // The label has to be exactly 25 characters, blanks included, to fill columns 31 to 55; a
  // shorter one would shift the right-hand frame.
  auto item = [](int k, const std::string& label) {
    return "               │  ║ F" + std::to_string(k) + "  ║    ║" + label + "║    │";
  };
  // clang-format off
  EXPECT_EQ(menu.Region(1, 1, 25, 80),
            ScreenText("",
                       "               ┌────────────────────────────────────────────┐",
                       item_top, item(1, "   Data Entry Section    "), item_bottom, inside, inside,
                       item_top, item(2, " Game Selection Section  "), item_bottom, inside, inside,
                       item_top, item(3, "   Run This Weeks Games  "), item_bottom, inside, inside,
                       item_top, item(4, "   The Week In Review    "), item_bottom, inside,
                       "               └────────────────────────────────────────────┘",
                       "", "", ""));
  // clang-format on
  EXPECT_FALSE(menu.cursor_on);

  // Every cell's attribute, laid down as the menu's table gives it.
  const std::uint8_t blue = AttributeOf(7, 1), red = 71, frame = 23, shadow = 0, grey = 24;
  // One row and one column larger than the screen so that it can be indexed from 1 like the
  // screen. It starts uninitialised; the first fill of rows 1 to 25 and columns 1 to 80 sets every
  // cell that is compared.
  std::uint8_t expected[26][81];
  // Both corners are included, and a later fill overwrites an earlier one. The order of the calls
  // below matters: background, panel, items, then the greyed labels.
  auto fill = [&](int top, int left, int bottom, int right, std::uint8_t attr) {
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) expected[r][c] = attr;
  };
  // Sets only the four edges and leaves the inside as it was.
  auto frame_of = [&](int top, int left, int bottom, int right, std::uint8_t attr) {
    fill(top, left, top, right, attr);
    fill(bottom, left, bottom, right, attr);
    fill(top, left, bottom, left, attr);
    fill(top, right, bottom, right, attr);
  };
  fill(1, 1, 25, 80, blue);
  frame_of(2, 16, 22, 61, red);
  fill(3, 17, 21, 60, red);
  // The panel's shadow is two columns wide, just right of its edge at 61, and begins one row below
  // the top. Its bottom part is row 23, filled last.
  fill(3, 62, 22, 63, shadow);
  // Top rows of the four items, five rows apart. For the first, t = 3: the boxes take rows 3 to 5,
  // the text row 4, and the shadow runs down the right side from row 4 and along row 6, two
  // columns in.
  for (int t : {3, 8, 13, 18}) {
    frame_of(t, 19, t + 2, 25, frame);
    frame_of(t, 30, t + 2, 56, frame);
    fill(t + 1, 20, t + 1, 24, blue);  // " Fk  "
    fill(t + 1, 31, t + 1, 55, blue);  // the label
    fill(t + 1, 26, t + 3, 27, shadow);
    fill(t + 1, 57, t + 3, 58, shadow);
    fill(t + 3, 21, t + 3, 27, shadow);
    fill(t + 3, 32, t + 3, 58, shadow);
  }
  // Only the words are greyed, not the blanks around them. The F3 label has three leading blanks,
  // so its 20 letters and spaces run from column 34 to 53; the F4 text has 18 and ends at 51.
  fill(14, 34, 14, 53, grey);
  fill(19, 34, 19, 51, grey);
  fill(23, 18, 23, 63, shadow);
  ASSERT_EQ(run.attrs.size(), 1u);
  // ASSERT rather than EXPECT, so a misplaced box reports its first wrong cell and stops instead
  // of listing up to 2000.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(run.Attrs("menu").Attr(r, c), expected[r][c]) << "row " << r << ", col " << c;
}

// --- ends of a run ---------------------------------------------------------------

TEST_F(StartupTest, AScriptUsedUpAtTheMenuEndsWithExit3) {
  // The script stops once the week is set up, so the menu asks for a key when none is left. The
  // run has to end with its own exit code there, not wait.
  auto run = RunScript(dir.path(), scenario::PassWeekSetup());

  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.trace.back().name + " " + run.trace.back().args, "exit 3");
  EXPECT_EQ(run.Final().kind, "final screen");
}

TEST_F(StartupTest, ABadScriptExits2NamingTheLineAndRunsNothing) {
  // The script and the outputs go in a directory of their own, apart from the season the program
  // is pointed at.
  scenario::TempDir scratch;
  // The first line is valid and only the second is wrong, so the empty output and missing trace
  // below show that the whole script is checked before any of it is played.
  scratch.WriteText("bad.keys", "keys F10\nkeys F13\n");
  // This test starts the real program through the shell, because it checks the process's exit code
  // and what goes to each of its two output streams.
  const std::string command = std::string(ZANTREL_BINARY) + " --script " + scratch.PathOf("bad.keys") + " --dir " +
                              dir.path() + " --date 1990-09-04 --time 10:00:00 --trace " + scratch.PathOf("trace.txt") +
                              " > " + scratch.PathOf("out.txt") + " 2> " + scratch.PathOf("err.txt");

  const int status = std::system(command.c_str());

  // std::system returns a wait status, not the exit code; WEXITSTATUS means something only once
  // WIFEXITED has confirmed a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(scratch.ReadText("err.txt").find("script line 2: unknown key 'F13'"), std::string::npos)
      << scratch.ReadText("err.txt");
  EXPECT_EQ(scratch.ReadText("out.txt"), "");
  EXPECT_FALSE(scratch.Exists("trace.txt"));
}

// --- the quit path -------------------------------------------------------------

TEST_F(StartupTest, F10AtTheMenuShowsTheClosingScreenAndEnterEnds) {
  auto run =
      RunScript(dir.path(), scenario::PassWeekSetup() + "keys F10\nscreen # closing\nattrs # closing\nkeys Enter\n");

  ASSERT_EQ(run.screens.size(), 2u);
  const auto& closing = run.Screen("closing");
  // clang-format off
  EXPECT_EQ(closing.Region(1, 1, 25, 80),
            ScreenText("",
                       "          ╔══════════════════════════════════════════════════════════╗",
                       "          ║      Thank You For Using Zantrel To Play The Spread      ║",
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
  // clang-format on
  ASSERT_EQ(run.attrs.size(), 1u);
  const auto& attrs = run.Attrs("closing");
  const std::uint8_t red = 71, blue = AttributeOf(7, 1), shadow = 0;
  EXPECT_EQ(attrs.Attr(2, 11), red);
  EXPECT_EQ(attrs.Attr(3, 16), AttributeOf(7, 4));
  EXPECT_EQ(attrs.Attr(9, 40), red);
  EXPECT_EQ(attrs.Attr(16, 70), red);
  // The box covers rows 2 to 16 and columns 11 to 70. Its shadow is offset one row down and two
  // columns right: columns 71 and 72 from row 3, and row 17 from column 13 to 72.
  EXPECT_EQ(attrs.Attr(3, 71), shadow);
  EXPECT_EQ(attrs.Attr(16, 72), shadow);
  EXPECT_EQ(attrs.Attr(17, 13), shadow);
  EXPECT_EQ(attrs.Attr(17, 72), shadow);
  // This cell and the one at row 17, column 12 lie just outside the two ends of the shadow and
  // must keep the background colour.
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
  EXPECT_EQ(run.final_print_screen_status, 0);
  // Both keys, F10 at the menu and Enter here, are accepted, so neither may beep.
  EXPECT_EQ(run.Count("beep"), 0);
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back().name, "exit");
  EXPECT_EQ(run.trace.back().args, "0");
}

// The first F10 opens the closing screen; the second is just another wrong key there. F10, Esc,
// F1, y and Space make the five beeps, and only Enter ends the run.
TEST_F(StartupTest, OtherKeysBeepOnTheClosingScreenF10Included) {
  auto run = RunScript(dir.path(), scenario::PassWeekSetup() + "keys F10\nkeys F10 Esc F1 y Space\nkeys Enter\n");

  EXPECT_EQ(run.Count("beep"), 5);
  // The prompt is still on the final screen, so the rejected keys neither changed it nor left the
  // closing screen.
  EXPECT_EQ(run.Final().Span(23, 20, 18), "Press  ◄─┘  To End");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.trace.back().name, "exit");
}

}  // namespace
