// BathView's ways off the screen and the touch-ended table: the back key
// and home open the spa exit pop-up, Next only after the finale, and every
// held tool goes home when the touch ends.
#include <gtest/gtest.h>

#include "bath_fixture.h"
#include "game/shell/Exit_PopUp_Ad_View.h"

namespace bath_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* BathView::*;
using B = BathView;

const Node* popup_of(const BathView* bv) {
  for (const Node* n : bv->children())
    if (dynamic_cast<const Exit_PopUp_Ad_View*>(n)) return n;
  return nullptr;
}

// The back key and the home button each open the spa pop-up at z 100 and
// freeze the screen; while one is open neither opens another, and home
// still clicks.
TEST_F(BathTest, BackKeyAndHomeOpenTheSpaExitPopUp) {
  SharedState::open_check = 1;
  h.advance(2);
  h.key();
  h.tap(Harness::center_of(bv->home_button));
  EXPECT_TRUE(played("button_touch.mp3")) << "home still clicks";
  EXPECT_EQ(popup_of(bv), nullptr);
  EXPECT_FALSE(h.stage().is_paused());

  struct Row {
    const char* label;
    bool by_key;
  };
  for (const Row& r : {Row{"back key", true}, Row{"home", false}}) {
    SCOPED_TRACE(r.label);
    h.stage().resume();  // as the last pop-up's Yes would
    restart();
    h.advance(2);
    h.audio().clear_calls();
    if (r.by_key) {
      h.key();
    } else {
      h.tap(Harness::center_of(bv->home_button));
      EXPECT_EQ(count_played("button_touch.mp3"), 1);
    }
    const Node* popup = popup_of(bv);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->local_z(), 100);
    EXPECT_TRUE(h.stage().is_paused());
    EXPECT_TRUE(h.audio().is_music_paused());
    EXPECT_EQ(SharedState::open_check, 1);
    const size_t children = bv->children().size();
    h.key();
    h.tap(Harness::center_of(bv->home_button));
    EXPECT_EQ(bv->children().size(), children) << "no second pop-up";
  }
}

// Next is hidden and ignored until the finale; then one touch stores
// LEVELNO 4, marks it 254 and leaves for the loading screen once.
TEST_F(BathTest, NextAnswersOnlyAfterTheFinaleAndOnlyOnce) {
  h.advance(2);
  h.tap(Harness::center_of(bv->next_button));
  EXPECT_EQ(SharedState::LEVELNO, 0);
  EXPECT_EQ(bv->next_button->opacity(), OPACITY_FREE);
  EXPECT_FALSE(played("button_touch.mp3"));

  bv->step_no = B::kDone;
  bv->handaction(B::kFinale);
  h.advance(1 + kFrameSlack);
  h.audio().clear_calls();
  const Vec2 next = Harness::center_of(bv->next_button);
  h.tap(next);
  h.tap(next);
  EXPECT_EQ(count_played("button_touch.mp3"), 1);
  EXPECT_EQ(bv->next_button->opacity(), OPACITY_HELD);
  EXPECT_EQ(SharedState::LEVELNO, 4);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  const auto& changes = h.scene_changes();
  EXPECT_EQ(std::count(changes.begin(), changes.end(), "loading_screen"), 1);
}

// Touch ended tests twelve tools for 254 whatever the step: each goes home
// in 0.3 s (the in-hand picture onto its button, or the bottle itself to
// its home, the hand where it is), its loop stops, it is free again and its
// hint starts.
TEST_F(BathTest, TouchEndedSendsEachHeldToolHome) {
  struct Row {
    int step;
    SpritePtr button, flier;  // flier null: the button itself moves
    int* (*loop)(BathView*);  // null: no loop
    Vec2 hint_start;
  };
  const Vec2 hair{147.599304f, 75.718323f}, body{135.599335f, 65.802818f};
  const Row rows[] = {
      {B::kComb, &B::comb_button, &B::comb_in_hand, [](B* b) { return &b->comb_sound_id; }, hair},
      {B::kDryer, &B::dryer_button, &B::dryer_in_hand, [](B* b) { return &b->dryer_sound_id; }, hair},
      {B::kSponge, &B::sponge_button, &B::sponge_in_hand, [](B* b) { return &b->sponge_sound_id; }, body},
      {B::kSoap, &B::soap_button, &B::soap_in_hand, [](B* b) { return &b->soap_sound_id; }, body},
      {B::kHairTowel, &B::hair_towel_button, &B::hair_towel_in_hand, nullptr, hair},
      {B::kTowel, &B::towel_button, &B::towel_in_hand, [](B* b) { return &b->towel_sound_id; }, hair},
      {B::kShampooRub, &B::rub_hand, nullptr, [](B* b) { return &b->hand_sound_id; }, {388.799194f, 472.338074f}},
      {B::kConditioner, &B::conditioner_button, nullptr, nullptr, hair},
      {B::kHairOil, &B::hair_oil_button, nullptr, nullptr, hair},
      {B::kShampoo, &B::shampoo_button, nullptr, nullptr, hair},
      {B::kShowerBody, &B::shower_button, &B::shower_in_hand, [](B* b) { return &b->shower_sound_id; }, body},
      {B::kGel, &B::gel_button, nullptr, nullptr, {134.399338f, 115.380287f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    Sprite* button = bv->*r.button;
    enter(r.step, {});
    if (button->position().x < 0) button->set_position(button->position() + Vec2{500, 0});
    if (r.step == B::kShampooRub) button->set_visible(true);
    const Vec2 home = button->position();
    down_on(button);
    ASSERT_EQ(button->opacity(), OPACITY_HELD);
    h.touch_move({640, 880});  // clear of every target
    const Vec2 let_go = button->position();
    up();
    if (r.loop) {
      EXPECT_EQ(state_of(*r.loop(bv)), State::stopped);
    }
    h.advance(0.3 + kFrameSlack);
    EXPECT_TRUE(played("tool_back_to_place.mp3"));
    EXPECT_EQ(button->opacity(), OPACITY_FREE);
    EXPECT_TRUE(button->is_visible());
    if (r.flier) {
      EXPECT_FALSE((bv->*r.flier)->is_visible());
      EXPECT_TRUE(near((bv->*r.flier)->position(), home));
    } else if (r.step == B::kShampooRub) {
      EXPECT_TRUE(near(button->position(), let_go)) << "the hand stays where it was let go";
    } else {
      EXPECT_TRUE(near(button->position(), home));
    }
    EXPECT_TRUE(bv->hint_hand->is_visible());
    EXPECT_TRUE(near(bv->hint_hand->position(), r.hint_start, 10));
  }
}

}  // namespace
}  // namespace bath_test
