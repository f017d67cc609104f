// A won-lost-tied record against the spread. Ties (pushes) are no action:
// the rate is won / (won + lost), and there is none while nothing was
// decided. The screens show a rate cut, not rounded, to a tenth of a
// percent (2 of 3 is 66.6), and so does every tool that prints one that way.
#pragma once

#include <optional>
#include <string>

#include "engine/outcome.h"

namespace engine {

/// INT(won / decided x 1000), worked in double: the rate in tenths of a
/// percent, cut. `decided` must not be 0.
long long CutTenths(double won, double decided);

struct Record {
  int won = 0, lost = 0, tied = 0;

  int Decided() const { return won + lost; }
  int Total() const { return won + lost + tied; }
  /// won / (won + lost); nothing when no game was decided.
  std::optional<double> Rate() const;
  /// Counts one outcome; kNone counts nowhere.
  void Add(Outcome outcome);
  Record& operator+=(const Record& other);
  bool operator==(const Record&) const = default;
};

/// "won-lost-tied": "9-7-1".
std::string RecordText(const Record& record);
/// The rate cut to a tenth, with the percent sign: "58.3 %" (7 of 12);
/// nothing when no game was decided.
std::optional<std::string> CutRateText(const Record& record);

}  // namespace engine
