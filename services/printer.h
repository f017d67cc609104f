// Printing the text screen on the first parallel printer, framed by
// asterisk lines, one screen per page.
//
// The printer status byte (what the BIOS printer service returns):
//   bit 0 time-out  3 I/O error  4 selected  5 out of paper  6 acknowledge
//   7 not busy
// A byte was taken when (status | 80h) & BFh is 90h. Only printer 1 exists.
#pragma once

#include <string>

#include "pc/virtual_pc.h"

namespace services {

/// Sends a blank and a backspace; true when both were taken.
bool PrinterReady(pc::VirtualPc& pc, int printer = 1);
/// Sends the character byte of every cell, unchanged, row by row (25 rows;
/// on an EGA or VGA the BIOS rows byte + 1), CR LF after each row; sets
/// `printer` to -1 and stops at the first character not taken. The virtual
/// PC has one display page, so `page` (-1 the active one) always reads it.
void PrintScreen(pc::VirtualPc& pc, int& printer, int page = 0);
/// The "Printer Not Ready..." wait on row 22 + shade (in colours on
/// background `shade`): "Y" once the printer is ready, "N" when the user
/// gives up with Esc. After more than 8 seconds (counted in ticks, so across
/// midnight too) it asks for Enter, ignoring every other key, and starts
/// again. Leaves the colours 7 on `shade` (15 after the Enter prompt).
std::string PrinterWait(pc::VirtualPc& pc, int shade = 0);

/// The notice a framed page shows on row 22 from column 47 while it prints.
struct FramedNotice {
  std::string text;
  int foreground = 7;
  int background = 0;
  /// The last column erased (to attribute 0) once the page is printed.
  int erase_to_col = 80;
};

/// The framed page: 8 empty lines, `star_line`, an empty line, `star_line`,
/// 7 empty lines, the screen with `notice` on row 22, 7 empty lines, the
/// frame again and a line of only a form feed. The notice is erased
/// afterwards; the colours are left 7 on 0. Bytes the printer does not take
/// are lost; the page goes on.
void PrintFramedScreen(pc::VirtualPc& pc, const FramedNotice& notice, const std::string& star_line);

}  // namespace services
