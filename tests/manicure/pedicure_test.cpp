// What the foot does otherwise: the foot bath's salt and hydrogen, its bowl
// pictures and the bar during the clock.
#include "tests/manicure/manicure_fixture.h"

namespace manicure_test {
namespace {

class FootBath : public ManicureTest {
 protected:
  // From the start to the salt spoon lying in its bowl.
  void pour_shampoo() {
    open(true);
    play_to(ms::kMidNext);
    h.tap(world(screen->mid_next_button));
    h.advance(0.2 + 1.3 + 2 * kFrameSlack);
    pour(screen->shampoo_panel, {-15, 70});
    h.advance(1.6 + 2 * kFrameSlack);
  }
};

// The pour parks step_no while sub_step drives salt and hydrogen; nothing
// else answers until the clock may run, and it runs only after the hydrogen.
TEST_F(FootBath, SaltTwiceThenHydrogenThenTheClock) {
  pour_shampoo();
  ASSERT_EQ(screen->step_no, ms::hold_step);
  EXPECT_EQ(screen->sub_step, bs::kSaltComes);
  EXPECT_TRUE(screen->bowl_foam->is_visible());
  EXPECT_EQ(screen->bowl_water->scale(), 0);  // never seen on the foot
  h.advance(0.8 + 1.3 + 2 * kFrameSlack);
  ASSERT_EQ(screen->sub_step, bs::kSpoon);
  h.tap(world(screen->pusher_panel));
  EXPECT_EQ(screen->step_no, ms::hold_step);

  // A spoon dropped before the bowl flies back and looks empty again.
  h.touch_down(world(screen->spoon_tool));
  EXPECT_EQ(screen->spoon_tool->picture(), "Salt_Spoon_Ani_1.png");
  h.touch_up({384, 512});
  EXPECT_EQ(screen->sub_step, bs::kIdle);
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->sub_step, bs::kSpoon);
  EXPECT_EQ(screen->spoon_tool->picture(), "Spoon_use.png");

  pour(screen->spoon_tool, {-30, -20});
  EXPECT_EQ(screen->sub_step, bs::kSpooning);
  h.advance(1.8 + 2 * kFrameSlack);
  EXPECT_FLOAT_EQ(bar(), 50);
  EXPECT_EQ(screen->sub_step, bs::kSpoon);
  h.advance(0.3 + kFrameSlack);
  pour(screen->spoon_tool, {-30, -20});
  h.advance(1.8 + 2 * kFrameSlack);
  EXPECT_EQ(screen->sub_step, bs::kHydrogenComes);
  EXPECT_EQ(screen->step_no, ms::hold_step);

  h.advance(0.8 + 1.3 + 2 * kFrameSlack);
  ASSERT_EQ(screen->sub_step, bs::kHydrogen);
  pour(screen->hydrogen_panel, {-15, 70});
  EXPECT_EQ(screen->sub_step, bs::kHydrogenPouring);
  h.advance(1.6 + 2 * kFrameSlack);
  EXPECT_EQ(screen->sub_step, bs::kDone);
  EXPECT_EQ(screen->step_no, ms::kPoured);
  for (int i = 0; i < 120 && screen->step_no == ms::kPoured; ++i) h.advance_frames(1);
  ASSERT_EQ(screen->step_no, ms::kClock);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->progress_bar->position(), {366, 951.9f}));  // on screen, empty
  EXPECT_FLOAT_EQ(bar(), 0);
  h.advance(4.2 - 0.5 - 2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kClock);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kSoaked);
  EXPECT_FALSE(screen->bowl_foam->is_visible());
}

// The hydrogen bottle dropped before the bowl goes back to its panel.
TEST_F(FootBath, DroppedHydrogenIsOfferedAgain) {
  pour_shampoo();
  h.advance(0.8 + 1.3 + 2 * kFrameSlack);
  for (int k = 0; k < bs::salt_spoonfuls; ++k) {
    pour(screen->spoon_tool, {-30, -20});
    h.advance(1.8 + 0.3 + 2 * kFrameSlack);
  }
  h.advance(0.8 + 1.3 + 2 * kFrameSlack);
  ASSERT_EQ(screen->sub_step, bs::kHydrogen);
  h.touch_down(world(screen->hydrogen_panel));
  EXPECT_FALSE(screen->hydrogen_panel->is_visible());
  h.touch_up({384, 512});
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->sub_step, bs::kHydrogen);
  EXPECT_TRUE(screen->hydrogen_panel->is_visible());
  EXPECT_FALSE(screen->hydrogen_tool->is_visible());
}

}  // namespace
}  // namespace manicure_test
