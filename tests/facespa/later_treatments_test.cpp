// The second half of the face spa: pimples, the nose strip, the brushes
// and their masks, the second shower and towel, lemon slices, the steamer
// and the final brush up to the finale.
#include <gtest/gtest.h>

#include "facespa_fixture.h"

namespace facespa_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* Facespaview::*;
using F = Facespaview;

const Vec2 kPimpleTip{-36, 70};

// Each rub of the second half: its hits (the steamer's 2 % a hit needs 48,
// the others 0.4 % need 238), its final state, its busy value and what
// follows.
TEST_F(FacespaTest, EachLaterRubCompletesAndHandsOver) {
  struct Row {
    int step;
    SpritePtr tool, held;
    Vec2 tip;
    const char* loop;
    int hits;
    std::function<void(Facespaview*)> before;
    std::function<void(Facespaview*)> check;
    int busy, next;  // next 0: the finale follows
    double next_at;
    SpritePtr next_tool;
  };
  auto drops = [](Facespaview* f, int want) {
    for (Sprite* d : f->water_drops) EXPECT_EQ(d->opacity(), want);
  };
  const Row rows[] = {
      {F::kGreenMask, &F::green_brush, &F::green_brush, {}, "brush_brushing_hair.mp3", 238,
       [](Facespaview* f) { f->green_brush->set_visible(true); },
       [](Facespaview* f) { EXPECT_EQ(f->green_mask->opacity(), 255); }, F::kGreenDone, F::kShower2,
       3, &F::shower_button},
      {F::kShower2, &F::shower_button, &F::shower_in_hand, {0, 60}, "spa_shower.mp3", 238,
       [](Facespaview* f) { f->green_mask->set_opacity(255); },
       [&](Facespaview* f) {
         EXPECT_EQ(f->green_mask->opacity(), 0);
         drops(f, 255);
       },
       F::kShower2Done, F::kTowel2, 4, &F::towel_button},
      {F::kTowel2, &F::towel_button, &F::towel_in_hand, {}, "towel.mp3", 238, {},
       [&](Facespaview* f) { drops(f, 0); }, F::kTowelDone, F::kCreamBrush, 5, &F::cream_brush_button},
      {F::kCream, &F::cream_brush, &F::cream_brush, {}, "brush_brushing_hair.mp3", 238,
       [](Facespaview* f) { f->cream_brush->set_visible(true); },
       [](Facespaview* f) { EXPECT_EQ(f->face_cream_mask->opacity(), 255); }, F::kCreamDone,
       F::kRightLemon, 3, &F::right_lemon},
      {F::kSteamer, &F::steamer_button, &F::steamer_in_hand, {0, 100}, "spa_steam.mp3", 48,
       [](Facespaview* f) {
         f->left_eye_lemon->set_visible(true);
         f->right_eye_lemon->set_visible(true);
       },
       [](Facespaview* f) {
         EXPECT_FALSE(f->steam_cloud->is_visible());
         EXPECT_FALSE(f->left_eye_lemon->is_visible());
         EXPECT_FALSE(f->right_eye_lemon->is_visible());
       },
       F::kSteamDone, F::kFinalBrush, 3, &F::final_brush_button},
      {F::kFinalBrush, &F::final_brush_button, &F::final_brush_in_hand, {}, "brush_brushing_hair.mp3",
       238, [](Facespaview* f) { f->face_cream_mask->set_opacity(255); },
       [](Facespaview* f) { EXPECT_EQ(f->face_cream_mask->opacity(), 0); }, F::kDone, 0, 2, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    Sprite* tool = fv->*r.tool;
    Sprite* held = fv->*r.held;
    enter(r.step, {tool});
    if (r.before) r.before(fv);
    down_on(tool);
    ASSERT_EQ(tool->opacity(), OPACITY_HELD);
    const int loop = last_id(r.loop);
    EXPECT_EQ(state_of(loop), State::paused);
    const int moves = rub(r.step, r.tip);
    EXPECT_EQ(moves, r.hits);
    EXPECT_TRUE(near(held->position(), fv->touch_point));
    EXPECT_EQ(fv->step_no, r.busy);
    EXPECT_EQ(tool->opacity(), OPACITY_DONE);
    EXPECT_EQ(state_of(loop), State::stopped);
    EXPECT_FLOAT_EQ(fv->bar->percentage(), 100);
    r.check(fv);
    const double t0 = h.now();
    up();
    if (r.step == F::kSteamer) {
      advance_to(t0 + 0.5 + kFrameSlack);
      EXPECT_FALSE(tool->is_visible()) << "the steamer's button slides away hidden";
    }
    if (!r.next) {
      h.audio().clear_calls();
      advance_to(t0 + 2 + kFrameSlack);
      EXPECT_TRUE(played("coloring_selected.mp3")) << "the finale at 2 s";
      continue;
    }
    ASSERT_TRUE(advance_until([&] { return fv->step_no != r.busy; }, 6));
    EXPECT_EQ(fv->step_no, r.next);
    EXPECT_NEAR(h.now() - t0, r.next_at, kFrameSlack);
    EXPECT_GT((fv->*r.next_tool)->position().y, 0) << "the next tool is up";
    EXPECT_EQ((fv->*r.next_tool)->opacity(), OPACITY_FREE);
  }
}

// A loaded brush rests on its container, then drops out of sight.
TEST_F(FacespaTest, GreenBrushRestsOnTheBowlThenLeaves) {
  enter(F::kGreenMask, {fv->green_brush});
  fv->green_brush->set_visible(true);
  down_on(fv->green_brush);
  rub(F::kGreenMask);
  const double t0 = h.now();
  up();
  advance_to(t0 + 0.5 + kFrameSlack);
  EXPECT_TRUE(near(fv->green_brush->position(), {435.60f, 233.46f}));
  EXPECT_TRUE(played("return_tool.mp3"));
  advance_to(t0 + 2 + kFrameSlack);
  EXPECT_TRUE(near(fv->green_brush->position(), {435.60f, -266.54f}));
}

// The pimple remover: its pick-up shows every marker, a pop parks the
// remover at the pimple's snap point for 3 s while nothing answers, then it
// comes home and step 11 is ready again with the other markers still up.
TEST_F(FacespaTest, APimplePopAndTheRemoversWayHome) {
  enter(F::kPimples, {fv->pimple_remover_button});
  down_on(fv->pimple_remover_button);
  for (Sprite* m : fv->pimple_markers) EXPECT_TRUE(m->is_visible());
  probe_on(fv->pimples[3], kPimpleTip);
  EXPECT_EQ(fv->step_no, F::kPimplePopped);
  EXPECT_EQ(fv->pimples[3]->opacity(), 254);
  EXPECT_EQ(fv->pimple_count, 1);
  EXPECT_FALSE(fv->pimple_markers[3]->is_visible());
  EXPECT_TRUE(near(fv->pimple_markers[3]->position(), {2000, 2000}));
  EXPECT_TRUE(near(fv->pimple_remover_in_hand->position(), {550.80f, 220.85f}));
  EXPECT_TRUE(played("ouch.mp3"));
  up();
  EXPECT_TRUE(near(fv->pimple_remover_in_hand->position(), {550.80f, 220.85f}))
      << "a release at 253 sends nothing home";
  const double t0 = h.now();
  advance_to(t0 + 3 + kFrameSlack);
  EXPECT_FLOAT_EQ(fv->pimples[3]->scale_x(), 0);
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kPimples; }, 2));
  EXPECT_NEAR(h.now() - t0, 4, kFrameSlack);
  EXPECT_EQ(fv->pimple_remover_button->opacity(), OPACITY_FREE);
  EXPECT_FALSE(fv->pimple_remover_in_hand->is_visible());
  EXPECT_TRUE(fv->pimple_markers[0]->is_visible()) << "the others stay marked";

  // Over a popped pimple nothing pops; let go empty, every marker hides.
  down_on(fv->pimple_remover_button);
  probe_on(fv->pimples[3], kPimpleTip);
  EXPECT_EQ(fv->step_no, F::kPimples);
  EXPECT_EQ(fv->pimple_count, 1);
  up();
  h.advance(0.3 + kFrameSlack);
  for (Sprite* m : fv->pimple_markers) EXPECT_FALSE(m->is_visible());
  EXPECT_FALSE(fv->hint_hand->is_visible()) << "no hint after the remover";
}

// The ninth pop finishes the step once: the count goes to 10, the strip
// comes up and step 15 is ready 7 s after the pop; a late 106 does nothing.
TEST_F(FacespaTest, NinthPopFinishesTheStepOnce) {
  enter(F::kPimples, {fv->pimple_remover_button});
  for (int i = 0; i < 8; ++i) fv->pimples[i]->set_opacity(254);
  fv->pimple_count = 8;
  down_on(fv->pimple_remover_button);
  probe_on(fv->pimples[8], kPimpleTip);
  up();
  const double t0 = h.now();
  advance_to(t0 + 3 + kFrameSlack);
  EXPECT_EQ(fv->pimple_count, 10);
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kStrip; }, 5));
  EXPECT_NEAR(h.now() - t0, 7, kFrameSlack);
  EXPECT_GT(fv->strip_button->position().y, 0);
  EXPECT_LT(fv->pimple_remover_button->position().y, 0);
  fv->handaction(F::kPimplePoppedOver);
  h.advance(2);
  EXPECT_EQ(fv->step_no, F::kStrip);
  EXPECT_EQ(fv->pimple_count, 10);
}

// One move over two pimples pops only one, so the count meets 9 exactly
// and the step still finishes (counting both would skip 9 and stick).
TEST_F(FacespaTest, OneMoveOverTwoPimplesPopsOne) {
  enter(F::kPimples, {fv->pimple_remover_button});
  for (int i = 2; i < 9; ++i) fv->pimples[i]->set_opacity(254);
  fv->pimple_count = 7;
  const Vec2 between = (fv->pimples[0]->position() + fv->pimples[1]->position()) * 0.5f;
  down_on(fv->pimple_remover_button);
  h.touch_move(between - kPimpleTip);
  ASSERT_TRUE(fv->tool_tip->bounding_box().intersects(fv->pimples[0]->bounding_box()));
  ASSERT_TRUE(fv->tool_tip->bounding_box().intersects(fv->pimples[1]->bounding_box()));
  EXPECT_EQ(fv->pimple_count, 8);
  EXPECT_EQ(fv->pimples[0]->opacity(), 254);
  EXPECT_EQ(fv->pimples[1]->opacity(), 255);
  up();
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kPimples; }, 5));
  down_on(fv->pimple_remover_button);
  probe_on(fv->pimples[1], kPimpleTip);
  up();
  EXPECT_EQ(fv->pimple_count, 9);
  EXPECT_TRUE(advance_until([&] { return fv->step_no == F::kStrip; }, 8));
}

// A clock wait at any other step runs the clock alone.
TEST_F(FacespaTest, ClockAtAnotherStepChangesNothingElse) {
  enter(F::kPimples, {fv->pimple_remover_button});
  fv->handaction(F::kClock);
  h.advance(12);
  EXPECT_EQ(fv->step_no, F::kPimples);
  EXPECT_EQ(fv->dirt_mask->opacity(), 255);
  EXPECT_EQ(fv->left_eye_blackheads->opacity(), 255);
  EXPECT_LT(fv->brow_remover_button->position().y, 0);
  EXPECT_FLOAT_EQ(fv->clock_layer->position().x, -1000) << "the clock has left";
}

// The strip: dropped short it flies home and its hint restarts; on the nose
// it lays the strip; tapped, it peels once, takes the blackheads and hands
// over to the green brush 6 s later.
TEST_F(FacespaTest, NoseStripLaidAndPeeled) {
  enter(F::kStrip, {fv->strip_button});
  down_on(fv->strip_button);
  h.touch_move({600, 700});
  EXPECT_TRUE(near(fv->strip_button->position(), {600, 700})) << "under the finger";
  up();
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(fv->strip_button->position(), {405.60f, 75.72f}));
  EXPECT_TRUE(fv->hint_hand->is_visible());
  EXPECT_FLOAT_EQ(fv->hint_hand->rotation(), 0) << "unturned before the tap hint";

  down_on(fv->strip_button);
  h.touch_move(Harness::center_of(fv->nose_strip));
  EXPECT_EQ(fv->step_no, F::kStripLaid);
  up();
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kStripTap; }, 2));
  EXPECT_TRUE(fv->nose_strip->is_visible());
  EXPECT_FALSE(fv->strip_button->is_visible());
  EXPECT_FLOAT_EQ(fv->hint_hand->rotation(), -150);

  h.audio().clear_calls();
  h.tap(Harness::center_of(fv->nose_strip));
  const double t0 = h.now();
  h.tap(Harness::center_of(fv->nose_strip));
  EXPECT_EQ(count_played("button.mp3"), 1) << "a second touch does nothing";
  EXPECT_FALSE(fv->nose_blackheads->is_visible());
  advance_to(t0 + 3 + kFrameSlack);
  EXPECT_EQ(fv->nose_strip->picture(), "Nose_Mask_Use_04.png");
  EXPECT_TRUE(near(fv->nose_strip->position(), {405.60f, 75.72f}));
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kGreenBrush; }, 4));
  EXPECT_NEAR(h.now() - t0, 6, kFrameSlack);
  EXPECT_GT(fv->mask_bowl->position().y, 0);
  EXPECT_GT(fv->green_brush_button->position().y, 0);
  // From the tap hint on, drags too run turned.
  EXPECT_FLOAT_EQ(fv->hint_hand->rotation(), -150);
}

// An empty brush dipped into its container: hidden, the loaded one shown,
// the rub ready half a second later.
TEST_F(FacespaTest, BrushesLoadInTheirContainers) {
  struct Row {
    int step;
    SpritePtr button, container, loaded;
    int busy, ready;
  };
  for (const Row& r : {Row{F::kGreenBrush, &F::green_brush_button, &F::mask_bowl, &F::green_brush,
                           F::kGreenLoaded, F::kGreenMask},
                       Row{F::kCreamBrush, &F::cream_brush_button, &F::cream_jar, &F::cream_brush,
                           F::kCreamLoaded, F::kCream}}) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    enter(r.step, {fv->*r.button, fv->*r.container});
    down_on(fv->*r.button);
    h.touch_move(Harness::center_of(fv->*r.container));
    EXPECT_EQ(fv->step_no, r.busy);
    EXPECT_FALSE((fv->*r.button)->is_visible());
    EXPECT_TRUE((fv->*r.loaded)->is_visible());
    up();
    const double t0 = h.now();
    ASSERT_TRUE(advance_until([&] { return fv->step_no == r.ready; }, 2));
    EXPECT_NEAR(h.now() - t0, 0.5, kFrameSlack);
    EXPECT_TRUE(played("Change_Sound.mp3"));
  }
}

// The right slice dropped over the left eye still lands on the right eye,
// and the left slice is ready at once, while the right one is jumping.
TEST_F(FacespaTest, LemonSlicesLandOnTheirOwnEyes) {
  enter(F::kRightLemon, {fv->right_lemon, fv->left_lemon, fv->lemon_plate});
  down_on(fv->right_lemon);
  h.touch_move(fv->left_eye_lemon->position());
  EXPECT_EQ(fv->step_no, F::kLeftLemon);
  up();
  h.advance(0.2);
  down_on(fv->left_lemon);
  EXPECT_EQ(fv->left_lemon->opacity(), OPACITY_HELD);
  h.touch_move(fv->right_eye_lemon->position());
  EXPECT_EQ(fv->step_no, F::kLemonsDone);
  up();
  const double t0 = h.now();
  advance_to(t0 + 1 + kFrameSlack);
  EXPECT_TRUE(fv->right_eye_lemon->is_visible());
  EXPECT_TRUE(fv->left_eye_lemon->is_visible());
  EXPECT_FALSE(fv->right_lemon->is_visible());
  EXPECT_FALSE(fv->left_lemon->is_visible());
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kSteamer; }, 3));
  EXPECT_NEAR(h.now() - t0, 3, kFrameSlack);
  EXPECT_GT(fv->steamer_button->position().y, 0);
  EXPECT_LT(fv->lemon_plate->position().y, 0);
}

}  // namespace
}  // namespace facespa_test
