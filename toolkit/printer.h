// Printing the text screen on the first parallel printer, framed by
// asterisk lines, one screen per page.
#pragma once

#include <string>

#include "toolkit/virtual_pc.h"

namespace toolkit {

/// Sends a blank and a backspace; true when both were taken.
bool PrinterReady(VirtualPc& pc, int printer = 1);
/// Sends every character of the page's 25 rows (CR LF after each row);
/// sets `printer` to -1 and stops at a failing character.
void PrintScreen(VirtualPc& pc, int& printer, int page = 0);
/// The "Printer Not Ready..." wait on row 22 + shade: "Y" once the printer
/// is ready, "N" when the user gives up with Esc.
std::string PrinterWait(VirtualPc& pc, int shade = 0);

enum class FramedScreen { kGameRun, kPlaysSummary };
/// The framed page: empty lines, asterisk frames, the screen with the
/// "Printing The Screen..." notice, a form feed.
void PrintFramedScreen(VirtualPc& pc, FramedScreen which, const std::string& star_line);

}  // namespace toolkit
