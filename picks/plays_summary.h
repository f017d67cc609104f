// The weekly plays summary: the week's games are saved to the season file
// as one unit, then the program's plays of the week are listed, can be
// printed, and the program run ends through the quit path.
#pragma once

#include "ui/run_state.h"

namespace picks {

/// Saves the week, shows the summary and waits: P prints the screen, C or
/// Enter goes on. The run then ends: the caller's next step is the quit path.
void WeeklyPlaysSummary(ui::RunState& state);

}  // namespace picks
