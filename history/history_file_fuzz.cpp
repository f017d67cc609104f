// Fuzz target: any bytes as HISTORY.DB (first byte even) or as the pending
// record's file HISTORY.PND (odd). A history is refused as damaged or read whole;
// every row read, and every row of a pending record, is one the program
// writes (RowInBounds), and the stored week reconciled against it and
// written back makes no overflow or crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "history/database.h"
#include "history/pending.h"
#include "history/reconcile.h"

namespace {

history::StoredWeek AWeek(int week) {
  history::StoredWeek stored{week, 10, {}};
  for (int g = 1; g <= 3; ++g)
    stored.games.push_back({g, g, g + 10, -3.5, 3, history::Side::kHome, history::Side::kVisitor, 50, g == 1});
  return stored;
}

void Check(const std::vector<history::GameRow>& rows) {
  for (const auto& row : rows) {
    if (!history::RowInBounds(row)) __builtin_trap();
  }
  for (int week : {1, 20}) {
    std::vector<history::GameRow> week_rows;
    for (const auto& row : rows) {
      if (row.week == week) week_rows.push_back(row);
    }
    for (const auto& row : history::ReconcileWeek(AWeek(week), week_rows)) {
      if (row.game < 1) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (data[0] % 2 == 1) {
    history::PendingRecord record;
    std::string error;
    std::uint64_t number = 0;
    if (history::ReadPendingFile(bytes, record, number, error)) {
      history::RowMap rows;
      history::CatchUp(rows, &record, AWeek(20));
      std::vector<history::GameRow> all;
      for (const auto& [key, row] : rows) all.push_back(row);
      Check(all);
    }
    return 0;
  }
  static const fuzz_support::ScratchFolder kFolder("zantrel-history-fuzz");
  const std::string path = kFolder.Emptied() + "/HISTORY.DB";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  history::Database::Status status;
  std::string error;
  std::vector<history::GameRow> rows;
  if (auto db = history::Database::Open(path, history::Database::Mode::kRead, status, error)) {
    if (db->Read(0, rows, status, error)) Check(rows);
    std::vector<history::AsideRow> aside;
    db->ReadSetAside(aside, status, error);
  }
  Check(history::Database::Salvage(path));
  // Written as the program writes it: a settled game's row put in.
  if (auto db = history::Database::Open(path, history::Database::Mode::kWrite, status, error)) {
    std::vector<history::GameRow> week;
    if (db->Read(20, week, status, error)) {
      history::RowMap before, after;
      for (const auto& row : week) before[history::KeyOf(row)] = row;
      for (const auto& row : history::ReconcileWeek(AWeek(20), week)) after[history::KeyOf(row)] = row;
      db->Apply(history::Difference(before, after), status, error);
    }
  }
  return 0;
}
