#include "history/database.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <type_traits>

#include "engine/teams.h"
#include "history/stored_week.h"

namespace history {

namespace {

// "Zntr": tells a history from any other SQLite database.
constexpr int kApplicationId = 0x5A6E7472;
// 1: the games alone; 2: the set-aside rows too (a version-1 history is
// brought to 2 when first opened for writing).
constexpr int kSchemaVersion = 2;
constexpr int kBusyTimeoutMs = 500;

#define ZANTREL_GAME_COLUMNS                                                                                    \
  "  week INTEGER NOT NULL,\n  game INTEGER NOT NULL,\n  visitor INTEGER NOT NULL,\n  home INTEGER NOT NULL,\n" \
  "  home_line REAL NOT NULL,\n  hfa REAL NOT NULL,\n  points_yard_visitor REAL,\n  points_yard_home REAL,\n"   \
  "  sum_averages_visitor REAL,\n  sum_averages_home REAL,\n  play TEXT NOT NULL,\n  bet TEXT NOT NULL,\n"      \
  "  stake REAL NOT NULL,\n  vig_percent INTEGER NOT NULL,\n  settled INTEGER NOT NULL,\n"                      \
  "  visitor_score INTEGER,\n  home_score INTEGER,\n  play_result TEXT,\n  bet_result TEXT,\n  money REAL"

constexpr char kGamesTable[] =
    "CREATE TABLE games (\n" ZANTREL_GAME_COLUMNS ",\n  PRIMARY KEY (week, game)\n) WITHOUT ROWID;\n";
constexpr char kSetAsideTable[] =
    "CREATE TABLE set_aside (\n" ZANTREL_GAME_COLUMNS ",\n  why TEXT NOT NULL,\n  set_aside_at TEXT NOT NULL\n);\n";
#undef ZANTREL_GAME_COLUMNS

// clang-format off
const std::vector<std::string> kColumnNames = {
    "week", "game", "visitor", "home", "home_line", "hfa", "points_yard_visitor", "points_yard_home",
    "sum_averages_visitor", "sum_averages_home", "play", "bet", "stake", "vig_percent", "settled",
    "visitor_score", "home_score", "play_result", "bet_result", "money"};
// clang-format on

constexpr char kColumns[] =
    "week, game, visitor, home, home_line, hfa, points_yard_visitor, points_yard_home, sum_averages_visitor, "
    "sum_averages_home, play, bet, stake, vig_percent, settled, visitor_score, home_score, play_result, "
    "bet_result, money";
constexpr char kValues[] = "?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20";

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

// The first column of a one-row query, as an integer.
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

std::string Text(sqlite3_stmt* q, int column) {
  const unsigned char* text = sqlite3_column_text(q, column);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

bool SideFrom(sqlite3_stmt* q, int column, Side& side) {
  if (sqlite3_column_type(q, column) != SQLITE_TEXT) return false;
  const std::string t = Text(q, column);
  for (Side s : {Side::kNone, Side::kHome, Side::kVisitor}) {
    if (t == SideText(s)) return side = s, true;
  }
  return false;
}

bool OutcomeFrom(sqlite3_stmt* q, int column, std::optional<Outcome>& outcome) {
  outcome.reset();
  const int type = sqlite3_column_type(q, column);
  if (type == SQLITE_NULL) return true;
  if (type != SQLITE_TEXT) return false;
  const std::string t = Text(q, column);
  for (Outcome o : {Outcome::kNone, Outcome::kWon, Outcome::kLost, Outcome::kTied}) {
    if (t == OutcomeText(o)) return outcome = o, true;
  }
  return false;
}

// A whole number in [low, high], read as the 64-bit integer SQLite holds,
// so that no value is cut to fit an int before it is checked.
bool WholeIn(sqlite3_stmt* q, int column, long long low, long long high, int& value) {
  if (sqlite3_column_type(q, column) != SQLITE_INTEGER) return false;
  const long long v = sqlite3_column_int64(q, column);
  if (v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

bool OptionalWholeIn(sqlite3_stmt* q, int column, long long low, long long high, std::optional<int>& value) {
  value.reset();
  if (sqlite3_column_type(q, column) == SQLITE_NULL) return true;
  int v = 0;
  if (!WholeIn(q, column, low, high, v)) return false;
  value = v;
  return true;
}

// A number (SQLite may keep a whole REAL as an INTEGER) within `bound`
// either way.
bool NumberIn(sqlite3_stmt* q, int column, double low, double high, double& value) {
  const int type = sqlite3_column_type(q, column);
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return false;
  value = sqlite3_column_double(q, column);
  return std::isfinite(value) && value >= low && value <= high;
}

bool OptionalNumberIn(sqlite3_stmt* q, int column, double low, double high, std::optional<double>& value) {
  value.reset();
  if (sqlite3_column_type(q, column) == SQLITE_NULL) return true;
  double v = 0;
  if (!NumberIn(q, column, low, high, v)) return false;
  value = v;
  return true;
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

// A row as read: each value of the type the program writes (text or a
// blob where a number belongs is damage, not a 0), then held to the bounds
// of what the program writes. The row's key is filled in first, for the
// message.
bool RowFrom(sqlite3_stmt* q, GameRow& row) {
  constexpr long long kAny = 1LL << 53;
  row.week = sqlite3_column_int(q, 0);
  row.game = sqlite3_column_int(q, 1);
  double pv = 0, ph = 0, sv = 0, sh = 0;
  int settled = 0;
  const auto int_max = std::numeric_limits<int>::max();
  bool ok = WholeIn(q, 0, 0, int_max, row.week) && WholeIn(q, 1, 0, int_max, row.game) &&
            WholeIn(q, 2, 0, int_max, row.visitor) && WholeIn(q, 3, 0, int_max, row.home) &&
            NumberIn(q, 4, -kAny, kAny, row.home_line) && NumberIn(q, 5, -kAny, kAny, row.hfa) &&
            SideFrom(q, 10, row.play) && SideFrom(q, 11, row.bet) && NumberIn(q, 12, -kAny, kAny, row.stake) &&
            WholeIn(q, 13, 0, int_max, row.vig_percent) && WholeIn(q, 14, 0, 1, settled) &&
            OptionalWholeIn(q, 15, 0, int_max, row.visitor_score) &&
            OptionalWholeIn(q, 16, 0, int_max, row.home_score) && OutcomeFrom(q, 17, row.play_result) &&
            OutcomeFrom(q, 18, row.bet_result) && OptionalNumberIn(q, 19, -kAny * 1e6, kAny * 1e6, row.money);
  if (!ok) return false;
  row.settled = settled != 0;
  row.visitor_name = engine::TeamKey(row.visitor);
  row.home_name = engine::TeamKey(row.home);
  row.predicted.reset();
  const int predicted_nulls = (sqlite3_column_type(q, 6) == SQLITE_NULL) + (sqlite3_column_type(q, 7) == SQLITE_NULL) +
                              (sqlite3_column_type(q, 8) == SQLITE_NULL) + (sqlite3_column_type(q, 9) == SQLITE_NULL);
  if (predicted_nulls != 0) return predicted_nulls == 4 && RowInBounds(row);
  if (!NumberIn(q, 6, -kAny, kAny, pv) || !NumberIn(q, 7, -kAny, kAny, ph) || !NumberIn(q, 8, -kAny, kAny, sv) ||
      !NumberIn(q, 9, -kAny, kAny, sh))
    return false;
  row.predicted = PredictedScores{pv, ph, sv, sh};
  return RowInBounds(row);
}

void BindRow(sqlite3_stmt* q, const GameRow& row) {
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
}

// The table's column names in order; empty when it cannot be asked.
std::vector<std::string> ColumnsOf(sqlite3* db, const char* table) {
  std::vector<std::string> names;
  Statement q(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
  if (!q.Ok()) return names;
  while (q.Step() == SQLITE_ROW) names.push_back(Text(q.get(), 1));
  return names;
}

// What a special file in the place of `path` is ("" for an ordinary file,
// or nothing there).
std::string SpecialFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  return S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not an ordinary file";
}

std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Whether the file's header names write-ahead-log mode.
bool InLogMode(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char versions[2] = {0, 0};
  const bool read = std::fseek(file, 18, SEEK_SET) == 0 && std::fread(versions, 1, 2, file) == 2;
  std::fclose(file);
  return read && versions[0] == 2 && versions[1] == 2;
}

// Why a read that failed with `rc` can never succeed here: what SQLite
// must make or put back beside the file before it reads is refused by a
// directory this user cannot write (read-only media, a read-only mount,
// another user's folder). Empty for any other failure (busy, an I/O
// error), which may pass.
std::string NeedsAWritableDirectory(const std::string& path, int rc) {
  if ((rc & 0xff) != SQLITE_READONLY && (rc & 0xff) != SQLITE_CANTOPEN) return "";
  const std::string dir = std::filesystem::path(path).parent_path().string();
  if (::access(dir.empty() ? "." : dir.c_str(), W_OK) == 0) return "";
  const std::string name = BaseName(path);
  if (Exists(path + "-journal")) return name + "-journal holds a change cut short, to be played back before it is read";
  if (Exists(path + "-wal")) {
    if (Exists(path + "-shm")) return "";
    return "its log " + name + "-wal needs its index " + name + "-shm made beside it";
  }
  if (InLogMode(path))
    return "it is in write-ahead-log mode, which needs " + name + "-wal and " + name + "-shm made beside it";
  return "";
}

// Runs `script` (BEGIN IMMEDIATE ... COMMIT) as one transaction; when it
// fails, says why and rolls back whatever it began.
bool RunInTransaction(sqlite3* db, const std::string& script, Database::Status& status, std::string& error) {
  int rc;
  if (Exec(db, script.c_str(), rc)) return true;
  Fail(db, rc, status, error);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// Exactly the tables the program makes for schema `version`, with its
// columns, and nothing else: a view in the table's place could never be
// written, and a trigger could change rows behind the program's back.
bool CheckTables(sqlite3* db, long long version, Database::Status& status, std::string& error) {
  std::set<std::pair<std::string, std::string>> expected{{"table", "games"}};
  if (version >= 2) expected.insert({"table", "set_aside"});
  Statement q(db, "SELECT type, name FROM sqlite_master");
  if (!q.Ok()) return Fail(db, q.rc(), status, error);
  std::set<std::pair<std::string, std::string>> found;
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    std::pair<std::string, std::string> object{Text(q.get(), 0), Text(q.get(), 1)};
    if (expected.count(object) == 0)
      return Damaged("holds a " + object.first + " named '" + object.second + "' that the program never made", status,
                     error);
    found.insert(object);
  }
  if (rc != SQLITE_DONE) return Fail(db, rc, status, error);
  if (found != expected) return Damaged("lacks a table of the program's", status, error);
  std::vector<std::string> aside_columns = kColumnNames;
  aside_columns.insert(aside_columns.end(), {"why", "set_aside_at"});
  if (ColumnsOf(db, "games") != kColumnNames || (version >= 2 && ColumnsOf(db, "set_aside") != aside_columns)) {
    return Damaged("a table holds other columns than the program's", status, error);
  }
  return true;
}

// SQLite's own check of the file's pages and indexes.
bool CheckIntegrity(sqlite3* db, Database::Status& status, std::string& error) {
  Statement check(db, "PRAGMA quick_check");
  const int rc = check.Ok() ? check.Step() : check.rc();
  if (rc != SQLITE_ROW) return Fail(db, rc, status, error);
  const std::string verdict = Text(check.get(), 0);
  if (verdict != "ok") return Damaged("fails the integrity check (" + verdict + ")", status, error);
  return true;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::string& path, Mode mode, Status& status, std::string& error,
                                         const char* vfs) {
  if (mode != Mode::kCreate && !Exists(path)) {
    status = Status::kMissing;
    error = "no such file";
    return nullptr;
  }
  // Never handed to SQLite: a FIFO would block the open for good, and a
  // directory (in its place or its journal's) gives an I/O error that
  // trying again never mends.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const std::string special = SpecialFile(path + suffix);
    if (special.empty()) continue;
    status = Status::kNotFile;
    error = BaseName(path) + suffix + " " + special;
    return nullptr;
  }
  const int flags = mode == Mode::kRead     ? SQLITE_OPEN_READONLY
                    : mode == Mode::kCreate ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                            : SQLITE_OPEN_READWRITE;
  // SQLite reads a name that begins with "file:" as a URI, whose query can
  // name another file or change how it is opened; the season directory is
  // a plain path, whatever it is called.
  const bool uri_like = path.size() >= 5 && sqlite3_strnicmp(path.c_str(), "file:", 5) == 0;
  const std::string name = uri_like ? "./" + path : path;
  // A verdict of damage is taken only when a second look gives it too: a
  // read that failed once can make a sound file look malformed.
  for (int attempt = 1;; ++attempt) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, vfs);
    std::unique_ptr<Database> db(new Database(raw));
    if (rc != SQLITE_OK) {
      // A file that cannot be opened (no permission, an I/O error) is
      // left where it is: nothing read from it says it is damaged.
      Fail(raw, rc, status, error);
    } else if (db->OpenChecked(mode, status, error)) {
      return db;
    }
    if (status == Status::kFailed && (mode == Mode::kRead || mode == Mode::kRecover)) {
      if (std::string why = NeedsAWritableDirectory(path, sqlite3_extended_errcode(raw)); !why.empty()) {
        status = Status::kUnwritableDir;
        error = why;
      }
    }
    if (status != Status::kDamaged || attempt == 2) return nullptr;
  }
}

bool Database::OpenChecked(Mode mode, Status& status, std::string& error) {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  const bool writer = mode == Mode::kWrite || mode == Mode::kCreate;
  int rc;
  long long app_id = 0, version = 0, objects = 0;
  if (!QueryInt(db_, "PRAGMA application_id", app_id, rc) || !QueryInt(db_, "PRAGMA user_version", version, rc) ||
      !QueryInt(db_, "SELECT count(*) FROM sqlite_master", objects, rc)) {
    return Fail(db_, rc, status, error);
  }
  if (writer) {
    // Each commit is on disk when it returns (the week's facts are kept
    // apart until then). The log is folded into the file when it grows
    // long and at the end of the run (PutToRest), not at every close: a
    // history found damaged is set aside with its log as it stands, and the
    // log and its index stay beside the file, so that the season directory
    // copied whole reads where nothing can be written.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!Exec(db_, "PRAGMA synchronous = FULL", rc)) return Fail(db_, rc, status, error);
  }
  if (app_id == 0 && version == 0 && objects == 0) {
    // An empty database (a file of no bytes, or one just made): it becomes
    // a history when it is first written.
    if (writer) {
      const std::string create = std::string("PRAGMA journal_mode = WAL; BEGIN IMMEDIATE;") + kGamesTable +
                                 kSetAsideTable + "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                 "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
      if (!RunInTransaction(db_, create, status, error)) return false;
      version_ = kSchemaVersion;
    }
    empty_ = !writer;
    status = Status::kOk;
    return true;
  }
  if (app_id != kApplicationId)
    return Damaged("not a history of this program (another program's database)", status, error);
  if (version != 1 && version != kSchemaVersion) {
    return Damaged("a history of an unknown layout (version " + std::to_string(version) + ")", status, error);
  }
  if (!CheckTables(db_, version, status, error) || !CheckIntegrity(db_, status, error)) return false;
  if (writer) {
    // Read by this program for the first time since it kept no set-aside
    // rows: the table is added.
    if (version == 1) {
      const std::string upgrade = std::string("BEGIN IMMEDIATE;") + kSetAsideTable +
                                  "PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
      if (!RunInTransaction(db_, upgrade, status, error)) return false;
      version = kSchemaVersion;
    }
    // The file stays in write-ahead-log mode for good: no change ever has
    // to wait for a reader to let go of it.
    Statement mode_q(db_, "PRAGMA journal_mode = WAL");
    rc = mode_q.Ok() ? mode_q.Step() : mode_q.rc();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(db_, rc, status, error);
  }
  version_ = static_cast<int>(version);
  status = Status::kOk;
  return true;
}

// sqlite3_close refuses while a statement is unfinalised, so a Statement must not outlive its
// Database. A null handle is accepted and does nothing.
Database::~Database() { sqlite3_close(db_); }

void Database::PutToRest() {
  // An empty log has nothing to fold in: the files stay as they are.
  std::error_code failed;
  const char* log = sqlite3_filename_wal(sqlite3_db_filename(db_, "main"));
  if (log == nullptr || std::filesystem::file_size(log, failed) == 0 || failed) return;
  // Waits a moment for a reader to pass; one still reading keeps what it
  // reads in the log, which the next run's end folds in.
  sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool Database::Read(int week, std::vector<GameRow>& rows, Status& status, std::string& error) {
  rows.clear();
  if (empty_) return status = Status::kOk, true;
  const std::string sql =
      std::string("SELECT ") + kColumns + " FROM games WHERE ?1 = 0 OR week = ?1 ORDER BY week, game";
  Statement q(db_, sql.c_str());
  if (!q.Ok()) return Fail(db_, q.rc(), status, error);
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
  if (rc != SQLITE_DONE) {
    rows.clear();
    return Fail(db_, rc, status, error);
  }
  status = Status::kOk;
  return true;
}

bool Database::ReadSetAside(std::vector<AsideRow>& rows, Status& status, std::string& error) {
  rows.clear();
  if (empty_ || version_ < 2) return status = Status::kOk, true;
  Statement q(db_, (std::string("SELECT ") + kColumns + ", why FROM set_aside ORDER BY rowid").c_str());
  if (!q.Ok()) return Fail(db_, q.rc(), status, error);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) {
    AsideRow aside;
    if (!RowFrom(q.get(), aside.row))
      return Damaged("a set-aside row holds a value the program never writes", status, error);
    aside.why = Text(q.get(), 20);
    rows.push_back(std::move(aside));
  }
  if (rc != SQLITE_DONE) return Fail(db_, rc, status, error);
  status = Status::kOk;
  return true;
}

bool Database::Apply(const RowChanges& changes, Status& status, std::string& error) {
  if (changes.empty()) return status = Status::kOk, true;
  int rc;
  if (!Exec(db_, "BEGIN IMMEDIATE", rc)) return Fail(db_, rc, status, error);
  auto rollback = [&](int failed) {
    Fail(db_, failed, status, error);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  {
    Statement del(db_, "DELETE FROM games WHERE week = ?1 AND game = ?2");
    if (!del.Ok()) return rollback(del.rc());
    auto remove = [&](const RowKey& key) {
      sqlite3_reset(del.get());
      sqlite3_bind_int(del.get(), 1, key.week);
      sqlite3_bind_int(del.get(), 2, key.game);
      return del.Step();
    };
    for (const auto& key : changes.removed) {
      if ((rc = remove(key)) != SQLITE_DONE) return rollback(rc);
    }
    if (!changes.set_aside.empty()) {
      Statement aside(db_, (std::string("INSERT INTO set_aside (") + kColumns + ", why, set_aside_at) VALUES (" +
                            kValues + ", ?21, datetime('now'))")
                               .c_str());
      if (!aside.Ok()) return rollback(aside.rc());
      for (const auto& a : changes.set_aside) {
        sqlite3_reset(aside.get());
        sqlite3_clear_bindings(aside.get());
        BindRow(aside.get(), a.row);
        sqlite3_bind_text(aside.get(), 21, a.why.c_str(), -1, SQLITE_TRANSIENT);
        if ((rc = aside.Step()) != SQLITE_DONE) return rollback(rc);
        if ((rc = remove(KeyOf(a.row))) != SQLITE_DONE) return rollback(rc);
      }
    }
    Statement put(db_,
                  (std::string("INSERT OR REPLACE INTO games (") + kColumns + ") VALUES (" + kValues + ")").c_str());
    if (!put.Ok()) return rollback(put.rc());
    for (const auto& row : changes.put) {
      sqlite3_reset(put.get());
      sqlite3_clear_bindings(put.get());
      BindRow(put.get(), row);
      if ((rc = put.Step()) != SQLITE_DONE) return rollback(rc);
    }
  }
  if (!Exec(db_, "COMMIT", rc)) return rollback(rc);
  empty_ = false;
  status = Status::kOk;
  return true;
}

bool Database::ReplaceWeek(int week, const std::vector<GameRow>& rows, Status& status, std::string& error) {
  std::vector<GameRow> old;
  if (!Read(week, old, status, error)) return false;
  RowMap from, to;
  for (const auto& row : old) from[KeyOf(row)] = row;
  for (const auto& row : rows) to[KeyOf(row)] = row;
  return Apply(Difference(from, to), status, error);
}

std::vector<GameRow> Database::Salvage(const std::string& path, const char* vfs) {
  std::vector<GameRow> rows;
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, vfs) == SQLITE_OK) {
    Statement q(raw, (std::string("SELECT ") + kColumns + " FROM games ORDER BY week, game").c_str());
    while (q.Ok() && q.Step() == SQLITE_ROW) {
      GameRow row;
      if (RowFrom(q.get(), row)) rows.push_back(std::move(row));
    }
  }
  sqlite3_close(raw);
  return rows;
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
