/*
 * Answers a call to open the section with a beep alone.
 */
#include "picks/sections.h"

namespace picks {
void RunStoredGamesSection(frame::RunState& state) { state.pc.Beep(); }
}  // namespace picks
