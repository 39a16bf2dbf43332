// The whole leg spa played as a player would, from the taps to Next, then
// on through the spa loading screen to the face spa.
#include "legspa_fixture.h"

#include "game/spa/Facespaview.h"

namespace legspa_test {
namespace {

// The parameter is the top banner's height in pixels; a banner squashes the
// screen's layer, and touches still land in its own space.
class Player : public LegSpaTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    if (GetParam() == 0) return;
    SharedState::reset();
    SharedState::Device_Resosultion_Height = 1024;
    h.java().set_answer("bannerHeight", std::to_string(GetParam()));
    h.stage().replace_scene(LegSpaview::createScene());
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
    ASSERT_LT(ls->scale_y(), 1);
  }
  // Waits for `step`, then drags `tool` until its step is done.
  void rub_step(int step, Sprite* tool, const std::vector<Sprite*>& targets, Vec2 probe = {}) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(advance_until([&] { return ls->step_no == step && tool->opacity() == OPACITY_FREE; }, 15));
    down_on(tool);
    ASSERT_EQ(tool->opacity(), OPACITY_HELD);
    rub_until_done(step, targets, probe);
    EXPECT_NE(ls->step_no, step);
    up();
  }
  // Waits for `step`, then drags `tool` onto `target`.
  void drop_step(int step, Sprite* tool, const Node* target) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(advance_until([&] { return ls->step_no == step && tool->opacity() == OPACITY_FREE; }, 15));
    down_on(tool);
    ASSERT_EQ(tool->opacity(), OPACITY_HELD);
    h.touch_move(Harness::center_of(target));
    EXPECT_NE(ls->step_no, step);
    up();
  }
  void tap_step(int step, Sprite* tool) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(advance_until([&] { return ls->step_no == step && tool->opacity() == OPACITY_FREE; }, 15));
    h.tap(Harness::center_of(tool));
    EXPECT_EQ(tool->opacity(), OPACITY_HELD);
  }
};

TEST_P(Player, PlaysThroughToTheFaceSpa) {
  tap_step(L::kHotTap, ls->hot_tap);
  tap_step(L::kColdTap, ls->cold_tap);
  drop_step(L::kGel, ls->gel_button, ls->gel_bottle);
  drop_step(L::kGreenBottle, ls->green_bottle_button, ls->green_drops[0]);
  rub_step(L::kGreenRub, ls->green_brush, spots());
  rub_step(L::kShower1, ls->shower_button, spots(), {0, 60});
  rub_step(L::kTowel1, ls->towel_button, spots());
  drop_step(L::kPurpleBottle, ls->purple_bottle_button, ls->purple_drops[0]);
  rub_step(L::kPurpleRub, ls->purple_brush, spots());
  rub_step(L::kSponge, ls->sponge_button, spots());
  rub_step(L::kShower2, ls->shower_button, spots(), {0, 60});
  rub_step(L::kTowel2, ls->towel_button, spots());
  rub_step(L::kSoap, ls->soap_button, spots());
  rub_step(L::kShower3, ls->shower_button, spots(), {0, 60});
  rub_step(L::kTowel3, ls->towel_button, spots());

  tap_step(L::kClayBowl, ls->clay_bowl);
  drop_step(L::kPowder, ls->powder_button, ls->bowl_probe);
  drop_step(L::kWater, ls->water_bottle_button, ls->bowl_probe);
  {
    SCOPED_TRACE("spoon");
    ASSERT_TRUE(advance_until([&] { return ls->step_no == L::kSpoonIn; }, 15));
    down_on(ls->spoon_button);
    h.touch_move(Harness::center_of(ls->bowl_probe));
    ASSERT_EQ(ls->step_no, L::kStir);
    up();
    down_on(ls->spoon);
    for (int i = 0; i < 200 && ls->step_no == L::kStir; ++i)
      h.touch_move(Harness::center_of(ls->bowl_water) + Vec2{i % 2 ? 30.0f : -30.0f, 90});
    EXPECT_EQ(ls->step_no, L::kMixed);
    up();
  }
  tap_step(L::kClose, ls->popup_close);
  drop_step(L::kClayDip, ls->clay_brush_button, ls->clay_bowl);
  rub_step(L::kClayRub, ls->clay_brush, spots());
  // The clay rub leaves the spots spent; the razor does not use them.
  rub_step(L::kRazor, ls->razor_button, hairs(), {-25, 40});
  rub_step(L::kShower4, ls->shower_button, spots(), {0, 60});
  rub_step(L::kTowel4, ls->towel_button, spots());
  drop_step(L::kCreamDip, ls->cream_brush_button, ls->cream_jar);
  rub_step(L::kCreamRub, ls->cream_brush, spots());

  ASSERT_TRUE(advance_until([&] { return ls->next_button->is_visible(); }, 12));
  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  for (Sprite* d : ls->water_drops) EXPECT_EQ(d->opacity(), 0) << "the leg ends dry";
  for (Sprite* hair : hairs()) EXPECT_EQ(hair->opacity(), 0);
  // Every picture of the screen has its placeholder size (particle files may still be missing).
  for (const auto& w : h.asset_warnings()) EXPECT_EQ(w.find("missing picture"), std::string::npos) << w;
  h.tap(Harness::center_of(ls->next_button));
  EXPECT_EQ(SharedState::LEVELNO, 5);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  EXPECT_TRUE(advance_until([&] { return h.screen_name() == "Facespaview"; }, 7.5));
  const auto& changes = h.scene_changes();
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[changes.size() - 3], "LegSpaview");
  EXPECT_EQ(changes[changes.size() - 2], "loading_screen");
  EXPECT_EQ(changes.back(), "Facespaview");
}

INSTANTIATE_TEST_SUITE_P(LegSpa, Player, ::testing::Values(0, 50),
                         [](const auto& info) { return info.param ? "UnderATopBanner" : "NoBanner"; });

}  // namespace
}  // namespace legspa_test
