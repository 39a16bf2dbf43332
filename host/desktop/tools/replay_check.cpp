// salon_replay_check SCRIPT: replays SCRIPT headless and, at each `shot FILE`
// line, checks the screenshot the window saved there (salon --script SCRIPT)
// against the scene as it stands: every placeholder sprite that is on top
// shows its picture's fill colour, and a partly filled bar shows its fill up
// to its percentage and not beyond, and the simulated ads the game asked
// for (banner, rectangle, icon; read from the headless ads calls) show over
// it. Points come from the scene and the calls, mapped through the window's
// letterbox. Exits 0 when every shot passes.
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
#include "host/desktop/ads_state.h"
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

struct Pixel {
  int x, y;
};

// Nodes that put pixels on the screen where their box is.
bool draws(const engine::Node* n) {
  return n->opacity() > 0 && n->kind() != "node" && n->kind() != "layer" && n->kind() != "scene" &&
         n->kind() != "clip";
}

class Checker {
 public:
  int failures = 0, checked_sprites = 0, checked_bars = 0, checked_ads = 0;

  // The runner's JSON lines so far: the ads calls are read from them.
  const std::ostringstream* events = nullptr;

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
    check_ads();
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
  struct AdsCall {
    std::string method;
    std::vector<int> args;
  };
  // {"t":..,"event":"ads","method":"showIconAd","args":[1,2,3,4]} lines.
  std::vector<AdsCall> ads_calls() const {
    std::vector<AdsCall> calls;
    std::istringstream in(events ? events->str() : std::string());
    const std::string method_key = "\"event\":\"ads\",\"method\":\"", args_key = "\"args\":[";
    for (std::string line; std::getline(in, line);) {
      const auto m = line.find(method_key);
      if (m == std::string::npos) continue;
      AdsCall c;
      const auto start = m + method_key.size();
      c.method = line.substr(start, line.find('"', start) - start);
      const auto a = line.find(args_key);
      if (a != std::string::npos) {
        std::istringstream args(line.substr(a + args_key.size()));
        for (int v; args >> v;) {
          c.args.push_back(v);
          if (args.peek() == ',') args.get();
        }
      }
      calls.push_back(std::move(c));
    }
    return calls;
  }

  // The ads the game has asked for so far, as the jar keeps them.
  void check_ads() {
    ads_ = {};
    for (const AdsCall& c : ads_calls()) {
      if (c.method == "bannerAdTop") ads_.banner = 1;
      if (c.method == "bannerAdBottom") ads_.banner = 2;
      if (c.method == "hideBanner") ads_.banner = 0;
      if (c.method == "showRectangleBanner" && c.args.size() == 1) {
        ads_.rect = true;
        ads_.rect_position = c.args[0];
      }
      if (c.method == "rectangleBannerHide") ads_.rect = false;
      if (c.method == "showIconAd" && c.args.size() == 4)
        ads_.icon = {c.args[0], c.args[1], c.args[2], c.args[3]};
    }
    const engine::Size f = stage_->frame_size();
    const int w = static_cast<int>(f.width), fh = static_cast<int>(f.height);
    // The banner's height is the jar's; a few pixels from its edge are in any banner.
    ads_.banner_height = fh / 25;
    layout_ = desktop::layout_ads(ads_, w, fh);
    const desktop::Rgb ad{40, 70, 140}, icon{230, 120, 40};
    if (!layout_.banner.empty())
      expect_frame({w / 10, layout_.banner.top + layout_.banner.height / 2}, ad, "the banner ad");
    if (!layout_.rect.empty())
      expect_frame({layout_.rect.left + layout_.rect.width / 10, layout_.rect.top + layout_.rect.height / 2}, ad,
                   "the rectangle ad");
    if (!layout_.icon.empty())
      expect_frame({layout_.icon.left + layout_.icon.width / 2, layout_.icon.top + layout_.icon.height * 85 / 100},
                   icon, "the icon ad");
    // Scene points under the ads are not checked: a banner of the jar's full height covers them.
    if (!layout_.banner.empty()) layout_.banner.height = fh / 8, layout_.banner.top = ads_.banner == 1 ? 0 : fh - fh / 8;
  }

  bool under_ads(engine::Vec2 world) const {
    const engine::Vec2 v = stage_->world_to_view(world);
    const int x = static_cast<int>(v.x), y = static_cast<int>(v.y);
    return layout_.banner.contains(x, y) || layout_.rect.contains(x, y) || layout_.icon.contains(x, y);
  }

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
    if (under_ads(at)) return false;
    for (size_t k = i + 1; k < order_.size(); ++k)
      if (draws(order_[k]) && order_[k]->world_bounding_box().contains(at)) return false;
    return true;
  }

  void expect_frame(Pixel p, desktop::Rgb want, const std::string& what) {
    ++checked_ads;
    expect_view({static_cast<float>(p.x) + 0.5f, static_cast<float>(p.y) + 0.5f}, want, true, what);
  }
  void expect(engine::Vec2 world, desktop::Rgb want, bool same, const std::string& what) {
    expect_view(stage_->world_to_view(world), want, same, what);
  }
  void expect_view(engine::Vec2 view, desktop::Rgb want, bool same, const std::string& what) {
    const engine::Size f = stage_->frame_size();
    const engine::Vec2 px = desktop::frame_to_area(view, static_cast<int>(f.width),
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
  desktop::AdsState ads_;
  desktop::AdsLayout layout_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: salon_replay_check SCRIPT\n");
    return 64;
  }
  Checker checker;
  std::ostringstream events;
  checker.events = &events;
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
  std::printf("replay_check: %d sprites, %d bars and %d ads checked, %d failures\n", checker.checked_sprites,
              checker.checked_bars, checker.checked_ads, checker.failures);
  return checker.failures ? 1 : 0;
}
