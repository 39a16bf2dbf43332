// Both nail-art screens played from the first section through the finale,
// Next and the salon loading screen to the next screen of the chain.
#include "tests/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

class PlayThrough : public NailArtTest {};

// Catches a section that cannot be finished (a Done that never comes, an
// arrival that sets no stage) and a wrong Next link.
TEST_P(PlayThrough, EverySectionThenLoadingToTheNextScreen) {
  h.fail_on_asset_warnings([](const std::string& w) {
    if (w.find("missing picture") != std::string::npos) ADD_FAILURE() << w;
  });
  open();
  wait_for_skins();
  ASSERT_EQ(screen->art_stage, as::kSkin);
  pick_skin(2);
  skin_done();
  ASSERT_EQ(screen->art_stage, as::kShape);
  pick_shape(3);
  shape_done();
  ASSERT_EQ(screen->art_stage, as::kCoatWaiting);
  coat_all();
  ASSERT_EQ(screen->art_stage, as::kPainting);
  EXPECT_EQ(screen->progress_fill->percentage(), 0);
  paint(N::kColour, 2);
  paint(N::kGlitter, 5);
  paint(N::kPattern, 7);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(screen->nail_clip[N::kPattern - 1][k - 1]->is_revealed(nail_point(k))) << k;
  }
  paint_done();
  ASSERT_EQ(screen->art_stage, as::kDecorating);
  open_diamonds();
  pick_diamond(4);
  open_sticker_categories();
  ASSERT_EQ(screen->art_stage, as::kStickers);
  open_stickers(2);
  pick_sticker(2, 9);
  ASSERT_EQ(screen->art_stage, as::kStickers);
  stickers_done();
  ASSERT_EQ(screen->art_stage, as::kDecorating);
  open_diamonds();
  pick_diamond(1);
  tap_done();
  h.advance(0.8 + 2 * kFrameSlack);
  ASSERT_EQ(screen->art_stage, as::kFinished);
  EXPECT_EQ(count_plays("win_stage_music.mp3"), 1);
  ASSERT_NE(screen->burst, nullptr);
  EXPECT_EQ(screen->burst->file(), "successSparkle_fullScreen.plist");
  EXPECT_NE(screen->placed_item(8002), nullptr);
  EXPECT_NE(screen->placed_item(24001), nullptr);

  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, leg() ? 5 : 4);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
  h.advance(12);
  EXPECT_EQ(h.screen_name(), leg() ? "Hand_Treatment" : "LegNailArtView");
}

// Under a top banner the layer is squashed; every section still plays.
TEST_P(PlayThrough, UnderATopBanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "80");
  open();
  ASSERT_LT(screen->scale_y(), 1);
  play_to_decoration();
  ASSERT_EQ(screen->art_stage, as::kDecorating);
  open_diamonds();
  pick_diamond(6);
  EXPECT_NE(screen->placed_item(8001), nullptr);
  open_sticker_categories();
  open_stickers(1);
  h.tap(world(screen->popup_next));
  pick_sticker(1, 22);
  EXPECT_NE(screen->placed_item(16001), nullptr);
  stickers_done();
  open_diamonds();
  pick_diamond(2);
  tap_done();
  h.advance(0.8 + 2 * kFrameSlack);
  EXPECT_EQ(screen->art_stage, as::kFinished);
}

INSTANTIATE_TEST_SUITE_P(NailArt, PlayThrough, ::testing::Bool(), side_name);

}  // namespace
}  // namespace nailart_test
