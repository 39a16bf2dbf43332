// Start-up and life cycle: the entry function, the launch sequence, and the
// background and foreground notices.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "game/app/AppShell.h"
#include "game/app/SharedState.h"
#include "host/headless/harness.h"
#include "tests/app/app_fixture.h"

namespace {

TEST(Launch, EntryFunctionLogsItsNameAndReplacesTheApplication) {
  SharedState::reset();
  harness::Harness h;
  application_main();
  ASSERT_EQ(h.log().size(), 1u);
  EXPECT_EQ(h.log()[0].level, engine::LogLevel::debug);
  EXPECT_EQ(h.log()[0].tag, "main");
  EXPECT_EQ(h.log()[0].text, "application_main");
  auto* first = dynamic_cast<AppShell*>(engine::Application::current());
  ASSERT_NE(first, nullptr);
  // A second load makes a new application current and keeps exactly one.
  application_main();
  EXPECT_NE(dynamic_cast<AppShell*>(engine::Application::current()), nullptr);
  EXPECT_EQ(h.log().size(), 2u);
}

TEST(Launch, SurfaceAttributes) {
  const engine::SurfaceAttributes a = AppShell().surface_attributes();
  EXPECT_EQ(a.red_bits, 8);
  EXPECT_EQ(a.green_bits, 8);
  EXPECT_EQ(a.blue_bits, 8);
  EXPECT_EQ(a.alpha_bits, 8);
  EXPECT_EQ(a.depth_bits, 24);
  EXPECT_EQ(a.stencil_bits, 8);
  EXPECT_EQ(a.multisampling, 0);
}

// The frame height in pixels must be read before the design resolution
// turns the window into 768 × 1024.
TEST(Launch, SetsUpTheStageAndRunsTheSplashWithMusic) {
  SharedState::reset();
  harness::Harness h({576, 768});
  h.launch_game();
  auto& stage = h.stage();
  EXPECT_EQ(stage.render_view_name(), "velquarin");
  EXPECT_EQ(SharedState::Device_Resosultion_Height, 768.0f);
  EXPECT_EQ(stage.window_size().width, 768);
  EXPECT_EQ(stage.window_size().height, 1024);
  EXPECT_FALSE(stage.display_stats());
  EXPECT_DOUBLE_EQ(stage.frame_interval(), 1.0 / 60);
  EXPECT_EQ(h.screen_name(), "Loding_Screen_Quenvaro");
  EXPECT_TRUE(h.audio().is_music_playing());
  EXPECT_EQ(h.audio().music_file(), "background_new_baby.mp3");
  EXPECT_TRUE(h.audio().music_loops());
  EXPECT_FLOAT_EQ(h.audio().music_volume(), 0.4f);
  EXPECT_FLOAT_EQ(h.audio().effects_volume(), 1.0f);
}

TEST(Launch, KeepsARenderViewTheHostAlreadyMade) {
  SharedState::reset();
  harness::Harness h({576, 768});
  h.stage().create_render_view("host view");
  h.launch_game();
  EXPECT_EQ(h.stage().render_view_name(), "host view");
}

// Background stops the frames only; neither notice touches the music.
TEST(Launch, BackgroundAndForegroundLeaveTheMusicAlone) {
  SharedState::reset();
  harness::Harness h({576, 768});
  h.launch_game();
  h.advance(0.5);
  const size_t audio_calls = h.audio().calls().size();
  auto* app = engine::Application::current();
  ASSERT_NE(app, nullptr);

  app->did_enter_background();
  EXPECT_FALSE(h.stage().is_animating());
  const double frozen = h.now();
  h.advance(2);
  EXPECT_EQ(h.now(), frozen);
  EXPECT_TRUE(h.audio().is_music_playing());

  app->will_enter_foreground();
  EXPECT_TRUE(h.stage().is_animating());
  EXPECT_EQ(h.audio().calls().size(), audio_calls);
  h.advance(0.1);
  EXPECT_GT(h.now(), frozen);
}

}  // namespace
