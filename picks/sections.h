// The section of this folder that the main menu opens.
#pragma once

#include "ui/run_state.h"

namespace picks {

/// F3: the intro card of "Run This Weeks Games", then the stored games of
/// the week run again. Returns only after Esc on the card.
void RunStoredGamesSection(ui::RunState& state);

}  // namespace picks
