// The sections of this folder that the main menu opens. Each shows its
// intro card first; Esc there goes back to the main menu, and a section run
// through ends with the week saved and the quit path next.
#pragma once

#include "ui/next_step.h"
#include "ui/run_state.h"

namespace entry {

/// F1: the data entry section, which goes on into the game selection.
ui::NextStep DataEntrySection(ui::RunState& state);
/// F2: the game selection section.
ui::NextStep GameSelectionSection(ui::RunState& state);

}  // namespace entry
