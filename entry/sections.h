// The sections of this folder that the main menu opens. Each shows its
// intro card first and returns only when the user goes back to the main
// menu (Esc on the card); otherwise it ends the program run.
#pragma once

#include "ui/run_state.h"

namespace entry {

/// F1: the data entry section, which goes on into the game selection.
void DataEntrySection(ui::RunState& state);
/// F2: the game selection section.
void GameSelectionSection(ui::RunState& state);

}  // namespace entry
