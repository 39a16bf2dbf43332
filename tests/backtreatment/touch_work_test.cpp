// BackTreatment's touch work: the rub rule, the drop rule, the counted
// tools' target rule, the magnifier view, and a play-through to Backspaview.
#include <gtest/gtest.h>

#include "tests/backtreatment/backtreatment_fixture.h"
#include "game/spa/Backspaview.h"

namespace spa_test {
namespace {

using Targets = std::function<std::vector<Sprite*>(BackTreatment*)>;

// Wraps a pointer to an array member and reads the array when the result is called with a screen.
// A table built before restart() therefore yields the sprites of whichever BackTreatment is passed
// in later.
template <class Array>
Targets all_of(Array BackTreatment::* member) {
  return [member](BackTreatment* b) {
    const auto& a = b->*member;
    return std::vector<Sprite*>(a.begin(), a.end());
  };
}

// Plays the screen with touches the way a player would.
class Player : public BackTreatmentTest {
 protected:
  // Ready takes two conditions: step_no has reached the step and the tool's opacity is back at
  // OPACITY_FREE. Opacity doubles as the tool's state here, so a tool that is still held or done
  // keeps the wait going.
  bool wait_ready(int step, const Sprite* tool, double seconds = 20) {
    return advance_until(
        [&] { return bt->step_no == step && tool->opacity() == OPACITY_FREE; }, seconds);
  }
  // Rubs `spots` in turn with the probe until the step moves on; returns
  // the moves that hit.
  int rub(int step, const std::vector<Sprite*>& spots, Vec2 probe = {}) {
    int hits = 0;
    // The cap of 2000 moves ends a rub that never completes, so the caller's check of step_no
    // fails instead of the test hanging.
    for (int i = 0; bt->step_no == step && i < 2000; ++i) {
      const float before = bt->bar->percentage();
      probe_on(spots[i % spots.size()], probe);
      if (bt->step_no != step || bt->bar->percentage() != before) ++hits;
    }
    return hits;
  }
  // Completion shows as step + 1, a value between two ready steps, and is checked while the finger
  // is still down. A failed ASSERT leaves this helper but not the calling test.
  void rub_step(int step, Sprite* tool, const std::vector<Sprite*>& spots, Vec2 probe = {}) {
    ASSERT_TRUE(wait_ready(step, tool)) << "step " << step;
    down_on(tool);
    rub(step, spots, probe);
    EXPECT_EQ(bt->step_no, step + 1) << "step " << step;
    up();
  }
  void drop_step(int step, Sprite* button, const Node* target) {
    ASSERT_TRUE(wait_ready(step, button)) << "step " << step;
    down_on(button);
    move_to(Harness::center_of(target));
    EXPECT_EQ(bt->step_no, step + 1) << "step " << step;
    up();
  }
  // Each target needs its own pick-up. A take moves step_no to step + 1, and while targets remain
  // the screen returns to `step`, which is what the next wait_ready waits for.
  void counted_step(int step, Sprite* button, const std::vector<Sprite*>& targets, Vec2 probe) {
    for (Sprite* t : targets) {
      ASSERT_TRUE(wait_ready(step, button)) << "step " << step;
      down_on(button);
      probe_on(t, probe);
      EXPECT_EQ(bt->step_no, step + 1) << "step " << step;
      up();
    }
  }
};

// ---- the rub rule ---------------------------------------------------------------

// A spot gives 40 hits (255 down to 60) and is left at 55; each hit moves
// the overlay by one and the bar by 0.5.
TEST_F(Player, RubSpotBudgetEndsAtFiftyFive) {
  enter(BackTreatment::kLemonRub, {});
  // The jump to this step skips the dip that normally reveals the brush, so the test has to show
  // it.
  bt->lemon_brush_use->set_visible(true);
  down_on(bt->lemon_brush_use);
  // Five moves more than the spot can give: 40 hits take 255 down to 55 at 5 each and the bar to
  // 20, and the last five must change nothing.
  for (int i = 0; i < 45; ++i) probe_on(bt->rub_spots[0]);
  EXPECT_EQ(bt->rub_spots[0]->opacity(), 55);
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 20);
  EXPECT_EQ(bt->lemon_mask->opacity(), 40);
  // The limit is tested before the subtraction, so 56 still counts and drops to 51, below 55. The
  // second probe finds 51 and adds nothing, leaving the bar at 20.5.
  bt->rub_spots[1]->set_opacity(56);  // one hit left at 56
  probe_on(bt->rub_spots[1]);
  probe_on(bt->rub_spots[1]);
  EXPECT_EQ(bt->rub_spots[1]->opacity(), 51);
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 20.5f);
}

// The step ends on the move after which the bar is above 95. From an empty
// bar at 0.5 a hit that is the 191st hit (95.5), not the 192nd.
TEST_F(Player, RubStepCompletesOnTheHundredNinetyFirstHit) {
  enter(BackTreatment::kLemonRub, {});
  bt->lemon_brush_use->set_visible(true);
  down_on(bt->lemon_brush_use);
  int hits = 0;
  // Hits are read back from the bar, two per point. Five spots hold 5 x 40 = 200 hits, so 190 can
  // be reached with some left for the final move.
  for (int i = 0; hits < 190; ++i) {
    probe_on(bt->rub_spots[i % 5]);
    hits = static_cast<int>(bt->bar->percentage() * 2);
  }
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 95);
  EXPECT_EQ(bt->step_no, BackTreatment::kLemonRub) << "95 is not above 95";
  // The spot with the highest opacity has the most hits left, so the next probe is sure to count.
  const Sprite* fresh = *std::max_element(bt->rub_spots.begin(), bt->rub_spots.end(),
                                          [](auto* a, auto* b) { return a->opacity() < b->opacity(); });
  probe_on(fresh);
  EXPECT_EQ(bt->step_no, BackTreatment::kLemonRub + 1);
  // Completion fills the bar from 95.5 to 100, sets the overlay to its full 255 and restores the
  // spots, which later steps rub again.
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 100);
  EXPECT_EQ(bt->lemon_mask->opacity(), 255);
  EXPECT_EQ(bt->lemon_brush_use->opacity(), OPACITY_DONE);
  for (Sprite* s : bt->rub_spots) EXPECT_EQ(s->opacity(), 255);
  // The spot is back at 255 and the finger is still down, so it is the changed step that must stop
  // this move from counting.
  probe_on(bt->rub_spots[0]);
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 100) << "the rest of the drag does nothing";
}

// A tool lifted mid-rub goes home and keeps what it did; picked up again it
// goes on from there.
TEST_F(Player, ToolDroppedMidRubKeepsItsProgress) {
  enter(BackTreatment::kTowelLemon, {bt->towel_button});
  // The rub that lays the mask on was skipped. The towel takes it off, so it has to start full.
  bt->lemon_mask->set_opacity(255);
  down_on(bt->towel_button);
  // Ten moves alternate between two spots, five each: 255 - 5 x 5 = 230 for a spot, 255 - 10 = 245
  // for the mask and 10 x 0.5 = 5 for the bar.
  for (int i = 0; i < 10; ++i) probe_on(bt->rub_spots[i % 2]);
  up();
  // The released tool needs 0.3 s to get home, and it cannot be picked up again until it is free.
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(bt->towel_button->opacity(), OPACITY_FREE);
  EXPECT_FALSE(bt->towel_use->is_visible());
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 5);
  EXPECT_EQ(bt->rub_spots[0]->opacity(), 230);
  EXPECT_EQ(bt->lemon_mask->opacity(), 245);
  EXPECT_EQ(bt->step_no, BackTreatment::kTowelLemon);
  down_on(bt->towel_button);
  probe_on(bt->rub_spots[0]);
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 5.5f);
  EXPECT_EQ(bt->rub_spots[0]->opacity(), 225);
}

// The razor's hairs give 67 hits each; the shower's drops stop at 200.
TEST_F(Player, HairsAndDropsHaveTheirOwnBudgets) {
  enter(BackTreatment::kRazor, {bt->razor_button});
  down_on(bt->razor_button);
  const Vec2 probe{-25, 40};
  for (int i = 0; i < 70; ++i) probe_on(bt->back_hairs[0], probe);
  // A hair loses 3 a hit. After 66 hits it stands at 57, still above 55, so a 67th takes it to 54.
  // That makes 67 x 0.5 = 33.5 on the bar, and the last three moves do nothing.
  EXPECT_EQ(bt->back_hairs[0]->opacity(), 54);
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 33.5f);
  EXPECT_TRUE(bt->razor_particle->is_visible());
  // The particle sits at the tool's working tip rather than under the finger.
  EXPECT_TRUE(near(bt->razor_particle->position(), bt->tool_tip->position()));
  up();

  restart();
  enter(BackTreatment::kShower, {bt->shower_button});
  down_on(bt->shower_button);
  for (int i = 0; i < 50; ++i) probe_on(bt->body_drops[0], {0, 60});
  EXPECT_EQ(bt->body_drops[0]->opacity(), 200);
  EXPECT_TRUE(near(bt->shower_particle->position(), bt->tool_tip->position()));
}

// In the second towel step the drops count and each spot falls with its drop.
TEST_F(Player, SecondTowelCountsTheDrops) {
  enter(BackTreatment::kTowelDrops, {bt->towel_button});
  // The shower that wets the back was skipped, so the drops are set to full by hand.
  for (Sprite* d : bt->body_drops) d->set_opacity(255);
  down_on(bt->towel_button);
  probe_on(bt->body_drops[3]);
  EXPECT_EQ(bt->body_drops[3]->opacity(), 250);
  EXPECT_EQ(bt->rub_spots[3]->opacity(), 250);
  // At 55 the drop has no hits left. Its spot still stands at 255, yet it must not fall or add to
  // the bar, which keeps the 0.5 from drop 3.
  bt->body_drops[2]->set_opacity(55);
  probe_on(bt->body_drops[2]);
  EXPECT_EQ(bt->rub_spots[2]->opacity(), 255) << "a spent drop takes its spot with it";
  EXPECT_FLOAT_EQ(bt->bar->percentage(), 0.5f);
}

// ---- the drop rule ----------------------------------------------------------------

TEST_F(Player, BrushDippedInItsBowlOrJarShowsTheDippedBrush) {
  struct Row {
    int step;
    Sprite* BackTreatment::* button;
    Sprite* BackTreatment::* vessel;
    Sprite* BackTreatment::* dipped;
  };
  // The rows hold member pointers, not sprites, because restart() runs for each row and the
  // sprites must be looked up on the screen that follows it.
  const Row rows[] = {
      {BackTreatment::kLemonDip, &BackTreatment::lemon_brush_button, &BackTreatment::lemon_bowl,
       &BackTreatment::lemon_brush_use},
      {BackTreatment::kFinalDip, &BackTreatment::final_brush_button, &BackTreatment::final_cream_jar,
       &BackTreatment::final_brush_use},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    Sprite* button = bt->*r.button;
    Sprite* vessel = bt->*r.vessel;
    enter(r.step, {button, vessel});
    const Vec2 bar_at = bt->bar_frame->position();
    down_on(button);
    move_to(Harness::center_of(bt->rub_spots[2]));
    EXPECT_EQ(bt->step_no, r.step) << "over the back: nothing";
    EXPECT_TRUE(near(button->position(), bt->touch_point));
    move_to(Harness::center_of(vessel));
    EXPECT_EQ(bt->step_no, r.step + 1);
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    EXPECT_FALSE(button->is_visible());
    EXPECT_TRUE((bt->*r.dipped)->is_visible());
    up();
    // The two advances bracket the 0.5 s hand-over: just before it the step is still the
    // in-between value, just after it the next step is ready.
    h.advance(0.5 - kFrameSlack);
    EXPECT_LT(bt->bar_frame->position().x, bar_at.x) << "bar coming since 0.2 s";
    EXPECT_EQ(bt->step_no, r.step + 1);
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(bt->step_no, r.step + 2);
    EXPECT_TRUE(played("Change_Sound.mp3"));
    const Node* b = h.first_by_picture("newParticles_3.plist");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(near(b->position(), vessel->position()));
    EXPECT_TRUE(bt->hint_hand->is_visible());
  }
}

// ---- counted tools ----------------------------------------------------------------

// Each counted tool takes its targets one per pick-up at the expected mark
// and finishes once, handing over to the next step.
TEST_F(Player, CountedToolsTakeTheirTargetsOneByOneAndFinishOnce) {
  struct Row {
    const char* label;
    int step;
    Sprite* BackTreatment::* button;
    Vec2 probe;
    Targets targets;
    // The opacity at which a target accepts this tool. A take lowers it by one, so the three tools
    // that share zoom_pimples form a chain: 255 for the remover, 254 for the cotton, 253 for the
    // band-aid.
    int mark;
    int BackTreatment::* count;
    int next_step;
    bool in_view;
  };
  const Row rows[] = {
      {"laser", BackTreatment::kLaser, &BackTreatment::laser_button, {-110, 40},
       all_of(&BackTreatment::laser_dirt), 255, &BackTreatment::laser_count, BackTreatment::kLemonDip, false},
      {"pimple remover", BackTreatment::kPimpleRemover, &BackTreatment::pimple_remover_button, {-46, 48},
       all_of(&BackTreatment::zoom_pimples), 255, &BackTreatment::pimple_count, BackTreatment::kCotton, true},
      {"cotton", BackTreatment::kCotton, &BackTreatment::cotton_button, {}, all_of(&BackTreatment::zoom_pimples),
       254, &BackTreatment::cotton_count, BackTreatment::kBandAid, true},
      {"band-aid", BackTreatment::kBandAid, &BackTreatment::band_aid_button, {},
       all_of(&BackTreatment::zoom_pimples), 253, &BackTreatment::band_aid_count,
       BackTreatment::kBigPimpleRemover, true},
      {"big remover", BackTreatment::kBigPimpleRemover, &BackTreatment::big_pimple_remover_button, {-45, 100},
       all_of(&BackTreatment::zoom_big_pimples), 255, &BackTreatment::big_pimple_count,
       BackTreatment::kBandAidsOff, true},
      {"white cream", BackTreatment::kWhiteCream, &BackTreatment::white_cream_button, {-45, -50},
       all_of(&BackTreatment::scratches), 255, &BackTreatment::white_cream_count,
       BackTreatment::kFirstClockWait, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    restart();
    Sprite* button = bt->*r.button;
    enter(r.step, {});
    // enter() was given no tools, so a button still parked left of the screen gets the 500 shift
    // here, while one already in sight stays put.
    if (button->position().x < 0) button->set_position(button->position() + Vec2{500, 0});
    if (r.in_view) open_view();
    const auto targets = r.targets(bt);
    for (Sprite* t : targets) t->set_opacity(r.mark);

    // A target at another mark (not yet ready, or already done) is not taken.
    targets[0]->set_opacity(r.mark == 255 ? 254 : r.mark + 1);
    down_on(button);
    probe_on(targets[0], r.probe);
    EXPECT_EQ(bt->*r.count, 0);
    EXPECT_EQ(bt->step_no, r.step);
    up();
    targets[0]->set_opacity(r.mark);
    h.advance(0.3 + kFrameSlack);

    for (size_t i = 0; i < targets.size(); ++i) {
      SCOPED_TRACE("target " + std::to_string(i));
      ASSERT_TRUE(wait_ready(r.step, button));
      down_on(button);
      probe_on(targets[i], r.probe);
      EXPECT_EQ(bt->*r.count, static_cast<int>(i) + 1);
      EXPECT_EQ(targets[i]->opacity(), r.mark - 1);
      EXPECT_EQ(bt->step_no, r.step + 1);
      EXPECT_EQ(button->opacity(), OPACITY_DONE);
      if (i + 1 < targets.size()) {
        // The finger has not been lifted, so even a target at the right mark must stay untouched
        // until the next pick-up.
        probe_on(targets[i + 1], r.probe);  // the rest of this drag takes nothing
        EXPECT_EQ(targets[i + 1]->opacity(), r.mark);
      }
      up();
    }
    EXPECT_TRUE(advance_until([&] { return bt->step_no == r.next_step; }, 8)) << bt->step_no;
    // Finishing adds one more to the count, so four laser spots end at 5. A second finish would
    // show as a further increase.
    EXPECT_EQ(bt->*r.count, static_cast<int>(targets.size()) + 1) << "finished once";
  }
}

// Two targets under one probe: one move takes only the first, so no count
// is lost and the last target still finishes the tool.
TEST_F(Player, OneMoveTakesAtMostOneTargetWhenTargetsOverlap) {
  enter(BackTreatment::kLaser, {});
  bt->laser_dirt[1]->set_position(bt->laser_dirt[0]->position());
  down_on(bt->laser_button);
  probe_on(bt->laser_dirt[0], {-110, 40});
  EXPECT_EQ(bt->laser_count, 1);
  EXPECT_EQ(bt->laser_dirt[0]->opacity(), 254);
  EXPECT_EQ(bt->laser_dirt[1]->opacity(), 255);
  up();
  // Spot 1 still lies on spot 0, but spot 0 has left the 255 mark, so the same place now yields
  // spot 1.
  for (int i : {1, 2, 3}) {
    ASSERT_TRUE(wait_ready(BackTreatment::kLaser, bt->laser_button));
    down_on(bt->laser_button);
    probe_on(bt->laser_dirt[i], {-110, 40});
    up();
  }
  EXPECT_TRUE(advance_until([&] { return bt->step_no == BackTreatment::kLemonDip; }, 8));
  EXPECT_EQ(bt->laser_count, 5);
}

// The laser works from its table point at each spot and the dirt fades.
TEST_F(Player, LaserZapsADirtSpotFromItsPoint) {
  enter(BackTreatment::kLaser, {});
  down_on(bt->laser_button);
  probe_on(bt->laser_dirt[2], {-110, 40});
  // The laser jumps to a fixed point belonging to this spot, not to the finger, and the later move
  // to {300, 300} must not pull it away.
  EXPECT_TRUE(near(bt->laser_use->position(), {439.199158f, 301.971893f}));
  EXPECT_TRUE(bt->laser_light->is_visible());
  EXPECT_EQ(state_of(bt->laser_sound_id), RecordingAudio::State::playing);
  EXPECT_FALSE(bt->laser_markers[2]->is_visible());
  move_to({300, 300});
  EXPECT_TRUE(near(bt->laser_use->position(), {439.199158f, 301.971893f})) << "stays while zapping";
  up();
  h.advance(3 + kFrameSlack);
  EXPECT_EQ(bt->laser_dirt[2]->opacity(), 0);
  EXPECT_NE(h.first_by_picture("plimsorvane.plist"), nullptr) << "the spot's burst";
  EXPECT_EQ(state_of(bt->laser_sound_id), RecordingAudio::State::stopped);
}

// ---- the magnifier view ------------------------------------------------------------

TEST_F(Player, MagnifierOverTheMiddleSpotOpensTheView) {
  enter(BackTreatment::kMagnifier, {bt->magnifier_button});
  const Vec2 tray = bt->tool_tray->position();
  down_on(bt->magnifier_button);
  move_to(Harness::center_of(bt->rub_spots[0]));
  EXPECT_EQ(bt->step_no, BackTreatment::kMagnifier) << "another spot does nothing";
  move_to(Harness::center_of(bt->rub_spots[2]));
  EXPECT_EQ(bt->step_no, BackTreatment::kMagnifier + 1);
  EXPECT_FALSE(bt->magnifier_button->is_visible());
  EXPECT_TRUE(near(bt->tool_tray->position(), tray - Vec2{500, 0})) << "the tray vanishes at once";
  up();
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(bt->zoom_layer->scale(), 1);
  EXPECT_TRUE(played("pop_up_open.mp3"));
  h.advance(0.5);
  EXPECT_TRUE(near(bt->tool_tray->position(), tray));
  EXPECT_TRUE(near(bt->spray_button->position(), {111.599312f, 357.859222f}));
  // The advances so far add up to 2 s less kFrameSlack. The next one crosses 2 s, where the spray
  // becomes ready.
  h.advance(1 - 2 * kFrameSlack);
  EXPECT_EQ(bt->step_no, BackTreatment::kMagnifier + 1);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bt->step_no, BackTreatment::kSpray);
}

// The spray's completion resets the back's spots and leaves the view's.
TEST_F(Player, SprayCompletionResetsTheBackSpotsOnly) {
  enter(BackTreatment::kSpray, {bt->spray_button});
  open_view();
  // Any value below 255 serves as a marker: the reset at completion has to bring it back to full.
  bt->rub_spots[0]->set_opacity(100);
  down_on(bt->spray_button);
  std::vector<Sprite*> spots(bt->zoom_spots.begin(), bt->zoom_spots.end());
  rub(BackTreatment::kSpray, spots, {-40, 80});
  EXPECT_EQ(bt->step_no, BackTreatment::kSpray + 1);
  EXPECT_EQ(bt->rub_spots[0]->opacity(), 255);
  int spent = 0;
  // Adds up the opacity lost over the view's spots. 191 hits at 5 each make 955, which would read
  // 0 if completion had restored them.
  for (Sprite* s : bt->zoom_spots) spent += 255 - s->opacity();
  EXPECT_EQ(spent, 191 * 5) << "the view's spots keep their values";
  EXPECT_EQ(bt->zoom_spray_mist->opacity(), 255);
  EXPECT_FALSE(bt->spray_particle->is_visible());
}

TEST_F(Player, BandAidsComeOffByTouchAndTheFourthClosesTheView) {
  enter(BackTreatment::kBandAidsOff, {});
  open_view();
  // The band-aid step that puts these on was skipped.
  for (Sprite* a : bt->zoom_band_aids) a->set_visible(true);
  for (int i = 0; i < 4; ++i) {
    h.tap(Harness::center_of(bt->zoom_band_aids[i]));
    EXPECT_EQ(bt->band_aid_off_count, i + 1);
    EXPECT_EQ(bt->zoom_band_aids[i]->opacity(), OPACITY_HELD);
  }
  EXPECT_EQ(count_played("band_aid_remove.mp3"), 4);
  h.advance(1 + kFrameSlack);
  EXPECT_FALSE(bt->zoom_band_aids[0]->is_visible());
  // Four taps plus the one added at the finish, the same pattern as the counted tools.
  EXPECT_EQ(bt->band_aid_off_count, 5);
  EXPECT_TRUE(advance_until([&] { return bt->step_no == BackTreatment::kWhiteCream; }, 3));
  EXPECT_EQ(bt->zoom_layer->scale(), 0);
}

// ---- the whole screen ----------------------------------------------------------------

// From the first tool to Next, through the loading screen to the back spa.
TEST_F(Player, PlaysThroughToBackspaview) {
  using B = BackTreatment;
  const std::vector<Sprite*> back(bt->rub_spots.begin(), bt->rub_spots.end());
  counted_step(B::kLaser, bt->laser_button, all_of(&B::laser_dirt)(bt), {-110, 40});
  drop_step(B::kLemonDip, bt->lemon_brush_button, bt->lemon_bowl);
  // From here the dipped brush is itself the tool to pick up, since the button was hidden by the
  // drop.
  rub_step(B::kLemonRub, bt->lemon_brush_use, back);
  EXPECT_EQ(bt->lemon_mask->opacity(), 255);
  rub_step(B::kTowelLemon, bt->towel_button, back);
  EXPECT_EQ(bt->lemon_mask->opacity(), 0);
  drop_step(B::kMagnifier, bt->magnifier_button, bt->rub_spots[2]);
  rub_step(B::kSpray, bt->spray_button, all_of(&B::zoom_spots)(bt), {-40, 80});
  const auto pimples = all_of(&B::zoom_pimples)(bt);
  counted_step(B::kPimpleRemover, bt->pimple_remover_button, pimples, {-46, 48});
  counted_step(B::kCotton, bt->cotton_button, pimples, {});
  counted_step(B::kBandAid, bt->band_aid_button, pimples, {});
  counted_step(B::kBigPimpleRemover, bt->big_pimple_remover_button, all_of(&B::zoom_big_pimples)(bt), {-45, 100});
  // This step has no tool to wait for, so the step number alone says when the band-aids can be
  // tapped.
  ASSERT_TRUE(advance_until([&] { return bt->step_no == B::kBandAidsOff; }, 8));
  for (Sprite* aid : bt->zoom_band_aids) h.tap(Harness::center_of(aid));
  counted_step(B::kWhiteCream, bt->white_cream_button, all_of(&B::scratches)(bt), {-45, -50});
  // The clock wait after the white cream falls within wait_ready's default of 20 seconds.
  rub_step(B::kRazor, bt->razor_button, all_of(&B::back_hairs)(bt), {-25, 40});
  rub_step(B::kTowelHair, bt->towel_button, back);
  // The shower is rubbed over the back's spots, while the towel after it has to be rubbed over the
  // drops, because those are what it counts.
  rub_step(B::kShower, bt->shower_button, back, {0, 60});
  rub_step(B::kTowelDrops, bt->towel_button, all_of(&B::body_drops)(bt));
  drop_step(B::kFinalDip, bt->final_brush_button, bt->final_cream_jar);
  rub_step(B::kFinalRub, bt->final_brush_use, back);

  ASSERT_TRUE(advance_until([&] { return bt->next_button->is_visible(); }, 12));
  h.advance(2 + kFrameSlack);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  h.tap(Harness::center_of(bt->next_button));
  // LEVELNO is set by the tap itself, before the frame that brings up the loading screen.
  EXPECT_EQ(SharedState::LEVELNO, 1);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  EXPECT_TRUE(advance_until([&] { return h.screen_name() == "Backspaview"; }, 7.5));
  const auto& changes = h.scene_changes();
  // Guards the unsigned subtraction below, which would wrap with fewer than three entries. Only
  // the last three are compared, so earlier changes do not matter.
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[changes.size() - 3], "BackTreatment");
  EXPECT_EQ(changes[changes.size() - 2], "loading_screen");
  EXPECT_EQ(changes.back(), "Backspaview");
}

}  // namespace
}  // namespace spa_test
