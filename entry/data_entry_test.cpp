#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry/sections.h"
#include "season/datafiles.h"
#include "season/season_model.h"
#include "tests/testing/scripted_state.h"

namespace entry {
namespace {

using scenario::ScriptedState;

// A FOOTBALL.DAT of 45 records whose teams all have statistics, so that
// Enter keeps every stored value.
std::vector<std::uint8_t> SeasonWithStats() {
  std::vector<std::uint8_t> bytes;
  for (int r = 1; r <= season::kSeasonRecords; ++r) {
    season::Record record;
    if (r <= season::kTeams) {
      season::TeamRecord team;
      team.TeamRecordName = season::kTeamNames[static_cast<std::size_t>(r)];
      team.stats = {100, 200, 300, 400, 10, 20};
      team.Into(record);
    }
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

TEST(DataEntrySection, PlayoffWeekAsksItsTeamsAndTheSelectionOffersOnlyThem) {
  // Given week 18 (8 teams), when 8 teams are entered, the game selection
  // that follows offers exactly those 8 in its picker.
  const std::string entered = "cqk1emvx";
  std::string script = "keys Enter\n";
  for (char k : entered) script += std::string("keys ") + k + " Enter Enter Enter Enter Enter Enter Enter\n";
  script += "keys Enter\n";  // the game selection's card
  script += "keys a 2 Q\n";  // not entered, not entered, entered
  ScriptedState run(script);
  auto& state = run.state();
  state.week.WeekNumber = 18;
  state.week.TeamSlots = 8;
  state.week.CurrentGames = 14;
  // A pass of an earlier section left teams chosen: the section starts
  // with every team available again.
  for (int t = 1; t <= 28; t += 2) state.model.PickerColour[static_cast<std::size_t>(t)] = 0;
  run.drive().Put(season::kSeasonFile, SeasonWithStats());

  // The run ends where the script does, at the home team's key read.
  EXPECT_THROW(DataEntrySection(state), pc::ProgramEnd);
  EXPECT_EQ(run.Count("write"), 8);
  EXPECT_EQ(run.Count("beep"), 2);  // "a" and "2"
  EXPECT_EQ(state.selection.ChosenVisitor, 17);
  EXPECT_TRUE(state.selection.playoff_teams_ready);
  const std::vector<int> teams = {3, 17, 11, 27, 5, 13, 22, 24};
  for (int t = 1; t <= 28; ++t) {
    const bool offered = std::find(teams.begin(), teams.end(), t) != teams.end() && t != 17;
    EXPECT_EQ(state.model.PickerColour[static_cast<std::size_t>(t)], offered ? 3 : 0) << t;
    // The game selection's picker (grid from row 4), drawn again for the
    // home team, shows only the entered teams' names but the visitor's.
    const int row = 4 + 2 * ((t - 1) / 4), col = 6 + 18 * ((t - 1) % 4);
    EXPECT_EQ(run.pc().AttrAt(row, col + 4), offered ? 0x03 : 0x00) << t;
  }
}

// The picker under the heading keeps the game frame's two team bars after
// a selection or a re-run that left no visitor picked; otherwise it shows
// its prompt.
TEST(DataEntrySection, PickerFooterFollowsWhatTheSelectionLeft) {
  struct Case {
    int game_phase, chosen_visitor;
    bool game_frame;
  } cases[] = {{0, 0, false}, {1, 0, true}, {1, 17, false}};
  for (const auto& c : cases) {
    ScriptedState run("keys Enter\n");  // the card; the run ends at the picker
    auto& state = run.state();
    state.selection.GamePhase = c.game_phase;
    state.selection.ChosenVisitor = c.chosen_visitor;
    run.drive().Put(season::kSeasonFile, SeasonWithStats());
    EXPECT_THROW(DataEntrySection(state), pc::ProgramEnd);
    EXPECT_EQ(run.Rows(23, 23).find("- AT -") != std::string::npos, c.game_frame) << c.game_phase << c.chosen_visitor;
    EXPECT_EQ(run.Rows(23, 23).find("Press The Corresponding Key") != std::string::npos, !c.game_frame)
        << c.game_phase << c.chosen_visitor;
  }
}

}  // namespace
}  // namespace entry
