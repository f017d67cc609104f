// The six statistics of a team, in the order of its record, as the season
// tools' tables name them.
#pragma once

#include <array>

#include "season/records.h"

namespace engine {

struct StatName {
  const char* name;  ///< the table column: "rushing_for"
  float season::TeamStats::*value;
};

inline constexpr std::array<StatName, 6> kStatNames{{
    {"rushing_for", &season::TeamStats::RYF},
    {"passing_for", &season::TeamStats::PYF},
    {"rushing_against", &season::TeamStats::RYA},
    {"passing_against", &season::TeamStats::PYA},
    {"points_for", &season::TeamStats::PTF},
    {"points_against", &season::TeamStats::PTA},
}};

}  // namespace engine
