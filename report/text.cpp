/*
 * Turns the report's figures into text. The money functions share Dollars, which rounds the size
 * of the amount, and SignedDollars puts the sign on afterwards. A missing rate or percentage
 * becomes "-".
 */
#include "report/text.h"

#include <cmath>
#include <cstdio>

namespace report {

// Both methods' predicted margins on the same side of the line give a play
// on the other side: the program bets against its own forecast, which a
// reader of "BET FALCONS" under two scores that favour the Oilers needs told.
const char* const kPlayRule =
    "each on the side both methods expect to fall short of the line, against the program's own forecast";
const char* const kOppositeRule = "the other side of each play, the side both methods expect to cover";

// Each character is replaced once and nothing is recognised as already escaped, so text must pass
// through here a single time: "&amp;" would come out as "&amp;amp;".
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

// Digits of a whole number of units with comma groups: 1234567 -> "1,234,567".
std::string Grouped(long long units) {
  // A comma goes before a digit when the digits left, that one included, are a multiple of three.
  // The number must not be negative, as a minus sign would be counted as a digit; Dollars passes
  // sizes only.
  std::string digits = std::to_string(units);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Dollars(double dollars, bool cents) {
  // Rounding comes before the split into dollars and cents so that it can carry: 999.996 becomes
  // 100000 cents, hence "$1,000.00".
  const double scaled = std::round(std::fabs(dollars) * (cents ? 100 : 1));
  const auto units = static_cast<long long>(scaled);
  std::string text = "$" + Grouped(cents ? units / 100 : units);
  if (cents) {
    char tail[8];
    std::snprintf(tail, sizeof tail, ".%02lld", units % 100);
    text += tail;
  }
  return text;
}

std::string SignedDollars(double dollars, bool cents) {
  const std::string text = Dollars(dollars, cents);
  // Comparing with the text of zero drops the sign from whatever rounds to nothing, so -0.004
  // gives "$0.00" and not "-$0.00".
  if (text == Dollars(0, cents)) return text;
  return (dollars < 0 ? "-" : "+") + text;
}

}  // namespace

std::string MoneyText(double dollars) { return SignedDollars(dollars, true); }

std::string MoneyTickText(double dollars) { return SignedDollars(dollars, false); }

std::string StakeText(double dollars) { return Dollars(dollars, true); }

std::string RateText(const Record& record) { return engine::CutRateText(record).value_or("-"); }

std::string PercentText(std::optional<double> fraction) {
  if (!fraction) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", *fraction * 100);
  return text;
}

std::string SkippedGamesNote(int games, int no_line, int no_data) {
  // Without the check on `games`, a week of no games would equal a count of 0 and be reported as
  // "no line".
  if (games > 0 && no_line == games) return "no line";
  if (games > 0 && no_data == games) return "no team data";
  std::string note;
  if (no_line) note += std::to_string(no_line) + " no line";
  if (no_data) note += std::string(note.empty() ? "" : ", ") + std::to_string(no_data) + " no team data";
  return note;
}

std::string LineText(double line) {
  // Working in whole tenths settles the form before printing: -3.5 is -35 and keeps its decimal, 7
  // is 70 and prints as "+7". Values that round to zero, -0.0 among them, leave early without a
  // sign.
  const double tenths = std::round(line * 10);
  if (tenths == 0) return "0";
  char text[32];
  if (std::fmod(tenths, 10) == 0)
    std::snprintf(text, sizeof text, "%+.0f", tenths / 10);
  else
    std::snprintf(text, sizeof text, "%+.1f", tenths / 10);
  return text;
}

}  // namespace report
