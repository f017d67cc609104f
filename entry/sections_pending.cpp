/*
 * Both sections answer with one beep and return at once.
 */
#include "entry/sections.h"

namespace entry {
void DataEntrySection(frame::RunState& state) { state.pc.Beep(); }
void GameSelectionSection(frame::RunState& state) { state.pc.Beep(); }
}  // namespace entry
