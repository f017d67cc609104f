// What one unit of FOOTBALL.DAT costs the history: the stored week's rows
// reconciled, and HISTORY.DB opened, checked, read and its week rewritten
// (with SQLite's syncs to disk), over a season of 21 saved weeks; and the
// same unit as a whole run of one unit makes it, the history put to rest at
// its end (the log folded in and emptied).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "history/database.h"
#include "history/reconcile.h"

namespace {

// Fourteen games that use each of the 28 teams once: game 1 is team 1 at team 15, game 14 is team
// 14 at team 28.
history::StoredWeek FullWeek(int week, bool reviewed) {
  history::StoredWeek stored{week, 10, {}};
  for (int g = 1; g <= 14; ++g) {
    stored.games.push_back({g, g, g + 14, -3.5, 3, history::Side::kHome, history::Side::kVisitor, 100, reviewed});
  }
  return stored;
}

void BM_ReconcileWeek(benchmark::State& state) {
  // Built outside the timed loop, so that only the merging of reviewed games into unreviewed rows
  // is measured.
  const auto old_rows = history::ReconcileWeek(FullWeek(9, false), {});
  const auto stored = FullWeek(9, true);
  for (auto _ : state) benchmark::DoNotOptimize(history::ReconcileWeek(stored, old_rows));
}
BENCHMARK(BM_ReconcileWeek);

void WriteOneUnit(benchmark::State& state, bool put_to_rest) {
  std::string dir = (std::filesystem::temp_directory_path() / "zantrel-bench-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) std::abort();
  const std::string path = dir + "/HISTORY.DB";
  history::Database::Status status;
  std::string error;
  {
    auto db = history::Database::Open(path, history::Database::Mode::kCreate, status, error);
    for (int week = 1; week <= 21; ++week) {
      db->ReplaceWeek(week, history::ReconcileWeek(FullWeek(week, true), {}), status, error);
    }
    if (put_to_rest) db->PutToRest();
  }
  bool reviewed = false;
  for (auto _ : state) {
    reviewed = !reviewed;
    auto db = history::Database::Open(path, history::Database::Mode::kWrite, status, error);
    std::vector<history::GameRow> rows;
    db->Read(21, rows, status, error);
    db->ReplaceWeek(21, history::ReconcileWeek(FullWeek(21, reviewed), {}), status, error);
    if (put_to_rest) db->PutToRest();
  }
  std::filesystem::remove_all(dir);
}

void BM_WriteOneUnit(benchmark::State& state) { WriteOneUnit(state, false); }
BENCHMARK(BM_WriteOneUnit)->Unit(benchmark::kMillisecond);

void BM_WriteOneUnitAndPutToRest(benchmark::State& state) { WriteOneUnit(state, true); }
BENCHMARK(BM_WriteOneUnitAndPutToRest)->Unit(benchmark::kMillisecond);

}  // namespace
