// The tools in the order of play: what the player sees each tool do, what a
// drop keeps, and when the screen answers touches at all.
#include "tests/manicure/manicure_fixture.h"

namespace manicure_test {
namespace {

class Steps : public BothScreens {};

// One nail per pick, each cut nail stays cut, and the fifth cut ends the
// clipper with five fills of 20.
TEST_P(Steps, ClipperCutsOneNailPerPickAndNeverTheSameTwice) {
  open(leg());
  h.advance(1.3 + 2 * kFrameSlack);
  ASSERT_EQ(screen->step_no, ms::kClipper);
  h.touch_down(world(screen->clipper_panel));
  EXPECT_EQ(screen->step_no, ms::kClipperHeld);
  EXPECT_TRUE(screen->target_marker[0]->is_visible());
  h.touch_move(finger_for(screen->long_nails[0], {-15, 60}));
  EXPECT_EQ(screen->step_no, ms::kCutting);
  EXPECT_FALSE(screen->long_nails[0]->is_visible());
  EXPECT_TRUE(screen->short_nails[0]->is_visible());
  h.touch_up({384, 512});  // busy: the cut goes on
  h.advance(0.9 + 2 * kFrameSlack);
  ASSERT_EQ(screen->step_no, ms::kClipper);

  h.touch_down(world(screen->clipper_panel));
  EXPECT_FALSE(screen->target_marker[0]->is_visible());  // only uncut nails are marked
  h.touch_move(finger_for(screen->long_nails[0], {-15, 60}));
  EXPECT_EQ(screen->step_no, ms::kClipperHeld);
  h.touch_up({384, 512});
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kClipper);

  // Each fill of 20 starts from the bar as it stands, so the player lets
  // each one finish (1 s) before the next cut; the bar leaves 0.8 s later.
  for (int k = 1; k < 5; ++k) {
    h.touch_down(world(screen->clipper_panel));
    h.touch_move(finger_for(screen->long_nails[k], {-15, 60}));
    h.touch_up({384, 512});
    h.advance(1.0 + 2 * kFrameSlack);
  }
  EXPECT_EQ(screen->step_no, ms::kClipperDone);
  EXPECT_FLOAT_EQ(bar(), 100);
  wait_for_next_tool();
  EXPECT_EQ(screen->step_no, ms::kFile);
}

// A nail is finished by the hit after its 118th counted one; a drop keeps
// the work and the next pick marks only the nails still to do.
TEST_P(Steps, FileFinishesANailOnItsHundredAndNineteenthHitAndADropKeepsIt) {
  open(leg());
  play_to(ms::kFile);
  ASSERT_EQ(screen->step_no, ms::kFile);
  h.touch_down(world(screen->file_panel));
  const Node* spot = screen->rub_spots[0];
  const Vec2 at_nail = finger_for(spot, {-20, 150});
  for (int i = 0; i < 118; ++i) h.touch_move(at_nail);
  EXPECT_EQ(spot->opacity(), 19);
  EXPECT_EQ(screen->spot_count, 0);
  EXPECT_EQ(count_plays("rubbing_soap.mp3"), 1);  // started once per hold
  h.touch_move(at_nail);
  EXPECT_EQ(screen->spot_count, 1);
  EXPECT_EQ(spot->position(), SalonScreen::kParked);

  h.touch_up({384, 512});
  EXPECT_EQ(screen->step_no, ms::kStart);
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kFile);
  EXPECT_TRUE(screen->file_panel->is_visible());
  h.touch_down(world(screen->file_panel));
  EXPECT_FALSE(screen->target_marker[0]->is_visible());
  EXPECT_TRUE(screen->target_marker[1]->is_visible());
  EXPECT_EQ(screen->spot_count, 1);
}

// A dropped pusher loses its cream: back to the squeeze, bare picture.
TEST_P(Steps, DroppedCreamPusherComesBackUnloaded) {
  open(leg());
  play_to(ms::kCreamPanel);
  ASSERT_EQ(screen->step_no, ms::kCreamPanel);
  squeeze(screen->pusher_panel);
  ASSERT_EQ(screen->step_no, ms::kCreamPusher);
  EXPECT_EQ(screen->pusher_tool->picture(), "Cutical_pusher_use_1.png");
  h.touch_down(world(screen->pusher_tool));
  h.touch_move(finger_for(screen->nail_creams[2], {-30, 130}));
  EXPECT_EQ(screen->nail_creams[2]->opacity(), 2);
  h.touch_up({384, 512});
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kCreamPanel);
  EXPECT_EQ(screen->pusher_tool->picture(), "Cutical_pusher_use_2.png");
  EXPECT_EQ(screen->nail_creams[2]->opacity(), 2);
}

// A squeeze panel tapped just before it lands handed over when its slide
// ended, 0.15 s after the tap, so the tool could be taken before its loaded
// picture showed. The hand-over waits for the 0.8 s jiggle.
TEST_P(Steps, ASqueezeTappedWhileThePanelSlidesInHandsOverAfterItsJiggle) {
  struct Row {
    const char* label;
    std::function<void()> before;  // the tool before it, up to its drop
    engine::Sprite* ManicureScreen::*panel;
    int squeezing, handed_over;
  };
  const Row rows[] = {
      {"cream",
       [&] {
         play_to(ms::kFile);
         h.touch_down(world(screen->file_panel));
         for (auto* spot : screen->rub_spots) rub_on(spot, {-20, 150}, parked(spot));
         h.touch_up({384, 512});
       },
       &ManicureScreen::pusher_panel, ms::kCreamSqueeze, ms::kCreamPusher},
      {"scrub",
       [&] {
         play_to(ms::kBrush);
         rub_nails(screen->brush_panel, {-20, 9}, true);
         h.touch_down(world(screen->pumice_panel));
         for (auto* spot : screen->rub_spots) rub_on(spot, {-20, 9}, parked(spot));
         h.touch_up({384, 512});
       },
       &ManicureScreen::scrub_brush_panel, ms::kScrubSqueeze, ms::kScrubBrush},
      {"massage",
       [&] {
         play_to(ms::kWax);
         wax();
         shower();
         h.touch_down(world(screen->towel_tool));
         rub_on(screen->limb_spot, {35, 10}, step_left(screen->step_no));
         h.touch_up({384, 512});
       },
       &ManicureScreen::massage_brush_panel, ms::kMassageSqueeze, ms::kMassageBrush},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    if (!screen) {
      open(leg());
    } else {  // the next row on a fresh screen: a replacement takes a frame
      h.stage().replace_scene(leg() ? LegPedicure::createScene() : HandManicure::createScene());
      h.advance_frames(1);
      screen = h.screen_as<ManicureScreen>();
    }
    row.before();
    engine::Sprite* panel = screen->*row.panel;
    const Vec2 away = panel->position();
    for (int i = 0; i < 600 && panel->position() == away; ++i) h.advance_frames(1);
    ASSERT_NE(panel->position(), away) << "the panel never came";
    h.advance(0.65);  // 0.15 s before it lands
    h.tap(world(panel));
    EXPECT_EQ(screen->step_no, row.squeezing);
    h.advance(0.8 - kFrameSlack);
    EXPECT_EQ(screen->step_no, row.squeezing) << "not before the jiggle ends";
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(screen->step_no, row.handed_over);
  }
}

// The soak: the Next button fills the bowl, the pour foams it, the clock
// holds every touch and ends a fixed time after it opens.
TEST_P(Steps, SoakFillsTheBowlAndTheClockEndsOnTime) {
  open(leg());
  play_to(ms::kMidNext);
  ASSERT_EQ(screen->step_no, ms::kMidNext);
  h.tap(world(screen->mid_next_button));
  EXPECT_TRUE(screen->bowl_top->is_visible());
  EXPECT_TRUE(screen->bowl_bottom->is_visible());
  h.advance(0.2 + 1.3 + 2 * kFrameSlack);
  ASSERT_EQ(screen->step_no, ms::kShampoo);

  h.touch_down(world(screen->shampoo_panel));
  h.touch_move(world(screen->hint_hand) + Vec2{300, 0});  // nowhere near the bowl
  h.touch_up({384, 512});
  h.advance(0.5 + 2 * kFrameSlack);
  ASSERT_EQ(screen->step_no, ms::kShampoo);
  pour(screen->shampoo_panel, {-15, 70});
  EXPECT_EQ(screen->step_no, ms::kPouring);
  h.advance(1.6 + 2 * kFrameSlack);
  EXPECT_EQ(leg() ? screen->bowl_top->picture() : screen->bowl_water->picture(),
            leg() ? "legTop_shempoo_use_img.png" : "Top_shempoo_use_img.png");
  if (leg()) {
    EXPECT_EQ(screen->step_no, ms::hold_step);
    return;  // the foot bath goes on in the pedicure's own tests
  }
  EXPECT_EQ(screen->step_no, ms::kPoured);
  for (int i = 0; i < 120 && screen->step_no == ms::kPoured; ++i) h.advance_frames(1);
  ASSERT_EQ(screen->step_no, ms::kClock);  // the bar has left, the clock opens
  h.tap(world(screen->pusher_panel));
  EXPECT_EQ(screen->step_no, ms::kClock);
  h.advance(4.1 - kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kClock);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kSoaked);
  EXPECT_FALSE(screen->bowl_water->is_visible());
  EXPECT_FALSE(screen->nail_creams[0]->is_visible());
}

// Cuticle work: the remover lifts one piece per pick, a lifted piece cannot
// be hit again, and the drops fall on one nail per pick.
TEST_P(Steps, RemoverAndDropsTakeOneTargetPerPick) {
  open(leg());
  play_to(ms::kPusher);
  rub_nails(screen->pusher_panel, {-30, 130}, false);
  ASSERT_EQ(screen->step_no, ms::kRemover);
  h.touch_down(world(screen->remover_panel));
  h.touch_move(finger_for(screen->cuticle_bits[1], {-40, 150}));
  EXPECT_EQ(screen->step_no, ms::kLifting);
  EXPECT_EQ(screen->cuticle_bits[1]->opacity(), 254);
  h.touch_up({384, 512});
  h.advance(0.9 + 0.5 + 2 * kFrameSlack);
  ASSERT_EQ(screen->step_no, ms::kRemover);
  h.touch_down(world(screen->remover_panel));
  EXPECT_FALSE(screen->target_marker[1]->is_visible());
  h.touch_move(finger_for(screen->cuticle_bits[1], {-40, 150}));
  EXPECT_EQ(screen->step_no, ms::kRemoverHeld);
  h.touch_up({384, 512});
  h.advance(0.5 + 2 * kFrameSlack);
  remove_cuticles();
  ASSERT_EQ(screen->step_no, ms::kDrops);
  h.touch_down(world(screen->shampoo_panel));
  h.touch_move(finger_for(screen->cuticle_spreads[3], {-15, 70}));
  EXPECT_EQ(screen->step_no, ms::kDropFalling);
  EXPECT_EQ(screen->target_index, 4);
  h.advance(1.6 + 0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->cuticle_spreads[3]->opacity(), 255);
  EXPECT_EQ(screen->step_no, ms::kDrops);
}

// The scrub layer grows while the brush spreads it and goes while the hand
// rubs it off; a dropped loaded brush must be squeezed again.
TEST_P(Steps, ScrubOverlayRisesWithTheBrushAndFallsWithTheHand) {
  open(leg());
  play_to(ms::kBrush);
  rub_nails(screen->brush_panel, {-20, 9}, true);
  rub_nails(screen->pumice_panel, {-20, 9}, false);
  ASSERT_EQ(screen->step_no, ms::kScrubPanel);
  squeeze(screen->scrub_brush_panel);
  ASSERT_EQ(screen->step_no, ms::kScrubBrush);
  h.touch_down(world(screen->scrub_brush_tool));
  for (int i = 0; i < 10; ++i) h.touch_move(finger_for(screen->limb_spot, {-30, 130}));
  EXPECT_EQ(screen->scrub_overlay->opacity(), 20);
  h.touch_up({384, 512});
  h.advance(0.5 + 2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kScrubPanel);
  EXPECT_EQ(screen->scrub_brush_tool->picture(), "Brush_2_use.png");

  squeeze(screen->scrub_brush_panel);
  rub_limb(screen->scrub_brush_tool, {-30, 130}, 0.5f);
  EXPECT_EQ(screen->scrub_overlay->opacity(), 255);
  wait_for_next_tool();
  ASSERT_EQ(screen->step_no, ms::kRubHand);
  h.touch_down(world(screen->rub_hand_tool));
  for (int i = 0; i < 118; ++i) h.touch_move(finger_for(screen->limb_spot, {-30, 10}));
  EXPECT_EQ(screen->scrub_overlay->opacity(), 19);
  EXPECT_FLOAT_EQ(bar(), 100);
  h.touch_move(finger_for(screen->limb_spot, {-30, 10}));
  EXPECT_EQ(screen->scrub_overlay->opacity(), 0);
  EXPECT_EQ(screen->step_no, ms::kRubHandAway);
}

// Each wax pick lays the lowest strip under the tip and takes its hair off;
// the foot has five strips, its sixth hair never shows.
TEST_P(Steps, WaxLaysOneStripPerPickAndTakesItsHairOff) {
  open(leg());
  play_to(ms::kWax);
  ASSERT_EQ(screen->step_no, ms::kWax);
  h.touch_down(world(screen->wax_tool_panel));
  if (leg()) {
    EXPECT_EQ(screen->target_marker[5]->position(), SalonScreen::kParked);
  } else {
    EXPECT_TRUE(screen->target_marker[5]->is_visible());
  }
  h.touch_move(finger_for(screen->rub_spots[2], {30, -30}));
  EXPECT_EQ(screen->step_no, ms::kWaxLaying);
  h.touch_up({384, 512});  // busy: the strip is laid anyway
  h.advance(1.0 + 2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, ms::kWax);
  EXPECT_FLOAT_EQ(screen->wax_strips[2]->percentage(), 100);
  EXPECT_EQ(screen->hairs[2]->position(), SalonScreen::kParked);
  h.advance(0.5 + 2 * kFrameSlack);
  wax();
  EXPECT_EQ(screen->step_no, ms::kShower);
  // the mid-game Next, five drops, one per strip
  EXPECT_EQ(count_plays("item_selection.mp3"), 1 + 5 + screen->data().wax_count);
  if (leg()) {
    EXPECT_EQ(screen->hairs[5]->position(), SalonScreen::kParked);
  }
}

// A bar that fills by one target at a time follows the targets done: k of
// N fill it to k / N, however soon each comes after the one before, while
// that one's fill still runs (a strip 0.85 s after the last, a nail cut
// 0.9 s after the last).
TEST_P(Steps, BarFollowsTheTargetsDoneWhenTheyComeQuickly) {
  struct Row {
    const char* tool;
    int waiting;
    engine::Sprite* ManicureScreen::*panel;
    std::function<Node*(ManicureScreen*, int)> target;
    Vec2 tip;
    float fill;  // seconds of one target's fill
  } rows[] = {
      {"clipper",
       ms::kClipper,
       &ManicureScreen::clipper_panel,
       [](ManicureScreen* m, int k) { return m->long_nails[k]; },
       {-15, 60},
       1},
      {"remover",
       ms::kRemover,
       &ManicureScreen::remover_panel,
       [](ManicureScreen* m, int k) { return m->cuticle_bits[k]; },
       {-40, 150},
       0.8f},
      {"drops",
       ms::kDrops,
       &ManicureScreen::shampoo_panel,
       [](ManicureScreen* m, int k) { return m->cuticle_spreads[k]; },
       {-15, 70},
       1.6f},
      {"wax",
       ms::kWax,
       &ManicureScreen::wax_tool_panel,
       [](ManicureScreen* m, int k) { return m->rub_spots[k]; },
       {30, -30},
       1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tool);
    open(leg());
    h.advance_frames(1);  // a second row's screen replaces the first at the next frame
    screen = h.screen_as<ManicureScreen>();
    play_to(r.waiting);
    const int n = r.waiting == ms::kWax ? screen->data().wax_count : 5;
    auto next = [&](int k) {
      for (int f = 0; f < 300 && screen->step_no != r.waiting; ++f) h.advance_frames(1);
      ASSERT_EQ(screen->step_no, r.waiting);
      h.touch_down(world(screen->*r.panel));
      h.touch_move(finger_for(r.target(screen, k - 1), r.tip));
      h.touch_up({384, 512});
      ASSERT_NE(screen->step_no, r.waiting) << "target " << k << " not met";
    };
    next(1);
    next(2);
    h.advance(r.fill + kFrameSlack);
    EXPECT_NEAR(screen->progress_fill->percentage(), 200.0 / n, 1e-3) << "two";
    for (int k = 3; k <= n; ++k) next(k);
    h.advance(r.fill + kFrameSlack);
    EXPECT_NEAR(screen->progress_fill->percentage(), 100, 1e-3) << "every one";
  }
}

// After the finale only the navigation buttons answer.
TEST_P(Steps, FinishedScreenIgnoresEverythingButTheButtons) {
  open(leg());
  play_to(ms::kFinished);
  ASSERT_EQ(screen->step_no, ms::kFinished);
  h.touch_down(world(screen->rub_hand_tool));
  h.touch_move(world(screen->limb_spot));
  h.touch_up({384, 512});
  EXPECT_EQ(screen->step_no, ms::kFinished);
  EXPECT_EQ(h.screen_name(), leg() ? "LegPedicure" : "HandManicure");
}

INSTANTIATE_TEST_SUITE_P(Manicure, Steps, ::testing::Bool(), side_name);

}  // namespace
}  // namespace manicure_test
