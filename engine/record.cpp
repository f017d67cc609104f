/*
 * Counts game outcomes and turns the counts into a rate or text. Ties are counted and printed but
 * stay out of the rate's divisor, and Rate and CutRateText both return nothing before a division
 * by 0 could happen.
 */
#include "engine/record.h"

#include <cmath>
#include <cstdio>

namespace engine {

long long CutTenths(double won, double decided) { return static_cast<long long>(std::floor(won / decided * 1000)); }

std::optional<double> Record::Rate() const {
  if (Decided() == 0) return std::nullopt;
  return static_cast<double>(won) / Decided();
}

void Record::Add(Outcome outcome) {
  if (outcome == Outcome::kWon) ++won;
  if (outcome == Outcome::kLost) ++lost;
  if (outcome == Outcome::kTied) ++tied;
}

Record& Record::operator+=(const Record& other) {
  won += other.won;
  lost += other.lost;
  tied += other.tied;
  return *this;
}

std::string RecordText(const Record& record) {
  return std::to_string(record.won) + "-" + std::to_string(record.lost) + "-" + std::to_string(record.tied);
}

std::optional<std::string> CutRateText(const Record& record) {
  if (record.Decided() == 0) return std::nullopt;
  const long long tenths = CutTenths(record.won, record.Decided());
  char text[32];
  // 7 won of 12 decided gives 583.33, cut to 583: 583 / 10 prints 58 and 583 % 10 prints 3.
  std::snprintf(text, sizeof text, "%lld.%lld %%", tenths / 10, tenths % 10);
  return std::string(text);
}

}  // namespace engine
