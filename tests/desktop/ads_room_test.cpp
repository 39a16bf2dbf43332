// The rectangle ad beside what the four screens that show it give the
// player to read or touch (the two loaders' bar, label, More and icon ad, the
// spa loader's title, the two exit pop-ups' question box and buttons), as the
// window draws them at several frame shapes: the boxes do not meet, and the
// real renderer shows each control's own colours where the ad is not. The ad
// stands in the band its position 1 names, at the same place on every one.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "game/app/SharedState.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Loading_AD.h"
#include "game/shell/loading_screen.h"
#include "host/desktop/ads_state.h"
#include "host/desktop/letterbox.h"
#include "host/desktop/offscreen_gl.h"
#include "host/desktop/renderer.h"
#include "host/headless/harness.h"

namespace {

using desktop::PixelRect;

struct Frame {
  int width, height;
};

// The design window, its own shape smaller, a tall phone, a taller one and a square.
constexpr Frame kFrames[] = {{768, 1024}, {576, 768}, {720, 1280}, {1080, 2400}, {800, 800}};

enum class Screen { spa_loader, salon_loader, spa_popup, salon_popup };

std::string screen_name(Screen s) {
  switch (s) {
    case Screen::spa_loader:
      return "loading_screen";
    case Screen::salon_loader:
      return "Loading_AD";
    case Screen::spa_popup:
      return "Exit_PopUp_Ad_View";
    case Screen::salon_popup:
      return "Exit_PopUp_Ad_View_Tavik";
  }
  return {};
}

bool meet(const PixelRect& a, const PixelRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

class AdsRoomTest : public ::testing::TestWithParam<Screen> {
 protected:
  // Builds the screen in a frame and lets it settle (bars partly filled,
  // labels shown, the salon loader's bar slid in).
  void open(Frame f) {
    SharedState::reset();
    h_.reset();  // its doubles go before the next harness sets its own
    h_ = std::make_unique<harness::Harness>(
        engine::Size{static_cast<float>(f.width), static_cast<float>(f.height)});
    h_->stage().set_design_resolution({768, 1024});
    controls_.clear();
    ads_ = {};
    switch (GetParam()) {
      case Screen::spa_loader:
      case Screen::salon_loader: {
        Loader* l = nullptr;
        if (GetParam() == Screen::spa_loader) {
          h_->stage().run_with_scene(loading_screen::createScene());
          l = h_->screen_as<loading_screen>();
        } else {
          h_->stage().run_with_scene(Loading_AD::createScene());
          l = h_->screen_as<Loading_AD>();
        }
        ASSERT_NE(l, nullptr);
        h_->advance(3);
        controls_ = {l->bar_back, l->load_bar, l->percent_label, l->more_button, l->ad_frame};
        if (GetParam() == Screen::spa_loader) {
          ASSERT_NE(l->title, nullptr);
          controls_.push_back(l->title);  // the title bar, drawn in full by now
        }
        break;
      }
      case Screen::spa_popup:
      case Screen::salon_popup: {
        auto scene = engine::Scene::create();
        engine::Layer* game = scene->add_child(std::make_unique<engine::Layer>());
        h_->stage().run_with_scene(std::move(scene));
        ExitPopUp* p = nullptr;
        if (GetParam() == Screen::spa_popup)
          p = game->add_child(Exit_PopUp_Ad_View::create(), 100);
        else
          p = game->add_child(Exit_PopUp_Ad_View_Tavik::create(), 500);
        ASSERT_NE(p, nullptr);
        h_->advance(0.5);
        controls_ = {p->popup_box, p->yes_button, p->no_button, p->more_button};
        break;
      }
    }
    for (const auto& c : h_->java().calls()) desktop::apply_ads_call(ads_, c.method, c.args);
    layout_ = desktop::layout_ads(ads_, f.width, f.height);
  }

  // A node's box in frame pixels.
  PixelRect pixel_box(const engine::Node* n) const {
    const engine::Rect box = n->world_bounding_box();
    const engine::Vec2 a = h_->stage().world_to_view({box.min_x(), box.max_y()});
    const engine::Vec2 b = h_->stage().world_to_view({box.max_x(), box.min_y()});
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
  }

  std::unique_ptr<harness::Harness> h_;
  std::vector<engine::Node*> controls_;
  desktop::AdsState ads_;
  desktop::AdsLayout layout_;
};

TEST_P(AdsRoomTest, RectangleAdMeetsNoControlNorTheIconAd) {
  for (const Frame f : kFrames) {
    SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height));
    open(f);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ads_.rect);
    const PixelRect& r = layout_.rect;
    ASSERT_FALSE(r.empty());
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.left + r.width, f.width);
    EXPECT_LE(r.top + r.height, f.height);
    // Large enough to be an ad: a third of the frame's width at least.
    EXPECT_GE(r.width * 3, f.width);
    for (const engine::Node* n : controls_) {
      ASSERT_NE(n, nullptr);
      EXPECT_FALSE(meet(r, pixel_box(n))) << harness::describe_picture(n) << n->kind();
    }
    const bool loader = GetParam() == Screen::spa_loader || GetParam() == Screen::salon_loader;
    EXPECT_EQ(!layout_.icon.empty(), loader);
    EXPECT_FALSE(meet(r, layout_.icon));
  }
}

// Position 1 is the band from 1/32 to 7/16 of the frame down from the top:
// the 300 x 250 ad as large as the band allows, at most 3/4 of the frame
// wide, centred in it (whole pixels, rounded down).
TEST_P(AdsRoomTest, RectangleAdFillsTheTopBand) {
  struct Row {
    Frame frame;
    PixelRect rect;
  };
  const Row rows[] = {
      {{768, 1024}, {134, 32, 499, 415}},    // the band's height decides
      {{1080, 2400}, {135, 225, 810, 675}},  // the frame's width decides
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.frame.width) + "x" + std::to_string(row.frame.height));
    open(row.frame);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ads_.rect);
    EXPECT_EQ(ads_.rect_position, 1);
    const PixelRect& r = layout_.rect;
    EXPECT_EQ(r.left, row.rect.left);
    EXPECT_EQ(r.top, row.rect.top);
    EXPECT_EQ(r.width, row.rect.width);
    EXPECT_EQ(r.height, row.rect.height);
  }
}

// The same in pixels drawn by the window's renderer, each frame letterboxed
// in one drawable as a resized window draws it: the ad's colour inside its
// box, and not at the middle of any control.
TEST_P(AdsRoomTest, WindowDrawsTheControlsBesideTheAd) {
  constexpr int kDrawableWidth = 640, kDrawableHeight = 960;
  desktop::OffscreenGl gl;
  if (!gl.open(kDrawableWidth, kDrawableHeight))
    GTEST_SKIP() << "no GL 3.3 context on the offscreen driver: " << SDL_GetError();
  std::string error;
  auto renderer = desktop::Renderer::create(error);
  ASSERT_TRUE(renderer) << error;
  for (const Frame f : kFrames) {
    SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height));
    open(f);
    if (HasFatalFailure()) return;
    const desktop::ParticleSim particles;
    renderer->begin_frame(kDrawableWidth, kDrawableHeight, h_->stage().window_size(),
                          desktop::fit_frame(f.width, f.height, kDrawableWidth, kDrawableHeight));
    renderer->draw_scene(h_->stage().drawn_scene(), particles);
    renderer->draw_ads(ads_, f.width, f.height);
    renderer->end_frame();
    const desktop::FrameImage image = renderer->read_frame();
    // The drawn pixel at frame pixel (x, y).
    auto is_ad = [&](int x, int y) {
      const engine::Vec2 at = desktop::frame_to_area({x + 0.5f, y + 0.5f}, f.width, f.height,
                                                     kDrawableWidth, kDrawableHeight);
      const uint8_t* p = image.rgba.data() +
                         (static_cast<size_t>(at.y) * image.width + static_cast<size_t>(at.x)) * 4;
      return std::abs(p[0] - 40) <= 8 && std::abs(p[1] - 70) <= 8 && std::abs(p[2] - 140) <= 8;
    };
    const PixelRect& r = layout_.rect;
    EXPECT_TRUE(is_ad(r.left + r.width / 10, r.top + r.height / 2));
    for (const engine::Node* n : controls_) {
      const PixelRect b = pixel_box(n);
      EXPECT_FALSE(is_ad(b.left + b.width / 2, b.top + b.height / 2))
          << harness::describe_picture(n);
    }
  }
  h_.reset();  // its scene's labels go while the renderer still stands
}

INSTANTIATE_TEST_SUITE_P(Screens, AdsRoomTest,
                         ::testing::Values(Screen::spa_loader, Screen::salon_loader,
                                           Screen::spa_popup, Screen::salon_popup),
                         [](const auto& info) { return screen_name(info.param); });

}  // namespace
