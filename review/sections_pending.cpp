/*
 * Sounds one beep through the state's pc and returns at once.
 */
#include "review/sections.h"

namespace review {
void WeekReviewSection(frame::RunState& state) { state.pc.Beep(); }
}  // namespace review
