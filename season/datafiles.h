// The three data files, record by record.
//
// FOOTBALL.DAT (32-byte records): teams 1-28, date record 29, week record
// 30, game records 31-44 (game g in 30 + g), year record 45.
// 1989FOOT.DAT (32-byte records): the previous season's teams 1-28.
// SCHEDULE.90 (8-byte records): the Sunday of weeks 1-21 in records 1-21,
// then the 224 regular-season games week by week from record 22.
//
// Numbers are 4-byte singles in the Microsoft Binary Format:
//   byte 3      exponent (0 means the value 0); value = 1.f * 2^(b3 - 129)
//   byte 2      bit 7 the sign, bits 0-6 the high fraction bits
//   bytes 0-1   the low fraction bits
// so IEEE sign/exponent/fraction map over with exponent + 2. Integers are
// 16-bit little-endian; texts are code page 437, blank-padded or cut.
// Writers read the record, change their fields and write it back, so every
// byte an operation does not own comes back unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "season/damaged_file.h"
#include "toolkit/virtual_pc.h"

namespace season {

constexpr char kSeasonFile[] = "FOOTBALL.DAT";
constexpr char kScheduleFile[] = "SCHEDULE.90";
constexpr char kPreviousFile[] = "1989FOOT.DAT";
constexpr int kSeasonRecordLength = 32;
constexpr int kScheduleRecordLength = 8;
constexpr int kDateRecord = 29;
constexpr int kWeekRecord = 30;
constexpr int kFirstGameRecord = 31;  ///< game g is record 30 + g
constexpr int kYearRecord = 45;
constexpr int kFirstScheduleGame = 22;

/// A write that cannot be made: a number of magnitude 2^127 or more, or a
/// file that cannot be written. Nothing of the unit was written.
struct WriteError {
  std::string message;
};

// --- number conversion -------------------------------------------------------

/// The MBF bytes of an IEEE single; false (bytes untouched) when its
/// magnitude is 2^127 or more, infinite or not a number.
bool ToMbf(float value, std::uint8_t out[4]);
/// The IEEE single of MBF bytes; exponent bytes 0, 1 and 2 read as 0.
float FromMbf(const std::uint8_t in[4]);

/// Two-character count text: the last two characters of the number's text
/// (" 7", "12").
std::string CountText(int n);
/// The four characters of WeekSettings: vig ("1" for 10 %), week as two
/// characters, statistics mode.
std::string WeekSettingsText(float vig, int week, int stats_mode);
/// A text read as a number the way BASIC's VAL reads it: blanks ignored,
/// digits up to the first other character, nothing read gives 0.
double Val(const std::string& text);

// --- records ---------------------------------------------------------------

class Record {
 public:
  explicit Record(int length = kSeasonRecordLength) : bytes(static_cast<std::size_t>(length), 0) {}
  std::vector<std::uint8_t> bytes;

  std::string Text(int offset, int width) const;
  /// Left-aligned, blank-padded or cut to the width.
  void SetText(int offset, int width, const std::string& text);
  float Number(int offset) const;
  /// Throws WriteError naming `what` when the value cannot be stored.
  void SetNumber(int offset, float value, const char* what = "a number");
  std::int16_t Integer(int offset) const;
  void SetInteger(int offset, std::int16_t value);
};

struct TeamStats {
  float RYF = 0, PYF = 0, RYA = 0, PYA = 0, PTF = 0, PTA = 0;
};

/// Records 1-28 (and 1989FOOT.DAT).
struct TeamRecord {
  std::string TeamRecordName;  ///< 8 characters
  TeamStats stats;
  static TeamRecord From(const Record& r);
  /// Writes name and statistics into the record.
  void Into(Record& r) const;
};

/// Record 30.
struct WeekRecord {
  std::string WeekCounts = "00000000";  ///< PicksWon, BetsWon, BetsDecided, PicksDecided, 2 characters each
  float WeekPL = 0;
  float YearPL = 0;
  float WeekBetTies = 0;
  std::string WeekSettings = "0 00";  ///< vig, week (2), mode
  float WeekPickTies = 0;
  float YearBetsWon = 0;
  static WeekRecord From(const Record& r);
  void Into(Record& r) const;
};

/// Records 31-44.
struct GameRecord {
  float GameHome = 0;
  float GameVisitor = 0;
  float GameSpread = 0;
  float GameHfa = 0;
  float GameStake = 0;
  float GamePlayCode = 0;
  std::string GameReviewed = "N";
  static GameRecord From(const Record& r);
  /// The whole record: number fields, bytes 4-7 blank, GameReviewed padded.
  void Into(Record& r) const;
};

/// Record 45; bytes 0-7 and 28-31 are not interpreted and kept by Into.
struct YearRecord {
  float YearBets = 0, YearBetTies = 0, YearPickTies = 0, YearPicksWon = 0, YearPicks = 0;
  static YearRecord From(const Record& r);
  void Into(Record& r) const;
};

/// SCHEDULE.90 records 1-21.
struct ScheduleWeekRecord {
  float WeekSunday = 0;
  static ScheduleWeekRecord From(const Record& r);
};

/// SCHEDULE.90 records 22 on.
struct ScheduleGameRecord {
  int SchedVisitor = 0, SchedHome = 0, SchedVisitorGames = 0, SchedHomeGames = 0;
  static ScheduleGameRecord From(const Record& r);
  void Into(Record& r) const;
};

/// A code holds a bet when it is 2, 3, 5, 6, 8 or 9 and a play when 4-9.
bool HoldsBet(int code);
bool HoldsPlay(int code);

/// Games of regular-season week w: 12 in weeks 4-8, 10 and 14, else 14.
int WeekGames(int w);
/// Calendar games of the weeks before w.
int WeekOffset(int w);
/// Game records of a stored week: 12 for weeks 4-8, 10, 14; 4 for 18 and
/// 19; 2 for 20; 1 for 21; 14 otherwise.
int StoredGameCountFor(int stored_week);

// --- files -----------------------------------------------------------------

/// A record file read whole into memory when opened. Writes are staged and
/// land together at Commit: one atomic, durable unit, each record traced as
/// `write FILE RECORD` in order. A file dropped without Commit changes
/// nothing.
class RecordFile {
 public:
  /// Reads the file; throws DamagedFile when it is missing or unreadable.
  RecordFile(toolkit::VirtualPc& pc, std::string name, int record_length);

  const std::string& name() const { return name_; }
  int RecordCount() const;
  /// Record r (1-based); throws DamagedFile when the file is too short.
  Record Read(int r) const;
  /// Stages record r.
  void Write(int r, const Record& record);
  /// Writes every staged record as one unit; throws WriteError on failure
  /// (the file is then as it was).
  void Commit();

 private:
  toolkit::VirtualPc& pc_;
  std::string name_;
  int record_length_;
  std::vector<std::uint8_t> bytes_;
  std::vector<int> staged_;  ///< record numbers in the order written
};

/// Checks FOOTBALL.DAT when it is first read: records 1-45 present and the
/// stored week's play codes (StoredGameCount of them) whole numbers 1-9.
/// Throws DamagedFile.
void CheckSeasonFile(const RecordFile& file);
/// Checks SCHEDULE.90: records 1-245 present and every team 1-28.
void CheckScheduleFile(const RecordFile& file);
/// Checks 1989FOOT.DAT: records 1-28 present.
void CheckPreviousFile(const RecordFile& file);
/// Checks a stored game's team numbers (1-28) before the review or a re-run
/// uses them. Throws DamagedFile naming FOOTBALL.DAT and the record.
void CheckGameTeams(const GameRecord& game, int record_number);

}  // namespace season
