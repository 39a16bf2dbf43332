// Every fish and flower design on every body part, played from the
// thumbnail to the finale and on through Next and the salon loading screen
// back to the body-part menu.
#include "tests/finishing/fishflower_fixture.h"

namespace fishflower_test {
namespace {

class FishFlowerPlayThrough : public FishFlowerTest, public ::testing::WithParamInterface<Pick> {};

// Catches a phase that cannot be finished on some body part or design (a
// dot out of the machine's reach, a box under another, a target no box
// has), a needle bar that does not drop the remainder, a picture without
// its placeholder size and a wrong Next link.
TEST_P(FishFlowerPlayThrough, ThroughLoadingBackToTheBodyPartMenu) {
  const Pick pick = GetParam();
  open(pick.kind, pick.body_part, pick.design);
  wait_for_thumb();
  transfer();
  ASSERT_EQ(screen->step_no, fs::kTowelWaits);
  EXPECT_EQ(thumb()->position(), screen->body_target);
  rub();
  ASSERT_EQ(screen->step_no, fs::kNeedleWaits);

  h.touch_down(world(screen->needle_button));
  for (int k = 1; k < screen->dot_count; ++k) ink_dot(k);
  const int dots = screen->dot_count - 1;
  EXPECT_EQ(screen->dot_index, 0);
  EXPECT_EQ(bar(), 100 - 100 % dots) << dots << " dots";
  h.touch_up(world(screen->needle_button));
  h.advance(0.5 + 0.9 + 1.0 + 5 * kFrameSlack);
  ASSERT_EQ(screen->step_no, fs::kColouring);

  colour_all();
  ASSERT_EQ(screen->step_no, fs::kFinished);
  EXPECT_EQ(bar(), 100);
  EXPECT_EQ(count_plays("last_cheer.mp3"), 1);
  h.advance(0.5 + kFrameSlack);

  for (const auto& w : h.asset_warnings()) {
    EXPECT_EQ(w.find("missing picture"), std::string::npos) << w;
  }
  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, 1);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
  h.advance(12);
  EXPECT_EQ(h.screen_name(), "Lvel_Scr");
}

INSTANTIATE_TEST_SUITE_P(FishFlower, FishFlowerPlayThrough, ::testing::ValuesIn(every_pick()), pick_name);

// Under a top banner the layer is squashed; touches are taken in its own
// space, so both families still play to the finish.
TEST_F(FishFlowerTest, PlaysThroughUnderATopBanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  for (Kind k : {Kind::fish, Kind::flower}) {
    SCOPED_TRACE(kind_name(k));
    open(k, 2, 5);
    ASSERT_LT(screen->scale_y(), 1);
    reach_colouring();
    colour_all();
    EXPECT_EQ(screen->step_no, fs::kFinished);
  }
}

}  // namespace
}  // namespace fishflower_test
