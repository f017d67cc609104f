// The program's own season and FOOTBALL.DAT: the season read from the
// file's records, and the records a change of it writes as one unit.
//
// A change writes only what it changed, onto the record as the file held it
// before the unit, so every byte the unit does not own comes back as it
// was: a team's points, a game's reviewed mark, the fields of record 30 the
// change names, the counts of record 45; a game stored whole.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/season.h"
#include "season/records.h"

namespace engine {

/// Gives a record of FOOTBALL.DAT by its number (1-45) as the file holds it.
using RecordReader = std::function<season::Record(int)>;

/// The season FOOTBALL.DAT holds: teams 1-28 (keyed as the program's
/// league, named as their records, code page 437) and their totals, the stored
/// week (its settings, its StoredGameCountFor(week) games, its figures) and
/// the year's figures. The predicted scores are not in the file.
Season SeasonOfRecords(const RecordReader& read);

/// The records of a change made to `season` (now as after the change), in
/// the change's order, each with its number. `read` gives the records as
/// before the unit; a record written earlier in the unit is built on as
/// written. Throws season::WriteError when a figure cannot be stored.
std::vector<std::pair<int, season::Record>> RecordsOfChange(const Change& change, const Season& season,
                                                            const RecordReader& read);

/// The stored week's game g as its record holds it.
WeekGame WeekGameOf(const season::GameRecord& record);

}  // namespace engine
