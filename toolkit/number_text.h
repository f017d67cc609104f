// How numbers are shown and printed, in one place.
//
// The decimal text of a value is its shortest form with up to seven
// significant digits, no trailing zeros, a blank in front when it is not
// negative and a minus sign when it is, and no 0 before the point of a
// value between -1 and 1: 3 -> " 3", -2.5 -> "-2.5", 0.5 -> " .5". At 10^7
// or more in size the exponent form " 1.234568E+07" is used, and so is it
// for a small value whose fixed form would need more than seven digits after
// the point (1e-8 -> " 1E-08", 1/30 -> " 3.333333E-02"); -0 is " 0".
#pragma once

#include <string>

namespace toolkit {

/// The decimal text of a single.
std::string NumberText(float value);
/// number(x): the decimal text and one blank.
std::string NumberField(float value);
/// signed(x): "+" and number(x) when x is above 0, else number(x).
std::string SignedField(float value);

}  // namespace toolkit
