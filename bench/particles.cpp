// Frames of a screen whose finished particle bursts pile up (auto-remove
// off): 100 and 1,000 idle systems. The cost per system must not grow with
// their number.
#include <benchmark/benchmark.h>

#include "engine/leaf.h"
#include "engine/stage.h"

static void BM_FinishedSystemsFrame(benchmark::State& state) {
  engine::Stage stage({768, 1024});
  stage.run_with_scene(engine::Scene::create());
  engine::Scene* scene = stage.running_scene();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* p = scene->add_child(engine::ParticleSystem::create("default.plist"));
    p->set_duration(0.1f);
  }
  // Past the emission and the longest particle life: every system is done.
  for (int i = 0; i < 600; ++i) stage.step_frame();
  for (auto _ : state) stage.step_frame();
  state.counters["seconds_per_system"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FinishedSystemsFrame)->Arg(100)->Arg(1000);
