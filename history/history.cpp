#include "history/history.h"

#include <algorithm>
#include <filesystem>

#include "history/database.h"
#include "history/reconcile.h"
#include "history/stored_week.h"

namespace history {

bool SetAsideEarlierHistory(const std::string& dir, std::string& moved, std::string& error) {
  moved.clear();
  const std::string path = dir + "/" + kHistoryFile;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
  const std::string aside = SetAside(path, error, "earlier");
  if (aside.empty()) return false;
  moved = std::filesystem::path(aside).filename().string();
  return true;
}

bool ReadHistory(const std::string& dir, const season::RecordFile& season_file, std::vector<GameRow>& rows,
                 std::string& error) {
  rows.clear();
  const StoredWeek stored = ReadStoredWeek(season_file);

  Database::Status status;
  std::string why;
  std::vector<GameRow> all;
  auto db = Database::Open(dir + "/" + kHistoryFile, Database::Mode::kRead, status, why);
  if (db != nullptr) db->Read(0, all, status, why);
  if (status == Database::Status::kDamaged) {
    error = std::string(kHistoryFile) + " is damaged (" + why +
            "); the program sets it aside and starts a new one at its next start";
    return false;
  }
  if (status == Database::Status::kNotFile) {
    error = std::string(kHistoryFile) + " " + why +
            ": move it away; the program makes the history again from FOOTBALL.DAT at its next start";
    return false;
  }
  if (status == Database::Status::kFailed) {
    error = std::string(kHistoryFile) + " cannot be read now (" + why + "); try again";
    return false;
  }
  std::vector<GameRow> week_rows;
  for (auto& row : all) (row.week == stored.week ? week_rows : rows).push_back(std::move(row));
  if (stored.week > 0) {
    for (auto& row : ReconcileWeek(stored, week_rows)) rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const GameRow& a, const GameRow& b) {
    return a.week != b.week ? a.week < b.week : a.game < b.game;
  });
  return true;
}

}  // namespace history
