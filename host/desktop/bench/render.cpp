// Time to draw one frame of 300 placeholder sprites (100 × 100 design units,
// 30 different pictures, some turned and faded) at 768 × 1024 with the
// desktop renderer on whatever GL the offscreen driver gives (Mesa's
// software renderer here). Each iteration is a whole frame up to glFinish.
//
//   bench_render --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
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

#include "engine/assets.h"
#include "engine/stage.h"
#include "host/desktop/renderer.h"

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSprites = 300, kPictures = 30;

struct Gl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool open() {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
  }
  ~Gl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// A catalogue of 30 pictures of 100 × 100 in a folder of their own.
std::string make_catalogue() {
  const auto dir = std::filesystem::temp_directory_path() / "salon_bench_render";
  std::filesystem::create_directories(dir);
  std::ofstream tsv(dir / "pictures.tsv");
  for (int i = 0; i < kPictures; ++i) tsv << "bench_" << i << ".png\t100\t100\n";
  return dir.string();
}

void draw_300_sprites(benchmark::State& state) {
  Gl gl;
  if (!gl.open()) {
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

BENCHMARK(draw_300_sprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(draw_300_sprites)->Name("draw_300_sprites/ProcessCpu")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
