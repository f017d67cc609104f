/*
 * Exercises the history store on real files, each test in a temporary directory of its own, from
 * writing and reading rows back to putting the log to rest, telling damage from a busy file and
 * moving a file aside. Calls report into the fixture's shared status and error, so a check sees
 * only what the last call left there. Connections are dropped between writing and checking so that
 * the rows come from disk. States the store would not produce itself (a held read, a foreign
 * schema, an edited value) are set up through a raw SQLite connection or plain file writes.
 */
#include "history/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "history/stored_week.h"
#include "tests/testing/scenario.h"

namespace history {
namespace {

using Status = Database::Status;

// Two calls with the same week and game give equal rows, which the comparisons below rely on.
// Visitor and home, play and bet all differ, so a swapped pair of columns would show.
GameRow Row(int week, int game) {
  StoredGame s;
  s.game = game;
  s.visitor = 7;
  s.home = 5;
  s.home_line = -3.5;
  s.hfa = 3;
  s.play = Side::kVisitor;
  s.bet = Side::kHome;
  s.stake = 12.34;
  return RowOf(s, week, 10);
}

// The order of the members matters: path is built from dir, so dir must be declared first.
struct HistoryFile : ::testing::Test {
  scenario::TempDir dir;
  std::string path = dir.PathOf(kHistoryFile);
  Status status = Status::kOk;
  std::string error;

  std::unique_ptr<Database> Open(Database::Mode mode) { return Database::Open(path, mode, status, error); }
};

TEST_F(HistoryFile, RowsComeBackAsWrittenEveryFieldAndEveryEmptyOne) {
  GameRow settled = Row(3, 1);
  // Four different figures, so that no two of the predicted columns can trade places unnoticed.
  settled.predicted = PredictedScores{17.5, 20.25, 18, 19.75};
  settled.settled = true;
  settled.visitor_score = 24;
  settled.home_score = 17;
  settled.play_result = Outcome::kWon;
  settled.bet_result = Outcome::kLost;
  // The stake of 12.34 lost at 10 percent vig costs 12.34 x 1.1 = 13.574, in cents 13.57.
  settled.money = -13.57;
  GameRow unknown = Row(3, 2);
  // Settled, yet with scores, bet result and money left empty: an empty result (not known) must
  // come back different from kNone (there was no play).
  unknown.settled = true;
  unknown.play_result = Outcome::kNone;
  const std::vector<GameRow> week3{settled, unknown, Row(3, 15)}, week4{Row(4, 1)};

  auto db = Open(Database::Mode::kCreate);
  ASSERT_NE(db, nullptr) << error;
  // Week 4 goes in before week 3, so the order Read gives cannot be mere order of insertion.
  ASSERT_TRUE(db->ReplaceWeek(4, week4, status, error)) << error;
  // Game 9 is not among the rows that replace it next; if replacing only added or updated rows, it
  // would turn up in the reads below.
  ASSERT_TRUE(db->ReplaceWeek(3, {Row(3, 9)}, status, error)) << error;
  ASSERT_TRUE(db->ReplaceWeek(3, week3, status, error)) << error;
  db.reset();

  db = Open(Database::Mode::kRead);
  ASSERT_NE(db, nullptr) << error;
  std::vector<GameRow> rows;
  ASSERT_TRUE(db->Read(3, rows, status, error)) << error;
  EXPECT_EQ(rows, week3);
  ASSERT_TRUE(db->Read(0, rows, status, error)) << error;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.back(), week4[0]);
}

// Put to rest, the file alone holds every row: the log is folded in and
// left empty beside it. A reader in a read the whole time neither stops the
// writer's change nor loses a row: the log keeps what it could not fold in,
// and the next rest folds it. A run that changes nothing leaves the files at
// rest byte for byte.
TEST_F(HistoryFile, PutToRestTheFileAloneHoldsEveryRowAndAReaderBesideLosesNothing) {
  const std::string log = path + "-wal";
  // Every row as read from a copy of HISTORY.DB alone, or of it with its log
  // and the log's index.
  const auto copied = [&](bool alone) {
    scenario::TempDir copy;
    for (const auto& name : dir.List()) {
      if (!alone || name == kHistoryFile) std::filesystem::copy_file(dir.PathOf(name), copy.PathOf(name));
    }
    std::vector<GameRow> rows;
    auto db = Database::Open(copy.PathOf(kHistoryFile), Database::Mode::kRead, status, error);
    // An ASSERT would not compile here, since it returns without a value; the failure is recorded
    // and the comparison at the caller goes on with whatever rows there are.
    if (db == nullptr || !db->Read(0, rows, status, error)) ADD_FAILURE() << error;
    return rows;
  };
  const std::vector<GameRow> week3{Row(3, 1), Row(3, 2)}, week4{Row(4, 1)};
  const std::vector<GameRow> all{week3[0], week3[1], week4[0]};
  auto db = Open(Database::Mode::kCreate);
  ASSERT_NE(db, nullptr) << error;
  ASSERT_TRUE(db->ReplaceWeek(3, week3, status, error)) << error;
  db->PutToRest();
  db.reset();
  // file_size throws when there is no such file, so this also holds the log to staying in place,
  // emptied but not deleted.
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
  EXPECT_EQ(copied(true), week3);

  // A reader is in a read from before the writer's change until after its
  // run's end.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
  // BEGIN alone takes no snapshot in SQLite; the SELECT starts the read that then lasts until
  // COMMIT.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM games", nullptr, nullptr, nullptr), SQLITE_OK);
  db = Open(Database::Mode::kWrite);
  ASSERT_NE(db, nullptr) << error;
  ASSERT_TRUE(db->ReplaceWeek(4, week4, status, error)) << error;
  db->PutToRest();
  db.reset();
  // The open read keeps the log from being emptied, so week 4 may still be in the log alone; hence
  // the copy checked next takes the log along.
  EXPECT_GT(std::filesystem::file_size(log), 0u);
  EXPECT_EQ(copied(false), all);
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);

  db = Open(Database::Mode::kWrite);
  ASSERT_NE(db, nullptr) << error;
  db->PutToRest();
  db.reset();
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
  EXPECT_EQ(copied(true), all);
  const auto at_rest = dir.Read(kHistoryFile);
  db = Open(Database::Mode::kWrite);
  ASSERT_NE(db, nullptr) << error;
  ASSERT_TRUE(db->ReplaceWeek(4, week4, status, error)) << error;  // the same rows: nothing to change
  db->PutToRest();
  db.reset();
  EXPECT_EQ(dir.Read(kHistoryFile), at_rest);
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
}

TEST_F(HistoryFile, ADirectoryOrFifoInItsPlaceIsNeverOpened) {
  for (const bool fifo : {false, true}) {
    // Clears away the directory of the first round, so that the FIFO can take its name.
    std::filesystem::remove(path);
    if (fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    // Opening a FIFO to read can block until a writer comes, so a missing check of the file's kind
    // could show as a hang here, not as a failed expectation.
    for (const auto mode : {Database::Mode::kRead, Database::Mode::kWrite, Database::Mode::kCreate}) {
      EXPECT_EQ(Open(mode), nullptr);
      EXPECT_EQ(status, Status::kNotFile) << fifo;
      EXPECT_EQ(error, fifo ? "HISTORY.DB is not an ordinary file" : "HISTORY.DB is a directory, not a file");
    }
  }
}

TEST_F(HistoryFile, AMissingOrEmptyFileIsNoHistoryYet) {
  EXPECT_EQ(Open(Database::Mode::kRead), nullptr);
  EXPECT_EQ(status, Status::kMissing);
  EXPECT_EQ(Open(Database::Mode::kWrite), nullptr);
  EXPECT_EQ(status, Status::kMissing);
  EXPECT_FALSE(dir.Exists(kHistoryFile));

  // SQLite takes a file of zero length for an empty database, so this opens and reads as no rows,
  // where a file that is not there gives kMissing.
  dir.Write(kHistoryFile, {});
  auto db = Open(Database::Mode::kRead);
  ASSERT_NE(db, nullptr) << error;
  // Starts with a stale row, so that Read must clear the vector and not merely add nothing to it.
  std::vector<GameRow> rows{Row(1, 1)};
  EXPECT_TRUE(db->Read(0, rows, status, error)) << error;
  EXPECT_TRUE(rows.empty());
}

TEST_F(HistoryFile, DamageIsToldApartFromAFailureThatMayPass) {
  struct Case {
    const char* what;
    const char* sql;  ///< run on a fresh SQLite file first (null: raw bytes)
    scenario::Bytes bytes;
  };
  scenario::Bytes garbage(4096, 0x5A);
  // clang-format off
  const Case cases[] = {
      {"no SQLite file", nullptr, garbage},
      {"another program's database", "CREATE TABLE t (x); PRAGMA user_version = 1;", {}},
      {"a history of a later layout", "PRAGMA application_id = 1517188210; PRAGMA user_version = 9;", {}},
      {"a history without its table", "PRAGMA application_id = 1517188210; PRAGMA user_version = 1; "
                                      "CREATE TABLE other (x);", {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::filesystem::remove(path);
    if (c.sql == nullptr) {
      dir.Write(kHistoryFile, c.bytes);
    } else {
      sqlite3* raw = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
      sqlite3_close(raw);
    }
    auto db = Open(Database::Mode::kWrite);
    std::vector<GameRow> rows;
    // Damage may be found on opening or only on reading; either way the status ends up the same,
    // so the case does not fix which call finds it.
    if (db != nullptr) db->Read(1, rows, status, error);
    EXPECT_EQ(status, Status::kDamaged) << c.what << ": " << error;
  }

  // A history another connection is writing is busy, not damaged.
  std::filesystem::remove(path);
  // The connection is a temporary, closed at the end of this statement; what stays is a sound
  // history that nobody holds.
  ASSERT_NE(Open(Database::Mode::kCreate), nullptr);
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto db = Open(Database::Mode::kWrite);
  // In write-ahead-log mode an exclusive transaction still lets readers in, so the open may
  // succeed; the write is what must then meet the lock.
  if (db != nullptr) db->ReplaceWeek(1, {Row(1, 1)}, status, error);
  EXPECT_EQ(status, Status::kFailed) << error;
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
}

// A value no save writes, edited in by hand, is damage, not a figure.
TEST_F(HistoryFile, AValueNoSaveWritesIsDamage) {
  // Out of the season file's bounds too: each number the program computes
  // with is held to what a save could write.
  for (const char* edit :
       {"UPDATE games SET money = 'abc'", "UPDATE games SET visitor_score = -5", "UPDATE games SET stake = x'00'",
        "UPDATE games SET home_line = 'minus three'", "UPDATE games SET money = 1e18", "UPDATE games SET money = -2e12",
        "UPDATE games SET stake = 2e12", "UPDATE games SET game = 2147483647", "UPDATE games SET week = 23",
        "UPDATE games SET week = 0", "UPDATE games SET hfa = 11", "UPDATE games SET vig_percent = 5",
        "UPDATE games SET home = 29", "UPDATE games SET home_score = 4294967296", "UPDATE games SET settled = 2",
        "UPDATE games SET points_yard_home = 1"}) {
    std::filesystem::remove(path);
    // Sound before the edit, so each refusal comes from the one value changed. A home_score of
    // 4294967296 is 2 to the 32nd, which cut to 32 bits would pass as a score of 0;
    // points_yard_home alone fills one of four predicted scores that belong together.
    GameRow row = Row(3, 1);
    row.settled = true;
    row.visitor_score = 5;
    row.home_score = 35;
    row.money = 10;
    {
      auto db = Open(Database::Mode::kCreate);
      ASSERT_NE(db, nullptr) << error;
      ASSERT_TRUE(db->ReplaceWeek(3, {row}, status, error)) << error;
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // SQLite itself must accept the edit, so that the refusal can come only from the checks made
    // on reading.
    ASSERT_EQ(sqlite3_exec(raw, edit, nullptr, nullptr, nullptr), SQLITE_OK) << edit;
    sqlite3_close(raw);
    auto db = Open(Database::Mode::kRead);
    // The edits leave the schema as it was, so opening succeeds and the bad value is found by
    // Read.
    ASSERT_NE(db, nullptr) << error;
    std::vector<GameRow> rows;
    EXPECT_FALSE(db->Read(0, rows, status, error)) << edit;
    EXPECT_EQ(status, Status::kDamaged) << edit;
  }
}

TEST_F(HistoryFile, SetAsideTakesSQLitesFilesAlongAndNeverOverwrites) {
  dir.WriteText(kHistoryFile, "first");
  dir.WriteText(std::string(kHistoryFile) + "-journal", "its journal");
  std::string why;
  EXPECT_EQ(SetAside(path, why), path + ".damaged");
  dir.WriteText(kHistoryFile, "second");
  // The second file has no journal, and the first one's must stay with the first, so the list
  // below holds three names. The suffix follows the new name (HISTORY.DB.damaged-journal), where
  // SQLite looks for it.
  EXPECT_EQ(SetAside(path, why), path + ".damaged-2");

  EXPECT_EQ(dir.List(),
            (std::vector<std::string>{"HISTORY.DB.damaged", "HISTORY.DB.damaged-2", "HISTORY.DB.damaged-journal"}));
  EXPECT_EQ(dir.ReadText("HISTORY.DB.damaged"), "first");
  EXPECT_EQ(dir.ReadText("HISTORY.DB.damaged-journal"), "its journal");
  EXPECT_EQ(dir.ReadText("HISTORY.DB.damaged-2"), "second");
}

TEST_F(HistoryFile, ASeasonDirectoryNamedLikeAUriIsAPlainPath) {
  // SQLite would read "file:x/HISTORY.DB?mode=memory" as the file x/HISTORY.DB,
  // opened in memory.
  std::filesystem::create_directory(dir.PathOf("file:x"));
  // Gives a path misread as a URI a real directory to land in, so that the mistake would leave a
  // file there to be seen.
  std::filesystem::create_directory(dir.PathOf("x"));
  const auto cwd = std::filesystem::current_path();
  // The path must be relative, as "file:" counts as a URI only at its very start. The working
  // directory belongs to the whole process, so the outcome is kept in a bool and checked after it
  // is restored: an ASSERT in between would return with it still changed.
  std::filesystem::current_path(dir.path());
  auto db = Database::Open("file:x/HISTORY.DB?mode=memory", Database::Mode::kCreate, status, error);
  const bool written = db != nullptr && db->ReplaceWeek(1, {Row(1, 1)}, status, error);
  db.reset();
  std::filesystem::current_path(cwd);

  EXPECT_TRUE(written) << error;
  EXPECT_TRUE(dir.Exists("file:x/HISTORY.DB?mode=memory"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.PathOf("x")));
}

}  // namespace
}  // namespace history
