// The spa-screen machinery, seen on BackTreatment: start-up, hints, the bar,
// loop sounds, the hand-off timeline, the clock wait, Next and the exit keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/random.h"
#include "tests/backtreatment/backtreatment_fixture.h"

namespace spa_test {
namespace {

using State = RecordingAudio::State;
using B = BackTreatment;

void expect_near(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

// Catches a wrong preload list, a missing tag or banner switch, and a first
// step that starts early or never.
TEST_F(BackTreatmentTest, StartsWithPreloadsBannersAndTheLaserArrivingInOneSecond) {
  const auto& pre = h.audio().preloaded();
  EXPECT_EQ(pre.size(), 28u);
  EXPECT_EQ(std::count(pre.begin(), pre.end(), "great.mp3"), 0);
  EXPECT_EQ(std::count(pre.begin(), pre.end(), "Excellent.mp3"), 1);
  EXPECT_EQ(bt->tag(), 300);

  const auto methods = h.java().methods_called();
  const auto hide = std::find(methods.begin(), methods.end(), "rectangleBannerHide");
  const auto top = std::find(methods.begin(), methods.end(), "bannerAdTop");
  ASSERT_NE(hide, methods.end());
  ASSERT_NE(top, methods.end());
  EXPECT_LT(hide - methods.begin(), top - methods.begin()) << "rectangle hidden first";
  EXPECT_NE(std::find(methods.begin(), methods.end(), "bannerHeight"), methods.end());

  h.advance_frames(1);  // the call-back runs as the move starts
  EXPECT_EQ(count_played("panel_come.mp3"), 1);
  h.advance(1 - 2 * kFrameSlack);
  EXPECT_EQ(bt->step_no, 0);
  EXPECT_FALSE(bt->hint_hand->is_visible());
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bt->step_no, 1);
  EXPECT_TRUE(bt->hint_hand->is_visible());
  expect_near(bt->laser_button->position(), {101.999329f, 276.732544f}, "laser in place");
  expect_near(bt->tool_tray->position(), {115.199341f, 259.605804f}, "tray in place");
}

// A tap gesture turns the hand to -150 degrees and no later gesture turns it
// back; a drag still moves it from its start toward its end.
TEST_F(BackTreatmentTest, TapGestureRotationIsKeptByLaterDragGestures) {
  h.advance(1.1);  // past the first hint
  bt->handaction(8);
  EXPECT_FLOAT_EQ(bt->hint_hand->rotation(), -150);
  expect_near(bt->hint_hand->position(), {106.799332f, 319.352234f}, "tap point raised 30");
  bt->handaction(2);
  EXPECT_FLOAT_EQ(bt->hint_hand->rotation(), -150);
  expect_near(bt->hint_hand->position(), {93.599327f, 553.464783f}, "drag start");
  h.advance(2 + kFrameSlack);
  EXPECT_LT(bt->hint_hand->position().y, 400) << "reached the bowl";
  EXPECT_FALSE(bt->hint_hand->is_visible()) << "hidden for the way back";
  bt->handaction(spa::kHintOff);
  EXPECT_FALSE(bt->hint_hand->is_visible());
  EXPECT_EQ(bt->hint_hand->running_action_count(), 0);
}

TEST_F(BackTreatmentTest, ProgressBarComesEmptyAndGoesEmptied) {
  const Vec2 in_sight{717.598999f, 475.042267f};
  expect_near(bt->bar_frame->position(), in_sight + Vec2{300, 0}, "parked right");
  bt->bar->set_percentage(40);
  bt->progressbar_Come(0);
  EXPECT_EQ(bt->bar->percentage(), 0);
  h.advance(0.5 + kFrameSlack);
  expect_near(bt->bar_frame->position(), in_sight, "in sight");

  bt->bar->set_percentage(100);
  h.audio().clear_calls();
  bt->progressbar_go(0);
  h.advance_frames(1);
  EXPECT_TRUE(played("tool_back_to_place.mp3"));
  h.advance(0.5 - 2 * kFrameSlack);
  EXPECT_EQ(bt->bar->percentage(), 100);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bt->bar->percentage(), 0);
  expect_near(bt->bar_frame->position(), in_sight + Vec2{300, 0}, "out again");
}

// The loop is started once at the pick-up and paused, resumed by its id at
// work (never restarted per move) and stopped when the work is complete.
TEST_F(BackTreatmentTest, ToolLoopStartsPausedResumesByIdAndStopsAtCompletion) {
  enter(BackTreatment::kLemonRub, {});
  bt->lemon_brush_use->set_visible(true);
  down_on(bt->lemon_brush_use);
  const int id = bt->brush_sound_id;
  ASSERT_GT(id, 0);
  EXPECT_EQ(state_of(id), State::paused);
  probe_on(bt->rub_spots[0]);
  EXPECT_EQ(state_of(id), State::playing);
  for (int i = 0; bt->step_no == BackTreatment::kLemonRub && i < 400; ++i)
    probe_on(bt->rub_spots[i % 5]);
  EXPECT_EQ(bt->step_no, BackTreatment::kLemonRub + 1);
  EXPECT_EQ(state_of(id), State::stopped);
  EXPECT_EQ(count_played("brush_brushing_hair.mp3"), 1);
}

// The rub hand-off of the lemon mask, row by row.
TEST_F(BackTreatmentTest, HandOffRunsItsRowsAtTheirTimes) {
  enter(BackTreatment::kLemonRub, {bt->lemon_bowl});
  bt->lemon_brush_use->set_visible(true);
  bt->bar->set_percentage(95);
  down_on(bt->lemon_brush_use);
  const Vec2 bowl_place = bt->lemon_bowl->position();
  const Vec2 brush_at = bt->rub_spots[0]->position();
  probe_on(bt->rub_spots[0]);  // 95.5: the step is complete
  ASSERT_EQ(bt->step_no, BackTreatment::kLemonRub + 1);
  h.advance_frames(1);
  EXPECT_TRUE(played("return_tool.mp3"));
  engine::script_random({0});  // the praise will be "Amazing.mp3"

  h.advance(0.5);
  expect_near(bt->lemon_brush_use->position(), {139.19928f, 370.478973f}, "brush at rest");
  EXPECT_TRUE(played("coloring_selected.mp3"));
  EXPECT_NE(h.first_by_picture("progressDone.plist"), nullptr);
  EXPECT_FALSE(played("Amazing.mp3"));
  h.advance(0.5);
  EXPECT_TRUE(played("Amazing.mp3"));
  EXPECT_TRUE(played("tool_back_to_place.mp3"));
  h.advance(1);  // 2 s
  expect_near(bt->lemon_bowl->position(), bowl_place - Vec2{500, 0}, "bowl out");
  expect_near(bt->lemon_brush_use->position(), brush_at - Vec2{500, 0}, "brush out");
  const Vec2 bar_at = bt->bar_frame->position();
  h.advance(2 - 2 * kFrameSlack);  // just before 4 s
  EXPECT_EQ(bt->step_no, BackTreatment::kLemonRub + 1);
  EXPECT_LT(bt->towel_button->position().x, 117.599304f) << "towel on its way in since 3.5 s";
  EXPECT_GT(bt->towel_button->position().x, 117.599304f - 500);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bt->step_no, BackTreatment::kTowelLemon);
  EXPECT_TRUE(bt->hint_hand->is_visible());
  expect_near(bt->towel_button->position(), {117.599304f, 265.915619f}, "towel in");
  h.advance(0.5);
  expect_near(bt->bar_frame->position(), bar_at - Vec2{300, 0}, "bar back for the towel");
}

// Every effect stops at 7.1 s of a clock wait, a praise voice included; the
// follow-up runs at 7.5 s.
TEST_F(BackTreatmentTest, ClockWaitStopsEveryEffectAtSevenPointOne) {
  h.advance(1.1);
  bt->step_no = BackTreatment::kFirstClockWait;
  bt->handaction(B::kFirstWait);
  h.advance(1.2 + kFrameSlack);
  EXPECT_EQ(state_of(bt->clock_sound_id), State::playing);
  EXPECT_TRUE(played("panel_come.mp3"));
  h.advance(6.5 - 1.2);
  engine::script_random({0});
  bt->appreciate_sound(0);
  const int praise = last_id("Amazing.mp3");
  h.advance(7.1 - 6.5 - 2 * kFrameSlack);
  EXPECT_EQ(state_of(praise), State::playing);
  h.advance(2 * kFrameSlack);
  EXPECT_TRUE(h.audio().audible_effects().empty());
  EXPECT_EQ(state_of(bt->clock_sound_id), State::stopped);
  EXPECT_TRUE(bt->scratches[0]->is_visible());
  h.advance(0.4);  // 7.5 s: handaction(109) hides the scratches
  EXPECT_FALSE(bt->scratches[0]->is_visible());
  h.advance(0.7 + kFrameSlack);  // 8.2 s: the clock is away again
  EXPECT_FLOAT_EQ(bt->clock_layer->position().x, -1000);
  EXPECT_EQ(bt->step_no, BackTreatment::kFirstClockWait);
  h.advance(0.6);  // 8.5 s: 109's razor step
  EXPECT_EQ(bt->step_no, BackTreatment::kRazor);
}

// Navigation is tested first and does not end the touch: a tool under the
// More button is picked up by the same touch. Before step 1 only the
// navigation answers.
TEST_F(BackTreatmentTest, NavigationComesFirstAndTheStepBlockStillAnswers) {
  h.advance(0.5);
  h.touch_down(Harness::center_of(bt->laser_button));
  h.touch_up(Harness::center_of(bt->laser_button));
  EXPECT_EQ(bt->laser_button->opacity(), OPACITY_FREE) << "step 0 answers nothing";

  h.advance(0.6);
  bt->laser_button->set_position(bt->more_button->position());
  h.java().clear_calls();
  h.touch_down(Harness::center_of(bt->more_button));
  const auto methods = h.java().methods_called();
  EXPECT_NE(std::find(methods.begin(), methods.end(), "moreApps"), methods.end());
  EXPECT_EQ(bt->laser_button->opacity(), OPACITY_HELD);
  EXPECT_TRUE(played("button_touch.mp3"));
  EXPECT_TRUE(played("button.mp3"));
}

// A second touch on Next before the scene changes finds it at 254.
TEST_F(BackTreatmentTest, NextTouchedTwiceReplacesTheSceneOnce) {
  bt->step_no = 37;
  bt->handaction(B::kFinale);
  EXPECT_TRUE(bt->next_button->is_visible());
  h.advance(2.1);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  h.audio().clear_calls();
  const Vec2 next = Harness::center_of(bt->next_button);
  h.tap(next);
  h.tap(next);
  EXPECT_EQ(count_played("button_touch.mp3"), 1);
  EXPECT_EQ(bt->next_button->opacity(), OPACITY_HELD);
  EXPECT_EQ(SharedState::LEVELNO, 1);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  const auto& changes = h.scene_changes();
  EXPECT_EQ(std::count(changes.begin(), changes.end(), "loading_screen"), 1);
}

// The back key and the home button open the pop-up only while none is open.
TEST_F(BackTreatmentTest, BackKeyAndHomeDoNothingWhileAPopUpIsOpen) {
  SharedState::open_check = 1;
  h.key();
  EXPECT_FALSE(h.stage().is_paused());
  h.tap(Harness::center_of(bt->home_button));
  EXPECT_TRUE(played("button_touch.mp3"));
  EXPECT_FALSE(h.stage().is_paused());
  EXPECT_FALSE(h.audio().is_music_paused());

  SharedState::open_check = 0;
  h.key();
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_EQ(SharedState::open_check, 1);
  const size_t children = bt->children().size();
  h.key();
  h.tap(Harness::center_of(bt->home_button));
  EXPECT_EQ(bt->children().size(), children) << "no second pop-up";
}

}  // namespace
}  // namespace spa_test
