/*
 * Keeps the season's games in one SQLite table and refuses a file that does not hold what a save
 * would have written. Open tests the file's type, then its stamps, its layout and its structure,
 * and gives out a connection once these hold. Read passes each row through RowFrom, and
 * ReplaceWeek swaps a week inside one transaction. SQLite's errors go through Fail and bad
 * contents through Damaged, which set the status and the message. SetAside works on file names
 * alone.
 */
#include "history/database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <type_traits>

#include "history/stored_week.h"

namespace history {

namespace {

// "Zntr": tells a history from any other SQLite database.
constexpr int kApplicationId = 0x5A6E7472;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 500;

// The columns without NOT NULL are those GameRow holds as optionals. The primary key allows a game
// number once in a week, so a duplicate handed to ReplaceWeek fails its insert and undoes the
// whole replacement.
constexpr char kSchema[] = R"(
CREATE TABLE games (
  week INTEGER NOT NULL,
  game INTEGER NOT NULL,
  visitor INTEGER NOT NULL,
  home INTEGER NOT NULL,
  home_line REAL NOT NULL,
  hfa REAL NOT NULL,
  points_yard_visitor REAL,
  points_yard_home REAL,
  sum_averages_visitor REAL,
  sum_averages_home REAL,
  play TEXT NOT NULL,
  bet TEXT NOT NULL,
  stake REAL NOT NULL,
  vig_percent INTEGER NOT NULL,
  settled INTEGER NOT NULL,
  visitor_score INTEGER,
  home_score INTEGER,
  play_result TEXT,
  bet_result TEXT,
  money REAL,
  PRIMARY KEY (week, game)
) WITHOUT ROWID;
)";

// The order is shared with RowFrom, which counts columns from 0, and with ReplaceWeek, which
// counts parameters from 1: money is column 19 when read and ?20 when written. A column moved here
// must move in both.
constexpr char kColumns[] =
    "week, game, visitor, home, home_line, hfa, points_yard_visitor, points_yard_home, sum_averages_visitor, "
    "sum_averages_home, play, bet, stake, vig_percent, settled, visitor_score, home_score, play_result, "
    "bet_result, money";

// lstat looks at the name itself, so a symbolic link whose target is gone still counts as
// existing.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Unmasked, it would come out as kFailed.
Database::Status StatusOf(int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
    return Database::Status::kDamaged;
  }
  return Database::Status::kFailed;
}

// One prepared statement, finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  /// SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return sqlite3_step(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// The result is false in every case, so that a caller can report and return at once. SQLite's
// message describes the connection's latest call, so call this before using db again.
bool Fail(sqlite3* db, int rc, Database::Status& status, std::string& error) {
  status = StatusOf(rc);
  error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return false;
}

bool Damaged(const std::string& why, Database::Status& status, std::string& error) {
  status = Database::Status::kDamaged;
  error = why;
  return false;
}

// The first column of a one-row query, as an integer or a text.
bool QueryInt(sqlite3* db, const char* sql, long long& value, int& rc) {
  Statement q(db, sql);
  if (!q.Ok()) return rc = q.rc(), false;
  rc = q.Step();
  if (rc != SQLITE_ROW) return false;
  value = sqlite3_column_int64(q.get(), 0);
  return true;
}

bool Exec(sqlite3* db, const char* sql, int& rc) {
  rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK;
}

// A NULL becomes an empty string, which matches no side, so it is refused; having no play or bet
// is written as "none".
bool SideFrom(const unsigned char* text, Side& side) {
  const std::string t = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  for (Side s : {Side::kNone, Side::kHome, Side::kVisitor}) {
    if (t == SideText(s)) return side = s, true;
  }
  return false;
}

// A NULL is accepted here and leaves the outcome empty (not known), while the text "none" gives
// kNone (no action). A text outside the four forms gives false.
bool OutcomeFrom(sqlite3_stmt* q, int column, std::optional<Outcome>& outcome) {
  outcome.reset();
  if (sqlite3_column_type(q, column) == SQLITE_NULL) return true;
  const std::string t = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
  for (Outcome o : {Outcome::kNone, Outcome::kWon, Outcome::kLost, Outcome::kTied}) {
    if (t == OutcomeText(o)) return outcome = o, true;
  }
  return false;
}

template <typename T>
std::optional<T> Optional(sqlite3_stmt* q, int column) {
  if (sqlite3_column_type(q, column) == SQLITE_NULL) return std::nullopt;
  if constexpr (std::is_same_v<T, int>) return sqlite3_column_int(q, column);
  return sqlite3_column_double(q, column);
}

template <typename T>
void BindOptional(sqlite3_stmt* q, int index, const std::optional<T>& value) {
  if (!value) {
    sqlite3_bind_null(q, index);
  } else if constexpr (std::is_same_v<T, int>) {
    sqlite3_bind_int(q, index, *value);
  } else {
    sqlite3_bind_double(q, index, *value);
  }
}

// Text or bytes where the program writes a number (a hand-edited money of
// 'abc' would read as 0). Asked before any value is read, for reading one
// may convert it.
bool NumbersWhereNumbersBelong(sqlite3_stmt* q) {
  // Columns 10, 11, 17 and 18 hold text and are matched by SideFrom and OutcomeFrom instead. NULL
  // passes. The declared type is no guard: SQLite keeps 'abc' as text even in a REAL column.
  for (const int column : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 19}) {
    const int type = sqlite3_column_type(q, column);
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) return false;
  }
  return true;
}

// A row as read, checked: a value no save could have written means the
// file is not what the program wrote.
bool RowFrom(sqlite3_stmt* q, GameRow& row) {
  if (!NumbersWhereNumbersBelong(q)) return false;
  row.week = sqlite3_column_int(q, 0);
  row.game = sqlite3_column_int(q, 1);
  row.visitor = sqlite3_column_int(q, 2);
  row.home = sqlite3_column_int(q, 3);
  row.visitor_name = TeamName(row.visitor);
  row.home_name = TeamName(row.home);
  row.home_line = sqlite3_column_double(q, 4);
  row.hfa = sqlite3_column_double(q, 5);
  const auto pv = Optional<double>(q, 6), ph = Optional<double>(q, 7), sv = Optional<double>(q, 8),
             sh = Optional<double>(q, 9);
  row.predicted.reset();
  if (pv && ph && sv && sh) row.predicted = PredictedScores{*pv, *ph, *sv, *sh};
  row.stake = sqlite3_column_double(q, 12);
  row.vig_percent = sqlite3_column_int(q, 13);
  row.settled = sqlite3_column_int(q, 14) != 0;
  row.visitor_score = Optional<int>(q, 15);
  row.home_score = Optional<int>(q, 16);
  row.money = Optional<double>(q, 19);
  const auto score_ok = [](const std::optional<int>& score) { return !score || *score >= 0; };
  // The last four calls fill the row as well as test it, and they run only if the tests before
  // them hold, so a refused row may be half filled.
  return row.week >= 1 && row.game >= 1 && !row.visitor_name.empty() && !row.home_name.empty() &&
         score_ok(row.visitor_score) && score_ok(row.home_score) &&
         SideFrom(sqlite3_column_text(q, 10), row.play) && SideFrom(sqlite3_column_text(q, 11), row.bet) &&
         OutcomeFrom(q, 17, row.play_result) && OutcomeFrom(q, 18, row.bet_result);
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::string& path, Mode mode, Status& status, std::string& error) {
  if (mode != Mode::kCreate && !Exists(path)) {
    status = Status::kMissing;
    error = "no such file";
    return nullptr;
  }
  // Noted before the open, which may create the file: SQLITE_CANTOPEN then means damage for a file
  // that was there, and kFailed for one that could not be made.
  const bool existed = Exists(path);
  // Never handed to SQLite: a FIFO would block the open for good, and a
  // directory gives an I/O error that trying again never mends.
  if (struct stat st {}; existed && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    status = Status::kNotFile;
    error = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not an ordinary file";
    return nullptr;
  }
  const int flags = mode == Mode::kRead    ? SQLITE_OPEN_READONLY
                    : mode == Mode::kWrite ? SQLITE_OPEN_READWRITE
                                           : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // SQLite reads a name that begins with "file:" as a URI, whose query can
  // name another file or change how it is opened; the season directory is
  // a plain path, whatever it is called.
  const bool uri_like = path.size() >= 5 && sqlite3_strnicmp(path.c_str(), "file:", 5) == 0;
  // "file:x/HISTORY.DB" becomes "./file:x/HISTORY.DB", the same file under a name that no longer
  // begins like a URI.
  const std::string name = uri_like ? "./" + path : path;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  // SQLite can give back a handle even when the open fails, and it must still be closed. Owning it
  // before rc is examined makes each failing return below do that.
  std::unique_ptr<Database> db(new Database(raw));
  if (rc != SQLITE_OK) {
    Fail(raw, rc, status, error);
    // A file there that SQLite cannot open at all (a directory, no
    // permission to read it) is as good as damaged.
    if ((rc & 0xff) == SQLITE_CANTOPEN && existed) status = Status::kDamaged;
    return nullptr;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // SQLite puts off reading the file until the first query, so bytes that are no database show up
  // here as SQLITE_NOTADB. Both stamps read 0 in a database where nobody has set them.
  long long app_id = 0, version = 0, objects = 0;
  if (!QueryInt(raw, "PRAGMA application_id", app_id, rc) || !QueryInt(raw, "PRAGMA user_version", version, rc) ||
      !QueryInt(raw, "SELECT count(*) FROM sqlite_master", objects, rc)) {
    Fail(raw, rc, status, error);
    return nullptr;
  }
  if (app_id == 0 && version == 0 && objects == 0) {
    // An empty database (a file of no bytes, or one just made): it becomes
    // a history when it is first written.
    if (mode != Mode::kRead) {
      // The table and its stamps are made in one transaction, so a stop halfway leaves a database
      // that still counts as empty at the next open.
      const std::string create = std::string("BEGIN IMMEDIATE;") + kSchema + "PRAGMA application_id = " +
                                 std::to_string(kApplicationId) + "; PRAGMA user_version = " +
                                 std::to_string(kSchemaVersion) + "; COMMIT;";
      if (!Exec(raw, create.c_str(), rc)) {
        Fail(raw, rc, status, error);
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        return nullptr;
      }
    }
    // A reader may not make the table, so this flag has Read answer with no rows instead of
    // querying a table that is not there.
    db->empty_ = mode == Mode::kRead;
    status = Status::kOk;
    return db;
  }
  if (app_id != kApplicationId) {
    Damaged("not a history of this program (another program's database)", status, error);
    return nullptr;
  }
  if (version != kSchemaVersion) {
    Damaged("a history of an unknown layout (version " + std::to_string(version) + ")", status, error);
    return nullptr;
  }
  {
    // A sound file gives the single row "ok" and a faulty one gives rows that describe its
    // problems, so the first row decides.
    Statement check(raw, "PRAGMA quick_check");
    rc = check.Ok() ? check.Step() : check.rc();
    if (rc != SQLITE_ROW) {
      Fail(raw, rc, status, error);
      return nullptr;
    }
    const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != "ok") {
      Damaged("fails the integrity check (" + verdict + ")", status, error);
      return nullptr;
    }
  }
  status = Status::kOk;
  return db;
}

// sqlite3_close refuses while a statement is unfinalised, so a Statement must not outlive its
// Database. A null handle is accepted and does nothing.
Database::~Database() { sqlite3_close(db_); }

bool Database::Read(int week, std::vector<GameRow>& rows, Status& status, std::string& error) {
  rows.clear();
  if (empty_) return status = Status::kOk, true;
  // The one parameter serves both tests: 0 makes the first true for every row, and another number
  // leaves the choice to the second.
  const std::string sql =
      std::string("SELECT ") + kColumns + " FROM games WHERE ?1 = 0 OR week = ?1 ORDER BY week, game";
  Statement q(db_, sql.c_str());
  // A history without the table, or with other columns, is not one this
  // program wrote.
  if (!q.Ok()) {
    Fail(db_, q.rc(), status, error);
    if ((q.rc() & 0xff) == SQLITE_ERROR) status = Status::kDamaged;
    return false;
  }
  sqlite3_bind_int(q.get(), 1, week);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    GameRow row;
    if (!RowFrom(q.get(), row)) {
      rows.clear();
      return Damaged("week " + std::to_string(row.week) + ", game " + std::to_string(row.game) +
                         " holds a value the program never writes",
                     status, error);
    }
    rows.push_back(std::move(row));
  }
  // Errors end the loop too. Without this test a read cut short would pass for a complete, shorter
  // history.
  if (rc != SQLITE_DONE) {
    rows.clear();
    return Fail(db_, rc, status, error);
  }
  status = Status::kOk;
  return true;
}

// `week` chooses what is deleted, but each row is inserted under its own week, so rows of another
// week would be added there without replacing anything. With `rows` empty the week is just
// cleared.
bool Database::ReplaceWeek(int week, const std::vector<GameRow>& rows, Status& status, std::string& error) {
  int rc;
  if (!Exec(db_, "BEGIN IMMEDIATE", rc)) return Fail(db_, rc, status, error);
  // Fail has to come first, because the ROLLBACK would replace the connection's error message.
  auto rollback = [&](int failed) {
    Fail(db_, failed, status, error);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  {
    Statement del(db_, "DELETE FROM games WHERE week = ?1");
    if (!del.Ok()) return rollback(del.rc());
    sqlite3_bind_int(del.get(), 1, week);
    if ((rc = del.Step()) != SQLITE_DONE) return rollback(rc);

    const std::string sql = std::string("INSERT INTO games (") + kColumns +
                            ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
                            "?17, ?18, ?19, ?20)";
    Statement ins(db_, sql.c_str());
    if (!ins.Ok()) return rollback(ins.rc());
    for (const auto& row : rows) {
      sqlite3_stmt* q = ins.get();
      // A statement that has run must be reset before it is bound again, and a reset keeps the old
      // bindings. Clearing them makes the optionals skipped below NULL; otherwise a row without
      // predicted scores would take those of the row before.
      sqlite3_reset(q);
      sqlite3_clear_bindings(q);
      sqlite3_bind_int(q, 1, row.week);
      sqlite3_bind_int(q, 2, row.game);
      sqlite3_bind_int(q, 3, row.visitor);
      sqlite3_bind_int(q, 4, row.home);
      sqlite3_bind_double(q, 5, row.home_line);
      sqlite3_bind_double(q, 6, row.hfa);
      if (row.predicted) {
        sqlite3_bind_double(q, 7, row.predicted->points_yard_visitor);
        sqlite3_bind_double(q, 8, row.predicted->points_yard_home);
        sqlite3_bind_double(q, 9, row.predicted->sum_averages_visitor);
        sqlite3_bind_double(q, 10, row.predicted->sum_averages_home);
      }
      // SQLITE_STATIC has SQLite use the text without copying it, which holds because SideText
      // returns string literals.
      sqlite3_bind_text(q, 11, SideText(row.play), -1, SQLITE_STATIC);
      sqlite3_bind_text(q, 12, SideText(row.bet), -1, SQLITE_STATIC);
      sqlite3_bind_double(q, 13, row.stake);
      sqlite3_bind_int(q, 14, row.vig_percent);
      sqlite3_bind_int(q, 15, row.settled ? 1 : 0);
      BindOptional(q, 16, row.visitor_score);
      BindOptional(q, 17, row.home_score);
      if (row.play_result) sqlite3_bind_text(q, 18, OutcomeText(*row.play_result), -1, SQLITE_STATIC);
      if (row.bet_result) sqlite3_bind_text(q, 19, OutcomeText(*row.bet_result), -1, SQLITE_STATIC);
      BindOptional(q, 20, row.money);
      if ((rc = ins.Step()) != SQLITE_DONE) return rollback(rc);
    }
  }
  // A COMMIT that fails as busy leaves the transaction open, so it needs the rollback as well.
  if (!Exec(db_, "COMMIT", rc)) return rollback(rc);
  status = Status::kOk;
  return true;
}

std::string SetAside(const std::string& path, std::string& error, const std::string& why) {
  std::string aside = path + "." + why;
  // With .damaged and .damaged-2 both taken, n stops at 3. A POSIX rename replaces a file at the
  // new name, hence the search first.
  for (int n = 2; Exists(aside); ++n) aside = path + "." + why + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  // SQLite's own files belong to the database they sit beside.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    if (Exists(path + suffix)) std::filesystem::rename(path + suffix, aside + suffix, ec);
  }
  return aside;
}

}  // namespace history
