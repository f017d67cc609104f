#include "season/checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "season/stored_text.h"
#include "season/test_pc.h"

namespace season {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::TestPc;

// A season file with stored week `week` and every game record's play code.
Bytes SeasonFile(int week, float play_code) {
  Bytes bytes;
  for (int r = 1; r <= kSeasonRecords; ++r) {
    Record record;
    if (r == kWeekRecord) {
      WeekRecord w;
      w.WeekSettings = WeekSettingsText(0.1f, week, 0);
      w.Into(record);
    } else if (r > kWeekRecord && r < kYearRecord) {
      GameRecord g;
      g.GameHome = 1;
      g.GameVisitor = 2;
      g.GamePlayCode = play_code;
      g.Into(record);
    }
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

void SetPlayCode(Bytes& bytes, int record, float code) {
  Record r(kSeasonRecordLength);
  r.SetNumber(0, code);
  std::copy(r.bytes.begin(), r.bytes.begin() + 4, bytes.begin() + (record - 1) * 32 + 24);
}

// The DamagedFile message of a check, or "" when it passes.
template <typename Check>
std::string Fault(TestPc& t, const char* name, int length, Check check) {
  try {
    check(RecordFile(t.pc(), name, length));
  } catch (const DamagedFile& d) {
    return d.Message();
  }
  return "";
}

TEST(Checks, ASoundSeasonFilePasses) {
  TestPc t;
  t.dir.Put("FOOTBALL.DAT", SeasonFile(9, 4));
  EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), "");
}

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
    t.dir.Put("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), c.fault);
    EXPECT_EQ(t.dir.Get("FOOTBALL.DAT"), bytes);
  }
  // Bytes beyond record 45 are no damage.
  TestPc t;
  Bytes longer = SeasonFile(1, 1);
  longer.resize(longer.size() + 5, 0);
  t.dir.Put("FOOTBALL.DAT", longer);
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
    Bytes bytes = SeasonFile(9, 1);
    SetPlayCode(bytes, 33, c.code);
    t.dir.Put("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), c.fault);
    EXPECT_EQ(t.dir.Get("FOOTBALL.DAT"), bytes) << "the check writes nothing";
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
    for (int r = c.last_checked + 1; r <= 44; ++r) SetPlayCode(bytes, r, 0);
    t.dir.Put("FOOTBALL.DAT", bytes);
    EXPECT_EQ(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), "") << "week " << c.week;
    SetPlayCode(bytes, c.last_checked, 0);
    t.dir.Put("FOOTBALL.DAT", bytes);
    EXPECT_NE(Fault(t, "FOOTBALL.DAT", 32, CheckSeasonFile), "") << "week " << c.week;
  }
}

Bytes Calendar(int games = 224) {
  Bytes bytes;
  for (int r = 1; r <= 21 + games; ++r) {
    Record record(kScheduleRecordLength);
    if (r <= 21) ScheduleWeekRecord{900909}.Into(record);
    else ScheduleGameRecord{1 + r % 28, 1 + (r + 1) % 28, 0, 0}.Into(record);
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

TEST(Checks, CalendarNeedsEveryGameWithTeams1To28) {
  TestPc t;
  t.dir.Put("SCHEDULE.90", Calendar());
  EXPECT_EQ(Fault(t, "SCHEDULE.90", 8, CheckScheduleFile), "");

  t.dir.Put("SCHEDULE.90", Calendar(223));
  EXPECT_EQ(Fault(t, "SCHEDULE.90", 8, CheckScheduleFile),
            "SCHEDULE.90: record 245 is missing (the file holds 1952 bytes, 245 records of 8 are needed)");

  for (auto [offset, fault] : {std::pair{0, "SCHEDULE.90: record 100 holds visiting team 0, not 1-28"},
                               std::pair{2, "SCHEDULE.90: record 100 holds home team 29, not 1-28"}}) {
    Bytes bytes = Calendar();
    bytes[99 * 8 + static_cast<std::size_t>(offset)] = offset == 0 ? 0 : 29;
    t.dir.Put("SCHEDULE.90", bytes);
    EXPECT_EQ(Fault(t, "SCHEDULE.90", 8, CheckScheduleFile), fault);
  }
}

TEST(Checks, PreviousSeasonNeedsItsTeams) {
  TestPc t;
  t.dir.Put("1989FOOT.DAT", Bytes(28 * 32, 0));
  EXPECT_EQ(Fault(t, "1989FOOT.DAT", 32, CheckPreviousFile), "");
  t.dir.Put("1989FOOT.DAT", Bytes(27 * 32, 0));
  EXPECT_EQ(Fault(t, "1989FOOT.DAT", 32, CheckPreviousFile),
            "1989FOOT.DAT: record 28 is missing (the file holds 864 bytes, 28 records of 32 are needed)");
}

TEST(Checks, StoredGameTeamsMustBe1To28) {
  auto fault = [](float home, float visitor) -> std::string {
    GameRecord g;
    g.GameHome = home;
    g.GameVisitor = visitor;
    try {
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
