// handaction's timed values: the hint gestures, the clock waits and the
// hand-offs after them, and the finale.
#include "legspa_fixture.h"

#include <cmath>

namespace legspa_test {
namespace {

// Every gesture starts where its table row says, with its rotation; drags
// take 2 s (hint 7: 1 s) and come back hidden in 0.5 s.
TEST_F(LegSpaTest, HintGesturesStartAndTurnAsTheirTableSays) {
  struct Case {
    int n;
    Vec2 start;
    float rotation;    // after the gesture, having come from a tap (-150)
    bool tap;
    float drag_seconds;
  };
  const Case cases[] = {
      {1, {57.60f, 636.82f}, -150, true, 0},     {2, {75.60f, 507.01f}, -150, true, 0},
      {3, {134.40f, 115.38f}, 0, false, 2},      {4, {141.60f, 118.08f}, 0, false, 2},
      {5, {297.60f, 343.44f}, 0, false, 2},      {6, {120.00f, 138.82f}, -150, true, 0},
      {7, {618.00f, 498.48f}, -150, false, 1},   {8, {134.40f, 308.28f}, -150, false, 2},
      {9, {151.20f, 130.70f}, -150, false, 2},   {10, {134.40f, 254.20f}, -150, false, 2},
      {11, {165.60f, 164.96f}, -150, false, 2},
  };
  h.advance(1.1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    ls->handaction(spa::kHintOff);
    ls->hint_hand->set_rotation(-150);
    ls->handaction(c.n);
    EXPECT_TRUE(ls->hint_hand->is_visible());
    EXPECT_TRUE(near(ls->hint_hand->position(), c.start));
    EXPECT_EQ(ls->hint_hand->rotation(), c.rotation);
    if (c.tap) continue;
    h.advance(c.drag_seconds - 0.1);
    EXPECT_TRUE(ls->hint_hand->is_visible());
    h.advance(0.1 + kFrameSlack);
    EXPECT_FALSE(ls->hint_hand->is_visible()) << "hidden on the way back";
    h.advance(0.5);
    EXPECT_TRUE(ls->hint_hand->is_visible());
  }
}

// Every hint stops what the hand was doing, not only 6 and 8: a hint that
// comes after another without a pick-up in between runs alone.
TEST_F(LegSpaTest, EveryHintStopsTheHandFirst) {
  h.advance(1.1);
  for (int n : {6, 7, 8, 9}) {
    SCOPED_TRACE(n);
    ls->handaction(spa::kHintOff);
    ls->handaction(5);
    ls->handaction(n);
    EXPECT_EQ(ls->hint_hand->running_action_count(), 1);
  }
}

// The clock wait picks its follow-up from step_no at its call; a later
// change of step_no does not move it. Each follow-up brings its tool and
// raises the step at 3 s; the cream's leads to the finale.
TEST_F(LegSpaTest, ClockWaitFollowsUpByTheStepAtItsCall) {
  struct Case {
    const char* label;
    int step;
    Sprite* L::*faded;     // null: nothing fades
    Sprite* L::*next_tool; // null: the finale
    Vec2 next_home;
    int next_step;
  };
  const Case cases[] = {
      {"green", L::kGreenActing, nullptr, &L::shower_button, {116.40f, 72.11f}, L::kShower1},
      {"purple", L::kPurpleActing, &L::purple_mask, &L::sponge_button, {121.20f, 83.83f}, L::kSponge},
      {"clay", L::kClayActing, &L::clay_mask, &L::razor_button, {145.20f, 66.70f}, L::kRazor},
      {"cream", L::kCreamActing, &L::cream_mask, nullptr, {}, L::kCreamActing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SharedState::reset();
    h.stage().replace_scene(LegSpaview::createScene());
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
    enter(c.step);
    for (Sprite* s : {ls->green_mask, ls->purple_mask, ls->purple_puddle, ls->clay_mask, ls->cream_mask})
      s->set_opacity(255);
    ls->green_puddle->set_scale(1);
    if (c.step == L::kGreenActing) ls->shower_button->set_opacity(OPACITY_DONE);  // used in an earlier pass
    const Vec2 puddle_at = ls->green_puddle->position();
    ls->handaction(L::kClockWait);
    if (c.step == L::kPurpleActing) {
      EXPECT_FALSE(ls->green_puddle->is_visible());
      EXPECT_TRUE(near(ls->green_puddle->position(), puddle_at + Vec2{1000, 0}));
    }
    ls->step_no = L::kGreenActing + 100;  // ignored by the follow-up's choice
    h.advance(7.5 + kFrameSlack);
    if (c.faded) {
      EXPECT_EQ((ls->*c.faded)->opacity(), 0);
    }
    if (c.step == L::kPurpleActing) {
      EXPECT_EQ(ls->purple_puddle->opacity(), 0);
    }
    if (c.step != L::kPurpleActing) {
      EXPECT_EQ(ls->purple_mask->opacity(), 255);
    }
    if (c.step != L::kClayActing) {
      EXPECT_EQ(ls->clay_mask->opacity(), 255);
    }
    EXPECT_EQ(ls->green_mask->opacity(), 255) << "the shower washes the green mask off";
    ls->step_no = c.step;
    if (!c.next_tool) {
      h.advance(1 + kFrameSlack);
      EXPECT_TRUE(ls->next_button->is_visible());
      continue;
    }
    Sprite* tool = ls->*c.next_tool;
    EXPECT_EQ(tool->opacity(), OPACITY_FREE);
    h.advance(0.5);
    EXPECT_TRUE(burst_at("newParticles_4.plist", {526.80f, 375.89f}));
    h.advance(1.5);
    EXPECT_TRUE(near(tool->position(), c.next_home));
    EXPECT_TRUE(ls->hint_hand->is_visible());
    EXPECT_EQ(ls->step_no, c.step) << "the hint shows before the tool answers";
    h.advance(1);
    EXPECT_EQ(ls->step_no, c.next_step);
  }
}

// The clock comes in at 1.7 s, ticks from 1.2 s to 7.1 s, when every effect
// stops, and is gone by 8.2 s; its hands keep turning from where they were.
TEST_F(LegSpaTest, ClockWaitTimetable) {
  enter(L::kGreenActing);
  const int other = engine::audio().play_effect("towel.mp3", true);
  const double start = h.now();
  ls->handaction(L::kClockWait);
  h.advance(1.2 + kFrameSlack);
  const int tick = last_id("clocksound.mp3");
  ASSERT_NE(tick, 0);
  EXPECT_NEAR(played_at("clocksound.mp3") - start, 1.2, kFrameSlack);
  EXPECT_NEAR(played_at("panel_come.mp3") - start, 1.0, kFrameSlack);
  h.advance(0.6);  // 1.8 s: in, and its first hop done
  EXPECT_NEAR(ls->clock_layer->position().x, 0, 0.01);
  h.advance(5.3);  // 7.1 s
  EXPECT_EQ(state_of(tick), RecordingAudio::State::stopped);
  EXPECT_EQ(state_of(other), RecordingAudio::State::stopped) << "every effect stops";
  h.advance(1.1);  // 8.2 s
  EXPECT_NEAR(ls->clock_layer->position().x, -1000, 0.01);
  EXPECT_NEAR(ls->clock_hand_small->rotation(), 70, 0.01);
  EXPECT_NEAR(ls->clock_hand_big->rotation(), 720, 0.01);

  ls->step_no = L::kPurpleActing;
  ls->handaction(L::kClockWait);
  h.advance(8.3);
  EXPECT_NEAR(ls->clock_hand_small->rotation(), 140, 0.01);
  EXPECT_NEAR(std::fmod(ls->clock_hand_big->rotation(), 360.0f), 0, 0.01) << "where it started";
}

// The finale: confetti from the top centre for 2 s at the default z, Next
// shown, then its burst on Next and the cheer 1 s later; step 52 stays.
TEST_F(LegSpaTest, FinaleShowsNextWithConfettiAndCheer) {
  enter(L::kCreamActing);
  ls->handaction(L::kFinale);
  EXPECT_TRUE(played("coloring_selected.mp3"));
  EXPECT_TRUE(ls->next_button->is_visible());
  EXPECT_TRUE(burst_at("paperparticle.plist", {384, 1024}, 0));
  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(played("Change_Sound.mp3"));
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  EXPECT_TRUE(burst_at("plimsor.plist", ls->next_button->position()));
  EXPECT_EQ(ls->step_no, L::kCreamActing);
  h.tap(Harness::center_of(ls->cream_brush));
  EXPECT_FALSE(played("button.mp3")) << "no tool answers any more";
}

}  // namespace
}  // namespace legspa_test
