#include "entry/sections.h"

namespace entry {
// Until the data entry section is built.
void DataEntrySection(frame::RunState& state) { state.pc.Beep(); }
}  // namespace entry
