#include "history/history.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "history/database.h"
#include "history/pending.h"
#include "history/reconcile.h"
#include "history/stored_week.h"

namespace history {

bool SetAsideEarlierHistory(const std::string& dir, std::string& moved, std::string& error) {
  moved.clear();
  const std::string path = dir + "/" + kHistoryFile, pending = dir + "/" + kPendingFile;
  std::error_code ec;
  const bool history = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  const bool pending_there = std::filesystem::exists(std::filesystem::symlink_status(pending, ec));
  if (!history && !pending_there) return true;
  // The pending record first: a stop between the two leaves the history
  // without it, never a pending record of the earlier season beside a new
  // history.
  std::string aside;
  if (pending_there) {
    aside = SetAside(pending, error, "earlier");
    if (aside.empty()) return false;
    if (!history) moved = std::filesystem::path(aside).filename().string();
  }
  if (history) {
    aside = SetAside(path, error, "earlier");
    if (aside.empty()) return false;
    moved = std::filesystem::path(aside).filename().string();
  }
  return true;
}

bool ReadHistory(const std::string& dir, const std::function<season::RecordFile()>& read_season,
                 std::vector<GameRow>& rows, std::string& error) {
  rows.clear();
  const std::string path = dir + "/" + kHistoryFile;
  StoredWeek stored;
  Database::Status status = Database::Status::kOk;
  std::string why;
  std::vector<GameRow> all;
  PendingRecord pending;
  bool have_pending = false;
  // A unit that commits between the reads would pair one moment's
  // FOOTBALL.DAT with another's history: read again until FOOTBALL.DAT is
  // the same on both sides (a unit takes a moment; readers do not wait
  // long for a program that keeps committing).
  for (int attempt = 1;; ++attempt) {
    stored = ReadStoredWeek(read_season());
    all.clear();
    have_pending = false;
    // A killed writer can leave what a reader alone may not put back; a
    // reader that can write does it (as the program would at its start).
    for (const auto mode : {Database::Mode::kRead, Database::Mode::kRecover}) {
      auto db = Database::Open(path, mode, status, why);
      if (db != nullptr) db->Read(0, all, status, why);
      if (status != Database::Status::kFailed) break;
    }
    if (status == Database::Status::kOk || status == Database::Status::kMissing) {
      std::ifstream in(dir + "/" + kPendingFile, std::ios::binary);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::string ignored;
      // A damaged pending record is the program's to set aside; read
      // without it, the history shows what HISTORY.DB holds.
      std::uint64_t number = 0;
      have_pending = ReadPendingFile(bytes, pending, number, ignored) && !pending.empty();
    }
    if (ReadStoredWeek(read_season()) == stored || attempt == 20) break;
  }
  if (status == Database::Status::kDamaged) {
    error = std::string(kHistoryFile) + " is damaged (" + why +
            "); the program sets it aside and starts a new one at its next start";
    return false;
  }
  if (status == Database::Status::kNotFile) {
    // In the history's own place, the program makes it again; in its
    // journal's or log's, it writes what the history lacks.
    const bool own_place = why.rfind(std::string(kHistoryFile) + " ", 0) == 0;
    error = why + ": move it away; the program " +
            (own_place ? "makes the history again from FOOTBALL.DAT" : "brings the history up to date") +
            " at its next start";
    return false;
  }
  if (status == Database::Status::kUnwritableDir) {
    error = std::string(kHistoryFile) + " cannot be read in a directory this user cannot write (" + why +
            "); copy the whole season directory somewhere writable and read it there, or run the program in it once "
            "as a user who can write it";
    return false;
  }
  if (status == Database::Status::kFailed) {
    error = std::string(kHistoryFile) + " cannot be read now (" + why + "); try again";
    return false;
  }
  RowMap map;
  for (auto& row : all) map[KeyOf(row)] = std::move(row);
  CatchUp(map, have_pending ? &pending : nullptr, stored);
  std::vector<GameRow> week_rows;
  for (auto& [key, row] : map) (key.week == stored.week ? week_rows : rows).push_back(std::move(row));
  if (stored.week > 0) {
    for (auto& row : ReconcileWeek(stored, week_rows)) rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const GameRow& a, const GameRow& b) {
    return a.week != b.week ? a.week < b.week : a.game < b.game;
  });
  return true;
}

}  // namespace history
