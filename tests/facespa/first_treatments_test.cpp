// The first half of the face spa: the cleanser, shower, towel and peel
// rubs, the peel's clock wait, the brows and the eye patches with theirs.
#include <gtest/gtest.h>

#include "facespa_fixture.h"

namespace facespa_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* Facespaview::*;
using F = Facespaview;

// Each rub of the first half from its pick-up to the next ready value: the
// working point, 238 hits at 0.4 %, the final overlays and drops, the busy
// value, the tool sets that leave and arrive.
TEST_F(FacespaTest, EachFirstRubCompletesAndHandsOver) {
  struct Row {
    int step;
    SpritePtr button, in_hand;
    Vec2 tip;
    const char* loop;
    std::function<void(Facespaview*)> before;
    std::function<void(Facespaview*)> check;  // at the completion
    int busy;
    int next;       // 0: the clock wait follows
    double next_at;
    SpritePtr next_tool;
  };
  auto drops = [](Facespaview* f, int want) {
    for (Sprite* d : f->water_drops) EXPECT_EQ(d->opacity(), want);
  };
  const Row rows[] = {
      {F::kCleanser, &F::cleanser_sponge, &F::cleanser_sponge_in_hand, {}, "sponge.mp3", {},
       [](Facespaview* f) { EXPECT_EQ(f->foam_mask->opacity(), 255); }, F::kTowelDone, F::kShower,
       4, &F::shower_button},
      {F::kShower, &F::shower_button, &F::shower_in_hand, {0, 60}, "spa_shower.mp3",
       [](Facespaview* f) { f->foam_mask->set_opacity(255); },
       [&](Facespaview* f) {
         drops(f, 255);
         EXPECT_EQ(f->foam_mask->opacity(), 0);
         EXPECT_FALSE(f->shower_spray->is_visible());
       },
       F::kShowerDone, F::kTowel, 4, &F::towel_button},
      {F::kTowel, &F::towel_button, &F::towel_in_hand, {}, "towel.mp3",
       [](Facespaview* f) { for (Sprite* d : f->water_drops) d->set_opacity(255); },
       [&](Facespaview* f) { drops(f, 0); }, F::kTowelDone1, F::kPeel, 5, &F::peel_sponge},
      {F::kPeel, &F::peel_sponge, &F::peel_sponge_in_hand, {}, "sponge.mp3", {},
       [](Facespaview* f) { EXPECT_EQ(f->peel_mask->opacity(), 255); }, F::kPeelWait, 0, 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    Sprite* button = fv->*r.button;
    Sprite* in_hand = fv->*r.in_hand;
    enter(r.step, {button});
    if (r.before) r.before(fv);
    down_on(button);
    EXPECT_FALSE(button->is_visible());
    EXPECT_TRUE(in_hand->is_visible());
    const int loop = last_id(r.loop);
    EXPECT_EQ(state_of(loop), State::paused) << "silent until the first hit";
    probe_on(fv->rub_spots[0], r.tip);
    EXPECT_EQ(state_of(loop), State::playing);
    EXPECT_TRUE(near(in_hand->position(), fv->touch_point)) << "the tool under the finger";
    const int moves = 1 + rub(r.step, r.tip);
    EXPECT_EQ(moves, 238);
    EXPECT_EQ(fv->step_no, r.busy);
    EXPECT_EQ(state_of(loop), State::stopped);
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    EXPECT_FLOAT_EQ(fv->bar->percentage(), 100);
    for (Sprite* s : fv->rub_spots) EXPECT_EQ(s->opacity(), 255);
    r.check(fv);
    const double t0 = h.now();
    const float button_y = button->position().y;
    up();
    advance_to(t0 + 0.5 + kFrameSlack);
    EXPECT_FALSE(in_hand->is_visible());
    EXPECT_TRUE(button->is_visible());
    EXPECT_TRUE(played("coloring_selected.mp3"));
    advance_to(t0 + 3 + kFrameSlack);
    EXPECT_FLOAT_EQ(button->position().y, button_y - 500) << "slid down";
    if (!r.next) {
      EXPECT_EQ(fv->step_no, F::kPeelWait) << "the clock wait holds the step";
      continue;
    }
    ASSERT_TRUE(advance_until([&] { return fv->step_no != r.busy; }, 6));
    EXPECT_EQ(fv->step_no, r.next);
    EXPECT_NEAR(h.now() - t0, r.next_at, kFrameSlack);
    EXPECT_EQ((fv->*r.next_tool)->opacity(), OPACITY_FREE);
    EXPECT_GT((fv->*r.next_tool)->position().y, 0) << "the next tool is up";
    EXPECT_TRUE(fv->hint_hand->is_visible());
  }
}

// A spot counts while it is at 6 or more: fifty hits a spot, then nothing.
TEST_F(FacespaTest, ASpotGivesFiftyHitsThenNothing) {
  enter(F::kCleanser, {fv->cleanser_sponge});
  down_on(fv->cleanser_sponge);
  for (int i = 0; i < 60; ++i) probe_on(fv->rub_spots[2]);
  EXPECT_EQ(fv->rub_spots[2]->opacity(), 5);
  EXPECT_NEAR(fv->bar->percentage(), 20, 0.001);
  EXPECT_EQ(fv->foam_mask->opacity(), 50);
}

// The shower raises a drop it meets to 200 at most, the towel lowers one to
// 50 at least; the shower works 60 px above the finger, spray included.
TEST_F(FacespaTest, DropsStopAtTheirBounds) {
  struct Row {
    int step;
    SpritePtr button;
    int start, stop;
    Vec2 tip;
  };
  for (const Row& r : {Row{F::kShower, &F::shower_button, 0, 200, {0, 60}},
                       Row{F::kTowel, &F::towel_button, 255, 50, {}}}) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    enter(r.step, {fv->*r.button});
    Sprite* drop = fv->water_drops[11];  // away from every rub spot
    drop->set_opacity(r.start);
    down_on(fv->*r.button);
    for (int i = 0; i < 60; ++i) probe_on(drop, r.tip);
    EXPECT_EQ(drop->opacity(), r.stop);
    EXPECT_EQ(fv->water_drops[0]->opacity(), 0) << "a drop not met keeps its wetness";
    if (r.step == F::kShower) {
      EXPECT_TRUE(near(fv->shower_spray->position(), fv->touch_point + r.tip));
      EXPECT_TRUE(fv->shower_spray->is_visible());
    }
  }
}

// The peel's clock: it comes in at 1 s, every effect stops at 7.1 s, the
// peel and the dirt fade meanwhile, and the eyebrow remover comes up to make
// step 9 ready 13.5 s after the peel's completion.
TEST_F(FacespaTest, PeelClockWaitFadesThePeelAndBringsTheRemover) {
  enter(F::kPeelWait, {});
  fv->peel_mask->set_opacity(255);
  const double t0 = h.now();
  fv->handaction(F::kClock);
  advance_to(t0 + 1.7 + kFrameSlack);
  EXPECT_GT(fv->clock_layer->position().x, -1000) << "the clock is in";
  const int other = engine::audio().play_effect("sponge.mp3", true);
  advance_to(t0 + 7.1 + kFrameSlack);
  EXPECT_EQ(state_of(other), State::stopped) << "every effect stops, not only the tick";
  EXPECT_EQ(state_of(last_id("clocksound.mp3")), State::stopped);
  advance_to(t0 + 7.5 + kFrameSlack);
  EXPECT_EQ(fv->peel_mask->opacity(), 0);
  EXPECT_EQ(fv->dirt_mask->opacity(), 0);
  EXPECT_EQ(fv->nose_blackheads->opacity(), 255);
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kBrows; }, 5));
  EXPECT_NEAR(h.now() - t0, 10.5, kFrameSlack);
  EXPECT_GT(fv->brow_remover_button->position().y, 0);
}

// The remover over both rings clears the left brow only, waits 3 s at the
// brow's working place (not following the finger), comes home with its
// hint; the second brow finishes the step and brings the patch box.
TEST_F(FacespaTest, BrowsAreClearedOneAtATime) {
  enter(F::kBrows, {fv->brow_remover_button});
  down_on(fv->brow_remover_button);
  EXPECT_TRUE(fv->left_brow_marker->is_visible());
  EXPECT_TRUE(fv->right_brow_marker->is_visible());
  const Vec2 between{(fv->left_brow_marker->position().x + fv->right_brow_marker->position().x) / 2,
                     fv->left_brow_marker->position().y};
  h.touch_move(between);
  EXPECT_EQ(fv->brow_count, 1);
  EXPECT_EQ(fv->left_brow_marker->opacity(), 254);
  EXPECT_EQ(fv->right_brow_marker->opacity(), 255);
  EXPECT_TRUE(near(fv->left_brow_marker->position(), {2000, 2000}));
  EXPECT_TRUE(near(fv->brow_remover_in_hand->position(), {406.80f, 548.96f}));
  EXPECT_TRUE(fv->brow_sparks->is_visible());
  h.touch_move({100, 100});
  up();
  EXPECT_TRUE(near(fv->brow_remover_in_hand->position(), {406.80f, 548.96f})) << "stays at the brow";
  const double t0 = h.now();
  advance_to(t0 + 3 + kFrameSlack);
  for (Sprite* s : fv->left_brow_hairs) EXPECT_FALSE(s->is_visible());
  for (Sprite* s : fv->right_brow_hairs) EXPECT_TRUE(s->is_visible());
  advance_to(t0 + 3.3 + 2 * kFrameSlack);
  EXPECT_EQ(fv->brow_remover_button->opacity(), OPACITY_FREE);
  EXPECT_EQ(fv->step_no, F::kBrows);
  EXPECT_TRUE(fv->hint_hand->is_visible());

  down_on(fv->brow_remover_button);
  h.touch_move(between);
  EXPECT_EQ(fv->brow_count, 2) << "the cleared ring never matches again";
  EXPECT_EQ(fv->right_brow_marker->opacity(), 254);
  up();
  const double t1 = h.now();
  advance_to(t1 + 3 + kFrameSlack);
  EXPECT_EQ(fv->brow_count, 3);
  EXPECT_EQ(fv->step_no, F::kBrowsDone);
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kLeftPatch; }, 8));
  EXPECT_NEAR(h.now() - t1, 8, kFrameSlack);
  EXPECT_GT(fv->patch_button->position().y, 0);
}

// Let go before a brow, the remover goes home with its rings and sparks
// hidden and restarts no hint.
TEST_F(FacespaTest, RemoverLetGoRestartsNoHint) {
  enter(F::kBrows, {fv->brow_remover_button});
  down_on(fv->brow_remover_button);
  h.touch_move({600, 700});
  up();
  h.advance(0.3 + kFrameSlack);
  EXPECT_FALSE(fv->left_brow_marker->is_visible());
  EXPECT_FALSE(fv->right_brow_marker->is_visible());
  EXPECT_FALSE(fv->brow_sparks->is_visible());
  EXPECT_EQ(state_of(last_id("Scissors.mp3")), State::stopped);
  EXPECT_EQ(fv->brow_remover_button->opacity(), OPACITY_FREE);
  EXPECT_FALSE(fv->hint_hand->is_visible());
  EXPECT_TRUE(played("tool_back_to_place.mp3"));
}

// The box of patches: each patch lands only on its own blackheads; let go
// holding the right patch the box fades to 253, so the right patch can be
// taken again; holding the left, to 255.
TEST_F(FacespaTest, PatchBoxCountsItsTwoUses) {
  enter(F::kLeftPatch, {fv->patch_button});
  down_on(fv->patch_button);
  EXPECT_EQ(fv->patch_button->opacity(), F::kLeftPatchHeld);
  EXPECT_TRUE(fv->patch_button->is_visible()) << "the box is never hidden";
  h.touch_move(Harness::center_of(fv->right_eye_blackheads));
  EXPECT_EQ(fv->step_no, F::kLeftPatch) << "not on the right eye";
  up();
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(fv->patch_button->opacity(), F::kLeftPatchFree);
  EXPECT_FALSE(fv->left_patch->is_visible());

  down_on(fv->patch_button);
  h.touch_move(Harness::center_of(fv->left_eye_blackheads));
  EXPECT_EQ(fv->step_no, F::kLeftPatchLaid);
  EXPECT_EQ(fv->patch_button->opacity(), F::kRightPatchFree);
  up();
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kRightPatch; }, 2));
  EXPECT_TRUE(near(fv->left_patch->position(), {303.60f, 390.31f}));

  down_on(fv->patch_button);
  EXPECT_EQ(fv->patch_button->opacity(), F::kRightPatchHeld);
  EXPECT_TRUE(fv->right_patch->is_visible());
  h.touch_move({600, 700});
  up();
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(fv->patch_button->opacity(), F::kRightPatchFree) << "253, not 255";
  EXPECT_TRUE(fv->left_patch->is_visible()) << "the placed patch stays";

  down_on(fv->patch_button);
  h.touch_move(Harness::center_of(fv->right_eye_blackheads));
  EXPECT_EQ(fv->step_no, F::kPatchWait);
  EXPECT_EQ(fv->patch_button->opacity(), F::kPatchesPlaced);
  up();
  const double t0 = h.now();
  advance_to(t0 + 8 + kFrameSlack);
  EXPECT_EQ(fv->left_eye_blackheads->opacity(), 0);
  EXPECT_EQ(fv->right_eye_blackheads->opacity(), 0);
  EXPECT_FALSE(fv->left_patch->is_visible());
  EXPECT_FALSE(fv->right_patch->is_visible());
  EXPECT_EQ(fv->nose_blackheads->opacity(), 255) << "the nose waits for the strip";
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kPimples; }, 6));
  EXPECT_NEAR(h.now() - t0, 12, kFrameSlack);
  EXPECT_GT(fv->pimple_remover_button->position().y, 0);
  EXPECT_LT(fv->patch_button->position().y, 0);
}

}  // namespace
}  // namespace facespa_test
