// The tub: hot tap, cold tap and the bath gel.
#include "legspa_fixture.h"

namespace legspa_test {
namespace {

// The hot tap turns, runs water into the tub and hands over to the cold tap
// 2 s later; neither tap answers twice, and the cold one not before.
TEST_F(LegSpaTest, HotTapRunsTheWaterThenTheColdTapIsReady) {
  h.advance(1.1);
  h.audio().clear_calls();
  h.tap(Harness::center_of(ls->cold_tap));
  EXPECT_EQ(ls->cold_tap->opacity(), OPACITY_FREE) << "the cold tap waits for its turn";

  const double touched = h.now();
  h.tap(Harness::center_of(ls->hot_tap));
  EXPECT_EQ(ls->hot_tap->opacity(), OPACITY_HELD);
  EXPECT_TRUE(played("button_tap.mp3"));
  EXPECT_FALSE(ls->hint_hand->is_visible());
  const int water = last_id("tapwater.mp3");
  EXPECT_EQ(state_of(water), RecordingAudio::State::playing);
  EXPECT_TRUE(ls->tap_stream->is_visible());
  h.tap(Harness::center_of(ls->hot_tap));
  EXPECT_EQ(count_played("button_tap.mp3"), 1);

  h.advance(1 + kFrameSlack);
  EXPECT_FLOAT_EQ(ls->hot_tap->rotation(), 360) << "one whole turn the short way";
  h.tap(Harness::center_of(ls->cold_tap));
  EXPECT_EQ(ls->cold_tap->opacity(), OPACITY_FREE) << "not before the follow-up";
  ASSERT_TRUE(advance_until([&] { return ls->step_no == L::kColdTap; }, 1.1));
  EXPECT_NEAR(h.now() - touched, 2, kFrameSlack);
  EXPECT_FLOAT_EQ(ls->tub_water->scale(), 0.8f);
  EXPECT_EQ(state_of(water), RecordingAudio::State::stopped);
  EXPECT_FALSE(ls->tap_stream->is_visible());
  EXPECT_TRUE(ls->hint_hand->is_visible());
  EXPECT_TRUE(near(ls->hint_hand->position(), {75.60f, 507.01f}, 10.1f));
  EXPECT_EQ(ls->hot_tap->opacity(), OPACITY_HELD) << "the hot tap stays spent";
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(played("Change_Sound.mp3"));
}

// The cold tap fills the tub; the gel and the tray come in and the gel is
// ready 2 s after the follow-up; nothing answers in between.
TEST_F(LegSpaTest, ColdTapFillsTheTubAndBringsTheGel) {
  enter(L::kColdTap);
  h.tap(Harness::center_of(ls->cold_tap));
  EXPECT_EQ(ls->cold_tap->opacity(), OPACITY_HELD);
  ASSERT_TRUE(advance_until([&] { return ls->step_no == L::kGelArriving; }, 2.1));
  EXPECT_FLOAT_EQ(ls->tub_water->scale(), 1);
  h.advance(1.5 + kFrameSlack);
  EXPECT_TRUE(near(ls->gel_button->position(), legspa::kGelHome));
  EXPECT_TRUE(near(ls->tool_tray->position(), {126.00f, 50.48f}));
  h.tap(Harness::center_of(ls->gel_button));
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_FREE) << "step 3 is busy";
  ASSERT_TRUE(advance_until([&] { return ls->step_no == L::kGel; }, 0.6));
  EXPECT_TRUE(ls->hint_hand->is_visible());
  EXPECT_EQ(ls->hint_hand->rotation(), 0);
}

// The gel pours in the move that reaches the bottle: three drops, the foam
// of bubbles rising and fading, the green bottle ready 6 s later.
TEST_F(LegSpaTest, GelPoursOnReachingTheBottleAndTheBubblesComeAndGo) {
  enter(L::kGel, {ls->gel_button, ls->tool_tray});
  down_on(ls->gel_button);
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_HELD);
  h.touch_move({400, 600});
  EXPECT_EQ(ls->step_no, L::kGel);
  const double poured = h.now();
  h.touch_move(Harness::center_of(ls->gel_bottle));
  EXPECT_EQ(ls->step_no, L::kGelPouring);
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_DONE);
  EXPECT_FALSE(ls->gel_button->is_visible());
  EXPECT_TRUE(ls->gel_bottle->is_visible());
  up();
  h.advance(0.5);
  EXPECT_FALSE(played("tool_back_to_place.mp3")) << "a spent gel is not sent back";

  h.advance(3.0 + kFrameSlack);
  ASSERT_EQ(count_played("drop.mp3"), 3);
  std::vector<double> drops;
  for (const auto& c : h.audio().calls())
    if (c.method == "play_effect" && c.file == "drop.mp3") drops.push_back(c.seconds - poured);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(drops[k], 0.5 + k, kFrameSlack);
  for (Sprite* d : ls->gel_drops) EXPECT_TRUE(near(d->position(), {585.60f, 198.37f}));
  EXPECT_FALSE(ls->gel_bottle->is_visible());
  EXPECT_TRUE(ls->gel_button->is_visible());

  h.advance(1.0);  // 4.5 s
  for (Sprite* b : ls->bubbles) EXPECT_EQ(b->opacity(), 255);
  EXPECT_TRUE(near(ls->gel_button->position(), legspa::kGelHome + Vec2{-500, 0}));
  h.advance(1.5 + kFrameSlack);  // 6 s
  EXPECT_EQ(ls->step_no, L::kGreenBottle);
  EXPECT_TRUE(near(ls->green_bottle_button->position(), legspa::kGreenBottleHome));
  h.advance(4);  // 10 s
  for (Sprite* b : ls->bubbles) EXPECT_EQ(b->opacity(), 0);
  EXPECT_FLOAT_EQ(ls->tub_water->scale(), 0) << "the tub was filled by the taps, not here";
}

// Dropped short of the bottle, the gel flies home, comes back to 255 after
// 0.3 s with its hint, and picks up as the first time.
TEST_F(LegSpaTest, GelDroppedShortGoesHomeAndCanBePickedAgain) {
  enter(L::kGel, {ls->gel_button, ls->tool_tray});
  down_on(ls->gel_button);
  h.touch_move({400, 600});
  up();
  h.advance_frames(1);
  EXPECT_TRUE(played("tool_back_to_place.mp3"));
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_HELD);
  h.advance(0.2);
  h.touch_down(Harness::center_of(ls->gel_button));
  EXPECT_EQ(count_played("button.mp3"), 1) << "not pickable while it flies home";
  h.advance(0.1);
  h.touch_up(Harness::center_of(ls->gel_button));
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_FREE);
  EXPECT_TRUE(near(ls->gel_button->position(), legspa::kGelHome));
  EXPECT_TRUE(ls->hint_hand->is_visible());
  EXPECT_EQ(ls->step_no, L::kGel);
  down_on(ls->gel_button);
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_HELD);
  h.touch_move(Harness::center_of(ls->gel_bottle));
  EXPECT_EQ(ls->step_no, L::kGelPouring);
}

}  // namespace
}  // namespace legspa_test
