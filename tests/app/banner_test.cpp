// The banner adjustment (GetBannerHeight, banner_watch) and the icon-ad step.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "game/app/AppShell.h"
#include "game/app/SharedState.h"
#include "game/menus/Loding_Screen_Quenvaro.h"
#include "host/headless/harness.h"
#include "tests/app/app_fixture.h"

namespace {

using harness::kFrameSlack;
using shell_test::count_music_starts;
using shell_test::icon_boxes;
using shell_test::running_layer;

// ---- banner_squash ----------------------------------------------------------------

// A screen is squashed once, by the first non-zero height, and never again.
TEST(BannerWatch, ZeroKeepsScaleOneThenTheFirstHeightSquashesOnce) {
  SharedState::reset();
  harness::Harness h({576, 768});
  h.launch_game();
  engine::Layer* splash = h.screen();
  ASSERT_NE(splash, nullptr);
  h.advance(2.5);
  EXPECT_EQ(splash->scale_y(), 1.0f);
  EXPECT_EQ(splash->anchor().x, 0.5f);
  EXPECT_EQ(splash->anchor().y, 0.0f);

  h.java().set_answer("bannerHeight", "48");
  h.advance(1 + kFrameSlack);
  const float squashed = 1.0f - 48.0f / 768.0f;
  EXPECT_EQ(splash->scale_y(), squashed);
  EXPECT_EQ(splash->scale_x(), 1.0f);

  h.java().set_answer("bannerHeight", "96");
  h.advance(3);
  EXPECT_EQ(splash->scale_y(), squashed);
}

// A banner as high as the frame squashed the splash to scale 0: its Play
// could never be touched.
TEST(BannerWatch, AFrameHighBannerLeavesTheSplashPlayable) {
  SharedState::reset();
  harness::Harness h;
  h.java().set_answer("bannerHeight", "1024");
  h.launch_game();
  auto* splash = h.screen_as<Loding_Screen_Quenvaro>();
  ASSERT_NE(splash, nullptr);
  h.advance(9);
  EXPECT_EQ(splash->scale_y(), 1.0f);
  h.tap(harness::Harness::center_of(splash->play_button));
  h.advance(1);
  EXPECT_EQ(h.screen_name(), "Main_Screen");
}

TEST(BannerSquash, HeightsOnABareLayer) {
  struct Row {
    const char* label;
    const char* answer;
    float device_height;
    float expect_scale_y;
  };
  const Row rows[] = {
      {"no banner", "0", 1024, 1.0f},
      {"a banner", "64", 1024, 1.0f - 64.0f / 1024.0f},
      // neither a negative height nor one of the whole frame or more is a
      // banner: the layer would be stretched, squashed to 0 or flipped
      {"negative", "-3", 1024, 1.0f},
      {"as high as the frame", "1024", 1024, 1.0f},
      {"higher than the frame", "1500", 1024, 1.0f},
      {"just below the frame", "1023", 1024, 1.0f - 1023.0f / 1024.0f},
      // a screen built before launch: no division by 0, retried later
      {"before launch", "64", 0, 1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    SharedState::reset();
    harness::Harness h;
    SharedState::Device_Resosultion_Height = r.device_height;
    h.java().set_answer("bannerHeight", r.answer);
    engine::Layer* layer = running_layer(h);
    AppShell::GetBannerHeight(layer);
    EXPECT_EQ(layer->scale_y(), r.expect_scale_y);
    EXPECT_TRUE(std::isfinite(layer->scale_y()));
    EXPECT_EQ(layer->anchor().y, 0.0f);
    EXPECT_EQ(layer->anchor().x, 0.5f);
  }
}

TEST(BannerSquash, BuiltBeforeLaunchIsSquashedOnceTheHeightIsKnown) {
  SharedState::reset();
  harness::Harness h;
  h.java().set_answer("bannerHeight", "64");
  engine::Layer* layer = running_layer(h);
  AppShell::GetBannerHeight(layer);
  EXPECT_EQ(layer->scale_y(), 1.0f);
  SharedState::Device_Resosultion_Height = 1024;
  AppShell::GetBannerHeight(layer);
  EXPECT_EQ(layer->scale_y(), 1.0f - 64.0f / 1024.0f);
}

// ---- music ----------------------------------------------------------------------

// Music stopped elsewhere comes back at the next tick, from its start.
TEST(BannerWatch, RestartsStoppedMusicAtTheNextTick) {
  SharedState::reset();
  harness::Harness h({576, 768});
  h.launch_game();
  h.advance(1.5);
  const int starts = count_music_starts(h);
  h.audio().set_music_volume(1);
  h.audio().stop_music();
  const double stopped_at = h.now();

  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(h.audio().is_music_playing());
  EXPECT_EQ(count_music_starts(h), starts + 1);
  EXPECT_EQ(h.audio().music_file(), "background_new_baby.mp3");
  EXPECT_TRUE(h.audio().music_loops());
  EXPECT_FLOAT_EQ(h.audio().music_volume(), 0.4f);
  EXPECT_FLOAT_EQ(h.audio().effects_volume(), 1.0f);
  const auto& last = h.audio().calls();
  for (auto it = last.rbegin(); it != last.rend(); ++it) {
    if (it->method != "play_music") continue;
    EXPECT_LE(it->seconds, stopped_at + 1 + kFrameSlack);
    break;
  }
}

TEST(BannerSquash, PlayingMusicIsNotRestarted) {
  SharedState::reset();
  harness::Harness h;
  engine::Layer* layer = running_layer(h);
  engine::audio().play_music("background_new_baby.mp3", true);
  const int starts = count_music_starts(h);
  AppShell::GetBannerHeight(layer);
  EXPECT_EQ(count_music_starts(h), starts);
}

// ---- icon_ad_block -----------------------------------------------------------------

// A 768 × 1024 frame without a design resolution: pixels equal design units,
// so a box centred at (x, y) arrives as (x − 50, 1024 − y − 50, 100, 100).
std::vector<int> box_at(float x, float y) {
  return {static_cast<int>(x - 50), static_cast<int>(1024 - y - 50), 100, 100};
}
const std::vector<int> kHidden{0, 1024, 0, 0};

TEST(IconAdBlock, LoadedAndBannerHeightDecide) {
  struct Row {
    const char* label;
    const char* loaded;
    const char* banner;
    bool shown;
  };
  const Row rows[] = {
      {"not loaded", "NO", "50", false},
      {"no answer", "", "50", false},
      {"banner of 20", "YES", "20", false},
      {"banner of 21", "YES", "21", true},
      {"no banner", "YES", "0", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    SharedState::reset();
    harness::Harness h;
    SharedState::Device_Resosultion_Height = 1024;
    h.java().set_answer("isIconLoaded", r.loaded);
    h.java().set_answer("bannerHeight", r.banner);
    engine::Layer* layer = running_layer(h);
    engine::Sprite* frame = icon_ad_block(layer, 660, 935, "Frame.png");
    ASSERT_EQ(icon_boxes(h).size(), 1u);
    if (!r.shown) {
      EXPECT_EQ(frame, nullptr);
      EXPECT_EQ(icon_boxes(h)[0], kHidden);
      EXPECT_EQ(layer->children().size(), 0u);
      EXPECT_EQ(SharedState::StoreiconadX, 0.0f);
      continue;
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->picture(), "Frame.png");
    EXPECT_EQ(frame->parent(), layer);
    EXPECT_EQ(frame->local_z(), 100);
    EXPECT_EQ(frame->position().x, 660.0f);
    EXPECT_EQ(frame->position().y, 925.0f);
    EXPECT_EQ(SharedState::StoreiconadX, 660.0f);
    EXPECT_EQ(SharedState::StoreiconadY, 935.0f);
  }
}

// h·Y is formed in whole numbers, then divided by the device height.
TEST(IconAdBlock, IconIsLoweredWithTheSquashedLayer) {
  SharedState::reset();
  harness::Harness h;
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "48");
  icon_ad_block(running_layer(h), 79, 940, "FrameAd.png");
  EXPECT_EQ(icon_boxes(h).back(), box_at(79, 940 - 48.0f * 940 / 1024));
}

// The height is asked again before the icon is placed: a 0 then places it
// at (X, Y) exactly.
TEST(IconAdBlock, ZeroHeightAtPlacementShowsTheIconAtItsPoint) {
  SharedState::reset();
  harness::Harness h;
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "48");
  // The observer runs before the double answers: the second query reads 0.
  int asked = 0;
  h.java().set_observer([&](const engine::JavaDouble::Call& c) {
    if (c.method == "bannerHeight" && ++asked == 2) h.java().set_answer("bannerHeight", "0");
  });
  engine::Sprite* frame = icon_ad_block(running_layer(h), 86, 114, "FrameAd.png");
  h.java().set_observer({});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(icon_boxes(h).back(), box_at(86, 114));
}

// A height past the frame is no banner: no icon, rather than one placed
// far below the window.
TEST(IconAdBlock, BannerHeightPastTheFrameHidesTheIcon) {
  SharedState::reset();
  harness::Harness h;
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "99999999999");
  EXPECT_EQ(icon_ad_block(running_layer(h), 79, 940, "FrameAd.png"), nullptr);
  EXPECT_EQ(icon_boxes(h).back(), kHidden);
}

TEST(IconAdBlock, BeforeLaunchTheIconIsNotCorrected) {
  SharedState::reset();
  harness::Harness h;
  h.java().set_answer("bannerHeight", "48");
  icon_ad_block(running_layer(h), 79, 940, "FrameAd.png");
  EXPECT_EQ(icon_boxes(h).back(), box_at(79, 940));
}

TEST(IconAdBlock, FramePulsesUnlessAskedNotTo) {
  SharedState::reset();
  harness::Harness h;
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  engine::Layer* layer = running_layer(h);
  engine::Sprite* pulsing = icon_ad_block(layer, 660, 935, "Frame.png");
  engine::Sprite* still = icon_ad_block(layer, 100, 100, "FrameAd.png", 0, false);
  ASSERT_TRUE(pulsing && still);
  EXPECT_EQ(still->local_z(), 0);
  EXPECT_EQ(still->running_action_count(), 0);
  h.advance(0.5);
  EXPECT_NEAR(pulsing->scale(), 0.9f, 0.01f);
  h.advance(0.5);
  EXPECT_NEAR(pulsing->scale(), 1.0f, 0.01f);
  EXPECT_EQ(still->scale(), 1.0f);
}

// The loading screens: no banner test and no correction.
TEST(IconAdBlock, LoadingVariantIgnoresTheBanner) {
  SharedState::reset();
  harness::Harness h;
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "0");
  engine::Layer* layer = running_layer(h);
  engine::Sprite* frame = icon_ad_block_loading(layer, 135, 375, "Frame.png", 10);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->position().y, 365.0f);
  EXPECT_EQ(frame->local_z(), 100);
  EXPECT_EQ(icon_boxes(h).back(), box_at(135, 375));
  EXPECT_EQ(SharedState::StoreiconadX, 135.0f);
  EXPECT_EQ(SharedState::StoreiconadY, 375.0f);

  h.java().set_answer("bannerHeight", "100");
  EXPECT_EQ(icon_boxes(h).size(), 1u);
  icon_ad_block_loading(layer, 140, 110, "FrameAd.png", 0);
  EXPECT_EQ(icon_boxes(h).back(), box_at(140, 110));

  h.java().set_answer("isIconLoaded", "yes");
  EXPECT_EQ(icon_ad_block_loading(layer, 140, 110, "FrameAd.png", 0), nullptr);
  EXPECT_EQ(icon_boxes(h).back(), kHidden);
}

}  // namespace
