/*
 * Runs a Recorder against a real season directory and checks what it leaves there: the rows in
 * HISTORY.DB, files set aside, and notices. Most of the work goes through Sync alone, with
 * FOOTBALL.DAT rewritten between calls to stand for the program's own saves. Rows are read back
 * over a separate connection, so the tests see what reached the disk and not the recorder's
 * memory.
 */
#include "history/recorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "history/database.h"
#include "tests/support/pc_fixture.h"
#include "tests/testing/scenario.h"

namespace history {
namespace {

struct RecorderTest : ::testing::Test {
  scenario::TestPc t;
  const std::string& dir = t.drive.dir.path();
  // Built before SetUp makes the season, which works because the constructor opens no file; the
  // first Sync does.
  Recorder recorder{dir, t.pc.dos(), &t.pc};

  void SetUp() override { scenario::MakeSeason(dir); }

  // Play-off week 20 stored in FOOTBALL.DAT: game 1 Giants at Eagles
  // (home line -3.5, a play on Eagles, a $50 bet on Giants), game 2 Bears
  // at Lions.
  void StoreWeek20(bool first_reviewed = false) {
    scenario::SeasonFile file(dir);
    auto week = file.Week();
    week.WeekSettings = "1200";
    file.SetWeek(week);
    // The record names the home team first: 5, 7 here is visitor 7 at home 5, which a
    // PredictedGame writes as 7, 5.
    season::GameRecord one{5, 7, -3.5f, 3, 50, 6, first_reviewed ? "Y" : "N"};
    season::GameRecord two{12, 2, 1, 0, 0, 1, "N"};
    file.SetGame(1, one);
    file.SetGame(2, two);
    file.Save();
  }

  std::vector<GameRow> Rows() {
    Database::Status status;
    std::string error;
    std::vector<GameRow> rows;
    auto db = Database::Open(dir + "/HISTORY.DB", Database::Mode::kRead, status, error);
    if (db == nullptr || !db->Read(0, rows, status, error)) ADD_FAILURE() << error;
    return rows;
  }
};

TEST_F(RecorderTest, AHistoryIsMadeOnlyWhenAWeekIsStored) {
  // No week is stored, so there is no row to write and Write returns before it would create the
  // file.
  recorder.Sync();
  EXPECT_FALSE(t.drive.dir.Exists("HISTORY.DB"));

  StoreWeek20();
  // The facts name week 20 and game 1 only, so game 2 gets its row without a prediction.
  recorder.Sync({20, {{1, 7, 5, {17, 20, 18, 19.5}}}, {}});

  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].visitor_name, "GIANTS");
  EXPECT_EQ(rows[0].home_name, "EAGLES");
  EXPECT_EQ(rows[0].home_line, -3.5);
  EXPECT_EQ(rows[0].play, Side::kHome);
  EXPECT_EQ(rows[0].bet, Side::kVisitor);
  EXPECT_EQ(rows[0].stake, 50);
  EXPECT_EQ(rows[0].vig_percent, 10);
  EXPECT_EQ(rows[0].predicted, (PredictedScores{17, 20, 18, 19.5}));
  EXPECT_EQ(rows[1].play, Side::kNone);
  EXPECT_EQ(rows[1].home_line, 1);
  EXPECT_FALSE(rows[1].predicted.has_value());
  EXPECT_TRUE(recorder.notices().empty());
}

TEST_F(RecorderTest, ADamagedHistoryIsSetAsideAndRebuiltFromTheSeasonFile) {
  StoreWeek20(true);
  const auto season_bytes = t.drive.dir.Read("FOOTBALL.DAT");
  t.drive.dir.WriteText("HISTORY.DB", std::string(3000, 'x'));

  // Nothing can be salvaged from this text, so the notice speaks of FOOTBALL.DAT alone. Game 1 is
  // stored as reviewed but no facts give its score, so it is settled with the score unknown.
  recorder.Sync();

  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].settled);
  EXPECT_FALSE(rows[0].home_score.has_value());
  EXPECT_EQ(t.drive.dir.ReadText("HISTORY.DB.damaged"), std::string(3000, 'x'));
  ASSERT_EQ(recorder.notices().size(), 1u);
  EXPECT_EQ(recorder.notices()[0],
            "HISTORY.DB was damaged (file is not a database): it is kept as HISTORY.DB.damaged, and a new "
            "history was started from what FOOTBALL.DAT holds");
  EXPECT_EQ(t.drive.dir.Read("FOOTBALL.DAT"), season_bytes);
}

TEST_F(RecorderTest, ADamagedHistoryIsFoundEvenBeforeAnyWeekIsStored) {
  t.drive.dir.WriteText("HISTORY.DB", std::string(3000, 'x'));

  recorder.Sync();

  EXPECT_TRUE(t.drive.dir.Exists("HISTORY.DB.damaged"));
  // The damaged file was moved away during loading, and with no rows to store no new one is made.
  EXPECT_FALSE(t.drive.dir.Exists("HISTORY.DB"));
  EXPECT_EQ(recorder.notices().size(), 1u);
}

TEST_F(RecorderTest, ADirectoryInItsPlaceIsLeftWhereItIsAndToldOnce) {
  StoreWeek20();
  std::filesystem::create_directory(dir + "/HISTORY.DB");

  recorder.Sync();
  // The first call set no_history_, so this one stops at the top of Write and adds no notice.
  recorder.Sync();

  EXPECT_EQ(recorder.notices(),
            std::vector<std::string>{"HISTORY.DB is a directory, not a file; what the history lacks is kept in "
                                     "HISTORY.PND until it is moved away"});
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/HISTORY.DB"));
  EXPECT_FALSE(t.drive.dir.Exists("HISTORY.DB.damaged"));
}

TEST_F(RecorderTest, ABusyHistoryIsLeftForTheNextStartAndToldOnce) {
  StoreWeek20();
  recorder.Sync();
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/HISTORY.DB").c_str(), &writer), SQLITE_OK);
  // The recorder keeps its connection open from the first Sync; this lock on a second one makes
  // its next writes fail as busy, not as damaged.
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Game 1 is now reviewed, so its row has to change and Sync has something to write.
  StoreWeek20(true);

  recorder.Sync();
  recorder.Sync();

  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
  ASSERT_EQ(recorder.notices().size(), 1u);
  EXPECT_NE(recorder.notices()[0].find("brought up to date at the next start"), std::string::npos);
  EXPECT_FALSE(t.drive.dir.Exists("HISTORY.DB.damaged"));
  EXPECT_FALSE(Rows()[0].settled);
  // Same run, lock gone: the failed writes left written_ as it was, so the settled row is still a
  // difference and is stored now.
  recorder.Sync();
  EXPECT_TRUE(Rows()[0].settled);
}

TEST_F(RecorderTest, ADamagedSeasonFileIsLeftToTheProgram) {
  StoreWeek20();
  scenario::SeasonFile file(dir);
  file.Truncate(40);
  file.Save();

  // Reading the cut file fails before Load is reached, so HISTORY.DB is neither opened nor made.
  recorder.Sync();

  EXPECT_FALSE(t.drive.dir.Exists("HISTORY.DB"));
  EXPECT_TRUE(recorder.notices().empty());
}

}  // namespace
}  // namespace history
