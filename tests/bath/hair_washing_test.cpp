// The first half of the bath: the two taps, the drop tools, the shower on
// the hair, the rub hand and the clock wait.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "bath_fixture.h"

namespace bath_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* BathView::*;
using B = BathView;

// Catches a tap that counts twice, a hot tap that answers early, water
// that grows to the wrong size, and a gel that never arrives.
TEST_F(BathTest, TheTwoTapsFillTheTubAndBringTheGel) {
  h.advance(1 + kFrameSlack);
  h.tap(Harness::center_of(bv->hot_tap));
  EXPECT_EQ(bv->hot_tap->opacity(), OPACITY_FREE) << "the hot tap waits for the cold one";
  h.tap(Harness::center_of(bv->cold_tap));
  EXPECT_EQ(bv->cold_tap->opacity(), OPACITY_HELD);
  EXPECT_FALSE(bv->hint_hand->is_visible());
  EXPECT_TRUE(bv->tap_stream->is_visible());
  const int tap_water = bv->tap_sound_id;
  EXPECT_EQ(tap_water, last_id("tapwater.mp3"));
  EXPECT_EQ(state_of(tap_water), State::playing);
  h.tap(Harness::center_of(bv->cold_tap));
  EXPECT_EQ(count_played("button_tap.mp3"), 1) << "a second tap does nothing";
  EXPECT_EQ(bv->step_no, B::kColdTap) << "the tap's opacity guards the step";

  h.advance(2 - kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kColdTap);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kHotTap);
  EXPECT_FLOAT_EQ(bv->cold_tap->rotation(), 360) << "one whole turn the short way";
  EXPECT_FLOAT_EQ(bv->bath_water->scale(), 0.8f);
  EXPECT_EQ(state_of(tap_water), State::stopped);
  EXPECT_FALSE(bv->tap_stream->is_visible());
  EXPECT_NEAR(bv->hint_hand->position().x, 111.599319f, 0.01f) << "hint on the hot tap";
  EXPECT_NEAR(bv->hint_hand->position().y, 555.690155f, 10.01f) << "jumping in place";
  h.advance(0.5);
  EXPECT_TRUE(played("Change_Sound.mp3"));

  h.tap(Harness::center_of(bv->hot_tap));
  EXPECT_EQ(bv->hot_tap->opacity(), OPACITY_HELD);
  EXPECT_NE(bv->tap_sound_id, tap_water) << "the hot tap runs its own loop";
  h.advance(2 + kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kHotTap + 1);
  EXPECT_FLOAT_EQ(bv->bath_water->scale(), 1);
  EXPECT_EQ(state_of(bv->tap_sound_id), State::stopped);
  h.advance(2 - 2 * kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kHotTap + 1);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kGel);
  EXPECT_TRUE(near(bv->gel_button->position(), {122.399330f, 128}));
  EXPECT_TRUE(near(bv->tool_tray->position(), {126, 50.478874f}));
  EXPECT_NEAR(bv->hint_hand->position().x, 134.399338f, 10) << "hint 3 from the tray";
  EXPECT_NEAR(bv->hint_hand->position().y, 115.380287f, 10);
}

// The four bottles are one mechanism with their own data: the drop happens
// on the first move that meets the hidden bottle, three drops fall to their
// landing points, the bottle flies home, the tool leaves and the next comes.
TEST_F(BathTest, EachDropToolPoursOnItsBottleAndHandsOver) {
  struct Row {
    int step;
    SpritePtr button, bottle;
    std::array<Sprite*, 3> BathView::*drops;
    Vec2 home;
    float landing_y[3];
    float landing_x;
    int next;
    double next_at;
    SpritePtr next_tool;  // in sight (visible) by then
  };
  const Row rows[] = {
      {B::kGel, &B::gel_button, &B::gel_bottle, &B::gel_drops, {122.399330f, 128},
       {240, 240, 240}, 639.599060f, B::kShowerHair, 6, &B::shower_button},
      {B::kShampoo, &B::shampoo_button, &B::shampoo_bottle, &B::shampoo_drops, {126, 137.014084f},
       {521.549316f, 581.549316f, 641.549316f}, 386.399170f, B::kShampooRub, 4, &B::rub_hand},
      {B::kConditioner, &B::conditioner_button, &B::conditioner_bottle, &B::conditioner_drops,
       {123.599327f, 117.183098f}, {521.549316f, 581.549316f, 641.549316f}, 386.399170f,
       B::kConditionerRub, 4, &B::rub_hand},
      {B::kHairOil, &B::hair_oil_button, &B::oil_bottle, &B::oil_drops, {123.599327f, 124.394371f},
       {521.549316f, 581.549316f, 641.549316f}, 386.399170f, B::kComb, 6, &B::comb_button},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    Sprite* button = bv->*r.button;
    Sprite* bottle = bv->*r.bottle;
    const auto& drops = bv->*r.drops;
    enter(r.step, {button});
    down_on(button);
    EXPECT_EQ(button->opacity(), OPACITY_HELD);
    EXPECT_TRUE(button->is_visible()) << "the finger carries the button itself";
    EXPECT_EQ(count_played("button.mp3"), 1);
    h.touch_move({600, 900});
    EXPECT_EQ(bv->step_no, r.step);
    EXPECT_FALSE(bottle->is_visible());
    h.touch_move(Harness::center_of(bottle));
    EXPECT_EQ(bv->step_no, r.step + 1);
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    EXPECT_FALSE(button->is_visible());
    EXPECT_TRUE(near(button->position(), r.home)) << "put back home at once";
    EXPECT_TRUE(bottle->is_visible());
    const double t0 = h.now();
    up();
    EXPECT_EQ(button->opacity(), OPACITY_DONE) << "a used tool is not sent home";

    advance_to(t0 + 1 + kFrameSlack);
    EXPECT_FLOAT_EQ(drops[0]->scale(), 1);
    EXPECT_FLOAT_EQ(drops[1]->scale(), 0);
    EXPECT_EQ(count_played("drop.mp3"), 1);
    advance_to(t0 + 3.5 + kFrameSlack);  // the last drop lands, the bottle is home, the button leaves
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(near(drops[k]->position(), {r.landing_x, r.landing_y[k]})) << k;
    EXPECT_EQ(count_played("drop.mp3"), 3);
    EXPECT_TRUE(played("return_tool.mp3"));
    EXPECT_FALSE(bottle->is_visible());
    EXPECT_TRUE(near(bottle->position(), r.home));
    EXPECT_TRUE(button->is_visible());
    EXPECT_TRUE(played("coloring_selected.mp3"));
    ASSERT_TRUE(advance_until([&] { return bv->step_no != r.step + 1; }, 7));
    EXPECT_EQ(bv->step_no, r.next);
    EXPECT_NEAR(h.now() - t0, r.next_at, kFrameSlack);
    EXPECT_TRUE((bv->*r.next_tool)->is_visible());
    EXPECT_GT((bv->*r.next_tool)->position().x, 0) << "in sight";
    EXPECT_TRUE(bv->hint_hand->is_visible());
    advance_to(t0 + 4.5 + kFrameSlack);
    EXPECT_TRUE(near(button->position(), r.home - Vec2{500, 0})) << "slid out";
  }
}

// A bottle let go away from its target flies home in 0.3 s and can be
// picked again only once its fade has ended; its hint starts again.
TEST_F(BathTest, DropToolLetGoAwayFliesHomeAndIsFreeOnlyAfterItsFade) {
  enter(B::kGel, {bv->gel_button});
  const Vec2 home = bv->gel_button->position();
  down_on(bv->gel_button);
  h.touch_move({500, 800});
  up();
  h.advance(0.3 - kFrameSlack);
  EXPECT_EQ(bv->gel_button->opacity(), OPACITY_HELD);
  h.touch_down(Harness::center_of(bv->gel_button));
  h.touch_up(Harness::center_of(bv->gel_button));
  EXPECT_EQ(count_played("button.mp3"), 1) << "not picked while it fades back";
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bv->gel_button->opacity(), OPACITY_FREE);
  EXPECT_TRUE(near(bv->gel_button->position(), home));
  EXPECT_TRUE(played("tool_back_to_place.mp3"));
  EXPECT_TRUE(bv->hint_hand->is_visible());
  EXPECT_TRUE(near(bv->hint_hand->position(), {134.399338f, 115.380287f}, 10)) << "hint 3";
  down_on(bv->gel_button);
  EXPECT_EQ(bv->gel_button->opacity(), OPACITY_HELD);
}

// The hair shower works 60 px above the finger: at step 6 a touched drop
// stops at 200 until the completion wets all ten; at step 12 a touched
// bubble stops at 55 until the completion rinses all fifteen, and the drops
// stay dry.
TEST_F(BathTest, HairShowerWetsTheDropsThenRinsesTheLather) {
  enter(B::kShowerHair, {bv->shower_button});
  down_on(bv->shower_button);
  EXPECT_FALSE(bv->shower_button->is_visible());
  EXPECT_TRUE(bv->shower_in_hand->is_visible());
  EXPECT_TRUE(bv->shower_spray->is_visible());
  EXPECT_EQ(state_of(bv->shower_sound_id), State::paused);
  Sprite* drop = bv->water_drops[3];
  for (int i = 0; i < 60; ++i) probe_on(drop, {0, 60});
  EXPECT_EQ(drop->opacity(), 200);
  EXPECT_EQ(bv->water_drops[9]->opacity(), 0);
  EXPECT_TRUE(near(bv->shower_spray->position(), Harness::center_of(drop)));
  EXPECT_TRUE(near(bv->shower_in_hand->position(), Harness::center_of(drop) - Vec2{0, 60}));
  rub(B::kShowerHair, all(bv->hair_spots), {0, 60});
  EXPECT_EQ(bv->step_no, B::kShowerHair + 1);
  for (Sprite* d : bv->water_drops) EXPECT_EQ(d->opacity(), 255);
  for (Sprite* s : bv->hair_spots) EXPECT_EQ(s->opacity(), 255);
  EXPECT_FALSE(bv->shower_spray->is_visible());
  EXPECT_EQ(state_of(bv->shower_sound_id), State::stopped);
  EXPECT_EQ(bv->shower_button->opacity(), OPACITY_DONE);
  EXPECT_FLOAT_EQ(bv->bar->percentage(), 100);
  up();
  h.advance(4 + kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kShampoo);
  EXPECT_GT(bv->shampoo_button->position().x, 0);

  restart();
  enter(B::kShowerLather, {bv->shower_button});
  for (Sprite* b : bv->hair_bubbles) b->set_opacity(255);
  down_on(bv->shower_button);
  Sprite* bubble = bv->hair_bubbles[4];
  for (int i = 0; i < 60; ++i) probe_on(bubble, {0, 60});
  EXPECT_EQ(bubble->opacity(), 55);
  rub(B::kShowerLather, all(bv->hair_spots), {0, 60});
  EXPECT_EQ(bv->step_no, B::kShowerLather + 1);
  for (Sprite* b : bv->hair_bubbles) EXPECT_EQ(b->opacity(), 0);
  for (Sprite* d : bv->water_drops) EXPECT_EQ(d->opacity(), 0);
}

// The shower let go brings back the gesture of its current use.
TEST_F(BathTest, ShowerLetGoRestartsTheHintOfItsUse) {
  struct Row {
    int step;
    Vec2 hint_start;
  };
  const Row rows[] = {{B::kShowerHair, {147.599304f, 75.718323f}},
                      {B::kShowerLather, {147.599304f, 75.718323f}},
                      {B::kShowerRinse, {147.599304f, 75.718323f}},
                      {B::kShowerBody, {135.599335f, 65.802818f}},
                      {B::kShowerSoap, {135.599335f, 65.802818f}}};
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    enter(r.step, {bv->shower_button});
    down_on(bv->shower_button);
    probe_on(bv->hair_spots[0], {0, 60});
    up();
    EXPECT_FALSE(bv->shower_spray->is_visible());
    EXPECT_EQ(state_of(bv->shower_sound_id), State::stopped);
    h.advance(0.3 + kFrameSlack);
    EXPECT_FALSE(bv->shower_in_hand->is_visible());
    EXPECT_TRUE(bv->shower_button->is_visible());
    EXPECT_EQ(bv->shower_button->opacity(), OPACITY_FREE);
    EXPECT_TRUE(near(bv->hint_hand->position(), r.hint_start, 10));
  }
}

// The hand is held in its box over the hair by four tests in turn (beyond
// a corner the x test, run last, wins and takes the finger's height); its
// hits are counted at the finger wherever the hand is held back.
TEST_F(BathTest, RubHandStaysInItsBoxAndCountsAtTheFinger) {
  struct Row {
    const char* label;
    Vec2 finger, hand;
  };
  const Row rows[] = {
      {"inside", {400, 600}, {400, 600}},
      {"above", {400, 800}, {400, 714}},
      {"below", {400, 300}, {400, 501}},
      {"right", {600, 600}, {449, 600}},
      {"left", {200, 600}, {313, 600}},
      {"above right", {600, 800}, {449, 800}},
      {"below left", {100, 100}, {313, 100}},
  };
  enter(B::kShampooRub, {});
  bv->rub_hand->set_visible(true);
  down_on(bv->rub_hand);
  EXPECT_EQ(bv->rub_hand->opacity(), OPACITY_HELD);
  EXPECT_EQ(state_of(bv->hand_sound_id), State::paused);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    h.touch_move(r.finger);
    EXPECT_TRUE(near(bv->rub_hand->position(), r.hand));
    EXPECT_TRUE(near(bv->hand_probe->position(), r.finger));
  }
  // A spot beyond the hand's reach still counts under the finger.
  bv->hair_spots[0]->set_position({600, 650});
  const float bar = bv->bar->percentage();
  const int budget = bv->hair_spots[0]->opacity();
  probe_on(bv->hair_spots[0]);
  EXPECT_EQ(bv->hair_spots[0]->opacity(), budget - 5);
  EXPECT_FLOAT_EQ(bv->bar->percentage(), bar + 0.5f);
  EXPECT_TRUE(near(bv->rub_hand->position(), {449, 650}));
  EXPECT_EQ(state_of(bv->hand_sound_id), State::playing);
}

// Step 10: a rubbed bubble stops at 230, a wiped shampoo drop at 55; the
// completion sets the lather full, the drops and the hair drops to 0, and
// the hand let go earlier stays where it was let go.
TEST_F(BathTest, ShampooRubLathersTheHairAndTheHandStaysWhereLetGo) {
  enter(B::kShampooRub, {});
  bv->rub_hand->set_visible(true);
  for (Sprite* d : bv->shampoo_drops) {
    d->set_scale(1);
    d->set_position({386.399170f, 581.549316f});
  }
  for (Sprite* d : bv->water_drops) d->set_opacity(255);
  down_on(bv->rub_hand);
  Sprite* bubble = bv->hair_bubbles[8];
  for (int i = 0; i < 60; ++i) probe_on(bubble);
  EXPECT_EQ(bubble->opacity(), 230);
  EXPECT_EQ(bv->shampoo_drops[0]->opacity(), 55);
  const Vec2 let_go = bv->rub_hand->position();
  up();
  EXPECT_EQ(state_of(bv->hand_sound_id), State::stopped);
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(bv->rub_hand->position(), let_go));
  EXPECT_EQ(bv->rub_hand->opacity(), OPACITY_FREE);
  EXPECT_TRUE(near(bv->hint_hand->position(), {388.799194f, 472.338074f}, 10)) << "hint 5";
  EXPECT_TRUE(played("tool_back_to_place.mp3"));

  down_on(bv->rub_hand);
  const float before = bv->bar->percentage();
  rub(B::kShampooRub, all(bv->hair_spots));
  EXPECT_GT(before, 0) << "what the hand did before stays";
  EXPECT_EQ(bv->step_no, B::kShampooRub + 1);
  for (Sprite* b : bv->hair_bubbles) EXPECT_EQ(b->opacity(), 255);
  for (Sprite* d : bv->shampoo_drops) EXPECT_EQ(d->opacity(), 0);
  for (Sprite* d : bv->water_drops) EXPECT_EQ(d->opacity(), 0);
  EXPECT_FALSE(bv->rub_hand->is_visible());
  EXPECT_EQ(bv->shower_button->opacity(), OPACITY_FREE) << "the shower is free for the lather";
  const Vec2 left_at = bv->rub_hand->position();
  const float bar_in = bv->bar_frame->position().x;
  const double t0 = h.now();
  up();
  advance_to(t0 + 2 - kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kShampooRub + 1);
  advance_to(t0 + 2 + kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kShowerLather);
  EXPECT_TRUE(near(bv->shower_button->position(), {116.399338f, 72.112679f}));
  advance_to(t0 + 3 + kFrameSlack);
  EXPECT_FLOAT_EQ(bv->bar_frame->position().x, bar_in) << "out at 1 s, back at 2 s";
  EXPECT_FLOAT_EQ(bv->bar->percentage(), 0);
  EXPECT_EQ(bv->rub_hand->opacity(), OPACITY_FREE);
  EXPECT_FALSE(bv->rub_hand->is_visible());
  EXPECT_TRUE(near(bv->rub_hand->position(), left_at)) << "it shows there for the conditioner";
}

// Under the rubbing hand a shampoo or conditioner drop loses 5 a hit while
// it stands at 56 or more: 255 goes to 250 and 245, 56 to 51 and no lower,
// and 55 is left alone.
TEST_F(BathTest, EachHitUnderTheHandTakesFiveFromADropAtFiftySixOrMore) {
  struct Row {
    int step;
    std::array<Sprite*, 3> BathView::*drops;
  };
  const Row rows[] = {{B::kShampooRub, &B::shampoo_drops},
                      {B::kConditionerRub, &B::conditioner_drops}};
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    enter(r.step, {});
    bv->rub_hand->set_visible(true);
    const auto& drops = bv->*r.drops;
    const int start[3] = {255, 56, 55};
    for (int k = 0; k < 3; ++k) {
      drops[k]->set_scale(1);
      drops[k]->set_position({386.399170f, 581.549316f});
      drops[k]->set_opacity(start[k]);
    }
    down_on(bv->rub_hand);
    probe_on(drops[0]);
    EXPECT_EQ(drops[0]->opacity(), 250);
    EXPECT_EQ(drops[1]->opacity(), 51);
    EXPECT_EQ(drops[2]->opacity(), 55);
    probe_on(drops[0], {1, 0});
    EXPECT_EQ(drops[0]->opacity(), 245);
    EXPECT_EQ(drops[1]->opacity(), 51);
    EXPECT_EQ(drops[2]->opacity(), 55);
    up();
  }
}

// Step 16 leads into the clock wait: every effect stops 7.6 s after the
// rub, the shower is back and step 19 begins 11 s after it.
TEST_F(BathTest, ConditionerRubLeadsThroughTheClockWaitToTheRinse) {
  enter(B::kConditionerRub, {});
  bv->rub_hand->set_visible(true);
  down_on(bv->rub_hand);
  for (int i = 0; i < 10; ++i) probe_on(bv->hair_spots[i % 5]);
  EXPECT_EQ(bv->conditioner_overlay->opacity(), 10) << "one step per counted spot";
  const int moves = rub(B::kConditionerRub, all(bv->hair_spots));
  EXPECT_EQ(moves, 191 - 10) << "each move on a fresh spot counts once; done past 95 %";
  EXPECT_EQ(bv->step_no, B::kConditionerRub + 1);
  EXPECT_EQ(bv->conditioner_overlay->opacity(), 255);
  const float bar_in = bv->bar_frame->position().x;
  const double t0 = h.now();
  up();
  advance_to(t0 + 2 + kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kClockWait);
  EXPECT_EQ(bv->rub_hand->opacity(), OPACITY_FREE);
  advance_to(t0 + 0.5 + 1.2 + kFrameSlack);  // the clock is in and ticks
  EXPECT_EQ(state_of(bv->clock_sound_id), State::playing);
  EXPECT_FLOAT_EQ(bv->clock_layer->position().x, 0);
  advance_to(t0 + 7);
  engine::script_random({0});
  bv->appreciate_sound(0);
  const int praise = last_id("Amazing.mp3");
  advance_to(t0 + 0.5 + 7.1 - kFrameSlack);
  EXPECT_EQ(state_of(praise), State::playing);
  advance_to(t0 + 0.5 + 7.1 + kFrameSlack);
  EXPECT_EQ(state_of(praise), State::stopped) << "every effect stops, not only the tick";
  EXPECT_EQ(state_of(bv->clock_sound_id), State::stopped);
  h.tap(Harness::center_of(bv->rub_hand));
  EXPECT_EQ(bv->rub_hand->opacity(), OPACITY_FREE) << "the wait answers no touch";
  advance_to(t0 + 11 - kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kClockWait);
  EXPECT_EQ(bv->shower_button->opacity(), OPACITY_FREE);
  advance_to(t0 + 11 + kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kShowerRinse);
  EXPECT_TRUE(near(bv->shower_button->position(), {116.399338f, 72.112679f}));
  EXPECT_FLOAT_EQ(bv->clock_layer->position().x, -1000);
  EXPECT_FLOAT_EQ(bv->bar_frame->position().x, bar_in) << "out at 1 s, back 10 s after";
  EXPECT_FLOAT_EQ(bv->bar->percentage(), 0);
}

}  // namespace
}  // namespace bath_test
