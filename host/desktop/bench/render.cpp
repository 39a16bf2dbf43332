// Time to draw one frame of 300 placeholder sprites (100 × 100 design units,
// 30 different pictures, some turned and faded) at 768 × 1024 with the
// desktop renderer on whatever GL the offscreen driver gives (Mesa's
// software renderer here). Each iteration is a whole frame up to glFinish.
//
//   bench_render --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// Beside it, the busiest real frames, drawn the same way: the moments the
// replay test checks (tests/desktop/replay_moments.txt replayed headless up
// to each shot, its particles then simulated for 2 s) and the manicure's
// finale with 80 of its bursts on the screen at once. Target: each at most
// 1.5 × the 300-sprite frame of the same run.
//
// The _median rows are the figures to read: wall time per frame (the time a
// player waits) and, in the ProcessCpu run, the CPU time of every thread the
// rasteriser uses.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/assets.h"
#include "engine/stage.h"
#include "game/app/Scenes.h"
#include "host/desktop/letterbox.h"
#include "host/desktop/offscreen_gl.h"
#include "host/desktop/renderer.h"
#include "host/headless/harness.h"
#include "host/headless/scenario.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSprites = 300, kPictures = 30;

// A catalogue of 30 pictures of 100 × 100 in a folder of their own.
std::string make_catalogue() {
  const auto dir = std::filesystem::temp_directory_path() / "salon_bench_render";
  std::filesystem::create_directories(dir);
  std::ofstream tsv(dir / "pictures.tsv");
  for (int i = 0; i < kPictures; ++i) tsv << "bench_" << i << ".png\t100\t100\n";
  return dir.string();
}

void draw_300_sprites(benchmark::State& state) {
  desktop::OffscreenGl gl;
  if (!gl.open(kWidth, kHeight)) {
    state.SkipWithError((std::string("no GL 3.3 context: ") + SDL_GetError()).c_str());
    return;
  }
  engine::Assets::instance().set_folder(make_catalogue());
  engine::Stage stage({kWidth, kHeight});
  auto owner = engine::Scene::create();
  engine::Scene* scene = owner.get();
  std::minstd_rand random(7);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
  for (int i = 0; i < kSprites; ++i) {
    auto* s = scene->add_child(engine::Sprite::create("bench_" + std::to_string(i % kPictures) + ".png"));
    s->set_position({x(random), y(random)});
    if (i % 5 == 0) s->set_rotation(static_cast<float>(i));
    if (i % 7 == 0) s->set_opacity(160);
  }
  stage.run_with_scene(std::move(owner));

  std::string error;
  auto renderer = desktop::Renderer::create(error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  const desktop::ParticleSim particles;
  auto frame = [&] {
    renderer->begin_frame(kWidth, kHeight, stage.window_size());
    renderer->draw_scene(scene, particles);
    renderer->end_frame();
    glFinish();
  };
  frame();  // textures are made on the first frame, not measured
  for (auto _ : state) frame();
  state.counters["draw_calls"] = renderer->draw_calls();
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr, "GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  }
}

// Draws the running scene of `h` at 768 × 1024 as the window would, its
// particles first simulated for 2 s.
void draw_game_frames(benchmark::State& state, harness::Harness& h) {
  std::string error;
  auto renderer = desktop::Renderer::create(error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Stage& stage = h.stage();
  desktop::ParticleSim particles;
  for (int i = 0; i < 120; ++i) particles.step(desktop::particle_systems(stage.running_scene()), 1.0 / 60);
  const engine::Size f = stage.frame_size();
  const desktop::PixelRect view =
      desktop::fit_frame(static_cast<int>(f.width), static_cast<int>(f.height), kWidth, kHeight);
  auto frame = [&] {
    renderer->begin_frame(kWidth, kHeight, stage.window_size(), view);
    renderer->draw_scene(stage.running_scene(), particles);
    renderer->draw_veil(stage.fade_veil());
    renderer->end_frame();
    glFinish();
  };
  frame();
  for (auto _ : state) frame();
  state.counters["draw_calls"] = renderer->draw_calls();
  state.counters["particle_systems"] =
      static_cast<double>(desktop::particle_systems(stage.running_scene()).size());
}

void draw_moment(benchmark::State& state, const std::string& shot) {
  desktop::OffscreenGl gl;
  if (!gl.open(kWidth, kHeight)) {
    state.SkipWithError((std::string("no GL 3.3 context: ") + SDL_GetError()).c_str());
    return;
  }
  engine::Assets::instance().set_folder(SALON_ASSETS_DIR);
  std::ostringstream events;
  scenario::Runner runner(events, false);
  bool drawn = false;
  runner.set_shot_observer([&](const std::string& file, harness::Harness& h) {
    if (file != shot || drawn) return;
    drawn = true;
    draw_game_frames(state, h);
  });
  std::ifstream script;
  std::string error = scenario::open_script(SALON_MOMENTS_SCRIPT, script);
  if (error.empty())
    error = scenario::each_line(script, SALON_MOMENTS_SCRIPT,
                                [&](const std::string& line) { return drawn ? std::string() : runner.run_line(line); });
  if (!error.empty() || !drawn) state.SkipWithError(("cannot replay to " + shot + ": " + error).c_str());
}

// The manicure screen with 80 of its full-screen bursts (they stay in the
// scene when finished, so a long finale piles them up), all still emitting.
void draw_manicure_finale(benchmark::State& state) {
  desktop::OffscreenGl gl;
  if (!gl.open(kWidth, kHeight)) {
    state.SkipWithError((std::string("no GL 3.3 context: ") + SDL_GetError()).c_str());
    return;
  }
  engine::Assets::instance().set_folder(SALON_ASSETS_DIR);
  harness::Harness h({576, 768});
  h.launch_game();
  h.stage().replace_scene(scenes::make("HandManicure"));
  h.advance(3);
  engine::Scene* scene = h.scene();
  std::minstd_rand random(11);
  std::uniform_real_distribution<float> x(100, 668), y(150, 900);
  for (int i = 0; i < 80; ++i) {
    auto burst = engine::ParticleSystem::create("Full.plist");
    burst->set_position({x(random), y(random)});
    burst->set_duration(-1);
    scene->add_child(std::move(burst), 11);
  }
  h.advance_frames(1);
  draw_game_frames(state, h);
}

BENCHMARK_CAPTURE(draw_moment, splash_bar, std::string("splash_bar.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, spa, std::string("spa.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, spa_rub, std::string("spa_rub.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, spa_exit, std::string("spa_exit.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, drawing, std::string("drawing.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, designs, std::string("designs.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, salon, std::string("salon.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, nail_paint, std::string("nail_paint.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(draw_moment, finishing, std::string("finishing.png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(draw_manicure_finale)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(draw_300_sprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(draw_300_sprites)->Name("draw_300_sprites/ProcessCpu")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
