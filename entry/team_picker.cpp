#include "entry/team_picker.h"

#include <string>

#include "picks/game_frame.h"
#include "season/season_model.h"
#include "services/screen.h"
#include "services/services.h"

namespace entry {

namespace colour = services::colour;

using services::PrintAt;

namespace {

// The key of team t: its letter for teams 1-26, the digits 1 and 2 for 27
// and 28.
char PickerKey(int t) { return t <= 26 ? static_cast<char>('A' + t - 1) : static_cast<char>('1' + t - 27); }

// A blank, the upper-case name and trailing blanks: 13 characters for
// teams 1-9, 12 for the rest. The labels are fixed; the game selection's
// title-case names in the team table never show here.
std::string NameLabel(int t) {
  std::string label = " " + std::string(season::kTeamNames[static_cast<std::size_t>(t)]);
  label.resize(t <= 9 ? 13 : 12, ' ');
  return label;
}

// The team a key names, or 0.
int TeamOfKey(const pc::Key& key) {
  if (key.Extended()) return 0;
  const int c = key.ch;
  if (c >= 'A' && c <= 'Z') return c - 64;
  if (c >= 'a' && c <= 'z') return c - 96;
  if (c == '1') return 27;
  if (c == '2') return 28;
  return 0;
}

void DrawGrid(ui::RunState& state, int start_row) {
  auto& pc = state.pc;
  for (int t = 1; t <= season::kTeams; ++t) {
    const int row = start_row + 2 * ((t - 1) / 4);
    const int col = 6 + 18 * ((t - 1) % 4);
    PrintAt(pc, row, col, std::string{' ', PickerKey(t), ' '}, colour::kBlack, colour::kGrey);
    services::Color(pc, state.model.PickerColour[static_cast<std::size_t>(t)], 0);
    services::Print(pc, NameLabel(t));
  }
}

void DrawFooter(ui::RunState& state, int start_row, PickerMode mode) {
  auto& pc = state.pc;
  DrawExitKey(pc, start_row + 14);
  if (mode == PickerMode::kGameFrame) {
    // Choosing a game's visitor: the two team bars take the place of the
    // prompt, and no clock runs.
    picks::DrawAtFrame(state.pc);
    return;
  }
  PrintAt(pc, 23, 17, "Press The Corresponding Key To Choose A Team", colour::kWhite, colour::kBlack);
  services::DrawBox(pc, {22, 15, 24, 62}, services::BoxStyle::kSingle, services::attr::kWhiteOnBlack);
  services::DrawBox(pc, {22, 66, 24, 80}, services::BoxStyle::kSingle, services::attr::kWhiteOnBlack);
  services::ShowClock(pc, 23, 68, services::attr::kWhiteOnBlack, 1);
}

}  // namespace

int PickTeam(ui::RunState& state, int start_row, PickerMode mode) {
  DrawGrid(state, start_row);
  if (mode == PickerMode::kListOnly) return 0;
  if (mode == PickerMode::kFull || mode == PickerMode::kGameFrame) DrawFooter(state, start_row, mode);
  auto& pc = state.pc;
  for (;;) {
    const int t = TeamOfKey(pc.WaitKey());
    if (t == 0 || state.model.PickerColour[static_cast<std::size_t>(t)] == 0) {
      pc.Beep();
      continue;
    }
    // The screen is not redrawn: the chosen name shows until the next
    // drawing of the grid.
    state.model.PickerColour[static_cast<std::size_t>(t)] = 0;
    return t;
  }
}

void MakeAllTeamsAvailable(ui::RunState& state) {
  for (int t = 1; t <= season::kTeams; ++t) state.model.PickerColour[static_cast<std::size_t>(t)] = 3;
}

void MakePlayoffTeamsAvailable(ui::RunState& state) {
  for (int t = 1; t <= season::kTeams; ++t) {
    int& colour = state.model.PickerColour[static_cast<std::size_t>(t)];
    colour = colour == 0 ? 3 : 0;
  }
}

void DrawExitKey(pc::VirtualPc& pc, int row) {
  PrintAt(pc, row, 6, "F10", colour::kBlink + colour::kBlack, colour::kGrey);
  services::Color(pc, colour::kCyan, colour::kBlack);
  services::Print(pc, " Exit ZTL");
}

void DataEntryHeading(ui::RunState& state) {
  auto& pc = state.pc;
  services::Cls(pc);
  services::DrawBox(pc, {1, 17, 3, 59}, services::BoxStyle::kSingle, services::attr::kBrownOnBlack);
  PrintAt(pc, 2, 19, " * * * *  D A T A   E N T R Y  * * * * ", colour::kBlack, colour::kGrey);
  services::Color(pc, colour::kCyan, colour::kBlack);
}

}  // namespace entry
