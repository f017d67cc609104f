// The program's side of the history: HISTORY.DB kept in line with
// FOOTBALL.DAT at the start and around each unit of FOOTBALL.DAT.
//
// Before a unit commits, what it makes of the history is written to the
// pending record (HISTORY.PND) and synced to disk; after it commits,
// HISTORY.DB takes it and the pending record goes. At every start the
// pending record is played against what FOOTBALL.DAT then holds, so a stop
// between the writes, or a history that could not be written for a while,
// loses nothing and doubles nothing. HISTORY.DB is opened once per run.
//
// The history never stands in the program's way but in one case: a unit
// whose pending record cannot be put on disk is not written either (the
// season directory is failing; the program ends with the message, as when
// FOOTBALL.DAT cannot be written). Otherwise nothing here throws, ends the
// program or touches FOOTBALL.DAT, and nothing is shown on the screens.
// What went wrong is kept as notices, which the program writes to standard
// error once the screen is given back. A damaged history is set aside and
// started afresh from its sound rows and what FOOTBALL.DAT holds; a busy or
// unwritable one is left as it is, with what it lacks in the pending record
// until a start can write it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/changes.h"
#include "history/database.h"
#include "history/hooked_vfs.h"
#include "history/pending.h"
#include "history/reconcile.h"
#include "pc/dos_files.h"
#include "pc/trace_sink.h"

namespace history {

class Recorder {
 public:
  /// The history of the season directory `dir`, whose files it reads
  /// through `dos` (FOOTBALL.DAT traced on `trace`, null: nowhere); SQLite's
  /// file calls on it asked of `fault_hook` when one is given (tests only).
  Recorder(const std::string& dir, pc::DosFiles& dos, pc::TraceSink* trace, pc::FaultHook fault_hook = {});
  /// The end of the run: HISTORY.DB put to rest, holding the whole history
  /// with its log folded in and emptied (Database::PutToRest).
  ~Recorder();

  /// Reads FOOTBALL.DAT through the DOS files and makes the history
  /// agree with it (the pending record played first, at the first call),
  /// with what the unit that just committed knew (`facts`). Writes only
  /// when a row changes; a history is made only when there is a row to put
  /// in it. A missing or damaged FOOTBALL.DAT is left to the program:
  /// nothing is done.
  void Sync(const UnitFacts& facts = {}) noexcept;

  /// Before a unit commits: the rows it makes of the week `after` (the
  /// stored week FOOTBALL.DAT holds once it has committed) go to the
  /// pending record, on disk when this returns. Throws season::WriteError
  /// when they cannot be put there.
  /// `after` null: the stored week with the settled game of `facts`
  /// reviewed.
  void Prepare(const StoredWeek* after, const UnitFacts& facts);

  /// After the unit Prepare was told of has committed: its rows are the
  /// history's now (even when FOOTBALL.DAT cannot be read again at once),
  /// and HISTORY.DB takes them as Sync does.
  void Committed(const UnitFacts& facts) noexcept;

  /// What went wrong so far, each once, without the "zantrel: " prefix.
  const std::vector<std::string>& notices() const { return notices_; }

 private:
  StoredWeek ReadStored();
  bool Load(const StoredWeek& stored);
  void Write();
  bool SetAsideDamaged(const std::string& why);
  void Notice(const std::string& text);
  void Later(const std::string& why);
  std::string dir_, path_;
  pc::DosFiles& dos_;
  pc::TraceSink* trace_;
  std::unique_ptr<HookedVfs> vfs_;
  const char* vfs_name_ = nullptr;
  std::unique_ptr<Database> db_;
  bool loaded_ = false;
  bool readable_ = false;                ///< written_ is what HISTORY.DB holds
  bool no_history_ = false;              ///< something not a file in its place: nothing is written
  bool pending_on_disk_ = false;         ///< a record of something pending is on disk
  std::uint64_t pending_number_ = 0;     ///< the number of the newest record on disk
  bool pending_unreadable_ = false;      ///< there, but a read of it failed: never written over unread
  RowMap rows_;                          ///< the history as it must be
  RowMap written_;                       ///< as HISTORY.DB holds it
  std::vector<AsideRow> aside_;          ///< rows to be set aside at the next write
  std::optional<PendingUnit> prepared_;  ///< the unit about to commit
  std::vector<std::string> notices_;
};

}  // namespace history
