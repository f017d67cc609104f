/*
 * Holds the history in two maps, rows_ as it must be and written_ as HISTORY.DB has it, and
 * updates the database with the difference between them. The first Sync or Prepare that can read
 * FOOTBALL.DAT fills both through Load, which also plays the pending record. Around a unit,
 * Prepare works out the new rows on a copy and puts them in HISTORY.PND; Committed then moves them
 * into rows_ and runs Sync, which reconciles the stored week and calls Write. A write that fails
 * on a busy file leaves written_ behind, so the next Sync tries the same rows again.
 */
#include "history/recorder.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "pc/dos_files.h"
#include "season/damaged_file.h"
#include "season/records.h"

namespace history {

using Status = Database::Status;

namespace {

// The map is ordered by week first, so a week's rows lie side by side from {week, 0} on.
std::vector<GameRow> WeekRows(const RowMap& rows, int week) {
  std::vector<GameRow> out;
  for (auto it = rows.lower_bound({week, 0}); it != rows.end() && it->first.week == week; ++it)
    out.push_back(it->second);
  return out;
}

// The erase comes first, or a row that was dropped or renumbered would stay under its old key. The
// range is half open: for week 5 it runs from {5, 0} up to, but not including, {6, 0}.
void SetWeekRows(RowMap& rows, int week, const std::vector<GameRow>& week_rows) {
  rows.erase(rows.lower_bound({week, 0}), rows.lower_bound({week + 1, 0}));
  for (const auto& row : week_rows) rows[KeyOf(row)] = row;
}

RowMap MapOf(const std::vector<GameRow>& rows) {
  RowMap map;
  for (const auto& row : rows) map[KeyOf(row)] = row;
  return map;
}

// stat follows links, so a link to an ordinary file is not special; nor is a missing path, for
// which the call fails.
bool IsSpecial(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// lstat does not follow links, so a link that leads nowhere still counts as present.
bool Present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

Recorder::Recorder(const std::string& dir, pc::DosFiles& dos, pc::TraceSink* trace, pc::FaultHook fault_hook)
    : dir_(dir), path_(dir + "/" + kHistoryFile), dos_(dos), trace_(trace) {
  // vfs_ is declared before db_, so the database is destroyed first and the VFS it runs on
  // outlives it.
  if (fault_hook) {
    vfs_ = std::make_unique<HookedVfs>(std::move(fault_hook));
    vfs_name_ = vfs_->name();
  }
}
// The run is over: the history is put to rest, HISTORY.DB alone holding it.
Recorder::~Recorder() {
  if (db_ != nullptr) db_->PutToRest();
}

// Texts are compared whole: the same failure met again adds nothing, another reason gives a second
// notice.
void Recorder::Notice(const std::string& text) {
  if (std::find(notices_.begin(), notices_.end(), text) == notices_.end()) notices_.push_back(text);
}

void Recorder::Later(const std::string& why) {
  Notice(std::string(kHistoryFile) + " could not be updated (" + why + "); what it lacks is kept in " + kPendingFile +
         " and it is brought up to date at the next start that can write it");
}

// The order counts: the database is closed, its sound rows are copied out, and only then is the
// file moved, since Salvage reads it at path_. False means it could not be moved, and no_history_
// then stops every later Write.
bool Recorder::SetAsideDamaged(const std::string& why) {
  db_.reset();
  const std::string name = kHistoryFile;
  const auto sound = Database::Salvage(path_, vfs_name_);
  std::string error;
  const std::string moved = SetAside(path_, error);
  if (moved.empty()) {
    Notice(name + " is damaged (" + why + ") and could not be set aside (" + error +
           "); no history is kept until it is moved away");
    no_history_ = true;
    return false;
  }
  Notice(name + " was damaged (" + why + "): it is kept as " + moved.substr(moved.rfind('/') + 1) +
         ", and a new history was started from " + (sound.empty() ? "" : "its sound rows and ") +
         "what FOOTBALL.DAT holds");
  // The new file starts empty, so written_ must too, or Difference would leave out the rows the
  // old file held.
  written_.clear();
  readable_ = true;
  // Its sound rows are the new history's first rows (what the program
  // already knows stands before them); their weeks stand as they were,
  // the stored week is brought in line with FOOTBALL.DAT.
  for (const auto& row : sound) rows_.insert({KeyOf(row), row});
  return true;
}

// Returns true even when a file could not be used; readable_, no_history_ and pending_unreadable_
// carry that. Only an exception leaves loaded_ false and makes the next call load again.
bool Recorder::Load(const StoredWeek& stored) {
  Status status = Status::kOk;
  std::string why;
  std::vector<GameRow> rows;
  // A verdict of damage on the rows is taken only when a second reading
  // gives it too (Open looks twice at the file itself).
  for (int attempt = 1; attempt <= 2; ++attempt) {
    db_ = Database::Open(path_, Database::Mode::kWrite, status, why, vfs_name_);
    if (db_ != nullptr && !db_->Read(0, rows, status, why)) db_.reset();
    if (status != Status::kDamaged || db_ != nullptr) break;
    if (attempt == 1 && !Present(path_)) break;
  }
  switch (status) {
    case Status::kOk:
      readable_ = true;
      written_ = MapOf(rows);
      break;
    // No file counts as an empty history that was read: written_ stays empty, and Write creates
    // the file once it has something to put in it.
    case Status::kMissing: readable_ = true; break;
    case Status::kNotFile:
      Notice(why + "; what the history lacks is kept in " + kPendingFile + " until it is moved away");
      no_history_ = true;
      break;
    case Status::kDamaged: SetAsideDamaged(why); break;
    case Status::kFailed:
    case Status::kUnwritableDir: {
      Later(why);
      // Not to be written now; what it holds may still be read.
      Status read_status;
      std::string read_why;
      // This reader lasts only for this case; db_ stays null, so Write opens the file anew. If
      // reading fails too, readable_ stays false, Write does nothing and Prepare marks its records
      // blind.
      auto reader = Database::Open(path_, Database::Mode::kRead, read_status, read_why, vfs_name_);
      if (reader != nullptr && reader->Read(0, rows, read_status, read_why)) {
        readable_ = true;
        written_ = MapOf(rows);
      }
      break;
    }
  }
  for (const auto& [key, row] : written_) rows_[key] = row;

  // The pending record, played against what FOOTBALL.DAT now holds.
  const std::string pending_path = dir_ + "/" + kPendingFile;
  PendingRecord record;
  bool have_record = false;
  if (IsSpecial(pending_path)) {
    Notice(std::string(kPendingFile) + " is not an ordinary file; no pending record is kept until it is moved away");
  } else if (Present(pending_path)) {
    pending_on_disk_ = true;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!dos_.fs().ReadAll(kPendingFile, bytes)) {
      pending_unreadable_ = true;
      Notice(std::string(kPendingFile) + " could not be read (" + dos_.fs().LastError() +
             "); it is left as it is and played at the next start");
    } else if (!ReadPendingFile(bytes, record, pending_number_, error)) {
      const std::string moved = SetAside(pending_path, error);
      Notice(std::string(kPendingFile) + " is damaged (" + error + ")" +
             (moved.empty() ? std::string("") : "; it is kept as " + moved.substr(moved.rfind('/') + 1)));
      pending_on_disk_ = Present(pending_path);
    } else {
      // An empty record is what Write leaves once all is stored: there is nothing to play and
      // nothing to retire.
      have_record = !record.empty();
      pending_on_disk_ = have_record;
    }
  }
  // Only rows_ is brought forward here, not written_, so what the record adds shows up as a
  // difference in the next Write.
  const auto aside = CatchUp(rows_, have_record ? &record : nullptr, stored);
  aside_.insert(aside_.end(), aside.begin(), aside.end());
  return true;
}

void Recorder::Write() {
  if (no_history_ || !readable_) return;
  RowChanges changes = Difference(written_, rows_);
  changes.set_aside = aside_;
  auto done = [&] {
    written_ = rows_;
    aside_.clear();
    // Everything the pending record held is in HISTORY.DB now: a record
    // of nothing goes over it, not synced (were it lost, the record played
    // again changes nothing).
    if (pending_on_disk_ && !pending_unreadable_) {
      // If the newest record is number 5, the empty one goes out as 6. The number moves on only
      // when the write succeeds.
      const std::uint64_t number = pending_number_ + 1;
      std::string error;
      if (dos_.fs().WriteInPlace(kPendingFile, PendingSlotOffset(number), PendingSlot(number, nullptr), false, error)) {
        pending_number_ = number;
        pending_on_disk_ = false;
      }
    }
  };
  // With nothing to change, the pending record is still retired, as HISTORY.DB already holds it
  // all.
  if (changes.empty()) return done();
  Status status = Status::kOk;
  std::string why;
  if (db_ == nullptr) db_ = Database::Open(path_, Database::Mode::kCreate, status, why, vfs_name_);
  if (db_ != nullptr && db_->Apply(changes, status, why)) return done();
  if (status == Status::kNotFile) {
    Notice(why + "; what the history lacks is kept in " + kPendingFile + " until it is moved away");
    no_history_ = true;
    return;
  }
  if (status == Status::kDamaged && SetAsideDamaged(why)) {
    db_ = Database::Open(path_, Database::Mode::kCreate, status, why, vfs_name_);
    // Taken again from an empty map: the new file has no rows, and rows_ may have gained salvaged
    // ones.
    changes = Difference({}, rows_);
    changes.set_aside = aside_;
    if (db_ != nullptr && db_->Apply(changes, status, why)) return done();
  }
  Later(why);
}

// An exception leaving a noexcept function would end the program, so whatever is thrown becomes a
// notice.
void Recorder::Sync(const UnitFacts& facts) noexcept {
  try {
    StoredWeek stored;
    try {
      stored = ReadStored();
    } catch (const season::DamagedFile&) {
      return;  // the program itself reports it
    }
    if (!loaded_) loaded_ = Load(stored);
    // WeekRows copies the old rows before SetWeekRows erases them.
    if (stored.week > 0) SetWeekRows(rows_, stored.week, ReconcileWeek(stored, WeekRows(rows_, stored.week), facts));
    Write();
  } catch (const std::exception& e) {
    Notice(std::string(kHistoryFile) + " could not be updated (" + e.what() + ")");
  } catch (...) {
    Notice(std::string(kHistoryFile) + " could not be updated");
  }
}

StoredWeek Recorder::ReadStored() {
  return ReadStoredWeek(season::RecordFile(dos_, trace_, season::kSeasonFile, season::kSeasonRecordLength));
}

// The prepared rows go in before FOOTBALL.DAT is read, because Sync returns early when that file
// is damaged. They are applied unconditionally, so call this only when the unit did commit.
void Recorder::Committed(const UnitFacts& facts) noexcept {
  if (prepared_) {
    ApplyTo(rows_, prepared_->changes);
    prepared_.reset();
  }
  Sync(facts);
}

// Leaves the rows of rows_ as they are before the unit: its own go into the copy `next`, and a
// unit that does not commit is dropped by the next Prepare.
void Recorder::Prepare(const StoredWeek* after_in, const UnitFacts& facts) {
  prepared_.reset();
  StoredWeek stored;
  try {
    stored = ReadStored();
  } catch (const season::DamagedFile&) {
    return;  // the program itself reports it
  }
  if (!loaded_) loaded_ = Load(stored);
  StoredWeek after = after_in != nullptr ? *after_in : stored;
  if (after_in == nullptr && facts.settled) {
    // FOOTBALL.DAT does not show this review yet, so the game is marked here; ReconcileWeek can
    // then settle it with the score in `facts`.
    for (auto& game : after.games) game.reviewed = game.reviewed || game.game == facts.settled->game;
  }
  RowMap next = rows_;
  if (after.week > 0) SetWeekRows(next, after.week, ReconcileWeek(after, WeekRows(rows_, after.week), facts));

  PendingRecord record;
  record.blind = !readable_;
  // `committed` is what HISTORY.DB still lacks from earlier units, whatever becomes of this one;
  // `unit` is kept apart, together with the week its commit would store.
  record.committed = Difference(readable_ ? written_ : RowMap{}, rows_);
  record.committed.set_aside = aside_;
  record.unit = PendingUnit{after, Difference(rows_, next)};
  prepared_ = record.unit;
  if (record.unit->changes.empty()) record.unit.reset();
  if (record.empty() || IsSpecial(dir_ + "/" + kPendingFile)) return;
  if (pending_unreadable_) {
    // Written over, what it holds would be lost: the unit waits for it.
    std::vector<std::uint8_t> bytes;
    PendingRecord old;
    std::string error;
    if (!dos_.fs().ReadAll(kPendingFile, bytes))
      throw season::WriteError{std::string(kPendingFile) + ": cannot read " + kPendingFile};
    pending_unreadable_ = false;
    std::uint64_t number = 0;
    // Now that it can be read, the old record's changes are merged into the new one before it is
    // written over. The larger number is kept so that the next record is still the newest.
    if (ReadPendingFile(bytes, old, number, error)) {
      pending_number_ = std::max(pending_number_, number);
      RowChanges earlier = ChangesToTake(old, stored);
      record.committed = Combined(earlier, record.committed);
      record.blind = record.blind || old.blind;
    }
  }
  std::string error;
  const std::uint64_t number = pending_number_ + 1;
  std::vector<std::uint8_t> slot;
  try {
    slot = PendingSlot(number, &record);
  } catch (const std::length_error& e) {
    throw season::WriteError{std::string(kPendingFile) + ": " + e.what()};
  }
  // Synced, unlike the empty record in Write: if the run stops after the commit, the final score
  // may be nowhere else. A failure throws, which keeps the unit from being written.
  if (!dos_.fs().WriteInPlace(kPendingFile, PendingSlotOffset(number), slot, true, error))
    throw season::WriteError{std::string(kPendingFile) + ": " + error};
  pending_number_ = number;
  pending_on_disk_ = true;
}

}  // namespace history
