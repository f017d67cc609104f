// One week played headless, as the tests and the season tools run the
// program: a new season's week 1 set up, its fourteen games chosen, run and
// bet, the week saved, the program left. Each run starts from a fresh
// season directory (made outside the timing).
#include <benchmark/benchmark.h>

#include <string>

#include "tests/testing/scenario.h"

namespace {

std::string WeekScript() {
  std::string script = scenario::PassWeekSetup(1) + "keys F2 Enter\n";
  for (char game = 'A'; game <= 'N'; ++game) {
    script += std::string("keys ") + game + " Enter\n";
    script += "keys \"-3\" Enter Enter Enter Enter\n";  // the spread, then the game screen
    script += "keys B 1 \"50\" Enter\n";                // $50 on the home team
    script += "keys n\n";                               // the next game
  }
  return script + "keys C\nkeys Enter\nkeys F10 Enter\n";
}

void BM_HeadlessWeek(benchmark::State& state) {
  const std::string script = WeekScript();
  scenario::ScenarioOptions options;
  options.silent = true;
  for (auto _ : state) {
    state.PauseTiming();
    scenario::TempDir dir;
    scenario::MakeSeason(dir.path());
    state.ResumeTiming();
    const scenario::RunResult run = scenario::RunScript(dir.path(), script, options);
    if (run.exit_code != 0 || run.Events("write").size() < 15) {
      state.SkipWithError("the week did not run to its save and the closing screen");
      break;
    }
  }
}
BENCHMARK(BM_HeadlessWeek)->Unit(benchmark::kMillisecond);

}  // namespace
