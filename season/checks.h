// The checks a data file passes before the program trusts it. Each throws
// DamagedFile naming the file and the first fault found; the program then
// ends and writes nothing more.
#pragma once

#include "season/record_file.h"
#include "season/records.h"

namespace season {

/// FOOTBALL.DAT when first read: records 1-45 present, and the play code of
/// each of the stored week's games (StoredGameCountFor the week in
/// WeekSettings) a whole number 1-9. Records past the stored week's games
/// are not looked at.
void CheckSeasonFile(const RecordFile& file);
/// SCHEDULE.90: records 1-245 present and every calendar team 1-28.
void CheckScheduleFile(const RecordFile& file);
/// 1989FOOT.DAT: records 1-28 present.
void CheckPreviousFile(const RecordFile& file);
/// A stored game's team numbers, whole numbers 1-28, checked before the
/// review or a re-run uses them. Names FOOTBALL.DAT and the record.
void CheckGameTeams(const GameRecord& game, int record_number);

}  // namespace season
