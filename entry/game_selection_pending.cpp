#include "entry/sections.h"

namespace entry {
// Until the game selection is built.
void GameSelectionSection(frame::RunState& state) { state.pc.Beep(); }
}  // namespace entry
