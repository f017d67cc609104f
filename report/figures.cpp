/*
 * Three small calculations over plain values; the two that divide by a count return nothing when
 * it is zero, so callers must check before dereferencing.
 */
#include "report/figures.h"

#include <cmath>

namespace report {

std::optional<double> WinRate(const Record& r) {
  if (r.Decided() == 0) return std::nullopt;
  return static_cast<double>(r.won) / r.Decided();
}

double BreakEven(double vig) { return (1 + vig) / (2 + vig); }

std::optional<double> MeanAbsoluteError(const MethodMargins& m) {
  if (m.games.empty()) return std::nullopt;
  double sum = 0;
  for (const Margin& g : m.games) sum += std::fabs(g.predicted - g.real);
  return sum / static_cast<double>(m.games.size());
}

}  // namespace report
