// Both screens played from the first tool through Next and the salon loading
// screen to the next screen of the chain.
#include "tests/manicure/manicure_fixture.h"

namespace manicure_test {
namespace {

struct Road {
  const char* label;
  bool leg;
  int level_count;
  const char* next_screen;
};

class PlayThrough : public ManicureTest, public ::testing::WithParamInterface<Road> {};

// Catches any step that leaves the screen stuck (a tool that cannot finish,
// a waiting value nobody stores) and a wrong link of the chain.
TEST_P(PlayThrough, FromTheClipperThroughLoadingToTheNextScreen) {
  const Road& road = GetParam();
  open(road.leg);
  play_to(ms::kFinished);
  ASSERT_EQ(screen->step_no, ms::kFinished);
  EXPECT_TRUE(near(screen->next_button->position(), {60, 713}));
  EXPECT_EQ(count_plays("win_stage_music.mp3"), 1);

  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, road.level_count);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
  h.advance(12);
  EXPECT_EQ(h.screen_name(), road.next_screen);
  for (const auto& w : h.asset_warnings()) {
    EXPECT_EQ(w.find("missing picture"), std::string::npos) << w;
  }
}

// With a top banner the layer is squashed to make room for it; touches are
// taken in the layer's own space, so the same play still reaches every target.
TEST_P(PlayThrough, UnderATopBanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  open(GetParam().leg);
  ASSERT_LT(screen->scale_y(), 1);
  play_to(ms::kFinished);
  EXPECT_EQ(screen->step_no, ms::kFinished);
}

INSTANTIATE_TEST_SUITE_P(Manicure, PlayThrough,
                         ::testing::Values(Road{"Hand", false, 8, "LegPedicure"},
                                           Road{"Foot", true, 1, "Lvel_Scr"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace manicure_test
