#include "host/desktop/host.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/stage.h"
#include "host/desktop/ads_layer.h"
#include "host/desktop/draw_list.h"
#include "host/desktop/input_router.h"
#include "host/desktop/particle_sim.h"
#include "host/desktop/renderer.h"
#include "host/desktop/sdl_audio.h"

namespace desktop {
namespace {

// A slow machine drops frames rather than spiral into ever longer catch-ups.
constexpr int kMaxCatchUpFrames = 4;

void say(const std::string& text) { std::fprintf(stderr, "salon: %s\n", text.c_str()); }

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Hands the frame to the window. Mesa's software drivers keep queuing
// frames on the offscreen driver unless the commands are flushed first, so
// memory would grow with every frame there.
void present(SDL_Window* window) {
  glFlush();
  SDL_GL_SwapWindow(window);
}

void set_gl_attributes(const engine::SurfaceAttributes& a) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red_bits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green_bits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue_bits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha_bits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth_bits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil_bits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisampling > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, std::max(0, a.multisampling));
}

// Everything one iteration of the loop touches.
class Session {
 public:
  Session(engine::Application& app, engine::Stage& stage, Window& window, Renderer& renderer, AdsLayer& ads)
      : stage_(stage),
        window_(window),
        renderer_(renderer),
        ads_(ads),
        input_(stage, app, [this](int x, int y) { return to_frame(x, y); },
               [&ads](int x, int y) { return ads.press(x, y); }) {}

  bool quit() const { return input_.quit_requested() || stage_.has_ended(); }
  bool in_background() const { return input_.in_background(); }

  void handle_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.handle(e);
  }

  // Waits for an event at most `ms` (the app in the background).
  void wait_event(int ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) input_.handle(e);
  }

  void step() {
    const bool moving = stage_.is_animating() && !stage_.is_paused();
    stage_.step_frame();
    if (!moving) return;
    // Particles of both scenes move during a fade.
    std::vector<engine::ParticleSystem*> systems = particle_systems(stage_.running_scene());
    if (stage_.drawn_scene() != stage_.running_scene()) {
      for (auto* p : particle_systems(stage_.drawn_scene())) systems.push_back(p);
    }
    particles_.step(systems, stage_.frame_interval());
  }

  void render() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.window, &w, &h);
    renderer_.begin_frame(w, h, stage_.window_size());
    renderer_.draw_scene(stage_.drawn_scene(), particles_);
    renderer_.draw_veil(stage_.fade_veil());
    ads_.poll();
    if (ads_.is_active()) {
      renderer_.draw_ads(ads_.state(), static_cast<int>(stage_.frame_size().width),
                         static_cast<int>(stage_.frame_size().height));
    }
    renderer_.end_frame();
  }

 private:
  // Window coordinates to frame pixels (they differ only on a scaled desktop).
  engine::Vec2 to_frame(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window, &w, &h);
    const engine::Size f = stage_.frame_size();
    return {w > 0 ? x * f.width / w : static_cast<float>(x), h > 0 ? y * f.height / h : static_cast<float>(y)};
  }

  engine::Stage& stage_;
  Window& window_;
  Renderer& renderer_;
  AdsLayer& ads_;
  InputRouter input_;
  ParticleSim particles_;
};

}  // namespace

int run_desktop(const Options& options) {
  SDL_SetMainReady();
  application_main();
  engine::Application* app = engine::Application::current();
  if (!app) {
    say("the game made no application object");
    return kExitGameFailed;
  }
  auto stage = std::make_unique<engine::Stage>(
      engine::Size{static_cast<float>(options.frame_width), static_cast<float>(options.frame_height)});
  const engine::SurfaceAttributes attributes = app->surface_attributes();

  // The JVM starts while the window and its drawing are set up.
  AdsLayer ads;
  ads.prepare();
  Window window;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    say(std::string("cannot open a display (") + SDL_GetError() +
        "). Set DISPLAY, run under xvfb-run, or set SDL_VIDEODRIVER=offscreen.");
    return kExitNoDisplay;
  }
  const std::optional<long> frames = frames_to_run(options);
  // With no display SDL falls back to its offscreen driver by itself: fine
  // for a run without a person, an invisible game for one with a person.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!frames && !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    say("cannot open a display (only SDL's " + driver +
        " driver started). Set DISPLAY, or run under xvfb-run.");
    return kExitNoDisplay;
  }
  set_gl_attributes(attributes);
  window.window = SDL_CreateWindow("Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.frame_width, options.frame_height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!window.window) {
    say(std::string("cannot open a window (") + SDL_GetError() +
        "). Set DISPLAY, run under xvfb-run, or set SDL_VIDEODRIVER=offscreen.");
    return kExitNoDisplay;
  }
  window.context = SDL_GL_CreateContext(window.window);
  if (!window.context) {
    say(std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")");
    return kExitNoOpenGl;
  }
  int stencil_bits = 0;
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil_bits);
  if (stencil_bits < 8) say("the window has no 8-bit stencil buffer: clipped pictures may show in full");

  // A run without a person goes as fast as it can; with one, the display's
  // refresh paces it where the driver allows.
  if (SDL_GL_SetSwapInterval(frames ? 0 : 1) != 0) SDL_ClearError();

  std::string error;
  std::unique_ptr<Renderer> renderer = Renderer::create(error);
  if (!renderer) {
    say("cannot draw: " + error);
    return kExitNoOpenGl;
  }
  engine::Audio::set_current(std::make_unique<SdlMixerAudio>());
  ads.start(options.frame_width, options.frame_height);

  int code = kExitOk;
  if (!app->did_finish_launching()) {
    say("the game's launch failed");
    code = kExitGameFailed;
  }
  Session session(*app, *stage, window, *renderer, ads);

  if (code == kExitOk && frames) {
    // Fixed count of loop turns, so a run that goes to the background still ends.
    for (long i = 0; i < *frames && !session.quit(); ++i) {
      session.handle_events();
      session.step();
      if (options.screenshot.empty()) {
        session.render();
        present(window.window);
      }
    }
    if (!options.screenshot.empty()) {
      session.render();
      const FrameImage image = renderer->read_frame();
      if (!save_png(image, options.screenshot, error)) {
        say("cannot save the screenshot \"" + options.screenshot + "\": " + error);
        code = kExitScreenshotFailed;
      }
    }
  } else if (code == kExitOk) {
    const Uint64 ticks_per_second = SDL_GetPerformanceFrequency();
    const Uint64 period = ticks_per_second / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    while (!session.quit()) {
      session.handle_events();
      if (session.in_background() || !stage->is_animating()) {
        session.wait_event(100);
        next = SDL_GetPerformanceCounter();
        continue;
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now < next) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / ticks_per_second));
        continue;
      }
      for (int i = 0; i < kMaxCatchUpFrames && now >= next; ++i) {
        session.step();
        next += period;
      }
      if (now >= next) next = now + period;
      session.render();
      present(window.window);
    }
  }

  // Scenes go first: their nodes may still talk to the audio backend.
  stage.reset();
  renderer.reset();
  engine::Audio::set_current(nullptr);
  IMG_Quit();
  return code;
}

}  // namespace desktop
