// The base coat: rubbing the five nails' budgets down, letting go half way,
// and the foot's upright bottle and working points.
#include "tests/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

class Coat : public NailArtTest {
 protected:
  void to_coat() {
    open();
    wait_for_skins();
    pick_skin(1);
    skin_done();
    pick_shape(1);
    shape_done();
    ASSERT_EQ(screen->art_stage, as::kCoatWaiting);
  }
};

// A spot runs 255, 253, ..., 19 over 118 moves and the next move finishes
// the nail: praise, "magic_wand.mp3", the spot away.
TEST_P(Coat, SpotBudgetAndTheMoveThatFinishes) {
  to_coat();
  h.touch_down(world(screen->base_coat));
  EXPECT_EQ(screen->art_stage, as::kCoating);
  EXPECT_FALSE(screen->hint_hand->is_visible());
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(screen->target_marker[k]->is_visible());
  const Vec2 finger = coat_finger(screen->rub_spots[0]->position());
  for (int i = 0; i < 118; ++i) h.touch_move(finger);
  EXPECT_EQ(screen->rub_spots[0]->opacity(), 19);
  EXPECT_FALSE(screen->target_marker[0]->is_visible());
  EXPECT_NEAR(screen->progress_fill->percentage(), 118 * 0.170212766, 1e-3);
  const size_t from = mark();
  h.touch_move(finger);
  EXPECT_EQ(screen->rub_spots[0]->position(), SalonScreen::kParked);
  EXPECT_EQ(screen->coated_count, 1);
  EXPECT_EQ(plays_since(from, "magic_wand.mp3"), 1);
  EXPECT_EQ(screen->burst->file(), "pizza_particle.plist");
}

// Letting go keeps the bar and the spots; the bottle flies home and the
// next pick marks only the nails whose spot is still at 23 or more.
TEST_P(Coat, ReleaseKeepsTheWorkAndMarksWhatIsLeft) {
  to_coat();
  const Vec2 home = screen->base_coat->position();
  h.touch_down(world(screen->base_coat));
  const Vec2 finger = coat_finger(screen->rub_spots[2]->position());
  for (int i = 0; i < 117; ++i) h.touch_move(finger);  // spot 3 at 21
  const float bar = screen->progress_fill->percentage();
  h.touch_up(finger);
  EXPECT_EQ(screen->art_stage, as::kStart);
  for (Node* m : screen->target_marker) EXPECT_FALSE(m->is_visible());
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->art_stage, as::kCoatWaiting);
  EXPECT_TRUE(near(screen->base_coat->position(), home));
  EXPECT_TRUE(screen->hint_hand->is_visible());
  EXPECT_EQ(screen->progress_fill->percentage(), bar);
  EXPECT_EQ(screen->rub_spots[2]->opacity(), 21);

  h.touch_down(world(screen->base_coat));
  EXPECT_FALSE(screen->target_marker[2]->is_visible());
  EXPECT_TRUE(screen->target_marker[0]->is_visible());
}

// The fifth nail plays "magic_wand.mp3" twice and ends the section; the
// bar leaves full and comes back empty for nobody.
TEST_P(Coat, FifthNailEndsTheSection) {
  to_coat();
  h.touch_down(world(screen->base_coat));
  for (int k = 1; k <= 4; ++k) coat_nail(k);
  const size_t from = mark();
  coat_nail(5);
  EXPECT_EQ(plays_since(from, "magic_wand.mp3"), 2);
  EXPECT_EQ(screen->art_stage, as::kCoated);
  EXPECT_EQ(screen->coated_count, 6);
  EXPECT_EQ(screen->progress_fill->percentage(), 100);
  h.touch_up(coat_finger(nail_point(5)));
  h.advance(0.6 + 2 * kFrameSlack);
  EXPECT_EQ(screen->art_stage, as::kCoatLeaving);
  EXPECT_EQ(screen->coated_count, 0);
  h.advance(0.8 + 0.3 + 0.8 + 2 * kFrameSlack);
  EXPECT_EQ(screen->art_stage, as::kPainting);
  EXPECT_EQ(screen->progress_fill->percentage(), 0);
}

// A bottle touched while it still flies in stands at its place at once, so
// it neither fights the finger nor flies home to a mid-air point.
TEST_P(Coat, BottleCaughtInFlight) {
  open();
  wait_for_skins();
  pick_skin(1);
  skin_done();
  pick_shape(1);
  tap_done();
  h.advance(0.5 + 0.1 + 0.5 + 2 * kFrameSlack);  // the bottle is on its way
  ASSERT_EQ(screen->art_stage, as::kCoatWaiting);
  ASSERT_GT(screen->base_coat->running_action_count(), 0);
  h.touch_down(world(screen->base_coat));
  EXPECT_EQ(screen->art_stage, as::kCoating);
  EXPECT_TRUE(near(screen->pick_point, {658.79895f, 141.521317f}));
  h.touch_up(world(screen->base_coat));
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_TRUE(near(screen->base_coat->position(), {658.79895f, 141.521317f}));
}

// The working point: on the foot 70 left and 120 below the finger with the
// bottle upright; on the hand 5 right and 130 below with the bottle tilted.
TEST_P(Coat, WorkingPointAndTilt) {
  to_coat();
  h.touch_down(world(screen->base_coat));
  h.touch_move({400, 600});
  EXPECT_TRUE(near(screen->tool_tip->position(), leg() ? Vec2{330, 480} : Vec2{405, 470}));
  EXPECT_TRUE(near(screen->base_coat->position(), {400, 600}));
  EXPECT_EQ(screen->base_coat->rotation(), leg() ? 0 : -40);
}

INSTANTIATE_TEST_SUITE_P(NailArt, Coat, ::testing::Bool(), side_name);

}  // namespace
}  // namespace nailart_test
