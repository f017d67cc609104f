/*
 * Reads the stored week, opens the history, reconciles the two in memory and writes the week back
 * only when its rows differ. The Status from Database steers the way: kNotFile and kFailed leave
 * the file where it is, while kDamaged moves it aside and starts over. Sync wraps all of this and
 * turns an exception into a notice.
 */
#include "history/recorder.h"

#include <algorithm>
#include <exception>

#include "history/database.h"
#include "season/damaged_file.h"

namespace history {

using Status = Database::Status;

Recorder::Recorder(const std::string& dir) : path_(dir + "/" + kHistoryFile) {}

void Recorder::Notice(const std::string& text) {
  // The same text is kept once, so a trouble that comes back at every unit gives a single notice.
  if (std::find(notices_.begin(), notices_.end(), text) == notices_.end()) notices_.push_back(text);
}

void Recorder::Sync(toolkit::VirtualPc& pc, const UnitFacts& facts) noexcept {
  // An exception that left this noexcept function would end the program through std::terminate,
  // hence the catch-all as well.
  try {
    SyncOrThrow(pc, facts);
  } catch (const std::exception& e) {
    Notice(std::string(kHistoryFile) + " could not be updated (" + e.what() + ")");
  } catch (...) {
    Notice(std::string(kHistoryFile) + " could not be updated");
  }
}

void Recorder::SyncOrThrow(toolkit::VirtualPc& pc, const UnitFacts& facts) {
  StoredWeek stored;
  try {
    stored = ReadStoredWeek(season::RecordFile(pc, season::kSeasonFile, season::kSeasonRecordLength));
  } catch (const season::DamagedFile&) {
    return;  // the program itself reports it
  }
  const std::string name = kHistoryFile;
  auto later = [&](const std::string& why) {
    Notice(name + " could not be updated (" + why + "); it is brought up to date at the next start");
  };
  // Damage found at any step: the file goes aside once and the history
  // starts afresh, from no rows.
  bool set_aside = false;
  auto aside = [&](const std::string& why) {
    std::string error;
    const std::string moved = SetAside(path_, error);
    if (moved.empty()) {
      Notice(name + " is damaged (" + why + ") and could not be set aside (" + error +
             "); no history is kept until it is moved away");
      return false;
    }
    Notice(name + " was damaged (" + why + "): it is kept as " + moved.substr(moved.rfind('/') + 1) +
           ", and a new history was started from what FOOTBALL.DAT holds");
    set_aside = true;
    return true;
  };

  Status status;
  std::string why;
  std::vector<GameRow> old_rows;
  // Opened (and checked) even when no week is stored yet, so that a
  // damaged history is found at the start.
  auto db = Database::Open(path_, Database::Mode::kWrite, status, why);
  // A failed read also drops the connection, so that it is closed before the file is moved aside,
  // and a null db below means a history has yet to be created.
  if (db != nullptr && stored.week > 0 && !db->Read(stored.week, old_rows, status, why)) db.reset();
  if (status == Status::kNotFile) {
    Notice(name + " " + why + "; no history is kept until it is moved away");
    return;
  }
  if (status == Status::kFailed) return later(why);
  if (status == Status::kDamaged && !aside(why)) return;
  if (stored.week <= 0) return;

  const auto rows = ReconcileWeek(stored, old_rows, facts);
  // With no stored games and no old rows both sides are empty, so no file is created for them.
  if (rows == old_rows) return;
  if (db == nullptr) db = Database::Open(path_, Database::Mode::kCreate, status, why);
  if (db != nullptr && db->ReplaceWeek(stored.week, rows, status, why)) return;
  db.reset();
  // Damage may show only at the write. The set_aside flag limits the move to one per call, and the
  // rows are reconciled again from none because the old ones went with the file.
  if (status == Status::kDamaged && !set_aside && aside(why)) {
    db = Database::Open(path_, Database::Mode::kCreate, status, why);
    const auto fresh = ReconcileWeek(stored, {}, facts);
    if (db != nullptr && db->ReplaceWeek(stored.week, fresh, status, why)) return;
  }
  later(why);
}

}  // namespace history
