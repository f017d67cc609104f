// The one echoing line input: a number typed on a line, as the spread is
// entered. Characters 32-126 are echoed at the cursor in the current
// colours up to column 80, Backspace takes the last one back, Enter ends the
// line and every other key beeps. A line that is no number answers "Redo
// from start" on the next row and asks again with "? " below it; the rows
// scroll as printing does.
#pragma once

#include <string>

#include "pc/virtual_pc.h"

namespace services {

/// Reads a typed line as a number: leading and trailing blanks ignored, an
/// optional sign, digits with at most one point and at least one digit
/// ("+7", ".5", "5." are numbers). An empty line, an exponent, anything
/// else, or a value too large to be held as a single is no number (false,
/// `value` untouched).
bool ParseNumberLine(const std::string& line, float& value);

/// The echoed line up to Enter (the cursor then moves to column 1 of the
/// next row). The cursor shows while the line is typed.
std::string InputLine(pc::VirtualPc& pc);

/// "? " at the cursor, then lines until one reads as a number.
float InputNumber(pc::VirtualPc& pc);

}  // namespace services
