// The two fixed-width formats and the rates of the review's statistics.
#pragma once

#include <string>

namespace review {

/// "###.#": five characters, rounded to one decimal, blanks in front
/// (0 -> "  0.0", 66.6 -> " 66.6", 100 -> "100.0"); a value too wide for
/// the field is written whole with "%" in front.
std::string FormatRate(float percent);
/// "+$$##,###.##": twelve characters, the sign, "$" before the first digit,
/// comma groups, two decimals rounded half away from zero, blanks in front
/// (-110 -> "    -$110.00", 1234.5 -> "  +$1,234.50"); a million or more is
/// written whole with "%" in front, unpadded.
std::string FormatMoney(float dollars);
/// A week rate (a fraction) as shown: INT(rate x 1000) / 10, the product
/// rounded to single first, so 7 of 10 shows 70.0. (Cut in double, the
/// single .7, which is .69999999, would show 69.9: a user counts seven of
/// ten as 70 %.)
float ShownWeekRate(float fraction);
/// A year rate: INT(won / decided x 1000) / 10, worked in double, so 2 of
/// 3 is 66.6 (cut, not rounded). `decided` must not be 0.
float YearRate(float won, float decided);

}  // namespace review
