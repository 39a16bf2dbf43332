// Both treatment screens played from their start through Next and the salon
// loading screen to the next screen of the chain.
#include "tests/treatment/treatment_fixture.h"

namespace salon_test {
namespace {

class PlayThrough : public BothTreatments {};

// Catches any step of the chain that leaves the screen stuck (a tool that
// cannot finish, a waiting value nobody stores) and a wrong Next link.
TEST_P(PlayThrough, FromTheFirstToolThroughLoadingToTheNextScreen) {
  open(leg());
  play_through();
  ASSERT_EQ(screen->step_no, st::kFinished);
  EXPECT_TRUE(near(screen->next_button->position(), {60, 713}));
  EXPECT_EQ(count_plays("win_stage_music.mp3"), 1);

  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, leg() ? 7 : 6);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
  h.advance(12);
  EXPECT_EQ(h.screen_name(), leg() ? "HandManicure" : "Leg_Treatment");
  // Every picture has its placeholder size (particle files may still be missing).
  for (const auto& w : h.asset_warnings()) {
    EXPECT_EQ(w.find("missing picture"), std::string::npos) << w;
  }
}

// With a top banner the layer is squashed to make room for it; touches are
// taken in the layer's own space, so the same play still reaches every
// target.
TEST_P(PlayThrough, UnderATopBanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  open(leg());
  ASSERT_LT(screen->scale_y(), 1);
  play_through();
  EXPECT_EQ(screen->step_no, st::kFinished);
}

INSTANTIATE_TEST_SUITE_P(Treatment, PlayThrough, ::testing::Bool(), side_name);

}  // namespace
}  // namespace salon_test
