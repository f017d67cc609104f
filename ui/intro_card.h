// The full-screen card that introduces a section before the user presses
// Enter.
#pragma once

#include <string>

#include "ui/run_state.h"

namespace ui {

/// Draws the card: a 32-character title, three 44-character lines, the
/// "Press <Enter>" box, frames and shadows.
void DrawIntroCard(ui::RunState& state, const std::string& title, const std::string& line1, const std::string& line2,
                   const std::string& line3);
/// Waits on a card: true for Enter, false for Esc; other keys beep.
bool WaitIntroKey(ui::RunState& state);

}  // namespace ui
