/*
 * Holds the data files to the rules the rest of the season code counts on, and stops at the first
 * breach by throwing DamagedFile. The three whole-file checks first make sure the needed records
 * are there, then read them in ascending order and hand their fields to small helpers for counts,
 * money, team numbers and counts kept as text, which also word the message. In the season file the
 * stored week must pass before the games are read, since it decides how many game records are
 * looked at.
 */
#include "season/checks.h"

#include <cmath>
#include <utility>

#include "pc/dos_files.h"
#include "season/calendar.h"
#include "season/season_model.h"
#include "season/stored_text.h"

namespace season {

namespace {

// A team plays 16 games in the regular season.
constexpr int kSeasonGames = 16;

// A NaN fails the first comparison, because it equals nothing, and an infinity passes that one but
// fails the range. The bounds are compared as floats, which is exact for those used here, a
// billion included.
bool WholeInRange(float value, int low, int high) {
  return value == std::floor(value) && value >= static_cast<float>(low) && value <= static_cast<float>(high);
}

// Records 1 .. count must be there in full; names the first one that is not.
void CheckRecordsPresent(const RecordFile& file, int count) {
  const std::size_t needed = static_cast<std::size_t>(count) * static_cast<std::size_t>(file.record_length());
  if (file.Size() >= needed) return;
  // The size is below the need here, so the first record not whole lies within 1 .. count. With
  // 32-byte records, 1430 bytes hold 44 whole ones and 22 bytes of record 45, which is "too
  // short"; 1408 bytes hold none of it, so it is "missing".
  const int first_short = file.RecordCount() + 1;
  const bool partial = file.Size() % static_cast<std::size_t>(file.record_length()) != 0;
  throw DamagedFile{file.name(), "record " + std::to_string(first_short) + (partial ? " is too short" : " is missing") +
                                     " (the file holds " + std::to_string(file.Size()) + " bytes, " +
                                     std::to_string(count) + " records of " + std::to_string(file.record_length()) +
                                     " are needed)"};
}

void CheckTeamNumber(const std::string& file, int record, const char* role, float team) {
  if (!WholeInRange(team, 1, kTeams)) {
    throw DamagedFile{
        file, "record " + std::to_string(record) + " holds " + role + " team " + ValueText(team) + ", not 1-28"};
  }
}

// Every stored number the program counts with, converts to an integer or
// shows as money is held to what the program itself can write, so that no
// later sum, division or conversion overflows: counts and statistics are
// whole numbers up to a billion (kMaxStoredCount), money is within a
// trillion dollars either way (its cents still fit the money text's
// integer arithmetic).
constexpr int kMaxCount = kMaxStoredCount;

void CheckWhole(const RecordFile& file, int record, const char* what, float value, int low, int high) {
  if (!WholeInRange(value, low, high)) {
    throw DamagedFile{file.name(), "record " + std::to_string(record) + " holds " + what + " " + ValueText(value) +
                                       ", not " + std::to_string(low) + "-" + std::to_string(high)};
  }
}

void CheckMoney(const RecordFile& file, int record, const char* what, float value) {
  // Written as a negated <= so that a NaN, for which every ordering comparison is false, is
  // refused too. Cents are allowed: unlike a count, money need not be whole.
  if (!(std::fabs(value) <= kMaxMoney)) {
    throw DamagedFile{file.name(), "record " + std::to_string(record) + " holds " + what + " " + ValueText(value) +
                                       ", beyond 1e+12 dollars"};
  }
}

// A count kept as text (two characters of WeekCounts, the week of
// WeekSettings), read as the program reads it.
void CheckCountText(const RecordFile& file, int record, const char* what, const std::string& text, int high) {
  const double value = Val(text);
  // Blank text reads as 0 and passes, while "-1" fails the lower bound and ".5" the whole-number
  // test.
  if (!(value >= 0 && value <= high && value == std::floor(value))) {
    throw DamagedFile{file.name(), "record " + std::to_string(record) + " holds " + what + " \"" + text + "\", not 0-" +
                                       std::to_string(high)};
  }
}

void CheckTeamStatistics(const RecordFile& file, int record) {
  const TeamStats s = TeamRecord::From(file.Read(record)).stats;
  const std::pair<const char*, float> fields[] = {{"RYF", s.RYF}, {"PYF", s.PYF}, {"RYA", s.RYA},
                                                  {"PYA", s.PYA}, {"PTF", s.PTF}, {"PTA", s.PTA}};
  for (const auto& [what, value] : fields) {
    // The test is the one writers call, so what they may store and what is accepted here cannot
    // drift apart. CheckWhole repeats the same range and is reached only to throw its message.
    if (!IsStoredStatistic(value)) CheckWhole(file, record, what, value, 0, kMaxCount);
  }
}

void CheckWeekRecord(const RecordFile& file, const WeekRecord& week) {
  constexpr int r = kWeekRecord;
  std::string counts = week.WeekCounts, settings = week.WeekSettings;
  // Padded to full width first, because substr throws std::out_of_range when it starts beyond the
  // end of a shorter string.
  counts.resize(8, ' ');
  settings.resize(4, ' ');
  static const char* const kCountNames[] = {"PicksWon", "BetsWon", "BetsDecided", "PicksDecided"};
  // Count k takes the two characters from 2 * k, so PicksDecided, k = 3, is characters 6 and 7.
  // The names must stay in the order of the text.
  for (int k = 0; k < 4; ++k) CheckCountText(file, r, kCountNames[k], counts.substr(2 * k, 2), 99);
  CheckCountText(file, r, "week", settings.substr(1, 2), kWeeks + 1);
  CheckMoney(file, r, "WeekPL", week.WeekPL);
  CheckMoney(file, r, "YearPL", week.YearPL);
  CheckWhole(file, r, "WeekBetTies", week.WeekBetTies, 0, kMaxCount);
  CheckWhole(file, r, "WeekPickTies", week.WeekPickTies, 0, kMaxCount);
  CheckWhole(file, r, "YearBetsWon", week.YearBetsWon, 0, kMaxCount);
}

void CheckYearRecord(const RecordFile& file) {
  constexpr int r = kYearRecord;
  const YearRecord y = YearRecord::From(file.Read(r));
  const std::pair<const char*, float> fields[] = {{"YearBets", y.YearBets},
                                                  {"YearBetTies", y.YearBetTies},
                                                  {"YearPickTies", y.YearPickTies},
                                                  {"YearPicksWon", y.YearPicksWon},
                                                  {"YearPicks", y.YearPicks}};
  for (const auto& [what, value] : fields) CheckWhole(file, r, what, value, 0, kMaxCount);
}

}  // namespace

bool IsStoredStatistic(float value) { return WholeInRange(value, 0, kMaxCount); }

void CheckSeasonFile(const RecordFile& file) {
  // Must come first: the reads below count on records 1-45 being there.
  CheckRecordsPresent(file, kSeasonRecords);
  for (int t = 1; t <= kTeams; ++t) CheckTeamStatistics(file, t);
  const WeekRecord week = WeekRecord::From(file.Read(kWeekRecord));
  CheckWeekRecord(file, week);
  // The week was held to its range just above, so the game count rests on a checked number. Week 4
  // gives 12 games, records 31-42.
  const int games = StoredGameCountFor(StoredWeekOf(week));
  for (int g = 1; g <= games; ++g) {
    const int r = kWeekRecord + g;
    // The team numbers of a game are not checked in this loop; CheckGameTeams does that for one
    // game at a time.
    const GameRecord game = GameRecord::From(file.Read(r));
    CheckWhole(file, r, "play code", game.GamePlayCode, 1, 9);
    CheckWhole(file, r, "home-field advantage", game.GameHfa, 0, 10);
    CheckMoney(file, r, "stake", game.GameStake);
  }
  CheckYearRecord(file);
}

void CheckScheduleFile(const RecordFile& file) {
  CheckRecordsPresent(file, kScheduleRecords);
  for (int r = kFirstScheduleGame; r <= kScheduleRecords; ++r) {
    const auto game = ScheduleGameRecord::From(file.Read(r));
    // Calendar fields are two-byte integers, which a float holds exactly, so the cast loses
    // nothing and only the range can fail.
    CheckTeamNumber(file.name(), r, "visiting", static_cast<float>(game.SchedVisitor));
    CheckTeamNumber(file.name(), r, "home", static_cast<float>(game.SchedHome));
    // Games played before the week: the prediction divides by their sum.
    CheckWhole(file, r, "visiting games played", static_cast<float>(game.SchedVisitorGames), 0, kSeasonGames);
    CheckWhole(file, r, "home games played", static_cast<float>(game.SchedHomeGames), 0, kSeasonGames);
  }
}

void CheckPreviousFile(const RecordFile& file) {
  CheckRecordsPresent(file, kTeams);
  for (int t = 1; t <= kTeams; ++t) CheckTeamStatistics(file, t);
}

void RefuseNonFile(pc::DosFiles& dos, const std::string& name) {
  // The text returned goes into the message as it stands, and an empty one lets the name pass.
  const std::string what = dos.NotAFile(name);
  if (!what.empty()) throw DamagedFile{name, "is " + what + ", not an ordinary file"};
}

// The record number serves the message only; the game itself must already have been read. The home
// team is tested first, so it is the one named when both are wrong.
void CheckGameTeams(const GameRecord& game, int record_number) {
  CheckTeamNumber(kSeasonFile, record_number, "home", game.GameHome);
  CheckTeamNumber(kSeasonFile, record_number, "visiting", game.GameVisitor);
}

}  // namespace season
