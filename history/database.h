// HISTORY.DB itself: SQLite, a table of the season's games keyed by (week,
// game) and a table of rows set aside.
//
// A history is recognised by its application id, its schema version and
// its schema: exactly the tables the program makes, with their columns, and
// nothing else (no view, trigger or index). A file that is no SQLite
// database, fails SQLite's quick check or holds another schema is damaged,
// and so is a row holding a value no save writes (each number is held to
// what the season file may hold). Damage is told apart from a failure that
// may pass (the file busy, the disk full, a read that failed), so that only
// a damaged history is ever set aside.
//
// The program writes in write-ahead-log mode, each commit synced to disk,
// so that a reader beside it never waits and a kill leaves nothing that
// blocks one. The file stays in that mode, so that no change ever waits
// for a reader to let go of it. At the end of a run the log is folded into
// the file and emptied: HISTORY.DB alone then holds the history, so that a
// copy of that one file is whole. The log and its index stay beside it,
// empty: the season directory copied whole reads where nothing can be
// written (read-only media), which HISTORY.DB alone cannot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "history/changes.h"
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
    kNotFile,  ///< a directory or another special file in its place (or its journal's): only moving it away helps
    /// Opened to read (kRead, kRecover), it needs a file made or put back
    /// beside it (a cut-short change played back, its log or its log's
    /// index made) in a directory this user cannot write: trying again
    /// never helps; reading a copy made elsewhere, or a run of the program
    /// there, does.
    kUnwritableDir,
  };
  /// kRead never writes (a missing file is kMissing); kRecover reads too,
  /// but may put back what a writer killed mid-commit left (a reader with
  /// write access does that rather than fail); kWrite opens an existing
  /// one for writing, kCreate makes it (and the tables) when missing.
  enum class Mode { kRead, kRecover, kWrite, kCreate };

  /// Opens the history at `path` (through the SQLite VFS named `vfs`, or
  /// the system's). On any status but kOk the result is null and `error`
  /// says why (for kNotFile, naming the file).
  static std::unique_ptr<Database> Open(const std::string& path, Mode mode, Status& status, std::string& error,
                                        const char* vfs = nullptr);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Every row (week = 0) or one week's, by week and game, read at one
  /// moment. The team names are filled in from the team table. False on
  /// failure, with the status.
  bool Read(int week, std::vector<GameRow>& rows, Status& status, std::string& error);
  /// The rows set aside so far, oldest first.
  bool ReadSetAside(std::vector<AsideRow>& rows, Status& status, std::string& error);
  /// Makes `changes` in one transaction: all or nothing.
  bool Apply(const RowChanges& changes, Status& status, std::string& error);
  /// Replaces the week's rows by `rows` (all of that week) in one
  /// transaction.
  bool ReplaceWeek(int week, const std::vector<GameRow>& rows, Status& status, std::string& error);

  /// At the end of a run that opened it for writing: the log folded into
  /// the file and emptied, so that HISTORY.DB alone holds every row.
  /// Nothing is lost when it cannot be done (a reader still in a read, a
  /// call fails): the log still holds its rows, and the next run's end
  /// folds them in. Does nothing when the log is empty (a run that changed
  /// nothing after one put to rest leaves the files as it found them).
  void PutToRest();

  /// The rows of a damaged history that still read as sound, as many as
  /// can be read (none when the table cannot be read at all).
  static std::vector<GameRow> Salvage(const std::string& path, const char* vfs = nullptr);

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  bool OpenChecked(Mode mode, Status& status, std::string& error);
  sqlite3* db_;
  bool empty_ = false;  ///< opened to read, and no history made in it yet
  int version_ = 0;
};

/// Moves a history out of the way with SQLite's files beside it (its
/// journal and write-ahead log go with it, so that they are never played
/// into a new one): HISTORY.DB becomes HISTORY.DB.<why> (a damaged one:
/// .damaged), or .<why>-2, -3 ... when that name is taken. Returns the new
/// path, or "" with `error` when it could not be moved.
std::string SetAside(const std::string& path, std::string& error, const std::string& why = "damaged");

}  // namespace history
