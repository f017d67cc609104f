// The team picker: the 28 teams in a grid of seven rows of four, each with
// its key (A-Z, 1, 2); a chosen team's name turns invisible.
#pragma once

#include "ui/run_state.h"

namespace entry {

enum class PickerMode {
  kFull,       ///< grid, footer with the prompt and the clock, then keys
  kGameFrame,  ///< grid, the game frame's team bars as footer, then keys (a game's visitor)
  kKeysOnly,   ///< grid, then keys (the second team of a game)
  kListOnly,   ///< grid only; returns at once
};

/// Draws the grid from `start_row` and, but for list-only mode, waits for
/// the key of an available team, which becomes unavailable; returns its
/// number (0 in list-only mode).
int PickTeam(ui::RunState& state, int start_row, PickerMode mode);
/// Every team becomes available again.
void MakeAllTeamsAvailable(ui::RunState& state);
/// Every chosen team becomes available and every available one chosen, so
/// that the game selection of a play-off week offers exactly the teams whose
/// data were just entered.
void MakePlayoffTeamsAvailable(ui::RunState& state);
/// The blinking "F10" and " Exit ZTL" under a list of teams or games, at
/// column 6 of `row`; the colours are left 3 on 0.
void DrawExitKey(pc::VirtualPc& pc, int row);
/// The data-entry heading above the picker.
void DataEntryHeading(ui::RunState& state);

}  // namespace entry
