// The six statistics of a team record as the season tools' CSV files name
// them, in the record's order, with the statistics form's rule for each:
// every one but points scored refuses a total of 0.
#pragma once

#include <array>

#include "season/records.h"

namespace commands {

struct StatColumn {
  const char* name;           ///< the CSV column: "rushing_for"
  float season::TeamStats::*value;
  const char* zero_refused;   ///< what a 0 would be ("a yardage of 0"), or null when 0 is taken
};

inline constexpr std::array<StatColumn, 6> kStatColumns{{
    {"rushing_for", &season::TeamStats::RYF, "a yardage of 0"},
    {"passing_for", &season::TeamStats::PYF, "a yardage of 0"},
    {"rushing_against", &season::TeamStats::RYA, "a yardage of 0"},
    {"passing_against", &season::TeamStats::PYA, "a yardage of 0"},
    {"points_for", &season::TeamStats::PTF, nullptr},
    {"points_against", &season::TeamStats::PTA, "0 points against"},
}};

}  // namespace commands
