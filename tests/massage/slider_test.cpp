// The massage slider: the knob, the probe on the spine, the hands, the
// passes, their follow-ups and the stage ends.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "massage_fixture.h"

namespace massage_test {
namespace {

using State = RecordingAudio::State;

// The knob keeps to the bar (416..654), the probe to the spine (251..584)
// and follows the finger past the bar's right end.
TEST_F(MassageTest, KnobKeepsToTheBarWhileTheProbeFollowsTheFinger) {
  struct Row {
    float finger_x, knob_x, probe_y, hand_y;
  };
  const Row rows[] = {
      {300, 416, 251, 326},   // left of the bar
      {415, 415, 250, 325},   // the bar's end itself stays
      {500, 500, 335, 410},
      {655, 655, 490, 565},
      {700, 654, 535, 564},   // past the bar: the knob stops, the probe goes on
      {900, 654, 584, 564},
  };
  arm_pass(M::kStage1);
  down_on(bm->slider_knob);
  ASSERT_EQ(bm->slider_knob->opacity(), OPACITY_HELD);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.finger_x);
    knob_to(r.finger_x);
    EXPECT_FLOAT_EQ(bm->slider_knob->position().x, r.knob_x);
    EXPECT_FLOAT_EQ(bm->slider_knob->position().y, 105);
    EXPECT_FLOAT_EQ(bm->massage_probe->position().y, r.probe_y);
    EXPECT_FLOAT_EQ(bm->massage_hands[0]->position().y, r.hand_y);
  }
}

// The knob rides in the sliding layer: while it slides, it answers where it
// is drawn, not 150 units up at its place in the layer.
TEST_F(MassageTest, KnobAnswersWhereItIsDrawnWhileTheSliderSlides) {
  h.advance(1.1);
  bm->step_no = M::kStage1;
  bm->sliderbar_Come(0);
  h.advance(0.5);  // armed halfway up, as each stage arms it
  bm->slider_state = M::kSliderArmed;
  const Vec2 drawn = Harness::center_of(bm->slider_knob);
  const Vec2 in_layer = bm->to_world_space(bm->slider_knob->position());
  ASSERT_GT(in_layer.y - drawn.y, 100);

  h.touch_down(in_layer);
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_FREE) << "nothing is drawn there";
  up();
  h.touch_down(drawn);
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_HELD);
}

// "Hand_06.png" alone climbs from the spine's foot and stops at 519.
TEST_F(MassageTest, TheLastHandClimbsFromTheSpinesFoot) {
  arm_pass(M::kStage5 + 3);
  bm->massage_hands[0]->set_visible(false);
  bm->massage_hands[4]->set_visible(true);
  down_on(bm->slider_knob);
  knob_to(500);
  EXPECT_FLOAT_EQ(bm->massage_hands[4]->position().y, 335);
  knob_to(654);
  EXPECT_FLOAT_EQ(bm->massage_hands[4]->position().y, 489);
}

// A pick-up takes the knob only while armed: a paused loop, the tap sound.
TEST_F(MassageTest, KnobIsTakenOnlyWhileTheSliderIsArmed) {
  arm_pass(M::kStage1);
  bm->slider_state = M::kPassDone;
  down_on(bm->slider_knob);
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_FREE);
  up();
  bm->slider_state = M::kSliderArmed;
  down_on(bm->slider_knob);
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_HELD);
  EXPECT_TRUE(played("button_tap.mp3"));
  EXPECT_EQ(bm->slider_sound_id, last_id("cream.mp3"));
  EXPECT_EQ(state_of(bm->slider_sound_id), State::paused);
  knob_to(420);  // the probe meets the foot spot
  EXPECT_EQ(state_of(bm->slider_sound_id), State::playing);
  knob_to(600);  // no spot here: the loop plays on
  EXPECT_EQ(state_of(bm->slider_sound_id), State::playing);
}

// Each spot hit counts, two in one move included; a spot gives 40 hits.
TEST_F(MassageTest, SpineSpotsCountEachHitAndRunDryAtFiftyFive) {
  arm_pass(M::kStage1);
  down_on(bm->slider_knob);
  knob_to(440);  // probe at 275: the two lowest spots
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 1);
  EXPECT_EQ(bm->cream_mask->opacity(), 2);
  EXPECT_EQ(bm->spine_spots[4]->opacity(), 250);
  EXPECT_EQ(bm->spine_spots[3]->opacity(), 250);

  for (int i = 0; i < 45; ++i) knob_to(i % 2 ? 420 : 421);  // the foot spot alone
  EXPECT_EQ(bm->spine_spots[4]->opacity(), 55);
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 20.5f) << "1 + 39 more hits of 0.5";
}

// Four spots can give only 80 %: the pass needs all five.
TEST_F(MassageTest, APassNeedsAllFiveSpineSpots) {
  arm_pass(M::kStage1);
  down_on(bm->slider_knob);
  for (int i = 0; i < 800; ++i) knob_to(420 + (i % 40) * 5);  // probe up to 450: never the top spot
  EXPECT_EQ(bm->spine_spots[0]->opacity(), 255);
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 80);
  EXPECT_EQ(bm->step_no, M::kStage1);
}

// Letting go keeps the pass's work; the slider hint shows meanwhile.
TEST_F(MassageTest, LettingGoOfTheKnobKeepsThePass) {
  arm_pass(M::kStage1);
  down_on(bm->slider_knob);
  for (float x = 420; x < 560; x += 5) knob_to(x);
  const float bar_then = bm->bar->percentage();
  const int id = bm->slider_sound_id;
  up();
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_FREE);
  EXPECT_EQ(state_of(id), State::stopped);
  EXPECT_TRUE(bm->hint_hand->is_visible());
  EXPECT_NEAR(bm->hint_hand->rotation(), -150, 0.01f);
  h.advance(1);
  EXPECT_FLOAT_EQ(bm->bar->percentage(), bar_then);
  EXPECT_GT(sweep_pass(), 0) << "picked up again, the pass goes on to its end";
  EXPECT_NE(bm->slider_sound_id, id) << "a new loop";
}

// The pass finish and the follow-up inside a stage, row by row.
TEST_F(MassageTest, PassInsideAStageRestsFiveSecondsThenArmsTheNextHand) {
  arm_pass(M::kStage1);
  engine::script_random({1, 0});  // sparkle 1, then "Amazing.mp3"
  ASSERT_GT(sweep_pass(), 0);
  EXPECT_EQ(bm->step_no, M::kStage1 + 1);
  EXPECT_EQ(bm->slider_state, M::kPassDone);
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_DONE);
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 100);
  EXPECT_FALSE(bm->massage_hands[0]->is_visible());
  for (Sprite* s : bm->spine_spots) EXPECT_EQ(s->opacity(), 255);
  EXPECT_EQ(state_of(bm->slider_sound_id), State::stopped);

  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(played("Change_Sound.mp3"));
  EXPECT_NE(h.first_by_picture("newParticles_2.plist"), nullptr);
  h.advance(1);  // 1.5 s: the slider is out
  EXPECT_FLOAT_EQ(bm->massage_slider->position().y, -300);
  h.advance(1.5);  // 3 s: praise, the slider comes back with a free knob
  EXPECT_TRUE(played("Amazing.mp3"));
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_FREE);
  EXPECT_FLOAT_EQ(bm->bar->percentage(), 0);
  h.advance(1);  // 4 s: the slider is in, yet still asleep
  EXPECT_FLOAT_EQ(bm->massage_slider->position().y, 0);
  down_on(bm->slider_knob);
  EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_FREE) << "not armed until 5 s";
  up();
  EXPECT_FALSE(bm->massage_hands[1]->is_visible());
  h.advance(1);
  EXPECT_EQ(bm->slider_state, M::kSliderArmed);
  EXPECT_TRUE(bm->massage_hands[1]->is_visible()) << "Hand_03 for pass 2";
  EXPECT_EQ(bm->step_no, M::kStage1 + 1);
}

// The two rising passes take a mask to 254, the falling ones to 1; the
// pictures left on the back wear to 0 over the stage.
TEST_F(MassageTest, AStageWorksItsProductInAndAway) {
  arm_pass(M::kStage1);
  bm->body_cream->set_opacity(255);
  for (int pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(advance_until([&] { return bm->slider_state == M::kSliderArmed; }, 6));
    ASSERT_GT(sweep_pass(), 0);
    if (pass == 1) { EXPECT_EQ(bm->cream_mask->opacity(), 254); }
  }
  EXPECT_EQ(bm->cream_mask->opacity(), 1);
  EXPECT_EQ(bm->body_cream->opacity(), 0);
  EXPECT_EQ(bm->step_no, M::kStage1 + 4);
}

// The stage ends: what comes in at 2 s, the step then and the hint at 3 s.
TEST_F(MassageTest, EachStageEndBringsTheNextProduct) {
  struct Row {
    int last_pass;
    std::vector<Node*> arriving;
    int ready;
    int hint_x;  // the hint's start x (0: the finale instead)
  };
  const Row rows[] = {
      {M::kStage1 + 3, {bm->potion_bottle_1}, M::kOpenBeaker, 119},
      {M::kStage2 + 3, {bm->potion_bottle_2}, M::kOpenBottle, 119},
      {M::kStage3 + 3, {bm->p_brush, bm->p_cream}, M::kPBrushDip, 110},
      {M::kStage4 + 3, {bm->g_brush, bm->g_cream}, M::kGBrushDip, 110},
      {M::kStage5 + 3, {}, M::kFinaleShown, 0},
  };
  arm_pass(M::kStage1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.last_pass);
    h.advance(5);
    bm->tool_tray->set_position({115.20f - 500, 259.61f});
    bm->step_no = r.last_pass;
    bm->slider_state = M::kSliderArmed;
    bm->massage_slider->set_position({0, -300});
    bm->sliderbar_Come(0);
    h.advance(1.1);
    std::vector<Vec2> from;
    for (Node* n : r.arriving) from.push_back(n->position());
    h.audio().clear_calls();
    ASSERT_GT(sweep_pass(), 0);
    EXPECT_EQ(bm->step_no, r.last_pass + 1);
    h.advance(2 - kFrameSlack);
    EXPECT_EQ(bm->step_no, r.last_pass + 1);
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(bm->step_no, r.ready);
    EXPECT_EQ(played("panel_come.mp3"), !r.arriving.empty());
    h.advance(1);
    for (size_t i = 0; i < r.arriving.size(); ++i)
      EXPECT_NEAR(r.arriving[i]->position().x, from[i].x + 500, 0.01f);
    if (r.hint_x) {
      EXPECT_TRUE(bm->hint_hand->is_visible());
      EXPECT_NEAR(bm->hint_hand->position().x, r.hint_x, 1);
      EXPECT_NEAR(bm->tool_tray->position().x, 115.20f, 0.01f);
    } else {
      EXPECT_TRUE(bm->next_button->is_visible()) << "the finale, 3 s after the last pass";
    }
    EXPECT_FLOAT_EQ(bm->massage_slider->position().y, -300) << "the slider stays out";
    EXPECT_EQ(bm->slider_knob->opacity(), OPACITY_DONE);
  }
  EXPECT_EQ(harness::describe_picture(bm->potion_bottle_1), "Empty_Bottle.png");
}

// randromparticle: random & 3 picks the sound and the burst, always at the
// third spine spot for 1 s at z 100.
TEST_F(MassageTest, PassSparkleFollowsItsRandomTable) {
  struct Row {
    uint32_t random;
    const char* sound;
    const char* file;
  };
  const Row rows[] = {{0, "coloring_selected.mp3", "newParticles_1.plist"},
                      {1, "Change_Sound.mp3", "newParticles_2.plist"},
                      {6, "coloring_selected.mp3", "newParticles_3.plist"},
                      {7, "Change_Sound.mp3", "newParticles_4.plist"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    h.audio().clear_calls();
    const size_t before = h.find_by_picture(r.file).size();
    engine::script_random({r.random});
    bm->randromparticle(0);
    EXPECT_EQ(h.audio().played_effects(), std::vector<std::string>{r.sound});
    const auto found = h.find_by_picture(r.file);
    ASSERT_EQ(found.size(), before + 1);
    auto* burst = dynamic_cast<engine::ParticleSystem*>(found.back());
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(near(burst->position(), {360, 380}));
    EXPECT_FLOAT_EQ(burst->duration(), 1);
    EXPECT_EQ(burst->local_z(), 100);
    EXPECT_FALSE(burst->auto_remove()) << "bursts stay in the scene";
  }
}

}  // namespace
}  // namespace massage_test
