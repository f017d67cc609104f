/*
 * Runs MakeNewSeason on temporary directories and checks the exit code, the message and what is
 * left on disk. The successful case reads the files back through RecordFile and the record types,
 * so it also shows that writer and readers agree on the layout. The other cases cover the refusals
 * (a season already there, a failing step before the files, a path that is a file, a lock not
 * obtained) and check what each leaves behind.
 */
#include "season/new_season.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "pc/posix_files.h"
#include "season/bundled_data.h"
#include "season/datafiles.h"
#include "season/season_model.h"
#include "tests/support/pc_fixture.h"

namespace season {
namespace {

using Bytes = std::vector<std::uint8_t>;
using scenario::TestPc;

TEST(NewSeason, MakesAWorkableSeasonThatPassesEveryCheck) {
  TestPc t;
  std::ostringstream err;
  ASSERT_EQ(MakeNewSeason(t.drive.dir.path(), err), 0) << err.str();
  EXPECT_EQ(err.str(), "");

  RecordFile football(t.pc, kSeasonFile, kSeasonRecordLength);
  EXPECT_NO_THROW(CheckSeasonFile(football));
  // 28 teams, the date, the week, 14 games (records 31 to 44) and the year make 45.
  EXPECT_EQ(football.RecordCount(), 45);
  RecordFile schedule(t.pc, kScheduleFile, kScheduleRecordLength);
  EXPECT_NO_THROW(CheckScheduleFile(schedule));
  RecordFile previous(t.pc, kPreviousFile, kSeasonRecordLength);
  EXPECT_NO_THROW(CheckPreviousFile(previous));
  // The calendar and the previous season must equal the built-in copies byte for byte, not merely
  // pass their checks.
  EXPECT_EQ(t.drive.dir.Read(kScheduleFile), BundledSchedule());
  EXPECT_EQ(t.drive.dir.Read(kPreviousFile), BundledPreviousSeason());

  for (int team = 1; team <= kTeams; ++team) {
    const auto record = TeamRecord::From(football.Read(team));
    EXPECT_EQ(record.TeamRecordName, kTeamNames[static_cast<std::size_t>(team)]);
    EXPECT_EQ(
        record.stats.RYF + record.stats.PYF + record.stats.RYA + record.stats.PYA + record.stats.PTF + record.stats.PTA,
        0);
  }
  const Record date = football.Read(kDateRecord);
  EXPECT_EQ(ReadDateText(date, kDefaultDateKey), "        ");
  // The scrambled date takes the first 8 of the record's 32 bytes; the other 24 stay zero.
  EXPECT_EQ(Bytes(date.bytes.begin() + 8, date.bytes.end()), Bytes(24, 0));
  // The 24 bytes are 8 of counts, three zero singles of 4 bytes each, and 4 of settings. The zeros
  // are real NUL bytes, hence the string built by count.
  EXPECT_EQ(football.Read(kWeekRecord).Text(0, 24), std::string("00000000") + std::string(12, '\0') + "0 00");
  const auto week = WeekRecord::From(football.Read(kWeekRecord));
  EXPECT_EQ(StoredWeekOf(week), 0);
  EXPECT_EQ(week.WeekPL + week.YearPL + week.WeekBetTies + week.WeekPickTies + week.YearBetsWon, 0);
  for (int r = 31; r <= 44; ++r) {
    const Record game = football.Read(r);
    // A home team of 0 is four zero bytes, and GameRecord::Into puts four blanks after it.
    EXPECT_EQ(Bytes(game.bytes.begin(), game.bytes.begin() + 8), (Bytes{0, 0, 0, 0, ' ', ' ', ' ', ' '}));
    EXPECT_EQ(GameRecord::From(game).GamePlayCode, 1) << r;
    // SetText pads the one-letter mark with blanks to the width of its field.
    EXPECT_EQ(game.Text(28, 4), "Y   ") << r;
  }
  EXPECT_EQ(football.Read(kYearRecord).bytes, Bytes(32, 0));
}

TEST(NewSeason, MakesTheDirectoryAndItsParents) {
  TestPc t;
  // Neither "seasons" nor "1990" exists yet, so both levels have to be made.
  const auto dir = std::filesystem::path(t.drive.dir.path()) / "seasons" / "1990";
  std::ostringstream err;
  ASSERT_EQ(MakeNewSeason(dir.string(), err), 0) << err.str();
  for (const char* name : {kSeasonFile, kScheduleFile, kPreviousFile}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / name)) << name;
  }
}

TEST(NewSeason, NeverOverwritesASeasonFileWhateverItsCase) {
  for (const char* existing : {"FOOTBALL.DAT", "football.dat", "Football.Dat"}) {
    TestPc t;
    // Three bytes are no valid season file, so the refusal must come from the name alone and not
    // from the contents.
    t.drive.dir.Write(existing, Bytes{1, 2, 3});
    std::ostringstream err;
    EXPECT_EQ(MakeNewSeason(t.drive.dir.path(), err), 1) << existing;
    EXPECT_NE(err.str().find("already holds a season file (" + std::string(existing) + ")"), std::string::npos)
        << err.str();
    EXPECT_EQ(t.drive.dir.Read(existing), (Bytes{1, 2, 3}));
    int entries = 0;
    // Counting entries also catches a leftover temporary file, which a check for the three known
    // names would miss.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.drive.dir.path())) ++entries;
    EXPECT_EQ(entries, 1) << "nothing else was written";
  }
}

// What belongs to an earlier season goes aside while no file of the new
// one exists, so that no stop leaves the two side by side; when it cannot,
// nothing is written. Never asked when the directory holds a season.
TEST(NewSeason, TheStepBeforeTheFilesRunsWhileNoneExistsAndCanStopIt) {
  struct Case {
    const char* what;
    bool season_there, step_succeeds;
    int exit_code;
    int asked;  ///< how often the step ran
  };
  const Case cases[] = {
      {"an empty directory", false, true, 0, 1},
      {"the step fails", false, false, 1, 1},
      {"a season already there", true, true, 1, 0},
  };
  for (const auto& c : cases) {
    TestPc t;
    if (c.season_there) t.drive.dir.Write(kSeasonFile, Bytes{1, 2, 3});
    int asked = 0;
    std::vector<std::string> seen;
    std::ostringstream err;
    const int code = MakeNewSeason(t.drive.dir.path(), err, kDefaultDateKey, [&](std::ostream&) {
      ++asked;
      // The listing is taken while the step runs, so a file written too early would appear in it
      // by name.
      for (const auto& e : std::filesystem::directory_iterator(t.drive.dir.path()))
        seen.push_back(e.path().filename().string());
      return c.step_succeeds;
    });
    EXPECT_EQ(code, c.exit_code) << c.what << ": " << err.str();
    EXPECT_EQ(asked, c.asked) << c.what;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(seen.empty()) << c.what << ": " << seen.front();
    // The season file exists afterwards either because it was there before or because the step let
    // the command go on.
    EXPECT_EQ(t.drive.dir.Exists(kSeasonFile), c.season_there || c.step_succeeds) << c.what;
    // The calendar is written only when the command runs to its end; with a season already there
    // it must not appear even though the step would have succeeded.
    EXPECT_EQ(t.drive.dir.Exists(kScheduleFile), c.step_succeeds && !c.season_there) << c.what;
  }
}

TEST(NewSeason, APathThatIsAFileIsRefusedClearly) {
  TestPc t;
  t.drive.dir.Write("plain", Bytes{1});
  std::ostringstream err;
  EXPECT_EQ(MakeNewSeason((std::filesystem::path(t.drive.dir.path()) / "plain").string(), err), 1);
  // Only the path's name is looked for, since the rest of the message comes from the system.
  EXPECT_NE(err.str().find("plain"), std::string::npos) << err.str();
}

// A directory another copy holds is refused as held; a lock call that fails
// is said as it is. Either way nothing is made.
TEST(NewSeason, ALockNotTakenMakesNothingAndSaysWhy) {
  TestPc t;
  const std::string dir = t.drive.dir.path();
  // A second PosixDirectory in this process stands for the other copy. It must outlive the call
  // below, so that its lock is still held then.
  pc::PosixDirectory other_copy(dir);
  ASSERT_TRUE(other_copy.Lock());
  std::ostringstream held;
  EXPECT_EQ(MakeNewSeason(dir, held), 1);
  EXPECT_EQ(held.str(), "zantrel: new-season: another copy of zantrel is using " + dir + "; nothing was written\n");

  scenario::TempDir free_dir;
  // The hook returns an error number to make a call fail and 0 to let it go on, so here only the
  // lock fails and the directory still opens normally.
  const pc::FaultHook no_locks = [](const char* call, const std::string&) {
    return std::string(call) == "lock" ? ENOLCK : 0;
  };
  std::ostringstream failed;
  EXPECT_EQ(MakeNewSeason(free_dir.path(), failed, kDefaultDateKey, {}, no_locks), 1);
  // This wording must differ from the held case: a failing lock call does not prove that another
  // copy is running.
  EXPECT_EQ(failed.str(),
            "zantrel: new-season: cannot lock " + free_dir.path() + ": No locks available; nothing was written\n");
  for (const std::string& made : {dir, free_dir.path()}) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(made) / "FOOTBALL.DAT")) << made;
  }
}

}  // namespace
}  // namespace season
