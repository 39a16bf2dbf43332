// Picking each tool up when its step is ready and letting it go unfinished:
// the common pick-up, the step's extras, the way home and the hint after.
#include <cmath>
#include <optional>

#include "backspa_fixture.h"

namespace backspa_test {
namespace {

using SpritePtr = Sprite* Backspaview::*;
using IdPtr = int Backspaview::*;
using State = RecordingAudio::State;

struct ToolRow {
  int step;
  SpritePtr tool;
  SpritePtr in_hand;        // shown at the pick-up (null: none)
  const char* loop;         // started looping and paused (null: none)
  IdPtr loop_id;
  std::optional<Vec2> home; // where the tool is after the way home (none: where let go)
  int hint;                 // gesture after the fade (0: none)
};

const Vec2 kAway{650, 150};  // touches no target of any step

// Hint gesture n's start point.
const Vec2 kHintStart[8] = {{}, {669.6f, 337.13f}, {368.4f, 579.61f}, {110.4f, 338.93f},
                            {109.2f, 350.65f}, {618.0f, 498.48f}, {130.8f, 513.8f}, {135.6f, 289.35f}};

// Every ready step with a tool, met in the order of play: catches a wrong
// tool or loop in a step's pick-up, a missing row in the release table, a
// wrong home or hint, and a loop left paused by a release.
TEST_F(BackspaTest, EachToolIsPickedUpAndGoesHomeWhenLetGoUnfinished) {
  using B = Backspaview;
  const Vec2 bottle{115.2f, 347.94f}, in_popup_bottle{614.4f, 518.31f};
  const ToolRow rows[] = {
      {S::kSteamButton, &B::steam_button, nullptr, "spa_steam.mp3", &B::steam_sound_id, Vec2{660, 340.73f}, 1},
      {S::kCleanser, &B::cleanser_button, nullptr, nullptr, nullptr, bottle, 3},
      {S::kCleanserRub, &B::massage_hand, nullptr, "cream.mp3", &B::massage_sound_id, std::nullopt, 2},
      {S::kMaskPowder, &B::mask_powder_button, nullptr, "butter drop.mp3", &B::powder_sound_id, Vec2{613.2f, 482.25f}, 5},
      {S::kMaskWater, &B::water_bottle_1_button, nullptr, "pour_milk.mp3", &B::pour_sound_id, in_popup_bottle, 5},
      {S::kPinkLiquid, &B::pink_bottle_button, nullptr, "pour_milk.mp3", &B::pour_sound_id, in_popup_bottle, 5},
      {S::kMaskSpoonIn, &B::spoon_1_button, nullptr, nullptr, nullptr, Vec2{616.8f, 477.75f}, 5},
      {S::kMaskStir, &B::spoon_1, nullptr, "mix.mp3", &B::mix_sound_id, std::nullopt, 0},
      {S::kMaskBrushDip, &B::mask_brush_button, nullptr, nullptr, nullptr, Vec2{122.4f, 506.59f}, 6},
      {S::kMaskBrush, &B::mask_brush, nullptr, "brush_brushing_hair.mp3", &B::brush_sound_id, Vec2{139.2f, 370.48f}, 7},
      {S::kMaskRub, &B::massage_hand, nullptr, "cream.mp3", &B::massage_sound_id, std::nullopt, 2},
      {S::kMaskTowel, &B::towel_button_1, &B::towel_1, "towel.mp3", &B::towel_sound_id, Vec2{117.6f, 265.01f}, 7},
      {S::kAcne, &B::acne_remover_button, &B::acne_remover, "laser2.mp3", &B::laser_sound_id, Vec2{109.2f, 274.93f}, 7},
      {S::kClayPowder, &B::clay_powder_button, nullptr, "butter drop.mp3", &B::powder_sound_id, Vec2{613.2f, 482.25f}, 5},
      {S::kClayWater, &B::water_bottle_2_button, nullptr, "pour_milk.mp3", &B::pour_sound_id, in_popup_bottle, 5},
      {S::kClaySpoonIn, &B::spoon_2_button, nullptr, nullptr, nullptr, Vec2{616.8f, 477.75f}, 5},
      {S::kClayStir, &B::spoon_2, nullptr, "mix.mp3", &B::mix_sound_id, std::nullopt, 0},
      {S::kClayBrushDip, &B::clay_brush_button, nullptr, nullptr, nullptr, Vec2{122.4f, 506.59f}, 6},
      {S::kClayBrush, &B::clay_brush, nullptr, "brush_brushing_hair.mp3", &B::brush_sound_id, Vec2{139.2f, 370.48f}, 7},
      {S::kClayRub, &B::massage_hand, nullptr, "cream.mp3", &B::massage_sound_id, std::nullopt, 2},
      {S::kShower, &B::shower_button, &B::shower, "spa_shower.mp3", &B::shower_sound_id, Vec2{100.8f, 283.04f}, 7},
      {S::kDropsTowel, &B::towel_button_2, &B::towel_2, "towel.mp3", &B::towel_sound_id, Vec2{117.6f, 265.01f}, 7},
      {S::kStones, &B::stone_button, &B::stone, nullptr, nullptr, Vec2{115.2f, 277.63f}, 7},
      {S::kLotion, &B::lotion_button, nullptr, nullptr, nullptr, bottle, 3},
      {S::kLotionRub, &B::massage_hand, nullptr, "cream.mp3", &B::massage_sound_id, std::nullopt, 2},
      {S::kLotionTowel, &B::towel_button_3, &B::towel_3, "towel.mp3", &B::towel_sound_id, Vec2{117.6f, 265.01f}, 7},
      {S::kEmulsion, &B::emulsion_button, nullptr, nullptr, nullptr, bottle, 3},
      {S::kEmulsionRub, &B::massage_hand, nullptr, "cream.mp3", &B::massage_sound_id, std::nullopt, 2},
  };
  for (const ToolRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "step " << row.step);
    play_to(row.step);
    ASSERT_EQ(v->step_no, row.step);
    Sprite* tool = v->*row.tool;
    Sprite* in_hand = row.in_hand ? v->*row.in_hand : nullptr;
    settle(tool);
    h.audio().clear_calls();

    down_on(tool);
    EXPECT_EQ(tool->opacity(), OPACITY_HELD);
    EXPECT_TRUE(played("button.mp3"));
    EXPECT_FALSE(v->hint_hand->is_visible());
    EXPECT_EQ(v->hint_hand->running_action_count(), 0);
    if (in_hand) {
      EXPECT_TRUE(in_hand->is_visible());
      // The stone itself stays in the tray; a swapped button hides.
      EXPECT_EQ(tool->is_visible(), row.step == S::kStones);
    }
    int id = 0;
    if (row.loop) {
      id = v->*row.loop_id;
      EXPECT_EQ(count_played(row.loop), 1);
      EXPECT_GT(id, 0);
      EXPECT_EQ(state_of(id), State::paused);
    }

    // A stirring spoon is let go where it lies (a move would stir it away).
    if (row.step != S::kMaskStir && row.step != S::kClayStir) move_to(kAway);
    const Vec2 let_go = tool->position();
    up();
    if (row.loop) {
      EXPECT_EQ(state_of(id), State::stopped) << "every release stops its tool's loop";
    }
    if (row.step == S::kMaskStir || row.step == S::kClayStir) {
      EXPECT_EQ(tool->opacity(), OPACITY_FREE) << "a spoon is free again at once";
      EXPECT_TRUE(near(tool->position(), let_go));
      continue;
    }
    h.advance_frames(1);
    EXPECT_TRUE(played("tool_back_to_place.mp3"));
    EXPECT_NE(tool->opacity(), OPACITY_FREE) << "still fading back";
    h.advance(0.3 + kFrameSlack);
    EXPECT_EQ(tool->opacity(), OPACITY_FREE);
    EXPECT_TRUE(tool->is_visible());
    if (in_hand) {
      EXPECT_FALSE(in_hand->is_visible()) << "the in-hand sprite hides at the button";
      EXPECT_TRUE(near(in_hand->position(), tool->position()));
    } else {
      EXPECT_TRUE(near(tool->position(), row.home ? *row.home : let_go))
          << "at (" << tool->position().x << ", " << tool->position().y << ")";
    }
    if (row.hint) {
      EXPECT_TRUE(v->hint_hand->is_visible());
      EXPECT_EQ(v->hint_hand->running_action_count(), 1);
      EXPECT_LT(std::abs(v->hint_hand->position().y - kHintStart[row.hint].y), 40)
          << "gesture " << row.hint << " starts again";
    }
    EXPECT_EQ(v->step_no, row.step) << "letting go changes no step";
  }
}

// A tool still fading back, or touched in a busy step, is not picked up and
// the hint keeps running.
TEST_F(BackspaTest, ToolNotAtFreeOrOutOfItsStepIsNotPickedUp) {
  play_to(S::kSteamButton);
  const Vec2 button = Harness::center_of(v->steam_button);
  h.tap(button);  // picked up and let go at once: fading back, still at 254
  h.advance_frames(2);
  ASSERT_LT(v->steam_button->opacity(), OPACITY_FREE);
  h.audio().clear_calls();
  h.touch_down(button);
  EXPECT_FALSE(played("button.mp3"));
  EXPECT_GT(v->steam_button->running_action_count(), 0) << "the fade goes on";
  up();

  play_to(S::kCleanser);
  h.advance_frames(1);
  v->step_no = S::kCleanser + 1;  // a busy value
  h.audio().clear_calls();
  down_on(v->cleanser_button);
  EXPECT_EQ(v->cleanser_button->opacity(), OPACITY_FREE);
  EXPECT_TRUE(v->hint_hand->is_visible());
  EXPECT_EQ(v->hint_hand->running_action_count(), 1);
  EXPECT_FALSE(played("button.mp3"));
  up();
  v->step_no = S::kCleanser;
  h.touch_down({700, 150});  // beside the tool
  EXPECT_EQ(v->cleanser_button->opacity(), OPACITY_FREE);
  EXPECT_TRUE(v->hint_hand->is_visible());
  up();
}

// The massage hand is taken only while it is shown.
TEST_F(BackspaTest, HiddenMassageHandIsNotTaken) {
  play_to(S::kCleanserRub);
  v->massage_hand->set_visible(false);
  down_on(v->massage_hand);
  EXPECT_EQ(v->massage_hand->opacity(), OPACITY_FREE);
  up();
}

// Gesture 4 turns the hand to -150 degrees and nothing turns it back.
TEST_F(BackspaTest, TapGestureRotationStaysForLaterGestures) {
  play_to(S::kMaskBowl);
  EXPECT_FLOAT_EQ(v->hint_hand->rotation(), -150);
  play_to(S::kMaskPowder);
  EXPECT_FLOAT_EQ(v->hint_hand->rotation(), -150);
  EXPECT_TRUE(near(v->hint_hand->position(), {618.0f, 498.48f}));
  h.advance(1 + kFrameSlack);
  EXPECT_FALSE(v->hint_hand->is_visible()) << "gesture 5 reaches the bowl in 1 s";
  const Vec2 d = v->hint_hand->position() - Vec2{297.6f, 612.96f};
  EXPECT_LT(std::hypot(d.x, d.y), 20) << "at the bowl, just turning back";
}

}  // namespace
}  // namespace backspa_test
