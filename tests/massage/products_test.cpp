// The five products: pick-ups, the tube, the bottles, the brushes, and the
// return of a product dropped short of its target.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "massage_fixture.h"

namespace massage_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* Backmassageview::*;
using IntPtr = int Backmassageview::*;

// Each product's pick-up: its sound, the opacity it needs and sets, its loop.
TEST_F(MassageTest, EachProductIsPickedUpAsItsStepSays) {
  struct Row {
    int step;
    SpritePtr tool;
    int needs, sets;
    const char* sound;
    const char* loop;  // null: none
    IntPtr loop_id;
  };
  const Row rows[] = {
      {M::kCreamTube, &M::cream_tube, 255, 254, "button.mp3", "cream.mp3", &M::tube_sound_id},
      {M::kPinkBottle, &M::potion_bottle_1, 254, 253, "button_tap.mp3", nullptr, nullptr},
      {M::kYellowBottle, &M::potion_bottle_2, 254, 253, "button_tap.mp3", nullptr, nullptr},
      {M::kPBrushDip, &M::p_brush, 255, 254, "button.mp3", nullptr, nullptr},
      {M::kPBrushRub, &M::p_brush_loaded, 255, 254, "button.mp3", "brush_brushing_hair.mp3", &M::brush_sound_id},
      {M::kGBrushDip, &M::g_brush, 255, 254, "button.mp3", nullptr, nullptr},
      {M::kGBrushRub, &M::g_brush_loaded, 255, 254, "button.mp3", "brush_brushing_hair.mp3", &M::brush_sound_id},
  };
  h.advance(1.1);
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    Sprite* tool = bm->*r.tool;
    if (tool->position().x < 0) tool->set_position(tool->position() + Vec2{500, 0});
    tool->set_visible(true);
    bm->step_no = r.step;
    // At any other opacity, or in another step, the touch takes nothing.
    tool->set_opacity(r.needs == 255 ? 254 : 255);
    down_on(tool);
    EXPECT_EQ(tool->opacity(), r.needs == 255 ? 254 : 255);
    up();
    bm->step_no = r.step + 1;
    tool->set_opacity(r.needs);
    down_on(tool);
    EXPECT_EQ(tool->opacity(), r.needs);
    up();

    bm->step_no = r.step;
    bm->handaction(1);
    h.audio().clear_calls();
    down_on(tool);
    EXPECT_EQ(tool->opacity(), r.sets);
    EXPECT_TRUE(played(r.sound));
    EXPECT_FALSE(bm->hint_hand->is_visible());
    if (r.loop) {
      const int id = bm->*r.loop_id;
      EXPECT_EQ(id, last_id(r.loop));
      EXPECT_EQ(state_of(id), State::paused);
    }
    // Let go where it was picked up: home in 0.3 s, back to its free opacity.
    up();
    h.advance(0.3 + kFrameSlack);
    EXPECT_EQ(tool->opacity(), r.needs);
    EXPECT_TRUE(played("tool_back_to_place.mp3"));
    if (r.loop) { EXPECT_EQ(state_of(bm->*r.loop_id), State::stopped); }
  }
}

// Dropped short of the cream, the tube flies home and its hint starts again.
TEST_F(MassageTest, TubeDroppedAwayGoesHomeAndHintsAgain) {
  h.advance(1.1);
  down_on(bm->cream_tube);
  h.touch_move({200, 600});
  EXPECT_TRUE(near(bm->cream_tube->position(), {200, 600}));
  h.touch_up({200, 600});
  EXPECT_FALSE(bm->hint_hand->is_visible());
  h.advance(0.3 - kFrameSlack);
  EXPECT_FALSE(bm->hint_hand->is_visible());
  h.advance(2 * kFrameSlack);
  EXPECT_TRUE(near(bm->cream_tube->position(), {114.00f, 298.37f}));
  EXPECT_EQ(bm->cream_tube->opacity(), OPACITY_FREE);
  EXPECT_TRUE(bm->hint_hand->is_visible());
  EXPECT_EQ(bm->step_no, M::kCreamTube);
}

// The tube on the back: it squeezes for 2 s hidden, shows where it met the
// cream, leaves; the slider and bar come at 3.5 s and arm at 4 s.
TEST_F(MassageTest, TubeOnTheBackHandsOverToTheSlider) {
  h.advance(1.1);
  down_on(bm->cream_tube);
  const Vec2 met = Harness::center_of(bm->body_cream);
  h.touch_move(met);
  EXPECT_EQ(bm->step_no, M::kCreamTube + 1);
  EXPECT_EQ(bm->cream_tube->opacity(), OPACITY_DONE);
  EXPECT_FALSE(bm->cream_tube->is_visible());
  EXPECT_TRUE(bm->cream_tube_in_hand->is_visible());
  EXPECT_TRUE(bm->tube_cream_blob->is_visible());
  EXPECT_EQ(state_of(bm->tube_sound_id), State::playing);
  h.touch_up(met);
  EXPECT_EQ(count_played("tool_back_to_place.mp3"), 0) << "a used tube is not sent home";

  h.advance(2 - kFrameSlack);
  EXPECT_FALSE(bm->cream_tube->is_visible());
  EXPECT_TRUE(bm->cream_tube_in_hand->is_visible());
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bm->body_cream->opacity(), 255);
  EXPECT_FALSE(bm->cream_tube_in_hand->is_visible()) << "eight moves of 0.25 s, then hidden";
  EXPECT_TRUE(bm->cream_tube->is_visible());
  EXPECT_LT(std::abs(bm->cream_tube->position().x - met.x), 10) << "shows where it met the cream";
  EXPECT_FALSE(bm->tube_cream_blob->is_visible());
  EXPECT_EQ(state_of(bm->tube_sound_id), State::stopped);
  h.advance(1);  // 3 s
  EXPECT_TRUE(played("coloring_selected.mp3"));
  EXPECT_NE(h.first_by_picture("newParticles_2.plist"), nullptr);
  EXPECT_NEAR(bm->bar_frame->position().x, 1017.60f, 0.01f) << "no bar for the tube itself";
  h.advance(0.5);  // 3.5 s
  EXPECT_TRUE(bm->massage_hands[0]->is_visible());
  EXPECT_EQ(bm->slider_state, M::kSliderIdle);
  h.advance(0.5);  // 4 s
  EXPECT_EQ(bm->step_no, M::kStage1);
  EXPECT_EQ(bm->slider_state, M::kSliderArmed);
  EXPECT_NEAR(bm->cream_tube->position().x, 114.00f - 500, 0.01f);
  EXPECT_NEAR(bm->tool_tray->position().x, 115.20f - 500, 0.01f);
  h.advance(0.5 + kFrameSlack);
  EXPECT_FLOAT_EQ(bm->massage_slider->position().y, 0);
  EXPECT_NEAR(bm->bar_frame->position().x, 717.60f, 0.01f);
}

// A filled bottle dropped short goes back to ready (254): a tap then opens
// no pop-up and it can be carried again.
TEST_F(MassageTest, BottleDroppedShortStaysReady) {
  enter(M::kPinkBottle, {bm->potion_bottle_1, bm->tool_tray});
  bm->potion_bottle_1->set_opacity(OPACITY_HELD);
  h.drag(Harness::center_of(bm->potion_bottle_1), {200, 700}, 4);
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(bm->potion_bottle_1->opacity(), OPACITY_HELD);
  EXPECT_TRUE(near(bm->potion_bottle_1->position(), {116.40f, 348.85f}));
  EXPECT_TRUE(bm->hint_hand->is_visible()) << "hint 7";
  EXPECT_EQ(bm->beaker_popup->running_action_count(), 0);
  EXPECT_EQ(bm->beaker_popup->scale(), 0);
  h.drag(Harness::center_of(bm->potion_bottle_1), Harness::center_of(bm->pour_bottle_1), 6);
  EXPECT_EQ(bm->step_no, M::kPinkBottle + 1);
}

// A bottle let go flies home for 0.3 s; a finger down away from it then, and
// moved over its pour point, pours nothing: the bottle was not picked up.
TEST_F(MassageTest, BottleFlyingHomePoursNothingForAStrayFinger) {
  struct Row {
    const char* name;
    int step;
    Sprite* M::*bottle;
    Sprite* M::*pour_point;
  } rows[] = {
      {"pink", M::kPinkBottle, &M::potion_bottle_1, &M::pour_bottle_1},
      {"yellow", M::kYellowBottle, &M::potion_bottle_2, &M::pour_bottle_2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    restart();
    Sprite* bottle = bm->*r.bottle;
    enter(r.step, {bottle, bm->tool_tray});
    bottle->set_opacity(M::kBottleFilled);
    h.drag(Harness::center_of(bottle), {200, 700}, 4);
    h.audio().clear_calls();
    h.touch_down({700, 900});
    h.touch_move(Harness::center_of(bm->*r.pour_point));
    h.touch_up(Harness::center_of(bm->*r.pour_point));
    EXPECT_EQ(bm->step_no, r.step);
    EXPECT_FALSE(played("drop.mp3"));
    h.advance(0.3 + kFrameSlack);
    EXPECT_EQ(bottle->opacity(), M::kBottleFilled) << "home and ready";
    h.advance(3.5);
    EXPECT_EQ(count_played("drop.mp3"), 0);
  }
}

// The second bottle pours only once its box covers the first yellow drop's
// point; then three drops fall and the stage is armed at 4 s.
TEST_F(MassageTest, SecondBottlePoursOverTheDropPoint) {
  enter(M::kYellowBottle, {bm->potion_bottle_2, bm->tool_tray});
  bm->potion_bottle_2->set_opacity(OPACITY_HELD);
  const Vec2 point{357.60f, 472.34f};
  Sprite* bottle = bm->potion_bottle_2;
  down_on(bottle);
  const float half_w = bottle->bounding_box().size.width / 2;
  h.touch_move(point + Vec2{half_w + 1, 0});
  EXPECT_EQ(bm->step_no, M::kYellowBottle) << "one pixel short";
  h.touch_move(point + Vec2{half_w, 0});
  EXPECT_EQ(bm->step_no, M::kYellowBottle + 1) << "the edge counts";
  EXPECT_EQ(bottle->opacity(), 252);
  EXPECT_FALSE(bottle->is_visible());
  EXPECT_TRUE(bm->pour_bottle_2->is_visible());
  up();
  h.advance(1 + kFrameSlack);
  EXPECT_FLOAT_EQ(bm->yellow_drops[0]->scale(), 1);
  EXPECT_TRUE(played("drop.mp3"));
  h.advance(2.5);  // 3.5 s
  EXPECT_TRUE(near(bm->yellow_drops[2]->position(), {357.60f, 443.49f}));
  EXPECT_EQ(bm->yellow_on_body->opacity(), 255);
  EXPECT_FALSE(bm->pour_bottle_2->is_visible());
  EXPECT_TRUE(bottle->is_visible());
  h.advance(0.5);
  EXPECT_EQ(bm->step_no, M::kStage3);
  EXPECT_EQ(bm->slider_state, M::kSliderArmed);
}

// The brush dips into its pot, comes back loaded, and its rubbing counts
// double hits; it leaves 500 px left of where the finger was.
TEST_F(MassageTest, BrushDipsRubsAndLeavesLeftOfTheFinger) {
  enter(M::kPBrushDip, {bm->p_brush, bm->p_cream, bm->tool_tray});
  h.drag(Harness::center_of(bm->p_brush), Harness::center_of(bm->p_cream), 6);
  EXPECT_EQ(bm->step_no, M::kPBrushDip + 1);
  EXPECT_FALSE(bm->p_brush->is_visible());
  EXPECT_TRUE(bm->p_brush_loaded->is_visible());
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(bm->step_no, M::kPBrushRub);
  EXPECT_NE(h.first_by_picture("newParticles_3.plist"), nullptr);
  h.advance(0.5);

  down_on(bm->p_brush_loaded);
  // Between spots 1 and 2 the tip meets both.
  const Vec2 a = Harness::center_of(bm->rub_spots[1]), b = Harness::center_of(bm->rub_spots[2]);
  h.touch_move((a + b) * 0.5f);
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 1);
  EXPECT_EQ(bm->p_cream_mask->opacity(), 2);
  EXPECT_EQ(state_of(bm->brush_sound_id), State::playing);
  h.touch_move({600, 900});
  EXPECT_EQ(state_of(bm->brush_sound_id), State::playing) << "no hit, still sounding";
  // Let go midway: the rubbing keeps its progress.
  up();
  EXPECT_EQ(state_of(bm->brush_sound_id), State::stopped);
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(bm->p_brush_loaded->position(), {187.20f, 418.25f}));
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 1);

  rub_brush(bm->p_brush_loaded);
  ASSERT_EQ(bm->step_no, M::kPBrushRub + 1);
  const Vec2 finger = bm->touch_point;
  EXPECT_EQ(bm->p_cream_mask->opacity(), 255);
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 100);
  for (Sprite* s : bm->rub_spots) EXPECT_EQ(s->opacity(), 255);
  h.advance(2 + kFrameSlack);
  EXPECT_TRUE(near(bm->p_brush_loaded->position(), finger - Vec2{500, 0}));
  EXPECT_NEAR(bm->p_cream->position().x, 112.80f - 500, 0.01f);
  h.advance(2);
  EXPECT_EQ(bm->step_no, M::kStage4);
  EXPECT_EQ(bm->slider_state, M::kSliderArmed);
}

}  // namespace
}  // namespace massage_test
