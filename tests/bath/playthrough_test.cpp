// The whole bath played with touches, from the cold tap through Next and
// the spa loading screen to the leg spa.
#include <gtest/gtest.h>

#include "bath_fixture.h"

namespace bath_test {
namespace {

// Both step helpers run one course: wait for the step and a free tool, press, act, check that
// step_no rose by one, and only then lift the finger.
class Player : public BathTest {
 protected:
  // The step number alone is not enough, since a tool still at OPACITY_HELD ignores the finger.
  // The default 20 s outlasts the 11 s between the conditioner rub and the rinse.
  bool wait_ready(int step, const Sprite* tool, double seconds = 20) {
    return advance_until([&] { return bv->step_no == step && tool->opacity() == OPACITY_FREE; },
                         seconds);
  }
  // probe is the offset from the finger to the point that rubs. A failed ASSERT leaves only this
  // helper, so the test body goes on to its next step.
  void rub_step(int step, Sprite* tool, const std::vector<Sprite*>& spots, Vec2 probe = {}) {
    ASSERT_TRUE(wait_ready(step, tool)) << "step " << step;
    down_on(tool);
    ASSERT_EQ(tool->opacity(), OPACITY_HELD) << "step " << step;
    rub(step, spots, probe);
    EXPECT_EQ(bv->step_no, step + 1) << "step " << step;
    up();
  }
  void drop_step(int step, Sprite* tool, const Node* target) {
    ASSERT_TRUE(wait_ready(step, tool)) << "step " << step;
    down_on(tool);
    h.touch_move(Harness::center_of(target));
    EXPECT_EQ(bv->step_no, step + 1) << "step " << step;
    up();
  }
};

TEST_F(Player, PlaysThroughToLegSpaview) {
  using B = BathView;
  const auto hair = all(bv->hair_spots), body = all(bv->body_spots);
  // The finger stands 60 px under the spot: for a spot at (400, 600) it goes to (400, 540).
  const Vec2 shower_tip{0, 60};

  ASSERT_TRUE(wait_ready(B::kColdTap, bv->cold_tap));
  h.tap(Harness::center_of(bv->cold_tap));
  ASSERT_TRUE(wait_ready(B::kHotTap, bv->hot_tap, 3));
  h.tap(Harness::center_of(bv->hot_tap));
  drop_step(B::kGel, bv->gel_button, bv->gel_bottle);
  rub_step(B::kShowerHair, bv->shower_button, hair, shower_tip);
  drop_step(B::kShampoo, bv->shampoo_button, bv->shampoo_bottle);
  // wait_ready looks at step and opacity, and a hidden hand can already be free, so its showing is
  // awaited apart.
  ASSERT_TRUE(advance_until([&] { return bv->rub_hand->is_visible(); }, 5));
  rub_step(B::kShampooRub, bv->rub_hand, hair);
  rub_step(B::kShowerLather, bv->shower_button, hair, shower_tip);
  drop_step(B::kConditioner, bv->conditioner_button, bv->conditioner_bottle);
  ASSERT_TRUE(advance_until([&] { return bv->rub_hand->is_visible(); }, 5));
  rub_step(B::kConditionerRub, bv->rub_hand, hair);
  rub_step(B::kShowerRinse, bv->shower_button, hair, shower_tip);
  rub_step(B::kTowel, bv->towel_button, hair);
  drop_step(B::kHairTowel, bv->hair_towel_button, bv->tied_hair);
  rub_step(B::kShowerBody, bv->shower_button, body, shower_tip);
  rub_step(B::kSoap, bv->soap_button, body);
  rub_step(B::kSponge, bv->sponge_button, body);
  rub_step(B::kShowerSoap, bv->shower_button, body, shower_tip);
  ASSERT_TRUE(wait_ready(B::kTowelOff, bv->head_towel));
  h.tap(Harness::center_of(bv->head_towel));
  // The dryer's point lies 100 px left of the finger and 40 px above it, so a spot at (354, 680)
  // needs the finger at (454, 640).
  rub_step(B::kDryer, bv->dryer_button, hair, {-100, 40});
  drop_step(B::kHairOil, bv->hair_oil_button, bv->oil_bottle);
  rub_step(B::kComb, bv->comb_button, hair);
  EXPECT_EQ(bv->step_no, B::kDone);

  ASSERT_TRUE(advance_until([&] { return bv->next_button->is_visible(); }, 3 + kFrameSlack));
  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  EXPECT_TRUE(bv->tied_hair->is_visible()) << "the combed hair is put up";
  h.tap(Harness::center_of(bv->next_button));
  EXPECT_EQ(SharedState::LEVELNO, 4);
  // LEVELNO is set within the touch itself; the new screen is looked for one frame later.
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  EXPECT_TRUE(advance_until([&] { return h.screen_name() == "LegSpaview"; }, 7.5));
  const auto& changes = h.scene_changes();
  // With fewer than three entries the unsigned size() - 3 would wrap round, so the test stops here
  // first.
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[changes.size() - 3], "BathView");
  EXPECT_EQ(changes[changes.size() - 2], "loading_screen");
  // Every picture of the bath has its placeholder size: no tool plays on a
  // guessed 64 x 64 box.
  for (const auto& w : h.asset_warnings())
    EXPECT_EQ(w.find("missing picture"), std::string::npos) << w;
}

}  // namespace
}  // namespace bath_test
