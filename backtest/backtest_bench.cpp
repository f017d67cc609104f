// The replay is pure computation: reading the carried tables and replaying
// every week. Goals: the 1990 season in under 50 ms of CPU, the ten seasons
// in under half a second, and every season the facts hold (forty, 1985-2024,
// as `zantrel backtest --seasons 1985-2024` replays them) in under 0.2 s;
// each with the tables read afresh.
#include <benchmark/benchmark.h>

#include "backtest/backtest.h"

namespace {

void Seasons(benchmark::State& state, int first, int last) {
  for (auto _ : state) {
    std::vector<backtest::SeasonResult> seasons;
    for (int year = first; year <= last; ++year) {
      backtest::Settings settings;
      settings.season = year;
      seasons.push_back(backtest::Replay(backtest::BundledSeason(year), settings));
    }
    benchmark::DoNotOptimize(backtest::Total(seasons).bets.pl);
  }
}

void ScreensSeason(benchmark::State& state) {
  for (auto _ : state) {
    const backtest::SeasonResult r = backtest::Replay(backtest::ScreensSeason(), {});
    benchmark::DoNotOptimize(r.bets.pl);
  }
}
BENCHMARK(ScreensSeason)->Unit(benchmark::kMillisecond);

void TenSeasons(benchmark::State& state) { Seasons(state, 1985, 1994); }
BENCHMARK(TenSeasons)->Unit(benchmark::kMillisecond);

void EverySeason(benchmark::State& state) {
  const backtest::SeasonRange range = backtest::CarriedSeasons();
  state.SetLabel(range.Text());
  Seasons(state, range.first, range.last);
}
BENCHMARK(EverySeason)->Unit(benchmark::kMillisecond);

// Reading the tables alone, without the replay.
void ReadEverySeason(benchmark::State& state) {
  const backtest::SeasonRange range = backtest::CarriedSeasons();
  for (auto _ : state)
    for (int year = range.first; year <= range.last; ++year)
      benchmark::DoNotOptimize(backtest::BundledSeason(year).games.size());
}
BENCHMARK(ReadEverySeason)->Unit(benchmark::kMillisecond);

}  // namespace
