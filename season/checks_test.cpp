/*
 * Runs the checks on whole file images built in memory. Each file test starts from a sound image,
 * changes a few bytes or its length, writes it to the drive of a fresh or reused TestPc and
 * compares the exact message that Fault brings back, where an empty string means the check passed.
 * Because the messages are compared in full, a change of wording, field name or range in the
 * checks shows up here. The team numbers of a stored game are tested without a file, on a
 * GameRecord alone.
 */
#include "season/checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "season/stored_text.h"
#include "tests/support/pc_fixture.h"

namespace season {
namespace {

using Bytes = std::vector<std::uint8_t>;
using scenario::TestPc;

// A season file with stored week `week` and every game record's play code.
Bytes SeasonFile(int week, float play_code) {
  Bytes bytes;
  // Records are appended in order from 1, so record r starts at byte (r - 1) * 32, which the
  // setters below rely on. Records 1-29 and 45 stay as a new Record makes them, and those the
  // check reads pass in that state.
  for (int r = 1; r <= kSeasonRecords; ++r) {
    Record record;
    if (r == kWeekRecord) {
      WeekRecord w;
      w.WeekSettings = WeekSettingsText(0.1f, week, 0);
      w.Into(record);
    } else if (r > kWeekRecord && r < kYearRecord) {
      GameRecord g;
      // Two valid teams, though CheckSeasonFile does not look at them.
      g.GameHome = 1;
      g.GameVisitor = 2;
      g.GamePlayCode = play_code;
      g.Into(record);
    }
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

// Puts a number into record `record` at byte `offset`.
void SetNumberAt(Bytes& bytes, int record, int offset, float value) {
  // A scratch record turns the value into its four stored bytes, which are then copied over the
  // image. Record 33, for example, starts at byte 32 * 32 = 1024. The step of 32 suits both the
  // season file and the previous season's file, but not the calendar with its 8-byte records.
  Record r(kSeasonRecordLength);
  r.SetNumber(0, value);
  std::copy(r.bytes.begin(), r.bytes.begin() + 4, bytes.begin() + (record - 1) * 32 + offset);
}

void SetPlayCode(Bytes& bytes, int record, float code) { SetNumberAt(bytes, record, game_field::kPlayCode, code); }

// The DamagedFile message of a check, or "" when it passes.
template <typename Check>
std::string Fault(TestPc& t, const char* name, int length, Check check) {
  try {
    // The file is opened inside the try, so a DamagedFile thrown while it is read in is reported
    // like one from the check. An exception of another type is not caught and fails the test.
    check(RecordFile(t.pc, name, length));
  } catch (const DamagedFile& d) {
    return d.Message();
  }
  return "";
}

TEST(Checks, ASoundSeasonFilePasses) {
  TestPc t;
  t.drive.dir.Write("FOOTBALL.DAT", SeasonFile(9, 4));
  EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), "");
}

// 1408 bytes are exactly 44 records, so nothing of record 45 is there; 1430 leave 22 bytes of it.
// The empty file shows that the first absent record is named, not the last one needed.
TEST(Checks, ATruncatedSeasonFileIsDamagedAndLeftAlone) {
  struct Case {
    std::size_t size;
    const char* fault;
  } const cases[] = {
      {1408, "FOOTBALL.DAT: record 45 is missing (the file holds 1408 bytes, 45 records of 32 are needed)"},
      {1430, "FOOTBALL.DAT: record 45 is too short (the file holds 1430 bytes, 45 records of 32 are needed)"},
      {0, "FOOTBALL.DAT: record 1 is missing (the file holds 0 bytes, 45 records of 32 are needed)"},
  };
  for (const auto& c : cases) {
    TestPc t;
    Bytes bytes = SeasonFile(1, 1);
    bytes.resize(c.size);
    t.drive.dir.Write("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), c.fault);
    // The file must still hold the same bytes after a failed check.
    EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), bytes);
  }
  // Bytes beyond record 45 are no damage.
  TestPc t;
  Bytes longer = SeasonFile(1, 1);
  // 45 records take 1440 bytes, so this file of 1445 ends in a partial record 46. The check asks
  // for at least the needed size, not for an exact one.
  longer.resize(longer.size() + 5, 0);
  t.drive.dir.Write("FOOTBALL.DAT", longer);
  EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), "");
}

TEST(Checks, AStoredPlayCodeOutside1To9IsDamage) {
  struct Case {
    float code;
    const char* fault;
  } const cases[] = {
      {12, "FOOTBALL.DAT: record 33 holds play code 12, not 1-9"},
      {0, "FOOTBALL.DAT: record 33 holds play code 0, not 1-9"},
      {2.5f, "FOOTBALL.DAT: record 33 holds play code 2.5, not 1-9"},
      {-4, "FOOTBALL.DAT: record 33 holds play code -4, not 1-9"},
  };
  for (const auto& c : cases) {
    TestPc t;
    // Week 9 has 14 games in records 31-44, so record 33 is among those checked. With a week of
    // one or two games the bad code would go unnoticed.
    Bytes bytes = SeasonFile(9, 1);
    SetPlayCode(bytes, 33, c.code);
    t.drive.dir.Write("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), c.fault);
    EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), bytes) << "the check writes nothing";
  }
}

// Copies just the characters, without a terminator, so the length of the text decides how many
// bytes change and the neighbouring fields stay as they were.
void SetTextAt(Bytes& bytes, int record, int offset, const std::string& text) {
  std::copy(text.begin(), text.end(), bytes.begin() + (record - 1) * 32 + offset);
}

TEST(Checks, StoredNumbersBeyondWhatTheProgramCanHoldAreDamage) {
  // Given a sound season file with one number changed, when it is checked,
  // then the fault names the record, the field and the value.
  struct Case {
    int record, offset;
    float value;
    const char* fault;  ///< nullptr: still sound
  } const cases[] = {
      {30, week_field::kWeekBetTies, 1e30f, "record 30 holds WeekBetTies 1e+30, not 0-1000000000"},
      {30, week_field::kWeekPickTies, -1, "record 30 holds WeekPickTies -1, not 0-1000000000"},
      {30, week_field::kWeekPickTies, 0.5f, "record 30 holds WeekPickTies 0.5, not 0-1000000000"},
      {30, week_field::kYearBetsWon, 3e9f, "record 30 holds YearBetsWon 3e+09, not 0-1000000000"},
      {30, week_field::kWeekPL, -2e12f, "record 30 holds WeekPL -2e+12, beyond 1e+12 dollars"},
      {30, week_field::kYearPL, 1e38f, "record 30 holds YearPL 1e+38, beyond 1e+12 dollars"},
      {30, week_field::kYearPL, -123456.5f, nullptr},
      {33, game_field::kHfa, 1e30f, "record 33 holds home-field advantage 1e+30, not 0-10"},
      {33, game_field::kHfa, 11, "record 33 holds home-field advantage 11, not 0-10"},
      {33, game_field::kHfa, 2.5f, "record 33 holds home-field advantage 2.5, not 0-10"},
      {33, game_field::kHfa, 10, nullptr},
      {33, game_field::kStake, 5e12f, "record 33 holds stake 5e+12, beyond 1e+12 dollars"},
      {5, team_field::kPTF, 1e30f, "record 5 holds PTF 1e+30, not 0-1000000000"},
      {28, team_field::kRYA, -3, "record 28 holds RYA -3, not 0-1000000000"},
      {1, team_field::kPYF, 1.5f, "record 1 holds PYF 1.5, not 0-1000000000"},
      {1, team_field::kPTA, 1e9f, nullptr},
      {45, year_field::kYearBets, 1e30f, "record 45 holds YearBets 1e+30, not 0-1000000000"},
      {45, year_field::kYearPicks, -7, "record 45 holds YearPicks -7, not 0-1000000000"},
  };
  // The sound cases mark the edges of the rules: money may be negative and have cents, a
  // home-field advantage of 10 and a statistic of exactly 1e9 are still allowed. Records 5, 28 and
  // 1 cover team statistics, 30 the week, 33 a game and 45 the year.
  for (const auto& c : cases) {
    TestPc t;
    Bytes bytes = SeasonFile(9, 1);
    SetNumberAt(bytes, c.record, c.offset, c.value);
    t.drive.dir.Write("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile),
              c.fault ? std::string("FOOTBALL.DAT: ") + c.fault : std::string())
        << "record " << c.record << " byte " << c.offset;
  }
}

// The offsets follow the two-character layout: the counts at 0, 2 and 6 are PicksWon, BetsWon and
// PicksDecided, and the week starts one character into WeekSettings. Blanks count as 0, and week
// 22 is the highest accepted.
TEST(Checks, CountsAndTheWeekKeptAsTextMustBeWholeAndInRange) {
  struct Case {
    int offset;
    const char* text;
    const char* fault;  ///< nullptr: sound
  } const cases[] = {
      {week_field::kWeekCounts, "-1", "record 30 holds PicksWon \"-1\", not 0-99"},
      {week_field::kWeekCounts + 6, ".5", "record 30 holds PicksDecided \".5\", not 0-99"},
      {week_field::kWeekCounts + 2, "  ", nullptr},
      {week_field::kWeekSettings + 1, "23", "record 30 holds week \"23\", not 0-22"},
      {week_field::kWeekSettings + 1, "-5", "record 30 holds week \"-5\", not 0-22"},
      {week_field::kWeekSettings + 1, "22", nullptr},
  };
  for (const auto& c : cases) {
    TestPc t;
    Bytes bytes = SeasonFile(9, 1);
    SetTextAt(bytes, kWeekRecord, c.offset, c.text);
    t.drive.dir.Write("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile),
              c.fault ? std::string("FOOTBALL.DAT: ") + c.fault : std::string())
        << c.text;
  }
}

TEST(Checks, OnlyTheStoredWeeksGamesAreChecked) {
  // A 12-game week leaves zeros in records 43 and 44; a final week uses
  // record 31 only.
  struct Case {
    int week, last_checked;
  } const cases[] = {{4, 42}, {9, 44}, {18, 34}, {20, 32}, {21, 31}, {0, 44}};
  for (const auto& c : cases) {
    TestPc t;
    Bytes bytes = SeasonFile(c.week, 1);
    // Zero is no valid play code, so the check passes only if it stops at the last game of the
    // week. For weeks 9 and 0 all 14 records are in use and this loop does nothing.
    for (int r = c.last_checked + 1; r <= 44; ++r) SetPlayCode(bytes, r, 0);
    t.drive.dir.Write("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), "") << "week " << c.week;
    // The opposite bound: the same bad code in the last game must be found. Together the two
    // halves pin the game count exactly, for example 4 games in records 31-34 for week 18.
    SetPlayCode(bytes, c.last_checked, 0);
    t.drive.dir.Write("FOOTBALL.DAT", bytes);
    EXPECT_NE(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), "") << "week " << c.week;
  }
}

Bytes Calendar(int games = 224) {
  Bytes bytes;
  // 21 week records come first, then the games, so the default of 224 games ends at record 245.
  for (int r = 1; r <= 21 + games; ++r) {
    Record record(kScheduleRecordLength);
    // The date is the same in each week record, which does no harm because CheckScheduleFile reads
    // only the games. The remainders keep both teams within 1-28 and always different: record 100
    // gets 17 and 18.
    if (r <= 21)
      ScheduleWeekRecord{900909}.Into(record);
    else
      ScheduleGameRecord{1 + r % 28, 1 + (r + 1) % 28, 0, 0}.Into(record);
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

TEST(Checks, CalendarNeedsEveryGameWithTeams1To28) {
  TestPc t;
  t.drive.dir.Write("SCHEDULE.90", Calendar());
  EXPECT_EQ(Fault(t, "SCHEDULE.90", 8, CheckScheduleFile), "");

  // One game fewer leaves 244 records of 8 bytes, the 1952 bytes of the message.
  t.drive.dir.Write("SCHEDULE.90", Calendar(223));
  EXPECT_EQ(Fault(t, "SCHEDULE.90", 8, CheckScheduleFile),
            "SCHEDULE.90: record 245 is missing (the file holds 1952 bytes, 245 records of 8 are needed)");

  for (auto [offset, fault] : {std::pair{0, "SCHEDULE.90: record 100 holds visiting team 0, not 1-28"},
                               std::pair{2, "SCHEDULE.90: record 100 holds home team 29, not 1-28"}}) {
    Bytes bytes = Calendar();
    // Record 100 starts at byte 99 * 8 = 792, with the visitor at offset 0 and the home team at 2.
    // Setting the low byte is enough, since the high byte of a team number up to 28 is already 0.
    bytes[99 * 8 + static_cast<std::size_t>(offset)] = offset == 0 ? 0 : 29;
    t.drive.dir.Write("SCHEDULE.90", bytes);
    EXPECT_EQ(Fault(t, "SCHEDULE.90", 8, CheckScheduleFile), fault);
  }
}

TEST(Checks, CalendarGamesPlayedMustBe0To16) {
  TestPc t;
  for (auto [offset, value, fault] :
       {std::tuple{4, -1, "SCHEDULE.90: record 100 holds visiting games played -1, not 0-16"},
        std::tuple{6, 17, "SCHEDULE.90: record 100 holds home games played 17, not 0-16"}, std::tuple{6, 16, ""}}) {
    Bytes bytes = Calendar();
    // The value goes in as two bytes, low byte first. -1 becomes FF FF and must be read back as a
    // signed number, or the message would show 65535.
    bytes[99 * 8 + static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[99 * 8 + static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    t.drive.dir.Write("SCHEDULE.90", bytes);
    EXPECT_EQ(Fault(t, "SCHEDULE.90", 8, CheckScheduleFile), fault);
  }
}

TEST(Checks, PreviousSeasonNeedsItsTeams) {
  TestPc t;
  // A file of zero bytes is sound, since each statistic then reads as 0, the lowest value allowed.
  t.drive.dir.Write("1989FOOT.DAT", Bytes(28 * 32, 0));
  EXPECT_EQ(Fault(t, "1989FOOT.DAT", 32, CheckPreviousFile), "");
  t.drive.dir.Write("1989FOOT.DAT", Bytes(27 * 32, 0));
  EXPECT_EQ(Fault(t, "1989FOOT.DAT", 32, CheckPreviousFile),
            "1989FOOT.DAT: record 28 is missing (the file holds 864 bytes, 28 records of 32 are needed)");
  Bytes huge(28 * 32, 0);
  SetNumberAt(huge, 12, team_field::kPTF, 1e30f);
  t.drive.dir.Write("1989FOOT.DAT", huge);
  EXPECT_EQ(Fault(t, "1989FOOT.DAT", 32, CheckPreviousFile),
            "1989FOOT.DAT: record 12 holds PTF 1e+30, not 0-1000000000");
}

TEST(Checks, StoredGameTeamsMustBe1To28) {
  auto fault = [](float home, float visitor) -> std::string {
    GameRecord g;
    g.GameHome = home;
    g.GameVisitor = visitor;
    try {
      // The 35 is only a label for the message; no file is opened.
      CheckGameTeams(g, 35);
    } catch (const DamagedFile& d) {
      return d.Message();
    }
    return "";
  };
  EXPECT_EQ(fault(28, 1), "");
  EXPECT_EQ(fault(0, 1), "FOOTBALL.DAT: record 35 holds home team 0, not 1-28");
  EXPECT_EQ(fault(3, 29), "FOOTBALL.DAT: record 35 holds visiting team 29, not 1-28");
  EXPECT_EQ(fault(3, 1.5f), "FOOTBALL.DAT: record 35 holds visiting team 1.5, not 1-28");
}

}  // namespace
}  // namespace season
