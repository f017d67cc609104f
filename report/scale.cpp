#include "report/scale.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace report {

Ticks NiceTicks(double lo, double hi, int count, double min_step) {
  assert(count > 0 && std::isfinite(lo) && std::isfinite(hi));
  if (lo > hi) std::swap(lo, hi);
  if (lo == hi) {
    const double pad = std::max({1.0, std::fabs(lo) * 0.1, min_step});
    lo -= pad;
    hi += pad;
  }
  const double raw = (hi - lo) / count;
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
  step = std::max(step, min_step);
  Ticks t;
  t.step = step;
  // A small tolerance so a figure that is a multiple of the step, up to
  // rounding, does not add a step of empty axis.
  const double slack = step * 1e-9;
  t.lo = std::floor((lo + slack) / step) * step;
  t.hi = std::ceil((hi - slack) / step) * step;
  const int steps = static_cast<int>(std::lround((t.hi - t.lo) / step));
  for (int i = 0; i <= steps; ++i) {
    double v = t.lo + i * step;
    if (std::fabs(v) < slack) v = 0;  // never "-0"
    t.values.push_back(v);
  }
  return t;
}

LinearScale::LinearScale(double d0, double d1, double r0, double r1)
    : d0_(d0), r0_(r0), factor_((r1 - r0) / (d1 - d0)) {
  assert(d0 != d1);
}

double SlotCentre(int index, int count, double r0, double r1) {
  assert(count > 0);
  return r0 + (index + 0.5) * (r1 - r0) / count;
}

}  // namespace report
