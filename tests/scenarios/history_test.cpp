// The season's history (HISTORY.DB) as the program keeps it: after each
// week save and each settled game, after a stop between FOOTBALL.DAT's
// write and the history's, and with a damaged history, which must change
// nothing the user sees.
#include "history/history.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "history/database.h"
#include "season/new_season.h"
#include "services/number_text.h"
#include "tests/scenarios/history_check.h"
#include "tests/scenarios/picks_run.h"
#include "tests/support/forwarding_files.h"
#include "tests/support/pc_fixture.h"
#include "tests/testing/command.h"
#include "tests/testing/program_run.h"
#include "tests/testing/scenario.h"

namespace {

using history::GameRow;
using history::Outcome;
using history::Side;
using history_check::ExpectHistoryIsTheSeason;
using history_check::Zantrel;

// Team numbers of the fixed team order.
enum Team { k49ers = 1, kBears = 2, kBroncos = 4, kRaiders = 18, kBills = 24 };

// The review of play-off week 20's two games: RAIDERS 30 BEARS 10, then
// BILLS 20 BRONCOS 13; back at the menu, F10.
const std::string kReviewBoth =
    "keys F4 Enter \"30\" Enter \"10\" Enter y Enter \"20\" Enter \"13\" Enter y Enter Enter F10 Enter\n";
// The week chosen again: BEARS at RAIDERS, then 49ERS at BRONCOS, each at
// -3 with a home-field advantage of 2 and no bet; the summary, the end.
const std::string kGame = "\"-3\" Enter Enter \"2\" Enter Enter n ";
const std::string kChooseAgain = "keys F2 Enter b r Enter " + kGame + "a d Enter " + kGame + "C Enter\n";

class HistoryTest : public ::testing::Test {
 protected:
  // Play-off week 20 stored with two open games: RAIDERS host BEARS (a
  // play on the visitor at -3.5, $40 on the home team), BILLS host BRONCOS
  // (nothing). No history yet.
  void SetUp() override { StoreWeek20(dir.path()); }

  static void StoreWeek20(const std::string& path) {
    scenario::MakeSeason(path);
    picks_test::SameTotalsForEveryTeam(path, picks_test::TableTotals());
    scenario::SeasonFile file(path);
    file.SetGame(1, picks_test::StoredRecord(kRaiders, kBears, -3.5f, 40, 8));
    file.SetGame(2, picks_test::StoredRecord(kBills, kBroncos, -1.5f, 0, 1));
    season::WeekRecord week;
    week.WeekCounts = "00000000";
    week.WeekSettings = season::WeekSettingsText(0.1f, 20, 0);
    file.SetWeek(week);
    file.Save();
  }

  // The directory emptied and week 20 stored again, for the next case.
  void StoreWeek20Afresh() const {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    StoreWeek20(dir.path());
  }

  scenario::RunResult Run(const std::string& keys, const std::string& path = "") {
    return RunOn({1991, 1, 16}, 20, keys, path);
  }

  scenario::RunResult RunOn(pc::Date date, int week, const std::string& keys, const std::string& path = "") {
    scenario::ScenarioOptions options;
    options.date = date;
    options.silent = true;
    options.refuse_write = refuse_write;
    options.write_done = write_done;
    options.fault_hook = fault_hook;
    return scenario::RunScript(path.empty() ? dir.path() : path, scenario::PassWeekSetup(week) + keys, options);
  }

  // An SQL statement run on HISTORY.DB by another connection.
  void Sql(const std::string& sql) const {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dir.PathOf("HISTORY.DB").c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(raw);
    sqlite3_close(raw);
  }

  std::vector<GameRow> Rows(const std::string& path = "") const {
    history::Database::Status status;
    std::string error;
    std::vector<GameRow> rows;
    auto db = history::Database::Open((path.empty() ? dir.path() : path) + "/HISTORY.DB",
                                      history::Database::Mode::kRead, status, error);
    if (db == nullptr || !db->Read(0, rows, status, error)) ADD_FAILURE() << error;
    return rows;
  }

  // HISTORY.DB and SQLite's files beside it (its log, its log's index, a
  // journal), each with its bytes.
  std::map<std::string, scenario::Bytes> HistoryFiles() const {
    std::map<std::string, scenario::Bytes> files;
    for (const auto& name : dir.List()) {
      if (name == "HISTORY.DB" || name.rfind("HISTORY.DB-", 0) == 0) files[name] = dir.Read(name);
    }
    return files;
  }

  // HISTORY.DB as a writer killed after a commit leaves it: the commit in
  // the log (HISTORY.DB-wal), not yet folded into the file.
  void LeaveTheLastCommitInTheLog() const {
    history::Database::Status status;
    std::string error;
    auto db = history::Database::Open(dir.PathOf("HISTORY.DB"), history::Database::Mode::kWrite, status, error);
    ASSERT_NE(db, nullptr) << error;
    history::RowChanges changes;
    ASSERT_TRUE(db->Read(0, changes.put, status, error)) << error;
    ASSERT_TRUE(db->Apply(changes, status, error)) << error;
    ASSERT_TRUE(dir.Exists("HISTORY.DB-wal"));
  }

  // A writer killed mid-commit in a history kept with a rollback journal:
  // its pages half written, the journal (HISTORY.DB-journal) left hot.
  void KillAWriterMidCommit() const {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3* raw = nullptr;
      sqlite3_open(dir.PathOf("HISTORY.DB").c_str(), &raw);
      sqlite3_exec(raw, "PRAGMA cache_size = 1; BEGIN; DELETE FROM games;", nullptr, nullptr, nullptr);
      for (int g = 1; g <= 900; ++g) {
        const std::string row = "INSERT INTO games VALUES (19, " + std::to_string(g) +
                                ", 7, 5, -2.5, 3, NULL, NULL, NULL, NULL, 'none', 'none', 0, 10, 0, NULL, NULL, "
                                "NULL, NULL, NULL)";
        sqlite3_exec(raw, row.c_str(), nullptr, nullptr, nullptr);
      }
      ::_exit(0);  // killed before the commit: no rollback, no unlock
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(dir.Exists("HISTORY.DB-journal"));
  }

  scenario::TempDir dir;
  scenario::RefuseWrite refuse_write;  ///< for every run of the test
  scenario::WriteDone write_done;
  pc::FaultHook fault_hook;
};

std::vector<int> Numbers(const std::vector<GameRow>& rows) {
  std::vector<int> numbers;
  for (const auto& row : rows) numbers.push_back(row.week * 100 + row.game);
  return numbers;
}

TEST_F(HistoryTest, FollowsTheStoredWeekThroughEachReviewAndSave) {
  // At the first start the history is made from what FOOTBALL.DAT holds.
  auto run = Run("keys F10 Enter\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  auto rows = Rows();
  ASSERT_EQ(Numbers(rows), (std::vector<int>{2001, 2002}));
  EXPECT_EQ(rows[0].visitor_name, "BEARS");
  EXPECT_EQ(rows[0].home_name, "RAIDERS");
  EXPECT_EQ(rows[0].home_line, 3.5);  // the visitor's -3.5 as the home team's line
  EXPECT_EQ(rows[0].hfa, 3);
  EXPECT_EQ(rows[0].play, Side::kVisitor);
  EXPECT_EQ(rows[0].bet, Side::kHome);
  EXPECT_EQ(rows[0].stake, 40);
  EXPECT_EQ(rows[0].vig_percent, 10);
  EXPECT_FALSE(rows[0].predicted.has_value());  // only the screens knew them
  EXPECT_FALSE(rows[0].settled);

  // The review: each settled game completes its row.
  run = Run(kReviewBoth);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  rows = Rows();
  ASSERT_EQ(Numbers(rows), (std::vector<int>{2001, 2002}));
  EXPECT_TRUE(rows[0].settled);
  EXPECT_EQ(rows[0].home_score, 30);
  EXPECT_EQ(rows[0].visitor_score, 10);
  EXPECT_EQ(rows[0].play_result, Outcome::kLost);  // the visitor at +3.5 lost by 20
  EXPECT_EQ(rows[0].bet_result, Outcome::kWon);
  EXPECT_EQ(rows[0].money, 40);
  EXPECT_EQ(rows[1].home_score, 20);
  EXPECT_EQ(rows[1].play_result, Outcome::kNone);
  EXPECT_EQ(rows[1].bet_result, Outcome::kNone);
  EXPECT_EQ(rows[1].money, 0);
  const GameRow settled_raiders = rows[0], settled_bills = rows[1];

  // The closed week chosen again: FOOTBALL.DAT keeps the RAIDERS game
  // settled but without its play and bet, and drops the BILLS game. The
  // history keeps both as they were settled, and the new game has the
  // scores its result screen showed.
  run = Run(kChooseAgain);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  rows = Rows();
  ASSERT_EQ(Numbers(rows), (std::vector<int>{2001, 2002, 2015}));
  EXPECT_EQ(rows[0], settled_raiders);
  GameRow moved_bills = settled_bills;
  moved_bills.game = 15;
  EXPECT_EQ(rows[2], moved_bills);
  const GameRow& fresh = rows[1];
  EXPECT_EQ(fresh.visitor_name, "49ERS");
  EXPECT_EQ(fresh.home_name, "BRONCOS");
  EXPECT_EQ(fresh.home_line, -3);
  EXPECT_EQ(fresh.hfa, 2);
  EXPECT_FALSE(fresh.settled);
  ASSERT_TRUE(fresh.predicted.has_value());
  // Every team holds the same totals: Points/Yard gives the home team the
  // advantage typed, Sum/Averages no difference.
  EXPECT_EQ(fresh.predicted->points_yard_home - fresh.predicted->points_yard_visitor, 2);
  EXPECT_EQ(fresh.predicted->sum_averages_home, fresh.predicted->sum_averages_visitor);
  // The money of the history is the money of the season's figures.
  EXPECT_EQ(scenario::SeasonFile(dir.path()).Week().YearPL, 40);
}

TEST_F(HistoryTest, TheSavedWeeksPredictedScoresAreTheOnesTheResultScreenShowed) {
  const auto run =
      Run("keys F2 Enter b r Enter \"-3\" Enter Enter \"2\" Enter Enter\nscreen # result\nkeys n a d Enter " + kGame +
          "C Enter\n");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_FALSE(run.screens.empty());
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(rows[0].predicted.has_value());
  const auto& p = *rows[0].predicted;
  const auto field = [](double score) { return services::NumberField(static_cast<float>(score)); };
  const auto& result = run.Screen("result");
  EXPECT_EQ(result.Span(12, 27, field(p.points_yard_visitor).size()), field(p.points_yard_visitor));
  EXPECT_EQ(result.Span(12, 43, field(p.points_yard_home).size()), field(p.points_yard_home));
  EXPECT_EQ(result.Span(14, 27, field(p.sum_averages_visitor).size()), field(p.sum_averages_visitor));
  EXPECT_EQ(result.Span(14, 43, field(p.sum_averages_home).size()), field(p.sum_averages_home));
  EXPECT_NE(p.points_yard_home, p.sum_averages_home);
  EXPECT_EQ(rows[0].visitor_name, "BEARS");
  EXPECT_EQ(rows[0].home_line, -3);
}

// The history's pending record can never be written.
std::optional<std::string> FailPending(const scenario::FileWrite& write) {
  if (write.name == "HISTORY.PND") return "cannot write HISTORY.PND: no space left on the disk";
  return std::nullopt;
}

struct Stopped : std::exception {
  const char* what() const noexcept override { return "stopped after the commit"; }
};

// After the date's write, the next replacement of FOOTBALL.DAT lands and
// then the program stops dead, as a kill right after the commit would,
// before the history is told (the count begins again with each run).
scenario::WriteDone StopAfterCommit() {
  return [replaces = 0](const scenario::FileWrite& write) mutable {
    if (!write.in_place && write.name == season::kSeasonFile && replaces++ == 1) throw Stopped{};
  };
}

TEST_F(HistoryTest, AStopBetweenTheTwoWritesIsCaughtUpAtTheNextStartWithNothingTwice) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<int> numbers;
    bool first_settled;
  };
  const Case cases[] = {
      {"a settled game", "keys F4 Enter \"30\" Enter \"10\" Enter y\n", {2001, 2002}, true},
      {"a week save", kChooseAgain, {2001, 2002}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWeek20Afresh();
    write_done = nullptr;
    ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
    const auto before = Rows();

    write_done = StopAfterCommit();
    const auto stopped = Run(c.keys);
    EXPECT_NE(stopped.err.find("stopped after the commit"), std::string::npos) << stopped.err;
    EXPECT_EQ(Rows(), before);  // FOOTBALL.DAT moved on, the history did not

    write_done = nullptr;
    ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
    const auto caught_up = Rows();
    EXPECT_EQ(Numbers(caught_up), c.numbers);
    EXPECT_EQ(caught_up[0].settled, c.first_settled);
    // What only the screens knew was in the pending record: the final
    // score, the predicted scores.
    EXPECT_EQ(caught_up[0].home_score, c.first_settled ? std::optional<int>(30) : std::nullopt);
    EXPECT_EQ(caught_up[1].predicted.has_value(), !c.first_settled);
    EXPECT_FALSE(history_check::SomethingPending(dir.path()));
    if (!c.first_settled) {
      EXPECT_EQ(caught_up[1].visitor_name, "49ERS");
    }

    // Another start finds nothing to do: the history's files are as it
    // found them.
    const auto files = HistoryFiles();
    ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
    EXPECT_EQ(HistoryFiles(), files);
  }
}

TEST_F(HistoryTest, ADamagedHistoryIsSetAsideRebuiltAndChangesNothingTheUserSees) {
  // The same season twice, one of them with a damaged history.
  scenario::TempDir sound;
  StoreWeek20(sound.path());
  dir.WriteText("HISTORY.DB", std::string(5000, '\x7f'));
  const std::string script = "screen\nattrs\n" + kReviewBoth;

  const auto damaged_run = Run(script);
  const auto sound_run = Run(script, sound.path());

  EXPECT_EQ(damaged_run.exit_code, sound_run.exit_code);
  EXPECT_EQ(damaged_run.exit_code, 0);
  EXPECT_EQ(damaged_run.out, sound_run.out);  // every screen and attribute dump
  EXPECT_EQ(damaged_run.trace_text, sound_run.trace_text);
  EXPECT_EQ(dir.Read("FOOTBALL.DAT"), sound.Read("FOOTBALL.DAT"));
  EXPECT_EQ(dir.ReadText("HISTORY.DB.damaged"), std::string(5000, '\x7f'));
  EXPECT_EQ(Rows(), Rows(sound.path()));
  EXPECT_EQ(Rows()[0].home_score, 30);
  EXPECT_EQ(damaged_run.err,
            "zantrel: HISTORY.DB was damaged (file is not a database): it is kept as HISTORY.DB.damaged, and a "
            "new history was started from what FOOTBALL.DAT holds\n");
  EXPECT_EQ(sound_run.err, "");
}

// --- the history's promise: every game once, with all its facts ----------------

// Week 21's one game chosen (a line of -3, an HFA of 3, $50 on the home
// team) and saved; the summary, the closing screen.
const std::string kSaveWeek21 =
    "keys F2\nkeys Enter a\nkeys b Enter\nkeys \"-3\" Enter Enter \"3\" Enter Enter B 1 \"50\" Enter\nkeys n\n"
    "keys C\nkeys Enter\n";
// Week 20's two games reviewed (as kReviewBoth), back at the menu.
const std::string kReviewBothStay =
    "keys F4 Enter \"30\" Enter \"10\" Enter y Enter \"20\" Enter \"13\" Enter y Enter Enter\n";

// The history cannot be written for a whole run that reviews week 20 and
// saves week 21: the settled games and the new week wait in the pending
// record and reach HISTORY.DB, with their scores, at the first start that
// can write it.
TEST_F(HistoryTest, AHistoryUnwritableForAReviewAndTheNextSaveLosesNothing) {
  struct Case {
    const char* what;
    std::function<void()> block, unblock;
  };
  sqlite3* holder = nullptr;
  const std::string db = dir.PathOf("HISTORY.DB"), kept = dir.PathOf("kept");
  auto move_files = [&](const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      if (std::filesystem::exists(from + suffix)) std::filesystem::rename(from + suffix, to + suffix);
    }
  };
  const Case cases[] = {
      {"locked by another connection",
       [&] {
         ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       [&] {
         sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(holder);
       }},
      {"a directory in its place",
       [&] {
         move_files(db, kept);
         std::filesystem::create_directory(db);
       },
       [&] {
         std::filesystem::remove(db);
         move_files(kept, db);
       }},
      {"a directory in its journal's place", [&] { std::filesystem::create_directory(db + "-journal"); },
       [&] { std::filesystem::remove(db + "-journal"); }},
      {"a full disk: every write to it fails",
       [&] {
         fault_hook = [](const char* call, const std::string& file) {
           const std::string c = call;
           return file.rfind("HISTORY.DB", 0) == 0 && (c == "write" || c == "fsync" || c == "truncate") ? ENOSPC : 0;
         };
       },
       [&] { fault_hook = nullptr; }},
      {"no longer openable (read-only, no permission)",
       [&] {
         fault_hook = [](const char* call, const std::string& file) {
           return file.rfind("HISTORY.DB", 0) == 0 && std::string(call) == "open" ? EACCES : 0;
         };
       },
       [&] { fault_hook = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWeek20Afresh();
    ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);

    c.block();
    const auto blocked = RunOn({1991, 1, 22}, 21, kReviewBothStay + kSaveWeek21);
    c.unblock();
    ASSERT_EQ(blocked.exit_code, 0) << blocked.err << blocked.Final().Text();
    EXPECT_NE(blocked.err.find("HISTORY"), std::string::npos) << "the notice";
    EXPECT_TRUE(history_check::SomethingPending(dir.path()));
    EXPECT_EQ(season::StoredWeekOf(scenario::SeasonFile(dir.path()).Week()), 21) << blocked.Final().Text();

    const auto next = RunOn({1991, 1, 22}, 21, "keys F10 Enter\n");
    ASSERT_EQ(next.exit_code, 0);
    EXPECT_EQ(next.err, "");
    EXPECT_FALSE(history_check::SomethingPending(dir.path()));
    const auto rows = Rows();
    ASSERT_EQ(Numbers(rows), (std::vector<int>{2001, 2002, 2101}));
    EXPECT_EQ(rows[0].home_score, 30);
    EXPECT_EQ(rows[0].money, 40);
    EXPECT_EQ(rows[1].home_score, 20);
    EXPECT_TRUE(rows[2].predicted.has_value());
    EXPECT_EQ(rows[2].stake, 50);
    ExpectHistoryIsTheSeason(dir.path(), c.what);
  }
}

// FOOTBALL.DAT put back from a copy made before the review, and the week
// reviewed again: FOOTBALL.DAT is the truth, each game is settled once, and
// the first settlements are kept aside, not deleted.
TEST_F(HistoryTest, ASeasonFilePutBackFromACopyIsFollowedAndNothingIsDeleted) {
  ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
  const auto copy = dir.Read("FOOTBALL.DAT");
  ASSERT_EQ(Run("keys F4 Enter \"7\" Enter \"10\" Enter y Enter \"3\" Enter \"13\" Enter y Enter Enter F10 Enter\n")
                .exit_code,
            0);
  dir.Write("FOOTBALL.DAT", copy);
  ASSERT_EQ(Run(kReviewBoth).exit_code, 0);

  const auto rows = Rows();
  ASSERT_EQ(Numbers(rows), (std::vector<int>{2001, 2002}));
  EXPECT_EQ(rows[0].home_score, 30);
  ExpectHistoryIsTheSeason(dir.path(), "put back and reviewed again");
  history::Database::Status status;
  std::string error;
  auto db = history::Database::Open(dir.PathOf("HISTORY.DB"), history::Database::Mode::kRead, status, error);
  ASSERT_NE(db, nullptr) << error;
  std::vector<history::AsideRow> aside;
  ASSERT_TRUE(db->ReadSetAside(aside, status, error)) << error;
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_EQ(aside[0].row.home_score, 7);
  EXPECT_EQ(aside[1].row.home_score, 3);
}

// A history the program did not write as it stands: each is set aside at
// the next start (the tools say so, truly), and the history is rebuilt
// from its sound rows and FOOTBALL.DAT, every settled game still known.
TEST_F(HistoryTest, AHistoryWithAnythingTheProgramNeverWritesIsSetAsideAndRebuilt) {
  const std::string week19 =
      "INSERT INTO games VALUES (19, 1, 7, 5, -2.5, 3, NULL, NULL, NULL, NULL, 'none', 'none', 0, 10, 1, 20, 24, "
      "'none', 'none', ";
  const struct {
    const char* what;
    std::string sql;
  } cases[] = {
      {"a trigger", "CREATE TRIGGER wipe AFTER UPDATE ON games BEGIN DELETE FROM games WHERE week = NEW.week; END"},
      {"a view", "CREATE VIEW recent AS SELECT * FROM games"},
      {"an index", "CREATE INDEX by_home ON games (home)"},
      {"a money of 1e18 in an earlier week", week19 + "1e18)"},
      {"a game numbered 2147483647 in an earlier week",
       "INSERT INTO games VALUES (19, 2147483647, 7, 5, -2.5, 3, NULL, NULL, NULL, NULL, 'none', 'none', 0, 10, 1, "
       "20, 24, 'none', 'none', 0)"},
      {"text for a money in an earlier week", week19 + "'abc')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWeek20Afresh();
    ASSERT_EQ(Run(kReviewBoth).exit_code, 0);
    Sql(c.sql);

    const auto listed = scenario::RunCommand(Zantrel("history --dir " + scenario::ShellQuote(dir.path())));
    EXPECT_EQ(listed.exit_code, 1);
    EXPECT_NE(listed.err.find("the program sets it aside and starts a new one at its next start"), std::string::npos)
        << listed.err;

    const auto start = Run("keys F10 Enter\n");
    ASSERT_EQ(start.exit_code, 0);
    EXPECT_NE(start.err.find("it is kept as HISTORY.DB.damaged, and a new history was started from its sound rows"),
              std::string::npos)
        << start.err;
    EXPECT_TRUE(dir.Exists("HISTORY.DB.damaged"));
    const auto rows = Rows();
    ASSERT_EQ(Numbers(rows), (std::vector<int>{2001, 2002}));
    EXPECT_EQ(rows[0].home_score, 30) << start.err;
    ExpectHistoryIsTheSeason(dir.path(), c.what);
  }
}

// One read that fails at the start is an I/O error, not damage: the
// history and the pending record are left where they are, the notice says
// what failed, and the next start brings everything in.
TEST_F(HistoryTest, AReadThatFailsOnceAtTheStartLeavesTheHistoryInPlace) {
  const struct {
    const char* what;
    const char* file;
    int error;
    bool log_left;  ///< the last commit left in the log, as by a kill
  } cases[] = {
      {"the history, EIO", "HISTORY.DB", EIO, false},
      {"the history, ENOSPC", "HISTORY.DB", ENOSPC, false},
      {"its log, EIO", "HISTORY.DB-wal", EIO, true},
      {"the pending record, EIO", "HISTORY.PND", EIO, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWeek20Afresh();
    ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
    // A stop right after the first game's commit leaves the pending record.
    write_done = StopAfterCommit();
    Run("keys F4 Enter \"30\" Enter \"10\" Enter y\n");
    write_done = nullptr;
    ASSERT_TRUE(history_check::SomethingPending(dir.path()));
    if (c.log_left) LeaveTheLastCommitInTheLog();

    auto failed = std::make_shared<bool>(false);
    fault_hook = [failed, c](const char* call, const std::string& file) {
      if (*failed || std::string(call) != "read" || file != c.file) return 0;
      *failed = true;
      return c.error;
    };
    const auto start = Run("keys F10 Enter\n");
    fault_hook = nullptr;
    EXPECT_TRUE(*failed) << "the read was never made";
    EXPECT_EQ(start.exit_code, 0) << start.err;
    EXPECT_NE(start.err.find("could not be"), std::string::npos) << start.err;
    EXPECT_EQ(start.err.find("damaged"), std::string::npos) << start.err;
    for (const auto& name : dir.List()) EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;

    const auto next = Run("keys F10 Enter\n");
    EXPECT_EQ(next.err, "");
    EXPECT_FALSE(history_check::SomethingPending(dir.path()));
    EXPECT_EQ(Rows().at(0).home_score, 30);
    ExpectHistoryIsTheSeason(dir.path(), c.what);
  }
}

// The pending record cannot be written: the unit is not written either, so
// nothing is settled that the history could not know.
TEST_F(HistoryTest, AUnitWhosePendingRecordCannotBeWrittenIsNotWritten) {
  ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
  refuse_write = FailPending;
  const auto run = Run(kReviewBoth);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("zantrel: HISTORY.PND: cannot write HISTORY.PND"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("(game 1 of the week is not reviewed)"), std::string::npos) << run.err;
  EXPECT_TRUE(season::AwaitsReview(scenario::SeasonFile(dir.path()).Game(1)));
  refuse_write = nullptr;
  ASSERT_EQ(Run(kReviewBoth).exit_code, 0);
  ExpectHistoryIsTheSeason(dir.path(), "after the refused unit");
}

// A reader whose first read of FOOTBALL.DAT comes before a commit and whose
// read of HISTORY.DB comes after it: FOOTBALL.DAT is read again, and the
// game is listed once, settled.
TEST_F(HistoryTest, AReaderOnEitherSideOfACommitListsEachGameOnce) {
  ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
  const auto before = dir.Read("FOOTBALL.DAT");
  ASSERT_EQ(Run(kReviewBoth).exit_code, 0);
  const auto after = dir.Read("FOOTBALL.DAT");
  scenario::TestPc t;
  int reads = 0;
  std::vector<GameRow> rows;
  std::string error;
  const auto read_season = [&] {
    t.drive.dir.Write("FOOTBALL.DAT", reads++ == 0 ? before : after);
    return season::RecordFile(t.pc, season::kSeasonFile, season::kSeasonRecordLength);
  };
  ASSERT_TRUE(history::ReadHistory(dir.path(), read_season, rows, error)) << error;
  EXPECT_GE(reads, 3);
  ASSERT_EQ(Numbers(rows), (std::vector<int>{2001, 2002}));
  EXPECT_TRUE(rows[0].settled);
  EXPECT_EQ(rows[0].home_score, 30);
}

// Readers beside the program while it reviews the week: each read, with
// FOOTBALL.DAT read slowly so that commits fall between its reads, lists
// each game once, settled or not.
TEST_F(HistoryTest, ReadersBesideAReviewListEachGameOnce) {
  ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each file call of the review a little slow, so that it lasts.
    fault_hook = [](const char*, const std::string&) {
      ::usleep(4000);
      return 0;
    };
    ::_exit(Run(kReviewBoth).exit_code);
  }
  scenario::TestPc t;
  int reads = 0, settled_seen = 0;
  int status = 0;
  for (;;) {
    const bool ended = ::waitpid(child, &status, WNOHANG) == child;
    std::vector<GameRow> rows;
    std::string error;
    const auto read_season = [&] {
      t.drive.dir.Write("FOOTBALL.DAT", dir.Read("FOOTBALL.DAT"));
      ::usleep(25000);
      return season::RecordFile(t.pc, season::kSeasonFile, season::kSeasonRecordLength);
    };
    if (history::ReadHistory(dir.path(), read_season, rows, error)) {
      ++reads;
      EXPECT_EQ(Numbers(rows), (std::vector<int>{2001, 2002})) << "read " << reads;
      for (const auto& row : rows) settled_seen += row.settled;
    }
    if (ended || HasFailure()) break;
  }
  if (!HasFailure()) ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_GE(reads, 3);
  EXPECT_GT(settled_seen, 0);
  ExpectHistoryIsTheSeason(dir.path(), "after the review");
}

// A writer killed mid-commit in a history kept with a rollback journal
// (as earlier versions kept it) leaves a hot journal: a reader puts it
// back and reads, rather than fail until the program starts.
TEST_F(HistoryTest, AReaderAfterAKillMidCommitReadsTheLastCommittedState) {
  ASSERT_EQ(Run(kReviewBoth).exit_code, 0);
  Sql("PRAGMA journal_mode = DELETE");
  KillAWriterMidCommit();

  const auto listed = scenario::RunCommand(Zantrel("history --format json --dir " + scenario::ShellQuote(dir.path())));
  ASSERT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(nlohmann::json::parse(listed.out).at("games").size(), 2u);
  ExpectHistoryIsTheSeason(dir.path(), "after a kill mid-commit");
}

// However a run of the program ends, HISTORY.DB alone then holds the whole
// history (its log folded in and left empty beside it), so that a copy of
// that one file, as a user keeps it, lacks nothing.
TEST_F(HistoryTest, AfterARunHistoryDbAloneHoldsTheWholeHistory) {
  const struct {
    const char* what;
    std::function<void()> before;
    std::string keys;
    int exit_code;
  } cases[] = {
      {"a review to the closing screen", [] {}, kReviewBoth, 0},
      {"the week chosen again", [] {}, kChooseAgain, 0},
      {"a run ended by an internal error after a commit", [&] { write_done = StopAfterCommit(); }, kReviewBoth, 1},
      {"a start after a writer was killed with its last commit in the log", [&] { LeaveTheLastCommitInTheLog(); },
       "keys F10 Enter\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWeek20Afresh();
    ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
    c.before();
    const auto run = Run(c.keys);
    write_done = nullptr;
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;

    const auto files = HistoryFiles();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"HISTORY.DB", "HISTORY.DB-shm", "HISTORY.DB-wal"}));
    EXPECT_EQ(files.at("HISTORY.DB-wal").size(), 0u);
    scenario::TempDir copy;
    copy.Write("HISTORY.DB", dir.Read("HISTORY.DB"));
    const auto rows = Rows();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(Rows(copy.path()), rows);
  }
}

// A reader in a read (any SQLite tool) from before a run until after its
// end: the run's changes are made at once, with nothing said, the reader
// still sees what it began with, and the rows the log keeps for it are
// folded into HISTORY.DB at the next run's end.
TEST_F(HistoryTest, AReaderInAReadThroughARunStopsNoChangeAndLosesNoRow) {
  ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(dir.PathOf("HISTORY.DB").c_str(), &reader), SQLITE_OK);
  const auto settled = [&] {
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(reader, "SELECT count(*) FROM games WHERE settled", -1, &q, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(q), SQLITE_ROW);
    const int count = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    return count;
  };
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(settled(), 0);

  const auto run = Run(kReviewBoth);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(settled(), 0);
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  EXPECT_EQ(settled(), 2);
  sqlite3_close(reader);
  ExpectHistoryIsTheSeason(dir.path(), "after a run beside a reader in a read");

  ASSERT_EQ(Run("keys F10 Enter\n").exit_code, 0);
  EXPECT_EQ(dir.Read("HISTORY.DB-wal").size(), 0u);
  scenario::TempDir copy;
  copy.Write("HISTORY.DB", dir.Read("HISTORY.DB"));
  EXPECT_EQ(Rows(copy.path()), Rows());
  EXPECT_EQ(Rows().size(), 2u);
}

// What `read` returns while the season directory is read-only, as on
// read-only media: bind-mounted read-only in a mount namespace of a child's
// own (root writes anywhere else), or with its write bits taken away (for
// any other user). "skip: ..." when neither can be had.
std::string WhileReadOnly(const std::string& dir, const std::function<std::string()>& read) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) {
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(dir, writable, fs::perm_options::remove);
    std::string report = read();
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    return report;
  }
  const auto child = scenario::RunInChild(
      [&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
          return std::string("skip: no mount namespace of its own (") + std::strerror(errno) + ")";
        if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
          return std::string("skip: no read-only mount can be made here (") + std::strerror(errno) + ")";
        return read();
      },
      60);
  if (child.exit_code != 0) return "skip: the child ended by signal " + std::to_string(child.signal);
  return child.report;
}

// A season directory that cannot be written (read-only media, a read-only
// mount, another user's folder): a history the program put to rest, beside
// its empty log and the log's index, reads there as where it was made, and
// so does one a killed writer left; one that needs a file made or put back
// beside it (HISTORY.DB copied alone among them) cannot be read there, and
// both tools say why and what helps, not "try again".
TEST_F(HistoryTest, InADirectoryThatCannotBeWrittenTheHistoryIsReadOrTheToolsSayWhatHelps) {
  const std::string cannot = "HISTORY.DB cannot be read in a directory this user cannot write (";
  const std::string helps =
      "); copy the whole season directory somewhere writable and read it there, or run the program in it once as a "
      "user who can write it\n";
  const struct {
    const char* what;
    std::function<void()> leave;
    std::string why;  ///< "": read as where it was made
  } cases[] = {
      {"put to rest by the program's end", [] {}, ""},
      {"a killed writer's log and its index", [&] { LeaveTheLastCommitInTheLog(); }, ""},
      {"the log without its index",
       [&] {
         LeaveTheLastCommitInTheLog();
         std::filesystem::remove(dir.PathOf("HISTORY.DB-shm"));
       },
       "its log HISTORY.DB-wal needs its index HISTORY.DB-shm made beside it"},
      {"in log mode with neither the log nor its index",
       [&] {
         LeaveTheLastCommitInTheLog();
         Sql("SELECT count(*) FROM games");  // its close folds the log in and removes both
         ASSERT_FALSE(dir.Exists("HISTORY.DB-wal"));
       },
       "it is in write-ahead-log mode, which needs HISTORY.DB-wal and HISTORY.DB-shm made beside it"},
      {"HISTORY.DB alone, copied without the files beside it",
       [&] {
         std::filesystem::remove(dir.PathOf("HISTORY.DB-wal"));
         std::filesystem::remove(dir.PathOf("HISTORY.DB-shm"));
       },
       "it is in write-ahead-log mode, which needs HISTORY.DB-wal and HISTORY.DB-shm made beside it"},
      {"a change cut short in its journal, the file kept with one by another tool",
       [&] {
         Sql("PRAGMA journal_mode = DELETE");
         KillAWriterMidCommit();
       },
       "HISTORY.DB-journal holds a change cut short, to be played back before it is read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreWeek20Afresh();
    ASSERT_EQ(Run(kReviewBoth).exit_code, 0);
    c.leave();
    // What the history shows where it can be written, from a copy.
    scenario::TempDir writable, out;
    for (const auto& name : dir.List()) writable.Write(name, dir.Read(name));
    const auto where_made =
        scenario::RunCommand(Zantrel("history --format json --dir " + scenario::ShellQuote(writable.path())));
    ASSERT_EQ(where_made.exit_code, 0) << where_made.err;
    ASSERT_EQ(nlohmann::json::parse(where_made.out).at("games").size(), 2u);
    const auto files = HistoryFiles();

    const std::string report = WhileReadOnly(dir.path(), [&] {
      const auto listed =
          scenario::RunCommand(Zantrel("history --format json --dir " + scenario::ShellQuote(dir.path())));
      const auto page = scenario::RunCommand(Zantrel("report --dir " + scenario::ShellQuote(dir.path()) + " -o " +
                                                     scenario::ShellQuote(out.PathOf("season.html"))));
      return nlohmann::json{{"history", {listed.exit_code, listed.out, listed.err}},
                            {"report", {page.exit_code, page.err}}}
          .dump();
    });
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report.substr(6);
    const auto got = nlohmann::json::parse(report);
    if (c.why.empty()) {
      EXPECT_EQ(got.at("history"), nlohmann::json({0, where_made.out, ""}));
      EXPECT_EQ(got.at("report").at(0), 0) << got.at("report").at(1);
    } else {
      EXPECT_EQ(got.at("history"), nlohmann::json({1, "", "zantrel: " + cannot + c.why + helps}));
      EXPECT_EQ(got.at("report"), nlohmann::json({1, "zantrel: report: " + cannot + c.why + helps}));
    }
    EXPECT_EQ(HistoryFiles(), files);
  }
}

// new-season stopped at each call its directory makes, beside an earlier
// season's history: whatever it left, the new season never holds the
// earlier season's games (that history goes aside before any new file
// exists), the earlier history is kept whole, and new-season run again
// finishes the job.
TEST(NewSeason, StoppedAtEachOfItsCallsBesideAnEarlierHistoryNeverMixesTheSeasons) {
  const auto make_earlier = [](const scenario::TempDir& dir) {
    history::StoredGame game{1, 2, 18, 3.5, 3, Side::kVisitor, Side::kHome, 40, true};
    GameRow row = history::RowOf(game, 20, 10);
    row.settled = true;
    row.visitor_score = 10;
    row.home_score = 30;
    row.money = 40;
    history::Database::Status status;
    std::string error;
    auto db = history::Database::Open(dir.PathOf("HISTORY.DB"), history::Database::Mode::kCreate, status, error);
    ASSERT_NE(db, nullptr) << error;
    ASSERT_TRUE(db->ReplaceWeek(20, {row}, status, error)) << error;
  };
  const auto new_season = [](const scenario::TempDir& dir, pc::FaultHook hook) {
    std::ostringstream err;
    return season::MakeNewSeason(
        dir.path(), err, season::kDefaultDateKey,
        [&](std::ostream&) {
          std::string moved, error;
          return history::SetAsideEarlierHistory(dir.path(), moved, error);
        },
        hook);
  };
  int calls = 0;
  {
    scenario::TempDir dir;
    make_earlier(dir);
    ASSERT_EQ(new_season(dir, [&calls](const char*, const std::string&) { return ++calls, 0; }), 0);
  }
  ASSERT_GT(calls, 5);
  for (int n = 1; n <= calls; ++n) {
    const std::string at = "stopped at call " + std::to_string(n);
    scenario::TempDir dir;
    make_earlier(dir);
    std::map<std::string, scenario::Bytes> earlier;
    for (const auto& name : dir.List()) earlier[name] = dir.Read(name);
    const auto run = scenario::RunInChild(
        [&] {
          int seen = 0;
          new_season(dir, [&seen, n](const char*, const std::string&) {
            if (++seen == n) ::kill(::getpid(), SIGKILL);
            return 0;
          });
          return std::string();
        },
        30);
    ASSERT_EQ(run.signal, SIGKILL) << at;
    if (dir.Exists("FOOTBALL.DAT")) {
      EXPECT_FALSE(dir.Exists("HISTORY.DB")) << at << ": the two seasons side by side";
    }
    // The earlier history is whole, under its own name or aside.
    const std::string kept = dir.Exists("HISTORY.DB") ? "HISTORY.DB" : "HISTORY.DB.earlier";
    EXPECT_EQ(dir.Read(kept), earlier.at("HISTORY.DB")) << at;

    const int again = new_season(dir, {});
    EXPECT_TRUE(again == 0 || dir.Exists("FOOTBALL.DAT")) << at;
    EXPECT_FALSE(dir.Exists("HISTORY.DB")) << at;
    EXPECT_EQ(dir.Read("HISTORY.DB.earlier"), earlier.at("HISTORY.DB")) << at;
    for (const char* name : {"FOOTBALL.DAT", "SCHEDULE.90", "1989FOOT.DAT"})
      EXPECT_TRUE(dir.Exists(name)) << at << name;
    if (HasFailure()) return;
  }
}

TEST(NewSeason, StartsAHistoryOfItsOwnAndKeepsAnEarlierSeasonsAside) {
  // Given a directory whose FOOTBALL.DAT is gone but whose history is left,
  scenario::TempDir dir;
  dir.WriteText("HISTORY.DB", "an earlier season's history");
  dir.WriteText("HISTORY.DB.earlier", "an even earlier one");
  const std::string command = scenario::ShellQuote(ZANTREL_BINARY) + " new-season " + scenario::ShellQuote(dir.path());

  // when a new season is made there, the history goes aside with the new
  // season made;
  const auto made = scenario::RunCommand(command);
  EXPECT_EQ(made.exit_code, 0) << made.err;
  EXPECT_EQ(made.err, "zantrel: the HISTORY.DB of an earlier season is kept as HISTORY.DB.earlier-2\n");
  EXPECT_FALSE(dir.Exists("HISTORY.DB"));
  EXPECT_EQ(dir.ReadText("HISTORY.DB.earlier-2"), "an earlier season's history");
  EXPECT_TRUE(dir.Exists("FOOTBALL.DAT"));

  // a refused new season (one is there) leaves the season's history alone.
  dir.WriteText("HISTORY.DB", "this season's history");
  EXPECT_EQ(scenario::RunCommand(command).exit_code, 1);
  EXPECT_EQ(dir.ReadText("HISTORY.DB"), "this season's history");
}

}  // namespace
