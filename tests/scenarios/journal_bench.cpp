// What keeping the history costs the two units that feed it, as the
// program makes them: a week save of fourteen games, then a review that
// settles the fourteen one by one. Counted per unit (a settled game, a
// save): every fsync (FOOTBALL.DAT's, the pending record's and SQLite's),
// the bytes written to the history's files (HISTORY.DB, its log or
// journal, HISTORY.PND) and to FOOTBALL.DAT. The season directory is made
// and the week saved outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/support/forwarding_files.h"
#include "tests/testing/scenario.h"

namespace {

std::string Setup() { return scenario::PassWeekSetup(1); }

std::string SaveScript() {
  std::string script = Setup() + "keys F2 Enter\n";
  for (char game = 'A'; game <= 'N'; ++game) {
    script += std::string("keys ") + game + " Enter\n";
    script += "keys \"-3\" Enter Enter Enter Enter\n";
    script += "keys B 1 \"50\" Enter\n";
    script += "keys n\n";
  }
  return script + "keys C\nkeys Enter\nkeys F10 Enter\n";
}

std::string ReviewScript() {
  std::string script = Setup() + "keys F4 Enter\n";
  for (int g = 1; g <= 14; ++g) {
    script += "keys \"" + std::to_string(10 + g) + "\" Enter \"" + std::to_string(24 - g) + "\" Enter y\n";
    script += g < 14 ? "keys Enter\n" : "keys Enter m F10 Enter\n";
  }
  return script;
}

// Bytes the process has written so far, every file and stream.
std::int64_t WrittenBytes() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value) {
    if (key == "wchar:") return value;
  }
  return 0;
}

// A run of `script` after `before` (untimed), counted per unit.
void CountedRun(benchmark::State& state, const std::string& before, const std::string& script, int units) {
  std::int64_t fsyncs = 0, season_bytes = 0, pending_bytes = 0, all_bytes = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scenario::TempDir dir;
    scenario::MakeSeason(dir.path());
    scenario::ScenarioOptions options;
    options.silent = true;
    if (!before.empty() && scenario::RunScript(dir.path(), before, options).exit_code != 0) {
      state.SkipWithError("the week was not saved");
      break;
    }
    std::int64_t run_fsyncs = 0, run_season = 0, run_pending = 0;
    options.fault_hook = [&run_fsyncs](const char* call, const std::string&) {
      if (std::string(call) == "fsync" || std::string(call) == "fdatasync") ++run_fsyncs;
      return 0;
    };
    // The bytes of each write counted, the pending record's apart.
    options.write_done = [&](const scenario::FileWrite& write) {
      (write.name == "HISTORY.PND" ? run_pending : run_season) += static_cast<std::int64_t>(write.bytes.size());
    };
    const std::int64_t written = WrittenBytes();
    state.ResumeTiming();
    const auto run = scenario::RunScript(dir.path(), script, options);
    state.PauseTiming();
    all_bytes += WrittenBytes() - written;
    if (run.exit_code != 0) {
      state.SkipWithError("the run did not end well");
      break;
    }
    fsyncs += run_fsyncs;
    season_bytes += run_season;
    pending_bytes += run_pending;
    ++runs;
    state.ResumeTiming();
  }
  if (runs == 0) return;
  const double per_unit = 1.0 / static_cast<double>(runs * units);
  state.counters["fsyncs_per_unit"] = static_cast<double>(fsyncs) * per_unit;
  state.counters["history_bytes_per_unit"] = static_cast<double>(all_bytes - season_bytes) * per_unit;
  state.counters["pending_bytes_per_unit"] = static_cast<double>(pending_bytes) * per_unit;
  state.counters["season_file_bytes_per_unit"] = static_cast<double>(season_bytes) * per_unit;
}

// The whole run over its units: the start-up's own writes (the date
// record) are counted in, as a user's run has them.
void BM_SaveWeekOfFourteen(benchmark::State& state) { CountedRun(state, "", SaveScript(), 1); }
BENCHMARK(BM_SaveWeekOfFourteen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReviewOfFourteenPerSettledGame(benchmark::State& state) { CountedRun(state, SaveScript(), ReviewScript(), 14); }
BENCHMARK(BM_ReviewOfFourteenPerSettledGame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
