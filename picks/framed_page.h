// The framed pages the game run and the plays summary print, each with its
// own "Printing The Screen..." notice.
#pragma once

#include <string>

#include "pc/virtual_pc.h"

namespace picks {

enum class FramedPage { kGameRun, kPlaysSummary };

/// Prints the screen as a framed page (services/printer.h) under the
/// notice of `which`: blinking on the game run, steady and wider on the
/// plays summary.
void PrintFramedPage(pc::VirtualPc& pc, FramedPage which, const std::string& star_line);

}  // namespace picks
