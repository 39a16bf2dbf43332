// The tattoo machine on the fish and flower dot rows.
#include "tests/finishing/fishflower_fixture.h"

namespace fishflower_test {
namespace {

// Flower design 4 on body part 1 starts with two dots one unit apart: one
// move over both inks only the current one, the next move the other.
// Catches a move that inks every dot under the machine.
TEST_F(FishFlowerTest, TwoDotsOneUnitApartTakeTwoMoves) {
  open(Kind::flower, 1, 4);
  wait_for_thumb();
  transfer();
  rub();
  ASSERT_EQ(screen->step_no, fs::kNeedleWaits);
  h.touch_down(world(screen->needle_button));
  const Vec2 over_both = aim(screen->trace_dots[1], finishing_test::kNeedleTip);
  h.touch_move(over_both);
  EXPECT_EQ(screen->dot_index, 2);
  EXPECT_EQ(screen->trace_dots[2]->picture(), "dote_2.png");
  EXPECT_EQ(bar(), 100 / 15);
  h.touch_move(over_both + Vec2{0.5f, 0});
  EXPECT_EQ(screen->dot_index, 3);
  EXPECT_FALSE(screen->trace_dots[2]->is_visible());
  EXPECT_EQ(bar(), 2 * (100 / 15));
}

}  // namespace
}  // namespace fishflower_test
