// The record layouts of the three data files, field by field.
//
// FOOTBALL.DAT (32-byte records): teams 1-28, date record 29, week record
// 30, game records 31-44 (game g in 30 + g), year record 45.
// 1989FOOT.DAT (32-byte records): the previous season's teams 1-28.
// SCHEDULE.90 (8-byte records): the Sunday of weeks 1-21 in records 1-21,
// then the 224 regular-season games week by week from record 22.
//
// A Record is the raw bytes; the layout structs read their fields from one
// (From) and write them back into one (Into). Writers read the record,
// change their fields and write it back, so every byte an operation does
// not own comes back unchanged: Into leaves the bytes a layout does not
// interpret as they are. A number it writes is stored whole, so a value of
// 0 is always four zero bytes, even where the bytes read before held 0 in
// another form (an exponent byte of 0, 1 or 2 with other bits set).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pc/error.h"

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
constexpr int kSeasonRecords = 45;
constexpr int kFirstScheduleGame = 22;
constexpr int kScheduleRecords = 245;

/// Byte offsets of the fields, by record. The layout structs below use
/// them; so do the writers that change a field or two in place (points
/// added, a game marked reviewed) and keep the other bytes as read.
namespace team_field {
constexpr int kName = 0, kRYF = 8, kPYF = 12, kRYA = 16, kPYA = 20, kPTF = 24, kPTA = 28;
}
namespace week_field {
constexpr int kWeekCounts = 0, kWeekPL = 8, kYearPL = 12, kWeekBetTies = 16, kWeekSettings = 20, kWeekPickTies = 24,
              kYearBetsWon = 28;
}
namespace game_field {
constexpr int kHome = 0, kHomeFill = 4, kVisitor = 8, kSpread = 12, kHfa = 16, kStake = 20, kPlayCode = 24,
              kReviewed = 28;
}
namespace year_field {
constexpr int kYearBets = 8, kYearBetTies = 12, kYearPickTies = 16, kYearPicksWon = 20, kYearPicks = 24;
}
namespace schedule_field {
constexpr int kVisitor = 0, kHome = 2, kVisitorGames = 4, kHomeGames = 6;
}

/// A stored value as the messages about the files name it: up to seven
/// significant digits ("7.5", "1e+10").
std::string ValueText(float value);

/// A write that cannot be made: a number of magnitude 2^127 or more, or a
/// file that cannot be written. Nothing of the unit was written.
struct WriteError : pc::Error {
  using Error::Error;
  /// A file that cannot be written: "FOOTBALL.DAT: " and why.
  WriteError(std::string file_in, std::string fault_in)
      : Error(file_in + ": " + fault_in), file(std::move(file_in)), fault(std::move(fault_in)) {}
  std::string file;   ///< "FOOTBALL.DAT"; empty when no file is named
  std::string fault;  ///< "cannot write FOOTBALL.DAT: Read-only file system"

  /// The message with the file named once: the fault alone when it names
  /// the file already ("cannot write FOOTBALL.DAT: Read-only file system"),
  /// else Message().
  std::string NamingTheFileOnce() const {
    return !file.empty() && fault.find(file) != std::string::npos ? fault : Message();
  }
};

/// One fixed-length record. Offsets are bytes from the record's start.
class Record {
 public:
  explicit Record(int length = kSeasonRecordLength) : bytes(static_cast<std::size_t>(length), 0) {}
  std::vector<std::uint8_t> bytes;

  /// The field's bytes as they are, `width` characters.
  std::string Text(int offset, int width) const;
  /// Left-aligned, blank-padded or cut to the width.
  void SetText(int offset, int width, const std::string& text);
  /// The stored (MBF) number at the offset as an IEEE single.
  float Number(int offset) const;
  /// Stores the number; throws WriteError naming `what` when the value
  /// cannot be stored (the bytes are then unchanged).
  void SetNumber(int offset, float value, const char* what = "a number");
  /// A 16-bit integer, low byte first (the calendar's fields).
  std::int16_t Integer(int offset) const;
  void SetInteger(int offset, std::int16_t value);
  /// Adds the record's bytes to the end of a file being built.
  void AppendTo(std::vector<std::uint8_t>& file) const { file.insert(file.end(), bytes.begin(), bytes.end()); }
};

struct TeamStats {
  float RYF = 0, PYF = 0, RYA = 0, PYA = 0, PTF = 0, PTA = 0;
};

/// Records 1-28 (and 1989FOOT.DAT): name, RYF, PYF, RYA, PYA, PTF, PTA.
struct TeamRecord {
  std::string TeamRecordName;  ///< 8 characters
  TeamStats stats;
  static TeamRecord From(const Record& r);
  /// Writes name and statistics into the record.
  void Into(Record& r) const;
};

/// The key word the stored Sunday is scrambled under unless one is chosen.
inline constexpr const char* kDefaultDateKey = "SPREAD";
/// The key word chosen for this run: the environment variable
/// ZANTREL_DATE_KEY when set and not empty, else kDefaultDateKey. The same
/// word reads and writes, so a season directory needs the word it was
/// written with. Read once by the front of the program and passed down.
std::string DateKeyWord();

/// Record 29: the last confirmed Sunday as 8 characters, scrambled under
/// the key word `key`. The other 24 bytes are not interpreted.
std::string ReadDateText(const Record& r, const std::string& key);
/// Stores `text` (blank-padded or cut to 8) scrambled under `key` into bytes
/// 0-7; bytes 8-31 stay exactly as they are.
void WriteDateText(Record& r, const std::string& text, const std::string& key);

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

/// The stored week of WeekSettings (characters 2-3 read as a number; a
/// value that is no sensible week comes back as -1).
int StoredWeekOf(const WeekRecord& week);
/// Count k (1-4) of WeekCounts read as a number.
int WeekCount(const WeekRecord& week, int k);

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

/// SCHEDULE.90 records 1-21; bytes 4-7 are not used (Into leaves them).
struct ScheduleWeekRecord {
  float WeekSunday = 0;  ///< yymmdd
  static ScheduleWeekRecord From(const Record& r);
  void Into(Record& r) const;
};

/// SCHEDULE.90 records 22 on.
struct ScheduleGameRecord {
  int SchedVisitor = 0, SchedHome = 0, SchedVisitorGames = 0, SchedHomeGames = 0;
  static ScheduleGameRecord From(const Record& r);
  void Into(Record& r) const;
};

/// True when the game's GameReviewed begins with "N": the review has not
/// settled it yet.
bool AwaitsReview(const GameRecord& game);

}  // namespace season
