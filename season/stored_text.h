// Counts and settings that the season file keeps as text, and the one way
// such text is read back as a number.
//
// A count is stored as the last two characters of its number text: a blank
// and the digit below 10 (" 7"), the two digits up to 99 ("12"). The week
// record's settings are four characters: the last character of the vig's
// number text ("1" for .1, "0" for 0), the week as such a two-character
// count, and the last character of the statistics mode's text.
#pragma once

#include <string>

namespace season {

/// Two-character count text: the last two characters of the number's text
/// (" 7", "12"; -3 gives "-3").
std::string CountText(int n);
/// The four characters of WeekSettings: vig ("1" for 10 %, "0" for 0 %),
/// week as two characters, statistics mode. Vig .1, week 7, mode 1 give
/// "1 71".
std::string WeekSettingsText(float vig, int week, int stats_mode);
/// A text read as a number the way BASIC's VAL reads it: blanks are
/// ignored, then an optional sign, digits and one decimal point are read up
/// to the first other character; nothing read gives 0. Never throws.
double Val(const std::string& text);

}  // namespace season
