// Axes of the charts: a linear map from figures to drawing units, and round
// tick steps (1, 2 or 5 times a power of ten) that cover the figures.
#pragma once

#include <vector>

namespace report {

struct Ticks {
  double lo = 0, hi = 1;  ///< the axis' ends: multiples of step
  double step = 1;
  std::vector<double> values;  ///< lo, lo + step, ... hi
};

/// Ticks covering [lo, hi] in about `count` steps of at least `min_step`.
/// An empty range (lo == hi) is widened around its value so the axis never
/// has zero length. lo and hi may come in either order.
Ticks NiceTicks(double lo, double hi, int count, double min_step = 0);

/// Maps [d0, d1] onto [r0, r1] linearly (r1 < r0 for an axis that grows
/// upwards on the page). d0 must differ from d1.
class LinearScale {
 public:
  LinearScale(double d0, double d1, double r0, double r1);
  double operator()(double value) const { return r0_ + (value - d0_) * factor_; }

 private:
  double d0_, r0_, factor_;
};

/// The centre of slot `index` of `count` equal slots across [r0, r1], for
/// one column per week or per season.
double SlotCentre(int index, int count, double r0, double r1);

}  // namespace report
