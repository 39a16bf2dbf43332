// The finishing screens played from the thumbnail to the finale, and on
// through Next and the salon loading screen back to the body-part menu.
#include "tests/finishing/finishing_fixture.h"

namespace finishing_test {
namespace {

class PlayThrough : public FinishingTest, public ::testing::WithParamInterface<Pick> {};

// Catches a phase that cannot be finished on some family, body part or
// design (a dot out of the machine's reach, a box under another, a target
// no box has) and a wrong Next link.
TEST_P(PlayThrough, ThroughLoadingBackToTheBodyPartMenu) {
  const Pick pick = GetParam();
  open(pick.family, pick.body_part, pick.design);
  reach_colouring();
  ASSERT_EQ(screen->step_no, fs::kColouring);
  colour_all();
  ASSERT_EQ(screen->step_no, fs::kFinished);
  EXPECT_EQ(bar(), 100);
  EXPECT_EQ(count_plays("last_cheer.mp3"), 1);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->next_button->position(), {600, 932.06f}));

  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, 1);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
  h.advance(12);
  EXPECT_EQ(h.screen_name(), "Lvel_Scr");
  for (const auto& w : h.asset_warnings()) {
    EXPECT_EQ(w.find("missing picture"), std::string::npos) << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Finishing, PlayThrough,
                         ::testing::Values(Pick{Family::animal, 1, 1}, Pick{Family::animal, 4, 4},
                                           Pick{Family::butterfly, 2, 5},
                                           Pick{Family::butterfly, 3, 2},
                                           Pick{Family::doll, 2, 3}, Pick{Family::doll, 4, 5}),
                         pick_name);

// Every design on every body part of every family can be finished: each
// dot list, colouring kit and target table is playable as it stands.
class EveryPair : public FinishingTest, public ::testing::WithParamInterface<Pick> {};

TEST_P(EveryPair, CanBeFinished) {
  const Pick pick = GetParam();
  open(pick.family, pick.body_part, pick.design);
  reach_colouring();
  ASSERT_EQ(screen->step_no, fs::kColouring);
  EXPECT_EQ(screen->dot_index, 0);
  colour_all();
  EXPECT_EQ(screen->step_no, fs::kFinished);
}

std::vector<Pick> every_pair() {
  std::vector<Pick> picks;
  for (Family f : {Family::animal, Family::butterfly, Family::doll}) {
    for (int body = 1; body <= 4; ++body) {
      for (int design = 1; design <= 5; ++design) picks.push_back({f, body, design});
    }
  }
  return picks;
}

INSTANTIATE_TEST_SUITE_P(Finishing, EveryPair, ::testing::ValuesIn(every_pair()), pick_name);

// With a top banner the layer is squashed; touches are taken in the layer's
// own space, so the same play still reaches every target.
TEST_F(FinishingTest, PlaysThroughUnderATopBanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  open(Family::doll, 3, 3);
  ASSERT_LT(screen->scale_y(), 1);
  reach_colouring();
  colour_all();
  EXPECT_EQ(screen->step_no, fs::kFinished);
}

}  // namespace
}  // namespace finishing_test
