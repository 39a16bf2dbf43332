// The two mixing pop-ups: opening from the tray bowl, the ingredients, the
// spoon, stirring and Close.
#include <cmath>

#include "backspa_fixture.h"

namespace backspa_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* Backspaview::*;
using IdPtr = int Backspaview::*;

// A tap opens the pop-up in 0.5 s; a second tap does nothing; the powder
// comes in at 1 s and its step is ready at 2 s. Both pop-ups alike.
TEST_F(BackspaTest, TapOnTheTrayBowlOpensItsPopUp) {
  struct Row {
    int step;
    SpritePtr bowl, first;
    engine::Layer* Backspaview::*layer;
    int next;
  } rows[] = {
      {S::kMaskBowl, &Backspaview::mask_bowl_1, &Backspaview::mask_powder_button, &Backspaview::mix_popup_1, S::kMaskPowder},
      {S::kClayBowl, &Backspaview::mask_bowl_2, &Backspaview::clay_powder_button, &Backspaview::mix_popup_2, S::kClayPowder},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    play_to(r.step);
    Sprite* bowl = v->*r.bowl;
    engine::Layer* layer = v->*r.layer;
    settle(bowl);
    h.audio().clear_calls();
    tap_on(bowl);
    EXPECT_EQ(bowl->opacity(), OPACITY_HELD);
    EXPECT_EQ(count_played("button.mp3"), 1);
    EXPECT_FALSE(v->hint_hand->is_visible());
    tap_on(bowl);
    EXPECT_EQ(count_played("button.mp3"), 1) << "the second tap does nothing";
    h.advance_frames(1);
    EXPECT_TRUE(played("pop_up_open.mp3"));
    h.advance(0.5);
    EXPECT_EQ(layer->scale(), 1);
    h.advance(1.5 - 2 * kFrameSlack);
    EXPECT_EQ(v->step_no, r.step) << "the step stays while the pop-up opens";
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(v->step_no, r.next);
    EXPECT_TRUE(near((v->*r.first)->position(), {613.2f, 482.25f}));
    EXPECT_TRUE(v->hint_hand->is_visible());
  }
}

// Each ingredient into the bowl: it pours for 1.8 s while the bowl fills,
// comes back into view, goes to its place and then 1000 right of where it
// was dropped; the next tool comes at 3.3 s and its step at 4 s.
TEST_F(BackspaTest, EachIngredientPoursIntoTheBowlAndTheNextOneComes) {
  using B = Backspaview;
  struct Row {
    int step;
    SpritePtr button, pour, content, probe, next_button;
    IdPtr loop;
    const char* frame_2;
    Vec2 place;
    int next;
  } rows[] = {
      {S::kMaskPowder, &B::mask_powder_button, &B::mask_powder_fall, &B::powder_in_bowl, &B::bowl_probe_1,
       &B::water_bottle_1_button, &B::powder_sound_id, "Mask_Powder_Fall_In_Bowl_Animation_02.png", {613.2f, 482.25f}, S::kMaskWater},
      {S::kMaskWater, &B::water_bottle_1_button, &B::water_bottle_1_pour, &B::water_in_bowl_1, &B::bowl_probe_1,
       &B::pink_bottle_button, &B::pour_sound_id, "Water_Liquid_Bottle_In_Bowl_Animation_02.png", {614.4f, 518.31f}, S::kPinkLiquid},
      {S::kPinkLiquid, &B::pink_bottle_button, &B::pink_bottle_pour, &B::pink_liquid_in_bowl, &B::bowl_probe_1,
       &B::spoon_1_button, &B::pour_sound_id, "Pink_Liquid_Bottle_Drop_In_Bowl_Animation_02.png", {614.4f, 518.31f}, S::kMaskSpoonIn},
      {S::kClayPowder, &B::clay_powder_button, &B::clay_powder_fall, &B::clay_powder_in_bowl, &B::bowl_probe_2,
       &B::water_bottle_2_button, &B::powder_sound_id, "Bentonite_Clay_Powder_Animation_02.png", {613.2f, 482.25f}, S::kClayWater},
      {S::kClayWater, &B::water_bottle_2_button, &B::water_bottle_2_pour, &B::water_in_bowl_2, &B::bowl_probe_2,
       &B::spoon_2_button, &B::pour_sound_id, "Water_Bottle_Animation_02.png", {614.4f, 518.31f}, S::kClaySpoonIn},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    play_to(r.step);
    Sprite* button = v->*r.button;
    Sprite* pour = v->*r.pour;
    Sprite* content = v->*r.content;
    settle(button);
    h.audio().clear_calls();
    drag_to(button, Harness::center_of(v->*r.probe), 6, false);
    const Vec2 dropped = button->position();
    EXPECT_EQ(v->step_no, r.step + 1);
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    EXPECT_FALSE(button->is_visible());
    EXPECT_EQ(state_of(v->*r.loop), State::playing);
    up();  // a used button does not go home
    h.advance(0.2 + kFrameSlack);
    EXPECT_TRUE(pour->is_visible());
    EXPECT_EQ(pour->picture(), r.frame_2);
    EXPECT_GT(content->scale(), 0);
    EXPECT_LT(content->scale(), 1);
    h.advance(1.6);  // 1.8 s
    EXPECT_FALSE(pour->is_visible());
    EXPECT_EQ(content->scale(), 1);
    EXPECT_TRUE(button->is_visible());
    EXPECT_EQ(state_of(v->*r.loop), State::stopped);
    h.advance(0.5);  // 2.3 s
    EXPECT_TRUE(near(button->position(), r.place, 20))  // one frame into the way out
        << "at (" << button->position().x << ", " << button->position().y << ")";
    EXPECT_TRUE(played("return_tool.mp3"));
    h.advance(1.0);  // 3.3 s
    EXPECT_TRUE(near(button->position(), dropped + Vec2{1000, 0}));
    EXPECT_NE(h.first_by_picture("newParticles_1.plist"), nullptr);
    h.advance(0.7 - 2 * kFrameSlack);  // just before 4 s
    EXPECT_EQ(v->step_no, r.step + 1);
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(v->step_no, r.next);
    EXPECT_LT((v->*r.next_button)->position().x, 620) << "the next tool is in";
  }
}

// The spoon: dropped in, stirring is ready at once and counts every move
// over the liquid, held or not; pictures change at exact counts.
TEST_F(BackspaTest, StirringRunsDownTheCounterThroughItsPictures) {
  using B = Backspaview;
  struct Row {
    int spoon_step;
    SpritePtr spoon_button, spoon, probe, counter, mix, close;
    std::vector<std::pair<int, const char*>> pictures;  // after n moves
  } rows[] = {
      {S::kMaskSpoonIn, &B::spoon_1_button, &B::spoon_1, &B::bowl_probe_1, &B::pink_liquid_in_bowl, &B::resurfacing_mix,
       &B::popup_1_close,
       {{13, "Resurfacing_Mask_Mix_Animation_02.png"}, {29, "Resurfacing_Mask_Mix_Animation_03.png"},
        {51, "Resurfacing_Mask_Mix_Animation_04.png"}, {78, "Resurfacing_Mask_Mix_Animation_05.png"},
        {105, "Resurfacing_Mask_Mix_Animation_06.png"}}},
      {S::kClaySpoonIn, &B::spoon_2_button, &B::spoon_2, &B::bowl_probe_2, &B::water_in_bowl_2, &B::clay_mix,
       &B::popup_2_close,
       {{13, "Bentonite_Clay_Mask_Animation_02.png"}, {51, "Bentonite_Clay_Mask_Animation_03.png"},
        {105, "Bentonite_Clay_Mask_Animation_04.png"}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spoon_step);
    play_to(r.spoon_step);
    Sprite* spoon = v->*r.spoon;
    Sprite* counter = v->*r.counter;
    Sprite* mix = v->*r.mix;
    settle(v->*r.spoon_button);
    h.audio().clear_calls();
    const Vec2 probe = Harness::center_of(v->*r.probe);
    drag_to(v->*r.spoon_button, probe, 6, false);
    EXPECT_EQ(v->step_no, r.spoon_step + 1) << "no busy value, no delay";
    EXPECT_TRUE(spoon->is_visible());
    EXPECT_TRUE(near(spoon->position(), {326.4f, 610.25f}));
    // The rest of this drag stirs already: the spoon lies over the liquid.
    h.touch_move(probe + Vec2{5, 0});
    EXPECT_EQ(counter->opacity(), 253);
    EXPECT_TRUE(mix->is_visible());
    EXPECT_FALSE(played("mix.mp3")) << "only a pick-up starts the mixing sound";
    up();

    down_on(spoon);
    const int id = v->mix_sound_id;
    int moves = 1;
    const Vec2 c = Harness::center_of(spoon);
    size_t next_picture = 0;
    while (v->step_no == r.spoon_step + 1 && moves < 200) {
      h.touch_move(c + Vec2{moves % 2 ? -10.f : 10.f, 0});
      ++moves;
      if (next_picture < r.pictures.size() && moves == r.pictures[next_picture].first) {
        EXPECT_EQ(mix->picture(), r.pictures[next_picture].second) << "after " << moves;
        ++next_picture;
      }
      if (moves == 12) {
        EXPECT_NE(mix->picture(), r.pictures[0].second) << "not yet";
      }
    }
    EXPECT_EQ(moves, 123);
    EXPECT_EQ(counter->opacity(), 0);
    EXPECT_EQ(state_of(id), State::stopped);
    up();
    const Vec2 spoon_at = spoon->position();
    h.advance(1 + kFrameSlack);
    EXPECT_TRUE(near(spoon->position(), spoon_at + Vec2{1000, 0}));
    EXPECT_TRUE((v->*r.close)->is_visible());
    EXPECT_NE(h.first_by_picture("newParticles_2.plist"), nullptr);
    EXPECT_EQ(v->step_no, r.spoon_step + 1 == S::kMaskStir ? S::kMaskClose : S::kClayClose);
  }
}

// A held spoon keeps near the bowl, each limit reading the spoon's place
// and the finger's other coordinate; corners keep the finger's x.
TEST_F(BackspaTest, HeldSpoonIsConfinedNearTheBowl) {
  play_to(S::kMaskStir);
  struct Row {
    Vec2 finger, spoon;
  } rows[] = {
      {{700, 600}, {610, 600}}, {{100, 600}, {215, 600}}, {{300, 700}, {300, 641}},
      {{300, 500}, {300, 579}}, {{700, 700}, {700, 641}}, {{611, 642}, {611, 642}},
      {{214, 578}, {214, 578}},
  };
  down_on(v->spoon_1);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "finger " << r.finger.x << ", " << r.finger.y);
    h.touch_move(r.finger);
    EXPECT_TRUE(near(v->spoon_1->position(), r.spoon))
        << "at (" << v->spoon_1->position().x << ", " << v->spoon_1->position().y << ")";
  }
  h.touch_move({700, 600});
  up();
  // Let go away from the liquid, the spoon stirs no more.
  const int counter = v->pink_liquid_in_bowl->opacity();
  h.touch_down({700, 150});
  h.touch_move({650, 150});
  EXPECT_EQ(v->pink_liquid_in_bowl->opacity(), counter);
  up();
}

// An ingredient let go short of the bowl goes back to its place, is free
// after the fade, its loop stopped, and a new pick-up starts a new paused loop.
TEST_F(BackspaTest, IngredientLetGoShortOfTheBowlComesBackForAnotherTry) {
  play_to(S::kMaskPowder);
  settle(v->mask_powder_button);
  drag_to(v->mask_powder_button, {500, 300});
  const int first_loop = v->powder_sound_id;
  EXPECT_EQ(state_of(first_loop), State::stopped);
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(v->mask_powder_button->position(), {613.2f, 482.25f}));
  EXPECT_EQ(v->mask_powder_button->opacity(), OPACITY_FREE);
  EXPECT_TRUE(v->hint_hand->is_visible());
  down_on(v->mask_powder_button);
  EXPECT_NE(v->powder_sound_id, first_loop);
  EXPECT_EQ(state_of(v->powder_sound_id), State::paused);
  up();
}

// Close: the tray bowl shows the mixture, the pop-up closes, the brush
// button slides in at 1 s and its step is ready at 1.5 s.
TEST_F(BackspaTest, CloseShowsTheMixedBowlAndBringsTheBrush) {
  using B = Backspaview;
  struct Row {
    int step;
    SpritePtr close, bowl, brush_button;
    engine::Layer* Backspaview::*layer;
    const char* bowl_picture;
    int next;
  } rows[] = {
      {S::kMaskClose, &B::popup_1_close, &B::mask_bowl_1, &B::mask_brush_button, &B::mix_popup_1,
       "Resurfacing_Mask_Bowl_On_Plate.png", S::kMaskBrushDip},
      {S::kClayClose, &B::popup_2_close, &B::mask_bowl_2, &B::clay_brush_button, &B::mix_popup_2,
       "Bentonite_Clay_Powder_On_Plate.png", S::kClayBrushDip},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    play_to(r.step);
    h.audio().clear_calls();
    tap_on(v->*r.close);
    EXPECT_EQ((v->*r.close)->opacity(), OPACITY_HELD);
    EXPECT_EQ((v->*r.bowl)->picture(), r.bowl_picture);
    EXPECT_TRUE(played("button.mp3"));
    tap_on(v->*r.close);
    EXPECT_EQ(count_played("button.mp3"), 1);
    h.advance(0.5 + kFrameSlack);
    EXPECT_EQ((v->*r.layer)->scale(), 0);
    EXPECT_TRUE(played("close_popup.mp3"));
    h.advance(1 - 2 * kFrameSlack);  // 1.5 s
    EXPECT_EQ(v->step_no, r.step);
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(v->step_no, r.next);
    EXPECT_TRUE(near((v->*r.brush_button)->position(), {122.4f, 506.59f}));
    EXPECT_TRUE(v->hint_hand->is_visible());
  }
}

// More and home answer while a pop-up is open: it takes no touches itself.
TEST_F(BackspaTest, NavigationAnswersWhileAPopUpIsOpen) {
  play_to(S::kMaskPowder);
  h.java().clear_calls();
  tap_on(v->more_button);
  EXPECT_TRUE(has_java_call("moreApps"));
  tap_on(v->home_button);
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_EQ(SharedState::open_check, 1);
}

}  // namespace
}  // namespace backspa_test
