// The clay-mixing pop-up: opening it, the powder and the water poured into
// the bowl, the spoon's stirring and the Close that brings the clay brush.
#include "legspa_fixture.h"

namespace legspa_test {
namespace {

class MixPopUp : public LegSpaTest {
 protected:
  // The bowl on the tray, tappable, at step 29.
  void bowl_ready() {
    enter(L::kClayBowl, {ls->clay_bowl, ls->tool_tray});
    ls->clay_bowl->set_opacity(OPACITY_FREE);
  }
  // The pop-up open with `tool` slid in and the step at `step`.
  void open_at(int step, Sprite* tool) {
    enter(step, {tool}, -500);
    ls->mix_popup->set_scale(1);
  }
  // The spoon in the bowl with the water poured: stirring from here.
  void stirring() {
    enter(L::kStir);
    ls->mix_popup->set_scale(1);
    ls->bowl_water->set_scale(1);
    ls->spoon->set_visible(true);
  }
  Vec2 in_water() { return Harness::center_of(ls->bowl_water) + Vec2{0, 90}; }
};

// A tap on the bowl opens the pop-up and brings the powder; a second tap
// does nothing.
TEST_F(MixPopUp, BowlTapOpensThePopUpAndBringsThePowder) {
  bowl_ready();
  h.tap(Harness::center_of(ls->clay_bowl));
  EXPECT_EQ(ls->clay_bowl->opacity(), OPACITY_HELD);
  EXPECT_TRUE(played("button.mp3"));
  h.tap(Harness::center_of(ls->clay_bowl));
  EXPECT_EQ(count_played("button.mp3"), 1);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(played("pop_up_open.mp3"));
  EXPECT_FLOAT_EQ(ls->mix_popup->scale(), 1);
  h.advance(1.5);  // 2 s
  EXPECT_TRUE(near(ls->powder_button->position(), legspa::kPowderHome));
  EXPECT_EQ(ls->step_no, L::kPowder);
  EXPECT_TRUE(near(ls->hint_hand->position(), {618.00f, 498.48f}, 8)) << "a frame into its drag";
  // Hint 7's drag takes 1 s: then the hand hides for the way back.
  h.advance(1.0);
  EXPECT_FALSE(ls->hint_hand->is_visible());
}

// Powder and water: dropped into the bowl they pour for 1.8 s with their
// loop, grow in the bowl, come back at the drop point, fly home and off to
// the right; the next tool is in at 3.8 s and answers at 4 s.
TEST_F(MixPopUp, PowderAndWaterPourIntoTheBowl) {
  struct Case {
    const char* label;
    int step;
    Sprite* L::*button;
    Sprite* L::*pour;
    Sprite* L::*grown;
    const char* loop;
    const char* last_frame;
    Vec2 home;
    Sprite* L::*next_tool;
    Vec2 next_home;
    int busy, next;
  };
  const Case cases[] = {
      {"powder", L::kPowder, &L::powder_button, &L::powder_pour, &L::bowl_powder, "butter drop.mp3",
       "Bentonite_Clay_Powder_Animation_03.png", legspa::kPowderHome, &L::water_bottle_button,
       legspa::kWaterBottleHome, L::kPowderPouring, L::kWater},
      {"water", L::kWater, &L::water_bottle_button, &L::water_pour, &L::bowl_water, "pour_milk.mp3",
       "Water_Bottle_Animation_03.png", legspa::kWaterBottleHome, &L::spoon_button,
       legspa::kSpoonButtonHome, L::kWaterPouring, L::kSpoonIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SharedState::reset();
    h.stage().replace_scene(LegSpaview::createScene());
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
    open_at(c.step, ls->*c.button);
    Sprite* button = ls->*c.button;
    down_on(button);
    const int loop = last_id(c.loop);
    EXPECT_EQ(state_of(loop), RecordingAudio::State::paused);
    h.touch_move({500, 800});
    EXPECT_EQ(ls->step_no, c.step);
    const Vec2 drop_point = Harness::center_of(ls->bowl_probe);
    h.touch_move(drop_point);
    EXPECT_EQ(ls->step_no, c.busy);
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    EXPECT_FALSE(button->is_visible());
    EXPECT_TRUE((ls->*c.pour)->is_visible());
    EXPECT_EQ(state_of(loop), RecordingAudio::State::playing);
    up();
    h.advance(1.8 + kFrameSlack);
    EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped);
    EXPECT_FALSE((ls->*c.pour)->is_visible());
    EXPECT_EQ(harness::describe_picture(ls->*c.pour), c.last_frame);
    EXPECT_FLOAT_EQ((ls->*c.grown)->scale(), 1);
    EXPECT_TRUE(button->is_visible());
    h.advance(0.5);  // 2.3 s: home, a frame into the flight off (1000 px in 1 s)
    EXPECT_TRUE(near(button->position(), c.home + Vec2{8.5f, 0}, 9));
    h.advance(1.5);  // 3.8 s: off to the right at the drop point's height, next tool in
    EXPECT_TRUE(near(button->position(), drop_point + Vec2{1000, 0}, 1));
    EXPECT_TRUE(near((ls->*c.next_tool)->position(), c.next_home));
    EXPECT_EQ(ls->step_no, c.busy);
    h.advance(0.2 + kFrameSlack);
    EXPECT_EQ(ls->step_no, c.next);
    EXPECT_TRUE(ls->hint_hand->is_visible());
    EXPECT_TRUE(burst_at("newParticles_1.plist", {308.40f, 531.83f}));
  }
}

// A pop-up tool lifted outside the bowl flies home, is free again after
// 0.3 s with hint 7; its loop is stopped.
TEST_F(MixPopUp, PowderLiftedOutsideTheBowlGoesHome) {
  open_at(L::kPowder, ls->powder_button);
  down_on(ls->powder_button);
  const int loop = last_id("butter drop.mp3");
  h.touch_move({500, 800});
  up();
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(ls->powder_button->position(), legspa::kPowderHome));
  EXPECT_EQ(ls->powder_button->opacity(), OPACITY_FREE);
  EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped);
  EXPECT_TRUE(ls->hint_hand->is_visible());
  EXPECT_EQ(ls->step_no, L::kPowder);
}

// Dropping the spoon button puts the spoon in the bowl; the rest of the
// same drag already stirs, silently (no loop has been started).
TEST_F(MixPopUp, SpoonDroppedInTheBowlStirsOnTheSameDrag) {
  open_at(L::kSpoonIn, ls->spoon_button);
  ls->bowl_water->set_scale(1);
  down_on(ls->spoon_button);
  h.touch_move(Harness::center_of(ls->bowl_probe));
  EXPECT_EQ(ls->step_no, L::kStir);
  EXPECT_FALSE(ls->spoon_button->is_visible());
  EXPECT_TRUE(ls->spoon->is_visible());
  EXPECT_EQ(ls->mix_counter(), 255);
  h.touch_move({700, 900});
  EXPECT_EQ(ls->mix_counter(), 253) << "the resting spoon overlaps the water";
  EXPECT_TRUE(ls->bowl_mixture->is_visible());
  EXPECT_TRUE(near(ls->spoon->position(), {326.40f, 610.25f})) << "not held: it stays";
  EXPECT_FALSE(played("mix.mp3"));
  up();
}

// A held spoon is kept inside the bowl, each axis on its own.
TEST_F(MixPopUp, HeldSpoonIsKeptInsideTheBowl) {
  struct Case {
    Vec2 finger, spoon;
  };
  const Case cases[] = {{{700, 700}, {610, 641}}, {{100, 500}, {215, 579}}, {{611, 600}, {611, 600}},
                        {{214, 642}, {214, 642}}, {{400, 577}, {400, 579}}};
  stirring();
  down_on(ls->spoon);
  ASSERT_EQ(ls->spoon->opacity(), OPACITY_HELD);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.finger.x << ", " << c.finger.y);
    h.touch_move(c.finger);
    EXPECT_TRUE(near(ls->spoon->position(), c.spoon));
  }
}

// Each counted stir takes 2 off the water; the mixture changes on the 13th,
// 51st and 105th; the 123rd ends it: water gone, loop stopped, spoon off,
// and 1 s later the Close button and step 38.
TEST_F(MixPopUp, StirringChangesTheMixtureInStagesAndEnds) {
  stirring();
  down_on(ls->spoon);
  const int loop = last_id("mix.mp3");
  EXPECT_EQ(state_of(loop), RecordingAudio::State::paused);
  struct Stage {
    int moves;
    const char* picture;
  };
  const Stage stages[] = {{12, "Bentonite_Clay_Mask_Animation_01.png"}, {13, "Bentonite_Clay_Mask_Animation_02.png"},
                          {50, "Bentonite_Clay_Mask_Animation_02.png"}, {51, "Bentonite_Clay_Mask_Animation_03.png"},
                          {104, "Bentonite_Clay_Mask_Animation_03.png"}, {105, "Bentonite_Clay_Mask_Animation_04.png"}};
  int moves = 0;
  for (const Stage& s : stages) {
    while (moves < s.moves) {
      h.touch_move(in_water());
      ++moves;
    }
    SCOPED_TRACE(s.moves);
    EXPECT_EQ(harness::describe_picture(ls->bowl_mixture), s.picture);
    EXPECT_EQ(ls->mix_counter(), 255 - 2 * s.moves);
  }
  EXPECT_EQ(state_of(loop), RecordingAudio::State::playing);
  while (moves < 122) {
    h.touch_move(in_water());
    ++moves;
  }
  EXPECT_EQ(ls->step_no, L::kStir);
  h.touch_move(in_water());
  EXPECT_EQ(ls->step_no, L::kMixed);
  EXPECT_EQ(ls->mix_counter(), 0);
  EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped);
  h.touch_move(in_water());
  EXPECT_EQ(ls->mix_counter(), 0) << "no stir counts any more";
  up();
  EXPECT_EQ(ls->spoon->opacity(), OPACITY_FREE);
  EXPECT_FALSE(ls->popup_close->is_visible());
  h.advance(1 + kFrameSlack);
  EXPECT_EQ(ls->step_no, L::kClose);
  EXPECT_TRUE(ls->popup_close->is_visible());
  EXPECT_GT(ls->spoon->position().x, 1000) << "the spoon has gone off to the right";
  EXPECT_TRUE(burst_at("plimsor.plist", ls->popup_close->position()));
}

// Letting go of the spoon leaves it where it is at 255, stops its sound and
// shows no hint; holding it again starts a new paused loop.
TEST_F(MixPopUp, SpoonLetGoRestsInTheBowl) {
  stirring();
  down_on(ls->spoon);
  const int loop = last_id("mix.mp3");
  h.touch_move({400, 600});
  const Vec2 rest = ls->spoon->position();
  up();
  EXPECT_EQ(ls->spoon->opacity(), OPACITY_FREE);
  EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped);
  h.advance(0.5);
  EXPECT_TRUE(near(ls->spoon->position(), rest));
  EXPECT_FALSE(ls->hint_hand->is_visible());
  EXPECT_FALSE(played("tool_back_to_place.mp3"));
  down_on(ls->spoon);
  EXPECT_NE(last_id("mix.mp3"), loop);
  EXPECT_EQ(state_of(last_id("mix.mp3")), RecordingAudio::State::paused);
}

// Close answers once: the bowl shows the clay, the pop-up closes, the clay
// brush comes in and is ready with its hint 1.5 s later.
TEST_F(MixPopUp, CloseTurnsTheBowlIntoClayAndBringsTheBrush) {
  enter(L::kClose, {ls->clay_bowl, ls->tool_tray});
  ls->mix_popup->set_scale(1);
  ls->popup_close->set_visible(true);
  h.tap(Harness::center_of(ls->popup_close));
  EXPECT_EQ(ls->popup_close->opacity(), OPACITY_HELD);
  EXPECT_EQ(harness::describe_picture(ls->clay_bowl), "Bentonite_Clay_Powder_On_Plate.png");
  h.tap(Harness::center_of(ls->popup_close));
  EXPECT_EQ(count_played("button.mp3"), 1);
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(ls->mix_popup->scale(), 0);
  EXPECT_TRUE(played("close_popup.mp3"));
  h.advance(1.0);  // 1.5 s
  EXPECT_EQ(ls->step_no, L::kClayDip);
  EXPECT_TRUE(near(ls->clay_brush_button->position(), legspa::kBrushButtonHome));
  EXPECT_TRUE(burst_at("newParticles_3.plist", ls->clay_bowl->position()));
  EXPECT_TRUE(ls->hint_hand->is_visible());
  EXPECT_TRUE(near(ls->hint_hand->position(), {134.40f, 308.28f}, 3));
}

}  // namespace
}  // namespace legspa_test
