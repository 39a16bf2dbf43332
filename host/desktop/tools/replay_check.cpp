// salon_replay_check SCRIPT: replays SCRIPT headless and, at each `shot FILE`
// line, checks the screenshot the window saved there (salon --script SCRIPT)
// against the scene as it stands: every placeholder sprite that is on top
// shows its picture's fill colour times its tint, turned or not, a partly
// filled bar shows its fill up to its percentage and not beyond, a clipped
// sprite shows where its clip's stencil drew and not elsewhere, a drawing
// node's points, dots and segments show their colours, running particle
// systems on top change the flat fills around them (the scene drawn here
// without particles is the reference), and the
// simulated ads the game asked for (banner, rectangle, icon; read from the
// headless ads calls; the banner as high as the game is told, none at 0)
// show over it, the rectangle ad clear of what the loader or pop-up under
// it gives to read or touch. Points come from the scene and the
// calls, mapped through the window's letterbox. Every kind is checked
// somewhere in the script, or the check fails. Exits 0 when every shot
// passes.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/leaf.h"
#include "engine/stage.h"
#include "game/app/Plomero.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/loader.h"
#include "host/desktop/ads_state.h"
#include "host/desktop/draw_list.h"
#include "host/desktop/letterbox.h"
#include "host/desktop/offscreen_gl.h"
#include "host/desktop/particle_sim.h"
#include "host/desktop/placeholder.h"
#include "host/desktop/renderer.h"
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
  if (auto* bar = dynamic_cast<const engine::ProgressBar*>(n); bar && bar->percentage() <= 0) return false;
  return n->opacity() > 0 && n->kind() != "node" && n->kind() != "layer" && n->kind() != "scene" &&
         n->kind() != "clip";
}

// A placeholder's fill as the renderer tints it.
desktop::Rgb tinted(desktop::Rgb fill, engine::Color3 tint) {
  auto m = [](int x, int y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {m(fill.r, tint.r), m(fill.g, tint.g), m(fill.b, tint.b)};
}

// A placeholder's colours under its node's tint: its pixels are its fill,
// or its fill blended towards its ink where its name is written.
struct Look {
  desktop::Rgb fill, ink;
  uint8_t alpha = 255;  // of the fill: below 255 an overlay's
};
Look look_of(const std::string& picture, engine::Color3 tint) {
  const desktop::PlaceholderLook look = desktop::placeholder_look(picture);
  return {tinted(look.fill, tint), tinted(look.ink, tint), look.fill_alpha};
}

// `under` seen through a translucent fill `over` at `alpha`.
desktop::Rgb through(desktop::Rgb under, desktop::Rgb over, int alpha) {
  auto m = [alpha](int u, int o) {
    return static_cast<uint8_t>(u + ((o - u) * alpha + 127) / 255);
  };
  return {m(under.r, over.r), m(under.g, over.g), m(under.b, over.b)};
}

// Pictures that have a file of their own: their alpha says where they
// cover what lies under them (a placeholder covers its whole box).
class PictureFiles {
 public:
  ~PictureFiles() {
    for (auto& [name, s] : loaded_)
      if (s) SDL_FreeSurface(s);
  }
  bool has_file(const std::string& name) { return image(name) != nullptr; }
  // Whether the sprite's picture is opaque at a world point inside its box.
  bool covers(const engine::Node* n, const std::string& name, engine::Vec2 world) {
    SDL_Surface* s = image(name);
    if (!s) return true;
    const engine::Size cs = n->content_size();
    if (cs.width <= 0 || cs.height <= 0) return false;
    const engine::Vec2 local = n->to_node_space(world);
    const int x = static_cast<int>(local.x / cs.width * static_cast<float>(s->w));
    const int y = static_cast<int>((1 - local.y / cs.height) * static_cast<float>(s->h));
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 0;
  }

 private:
  SDL_Surface* image(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    SDL_Surface* converted = nullptr;
    if (auto path = engine::Assets::instance().picture_file(name)) {
      if (SDL_Surface* s = IMG_Load(path->c_str())) {
        converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(s);
      }
    }
    return loaded_[name] = converted;
  }
  std::map<std::string, SDL_Surface*> loaded_;
};

class Checker {
 public:
  int failures = 0, checked_sprites = 0, checked_turned = 0, checked_tinted = 0, checked_bars = 0,
      checked_ads = 0, checked_primitives = 0, checked_particles = 0, checked_clip_inside = 0,
      checked_clip_outside = 0, checked_rect_room = 0, checked_through_overlay = 0;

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
    const int bars = checked_bars, primitives = checked_primitives, particles = checked_particles,
              clip_points = checked_clip_inside + checked_clip_outside, ads = checked_ads;
    check_ads();
    int sprites = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
      const engine::Node* n = order_[i];
      const std::string picture = harness::describe_picture(n);
      if (picture.empty() || n->opacity() != 255 || clipped(n) || files_.has_file(picture)) continue;
      const engine::Rect box = n->world_bounding_box();
      if (box.size.width < 30 || box.size.height < 30) continue;
      Look fill = look_of(picture, n->color());
      if (fill.alpha != 255) continue;  // an overlay: checked in what shows through it
      if (auto* bar = dynamic_cast<const engine::ProgressBar*>(n)) {
        check_bar(*bar, i, fill, picture);
        continue;
      }
      if (n->kind() != "sprite") continue;
      // Low in the picture: its name is written across its middle. The
      // first of three points there that nothing covers (a pop-up's box has
      // its buttons along its bottom).
      const engine::Size cs = n->content_size();
      engine::Vec2 at;
      bool seen = false;
      Look shown = fill;
      int overlays = 0;
      for (float fx : {0.5f, 0.25f, 0.75f}) {
        at = n->to_world_space({cs.width * fx, cs.height * 0.1f});
        shown = fill;
        overlays = 0;
        if ((seen = on_top(i, at, &shown, &overlays))) break;
      }
      if (!seen) continue;
      fill = shown;
      checked_through_overlay += overlays > 0;
      ++sprites;
      if (n->rotation() != 0) ++checked_turned;
      if (!white(n)) ++checked_tinted;
      expect(at, fill, true, picture + " on top");
    }
    checked_sprites += sprites;
    if (sprites == 0) fail(file, "no sprite on top to check");
    check_primitives();
    check_clips();
    check_particles(h);
    std::printf("replay_check: %s: %d sprites, %d bars, %d clipped points, %d drawing primitives, "
                "%d particle systems, %d ads\n",
                file.c_str(), sprites, checked_bars - bars, checked_clip_inside + checked_clip_outside - clip_points,
                checked_primitives - primitives, checked_particles - particles, checked_ads - ads);
  }

  // Every kind of node the script's moments hold was checked somewhere.
  void check_coverage() {
    const std::pair<int, const char*> kinds[] = {
        {checked_sprites, "sprite"},
        {checked_turned, "turned sprite"},
        {checked_tinted, "tinted sprite"},
        {checked_bars, "partly filled bar"},
        {checked_ads, "ad"},
        {checked_primitives, "drawing node primitive"},
        {checked_particles, "particle system"},
        {checked_clip_inside, "clipped sprite inside its stencil"},
        {checked_clip_outside, "clipped sprite outside its stencil"},
        {checked_rect_room, "control beside the rectangle ad"},
        {checked_through_overlay, "sprite seen through an overlay"}};
    for (const auto& [count, what] : kinds)
      if (count == 0) fail("the script", std::string("no ") + what + " checked in any shot");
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
    for (const AdsCall& c : ads_calls()) desktop::apply_ads_call(ads_, c.method, c.args);
    const engine::Size f = stage_->frame_size();
    const int w = static_cast<int>(f.width), fh = static_cast<int>(f.height);
    // The window draws the banner as high as the game is told it is.
    ads_.banner_height = Plomero::getBannerHeight();
    layout_ = desktop::layout_ads(ads_, w, fh);
    const desktop::Rgb ad{40, 70, 140}, icon{230, 120, 40};
    if (!layout_.banner.empty())
      expect_frame({w / 10, layout_.banner.top + layout_.banner.height / 2}, ad, "the banner ad");
    if (ads_.banner != 0 && layout_.banner.empty()) {
      ++checked_ads;
      expect_view({w / 10.0f, ads_.banner == 1 ? 1.5f : fh - 1.5f}, {ad, ad}, false,
                  "a banner the game was told is not there");
    }
    check_rect_room();
    if (!layout_.rect.empty())
      expect_frame({layout_.rect.left + layout_.rect.width / 10, layout_.rect.top + layout_.rect.height / 2}, ad,
                   "the rectangle ad");
    if (!layout_.icon.empty())
      expect_frame({layout_.icon.left + layout_.icon.width / 2, layout_.icon.top + layout_.icon.height * 85 / 100},
                   icon, "the icon ad");
  }

  // The rectangle ad leaves free what the screen that shows it (a loader or
  // an exit pop-up) gives the player to read or touch, and the icon ad.
  void check_rect_room() {
    if (layout_.rect.empty()) return;
    auto meets = [this](const desktop::PixelRect& r, const std::string& what) {
      ++checked_rect_room;
      const desktop::PixelRect& a = layout_.rect;
      if (r.left < a.left + a.width && a.left < r.left + r.width && r.top < a.top + a.height &&
          a.top < r.top + r.height)
        fail(file_, "the rectangle ad covers " + what);
    };
    const engine::Size window = stage_->window_size();
    for (const engine::Node* n : order_) {
      if (!draws(n) || !n->is_visible() || !shows_rect_ad(n)) continue;
      const engine::Rect box = n->world_bounding_box();
      if (box.size.width >= window.width * 0.9f && box.size.height >= window.height * 0.9f)
        continue;  // a backdrop
      const engine::Vec2 a = stage_->world_to_view({box.min_x(), box.max_y()});
      const engine::Vec2 b = stage_->world_to_view({box.max_x(), box.min_y()});
      const std::string picture = harness::describe_picture(n);
      meets({static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
             static_cast<int>(b.y - a.y)},
            picture.empty() ? std::string(n->kind()) : picture);
    }
    if (!layout_.icon.empty()) meets(layout_.icon, "the icon ad");
  }

  // Part of a screen that shows the rectangle ad.
  static bool shows_rect_ad(const engine::Node* n) {
    for (const engine::Node* a = n->parent(); a; a = a->parent())
      if (dynamic_cast<const ExitPopUp*>(a) || dynamic_cast<const Loader*>(a)) return true;
    return false;
  }

  bool under_ads(engine::Vec2 world) const {
    const engine::Vec2 v = stage_->world_to_view(world);
    const int x = static_cast<int>(v.x), y = static_cast<int>(v.y);
    return layout_.banner.contains(x, y) || layout_.rect.contains(x, y) || layout_.icon.contains(x, y);
  }

  // The same for a pixel of the shot.
  bool under_ads_in_shot(int x, int y) const {
    const engine::Size f = stage_->frame_size();
    const engine::Vec2 v = desktop::area_to_frame(x, y, static_cast<int>(f.width),
                                                  static_cast<int>(f.height), shot_->w, shot_->h);
    const int fx = static_cast<int>(v.x), fy = static_cast<int>(v.y);
    return layout_.banner.contains(fx, fy) || layout_.rect.contains(fx, fy) || layout_.icon.contains(fx, fy);
  }

  void check_bar(const engine::ProgressBar& bar, size_t i, const Look& fill,
                 const std::string& picture) {
    // Bars that fill from the left or from the bottom, partly filled.
    const engine::Rect f = bar.visible_fraction();
    if (bar.type() != engine::ProgressBar::Type::bar || f.min_x() != 0 || f.min_y() != 0) return;
    const bool across = f.size.height == 1, up = f.size.width == 1;
    const float p = across ? f.size.width : f.size.height;
    if (across == up || p < 0.1f || p > 0.9f) return;
    // Off the name's line: low in a bar that fills across, in the middle
    // of one that fills up (where the name is only at half its height).
    const engine::Size cs = bar.content_size();
    auto point = [&](float along) {
      return bar.to_world_space(across ? engine::Vec2{cs.width * along, cs.height * 0.15f}
                                       : engine::Vec2{cs.width * 0.5f, cs.height * along});
    };
    const engine::Vec2 inside = point(p / 2), beyond = point((p + 1) / 2);
    if (!on_top(i, inside) || !on_top(i, beyond)) return;
    ++checked_bars;
    expect(inside, fill, true, picture + " filled part");
    expect(beyond, fill, false, picture + " beyond its percentage");
  }

  static bool white(const engine::Node* n) {
    return n->color().r == 255 && n->color().g == 255 && n->color().b == 255;
  }

  // A drawing node's points, dots and segments (at their middles) in their
  // colours where nothing covers them. Stencils are not in the draw order.
  void check_primitives() {
    for (size_t i = 0; i < order_.size(); ++i) {
      const auto* d = dynamic_cast<const engine::DrawNode*>(order_[i]);
      if (!d || d->opacity() != 255 || clipped(d) || !white(d)) continue;
      auto at = [&](engine::Vec2 local, engine::Color4 c, const char* what) {
        const engine::Vec2 w = d->to_world_space(local);
        if (c.a != 255 || !on_top(i, w)) return;
        ++checked_primitives;
        expect(w, desktop::Rgb{c.r, c.g, c.b}, true, std::string("drawing node's ") + what);
      };
      for (const auto& p : d->points()) at(p.center, p.color, "point");
      for (const auto& p : d->dots()) at(p.center, p.color, "dot");
      for (const auto& g : d->segments()) at((g.from + g.to) * 0.5f, g.color, "segment");
    }
  }

  // A clip's placeholder children, at points of their pictures off the
  // name's line and nothing drawn over them: their tinted fill shows where
  // the stencil drew and not elsewhere. Points near the stencil's edge,
  // where a pixel may fall either way, are left out.
  void check_clips() {
    for (size_t i = 0; i < order_.size(); ++i) {
      const auto* clip = dynamic_cast<const engine::ClippingNode*>(order_[i]);
      if (!clip || clip->opacity() != 255 || clipped(clip)) continue;
      for (const engine::Node* c : clip->children()) {
        const std::string picture = harness::describe_picture(c);
        const auto k = std::find(order_.begin(), order_.end(), c);
        if (picture.empty() || k == order_.end() || c->kind() != "sprite" || c->opacity() != 255 ||
            files_.has_file(picture))
          continue;
        const Look fill = look_of(picture, c->color());
        if (fill.alpha != 255) continue;  // an overlay's pixels are partly what lies under it
        const engine::Size cs = c->content_size();
        for (float fy : {0.2f, 0.35f, 0.65f, 0.8f}) {
          for (float fx : {0.15f, 0.35f, 0.5f, 0.65f, 0.85f}) {
            const engine::Vec2 at = c->to_world_space({cs.width * fx, cs.height * fy});
            const bool shows = clip->is_revealed(at);
            bool clear = true;
            for (engine::Vec2 d : {engine::Vec2{4, 0}, {-4, 0}, {0, 4}, {0, -4}})
              clear = clear && clip->is_revealed(at + d) == shows;
            if (!clear || !on_top(static_cast<size_t>(k - order_.begin()), at)) continue;
            ++(shows ? checked_clip_inside : checked_clip_outside);
            expect(at, fill, shows, picture + (shows ? " inside its clip" : " outside its clip"));
          }
        }
      }
    }
  }

  // Running particle systems change the pixels around them: the scene is
  // drawn here as the window draws it but without particles, and enough
  // pixels near each system must differ from that.
  void check_particles(harness::Harness& h) {
    std::vector<const engine::ParticleSystem*> running;
    for (size_t i = 0; i < order_.size(); ++i) {
      const auto* p = dynamic_cast<const engine::ParticleSystem*>(order_[i]);
      // A system under a sprite (the drawing screen's cover under its
      // paper) or parked off the screen puts nothing there to check.
      int x, y;
      if (p && p->opacity() > 0 && p->is_emitting() && p->elapsed_seconds() > 0.5 && !clipped(p) &&
          pixel(p->to_world_space({0, 0}), x, y) && on_top(i, p->to_world_space({0, 0})))
        running.push_back(p);
    }
    if (running.empty()) return;
    const desktop::FrameImage reference = draw_without_particles(h);
    if (reference.width != shot_->w || reference.height != shot_->h)
      return fail(file_, "cannot draw the scene here to compare its particles");
    const engine::Size f = stage_->frame_size();
    const int fw = static_cast<int>(f.width), fh = static_cast<int>(f.height);
    for (const engine::ParticleSystem* p : running) {
      // The emitter's spread and some way beyond it, in shot pixels.
      const engine::Vec2 c = p->to_world_space({0, 0}), v = p->position_variance();
      const float reach = std::max(v.x, v.y) + 150;
      const engine::Vec2 a = desktop::frame_to_area(stage_->world_to_view(c + engine::Vec2{-reach, reach}), fw, fh,
                                                    shot_->w, shot_->h);
      const engine::Vec2 b = desktop::frame_to_area(stage_->world_to_view(c + engine::Vec2{reach, -reach}), fw, fh,
                                                    shot_->w, shot_->h);
      // Only where the reference is flat a few pixels round: the window's
      // scene may stand a pixel apart from this one (a dragged tool, a
      // banner of another height), which moves edges and text but no fill.
      constexpr int kFlat = 3;
      auto ref_at = [&](int x, int y) {
        return reference.rgba.data() + (static_cast<size_t>(y) * reference.width + x) * 4;
      };
      auto differ = [](const uint8_t* p, const uint8_t* q, int by) {
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > by;
      };
      auto flat = [&](int x, int y) {
        for (int dy = -kFlat; dy <= kFlat; dy += kFlat)
          for (int dx = -kFlat; dx <= kFlat; dx += kFlat)
            if (differ(ref_at(x, y), ref_at(x + dx, y + dy), 12)) return false;
        return true;
      };
      int changed = 0;
      for (int y = std::max(kFlat, static_cast<int>(a.y)); y < std::min(shot_->h - kFlat, static_cast<int>(b.y)); ++y) {
        const auto* row = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch;
        for (int x = std::max(kFlat, static_cast<int>(a.x)); x < std::min(shot_->w - kFlat, static_cast<int>(b.x)); ++x)
          if (flat(x, y) && differ(row + x * 4, ref_at(x, y), 60) && !under_ads_in_shot(x, y)) ++changed;
      }
      ++checked_particles;
      if (changed < 20)
        fail(file_, std::string(p->definition().texture.empty() ? "a" : p->definition().texture) +
                        " particle system: only " + std::to_string(changed) + " pixels differ from the scene without it");
    }
  }

  desktop::FrameImage draw_without_particles(harness::Harness& h) {
    if (!gl_.open(shot_->w, shot_->h)) {
      fail(file_, std::string("no GL here: ") + SDL_GetError());
      return {};
    }
    if (!renderer_) {
      std::string error;
      renderer_ = desktop::Renderer::create(error);
      if (!renderer_) {
        fail(file_, error);
        return {};
      }
    }
    const engine::Size f = stage_->frame_size();
    const int fw = static_cast<int>(f.width), fh = static_cast<int>(f.height);
    const desktop::ParticleSim none;
    renderer_->begin_frame(shot_->w, shot_->h, stage_->window_size(), desktop::fit_frame(fw, fh, shot_->w, shot_->h));
    renderer_->draw_scene(h.stage().drawn_scene(), none);
    renderer_->draw_veil(stage_->fade_veil());
    renderer_->draw_ads(ads_, fw, fh);
    renderer_->end_frame();
    return renderer_->read_frame();
  }

  static bool clipped(const engine::Node* n) {
    for (const engine::Node* a = n->parent(); a; a = a->parent())
      if (a->kind() == "clip") return true;
    return false;
  }

  // Nothing drawn later covers `at`; with `look`, overlay placeholders
  // drawn later do not count as covering: `look` becomes the colours seen
  // through them, and `overlays` counts them.
  bool on_top(size_t i, engine::Vec2 at, Look* look = nullptr, int* overlays = nullptr) {
    if (under_ads(at)) return false;
    for (size_t k = i + 1; k < order_.size(); ++k) {
      const engine::Node* n = order_[k];
      const std::string picture = harness::describe_picture(n);
      if (!draws(n) || !n->world_bounding_box().contains(at) || !files_.covers(n, picture, at))
        continue;
      if (!look || picture.empty() || files_.has_file(picture) || clipped(n) ||
          n->kind() == "label")
        return false;
      const Look over = look_of(picture, n->color());
      if (over.alpha == 255) return false;
      // Off its outline and its name, or the fill there is not all that shows.
      const engine::Vec2 local = n->to_node_space(at);
      const engine::Size cs = n->content_size();
      if (cs.width < 200 || cs.height < 200) return false;  // a small one's name may be anywhere
      if (std::min({local.x, local.y, cs.width - local.x, cs.height - local.y}) < 6) return false;
      if (std::abs(local.y - cs.height / 2) < cs.height / 4) return false;
      const int alpha = over.alpha * static_cast<int>(n->opacity()) / 255;
      look->fill = through(look->fill, over.fill, alpha);
      look->ink = through(look->ink, over.fill, alpha);
      if (overlays) ++*overlays;
    }
    return true;
  }

  void expect_frame(Pixel p, desktop::Rgb want, const std::string& what) {
    ++checked_ads;
    expect_view({static_cast<float>(p.x) + 0.5f, static_cast<float>(p.y) + 0.5f}, {want, want},
                true, what);
  }
  void expect(engine::Vec2 world, desktop::Rgb want, bool same, const std::string& what) {
    expect_view(stage_->world_to_view(world), {want, want}, same, what);
  }
  void expect(engine::Vec2 world, const Look& want, bool same, const std::string& what) {
    expect_view(stage_->world_to_view(world), want, same, what);
  }
  // The shot's pixel at a world point, or null outside the shot.
  const Uint8* pixel(engine::Vec2 world, int& x, int& y) const {
    return pixel_at_view(stage_->world_to_view(world), x, y);
  }
  const Uint8* pixel_at_view(engine::Vec2 view, int& x, int& y) const {
    const engine::Size f = stage_->frame_size();
    const engine::Vec2 px = desktop::frame_to_area(view, static_cast<int>(f.width),
                                                   static_cast<int>(f.height), shot_->w, shot_->h);
    x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    if (x < 0 || y < 0 || x >= shot_->w || y >= shot_->h) return nullptr;
    return static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch + x * 4;
  }
  static bool close(const Uint8* c, desktop::Rgb want) {
    return std::abs(c[0] - want.r) <= 8 && std::abs(c[1] - want.g) <= 8 && std::abs(c[2] - want.b) <= 8;
  }
  // The pixel is the fill, or the fill blended some way towards the ink.
  static bool close(const Uint8* c, const Look& want) {
    const float d[3] = {static_cast<float>(want.ink.r - want.fill.r),
                        static_cast<float>(want.ink.g - want.fill.g),
                        static_cast<float>(want.ink.b - want.fill.b)};
    const float e[3] = {static_cast<float>(c[0] - want.fill.r),
                        static_cast<float>(c[1] - want.fill.g),
                        static_cast<float>(c[2] - want.fill.b)};
    const float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const float t =
        dd > 0 ? std::clamp((d[0] * e[0] + d[1] * e[1] + d[2] * e[2]) / dd, 0.0f, 1.0f) : 0.0f;
    for (int k = 0; k < 3; ++k)
      if (std::abs(e[k] - t * d[k]) > 8) return false;
    return true;
  }
  void expect_view(engine::Vec2 view, const Look& want, bool same, const std::string& what) {
    int x, y;
    const Uint8* c = pixel_at_view(view, x, y);
    if (!c || close(c, want) == same) return;
    std::ostringstream o;
    o << what << ": pixel (" << x << ", " << y << ") is " << int(c[0]) << "," << int(c[1]) << ","
      << int(c[2]) << (same ? ", not its fill " : ", its fill ") << int(want.fill.r) << ","
      << int(want.fill.g) << "," << int(want.fill.b);
    fail(file_, o.str());
  }

  void fail(const std::string& file, const std::string& why) {
    ++failures;
    std::fprintf(stderr, "replay_check: %s: %s\n", file.c_str(), why.c_str());
  }

  std::string file_;
  PictureFiles files_;
  desktop::OffscreenGl gl_;  // before the renderer: its GL objects go first
  std::unique_ptr<desktop::Renderer> renderer_;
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
  checker.check_coverage();
  std::printf(
      "replay_check: %d sprites (%d turned, %d tinted), %d bars, %d clipped points (%d inside, %d outside), "
      "%d drawing primitives, %d particle systems and %d ads checked, %d failures\n",
      checker.checked_sprites, checker.checked_turned, checker.checked_tinted, checker.checked_bars,
      checker.checked_clip_inside + checker.checked_clip_outside, checker.checked_clip_inside,
      checker.checked_clip_outside, checker.checked_primitives, checker.checked_particles,
      checker.checked_ads, checker.failures);
  return checker.failures ? 1 : 0;
}
