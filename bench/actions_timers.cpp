// One frame's update of a busy screen: 1,000 nodes each pulsing for ever
// (repeat forever of two scale-to actions) plus 200 repeating timers.
// Target: under 100 µs per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/action.h"
#include "engine/stage.h"
#include "engine/timer.h"

static void BM_ActionsAndTimersFrame(benchmark::State& state) {
  engine::Stage stage({768, 1024});
  stage.run_with_scene(engine::Scene::create());
  engine::Scene* scene = stage.running_scene();
  const engine::Action pulse = engine::act::repeat_forever(
      engine::act::sequence({engine::act::scale_to(0.9f, 0.9f), engine::act::scale_to(0.9f, 1.3f)}));
  int fired = 0;
  for (int i = 0; i < 1000; ++i) {
    engine::Node* n = scene->add_child(std::make_unique<engine::Node>());
    n->run_action(pulse);
    if (i < 200) {
      engine::TimerOptions every;
      every.interval = 0.05f + 0.01f * static_cast<float>(i % 10);
      n->schedule("tick", [&fired](float) { ++fired; }, every);
    }
  }
  stage.step_frame();  // first steps read the start values
  for (auto _ : state) {
    stage.step_frame();
  }
  benchmark::DoNotOptimize(fired);
  state.counters["seconds_per_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActionsAndTimersFrame)->Unit(benchmark::kMicrosecond);
