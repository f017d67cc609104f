/*
 * Builds the value checks the tools' options share and reads year ranges. Each check pairs a
 * closure, which returns an empty string or the complaint to show, with the text for the help. The
 * closures only judge the text; the parser fills the variable.
 */
#include "commands/option_checks.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace commands {

namespace {

std::string Plain(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", std::floor(x) == x ? 0 : 1, x);
  return text;
}

std::string OutOfRange(const std::string& text, double low, double high) {
  return text + " is out of range: give " + Plain(low) + " to " + Plain(high);
}

}  // namespace

ValueCheck WholeIn(int low, int high, const std::string& units) {
  // Copies the bounds and units, since the check runs at parse time, after this call has returned.
  auto test = [=](const std::string& text) -> std::string {
    char* end = nullptr;
    // strtol tells overflow through errno and never clears it, so an old ERANGE would condemn a
    // good number.
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) {
      // Read again as a fraction to choose the message: "2.5" gets the one about whole units,
      // while "abc" and "3.0" get the general one.
      const double x = std::strtod(text.c_str(), &end);
      if (end != text.c_str() && *end == '\0' && std::isfinite(x) && std::floor(x) != x)
        return "only whole " + units + " are taken, got " + text;
      return "expected a whole number " + std::to_string(low) + " to " + std::to_string(high) + ", got '" + text + "'";
    }
    return n < low || n > high ? OutOfRange(text, low, high) : "";
  };
  return ValueCheck{test, "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]"};
}

ValueCheck NumberIn(double low, double high) {
  auto test = [=](const std::string& text) -> std::string {
    char* end = nullptr;
    const double x = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf"; nan would pass the range test below, as both comparisons
    // are false for it.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(x))
      return "expected a number " + Plain(low) + " to " + Plain(high) + ", got '" + text + "'";
    return x < low || x > high ? OutOfRange(text, low, high) : "";
  };
  return ValueCheck{test, "NUMBER in [" + Plain(low) + " - " + Plain(high) + "]"};
}

void AddMethodSettings(Options& options, int& hfa, int& previous_through, int& stats_from) {
  options.Add("--hfa", hfa, "home-field advantage, points 0-10 (default 3)")
      .TypeName("H")
      .Check(WholeIn(0, 10, "points"));
  options
      .Add("--previous-through", previous_through, "include the previous season in weeks 1 to P (default 5; 0 never)")
      .TypeName("P")
      .Check(WholeIn(0, 99, "weeks"));
  options.Add("--stats-from", stats_from, "enter the statistics from week S on (default 2)")
      .TypeName("S")
      .Check(WholeIn(1, 99, "weeks"));
}

bool ParseSeasons(const std::string& text, int& first, int& last) {
  char tail = 0;
  // The extra %c catches trailing text: "1985-1994x" converts three items, not two, and is
  // refused. "1985-" fails here with one and below with two.
  if (std::sscanf(text.c_str(), "%d-%d%c", &first, &last, &tail) == 2) return first <= last;
  if (std::sscanf(text.c_str(), "%d%c", &first, &tail) == 1) return (last = first), true;
  return false;
}

}  // namespace commands
