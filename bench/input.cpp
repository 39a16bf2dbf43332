// Touch dispatch on a busy screen: 1,000 sprites, 20 of them with touch
// listeners that claim the touches landing on their box; one of them sits
// under the touch. Targets: a move of a held touch under 2 µs, a touch that
// begins under 20 µs, also when the tree changed since the last touch.
#include <benchmark/benchmark.h>

#include "engine/stage.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kListeners = 20;
const engine::Vec2 kSpot{384, 512};

// Builds the scene on `stage`; listener i sits on sprite i * 50, and
// sprite 500 lies under kSpot.
engine::Sprite* build(engine::Stage& stage, int& heard) {
  stage.run_with_scene(engine::Scene::create());
  engine::Scene* scene = stage.running_scene();
  for (int i = 0; i < kSprites; ++i) {
    auto* s = scene->add_child(engine::Sprite::create("bench-sprite.png"), i % 7);
    s->set_position(i == 500 ? kSpot : engine::Vec2{static_cast<float>(i % 300), static_cast<float>(i % 1024)});
    if (i % 10 == 0) s->set_global_z(1);
    if (i % (kSprites / kListeners) != 0) continue;
    engine::TouchListener l;
    l.swallow = true;
    l.on_began = [s](const engine::Touch& t) { return s->world_bounding_box().contains(t.location); };
    l.on_moved = [&heard](const engine::Touch&) { ++heard; };
    l.on_ended = [&heard](const engine::Touch&) { ++heard; };
    s->add_touch_listener(std::move(l));
  }
  return static_cast<engine::Sprite*>(scene->children().front());
}

}  // namespace

static void BM_TouchMove(benchmark::State& state) {
  engine::Stage stage({768, 1024});
  int heard = 0;
  build(stage, heard);
  stage.touch_in_world(engine::TouchPhase::began, 1, kSpot);
  float x = kSpot.x;
  for (auto _ : state) {
    x = x > 700 ? 10 : x + 1;
    stage.touch_in_world(engine::TouchPhase::moved, 1, {x, kSpot.y});
  }
  stage.touch_in_world(engine::TouchPhase::ended, 1, kSpot);
  benchmark::DoNotOptimize(heard);
  state.counters["seconds_per_move"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TouchMove);

// Touches that begin and end on kSpot; only the begin is timed. With
// `change_tree`, a node's global z changes before each, so the ranking is
// built afresh (a local z change would add the re-sort of its siblings, the
// tree's own cost).
static void BM_TouchBegin(benchmark::State& state, bool change_tree) {
  engine::Stage stage({768, 1024});
  int heard = 0;
  engine::Sprite* first = build(stage, heard);
  float z = 0;
  for (auto _ : state) {
    if (change_tree) first->set_global_z(z = 1 - z);
    stage.touch_in_world(engine::TouchPhase::began, 1, kSpot);
    state.PauseTiming();
    stage.touch_in_world(engine::TouchPhase::ended, 1, kSpot);
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(heard);
  state.counters["seconds_per_begin"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_TouchBegin, same_tree, false);
BENCHMARK_CAPTURE(BM_TouchBegin, after_tree_change, true);
