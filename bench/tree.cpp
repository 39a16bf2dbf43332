// Walking a sprite tree for draw order and bounding boxes each frame, at
// 1,000 and 10,000 sprites. Target: under 40 ns per node per frame.
#include <benchmark/benchmark.h>

#include "engine/stage.h"

static void BM_DrawOrderAndBoxes(benchmark::State& state) {
  engine::Stage stage({768, 1024});
  auto root = engine::Scene::create();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* s = root->add_child(engine::Sprite::create("bench-sprite.png"), i % 7);
    s->set_position({static_cast<float>(i % 768), static_cast<float>(i % 1024)});
    s->set_rotation(static_cast<float>(i % 360));
    if (i % 10 == 0) s->set_global_z(1);
  }
  for (auto _ : state) {
    auto order = engine::Stage::draw_order(root.get(), false);
    float sum = 0;
    for (engine::Node* n : order) sum += n->world_bounding_box().size.width;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["seconds_per_node"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawOrderAndBoxes)->Arg(1000)->Arg(10000);
