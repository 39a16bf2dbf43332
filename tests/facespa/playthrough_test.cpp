// The whole face spa played with touches, from the cleanser sponge to the
// finale, then home and Yes to the girl picker.
#include <gtest/gtest.h>

#include "facespa_fixture.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/menus/SubLevelScreen.h"

namespace facespa_test {
namespace {

using F = Facespaview;

// The parameter is the top banner's height in pixels; a banner squashes the
// screen's layer, and touches still land in its own space.
class Player : public FacespaTest, public ::testing::WithParamInterface<int> {
 protected:
  // With parameter 0 this returns at once and the test plays the screen the fixture already holds.
  // For a banner the shared state is reset first, then the height and the banner answer are put in
  // place before createScene() runs. The scene is replaced, so fv has to be fetched again, and the
  // scale below 1 proves that the banner took effect.
  void SetUp() override {
    if (GetParam() == 0) return;
    SharedState::reset();
    SharedState::Device_Resosultion_Height = 1024;
    h.java().set_answer("bannerHeight", std::to_string(GetParam()));
    h.stage().replace_scene(Facespaview::createScene());
    h.advance_frames(1);
    fv = h.screen_as<Facespaview>();
    ASSERT_LT(fv->scale_y(), 1);
  }
  // Waits for both the step and the tool's opacity, since either one alone could match while the
  // other is still changing. Gives false once the seconds run out.
  bool wait_ready(int step, const Sprite* tool, int opacity = OPACITY_FREE, double seconds = 20) {
    return advance_until([&] { return fv->step_no == step && tool->opacity() == opacity; }, seconds);
  }
  // A failed ASSERT leaves only this helper, not the test, so the message names the step where the
  // play first stuck.
  void rub_step(int step, Sprite* tool, Vec2 probe = {}) {
    ASSERT_TRUE(wait_ready(step, tool)) << "step " << step;
    down_on(tool);
    ASSERT_EQ(tool->opacity(), OPACITY_HELD) << "step " << step;
    rub(step, probe);
    // Checked with the finger still down: the rub itself must complete the step, not the release.
    EXPECT_NE(fv->step_no, step) << "step " << step << " completes";
    up();
  }
  // Drags `tool` onto `target`; the step moves to `after`.
  void drop_step(int step, Sprite* tool, const Node* target, int after, int opacity = OPACITY_FREE) {
    // The opacity is a parameter because a tool may be ready at a value other than OPACITY_FREE,
    // as the second patch is.
    ASSERT_TRUE(wait_ready(step, tool, opacity)) << "step " << step;
    down_on(tool);
    h.touch_move(Harness::center_of(target));
    EXPECT_EQ(fv->step_no, after) << "step " << step;
    up();
  }
};

TEST_P(Player, PlaysThroughToTheFinaleAndLeavesThroughHome) {
  const Vec2 shower_tip{0, 60}, pimple_tip{-36, 70}, steam_tip{0, 100};

  rub_step(F::kCleanser, fv->cleanser_sponge);
  rub_step(F::kShower, fv->shower_button, shower_tip);
  rub_step(F::kTowel, fv->towel_button);
  rub_step(F::kPeel, fv->peel_sponge);
  EXPECT_EQ(fv->dirt_mask->opacity(), 255);

  // One brow does not finish the step, so `after` equals `step` here and brow_count is what shows
  // that the drop counted.
  drop_step(F::kBrows, fv->brow_remover_button, fv->left_brow_marker, F::kBrows);
  EXPECT_EQ(fv->brow_count, 1);
  EXPECT_EQ(fv->dirt_mask->opacity(), 0) << "the peel's clock wait took the dirt off";
  drop_step(F::kBrows, fv->brow_remover_button, fv->right_brow_marker, F::kBrows);
  EXPECT_EQ(fv->brow_count, 2);

  // One button serves both eyes; for the second patch the wait is for the opacity kRightPatchFree.
  drop_step(F::kLeftPatch, fv->patch_button, fv->left_eye_blackheads, F::kLeftPatchLaid);
  drop_step(F::kRightPatch, fv->patch_button, fv->right_eye_blackheads, F::kPatchWait,
            F::kRightPatchFree);

  // Each pop moves the step to kPimplePopped, so every later lap first waits for kPimples to come
  // back.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("pimple " + std::to_string(i));
    ASSERT_TRUE(wait_ready(F::kPimples, fv->pimple_remover_button));
    down_on(fv->pimple_remover_button);
    probe_on(fv->pimples[i], pimple_tip);
    EXPECT_EQ(fv->step_no, F::kPimplePopped);
    up();
  }
  EXPECT_EQ(fv->left_eye_blackheads->opacity(), 0);

  drop_step(F::kStrip, fv->strip_button, fv->nose_strip, F::kStripLaid);
  // The strip is tapped where it lies instead of dragged, so the wait is on nose_strip and not on
  // strip_button.
  ASSERT_TRUE(wait_ready(F::kStripTap, fv->nose_strip));
  h.tap(Harness::center_of(fv->nose_strip));
  EXPECT_FALSE(fv->nose_blackheads->is_visible());

  // The button is dropped on the bowl first, then a separate sprite, green_brush, does the
  // rubbing; the cream brush goes the same way.
  drop_step(F::kGreenBrush, fv->green_brush_button, fv->mask_bowl, F::kGreenLoaded);
  rub_step(F::kGreenMask, fv->green_brush);
  rub_step(F::kShower2, fv->shower_button, shower_tip);
  rub_step(F::kTowel2, fv->towel_button);
  drop_step(F::kCreamBrush, fv->cream_brush_button, fv->cream_jar, F::kCreamLoaded);
  rub_step(F::kCream, fv->cream_brush);
  drop_step(F::kRightLemon, fv->right_lemon, fv->eyes, F::kLeftLemon);
  drop_step(F::kLeftLemon, fv->left_lemon, fv->eyes, F::kLemonsDone);
  rub_step(F::kSteamer, fv->steamer_button, steam_tip);
  rub_step(F::kFinalBrush, fv->final_brush_button);
  EXPECT_EQ(fv->step_no, F::kDone);

  // The finale: confetti 2 s after the last brush, the cheer a second later.
  const double t0 = h.now();
  // Cleared so that a sound from earlier in the play cannot satisfy played() below.
  h.audio().clear_calls();
  ASSERT_TRUE(advance_until([&] { return played("cheer_Zephrin_Moxelle.mp3"); }, 5));
  EXPECT_NEAR(h.now() - t0, 3, kFrameSlack);
  EXPECT_TRUE(played("Change_Sound.mp3"));
  EXPECT_FALSE(fv->next_button->is_visible()) << "the chain ends here";
  EXPECT_EQ(SharedState::LEVELNO, 0);
  for (const auto& w : h.asset_warnings()) EXPECT_EQ(w.find("missing picture"), std::string::npos) << w;

  h.tap(Harness::center_of(fv->home_button));
  const Exit_PopUp_Ad_View* popup = nullptr;
  // The pop-up is found by type among the screen's children; if there were several, the last would
  // be taken.
  for (Node* n : fv->children())
    if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(n)) popup = p;
  ASSERT_NE(popup, nullptr);
  h.tap(Harness::center_of(popup->yes_button));
  h.advance_frames(2);
  EXPECT_NE(h.screen_as<SubLevelScreen>(), nullptr);
}

// The name depends only on whether the height is zero, so a second nonzero height would repeat
// UnderATopBanner, and gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(FaceSpa, Player, ::testing::Values(0, 50),
                         [](const auto& info) { return info.param ? "UnderATopBanner" : "NoBanner"; });

}  // namespace
}  // namespace facespa_test
