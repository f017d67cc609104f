/*
 * Turns counts and settings into the fixed-width text kept in the week record, and reads numbers
 * back from such text.
 */
#include "season/stored_text.h"

#include "services/number_text.h"

namespace season {

namespace {

char LastCharOfNumberText(float value) {
  const std::string text = services::NumberText(value);
  // Keeps the result one character wide even for empty text.
  return text.empty() ? '0' : text.back();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string CountText(int n) {
  std::string text = (n >= 0 ? " " : "") + std::to_string(n);
  // The last two characters are kept: 5 gives " 5", 12 gives "12", 100 gives "00".
  return text.substr(text.size() - 2);
}

std::string WeekSettingsText(float vig, int week, int stats_mode) {
  std::string text;
  text += LastCharOfNumberText(vig);
  text += CountText(week);
  text += LastCharOfNumberText(static_cast<float>(stats_mode));
  return text;
}

double Val(const std::string& text) {
  double value = 0;
  double scale = 1;  // place value of the next digit after the point
  bool negative = false, any_sign_or_digit = false, after_point = false;
  for (char c : text) {
    // Blanks are skipped even between digits, so "1 2" reads as 12.
    if (IsBlank(c)) continue;
    // A sign counts only before the first digit or point; later it ends the number.
    if ((c == '+' || c == '-') && !any_sign_or_digit && !after_point) {
      negative = c == '-';
      any_sign_or_digit = true;
    } else if (c == '.' && !after_point) {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      any_sign_or_digit = true;
      if (after_point) {
        // For ".25" the scale goes 0.1, then 0.01, adding 0.2 and 0.05.
        scale /= 10;
        value += (c - '0') * scale;
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

}  // namespace season
