// The frame a game is shown in, shared by the game selection and the game
// run: the "GAME #" heading, the two team bars with "- AT -" between them,
// and the clearing of the game area.
#pragma once

#include "pc/virtual_pc.h"

namespace picks {

/// Clears the screen and draws the heading of game n.
void DrawGameHeading(pc::VirtualPc& pc, int n);
/// The two team bars on rows 21-23 and "- AT -".
void DrawAtFrame(pc::VirtualPc& pc);
/// Clears rows 4-20 columns 3-70, rows 21-22 columns 36-43 and rows 24-25
/// columns 24-52.
void ClearGameArea(pc::VirtualPc& pc);

}  // namespace picks
