// HISTORY.DB itself: SQLite, one table of games keyed by (week, game).
//
// A history is recognised by its application id and schema version; a
// file that is no SQLite database, fails SQLite's quick check or holds
// another schema is damaged. Damage is told apart from a failure that may
// pass (the file busy, the disk full), so that only a damaged history is
// ever set aside.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "history/history.h"

struct sqlite3;

namespace history {

class Database {
 public:
  enum class Status {
    kOk,
    kMissing,  ///< no such file (and none was to be made)
    kDamaged,  ///< not a history, or a damaged one
    kFailed,   ///< busy, unwritable, an I/O error: try again later
    kNotFile,  ///< a directory or another special file in its place: only moving it away helps
  };
  enum class Mode { kRead, kWrite, kCreate };

  /// Opens the history at `path`: kRead never writes (a missing file is
  /// kMissing), kWrite opens an existing one for writing, kCreate makes it
  /// (and the table) when missing. On any status but kOk the result is null
  /// and `error` says why.
  static std::unique_ptr<Database> Open(const std::string& path, Mode mode, Status& status, std::string& error);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Every row (week = 0) or one week's, by week and game. The team names
  /// are filled in from the team table. False on failure, with the status.
  bool Read(int week, std::vector<GameRow>& rows, Status& status, std::string& error);
  /// Replaces the week's rows by `rows` (all of that week) in one
  /// transaction: all or nothing.
  bool ReplaceWeek(int week, const std::vector<GameRow>& rows, Status& status, std::string& error);

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  bool empty_ = false;  ///< opened to read, and no history made in it yet
};

/// Moves a history out of the way with SQLite's files beside it (its
/// journal and write-ahead log go with it, so that they are never played
/// into a new one): HISTORY.DB becomes HISTORY.DB.<why> (a damaged one:
/// .damaged), or .<why>-2, -3 ... when that name is taken. Returns the new
/// path, or "" with `error` when it could not be moved.
std::string SetAside(const std::string& path, std::string& error, const std::string& why = "damaged");

}  // namespace history
