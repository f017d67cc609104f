/*
 * Shows a fatal error and ends the program by throwing, and turns typed digits into a number.
 */
#include "frame/widgets.h"

#include "toolkit/screen.h"

namespace frame {

using toolkit::Color;
using toolkit::Locate;
using toolkit::Print;

void FatalMessage(RunState& state, int row, int col, int background, const std::string& text) {
  auto& pc = state.pc;
  Locate(pc, row, col);
  Color(pc, 31, background);
  Print(pc, "ERROR:");
  Color(pc, 7, background);
  Print(pc, text);
  toolkit::LineBreak(pc);
  Locate(pc, 24, 1);
  pc.print_screen_status = 0;
  // The throw means no caller runs on past a fatal message.
  throw toolkit::ProgramEnd{0};
}

// The leading blank separates it from "ERROR:".
std::string FileMissingText(const std::string& name) { return " File \"" + name + "\" Is Not Found"; }

// Stops at the first non-digit: "12 3" gives 12, empty text 0.
int DigitValue(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace frame
