#include "season/checks.h"

#include <cmath>

#include "season/calendar.h"
#include "season/season_model.h"

namespace season {

namespace {

bool WholeInRange(float value, int low, int high) {
  return value == std::floor(value) && value >= static_cast<float>(low) && value <= static_cast<float>(high);
}

// Records 1 .. count must be there in full; names the first one that is not.
void CheckRecordsPresent(const RecordFile& file, int count) {
  const std::size_t needed = static_cast<std::size_t>(count) * static_cast<std::size_t>(file.record_length());
  if (file.Size() >= needed) return;
  const int first_short = file.RecordCount() + 1;
  const bool partial = file.Size() % static_cast<std::size_t>(file.record_length()) != 0;
  throw DamagedFile{file.name(), "record " + std::to_string(first_short) +
                                     (partial ? " is too short" : " is missing") + " (the file holds " +
                                     std::to_string(file.Size()) + " bytes, " + std::to_string(count) +
                                     " records of " + std::to_string(file.record_length()) + " are needed)"};
}

void CheckTeamNumber(const std::string& file, int record, const char* role, float team) {
  if (!WholeInRange(team, 1, kTeams)) {
    throw DamagedFile{file, "record " + std::to_string(record) + " holds " + role + " team " + ValueText(team) +
                                ", not 1-28"};
  }
}

}  // namespace

void CheckSeasonFile(const RecordFile& file) {
  CheckRecordsPresent(file, kSeasonRecords);
  const int stored_week = StoredWeekOf(WeekRecord::From(file.Read(kWeekRecord)));
  const int games = StoredGameCountFor(stored_week);
  for (int g = 1; g <= games; ++g) {
    const int r = kWeekRecord + g;
    const float code = GameRecord::From(file.Read(r)).GamePlayCode;
    if (!WholeInRange(code, 1, 9)) {
      throw DamagedFile{file.name(),
                        "record " + std::to_string(r) + " holds play code " + ValueText(code) + ", not 1-9"};
    }
  }
}

void CheckScheduleFile(const RecordFile& file) {
  CheckRecordsPresent(file, kScheduleRecords);
  for (int r = kFirstScheduleGame; r <= kScheduleRecords; ++r) {
    const auto game = ScheduleGameRecord::From(file.Read(r));
    CheckTeamNumber(file.name(), r, "visiting", static_cast<float>(game.SchedVisitor));
    CheckTeamNumber(file.name(), r, "home", static_cast<float>(game.SchedHome));
  }
}

void CheckPreviousFile(const RecordFile& file) { CheckRecordsPresent(file, kTeams); }

void CheckGameTeams(const GameRecord& game, int record_number) {
  CheckTeamNumber(kSeasonFile, record_number, "home", game.GameHome);
  CheckTeamNumber(kSeasonFile, record_number, "visiting", game.GameVisitor);
}

}  // namespace season
