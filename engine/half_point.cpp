#include "engine/half_point.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

// A line is taken when the screens show it as a whole number or one ending
// in ".5": the shown text has seven significant digits, so a value that
// rounds to a whole or half number there is taken too. Lines are checked
// once a game in the replay, so the check builds no text.
bool IsHalfPointLine(float line) {
  const double x = line;
  if (!std::isfinite(x) || x == 0) return true;  // shown as " NaN", " Inf", " 0": no point
  const double size = std::fabs(x);
  // Every multiple of a half below 10^6 is shown exactly, and one from 10^6
  // up to 10^7 rounds to a whole number: the common case needs no digits.
  if (size < 1e7 && std::floor(size * 2) == size * 2) return true;

  // The shown digits: seven significant, rounded, trailing zeros dropped.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", size);
  char digits[7];
  digits[0] = buf[0];
  for (int i = 1; i < 7; ++i) digits[i] = buf[i + 1];
  int count = 7;
  while (count > 1 && digits[count - 1] == '0') --count;
  const int exponent = std::atoi(buf + 9);

  // 10^7 and up is shown with an exponent, whose text never ends in ".5":
  // taken only without a point.
  if (exponent >= 7) return count == 1;
  // Below that the point follows exponent + 1 whole digits (none below 1).
  const int whole = exponent + 1;
  return count <= whole || (count == whole + 1 && digits[count - 1] == '5');
}

}  // namespace engine
