// The section of this folder that the main menu opens.
#pragma once

#include "ui/next_step.h"
#include "ui/run_state.h"

namespace review {

/// F4: the week in review's intro card, the warning for an old stored week,
/// then the review. The main menu is next.
ui::NextStep WeekReviewSection(ui::RunState& state);

}  // namespace review
