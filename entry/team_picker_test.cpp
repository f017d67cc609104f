/*
 * Drives the picker and the heading with scripted keys and compares the screen that results: rows
 * of text, single attributes, beeps and the clock's settings. Calls on one ScriptedState build on
 * each other, and a new one starts afresh. What links the calls is state.model.PickerColour,
 * indexed by team number from 1: 3 marks an available team and 0 a chosen one, and the same number
 * is the colour in which the next grid prints the name. Rows yields characters alone, so a name
 * hidden black on black has to be checked through AttrAt.
 */
#include "entry/team_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/screen.h"
#include "services/services.h"
#include "tests/testing/scripted_state.h"

namespace entry {
namespace {

using scenario::ScriptedState;

// The high hex digit is the background and the low one the foreground, so 0x70 is colour 0 on 7
// and 0x03 is colour 3 on 0.
constexpr std::uint8_t kKeyLabel = 0x70;   // black on white
constexpr std::uint8_t kAvailable = 0x03;  // cyan on black
constexpr std::uint8_t kInvisible = 0x00;  // black on black

// Rows and columns count from 1. Team t has its key label at row start + 2 * ((t - 1) / 4) and
// column 6 + 18 * ((t - 1) % 4), with the name three cells further right. With start 6, team 10
// lands on row 10, column 24.
TEST(TeamPicker, DataEntryGridFooterAndPrompt) {
  ScriptedState run("keys q");
  auto& state = run.state();
  EXPECT_EQ(PickTeam(state, 6, PickerMode::kFull), 17);
  auto& pc = run.pc();
  // The clock's digits are the clock's business; blank them.
  for (int col = 68; col <= 78; ++col) pc.SetChar(23, col, ' ');
  EXPECT_EQ(run.Rows(5, 24),
            "                                                                                \n"
            "      A  49ERS          B  BEARS          C  COLTS          D  BRONCOS          \n"
            "                                                                                \n"
            "      E  EAGLES         F  FALCONS        G  GIANTS         H  CARDS            \n"
            "                                                                                \n"
            "      I  BENGALS        J  JETS           K  RAMS           L  LIONS            \n"
            "                                                                                \n"
            "      M  DOLPHINS       N  PATRIOTS       O  OILERS         P  PACKERS          \n"
            "                                                                                \n"
            "      Q  COWBOYS        R  RAIDERS        S  SEAHAWKS       T  BUCS             \n"
            "                                                                                \n"
            "      U  BROWNS         V  VIKINGS        W  REDSKINS       X  BILLS            \n"
            "                                                                                \n"
            "      Y  STEELERS       Z  CHARGERS       1  SAINTS         2  CHIEFS           \n"
            "                                                                                \n"
            "     F10 Exit ZTL                                                               \n"
            "                                                                                \n"
            "              ┌──────────────────────────────────────────────┐   ┌─────────────┐\n"
            "              │ Press The Corresponding Key To Choose A Team │   │             │\n"
            "              └──────────────────────────────────────────────┘   └─────────────┘\n");
  // Team 1's label is 13 cells wide, team 10's 12: the key label, then the
  // name in the team's colour.
  for (int col = 6; col <= 8; ++col) EXPECT_EQ(pc.AttrAt(6, col), kKeyLabel);
  for (int col = 9; col <= 21; ++col) EXPECT_EQ(pc.AttrAt(6, col), kAvailable) << col;
  EXPECT_EQ(pc.AttrAt(10, 24 + 3 + 11), kAvailable);
  // Column 39 is the first cell past the 12 of team 10, so 0x07 here shows that the team's colour
  // stops with its label.
  EXPECT_EQ(pc.AttrAt(10, 24 + 3 + 12), 0x07);
  // The top bit of an attribute makes it blink: 0xF0 is 0x70 plus 0x80.
  EXPECT_EQ(pc.AttrAt(20, 6), 0xF0);  // F10 blinks black on white
  EXPECT_EQ(pc.AttrAt(20, 9), kAvailable);
  EXPECT_EQ(pc.AttrAt(23, 17), 0x0F);
  EXPECT_EQ(pc.AttrAt(22, 15), 15);
  EXPECT_EQ(pc.AttrAt(24, 80), 15);
  // The digits were blanked before the text comparison, so the clock is checked through its
  // settings; column 68 lies inside the box that spans 66 to 80.
  EXPECT_TRUE(pc.clock.installed);
  EXPECT_EQ(pc.clock.row, 23);
  EXPECT_EQ(pc.clock.col, 68);
  EXPECT_EQ(pc.clock.attr, 15);
  // The pick itself clears the colour, although the grid on screen still shows the name as it was
  // drawn.
  EXPECT_EQ(state.model.PickerColour[17], 0);
}

TEST(TeamPicker, KeysNameTeamsOthersBeep) {
  struct Case {
    const char* keys;
    int team;
    int beeps;
  };
  // The last script has 13 refused keys before the 1. Among them are the neighbours of the
  // accepted ranges: 0 and 3 around 1 and 2, [ after Z, and ` and { around a to z.
  for (const Case& c :
       {Case{"keys a", 1, 0}, Case{"keys Z", 26, 0}, Case{"keys z", 26, 0}, Case{"keys 1", 27, 0},
        Case{"keys 2", 28, 0}, Case{"keys 0 3 9 Enter Esc Space - [ ` { F1 Left Backspace 1", 27, 13}}) {
    ScriptedState run(c.keys);
    EXPECT_EQ(PickTeam(run.state(), 6, PickerMode::kFull), c.team) << c.keys;
    EXPECT_EQ(run.TakeBeeps(), c.beeps) << c.keys;
  }
}

TEST(TeamPicker, ChosenTeamBeepsAndItsNameIsInvisibleOnRedraw) {
  // Given COWBOYS chosen, when the picker is drawn again, its key label
  // still shows, its name is black on black, and both Q and q beep.
  ScriptedState run("keys q\nkeys Q q r");
  auto& state = run.state();
  ASSERT_EQ(PickTeam(state, 6, PickerMode::kFull), 17);
  // The script goes on where the first call stopped: Q and q are refused, then r ends this call
  // with team 18.
  EXPECT_EQ(PickTeam(state, 6, PickerMode::kFull), 18);
  EXPECT_EQ(run.TakeBeeps(), 2);
  auto& pc = run.pc();
  // Team 17 is the first of the fifth grid row: 6 + 2 * 4 = 14.
  for (int col = 6; col <= 8; ++col) EXPECT_EQ(pc.AttrAt(14, col), kKeyLabel);
  for (int col = 9; col <= 20; ++col) EXPECT_EQ(pc.AttrAt(14, col), kInvisible) << col;
  // The team chosen last is not redrawn: its name shows until the next grid.
  for (int col = 27; col <= 38; ++col) EXPECT_EQ(pc.AttrAt(14, col), kAvailable) << col;
}

TEST(TeamPicker, KeysOnlyDrawsNoFooterAndLeavesThePreviousOne) {
  ScriptedState run("keys a\nkeys b");
  auto& state = run.state();
  ASSERT_EQ(PickTeam(state, 6, PickerMode::kFull), 1);
  const std::string footer = run.Rows(20, 24);
  // The full picker has left its clock installed. It is switched off here, or the check below
  // could not tell whether the second picker started one.
  services::ShowClock(run.pc(), 0, 0, 0, 0);
  EXPECT_EQ(PickTeam(state, 6, PickerMode::kKeysOnly), 2);
  EXPECT_EQ(run.Rows(20, 24), footer);
  EXPECT_FALSE(run.pc().clock.installed);  // no clock started
  // Team 1, taken by the first call, is drawn black by the second grid.
  EXPECT_EQ(run.pc().AttrAt(6, 9), kInvisible);

  // A fresh screen shows that nothing is drawn below the grid: from row 4 the seven team rows end
  // at row 16, so 17 to 25 must stay blank.
  ScriptedState fresh("keys c");
  EXPECT_EQ(PickTeam(fresh.state(), 4, PickerMode::kKeysOnly), 3);
  std::string blank_rows;
  for (int row = 17; row <= 25; ++row) blank_rows += std::string(80, ' ') + "\n";
  EXPECT_EQ(fresh.Rows(17, 25), blank_rows);
  EXPECT_FALSE(fresh.pc().clock.installed);
}

TEST(TeamPicker, ListOnlyDrawsTheGridAndReturnsAtOnce) {
  // An empty script: a key read would end the run.
  ScriptedState run("");
  auto& state = run.state();
  // Marks team 5 as chosen without a key. From start row 4 it stands on row 6, where its name must
  // come out black.
  state.model.PickerColour[5] = 0;
  EXPECT_EQ(PickTeam(state, 4, PickerMode::kListOnly), 0);
  EXPECT_EQ(run.Rows(4, 4), "      A  49ERS          B  BEARS          C  COLTS          D  BRONCOS          \n");
  EXPECT_EQ(run.Rows(16, 16), "      Y  STEELERS       Z  CHARGERS       1  SAINTS         2  CHIEFS           \n");
  EXPECT_EQ(run.pc().AttrAt(6, 10), kInvisible);
  // The F10 line belongs 14 rows below the start row, here row 18; the default attribute shows
  // that it was not drawn.
  EXPECT_EQ(run.pc().AttrAt(18, 6), 0x07);  // no footer
}

TEST(TeamPicker, GameFrameFooterShowsTheAtFrameInsteadOfThePrompt) {
  ScriptedState run("keys e");
  auto& state = run.state();
  EXPECT_EQ(PickTeam(state, 4, PickerMode::kGameFrame), 5);
  EXPECT_EQ(run.Rows(18, 25),
            "     F10 Exit ZTL                                                               \n"
            "                                                                                \n"
            "                                                                                \n"
            "                 ┌────────────┐                ┌────────────┐                   \n"
            "                 │            │                │            │                   \n"
            "                 └────────────┘     - AT -     └────────────┘                   \n"
            "                                                                                \n"
            "                                                                                \n");
  EXPECT_FALSE(run.pc().clock.installed);
  // Inside the left team bar, which spans columns 18 to 31; 112 is 0x70.
  EXPECT_EQ(run.pc().AttrAt(22, 20), 112);
}

TEST(TeamPicker, PlayoffInversionLeavesExactlyTheEnteredTeams) {
  ScriptedState run("keys a q 1 2 m z k g");
  auto& state = run.state();
  // The team numbers of the scripted keys in order: letters count from a = 1, and the digits 1 and
  // 2 are teams 27 and 28.
  const std::vector<int> chosen = {1, 17, 27, 28, 13, 26, 11, 7};
  for (int expected : chosen) EXPECT_EQ(PickTeam(state, 6, PickerMode::kFull), expected);
  MakePlayoffTeamsAvailable(state);
  // Looks at the 28 teams one by one, so that a team wrongly left available shows up as well as an
  // entered one that is missing.
  for (int t = 1; t <= 28; ++t) {
    const bool entered = std::find(chosen.begin(), chosen.end(), t) != chosen.end();
    EXPECT_EQ(state.model.PickerColour[static_cast<std::size_t>(t)], entered ? 3 : 0) << t;
  }
}

TEST(TeamPicker, DataEntryHeading) {
  ScriptedState run("");
  DataEntryHeading(run.state());
  EXPECT_EQ(run.Rows(1, 4),
            "                ┌─────────────────────────────────────────┐                     \n"
            "                │  * * * *  D A T A   E N T R Y  * * * *  │                     \n"
            "                └─────────────────────────────────────────┘                     \n"
            "                                                                                \n");
  EXPECT_EQ(run.pc().AttrAt(1, 17), 6);
  EXPECT_EQ(run.pc().AttrAt(2, 19), 0x70);
  EXPECT_EQ(run.pc().AttrAt(2, 57), 0x70);
  // The inverse strip runs from column 19 to 57, leaving one plain cell before the frame on either
  // side.
  EXPECT_EQ(run.pc().AttrAt(2, 58), 0x07);
  // The heading must leave 3 on 0 as the current colours, whatever it used for its own text.
  EXPECT_EQ(run.pc().foreground, 3);
  EXPECT_EQ(run.pc().background, 0);
}

}  // namespace
}  // namespace entry
