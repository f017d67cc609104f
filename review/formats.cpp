/*
 * Formats rates and money to a fixed width and works out the rates to be shown. The two formatters
 * round to a whole number of tenths or cents first and take digits, sign and overflow from that
 * integer. The two rate functions cut to a tenth beforehand, so the later rounding in FormatRate
 * does not raise the figure.
 */
#include "review/formats.h"

#include <cmath>
#include <string>

namespace review {

namespace {

std::string PadLeft(const std::string& text, std::size_t width) {
  // The length is compared first because the unsigned subtraction would wrap for a longer text.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Whole dollars with a comma between groups of three digits.
std::string Grouped(long long whole) {
  std::string digits = std::to_string(whole);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string TwoDigits(long long n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

constexpr int kRateWidth = 5;
constexpr int kMoneyWidth = 12;
// One million dollars in cents. One cent less, "+$999,999.99", fills the twelve characters
// exactly.
constexpr long long kMillionCents = 100'000'000;

}  // namespace

std::string FormatRate(float percent) {
  // Rounded half away from zero to tenths; the sign follows the rounded
  // value, so -.04 is 0.0.
  const long long tenths = std::llround(std::fabs(double{percent}) * 10);
  std::string text = (percent < 0 && tenths > 0) ? "-" : "";
  text += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  // The width is judged after rounding: 999.96 becomes 10000 tenths and "1000.0", six characters,
  // so it is marked.
  if (text.size() > kRateWidth) return "%" + text;
  return PadLeft(text, kRateWidth);
}

std::string FormatMoney(float dollars) {
  const long long cents = std::llround(std::fabs(double{dollars}) * 100);
  std::string text = (dollars < 0 && cents > 0) ? "-$" : "+$";
  text += Grouped(cents / 100) + "." + TwoDigits(cents % 100);
  if (cents >= kMillionCents) return "%" + text;
  return PadLeft(text, kMoneyWidth);
}

float ShownWeekRate(float fraction) {
  const float per_mille = static_cast<float>(double{fraction} * 1000);
  return static_cast<float>(std::floor(double{per_mille}) / 10);
}

float YearRate(float won, float decided) { return static_cast<float>(std::floor(double{won} / decided * 1000) / 10); }

}  // namespace review
