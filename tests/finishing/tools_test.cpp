// The three tool phases: the thumbnail's transfer, rubbing with the towel
// and inking the dots with the tattoo machine, with the hand-offs between
// them, drops before a phase ends, and the navigation buttons.
#include "tests/finishing/finishing_fixture.h"

#include <memory>

#include "game/tattoo/TAtooPartFinalFish.h"
#include "game/tattoo/TAtooPartFinalFlower.h"

namespace finishing_test {
namespace {

constexpr const char* kWhoosh = "general_tools_back_to_place.mp3";

// ---- transfer ----------------------------------------------------------------------

// Catches a thumbnail that stays where it was dropped, a hint that does not
// come back, and a drop that counts as a landing.
TEST_F(FinishingTest, ThumbnailDroppedOffTheMarkerFliesBackTurningOnce) {
  open(Family::animal, 2, 3);
  wait_for_thumb();
  const Vec2 home = thumb()->position();
  h.touch_down(world(thumb()));
  EXPECT_EQ(screen->step_no, fs::kThumbHeld);
  EXPECT_FALSE(screen->hint_hand->is_visible());
  EXPECT_EQ(h.audio().played_effects().back(), "category_selection_3.mp3");
  h.touch_move({600, 200});
  EXPECT_TRUE(near(thumb()->position(), {600, 200}));
  const size_t before = mark();
  const double dropped = h.now();
  h.touch_up({600, 200});
  EXPECT_EQ(screen->step_no, fs::kThumbWaits);
  h.advance(0.4 + kFrameSlack);
  EXPECT_EQ(played_since(before), std::vector<std::string>{kWhoosh});
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(thumb()->position(), home));
  EXPECT_FLOAT_EQ(thumb()->rotation(), 360);
  EXPECT_TRUE(screen->hint_hand->is_visible());
  EXPECT_LE(h.now() - dropped, 0.7 + 2 * kFrameSlack);
  EXPECT_TRUE(screen->target_marker->is_visible());
}

// Catches a landing that misses body_target, a marker left in view and a
// towel that never comes.
TEST_F(FinishingTest, ThumbnailOnTheMarkerLandsOnTheBodyAndTheTowelComes) {
  open(Family::butterfly, 2, 1);
  wait_for_thumb();
  h.touch_down(world(thumb()));
  const size_t before = mark();
  h.touch_move(world(screen->target_marker));
  EXPECT_EQ(screen->step_no, fs::kThumbLanded);
  EXPECT_FALSE(screen->target_marker->is_visible());
  EXPECT_TRUE(near(thumb()->position(), {521, 476}));
  EXPECT_EQ(played_since(before), std::vector<std::string>{"magic_wand_success.mp3"});
  h.touch_up(world(screen->target_marker));  // a landed thumbnail stays
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(screen->step_no, fs::kTowelWaits);
  EXPECT_EQ(count_plays("magic_jump_pum.mp3"), 1);
  EXPECT_NE(screen->finish_sparkle, nullptr);
  EXPECT_EQ(bar(), 0);
  h.advance(0.7 + kFrameSlack);
  EXPECT_TRUE(near(screen->progress_bar->position(), {458, 962}));
  EXPECT_TRUE(near(screen->towel_button->position(), {267, 65}));
  EXPECT_TRUE(near(thumb()->position(), {521, 476}));
}

// The thumbnail can be caught while it slides in; a landing must keep it on
// the body even though the slide was still pulling it towards its rest.
TEST_F(FinishingTest, ThumbnailCaughtMidSlideLandsAndStaysOnTheBody) {
  open(Family::doll, 1, 2);
  h.advance(0.6);
  const Vec2 caught = thumb()->position();
  ASSERT_GT(caught.x, 0);
  ASSERT_LT(caught.x, 174);
  h.touch_down(world(thumb()));
  EXPECT_TRUE(near(screen->pick_point, {174, 176})) << "home is where the slide ends";
  h.touch_move(world(screen->target_marker));
  ASSERT_EQ(screen->step_no, fs::kThumbLanded);
  h.advance(0.5);
  EXPECT_TRUE(near(thumb()->position(), screen->body_target));
}

// The five finishing screens share the thumbnail's catch. Caught again while
// it flew back from a drop, it was pulled away from under the finger and took
// the point of its flight as its home; tapped while it slid in, it took the
// catch point as its home and stayed mostly off screen.
TEST_F(FinishingTest, ThumbnailGoesHomeToTheEndOfItsSlide) {
  const struct {
    const char* name;
    std::unique_ptr<engine::Scene> (*create)();
  } screens[] = {{"animal", &TAtooPartFinalAnimal::createScene},
                 {"butterfly", &TAtooPartFinalButterfly::createScene},
                 {"doll", &TAtooPartFinalDoll::createScene},
                 {"fish", &TAtooPartFinalFish::createScene},
                 {"flower", &TAtooPartFinalFlower::createScene}};
  for (const auto& sc : screens) {
    SCOPED_TRACE(sc.name);
    SharedState::Select_bodyPart = 1;
    SharedState::Select_Tatoo = 1;
    h.stage().set_design_resolution({768, 1024});

    // Tapped while it slides in.
    show(sc.create());
    h.advance(0.1);
    h.tap(world(thumb()));
    h.advance(0.7 + 0.7 + 2 * kFrameSlack);
    const Vec2 home{174, 176};
    EXPECT_TRUE(near(thumb()->position(), home, 0.01f));
    EXPECT_TRUE(screen->hint_hand->is_visible());

    // Caught again on its way back from a drop.
    h.touch_down(world(thumb()));
    h.touch_move({600, 300});
    h.touch_up({600, 300});
    h.advance(0.35);
    const Vec2 caught = thumb()->position();
    ASSERT_FALSE(near(caught, home, 1));
    h.touch_down(world(thumb()));
    h.advance(0.5);
    EXPECT_TRUE(near(thumb()->position(), caught)) << "stays under the finger";
    h.touch_move({500, 300});
    h.touch_up({500, 300});
    h.advance(0.7 + 2 * kFrameSlack);
    EXPECT_TRUE(near(thumb()->position(), home, 0.01f));
  }
}

// ---- rubbing ------------------------------------------------------------------------

class Rubbing : public FinishingTest {
 protected:
  void SetUp() override {
    FinishingTest::SetUp();
    open(Family::animal, 1, 1);
    wait_for_thumb();
    transfer();
    ASSERT_EQ(screen->step_no, fs::kTowelWaits);
  }
  void pick_towel() { h.touch_down(world(screen->towel_button)); }
};

// The outline fills one step per move over the thumbnail while the
// thumbnail fades; the 246th move ends the phase. Catches an off-by-one
// at the end and a bar that does not follow the outline.
TEST_F(Rubbing, TwoHundredFortyFiveMovesThenTheNextEndsThePhase) {
  pick_towel();
  EXPECT_EQ(screen->step_no, fs::kRubbing);
  EXPECT_TRUE(screen->towel->is_visible());
  EXPECT_FALSE(screen->towel_button->is_visible());
  rub_moves(245);
  EXPECT_EQ(screen->step_no, fs::kRubbing);
  EXPECT_EQ(outline()->opacity(), 245);
  EXPECT_EQ(thumb()->opacity(), 10);
  EXPECT_NEAR(bar(), 100, 0.01);
  rub_moves(1);
  EXPECT_EQ(screen->step_no, fs::kRubbed);
  EXPECT_EQ(outline()->opacity(), 255);
  EXPECT_EQ(thumb()->opacity(), 0);
  EXPECT_TRUE(h.audio().audible_effects().empty());
  EXPECT_FALSE(screen->towel_sparkle->is_visible());
  h.advance_frames(2);
  EXPECT_EQ(screen->step_no, fs::kTowelGoesHome);
  for (int k = 1; k < screen->dot_count; ++k) EXPECT_GT(screen->trace_dots[k]->scale(), 0);
  h.touch_up(world(screen->towel_button));  // nothing to drop any more
  EXPECT_EQ(screen->step_no, fs::kTowelGoesHome);
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(screen->step_no, fs::kNeedleWaits);
  EXPECT_FALSE(screen->towel->is_visible());
  EXPECT_EQ(screen->trace_dots[1]->scale(), 0.8f);
  h.advance(0.7 + kFrameSlack);
  EXPECT_TRUE(near(screen->needle_button->position(), {585, 65}));
  EXPECT_EQ(bar(), 0);
}

// Catches rubbing counted off the thumbnail and a looping sound started at
// the pick-up or more than once.
TEST_F(Rubbing, OnlyMovesOverTheThumbnailCountAndTheLoopStartsOnTheFirstHit) {
  pick_towel();
  EXPECT_EQ(count_plays("spa_facial_cleanser.mp3"), 0);
  for (int i = 0; i < 10; ++i) h.touch_move({650.0f + static_cast<float>(i), 300});
  EXPECT_EQ(outline()->opacity(), 0);
  EXPECT_EQ(bar(), 0);
  EXPECT_TRUE(screen->towel_sparkle->is_visible());
  EXPECT_TRUE(near(screen->towel->position(), {659, 300}));
  EXPECT_EQ(count_plays("spa_facial_cleanser.mp3"), 0);
  rub_moves(20);
  EXPECT_EQ(outline()->opacity(), 20);
  EXPECT_EQ(count_plays("spa_facial_cleanser.mp3"), 1);
}

// A drop keeps what was rubbed; the towel flies home and the next pick-up
// goes on from there, with its loop started again.
TEST_F(Rubbing, DroppedTowelKeepsTheWorkAndGoesOnFromThere) {
  pick_towel();
  rub_moves(120);
  const float reached = bar();
  const size_t before = mark();
  h.touch_up({600, 300});
  EXPECT_EQ(screen->step_no, fs::kTowelWaits);
  EXPECT_TRUE(h.audio().audible_effects().empty());
  h.advance(0.7 + 2 * kFrameSlack);
  EXPECT_EQ(played_since(before), std::vector<std::string>{kWhoosh});
  EXPECT_FALSE(screen->towel->is_visible());
  EXPECT_TRUE(screen->towel_button->is_visible());
  EXPECT_TRUE(near(screen->towel->position(), {267, 65}));
  EXPECT_TRUE(screen->hint_hand->is_visible());
  EXPECT_EQ(outline()->opacity(), 120);
  EXPECT_EQ(thumb()->opacity(), 135);
  EXPECT_EQ(bar(), reached);
  pick_towel();
  rub_moves(5);
  EXPECT_EQ(outline()->opacity(), 125);
  EXPECT_EQ(count_plays("spa_facial_cleanser.mp3"), 2);
}

// The towel's button is hit-tested while hidden, so the towel can be taken
// again while it still flies home. Catches a towel that then hides in the
// player's hand while a second one shows on its button.
TEST_F(Rubbing, TowelTakenAgainWhileFlyingHomeStaysInHand) {
  pick_towel();
  rub_moves(10);
  h.touch_up({600, 300});
  h.advance(0.3);
  ASSERT_FALSE(screen->towel_button->is_visible());
  pick_towel();
  EXPECT_EQ(screen->step_no, fs::kRubbing);
  h.advance(0.7);
  EXPECT_TRUE(screen->towel->is_visible());
  EXPECT_FALSE(screen->towel_button->is_visible());
  EXPECT_FALSE(screen->hint_hand->is_visible());
  rub_moves(5);
  EXPECT_TRUE(near(screen->towel->position(), aim(thumb(), kTowelTip), 1.01f));
  EXPECT_EQ(outline()->opacity(), 15);
}

// The towel caught while its button still slides in: the button lands at
// once, so a drop sends the towel to its place in the row, not to the
// point of the slide where it was caught.
TEST_F(FinishingTest, TowelCaughtWhileItsButtonSlidesInGoesHomeToTheRow) {
  open(Family::butterfly, 1, 3);
  wait_for_thumb();
  h.touch_down(world(thumb()));
  h.touch_move(world(screen->target_marker));
  h.touch_up(world(screen->target_marker));
  h.advance(0.3 + 0.5 + kFrameSlack);
  ASSERT_EQ(screen->step_no, fs::kTowelWaits);
  ASSERT_GT(screen->towel_button->position().x, 300);
  h.touch_down(world(screen->towel_button));
  EXPECT_EQ(screen->step_no, fs::kRubbing);
  EXPECT_TRUE(near(screen->pick_point, {267, 65}));
  h.touch_up({600, 300});
  h.advance(0.7 + 2 * kFrameSlack);
  EXPECT_TRUE(near(screen->towel->position(), {267, 65}));
  EXPECT_TRUE(near(screen->towel_button->position(), {267, 65}));
  EXPECT_TRUE(screen->towel_button->is_visible());
}

// ---- inking -----------------------------------------------------------------------

class Inking : public FinishingTest {
 protected:
  void reach(Family f, int body_part, int design) {
    open(f, body_part, design);
    wait_for_thumb();
    transfer();
    rub();
    ASSERT_EQ(screen->step_no, fs::kNeedleWaits);
  }
  void pick_needle() { h.touch_down(world(screen->needle_button)); }
};

// Dots go in their order: each gives the bar the whole-number share, hides,
// and hands "dote_2.png" to the next. Catches a later dot that reacts, a
// share rounded up, and a phase that ends before the last dot.
TEST_F(Inking, DotByDotInTheirOrder) {
  reach(Family::animal, 3, 2);
  pick_needle();
  EXPECT_EQ(screen->step_no, fs::kInking);
  EXPECT_TRUE(screen->needle->is_visible());
  EXPECT_TRUE(near(screen->pick_point, {585, 65}));
  ink_dot(3);  // not the current one
  EXPECT_EQ(screen->dot_index, 1);
  EXPECT_TRUE(screen->trace_dots[3]->is_visible());
  EXPECT_EQ(bar(), 0);
  const size_t before = mark();
  ink_dot(1);
  EXPECT_EQ(screen->dot_index, 2);
  EXPECT_FALSE(screen->trace_dots[1]->is_visible());
  EXPECT_EQ(screen->trace_dots[1]->position(), (Vec2{2000, 2000}));
  EXPECT_EQ(screen->trace_dots[2]->picture(), "dote_2.png");
  EXPECT_EQ(bar(), 6);  // 100 / 16
  EXPECT_EQ(played_since(before),
            (std::vector<std::string>{"frying_pan.mp3", "Button_Drop_Sound.wav"}));
  for (int k = 2; k < screen->dot_count - 1; ++k) ink_dot(k);
  EXPECT_EQ(screen->step_no, fs::kInking);
  ink_dot(screen->dot_count - 1);
  EXPECT_EQ(screen->step_no, fs::kInked);
  EXPECT_EQ(screen->dot_index, 0);
  EXPECT_EQ(bar(), 96);
  EXPECT_EQ(count_plays("frying_pan.mp3"), 1);
  EXPECT_TRUE(h.audio().audible_effects().empty());
}

// The bar ends the inking short of 100 by the dropped remainders: the
// phase ends on the last dot, not on the bar.
TEST_F(Inking, BarEndsAtTheWholeNumberSharesTimesTheDots) {
  const struct {
    Pick pick;
    float end;
  } rows[] = {{{Family::animal, 1, 4}, 90},   {{Family::butterfly, 2, 1}, 96},
              {{Family::butterfly, 1, 4}, 99}, {{Family::butterfly, 4, 2}, 91},
              {{Family::doll, 3, 3}, 100},     {{Family::doll, 2, 3}, 85},
              {{Family::doll, 3, 4}, 99}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(family_name(row.pick.family)) + " body part " +
                 std::to_string(row.pick.body_part) + " design " +
                 std::to_string(row.pick.design));
    SharedState::reset();
    reach(row.pick.family, row.pick.body_part, row.pick.design);
    pick_needle();
    for (int k = 1; k < screen->dot_count; ++k) ink_dot(k);
    EXPECT_EQ(screen->step_no, fs::kInked);
    EXPECT_EQ(bar(), row.end);
  }
}

// A drop keeps the inked dots; the hand then points at the current dot and
// the next pick-up goes on from it.
TEST_F(Inking, DroppedMachineGoesOnFromTheCurrentDot) {
  reach(Family::doll, 4, 1);
  pick_needle();
  for (int k = 1; k <= 4; ++k) ink_dot(k);
  const float reached = bar();
  h.touch_up({600, 400});
  EXPECT_EQ(screen->step_no, fs::kNeedleWaits);
  EXPECT_TRUE(h.audio().audible_effects().empty());
  h.advance(0.7 + 2 * kFrameSlack);
  EXPECT_FALSE(screen->needle->is_visible());
  EXPECT_TRUE(screen->needle_button->is_visible());
  EXPECT_EQ(screen->dot_index, 5);
  EXPECT_EQ(bar(), reached);
  EXPECT_EQ(screen->trace_dots[5]->local_z(), 15);
  h.advance(0.7);  // the hand's move to the dot
  EXPECT_TRUE(near(screen->hint_hand->position(),
                   screen->trace_dots[5]->position() + Vec2{5, -50}, 1));
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(screen->trace_dots[k]->is_visible());
  pick_needle();
  ink_dot(5);
  EXPECT_EQ(screen->dot_index, 6);
}

// After the last dot the machine goes home, the tools and the bar leave,
// the hint card comes in and the kit grows: catches a chain that stops
// early or a kit grown to the wrong scale.
TEST_F(Inking, LastDotLeadsToTheColouring) {
  const struct {
    Family family;
    float kit_scale;
  } rows[] = {{Family::animal, 1}, {Family::butterfly, 0.9f}, {Family::doll, 0.9f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(family_name(row.family));
    SharedState::reset();
    reach(row.family, 1, 1);
    pick_needle();
    for (int k = 1; k < screen->dot_count; ++k) ink_dot(k);
    h.touch_up({600, 400});
    h.advance_frames(2);
    EXPECT_EQ(screen->step_no, fs::kNeedleGoesHome);
    h.advance(0.5 + kFrameSlack);
    EXPECT_EQ(screen->step_no, fs::kToolsLeave);
    h.advance(0.9 + kFrameSlack);
    EXPECT_EQ(screen->step_no, fs::kCardComes);
    EXPECT_TRUE(near(screen->towel_button->position(), {267, -500}));
    EXPECT_TRUE(near(screen->needle_button->position(), {585, -500}));
    EXPECT_EQ(outline()->global_z(), 2);
    for (int i = 1; i <= screen->part_count; ++i) {
      EXPECT_TRUE(screen->tattoo_parts[i]->is_visible());
    }
    h.advance(1 + kFrameSlack);
    EXPECT_EQ(screen->step_no, fs::kColouring);
    EXPECT_TRUE(near(screen->hint_card[1]->position(), {96.712639f, 301}));
    EXPECT_FLOAT_EQ(screen->colour_boxes[1]->scale(), row.kit_scale);
    EXPECT_FLOAT_EQ(screen->part_buttons[1]->scale(), row.kit_scale);
    EXPECT_EQ(bar(), 0);
  }
}

// ---- busy steps and navigation -----------------------------------------------------

// Catches a busy step that answers touches (a tool picked up while the
// previous one is still at work).
TEST_F(FinishingTest, BusyStepsIgnoreTheTools) {
  open(Family::animal, 1, 1);
  wait_for_thumb();
  h.touch_down(world(thumb()));
  h.touch_move(world(screen->target_marker));
  h.touch_up(world(screen->target_marker));
  ASSERT_EQ(screen->step_no, fs::kThumbLanded);
  h.tap(world(thumb()));
  h.tap({267, 65});
  EXPECT_EQ(screen->step_no, fs::kThumbLanded);
  h.advance(0.3 + kFrameSlack);
  ASSERT_EQ(screen->step_no, fs::kTowelWaits);
  screen->toolCompleted(0);  // no phase ends at a waiting step
  EXPECT_EQ(screen->step_no, fs::kTowelWaits);
}

// The back key opens the salon exit pop-up only while none is open, and
// leaves the screen paused under it.
TEST_F(FinishingTest, BackKeyOpensTheSalonExitPopUpUnlessOneIsOpen) {
  open(Family::butterfly, 1, 1);
  h.advance(1.0);
  SharedState::open_check = 1;
  h.key();
  EXPECT_EQ(popups(screen), 0);
  SharedState::open_check = 0;
  h.key();
  EXPECT_EQ(popups(screen), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "coloring_selected.mp3");
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_EQ(SharedState::open_check, 1);
}

// Home opens the same pop-up whatever open_check says.
TEST_F(FinishingTest, HomeOpensTheSalonExitPopUpWithoutLookingAtOpenCheck) {
  open(Family::doll, 1, 1);
  h.advance(1.0);
  SharedState::open_check = 1;
  h.tap(world(screen->home_button));
  EXPECT_EQ(popups(screen), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  EXPECT_TRUE(h.stage().is_paused());
}

// More opens the page of more apps and nothing else: the step is untouched.
TEST_F(FinishingTest, MoreOpensThePageOfMoreApps) {
  open(Family::animal, 1, 1);
  wait_for_thumb();
  h.tap(world(screen->more_button));
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  const auto methods = h.java().methods_called();
  EXPECT_NE(std::find(methods.begin(), methods.end(), "moreApps"), methods.end());
  EXPECT_EQ(screen->step_no, fs::kThumbWaits);
  EXPECT_EQ(popups(screen), 0);
}

}  // namespace
}  // namespace finishing_test
