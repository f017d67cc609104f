// How numbers are shown and printed, in one place.
//
// The decimal text of a value is its shortest form with up to seven
// significant digits, no trailing zeros, a blank in front when it is not
// negative and a minus sign when it is, and no 0 before the point of a
// value between -1 and 1: 3 -> " 3", -2.5 -> "-2.5", 0.5 -> " .5", 1/30 ->
// " .03333334". Only at 10^7 or more in size is the exponent form
// " 1.234568E+07" used; -0 is " 0".
#pragma once

#include <string>

namespace services {

/// The decimal text of a single.
std::string NumberText(float value);
/// number(x): the decimal text and one blank.
std::string NumberField(float value);
/// signed(x): "+" and number(x) when x is above 0, else number(x).
std::string SignedField(float value);

}  // namespace services
