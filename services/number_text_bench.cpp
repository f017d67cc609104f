// How long the number text of a shown statistic takes: every screen that
// shows a prediction or a rate formats a dozen of these.
#include <benchmark/benchmark.h>

#include "services/number_text.h"

namespace {

void BM_NumberText(benchmark::State& state) {
  const float values[] = {0.0f, 17.5f, -3.0f, 1.0f / 30.0f, 24.83333f, 12345678.0f, 0.5f, -0.25f};
  for (auto _ : state)
    for (float value : values) benchmark::DoNotOptimize(services::NumberText(value));
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_NumberText);

}  // namespace
