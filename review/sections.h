// The section of this folder that the main menu opens.
#pragma once

#include "ui/run_state.h"

namespace review {

/// F4: the week in review's intro card, the warning for an old stored week,
/// then the review. Returns to the main menu.
void WeekReviewSection(ui::RunState& state);

}  // namespace review
