/*
 * Turns numbers into text and JSON values. Both JsonNumber overloads first try the value as an
 * integer, and the one for singles goes through the shortest text.
 */
#include "commands/json_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "report/text.h"

namespace commands {

namespace {

template <typename T>
std::string Shortest(T value) {
  // to_chars would write -0 as "-0".
  if (value == 0) return "0";  // -0 too
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

// Below 1e15 a whole number is exact in a 64-bit integer.
template <typename T>
bool WholeNumber(T value) {
  // Infinity equals its own floor but fails the bound, and NaN fails the equality, so neither
  // reaches the integer cast.
  return std::floor(value) == value && std::fabs(value) < T{1e15};
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

nlohmann::ordered_json JsonNumber(float value) {
  if (WholeNumber(value)) return static_cast<std::int64_t>(value);
  return std::strtod(Shortest(value).c_str(), nullptr);
}

nlohmann::ordered_json JsonNumber(double value) {
  if (WholeNumber(value)) return static_cast<std::int64_t>(value);
  return value;
}

std::string FixedText(double x, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

std::string SignedMoneyText(double dollars) {
  const std::string text = report::MoneyText(dollars);
  // A leading '$' means that MoneyText wrote no minus sign.
  return text[0] == '$' ? "+" + text : text;
}

}  // namespace commands
