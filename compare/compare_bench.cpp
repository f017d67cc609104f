// The whole comparison, with its 756-candidate sweep and the walk forward,
// costs at most 10 times the CPU of `zantrel backtest --seasons 1986-2024`
// (every season the facts hold but the first). Both are measured here side
// by side, each with the tables read afresh as the commands read them;
// SideBySide runs both in each iteration and reports the ratio of their CPU
// times (the goal: at most 10).
#include <benchmark/benchmark.h>

#include <ctime>

#include "backtest/backtest.h"
#include "compare/comparison.h"

namespace {

double BacktestEverySeason() {
  const backtest::SeasonRange range = backtest::CarriedSeasons();
  std::vector<backtest::SeasonResult> seasons;
  for (int year = range.first + 1; year <= range.last; ++year) {
    backtest::Settings settings;
    settings.season = year;
    seasons.push_back(backtest::Replay(backtest::BundledSeason(year), settings));
  }
  return backtest::Total(seasons).bets.pl;
}

double CompareEverySeason() {
  const backtest::SeasonRange range = backtest::CarriedSeasons();
  std::vector<backtest::SeasonFacts> facts;
  for (int year = range.first; year <= range.last; ++year) facts.push_back(backtest::BundledSeason(year));
  compare::Request q;
  q.first = range.first + 1;
  q.last = range.last;
  const compare::Comparison c = compare::Compare(facts, range.first, q);
  return c.walk_forward.pl + c.ats.front().pl;
}

void Backtest(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BacktestEverySeason());
}
BENCHMARK(Backtest)->Unit(benchmark::kMillisecond);

void Compare(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CompareEverySeason());
}
BENCHMARK(Compare)->Unit(benchmark::kMillisecond);

void SideBySide(benchmark::State& state) {
  double backtest_cpu = 0, compare_cpu = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    benchmark::DoNotOptimize(BacktestEverySeason());
    const std::clock_t middle = std::clock();
    benchmark::DoNotOptimize(CompareEverySeason());
    const std::clock_t end = std::clock();
    backtest_cpu += static_cast<double>(middle - start);
    compare_cpu += static_cast<double>(end - middle);
  }
  state.counters["backtest_ms"] = benchmark::Counter(backtest_cpu * 1000 / CLOCKS_PER_SEC / state.iterations());
  state.counters["compare_ms"] = benchmark::Counter(compare_cpu * 1000 / CLOCKS_PER_SEC / state.iterations());
  state.counters["ratio"] = backtest_cpu > 0 ? compare_cpu / backtest_cpu : 0;
}
BENCHMARK(SideBySide)->Unit(benchmark::kMillisecond);

}  // namespace
