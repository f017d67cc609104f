// The comparison as one self-contained page, like the other report pages:
// the accuracy table, the records against the spread with a fair coin's
// bands, the records by edge, the reliability of each predictor's cover
// probability, the train rates of every setting as grids, and the walk
// forward season by season.
#pragma once

#include <string>

#include "compare/comparison.h"

namespace compare {

std::string ComparisonPageHtml(const Comparison& c);

}  // namespace compare
