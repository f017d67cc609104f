// The checks a data file passes before the program trusts it. Each throws
// DamagedFile naming the file and the first fault found; the program then
// ends and writes nothing more.
#pragma once

#include <string>

#include "season/record_file.h"
#include "season/records.h"

namespace pc {
class DosFiles;
}

namespace season {

/// The most a count or a team statistic of a season file may be: no season
/// comes near it, and the prediction's products of two stay finite.
inline constexpr int kMaxStoredCount = 1'000'000'000;

/// True when `value` is a team statistic FOOTBALL.DAT and 1989FOOT.DAT may
/// hold: a whole number 0 to kMaxStoredCount. The rule CheckSeasonFile
/// applies to records 1-28, for writers that must never store what it
/// refuses.
bool IsStoredStatistic(float value);

/// The most money the season file may hold either way, in dollars: its
/// cents still fit the money text's integer arithmetic.
constexpr float kMaxMoney = 1e12f;

/// FOOTBALL.DAT when first read: records 1-45 present; every team
/// statistic and every count of records 30 and 45 a whole number 0 to a
/// billion (the four counts of WeekCounts 0-99, the stored week 0-22);
/// every sum of money within 1e12 dollars either way; and for each of the
/// stored week's games (StoredGameCountFor the week in WeekSettings) a
/// play code 1-9, a home-field advantage 0-10 and a stake within 1e12.
/// Records past the stored week's games are not looked at.
void CheckSeasonFile(const RecordFile& file);
/// SCHEDULE.90: records 1-245 present, every calendar team 1-28 and every
/// games-played figure 0-16.
void CheckScheduleFile(const RecordFile& file);
/// 1989FOOT.DAT: records 1-28 present, their statistics as in
/// CheckSeasonFile.
void CheckPreviousFile(const RecordFile& file);
/// Throws DamagedFile when the data file's name is held by something that
/// is not an ordinary file (a directory, a FIFO, a dangling link): the
/// season directory is damaged, no file is missing. Nothing otherwise.
void RefuseNonFile(pc::DosFiles& dos, const std::string& name);
/// A stored game's team numbers, whole numbers 1-28, checked before the
/// review or a re-run uses them. Names FOOTBALL.DAT and the record.
void CheckGameTeams(const GameRecord& game, int record_number);

}  // namespace season
