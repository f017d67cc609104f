// The section of this folder that the main menu opens.
#pragma once

#include "ui/next_step.h"
#include "ui/run_state.h"

namespace picks {

/// F3: the intro card of "Run This Weeks Games", then the stored games of
/// the week run again. The main menu after Esc on the card, else the quit
/// path once the week is saved.
ui::NextStep RunStoredGamesSection(ui::RunState& state);

}  // namespace picks
