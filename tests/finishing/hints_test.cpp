// The hint hand: the gesture of each waiting step, run again without
// stacking, and hidden by every pick-up.
#include "tests/finishing/finishing_fixture.h"

namespace finishing_test {
namespace {

class Hints : public FinishingTest {
 protected:
  // The hand's loop from the moment HandIndicator ran: starts at `from`,
  // arrives at `to` after 0.7 s, waits, hides, and starts over.
  void expect_gesture(Vec2 from, Vec2 to) {
    EXPECT_TRUE(screen->hint_hand->is_visible());
    EXPECT_TRUE(near(screen->hint_hand->position(), from));
    EXPECT_EQ(screen->hint_hand->running_action_count(), 1);
    // In frames of 1/60 s, one frame of slack taken once: 0.7 s, 0.3 s, 0.1 s.
    h.advance_frames(42 + 1);
    EXPECT_TRUE(near(screen->hint_hand->position(), to));
    h.advance_frames(18);
    EXPECT_FALSE(screen->hint_hand->is_visible());
    h.advance_frames(6);
    // Back at the start and on its way again, at most a frame into the move.
    const Vec2 way = to - from;
    const float one_frame = std::hypot(way.x, way.y) / 42 + 0.5f;
    EXPECT_TRUE(screen->hint_hand->is_visible());
    EXPECT_TRUE(near(screen->hint_hand->position(), from, one_frame));
  }
};

// Catches a gesture aimed at the wrong node or offset, per waiting step.
TEST_F(Hints, EachWaitingStepHasItsGesture) {
  open(Family::animal, 2, 1);
  wait_for_thumb();
  screen->HandIndicator(0);
  screen->HandIndicator(0);  // run again: restarts, does not stack
  expect_gesture({215, 155}, screen->target_marker->position() + Vec2{5, -50});

  transfer();
  ASSERT_EQ(screen->step_no, fs::kTowelWaits);
  screen->HandIndicator(0);
  expect_gesture({261, 70}, thumb()->position());

  rub();
  ASSERT_EQ(screen->step_no, fs::kNeedleWaits);
  screen->HandIndicator(0);
  EXPECT_EQ(screen->trace_dots[1]->local_z(), 15);
  EXPECT_EQ(screen->trace_dots[1]->picture(), "dote_2.png");
  expect_gesture({533, 40}, screen->trace_dots[1]->position() + Vec2{5, -50});
}

// Part buttons get their gesture with the hint card, the colour boxes theirs
// with the first part choice, once per screen.
TEST_F(Hints, ColouringGesturesComeOnceEach) {
  open(Family::doll, 2, 2);
  reach_colouring();
  ASSERT_EQ(screen->step_no, fs::kColouring);
  EXPECT_TRUE(screen->hint_hand->is_visible());
  // The card arrived with step 12 still set: the hand points at part button 1.
  screen->step_no = fs::kCardComes;
  screen->HandIndicator(0);
  screen->step_no = fs::kColouring;
  const Vec2 button = screen->part_buttons[1]->position();
  expect_gesture(button + Vec2{10, -50}, button + Vec2{10, -70});

  h.tap(world(screen->part_buttons[3]));
  const Vec2 box = screen->colour_boxes[1]->position();
  expect_gesture(box + Vec2{10, -30}, box + Vec2{10, -50});
  h.tap(world(screen->part_buttons[4]));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  screen->HandIndicator(0);
  EXPECT_FALSE(screen->hint_hand->is_visible());
}

// Catches a pick-up that leaves the hand pointing over the held tool.
TEST_F(Hints, EveryPickUpHidesTheHand) {
  open(Family::butterfly, 3, 3);
  wait_for_thumb();
  ASSERT_TRUE(screen->hint_hand->is_visible());
  h.touch_down(world(thumb()));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  EXPECT_EQ(screen->hint_hand->running_action_count(), 0);
  h.touch_move(world(screen->target_marker));
  h.touch_up(world(screen->target_marker));
  h.advance(0.3 + 0.7 + 3 * kFrameSlack);
  ASSERT_TRUE(screen->hint_hand->is_visible());
  h.touch_down(world(screen->towel_button));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  rub_moves(400);
  h.touch_up(world(screen->towel_button));
  h.advance(0.5 + 0.7 + 4 * kFrameSlack);
  ASSERT_TRUE(screen->hint_hand->is_visible());
  h.touch_down(world(screen->needle_button));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  EXPECT_EQ(screen->hint_hand->running_action_count(), 0);
}

}  // namespace
}  // namespace finishing_test
