// Every drawing screen played from the paper to Next and on to its
// category's finishing screen.
#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

struct PlayRow {
  const Category* category;
  int design;
};

// One row per screen, the designs spread over the rows (the most dots:
// doll 3; the fewest: butterfly 4).
const PlayRow kPlays[] = {
    {&kAnimal, 2}, {&kButterfly, 4}, {&kDoll, 3}, {&kFish, 5}, {&kFlower, 1},
};

// Catches a phase that cannot be finished (a tool that never reaches its
// target, a step nobody stores), a wrong Next target and a missing
// placeholder picture.
TEST_F(DrawingTest, EachScreenPlaysThroughToItsFinishingScreen) {
  for (const PlayRow& row : kPlays) {
    SCOPED_TRACE(std::string(row.category->name) + " design " + std::to_string(row.design));
    const size_t warnings_before = h.asset_warnings().size();
    open(*row.category, row.design);
    play_through();
    ASSERT_EQ(screen->step_no, ds::kFinished);
    EXPECT_EQ(screen->cut_count, 4);
    EXPECT_EQ(screen->trace_state, trace_phase::kDone);
    EXPECT_TRUE(near(screen->next_button->position(), {694, 925}));
    // Every picture of this screen has its placeholder size (particle
    // files may still be missing); the next screen's are its own business.
    const auto& warnings = h.asset_warnings();
    for (size_t i = warnings_before; i < warnings.size(); ++i) {
      EXPECT_EQ(warnings[i].find("picture"), std::string::npos) << warnings[i];
    }
    h.tap(world(screen->next_button));
    EXPECT_EQ(h.audio().played_effects().back(), kNavigationSound);
    h.advance_frames(1);
    EXPECT_EQ(h.screen_name(), row.category->finishing_screen);
  }
}

// Under a top banner the layer is squashed; touches are taken in the
// layer's own space, so the same play still reaches every target.
TEST_F(DrawingTest, PlaysThroughUnderATopBanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "80");
  open(kDoll, 2);
  ASSERT_LT(screen->scale_y(), 1);
  play_through();
  EXPECT_EQ(screen->step_no, ds::kFinished);
}

}  // namespace
}  // namespace drawing_test
