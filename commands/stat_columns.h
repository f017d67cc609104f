// The six statistics of a team record as the season tools' CSV files name
// them (engine/stat_names.h), in the record's order, with the statistics form's rule for each:
// every one but points scored refuses a total of 0.
#pragma once

#include <array>

#include "engine/stat_names.h"
#include "season/records.h"

namespace commands {

struct StatColumn {
  const char* name;  ///< the CSV column: "rushing_for"
  float season::TeamStats::*value;
  const char* zero_refused;  ///< what a 0 would be ("a yardage of 0"), or null when 0 is taken
};

inline constexpr std::array<StatColumn, 6> kStatColumns{{
    {engine::kStatNames[0].name, engine::kStatNames[0].value, "a yardage of 0"},
    {engine::kStatNames[1].name, engine::kStatNames[1].value, "a yardage of 0"},
    {engine::kStatNames[2].name, engine::kStatNames[2].value, "a yardage of 0"},
    {engine::kStatNames[3].name, engine::kStatNames[3].value, "a yardage of 0"},
    {engine::kStatNames[4].name, engine::kStatNames[4].value, nullptr},
    {engine::kStatNames[5].name, engine::kStatNames[5].value, "0 points against"},
}};

}  // namespace commands
