// The second half of the bath: the rinse, towel, body shower, soap, sponge,
// second shower, dryer and comb; the hair towel on and off; the finale.
#include <gtest/gtest.h>

#include "bath_fixture.h"

namespace bath_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* BathView::*;
using B = BathView;

// Each rubbing step from its pick-up to the next ready value: the working
// point, the spot set, the final state of its sets and overlays, and the
// tool that comes next.
TEST_F(BathTest, EachRubStepCompletesWithItsFinalStateAndHandsOver) {
  struct Row {
    int step;
    SpritePtr button, in_hand;
    bool body;  // the body spots, else the hair spots
    Vec2 tip;
    const char* loop;
    std::function<void(BathView*)> before;  // the state the step starts from
    std::function<void(BathView*)> check;   // at the completion
    int next;
    double next_at;
    SpritePtr next_tool;  // null: none slides in
  };
  auto opacities = [](const auto& set, int want) {
    for (Sprite* s : set) EXPECT_EQ(s->opacity(), want);
  };
  const Row rows[] = {
      {B::kShowerRinse, &B::shower_button, &B::shower_in_hand, false, {0, 60}, "spa_shower.mp3",
       [](BathView* b) { b->conditioner_overlay->set_opacity(255); },
       [&](BathView* b) {
         opacities(b->water_drops, 255);
         EXPECT_EQ(b->conditioner_overlay->opacity(), 0);
         EXPECT_FALSE(b->shower_spray->is_visible());
       },
       B::kTowel, 4, &B::towel_button},
      {B::kTowel, &B::towel_button, &B::towel_in_hand, false, {}, "towel.mp3",
       [](BathView* b) { for (Sprite* d : b->water_drops) d->set_opacity(255); },
       [&](BathView* b) { opacities(b->water_drops, 0); }, B::kHairTowel, 4, &B::hair_towel_button},
      {B::kShowerBody, &B::shower_button, &B::shower_in_hand, true, {0, 60}, "spa_shower.mp3", {},
       [&](BathView* b) { opacities(b->body_drops, 255); }, B::kSoap, 4, &B::soap_button},
      {B::kSoap, &B::soap_button, &B::soap_in_hand, true, {}, "rubbing_soap.mp3",
       [](BathView* b) { for (Sprite* d : b->body_drops) d->set_opacity(255); },
       [&](BathView* b) {
         opacities(b->body_drops, 0);
         EXPECT_EQ(b->soap_overlay->opacity(), 255);
       },
       B::kSponge, 4, &B::sponge_button},
      {B::kSponge, &B::sponge_button, &B::sponge_in_hand, true, {}, "sponge.mp3",
       [](BathView* b) { b->shower_button->set_opacity(OPACITY_DONE); },
       [&](BathView* b) {
         EXPECT_EQ(b->sponge_overlay->opacity(), 255);
         EXPECT_EQ(b->shower_button->opacity(), OPACITY_FREE) << "free for the second body shower";
       },
       B::kShowerSoap, 4, &B::shower_button},
      {B::kShowerSoap, &B::shower_button, &B::shower_in_hand, true, {0, 60}, "spa_shower.mp3",
       [](BathView* b) {
         b->soap_overlay->set_opacity(255);
         b->sponge_overlay->set_opacity(255);
       },
       [&](BathView* b) {
         EXPECT_EQ(b->soap_overlay->opacity(), 0);
         EXPECT_EQ(b->sponge_overlay->opacity(), 0);
       },
       B::kTowelOff, 3, nullptr},
      {B::kDryer, &B::dryer_button, &B::dryer_in_hand, false, {-100, 40}, "hairDryerWorks.mp3", {},
       [](BathView* b) { EXPECT_FALSE(b->dryer_air->is_visible()); }, B::kHairOil, 4,
       &B::hair_oil_button},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    Sprite* button = bv->*r.button;
    Sprite* in_hand = bv->*r.in_hand;
    enter(r.step, {button});
    if (r.before) r.before(bv);
    down_on(button);
    EXPECT_FALSE(button->is_visible());
    EXPECT_TRUE(in_hand->is_visible());
    const int loop = last_id(r.loop);
    EXPECT_NE(loop, 0);
    EXPECT_EQ(state_of(loop), State::paused);
    const auto spots = r.body ? all(bv->body_spots) : all(bv->hair_spots);
    const int moves = rub(r.step, spots, r.tip);
    EXPECT_EQ(moves, 191) << "one counted hit a move; done past 95 %";
    EXPECT_EQ(bv->step_no, r.step + 1);
    EXPECT_EQ(state_of(loop), State::stopped);
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    EXPECT_FLOAT_EQ(bv->bar->percentage(), 100);
    for (Sprite* s : bv->rub_spots) EXPECT_EQ(s->opacity(), 255);
    r.check(bv);
    const double t0 = h.now();
    up();
    advance_to(t0 + 0.5 + kFrameSlack);
    EXPECT_FALSE(in_hand->is_visible());
    EXPECT_TRUE(button->is_visible());
    EXPECT_TRUE(played("coloring_selected.mp3"));
    advance_to(t0 + 3 + kFrameSlack);
    EXPECT_LT(button->position().x, 0) << "slid out";
    ASSERT_TRUE(advance_until([&] { return bv->step_no != r.step + 1; }, 5));
    EXPECT_EQ(bv->step_no, r.next);
    EXPECT_NEAR(h.now() - t0, r.next_at, kFrameSlack);
    if (r.next_tool) {
      EXPECT_GT((bv->*r.next_tool)->position().x, 0) << "the next tool is in";
      EXPECT_EQ((bv->*r.next_tool)->opacity(), OPACITY_FREE);
    }
    EXPECT_TRUE(bv->hint_hand->is_visible());
  }
}

// The towel and the soap bring a touched drop down to 50, the comb an oil
// drop to 55; the body shower raises a drop to 200; the soap lathers one
// step per counted spot.
TEST_F(BathTest, DropRulesStopAtTheirBounds) {
  struct Row {
    int step;
    SpritePtr button;
    std::array<Sprite*, 10> BathView::*drops;  // null: the oil drops
    int start, stop;
    Vec2 tip;
  };
  const Row rows[] = {
      {B::kTowel, &B::towel_button, &B::water_drops, 255, 50, {}},
      {B::kShowerBody, &B::shower_button, &B::body_drops, 0, 200, {0, 60}},
      {B::kSoap, &B::soap_button, &B::body_drops, 255, 50, {}},
      {B::kComb, &B::comb_button, nullptr, 255, 55, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    enter(r.step, {bv->*r.button});
    Sprite* drop = r.drops ? (bv->*r.drops)[2] : bv->oil_drops[0];
    drop->set_opacity(r.start);
    if (!r.drops) drop->set_scale(1);
    down_on(bv->*r.button);
    for (int i = 0; i < 60; ++i) probe_on(drop, r.tip);
    EXPECT_EQ(drop->opacity(), r.stop);
    EXPECT_EQ(bv->step_no, r.step) << "drops give no bar";
  }

  restart();
  enter(B::kSoap, {bv->soap_button});
  down_on(bv->soap_button);
  for (int i = 0; i < 50; ++i) probe_on(bv->body_spots[i % 2]);
  EXPECT_EQ(bv->soap_overlay->opacity(), 50);
  EXPECT_FLOAT_EQ(bv->bar->percentage(), 25);
}

// The hair towel is dropped on the hidden tied hair: the hair goes up under
// the towel, the tray jumps away and the shower comes back for the body.
// Let go anywhere else it flies home, free again.
TEST_F(BathTest, HairTowelWrapsTheHairAndBringsTheBodyShower) {
  enter(B::kHairTowel, {bv->hair_towel_button});
  down_on(bv->hair_towel_button);
  EXPECT_TRUE(bv->hair_towel_in_hand->is_visible());
  h.touch_move({600, 300});
  up();
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(bv->hair_towel_button->opacity(), OPACITY_FREE);
  EXPECT_FALSE(bv->hair_towel_in_hand->is_visible());

  bv->shower_button->set_opacity(OPACITY_DONE);
  const Vec2 tray = bv->tool_tray->position();
  down_on(bv->hair_towel_button);
  h.touch_move(Harness::center_of(bv->tied_hair));
  EXPECT_EQ(bv->step_no, B::kHairTowel + 1);
  EXPECT_TRUE(near(bv->tool_tray->position(), tray - Vec2{500, 0})) << "jumps, no move";
  EXPECT_FALSE(bv->open_hair->is_visible());
  EXPECT_TRUE(bv->tied_hair->is_visible());
  EXPECT_TRUE(bv->head_towel->is_visible());
  EXPECT_FALSE(bv->hair_towel_in_hand->is_visible());
  EXPECT_FALSE(bv->hair_towel_button->is_visible());
  EXPECT_EQ(bv->hair_towel_button->opacity(), OPACITY_DONE);
  EXPECT_EQ(bv->shower_button->opacity(), OPACITY_FREE);
  const double t0 = h.now();
  up();
  h.tap(Harness::center_of(bv->head_towel));
  EXPECT_TRUE(bv->head_towel->is_visible()) << "no tap before step 33";
  advance_to(t0 + 2 + kFrameSlack);
  EXPECT_TRUE(near(bv->shower_button->position(), {116.399338f, 72.112679f}));
  EXPECT_TRUE(near(bv->tool_tray->position(), tray));
  advance_to(t0 + 3 - kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kHairTowel + 1);
  advance_to(t0 + 3 + kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kShowerBody);
}

// A tap on the head towel at step 33 lets the hair down and brings the
// dryer; it plays the ear sound, not the pick-up click.
TEST_F(BathTest, TapOnTheHeadTowelLetsTheHairDown) {
  enter(B::kTowelOff, {});
  bv->open_hair->set_visible(false);
  bv->tied_hair->set_visible(true);
  bv->head_towel->set_visible(true);
  h.tap({100, 300});
  EXPECT_EQ(bv->step_no, B::kTowelOff) << "a tap beside the towel does nothing";
  const double t0 = h.now();
  h.tap(Harness::center_of(bv->head_towel));
  EXPECT_EQ(bv->step_no, B::kTowelOff + 1);
  EXPECT_TRUE(played("earOpen.mp3"));
  EXPECT_FALSE(played("button.mp3"));
  EXPECT_EQ(bv->head_towel->opacity(), OPACITY_HELD);
  EXPECT_FALSE(bv->head_towel->is_visible());
  EXPECT_FALSE(bv->tied_hair->is_visible());
  EXPECT_TRUE(bv->open_hair->is_visible());
  advance_to(t0 + 1.5 - kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kTowelOff + 1);
  advance_to(t0 + 1.5 + kFrameSlack);
  EXPECT_EQ(bv->step_no, B::kDryer);
  EXPECT_TRUE(near(bv->dryer_button->position(), {131.999329f, 92.845070f}));
}

// The dryer's air shows from the first move, hit or not, and vanishes when
// the bar passes 95; it is not hidden on release but goes with the dryer.
TEST_F(BathTest, DryerAirShowsFromTheFirstMove) {
  enter(B::kDryer, {bv->dryer_button});
  down_on(bv->dryer_button);
  h.touch_move({700, 100});
  EXPECT_TRUE(bv->dryer_air->is_visible());
  EXPECT_FLOAT_EQ(bv->bar->percentage(), 0);
  up();
  h.advance(0.3 + kFrameSlack);
  EXPECT_FALSE(bv->dryer_in_hand->is_visible());
  down_on(bv->dryer_button);
  rub(B::kDryer, all(bv->hair_spots), {-100, 40});
  EXPECT_EQ(bv->step_no, B::kDryer + 1);
  EXPECT_FALSE(bv->dryer_air->is_visible());
}

// The comb oils the hair; 0.5 s later the hair is put up, 3 s later the
// finale: confetti at z 0, Next shown, its burst and the cheer 1 s on.
TEST_F(BathTest, CombPutsTheHairUpAndTheFinaleShowsNext) {
  enter(B::kComb, {bv->comb_button});
  for (Sprite* d : bv->oil_drops) d->set_scale(1);
  down_on(bv->comb_button);
  rub(B::kComb, all(bv->hair_spots));
  EXPECT_EQ(bv->step_no, B::kDone);
  EXPECT_EQ(bv->oil_overlay->opacity(), 255);
  for (Sprite* d : bv->oil_drops) EXPECT_EQ(d->opacity(), 0);
  const double t0 = h.now();
  up();
  advance_to(t0 + 0.5 + kFrameSlack);
  EXPECT_FALSE(bv->open_hair->is_visible());
  EXPECT_FALSE(bv->oil_overlay->is_visible());
  EXPECT_TRUE(bv->tied_hair->is_visible());
  advance_to(t0 + 3 - kFrameSlack);
  EXPECT_FALSE(bv->next_button->is_visible());
  const size_t before = h.audio().played_effects().size();
  advance_to(t0 + 3 + kFrameSlack);
  EXPECT_TRUE(bv->next_button->is_visible());
  EXPECT_GT(h.audio().played_effects().size(), before);
  EXPECT_EQ(h.audio().played_effects().back(), "coloring_selected.mp3");
  const Node* confetti = h.first_by_picture("paperparticle.plist");
  ASSERT_NE(confetti, nullptr);
  EXPECT_EQ(confetti->local_z(), 0);
  EXPECT_TRUE(near(confetti->position(), {384, 1024}));
  advance_to(t0 + 4 + kFrameSlack);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  const Node* stars = h.first_by_picture("plimsor.plist");
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(near(stars->position(), bv->next_button->position()));

  // From the finale on only the navigation answers.
  bv->comb_button->set_opacity(OPACITY_FREE);
  down_on(bv->comb_button);
  EXPECT_EQ(bv->comb_button->opacity(), OPACITY_FREE);
  up();
}

}  // namespace
}  // namespace bath_test
