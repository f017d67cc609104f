// The replay is pure computation: reading the carried tables and replaying
// every week. Goals: the 1990 season in under 50 ms of CPU, the ten seasons
// in under half a second, each with the tables read afresh.
#include <benchmark/benchmark.h>

#include "backtest/backtest.h"

namespace {

void ScreensSeason(benchmark::State& state) {
  for (auto _ : state) {
    const backtest::SeasonResult r = backtest::Replay(backtest::ScreensSeason(), {});
    benchmark::DoNotOptimize(r.bets.pl);
  }
}
BENCHMARK(ScreensSeason)->Unit(benchmark::kMillisecond);

void TenSeasons(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<backtest::SeasonResult> seasons;
    for (int year = backtest::kFirstSeason; year <= backtest::kLastSeason; ++year) {
      backtest::Settings settings;
      settings.season = year;
      seasons.push_back(backtest::Replay(backtest::BundledSeason(year), settings));
    }
    benchmark::DoNotOptimize(backtest::Total(seasons).bets.pl);
  }
}
BENCHMARK(TenSeasons)->Unit(benchmark::kMillisecond);

}  // namespace
