// How long one game's prediction takes: the game screen works one out for
// every game it shows and again whenever the spread changes.
#include <benchmark/benchmark.h>

#include "engine/prediction.h"

namespace {

void BM_Prediction(benchmark::State& state) {
  engine::PredictionInput in;
  in.visitor = {1725, 3120, 1840, 2975, 310, 240};
  in.home = {2010, 2790, 1655, 3300, 285, 275};
  in.WpVisitor = 12;
  in.WpHome = 12;
  in.PreviousGames = 16;
  in.Hfa = 3;
  float line = -7.5f;
  for (auto _ : state) {
    in.HomeLine = line;
    benchmark::DoNotOptimize(engine::Predict(in));
    line = line < 10 ? line + 0.5f : -10;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Prediction);

}  // namespace
