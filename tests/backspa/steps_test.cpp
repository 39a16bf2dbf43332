// What moving touches do in the back spa's work steps: the steamer, the
// bottles, rubbing, the acne laser, the shower and towel, the hot stones.
#include <cmath>

#include "backspa_fixture.h"

namespace backspa_test {
namespace {

using State = RecordingAudio::State;

// The counter falls 3 a hitting move and ends exactly at 9: 82 hits; moves
// that miss do not count; the steam goes on after the finger is lifted.
TEST_F(BackspaTest, SteamEndsOnTheEightySecondHittingMove) {
  play_to(S::kSteamer);
  const Vec2 on = Harness::center_of(v->steam_overlay);
  const Vec2 off{700, 900};
  h.touch_down(off);
  int hits = 0;
  for (; hits < 10; ++hits) {
    h.touch_move(on + Vec2{hits % 2 ? 10.f : -10.f, 0});
    h.touch_move(off);
  }
  EXPECT_EQ(v->steam_overlay->opacity(), 255 - 3 * 10);
  up();
  EXPECT_EQ(state_of(v->steam_sound_id), State::playing) << "the steam keeps going";
  EXPECT_TRUE(v->steam_particles->is_visible());
  h.touch_down(off);
  while (v->step_no == S::kSteamer && hits < 200) {
    h.touch_move(on + Vec2{hits % 2 ? 10.f : -10.f, 0});
    ++hits;
  }
  up();
  EXPECT_EQ(hits, 82);
  EXPECT_EQ(v->step_no, S::kSteamer + 1);
  EXPECT_EQ(v->steam_overlay->opacity(), 0);
  EXPECT_EQ(state_of(v->steam_sound_id), State::stopped);
  EXPECT_FALSE(v->steam_particles->is_visible());
  const Vec2 steamer_at = v->steamer->position();
  h.advance(1.5 + kFrameSlack);
  EXPECT_TRUE(near(v->steamer->position(), steamer_at + Vec2{1000, 0})) << "gone right by 1.5 s";
  EXPECT_GT(v->cleanser_button->position().x, -384.8f) << "the cleanser is coming";
  h.advance(0.5 - 2 * kFrameSlack);
  EXPECT_EQ(v->step_no, S::kSteamer + 1);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(v->step_no, S::kCleanser);
  EXPECT_TRUE(near(v->cleanser_button->position(), {115.2f, 347.94f}));
  EXPECT_TRUE(near(v->tool_tray->position(), {115.2f, 259.61f}));
}

// Only the steamer keeps to its strip; its tip and steam stay at the finger.
TEST_F(BackspaTest, SteamerKeepsToItsStripWhileItsTipFollowsTheFinger) {
  play_to(S::kSteamer);
  struct Row {
    Vec2 finger, steamer;
  } rows[] = {
      {{300, 400}, {524, 400}}, {{600, 200}, {600, 295}}, {{600, 700}, {600, 562}},
      {{100, 100}, {524, 295}}, {{523, 294}, {523, 294}}, {{600, 563}, {600, 563}},
  };
  h.touch_down({700, 900});
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "finger " << r.finger.x << ", " << r.finger.y);
    h.touch_move(r.finger);
    EXPECT_TRUE(near(v->steamer->position(), r.steamer));
    EXPECT_TRUE(near(v->steamer_tip->position(), r.finger));
    EXPECT_TRUE(near(v->steam_particles->position(), r.finger));
  }
  const int before = v->steam_overlay->opacity();
  h.touch_move({230, 300});  // far left of the steamer's strip, but over the back
  EXPECT_EQ(v->steam_overlay->opacity(), before - 3);
  up();
}

// The cleanser's drops fall one a second; the bottle goes home at 3 s, the
// button leaves at 3.5 s, the hand shows at 4.5 s and step 6 comes at 5 s.
TEST_F(BackspaTest, CleanserBottleDripsThreeDropsThenHandsOverToTheHand) {
  play_to(S::kCleanser);
  settle(v->cleanser_button);
  drag_to(v->cleanser_button, Harness::center_of(v->cleanser_bottle));
  EXPECT_EQ(v->step_no, S::kCleanser + 1);
  EXPECT_EQ(v->cleanser_button->opacity(), OPACITY_DONE);
  EXPECT_FALSE(v->cleanser_button->is_visible());
  EXPECT_TRUE(v->cleanser_bottle->is_visible());
  EXPECT_TRUE(near(v->cleanser_button->position(), {115.2f, 347.94f})) << "back on the tray, hidden";
  h.audio().clear_calls();
  h.advance(1.0 + kFrameSlack);
  EXPECT_EQ(v->cleanser_drops[0]->scale(), 1);
  EXPECT_EQ(v->cleanser_drops[1]->scale(), 0);
  h.advance(2.0);  // 3 s
  EXPECT_EQ(count_played("drop.mp3"), 3);
  EXPECT_TRUE(near(v->cleanser_drops[0]->position(), {354.0f, 290.25f}));
  EXPECT_TRUE(near(v->cleanser_drops[1]->position(), {354.0f, 365.07f}));
  EXPECT_TRUE(v->cleanser_bottle->is_visible());
  h.advance(0.5);  // 3.5 s
  EXPECT_FALSE(v->cleanser_bottle->is_visible());
  EXPECT_TRUE(played("return_tool.mp3"));
  h.advance(0.5);  // 4 s
  EXPECT_TRUE(near(v->cleanser_drops[2]->position(), {354.0f, 443.49f}));
  EXPECT_TRUE(v->cleanser_button->is_visible());
  EXPECT_LT(v->cleanser_button->position().x, 115.2f) << "on its way out";
  EXPECT_FALSE(v->massage_hand->is_visible());
  h.advance(0.5);  // 4.5 s
  EXPECT_TRUE(v->massage_hand->is_visible());
  EXPECT_TRUE(near(v->progress_bar->position(), {662.4f, 435.38f})) << "the bar is in";
  EXPECT_EQ(v->step_no, S::kCleanser + 1);
  h.advance(0.5);  // 5 s
  EXPECT_EQ(v->step_no, S::kCleanserRub);
}

// A probe over two fresh spots counts twice; a spot spent below 6 counts no
// more; the hand stays on its line while the tip rubs under the finger.
TEST_F(BackspaTest, RubbingCountsEachSpotUnderTheProbeAndSpendsItsBudget) {
  play_to(S::kCleanserRub);
  Sprite* s1 = v->rub_spots[1];
  Sprite* s2 = v->rub_spots[2];
  const Vec2 between = (Harness::center_of(s1) + Harness::center_of(s2)) * 0.5f;
  down_on(v->massage_hand);
  h.touch_move(between);
  EXPECT_FLOAT_EQ(v->progress_fill->percentage(), 1.0f);
  EXPECT_EQ(v->cleanser_mask->opacity(), 2);
  EXPECT_EQ(s1->opacity(), 250);
  EXPECT_EQ(s2->opacity(), 250);
  EXPECT_TRUE(near(v->hand_tip->position(), between));
  EXPECT_EQ(state_of(v->massage_sound_id), State::playing);

  const Vec2 spot0 = Harness::center_of(v->rub_spots[0]);
  for (int i = 0; i < 50; ++i) h.touch_move(spot0 + Vec2{i % 2 ? 1.f : -1.f, 0});
  EXPECT_EQ(v->rub_spots[0]->opacity(), 5);
  const float bar = v->progress_fill->percentage();
  h.touch_move(spot0);
  EXPECT_EQ(v->rub_spots[0]->opacity(), 5) << "spent";
  EXPECT_FLOAT_EQ(v->progress_fill->percentage(), bar);

  struct Row {
    float finger_y, hand_y;
  } rows[] = {{600, 504}, {505, 505}, {420, 420}, {335, 335}, {200, 336}};
  for (const Row& r : rows) {
    h.touch_move({100, r.finger_y});
    EXPECT_TRUE(near(v->massage_hand->position(), {364, r.hand_y})) << r.finger_y;
  }
  up();
}

// Completion: the bar ends above 95 before it is set to 100, the spots are
// fresh again and the step's own settings are made at once.
TEST_F(BackspaTest, RubStepCompletesAboveNinetyFiveWithItsOwnSettings) {
  play_to(S::kCleanserRub);
  const int moves = rub_with(v->massage_hand, spots(), [&] { return v->step_no != S::kCleanserRub; });
  EXPECT_EQ(moves, 191);
  EXPECT_EQ(v->step_no, S::kCleanserRub + 1);
  EXPECT_EQ(v->progress_fill->percentage(), 100);
  for (Sprite* s : v->rub_spots) EXPECT_EQ(s->opacity(), 255);
  for (Sprite* d : v->cleanser_drops) EXPECT_EQ(d->opacity(), 0);
  EXPECT_EQ(v->cleanser_mask->opacity(), 255);
  EXPECT_EQ(v->massage_hand->opacity(), OPACITY_DONE);
  EXPECT_FALSE(v->massage_hand->is_visible());
  EXPECT_FALSE(v->hint_hand->is_visible());
  EXPECT_EQ(state_of(v->massage_sound_id), State::stopped);
  h.advance(3 + kFrameSlack);
  EXPECT_EQ(v->cleanser_mask->opacity(), 0) << "the foam fades in 3 s";
  EXPECT_EQ(v->massage_hand->opacity(), OPACITY_FREE) << "free for the next hand step";
}

// The brush slides out 500 left of where the finger finished the step.
TEST_F(BackspaTest, BrushLeavesFiveHundredLeftOfWhereTheStepFinished) {
  play_to(S::kMaskBrush);
  rub_with(v->mask_brush, spots(), [&] { return v->step_no != S::kMaskBrush; });
  const Vec2 finished = v->mask_brush->position();
  EXPECT_EQ(v->resurfacing_mask->opacity(), 255);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(v->mask_brush->position(), {139.2f, 370.48f})) << "at rest";
  h.advance(1.5);
  EXPECT_TRUE(near(v->mask_brush->position(), finished - Vec2{500, 0}));
  EXPECT_TRUE(v->massage_hand->is_visible());
  EXPECT_EQ(v->step_no, S::kMaskRub);
}

// The shower wets 60 above the finger and raises the drop of each spot hit;
// the towel then dries the drops one step a hit, the bar ending the step.
TEST_F(BackspaTest, ShowerRaisesTheDropsAndTheTowelDriesThem) {
  play_to(S::kShower);
  settle(v->shower_button);
  down_on(v->shower_button);
  const Vec2 spot3 = Harness::center_of(v->rub_spots[3]);
  h.touch_move(spot3 - Vec2{0, 60});
  EXPECT_TRUE(near(v->shower->position(), spot3 - Vec2{0, 60}));
  EXPECT_TRUE(near(v->tool_tip->position(), spot3));
  EXPECT_TRUE(near(v->shower_particles->position(), spot3));
  EXPECT_TRUE(v->shower_particles->is_visible());
  EXPECT_EQ(v->water_drops[3]->opacity(), 1);
  EXPECT_EQ(v->water_drops[0]->opacity(), 0);
  EXPECT_EQ(v->clay_mask_set->opacity(), 254);
  up();
  play_to(S::kDropsTowel);
  for (Sprite* d : v->water_drops) EXPECT_EQ(d->opacity(), 255) << "the shower leaves every drop";

  settle(v->towel_button_2);
  down_on(v->towel_button_2);
  const Vec2 drop0 = Harness::center_of(v->water_drops[0]);
  for (int i = 0; i < 190; ++i) h.touch_move(drop0 + Vec2{i % 2 ? 1.f : -1.f, 0});
  EXPECT_EQ(v->water_drops[0]->opacity(), 255 - 190);
  EXPECT_EQ(v->water_drops[1]->opacity(), 255);
  EXPECT_EQ(v->rub_spots[0]->opacity(), 255) << "the towel spends the drops, not the spots";
  EXPECT_EQ(v->step_no, S::kDropsTowel);
  h.touch_move(drop0);
  EXPECT_EQ(v->step_no, S::kDropsTowel + 1);
  for (Sprite* d : v->water_drops) EXPECT_EQ(d->opacity(), 0);
  up();
}

// One spot per pick-up: the remover rests at the spot's zap point, is used
// up for 2 s (a release then does nothing) and comes back free at 2.3 s.
TEST_F(BackspaTest, AcneRemoverZapsOneSpotAndComesBackForTheNext) {
  play_to(S::kAcne);
  for (Sprite* m : v->target_marker) EXPECT_TRUE(m->is_visible());
  settle(v->acne_remover_button);
  drag_to(v->acne_remover_button, finger_for_acne(v->acne_spots[4]), 6, false);
  EXPECT_EQ(v->acne_count, 1);
  EXPECT_EQ(v->acne_spots[4]->opacity(), OPACITY_HELD);
  EXPECT_EQ(v->acne_remover_button->opacity(), OPACITY_DONE);
  EXPECT_FALSE(v->target_marker[4]->is_visible());
  EXPECT_TRUE(near(v->acne_remover->position(), Backspaview::zap_points[4]));
  EXPECT_EQ(state_of(v->laser_sound_id), State::playing);
  h.touch_move(finger_for_acne(v->acne_spots[5]));  // later moves of the drag do nothing
  EXPECT_EQ(v->acne_spots[5]->opacity(), OPACITY_FREE);
  up();
  EXPECT_TRUE(near(v->acne_remover->position(), Backspaview::zap_points[4])) << "no way home";
  h.advance(1 + kFrameSlack);
  EXPECT_EQ(v->acne_spots[4]->scale(), 0);
  h.advance(1);  // 2 s
  EXPECT_EQ(state_of(v->laser_sound_id), State::stopped);
  EXPECT_NE(h.first_by_picture("plimsor.plist"), nullptr);
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(v->acne_remover_button->opacity(), OPACITY_FREE);
  EXPECT_TRUE(v->acne_remover_button->is_visible());
  EXPECT_FALSE(v->acne_remover->is_visible());
  EXPECT_TRUE(v->hint_hand->is_visible());

  // A zapped spot is not zapped again.
  drag_to(v->acne_remover_button, finger_for_acne(v->acne_spots[4]), 6, false);
  EXPECT_EQ(v->acne_count, 1);
  EXPECT_EQ(v->acne_remover_button->opacity(), OPACITY_HELD);
  up();
}

// While the remover fades back free (2 s to 2.3 s after a zap) it passes the
// held value; a finger down away from it is no pick-up: moved over the next
// spot it zaps nothing, and a plain tap sends nothing home.
TEST_F(BackspaTest, StrayFingerWhileTheRemoverFadesBackDoesNothing) {
  play_to(S::kAcne);
  const Vec2 stray{745, 500};
  settle(v->acne_remover_button);
  drag_to(v->acne_remover_button, finger_for_acne(v->acne_spots[0]));
  ASSERT_TRUE(advance_until([&] { return v->acne_remover_button->opacity() == OPACITY_HELD; }, 3));
  h.audio().clear_calls();
  h.touch_down(stray);
  h.touch_move(finger_for_acne(v->acne_spots[1]));
  h.touch_up(stray);
  EXPECT_EQ(v->acne_count, 1);
  EXPECT_EQ(v->acne_spots[1]->opacity(), OPACITY_FREE);

  ASSERT_TRUE(wait_free(v->acne_remover_button));
  drag_to(v->acne_remover_button, finger_for_acne(v->acne_spots[1]));
  ASSERT_EQ(v->acne_count, 2);
  ASSERT_TRUE(advance_until([&] { return v->acne_remover_button->opacity() == OPACITY_HELD; }, 3));
  h.audio().clear_calls();
  h.tap(stray);
  EXPECT_FALSE(played(spa::kToolBack));
  EXPECT_FALSE(played(spa::kPickUp));
  EXPECT_TRUE(h.audio().calls().empty()) << "the laser's loop is left alone";
  ASSERT_TRUE(wait_free(v->acne_remover_button));
  EXPECT_EQ(v->acne_remover_button->opacity(), OPACITY_FREE);
}

// Two fresh spots under the tip in one move are both zapped and counted.
TEST_F(BackspaTest, OneMoveOverTwoFreshSpotsZapsBoth) {
  play_to(S::kAcne);
  v->acne_spots[1]->set_position(v->acne_spots[0]->position() + Vec2{20, 0});
  settle(v->acne_remover_button);
  const size_t bursts = h.find_by_picture("plimsor.plist").size();
  down_on(v->acne_remover_button);
  h.touch_move(finger_for_acne(v->acne_spots[0]) + Vec2{10, 0});  // straight there
  EXPECT_EQ(v->acne_count, 2);
  EXPECT_EQ(v->acne_spots[0]->opacity(), OPACITY_HELD);
  EXPECT_EQ(v->acne_spots[1]->opacity(), OPACITY_HELD);
  EXPECT_TRUE(near(v->acne_remover->position(), Backspaview::zap_points[1])) << "at the second spot";
  up();
  h.advance(2.3 + kFrameSlack);
  EXPECT_EQ(h.find_by_picture("plimsor.plist").size(), bursts + 2) << "a burst for each";
  EXPECT_EQ(v->acne_remover_button->opacity(), OPACITY_FREE);
}

// The tenth spot ends the step: the remover and tray leave, the clay bowl
// comes and step 29 is ready at 5 s.
TEST_F(BackspaTest, TenthSpotHandsOverToTheClayBowl) {
  play_to(S::kAcne);
  for (int k = 0; k < 9; ++k) {
    ASSERT_TRUE(wait_free(v->acne_remover_button));
    drag_to(v->acne_remover_button, finger_for_acne(v->acne_spots[k]));
  }
  ASSERT_TRUE(wait_free(v->acne_remover_button));
  drag_to(v->acne_remover_button, finger_for_acne(v->acne_spots[9]));
  EXPECT_EQ(v->acne_count, 11);
  EXPECT_EQ(v->step_no, S::kAcne + 1);
  h.advance(2.3 + kFrameSlack);
  EXPECT_FALSE(v->acne_remover->is_visible());
  EXPECT_TRUE(v->acne_remover_button->is_visible());
  EXPECT_EQ(v->acne_remover_button->opacity(), OPACITY_DONE) << "no further pick-up";
  h.advance(1.7);  // 4 s
  EXPECT_TRUE(near(v->acne_remover_button->position(), {-390.8f, 274.93f}));
  h.advance(1);  // 5 s
  EXPECT_TRUE(near(v->mask_bowl_2->position(), {111.6f, 304.68f}));
  EXPECT_TRUE(near(v->tool_tray->position(), {115.2f, 259.61f}));
  EXPECT_EQ(v->step_no, S::kClayBowl);
  EXPECT_FLOAT_EQ(v->hint_hand->rotation(), -150);
}

// A stone goes to the first free place it meets, in the order 550 to 250;
// a taken place takes no other; the check frees the button 1 s later.
TEST_F(BackspaTest, StonesFillFreePlacesInOrderOnePerPickUp) {
  play_to(S::kStones);
  settle(v->stone_button);
  // Between places 0 (y 550) and 1 (450): the stone meets both.
  v->placed_stones[0]->set_position(v->placed_stones[1]->position() + Vec2{0, 50});
  const Vec2 both = Harness::center_of(v->placed_stones[1]) + Vec2{0, 25};
  down_on(v->stone_button);
  EXPECT_TRUE(v->stone->is_visible());
  for (Sprite* hint : v->stone_hints) EXPECT_TRUE(hint->is_visible());
  h.touch_move(both);
  EXPECT_EQ(v->placed_stones[0]->opacity(), OPACITY_HELD);
  EXPECT_EQ(v->placed_stones[1]->opacity(), OPACITY_FREE);
  EXPECT_EQ(v->stone_count, 1);
  EXPECT_EQ(v->stone_button->opacity(), OPACITY_DONE);
  up();
  h.audio().clear_calls();
  down_on(v->stone_button);
  EXPECT_FALSE(played("button.mp3")) << "used up until the check";
  up();
  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(v->placed_stones[0]->is_visible());
  EXPECT_FALSE(v->stone->is_visible());
  EXPECT_TRUE(played("put_on_tray_metal.mp3"));
  EXPECT_EQ(v->stone_button->opacity(), OPACITY_FREE);
  EXPECT_EQ(v->step_no, S::kStones);

  // Over the taken place only: the stone stays in the hand.
  down_on(v->stone_button);
  h.touch_move(Harness::center_of(v->placed_stones[0]) + Vec2{0, 20});
  EXPECT_EQ(v->stone_count, 1);
  EXPECT_EQ(v->stone_button->opacity(), OPACITY_HELD);
  up();
}

// The fourth stone: step 50 at the check, the stones away at 1 s, the clock
// wait 2 s after, and the lotion only comes in when the wait is over.
TEST_F(BackspaTest, FourthStoneStartsTheClockWaitThenTheLotionComes) {
  play_to(S::kStones);
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(advance_until([&] { return v->stone_button->opacity() == OPACITY_FREE && v->step_no == S::kStones; }, 5));
    drag_to(v->stone_button, Harness::center_of(v->placed_stones[k]));
  }
  const double laid = h.now();
  EXPECT_EQ(v->stone_count, 4);
  h.advance(1 + kFrameSlack);
  EXPECT_EQ(v->stone_count, 5);
  EXPECT_EQ(v->step_no, S::kLotion);
  h.touch_down({115.2f, 347.94f});  // where the lotion will stand
  EXPECT_EQ(v->lotion_button->opacity(), OPACITY_FREE) << "still parked off screen";
  up();
  h.advance(3 + 1.2);  // the clock's hands turn from 1.2 s into the wait
  EXPECT_EQ(state_of(v->clock_sound_id), State::playing);
  EXPECT_GT(v->clock_layer->position().x, -1000);
  EXPECT_TRUE(near(v->stone_button->position(), {-384.8f, 277.63f}));
  ASSERT_TRUE(advance_until([&] { return !v->placed_stones[0]->is_visible(); }, 10));
  EXPECT_NEAR(h.now() - laid, 1 + 2 + 7.5, 2 * kFrameSlack) << "lotion's arrival after the wait";
  for (Sprite* s : v->stone_hints) EXPECT_FALSE(s->is_visible());
  h.advance(2 + kFrameSlack);
  EXPECT_TRUE(near(v->lotion_button->position(), {115.2f, 347.94f}));
  EXPECT_TRUE(v->hint_hand->is_visible());
}

}  // namespace
}  // namespace backspa_test
