// The whole back massage played as a player would, from the cream tube to
// Next, then on through the spa loading screen to the bath.
#include "massage_fixture.h"

namespace massage_test {
namespace {

// Plays the screen through touches alone, checking it by its step number, tool opacities and scene
// changes. Each helper waits until the game reaches a given step, makes that step's gesture and,
// except for the taps, checks that the step number moved on. The helpers share the fixture's
// screen pointer and harness, so play_through has to call them in the order of the game's steps;
// one called out of turn waits in vain and fails. Two tests run the same play, on the plain screen
// and on one squashed by a banner.
class Player : public MassageTest {
 protected:
  // Waits until `step` is ready and `tool` is at `free` opacity.
  void wait_for(int step, const Sprite* tool, int free = OPACITY_FREE) {
    // Step and opacity are both needed, as a tool may still be away from its ready opacity when
    // its step begins. A failed ASSERT leaves this helper only, not the test.
    ASSERT_TRUE(advance_until([&] { return bm->step_no == step && tool->opacity() == free; }, 15))
        << "step " << bm->step_no;
  }
  void tap_step(int step, Sprite* tool) {
    SCOPED_TRACE("tap at step " + std::to_string(step));
    wait_for(step, tool);
    h.tap(Harness::center_of(tool));
    EXPECT_EQ(tool->opacity(), OPACITY_HELD);
  }
  // Picks `tool` up and lets it meet `target` (a world point, read once
  // the step is ready: the pop-ups open from scale 0).
  void drop_step(int step, Sprite* tool, const std::function<Vec2()>& target, int free = OPACITY_FREE) {
    SCOPED_TRACE("drop at step " + std::to_string(step));
    wait_for(step, tool, free);
    // Both points are read here, after the wait, when the pop-up is open and the tool has arrived.
    h.drag(Harness::center_of(tool), target(), 10);
    // Any change of step counts here; the next helper's wait checks which step follows.
    EXPECT_NE(bm->step_no, step);
  }
  // Wraps the node in a lambda so that its centre is read at the drop and not when play_through
  // makes the call.
  void drop_step(int step, Sprite* tool, const Node* target, int free = OPACITY_FREE) {
    drop_step(step, tool, [target] { return Harness::center_of(target); }, free);
  }
  // A stage is four passes on consecutive step numbers, from first_pass to first_pass + 3.
  void stage(int first_pass) {
    for (int pass = first_pass; pass < first_pass + 4; ++pass) {
      SCOPED_TRACE("pass " + std::to_string(pass));
      // The slider is armed before it has finished rising, so its height is checked too; it is at
      // rest at y 0.
      ASSERT_TRUE(advance_until([&] {
        return bm->step_no == pass && bm->slider_state == M::kSliderArmed &&
               bm->massage_slider->position().y == 0;
      }, 15));
      EXPECT_GT(sweep_pass(), 0);
    }
  }
  void play_through();
  void stir(int step) {
    SCOPED_TRACE("stir at step " + std::to_string(step));
    ASSERT_TRUE(advance_until([&] { return bm->step_no == step; }, 15));
    Sprite* tool = step == M::kSpoonStir ? bm->spoon : bm->stick;
    down_on(tool);
    EXPECT_EQ(tool->opacity(), OPACITY_HELD);
    // Aims 6 px to either side of where the tool now is, so it swings about one place and stays in
    // the liquid. The 300 is only a ceiling: about 125 moves finish a stir.
    for (int i = 0; i < 300 && bm->step_no == step; ++i)
      h.touch_move(Harness::center_of(tool) + Vec2{i % 2 ? 6.0f : -6.0f, 0});
    EXPECT_NE(bm->step_no, step);
    up();
  }
};

void Player::play_through() {
  h.fail_on_asset_warnings([](const std::string& w) {
    if (w.find("missing picture") != std::string::npos) ADD_FAILURE() << w;
  });
  drop_step(M::kCreamTube, bm->cream_tube, bm->body_cream);
  stage(M::kStage1);

  tap_step(M::kOpenBeaker, bm->potion_bottle_1);
  drop_step(M::kOil, bm->oil_button, bm->beaker_mouth);
  drop_step(M::kPinkLiquid, bm->pink_button, bm->beaker_mouth);
  drop_step(M::kSpoonButton, bm->spoon_button, bm->beaker_mouth);
  stir(M::kSpoonStir);
  drop_step(M::kBeakerPour, bm->beaker_front, bm->beaker_pour);
  // The point is in the screen's own coordinates while touches are in world ones; the two differ
  // once a banner squashes the screen.
  drop_step(M::kFirstCap, bm->first_cap, [this] { return bm->to_world_space({244.80f, 670.65f}); });
  tap_step(M::kBeakerClose, bm->beaker_close);
  // A filled bottle is ready at the held opacity, 254, so waiting for 255 would time out.
  drop_step(M::kPinkBottle, bm->potion_bottle_1, bm->pour_bottle_1, OPACITY_HELD);
  stage(M::kStage2);

  tap_step(M::kOpenBottle, bm->potion_bottle_2);
  // Each pour takes up two step numbers, one ready and one pouring, so i = 2 waits for kLiquid1 +
  // 4.
  for (int i = 0; i < 3; ++i)
    drop_step(M::kLiquid1 + 2 * i, bm->liquid_buttons[i], bm->liquid_pours[i]);
  stir(M::kStickStir);
  drop_step(M::kSecondCap, bm->second_cap, [this] { return bm->to_world_space({244.80f, 670.65f}); });
  tap_step(M::kBottleClose, bm->bottle_close);
  drop_step(M::kYellowBottle, bm->potion_bottle_2, [this] { return bm->to_world_space(bm->yellow_drops[0]->position()); }, OPACITY_HELD);
  stage(M::kStage3);

  drop_step(M::kPBrushDip, bm->p_brush, bm->p_cream);
  wait_for(M::kPBrushRub, bm->p_brush_loaded);
  rub_brush(bm->p_brush_loaded);
  EXPECT_EQ(bm->step_no, M::kPBrushRub + 1);
  stage(M::kStage4);

  drop_step(M::kGBrushDip, bm->g_brush, bm->g_cream);
  wait_for(M::kGBrushRub, bm->g_brush_loaded);
  rub_brush(bm->g_brush_loaded);
  EXPECT_EQ(bm->step_no, M::kGBrushRub + 1);
  stage(M::kStage5);

  ASSERT_TRUE(advance_until([&] { return bm->next_button->is_visible(); }, 5));
  EXPECT_EQ(bm->step_no, M::kFinaleShown);
  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  // What the products left on the back has been massaged away.
  for (Sprite* mask : {bm->cream_mask, bm->pink_potion_mask, bm->yellow_potion_mask, bm->p_cream_mask,
                       bm->g_cream_mask})
    EXPECT_EQ(mask->opacity(), 1);
  for (Sprite* left : {bm->body_cream, bm->yellow_on_body, bm->pink_drops[2], bm->yellow_drops[1]})
    EXPECT_EQ(left->opacity(), 0);

  h.tap(Harness::center_of(bm->next_button));
  EXPECT_EQ(SharedState::LEVELNO, 3);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  // An empty handler takes over, so missing pictures fail the test only during the massage.
  h.fail_on_asset_warnings({});
  EXPECT_TRUE(advance_until([&] { return h.screen_name() == "BathView"; }, 7.5));
  const auto& changes = h.scene_changes();
  ASSERT_GE(changes.size(), 3u);
  // Counted from the end because the banner test changes scene once more beforehand; the size
  // check above keeps the subtraction from wrapping.
  EXPECT_EQ(changes[changes.size() - 3], "Backmassageview");
  EXPECT_EQ(changes[changes.size() - 2], "loading_screen");
  EXPECT_EQ(changes.back(), "BathView");
}

TEST_F(Player, PlaysThroughToTheBath) { play_through(); }

// Under a top banner the screen is squashed toward its bottom; every touch
// still lands where the player sees the tools.
TEST_F(Player, PlaysThroughUnderATopBanner) {
  SharedState::reset();
  // The height and the banner answer must be in place before createScene, which lays the screen
  // out by them.
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "100");
  h.stage().replace_scene(Backmassageview::createScene());
  h.advance_frames(1);
  bm = h.screen_as<Backmassageview>();
  ASSERT_NE(bm, nullptr);
  // Without this check an unsquashed screen would pass by merely repeating the first test.
  ASSERT_LT(bm->scale_y(), 1);
  play_through();
}

}  // namespace
}  // namespace massage_test
