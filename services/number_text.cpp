#include "services/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {

namespace {

constexpr int kDigits = 7;  // significant digits of a single

std::string ExponentText(int exponent) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return buf;
}

}  // namespace

std::string NumberText(float value) {
  const double x = value;
  if (std::isnan(x)) return " NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : " Inf";
  if (x == 0) return " 0";  // -0 as well

  // Seven significant digits, rounded, as "d.dddddde+XX".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*e", kDigits - 1, std::fabs(x));
  std::string digits;
  digits.push_back(buf[0]);
  digits.append(buf + 2, kDigits - 1);
  const int exponent = std::atoi(buf + kDigits + 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = x < 0 ? "-" : " ";
  // Seven digits before the point hold every whole number below 10^7; a
  // value that size or more takes the exponent. A small value keeps the
  // plain form however many zeros follow the point (1/30 is .03333334).
  if (exponent >= kDigits) {
    // d.dddddd, the point only when digits follow, then the exponent.
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + ExponentText(exponent);
  }
  if (exponent < 0) {
    // No 0 before the point: .5, .0001234
    return text + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const auto whole = static_cast<std::size_t>(exponent + 1);
  if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
  return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string NumberField(float value) { return NumberText(value) + " "; }

std::string SignedField(float value) { return value > 0 ? "+" + NumberField(value) : NumberField(value); }

}  // namespace services
