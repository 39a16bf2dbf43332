#include "host/desktop/host.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/java.h"
#include "engine/random.h"
#include "engine/stage.h"
#include "game/app/Plomero.h"
#include "game/app/SharedState.h"
#include "host/desktop/ads_layer.h"
#include "host/desktop/draw_list.h"
#include "host/desktop/frame_fingerprint.h"
#include "host/desktop/input_router.h"
#include "host/desktop/letterbox.h"
#include "host/desktop/particle_sim.h"
#include "host/desktop/probe_marks.h"
#include "host/desktop/renderer.h"
#include "host/desktop/sdl_audio.h"
#include "host/headless/harness.h"
#include "host/headless/scenario.h"

namespace desktop {
namespace {

// A slow machine drops frames rather than spiral into ever longer catch-ups.
constexpr int kMaxCatchUpFrames = 4;

void say(const std::string& text) { std::fprintf(stderr, "salon: %s\n", text.c_str()); }

// Sleeps until the performance counter reaches `until`, in whole
// milliseconds rounded up: rounded down, the last part of each frame would
// be spun through with zero-length delays.
void wait_until(Uint64 until) {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now >= until) return;
  const Uint64 per_second = SDL_GetPerformanceFrequency();
  SDL_Delay(static_cast<Uint32>(((until - now) * 1000 + per_second - 1) / per_second));
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Without a session (no XDG_RUNTIME_DIR) there is no Wayland display to
// find, and libwayland says so on the terminal when SDL looks for one: SDL
// then tries its other drivers only. A driver the person names still wins.
void skip_unreachable_wayland() {
  if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("WAYLAND_DISPLAY")) return;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && *runtime && std::filesystem::is_directory(runtime, ec)) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name != "wayland") drivers += (drivers.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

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

// A window system that scales by itself gives a drawable larger than the
// window; one that does not leaves a frame-sized window tiny on a
// high-density display, so it is enlarged to a whole multiple there (and
// never beyond the free part of the display).
void open_at_display_size(SDL_Window* window, const Options& options) {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  const int display = SDL_GetWindowDisplayIndex(window);
  float dpi = 0;
  if (dw > w || display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
  SDL_Rect usable{0, 0, 0, 0};
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {0, 0, 0, 0};
  SDL_ClearError();
  const WindowSize size =
      default_window_size(options.frame_width, options.frame_height, dpi, usable.w, usable.h);
  if (size.width == w && size.height == h) return;
  SDL_SetWindowSize(window, size.width, size.height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Scenes go first: their nodes may still talk to the audio backend.
int finish(std::unique_ptr<engine::Stage>& stage, std::unique_ptr<Renderer>& renderer, int code) {
  stage.reset();
  renderer.reset();
  engine::Audio::set_current(nullptr);
  IMG_Quit();
  return code;
}

// While a script replays, the game's questions to the ads layer get the
// script's answers, as they do headless (salon-run's defaults, then its
// answer lines), so the game lays out and branches the same. The window's
// own talk with the jar (its host* methods) and every call that changes the
// ads still reach the jar, which is what the banner and icon are drawn from;
// the jar's banner is held at the height the answers tell the game.
class ReplayAnswers : public engine::JavaBackend {
 public:
  explicit ReplayAnswers(std::unique_ptr<engine::JavaBackend> jar)
      : jar_(std::move(jar)), answers_(harness::default_ads_answers()) {}
  void set_answer(const std::string& method, const std::string& text) { answers_[method] = text; }

  bool call_void(const std::string& class_path, const std::string& method, const std::string& signature,
                 const std::vector<int>& args) override {
    return jar_->call_void(class_path, method, signature, args);
  }
  std::optional<std::string> call_string(const std::string& class_path, const std::string& method,
                                         const std::string& signature,
                                         const std::vector<int>& args) override {
    if (method.rfind("host", 0) == 0) return jar_->call_string(class_path, method, signature, args);
    const auto it = answers_.find(method);
    return it == answers_.end() ? std::string() : it->second;  // the test double's empty text
  }

 private:
  std::unique_ptr<engine::JavaBackend> jar_;
  std::map<std::string, std::string> answers_;
};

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
  SDL_Window* sdl_window() const { return window_.window; }

  void handle_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
  }

  // Waits for an event at most `ms` (the app in the background).
  void wait_event(int ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) handle(e);
  }

  // A resized or uncovered window is drawn again even while the stage stands still.
  bool take_redraw() { return std::exchange(redraw_, false); }

  void show() {
    render();
    SDL_GL_SwapWindow(window_.window);
  }

  // Draws and shows the frame unless it is the one on screen: without vsync
  // a still screen would otherwise be drawn anew at every frame.
  void show_if_changed() {
    ads_.poll();
    const std::vector<engine::Rect> marks = tool_marks();
    const std::optional<uint64_t> now = fingerprint(marks);
    if (take_redraw() || !now || now != shown_) {
      draw(marks);
      present(window_.window);
    }
    shown_ = now;
  }

  // A replayed touch: a left-button mouse event at frame pixel `p`, sent
  // through SDL's queue and the input router as the mouse's own would be.
  void send_mouse(Uint32 type, engine::Vec2 p) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window, &w, &h);
    const engine::Size f = stage_.frame_size();
    const engine::Vec2 at =
        frame_to_area(p, static_cast<int>(f.width), static_cast<int>(f.height), w, h);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window_.window);
      e.motion.x = static_cast<int>(std::lround(at.x));
      e.motion.y = static_cast<int>(std::lround(at.y));
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(window_.window);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<int>(std::lround(at.x));
      e.button.y = static_cast<int>(std::lround(at.y));
    }
    SDL_PushEvent(&e);
    handle_events();
  }
  void cancel_touch(engine::Vec2 p) {
    input_.cancel(p);
    send_mouse(SDL_MOUSEBUTTONUP, p);  // the button comes up; the router ignores it
  }
  void send_back_key() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_.window);
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    handle_events();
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
    ads_.poll();
    draw(tool_marks());
  }

 private:
  // Once per drawn frame: the marks follow the press from frame to frame.
  std::vector<engine::Rect> tool_marks() {
    return probes_.update(stage_.running_scene(), input_.pressing(), stage_.window_size());
  }

  // Draws the frame with the ads as last polled.
  void draw(const std::vector<engine::Rect>& marks) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.window, &w, &h);
    const engine::Size f = stage_.frame_size();
    renderer_.begin_frame(w, h, stage_.window_size(),
                          fit_frame(static_cast<int>(f.width), static_cast<int>(f.height), w, h));
    renderer_.draw_scene(stage_.drawn_scene(), particles_);
    renderer_.draw_tool_marks(marks);
    renderer_.draw_veil(stage_.fade_veil());
    if (ads_.is_active()) {
      renderer_.draw_ads(ads_.state(), static_cast<int>(stage_.frame_size().width),
                         static_cast<int>(stage_.frame_size().height));
    }
    renderer_.end_frame();
  }

  // Everything draw() shows, or nothing while particles move.
  std::optional<uint64_t> fingerprint(const std::vector<engine::Rect>& marks) const {
    std::optional<uint64_t> d = frame_fingerprint(stage_.drawn_scene(), particles_);
    if (!d) return d;
    for (const engine::Rect& mark : marks) *d = fold(*d, mark);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.window, &w, &h);
    *d = fold(fold(fold(*d, w), h), stage_.fade_veil());
    if (!ads_.is_active()) return d;
    const AdsState& a = ads_.state();
    *d = fold(fold(fold(fold(fold(*d, a.banner), a.banner_height), a.rect), a.rect_position),
              a.icon);
    return fold_bytes(*d, a.front.data(), a.front.size());
  }

  void handle(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED))
      redraw_ = true;
    input_.handle(e);
  }

  // Window coordinates to frame pixels, through the letterbox the frame is
  // drawn in (window coordinates are points on a scaled desktop, so fit in them).
  engine::Vec2 to_frame(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window, &w, &h);
    const engine::Size f = stage_.frame_size();
    return area_to_frame(x, y, static_cast<int>(f.width), static_cast<int>(f.height), w, h);
  }

  engine::Stage& stage_;
  Window& window_;
  Renderer& renderer_;
  AdsLayer& ads_;
  InputRouter input_;
  ProbeMarks probes_;
  ParticleSim particles_;
  bool redraw_ = false;
  std::optional<uint64_t> shown_;  // the frame on screen, when known
};

// Plays a script's commands in the window: touches and keys as events
// through the window's input path, each frame stepped, drawn and shown, at
// game speed or, with `fast`, as fast as frames are drawn.
class Replay {
 public:
  Replay(engine::Application& app, engine::Stage& stage, Session& session, Renderer& renderer,
         AdsLayer& ads, ReplayAnswers& answers, const Options& options)
      : app_(app), stage_(stage), session_(session), renderer_(renderer), ads_(ads), answers_(answers),
        options_(options) {}

  bool launched() const { return launched_; }

  // Runs the commands; returns an exit code when the run must end early.
  std::optional<int> play(const std::vector<scenario::Command>& commands) {
    for (const scenario::Command& c : commands) {
      if (auto code = run(c)) return code;
      if (session_.quit()) return kExitOk;  // the person closed the window
    }
    return std::nullopt;
  }

  // The launch the script's `launch` line asks for (or the end of a script without one).
  std::optional<int> launch() {
    launched_ = true;
    SharedState::reset();
    if (!app_.did_finish_launching()) {
      say("the game's launch failed");
      return kExitGameFailed;
    }
    session_.show();
    return std::nullopt;
  }

 private:
  std::optional<int> run(const scenario::Command& c) {
    const std::vector<double>& n = c.n;
    // A headless script has no touches for the full-window ads the game
    // opens: each goes before the next line, which is for the game.
    ads_.close_pages();
    if (c.name == "launch") return launch();
    if (c.name == "answer") {
      answers_.set_answer(c.method, c.text);
      if (c.method == "bannerHeight") ads_.fix_banner_height(Plomero::getBannerHeight());
    }
    if (c.name == "random") engine::script_random(c.values);
    if (c.name == "wait") wait(scenario::frames_for(n[0], stage_.frame_interval()));
    if (c.name == "down" || c.name == "move" || c.name == "up" || c.name == "tap" || c.name == "cancel" ||
        c.name == "drag") {
      const engine::Vec2 p = point(n[0], n[1]);
      if (c.name == "down" || c.name == "tap" || c.name == "drag") session_.send_mouse(SDL_MOUSEBUTTONDOWN, p);
      if (c.name == "move") session_.send_mouse(SDL_MOUSEMOTION, p);
      if (c.name == "up" || c.name == "tap") session_.send_mouse(SDL_MOUSEBUTTONUP, p);
      if (c.name == "cancel") session_.cancel_touch(p);
      if (c.name == "drag") {
        const engine::Vec2 to = point(n[2], n[3]);
        const int moves = static_cast<int>(n[4]);
        for (int i = 1; i <= moves; ++i) {
          const float k = static_cast<float>(i) / static_cast<float>(moves);
          session_.send_mouse(SDL_MOUSEMOTION, p + (to - p) * k);
        }
        session_.send_mouse(SDL_MOUSEBUTTONUP, to);
      }
    }
    if (c.name == "key") session_.send_back_key();  // the window has the back key only
    if (c.name == "dump") {
      std::printf("{\"t\":%.6g,\"event\":\"dump\"%s}\n", stage_.now_seconds(),
                  scenario::dump_fields(stage_.running_scene()).c_str());
      std::fflush(stdout);
    }
    if (c.name == "shot") {
      session_.render();
      std::string error;
      if (!save_png(renderer_.read_frame(), c.text, error)) {
        say("cannot save the screenshot \"" + c.text + "\": " + error);
        return kExitScreenshotFailed;
      }
      SDL_GL_SwapWindow(session_.sdl_window());
    }
    return std::nullopt;
  }

  // Script coordinates (design units, or view pixels with --view) to frame pixels.
  engine::Vec2 point(double x, double y) const {
    const engine::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    return options_.view_pixels ? p : stage_.world_to_view(p);
  }

  void wait(int64_t frames) {
    const Uint64 period = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    for (int64_t i = 0; i < frames && !session_.quit(); ++i) {
      session_.handle_events();
      session_.step();
      // At game speed a still screen is left as it stands, as in play.
      if (options_.fast) {
        session_.show();
      } else {
        session_.show_if_changed();
      }
      next += period;
      if (!options_.fast) wait_until(next);
    }
  }

  engine::Application& app_;
  engine::Stage& stage_;
  Session& session_;
  Renderer& renderer_;
  AdsLayer& ads_;
  ReplayAnswers& answers_;
  const Options& options_;
  bool launched_ = false;
};

}  // namespace

int run_desktop(const Options& given) {
  Options options = given;
  std::vector<scenario::Command> script;
  if (!options.script.empty()) {
    // Read whole before any window opens, so a bad line is refused at once.
    std::ifstream file;
    if (const std::string error = scenario::open_script(options.script, file); !error.empty()) {
      say(error);
      return kExitBadScript;
    }
    if (const std::string error = scenario::read_script(file, options.script, script);
        !error.empty()) {
      say("cannot replay " + options.script + ": " + error);
      return kExitBadScript;
    }
    // The script's frame, else salon-run's default, so its touches land alike.
    if (!options.frame_given) options.frame_width = 768, options.frame_height = 1024;
    for (const scenario::Command& c : script) {
      if (c.name != "frame") continue;
      options.frame_width = static_cast<int>(c.n[0]);
      options.frame_height = static_cast<int>(c.n[1]);
    }
    // The headless runner's random source, from its first number.
    engine::clear_scripted_random();
    engine::seed_random(harness::kRandomSeed);
  }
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
  skip_unreachable_wayland();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    say(std::string("cannot open a display (") + SDL_GetError() +
        "). Set DISPLAY, run under xvfb-run, or set SDL_VIDEODRIVER=offscreen.");
    return kExitNoDisplay;
  }
  const std::optional<long> frames = frames_to_run(options);
  // With no display SDL falls back to its offscreen driver by itself: fine
  // for a run without a person, an invisible game for one with a person.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool unattended = frames || (!options.script.empty() && options.quit);
  const bool offscreen = driver == "offscreen" || driver == "dummy";
  if (!unattended && !SDL_getenv("SDL_VIDEODRIVER") && offscreen) {
    say("cannot open a display (only SDL's " + driver +
        " driver started). Set DISPLAY, or run under xvfb-run.");
    return kExitNoDisplay;
  }
  set_gl_attributes(attributes);
  window.window = SDL_CreateWindow(
      "Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.frame_width, options.frame_height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window.window) {
    say(std::string("cannot open a window (") + SDL_GetError() +
        "). Set DISPLAY, run under xvfb-run, or set SDL_VIDEODRIVER=offscreen.");
    return kExitNoDisplay;
  }
  // Offscreen there is no display to fit, and a script's shots keep the
  // frame's size as in a window that holds it.
  if (!frames && !offscreen) open_at_display_size(window.window, options);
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
  if (SDL_GL_SetSwapInterval(frames || options.fast ? 0 : 1) != 0) SDL_ClearError();

  std::string error;
  std::unique_ptr<Renderer> renderer = Renderer::create(error);
  if (!renderer) {
    say("cannot draw: " + error);
    return kExitNoOpenGl;
  }
  engine::Audio::set_current(std::make_unique<SdlMixerAudio>());
  ads.start(options.frame_width, options.frame_height);
  ReplayAnswers* answers = nullptr;
  if (!options.script.empty()) {
    auto wrapped = std::make_unique<ReplayAnswers>(engine::java::take_backend());
    answers = wrapped.get();
    engine::java::set_backend(std::move(wrapped));
    ads.fix_banner_height(Plomero::getBannerHeight());
  }

  int code = kExitOk;
  Session session(*app, *stage, window, *renderer, ads);
  if (answers) {
    Replay replay(*app, *stage, session, *renderer, ads, *answers, options);
    std::optional<int> ended = replay.play(script);
    if (!ended && !replay.launched()) ended = replay.launch();  // play on from the start
    if (!ended && (options.quit || session.quit())) ended = kExitOk;
    if (ended) return finish(stage, renderer, *ended);
    // Else the window stays open for play, as a run without a script.
  } else if (!app->did_finish_launching()) {
    say("the game's launch failed");
    code = kExitGameFailed;
  }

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
        if (session.take_redraw()) {
          session.render();
          SDL_GL_SwapWindow(window.window);
        }
        session.wait_event(100);
        next = SDL_GetPerformanceCounter();
        continue;
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now < next) {
        wait_until(next);
        continue;
      }
      for (int i = 0; i < kMaxCatchUpFrames && now >= next; ++i) {
        session.step();
        next += period;
      }
      if (now >= next) next = now + period;
      session.show_if_changed();
    }
  }

  return finish(stage, renderer, code);
}

}  // namespace desktop
