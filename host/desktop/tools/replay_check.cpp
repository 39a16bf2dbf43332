// salon_replay_check SCRIPT: replays SCRIPT headless and, at each `shot FILE`
// line, checks the screenshot the window saved there (salon --script SCRIPT)
// against the scene as it stands: every placeholder sprite that is on top
// shows its picture's fill colour, and a partly filled bar shows its fill up
// to its percentage and not beyond. Points come from the scene, mapped
// through the window's letterbox. Exits 0 when every shot passes.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/leaf.h"
#include "engine/stage.h"
#include "host/desktop/letterbox.h"
#include "host/desktop/placeholder.h"
#include "host/headless/scenario.h"

namespace {

struct Shot {
  SDL_Surface* s = nullptr;  // ABGR8888: bytes R, G, B, A
  ~Shot() {
    if (s) SDL_FreeSurface(s);
  }
};

// Nodes that put pixels on the screen where their box is.
bool draws(const engine::Node* n) {
  return n->opacity() > 0 && n->kind() != "node" && n->kind() != "layer" && n->kind() != "scene" &&
         n->kind() != "clip";
}

class Checker {
 public:
  int failures = 0, checked_sprites = 0, checked_bars = 0;

  void check(const std::string& file, harness::Harness& h) {
    Shot shot;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      shot.s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(loaded);
    }
    if (!shot.s) return fail(file, "cannot read the screenshot");
    file_ = file;
    shot_ = shot.s;
    stage_ = &h.stage();
    order_ = engine::Stage::draw_order(h.scene(), false);
    int sprites = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
      const engine::Node* n = order_[i];
      const std::string picture = harness::describe_picture(n);
      if (picture.empty() || n->color().r != 255 || n->color().g != 255 || n->color().b != 255 ||
          n->opacity() != 255 || n->rotation() != 0 || clipped(n))
        continue;
      const engine::Rect box = n->world_bounding_box();
      if (box.size.width < 30 || box.size.height < 30) continue;
      const desktop::Rgb fill = desktop::placeholder_fill(picture);
      if (auto* bar = dynamic_cast<const engine::ProgressBar*>(n)) {
        check_bar(*bar, i, box, fill, picture);
        continue;
      }
      if (n->kind() != "sprite") continue;
      // Low in the box: the picture's name is written across its middle.
      const engine::Vec2 at{box.min_x() + box.size.width / 2, box.min_y() + box.size.height * 0.1f};
      if (!on_top(i, at)) continue;
      ++sprites;
      expect(at, fill, true, picture + " on top");
    }
    checked_sprites += sprites;
    if (sprites == 0) fail(file, "no sprite on top to check");
  }

 private:
  void check_bar(const engine::ProgressBar& bar, size_t i, engine::Rect box, desktop::Rgb fill,
                 const std::string& picture) {
    const float p = bar.percentage() / 100;
    // Bars that fill from the left only, partly filled.
    if (bar.type() != engine::ProgressBar::Type::bar || bar.midpoint().x != 0 ||
        bar.bar_change_rate().x != 1 || bar.bar_change_rate().y != 0 || p < 0.1f || p > 0.9f)
      return;
    const float y = box.min_y() + box.size.height * 0.15f;
    const engine::Vec2 inside{box.min_x() + box.size.width * p / 2, y};
    const engine::Vec2 beyond{box.min_x() + box.size.width * (p + 1) / 2, y};
    if (!on_top(i, inside) || !on_top(i, beyond)) return;
    ++checked_bars;
    expect(inside, fill, true, picture + " filled part");
    expect(beyond, fill, false, picture + " beyond its percentage");
  }

  static bool clipped(const engine::Node* n) {
    for (const engine::Node* a = n->parent(); a; a = a->parent())
      if (a->kind() == "clip") return true;
    return false;
  }

  // Nothing drawn later covers `at`.
  bool on_top(size_t i, engine::Vec2 at) const {
    for (size_t k = i + 1; k < order_.size(); ++k)
      if (draws(order_[k]) && order_[k]->world_bounding_box().contains(at)) return false;
    return true;
  }

  void expect(engine::Vec2 world, desktop::Rgb want, bool same, const std::string& what) {
    const engine::Size f = stage_->frame_size();
    const engine::Vec2 px = desktop::frame_to_area(stage_->world_to_view(world), static_cast<int>(f.width),
                                                   static_cast<int>(f.height), shot_->w, shot_->h);
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    if (x < 0 || y < 0 || x >= shot_->w || y >= shot_->h) return;
    const auto* row = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch;
    const Uint8* c = row + x * 4;
    const bool close = std::abs(c[0] - want.r) <= 8 && std::abs(c[1] - want.g) <= 8 && std::abs(c[2] - want.b) <= 8;
    if (close == same) return;
    std::ostringstream o;
    o << what << ": pixel (" << x << ", " << y << ") is " << int(c[0]) << "," << int(c[1]) << "," << int(c[2])
      << (same ? ", not its fill " : ", its fill ") << int(want.r) << "," << int(want.g) << "," << int(want.b);
    fail(file_, o.str());
  }

  void fail(const std::string& file, const std::string& why) {
    ++failures;
    std::fprintf(stderr, "replay_check: %s: %s\n", file.c_str(), why.c_str());
  }

  std::string file_;
  SDL_Surface* shot_ = nullptr;
  const engine::Stage* stage_ = nullptr;
  std::vector<engine::Node*> order_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: salon_replay_check SCRIPT\n");
    return 64;
  }
  Checker checker;
  std::ostringstream events;  // the runner's JSON lines are not needed here
  scenario::Runner runner(events, false);
  runner.set_shot_observer([&](const std::string& file, harness::Harness& h) { checker.check(file, h); });
  std::ifstream script;
  std::string error = scenario::open_script(argv[1], script);
  if (error.empty())
    error = scenario::each_line(script, argv[1], [&](const std::string& line) { return runner.run_line(line); });
  if (!error.empty()) {
    std::fprintf(stderr, "replay_check: %s\n", error.c_str());
    return 2;
  }
  std::printf("replay_check: %d sprites and %d bars checked, %d failures\n", checker.checked_sprites,
              checker.checked_bars, checker.failures);
  return checker.failures ? 1 : 0;
}
