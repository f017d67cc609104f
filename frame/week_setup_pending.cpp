#include "frame/frame.h"

namespace frame {
// Until the week set-up is built: week 1, nothing stored, F10 armed where
// the set-up begins.
void WeekSetup(RunState& state) {
  state.pc.ArmQuitKey();
  state.week.WeekNumber = 1;
  state.week.WeekState = 0;
}
}  // namespace frame
