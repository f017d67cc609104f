// The data files supplied with the program, built from data/*.csv when the
// program is built (tools/make_data): the 1990 calendar and the 1989
// season's team totals.
#pragma once

#include <cstdint>
#include <vector>

namespace season {

/// The bytes of SCHEDULE.90: 21 week records, then the 224 games.
std::vector<std::uint8_t> BundledSchedule();
/// The bytes of 1989FOOT.DAT: the 28 team records.
std::vector<std::uint8_t> BundledPreviousSeason();

}  // namespace season
