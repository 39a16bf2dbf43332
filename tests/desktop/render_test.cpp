// Pixels from the real renderer on SDL's offscreen driver (Mesa, no X
// server): stencil clipping with its threshold, inversion and nesting, the
// visible part of a progress bar, tint, opacity, stacking, the fade veil and
// the letterbox.
#include "host/desktop/renderer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include <SDL_image.h>

#include "engine/stage.h"
#include "host/desktop/offscreen_gl.h"
#include "host/headless/harness.h"
#include "tests/support/temp_assets.h"

namespace {

using engine::Color4;
using engine::DrawNode;
using engine::Vec2;

constexpr int kSide = 100;  // frame pixels = design units here
constexpr Color4 kWhite{255, 255, 255, 255};

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Pixel& p) {
  return o << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}
constexpr Pixel kBlack{0, 0, 0}, kWhitePixel{255, 255, 255};

// Linear filtering between texels at pixel centres moves a channel a little.
::testing::AssertionResult close_to(const Pixel& got, const Pixel& want) {
  const int tolerance = 8;
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << got << " is not close to " << want;
}

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gl_ = new desktop::OffscreenGl;
    if (!gl_->open(kSide, kSide)) {
      gl_error_ = SDL_GetError();
      delete gl_;
      gl_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete gl_;
    gl_ = nullptr;
  }

  void SetUp() override {
    if (!gl_) GTEST_SKIP() << "no GL 3.3 context on the offscreen driver: " << gl_error_;
    std::string error;
    renderer_ = desktop::Renderer::create(error);
    ASSERT_TRUE(renderer_) << error;
    auto owner = engine::Scene::create();
    scene_ = owner.get();
    h_.stage().run_with_scene(std::move(owner));
  }
  void TearDown() override { renderer_.reset(); }

  // A drawing node covering the box from (x0, y0) to (x1, y1), tiled with
  // squares of its shorter side (the last row may overhang the far edge).
  static std::unique_ptr<DrawNode> square(float x0, float y0, float x1, float y1, Color4 c) {
    auto d = DrawNode::create();
    const float side = std::min(x1 - x0, y1 - y0);
    for (float x = x0; x < x1; x += side)
      for (float y = y0; y < y1; y += side) d->draw_point({x + side / 2, y + side / 2}, side, c);
    return d;
  }

  void render(float veil = 0, const std::string& ads = {}) {
    renderer_->begin_frame(kSide, kSide, {kSide, kSide});
    renderer_->draw_scene(scene_, sim_);
    renderer_->draw_veil(veil);
    if (!ads.empty()) renderer_->draw_ads(desktop::parse_ads_state(ads), kSide, kSide);
    renderer_->end_frame();
    frame_ = renderer_->read_frame();
  }

  // The pixel at frame pixel (x, y), y down (the ads layer's pixels).
  Pixel at_frame(int x, int y) const { return at(x, kSide - 1 - y); }

  // The pixel at design point (x, y), y up.
  Pixel at(int x, int y) const {
    const size_t i = (static_cast<size_t>(kSide - 1 - y) * kSide + x) * 4;
    return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2]};
  }

  static desktop::OffscreenGl* gl_;
  static std::string gl_error_;
  harness::Harness h_{{kSide, kSide}};
  engine::Scene* scene_ = nullptr;
  desktop::ParticleSim sim_;
  std::unique_ptr<desktop::Renderer> renderer_;
  desktop::FrameImage frame_;
};
desktop::OffscreenGl* RenderTest::gl_ = nullptr;
std::string RenderTest::gl_error_;

// The stencil buffer against the clipping node's headless answer: revealed
// where the stencil drew with alpha above the threshold, flipped when
// inverted, a threshold of 1 meaning no alpha test.
TEST_F(RenderTest, ClippingRevealsWhereTheHeadlessAnswerSaysSo) {
  struct Case {
    const char* label;
    float threshold;
    bool inverted;
  } cases[] = {{"no alpha test", 1, false}, {"threshold 0.5", 0.5f, false}, {"inverted", 1, true},
               {"inverted, threshold 0.5", 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    scene_->remove_all_children();
    auto stencil = DrawNode::create();
    stencil->draw_dot({25, 50}, 12, {255, 255, 255, 255});  // solid
    stencil->draw_dot({75, 50}, 12, {255, 255, 255, 40});   // faint
    auto* clip = scene_->add_child(engine::ClippingNode::create(std::move(stencil)));
    clip->set_alpha_threshold(c.threshold);
    clip->set_inverted(c.inverted);
    clip->add_child(square(0, 0, 100, 100, kWhite));
    render();
    for (Vec2 p : {Vec2{25, 50}, Vec2{75, 50}, Vec2{50, 50}, Vec2{5, 95}}) {
      SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
      const bool revealed = clip->is_revealed(p);
      EXPECT_EQ(at(static_cast<int>(p.x), static_cast<int>(p.y)), revealed ? kWhitePixel : kBlack);
    }
  }
}

// Each nested clip narrows what the one around it reveals, and nodes after
// the clip draw unclipped again.
TEST_F(RenderTest, NestedClipsIntersectAndEndWithTheirSubtree) {
  auto* outer = scene_->add_child(engine::ClippingNode::create(square(0, 0, 50, 100, kWhite)));
  auto* inner = outer->add_child(engine::ClippingNode::create(square(0, 50, 100, 100, kWhite)));
  inner->add_child(square(0, 0, 100, 100, {255, 0, 0, 255}));
  scene_->add_child(square(80, 0, 100, 20, {0, 0, 255, 255}), 1);
  render();
  EXPECT_EQ(at(25, 75), (Pixel{255, 0, 0}));  // inside both
  EXPECT_EQ(at(75, 75), kBlack);               // outside the outer clip
  EXPECT_EQ(at(25, 25), kBlack);               // outside the inner clip
  EXPECT_EQ(at(90, 10), (Pixel{0, 0, 255}));   // after the clip: unclipped
}

TEST_F(RenderTest, ProgressBarDrawsOnlyItsVisiblePart) {
  auto* bar = scene_->add_child(engine::ProgressBar::create("bar_for_render_test.png"));
  bar->set_content_size({100, 100});  // the picture's box; a 64 × 64 placeholder stretched over it
  bar->set_position({50, 50});
  bar->set_type(engine::ProgressBar::Type::bar);
  bar->set_midpoint({0, 0.5f});
  bar->set_bar_change_rate({1, 0});
  bar->set_percentage(40);
  render();
  const desktop::Rgb fill = desktop::placeholder_fill("bar_for_render_test.png");
  EXPECT_EQ(at(20, 15), (Pixel{fill.r, fill.g, fill.b}));  // clear of the name written mid-height
  EXPECT_EQ(at(60, 15), kBlack);
}

// A window of another shape: the frame drawn squeezed into its place, with
// black bars beside it and the ads inside it.
TEST_F(RenderTest, FrameDrawsOnlyInItsLetterbox) {
  scene_->add_child(square(0, 0, 100, 100, kWhite));
  renderer_->begin_frame(kSide, kSide, {kSide, kSide}, {25, 0, 50, 100});
  renderer_->draw_scene(scene_, sim_);
  renderer_->end_frame();
  frame_ = renderer_->read_frame();
  EXPECT_EQ(at(10, 50), kBlack);
  EXPECT_EQ(at(50, 50), kWhitePixel);
  EXPECT_EQ(at(90, 50), kBlack);
}

TEST_F(RenderTest, TintOpacityStackingAndVeil) {
  auto* under = scene_->add_child(square(0, 0, 60, 100, kWhite));
  under->set_color(255, 0, 0);
  under->set_global_z(1);  // drawn after the later sibling
  auto* over = scene_->add_child(square(40, 0, 100, 100, kWhite));
  over->set_opacity(128);
  render();
  EXPECT_EQ(at(20, 50), (Pixel{255, 0, 0}));
  EXPECT_EQ(at(50, 50), (Pixel{255, 0, 0}));  // global z 1 is on top
  const Pixel half = at(80, 50);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.r, half.b);

  render(1);
  EXPECT_EQ(at(20, 50), kBlack);
}

// The ads are outside the game: over its fade, and a full-window ad hides
// it all but for its own close control.
TEST_F(RenderTest, AdsDrawOverTheGameAndItsVeil) {
  scene_->add_child(square(0, 0, 100, 100, kWhite));
  render(1, "banner=1;bannerHeight=20;front=none");
  EXPECT_NE(at_frame(3, 10), kBlack);  // the banner strip, over the veil
  EXPECT_EQ(at_frame(50, 60), kBlack);

  render(0, "banner=1;bannerHeight=20;front=alert");
  const desktop::AdsLayout l = desktop::layout_ads(desktop::parse_ads_state("front=alert"), kSide, kSide);
  const Pixel page = at_frame(10, 90);
  EXPECT_NE(page, kWhitePixel);
  EXPECT_NE(page, kBlack);
  EXPECT_EQ(at_frame(90, 60), page);
  EXPECT_NE(at_frame(l.close.left + 2, l.close.top + 2), page);
}

// A real file is drawn from its own pixels (in its atlas box, mirrored on
// request); a broken one becomes placeholder art with one message.
TEST_F(RenderTest, RealPicturesAndBrokenFiles) {
  TempAssets assets("render");
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888);
  auto* px = static_cast<uint32_t*>(png->pixels);
  const int row = png->pitch / 4;
  px[0] = SDL_MapRGBA(png->format, 255, 0, 0, 255);    // top left
  px[1] = SDL_MapRGBA(png->format, 0, 255, 0, 255);    // top right
  px[row] = SDL_MapRGBA(png->format, 0, 0, 255, 255);  // bottom left
  px[row + 1] = SDL_MapRGBA(png->format, 255, 255, 255, 0);
  ASSERT_EQ(IMG_SavePNG(png, (engine::Assets::instance().folder() + "/quads.png").c_str()), 0);
  SDL_FreeSurface(png);
  assets.write("broken.png", "not a picture");
  std::vector<std::string> warnings;
  engine::Assets::instance().set_warning_sink([&](const std::string& t) { warnings.push_back(t); });

  auto* sprite = scene_->add_child(engine::Sprite::create("quads.png"));
  sprite->set_position({50, 50});
  sprite->set_scale(50);
  render();
  EXPECT_TRUE(close_to(at(25, 75), {255, 0, 0}));
  EXPECT_TRUE(close_to(at(75, 75), {0, 255, 0}));
  EXPECT_TRUE(close_to(at(25, 25), {0, 0, 255}));
  EXPECT_TRUE(close_to(at(75, 25), kBlack));  // transparent
  sprite->set_flipped_x(true);
  render();
  EXPECT_TRUE(close_to(at(25, 75), {0, 255, 0}));

  sprite->remove_from_parent();
  auto* broken = scene_->add_child(engine::Sprite::create("broken.png"));
  broken->set_position({50, 50});
  broken->set_scale(100 / broken->content_size().width);
  render();
  render();
  const desktop::Rgb fill = desktop::placeholder_fill("broken.png");
  EXPECT_EQ(at(10, 10), (Pixel{fill.r, fill.g, fill.b}));
  auto naming = [&](const char* name) {
    return std::count_if(warnings.begin(), warnings.end(),
                         [&](const std::string& w) { return w.find(name) != std::string::npos; });
  };
  EXPECT_EQ(naming("\"broken.png\""), 1);

  // A header of 0 x 0 is no size: the catalogue's is drawn, as headless.
  std::ifstream in(engine::Assets::instance().folder() + "/quads.png", std::ios::binary);
  std::string zero((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (int i = 16; i < 24; ++i) zero[i] = 0;
  assets.write("zero.png", zero);
  assets.write("pictures.tsv", "zero.png\t40\t20\n");
  engine::Assets::instance().reload();
  broken->remove_from_parent();
  auto* zero_sprite = scene_->add_child(engine::Sprite::create("zero.png"));
  EXPECT_EQ(zero_sprite->content_size(), (engine::Size{40, 20}));
  zero_sprite->set_position({50, 50});
  render();
  const desktop::Rgb zero_fill = desktop::placeholder_fill("zero.png");
  EXPECT_EQ(at(32, 42), (Pixel{zero_fill.r, zero_fill.g, zero_fill.b}));  // inside its outline
  EXPECT_EQ(at(50, 65), kBlack);  // 20 high: nothing 10 above its centre
  EXPECT_EQ(naming("\"zero.png\""), 1);
  engine::Assets::instance().set_warning_sink({});
}

// A placeholder's name, without ".png", over several lines at a readable
// size: "final_More_button" in a 100 x 100 box is three lines, none of them
// shrunk below about 9 pixels high.
TEST_F(RenderTest, PlaceholderLabelWrapsAtAReadableSize) {
  TempAssets assets("label");
  assets.write("pictures.tsv", "final_More_button.png\t100\t100\n");
  engine::Assets::instance().reload();
  auto* sprite = scene_->add_child(engine::Sprite::create("final_More_button.png"));
  sprite->set_position({50, 50});
  render();
  const desktop::Rgb ink =
      desktop::placeholder_ink(desktop::placeholder_fill("final_More_button.png"));
  int top = -1, bottom = -1, inked_rows = 0;
  for (int y = 95; y >= 5; --y) {
    bool inked = false;
    for (int x = 5; x < 95 && !inked; ++x) inked = close_to(at(x, y), {ink.r, ink.g, ink.b});
    if (!inked) continue;
    ++inked_rows;
    if (top < 0) top = y;
    bottom = y;
  }
  // Three lines of at least 12 units: over 36 rows from the first ink to
  // the last (one shrunk line of the whole name would take about 8).
  EXPECT_GE(top - bottom, 36);
  EXPECT_GE(inked_rows, 24);
}

// An overlay's placeholder lets what lies under it show through its fill;
// its outline stays opaque.
TEST_F(RenderTest, OverlayPlaceholderIsTranslucent) {
  TempAssets assets("overlay");
  assets.write("pictures.tsv", "under.png\t100\t100\nveil.png\t100\t100\toverlay\n");
  engine::Assets::instance().reload();
  scene_->add_child(engine::Sprite::create("under.png"))->set_position({50, 50});
  scene_->add_child(engine::Sprite::create("veil.png"))->set_position({50, 50});
  render();
  const desktop::PlaceholderLook under = desktop::placeholder_look("under.png");
  const desktop::PlaceholderLook veil = desktop::placeholder_look("veil.png");
  ASSERT_LT(veil.fill_alpha, 255);
  auto mix = [&](uint8_t u, uint8_t o) { return u + (o - u) * veil.fill_alpha / 255; };
  // Off both names (written across the middle).
  EXPECT_TRUE(close_to(at(50, 12), {mix(under.fill.r, veil.fill.r), mix(under.fill.g, veil.fill.g),
                                    mix(under.fill.b, veil.fill.b)}));
  EXPECT_TRUE(close_to(at(0, 50), {veil.outline.r, veil.outline.g, veil.outline.b}));
}

}  // namespace
