// The leg spa's touch work, step by step: the taps, the pours, the rubs, the
// clay-mixing pop-up, the hand-offs they start and the follow-ups.
#include <algorithm>
#include <functional>

#include "engine/audio.h"
#include "game/spa/LegSpaview.h"
#include "game/spa/legspa_common.h"

using namespace legspa_parts;

namespace {

// Both pours end with this burst; stir uses the same point with another particle file.
const Burst kBowlBurst = burst_of("Change_Sound.mp3", "newParticles_1.plist", {308.40f, 531.83f}, 1);

// Compares bounding boxes and not pixels, so the empty corners of a picture count as contact too.
bool meets(const Sprite* a, const Sprite* b) {
  return a->bounding_box().intersects(b->bounding_box());
}

}  // namespace

// ---- tub, taps and gel ----------------------------------------------------------------

void LegSpaview::open_tap(Sprite* tap, float water_scale, int followup_n) {
  // Only a free tap under the finger gets past this line, so a miss leaves the state untouched.
  if (!is_free(tap) || !nav::hits(tap, touch_point)) return;
  tap->run_action(act::rotate_to(1, 720));
  handaction(spa::kHintOff);
  engine::audio().play_effect("button_tap.mp3");
  mark_held(tap);  // for good: a tap opens once
  tap_sound_id = start_loop("tapwater.mp3");
  engine::audio().resume_effect(tap_sound_id);
  tap_stream->set_visible(true);
  // The scale is absolute, so the second tap raises the water from the level the first one left.
  // It takes 2 s, the same as the follow-up, which then stops the sound and hides the stream in
  // after_tap.
  tub_water->run_action(act::scale_to(2, water_scale * layout().s));
  handaction_after(2, followup_n);
}

void LegSpaview::move_gel() {
  gel_button->set_position(touch_point);
  // Until the drop succeeds the button just follows the finger; what comes after runs once, as the
  // step is then kGelPouring.
  if (!drop(gel_button, {.target = gel_bottle, .busy = kGelPouring})) return;
  gel_bottle->set_visible(true);
  // Must come before the cues are built: the bottle's flight below reads this position at once,
  // and would otherwise end where the finger let go.
  gel_button->set_position(at_point(kGelHome));
  std::vector<Cue> cues;
  // The drops start at 0.5, 1.5 and 2.5 s and take 1 s each, growing for half of it and falling
  // for the other half.
  for (int k = 0; k < 3; ++k) {
    cues.push_back({.seconds = 0.5f + k,
                    .node = gel_drops[k],
                    .action = act::sequence(
                        {act::scale_to(0.5f, layout().s), act::move_by(0.5f, {0, -100})}),
                    .sound = "drop.mp3"});
  }
  // The bottle flies home from 3 to 3.5 s and hides just as the button is shown there, so one
  // seems to turn into the other.
  cues.push_back({.seconds = 3,
                  .node = gel_bottle,
                  .action = act::sequence({act::move_to(0.5f, gel_button->position()), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = gel_button,
                  .action = act::sequence(
                      {act::show(), spa::voiced(spa::kToolBack, act::move_by(1, kLeft))})});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kLeft)});
  cues.push_back(Cue::then(3.5f, [this] {
    done_burst(burst_of("coloring_selected.mp3", "progressDone.plist", {619.20f, 330.82f}, 0.8f));
  }));
  // The foam comes up from 3.5 to 4.5 s and fades from 5 to 10 s. The bottle step opens at 6 s, so
  // the last of the fade runs while the player is already busy.
  for (Sprite* b : bubbles) {
    cues.push_back({.seconds = 3.5f, .node = b, .action = act::fade_to(1, 255)});
    cues.push_back({.seconds = 5, .node = b, .action = act::fade_to(5, 0)});
  }
  cues.push_back({.seconds = 5,
                  .node = green_bottle_button,
                  .action = act::move_by(0.5f, kRight),
                  .sound = spa::kPanelCome});
  cues.push_back({.seconds = 5, .node = tool_tray, .action = act::move_by(0.5f, kRight)});
  cues.push_back(Cue::then(6, [this] { handaction(kTrayOntoLeg); }));
  cues.push_back(Cue::then(6, [this] { step_no = kGreenBottle; }));
  run_cues(cues);
  praise_after(3.5f);
}

// ---- mask passes ------------------------------------------------------------------------

void LegSpaview::move_bottle() {
  // Read before the drop, which replaces step_no with the busy value; asking later would pick the
  // purple set for both.
  const bool green = step_no == kGreenBottle;
  Sprite* button = green ? green_bottle_button : purple_bottle_button;
  Sprite* tipped = green ? green_bottle : purple_bottle;
  Sprite* puddle = green ? green_puddle : purple_puddle;
  Sprite* brush = green ? green_brush : purple_brush;
  const auto& drops = green ? green_drops : purple_drops;
  const int ready = green ? kGreenRub : kPurpleRub;
  button->set_position(touch_point);
  // The drops wait at scale 0: the bottle pours once it covers their point.
  if (!drop(button, {.target = drops[0], .busy = green ? kGreenPouring : kPurplePouring})) return;
  tipped->set_visible(true);
  std::vector<Cue> cues;
  for (int k = 0; k < 3; ++k) {
    cues.push_back({.seconds = 0.5f + k,
                    .node = drops[k],
                    .action = act::sequence({act::scale_to(0.5f, layout().s),
                                             act::move_to(0.5f, puddle->position()), act::hide()}),
                    .sound = "drop.mp3"});
  }
  // The puddle grows during the first 3 s while the drops fall into it. Its position stays put, so
  // the drops can aim at it from the start.
  puddle->run_action(act::scale_to(3, layout().s));
  // Set before the next cue is built, since the tipped bottle's flight takes its target from here.
  button->set_position(at_point(green ? kGreenBottleHome : kPurpleBottleHome));
  cues.push_back({.seconds = 3,
                  .node = tipped,
                  .action = act::sequence({act::move_to(0.5f, button->position()), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = button,
                  .action = act::sequence(
                      {act::show(), spa::voiced(spa::kToolBack, act::move_by(1, kLeft))})});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kLeft)});
  cues.push_back(Cue::then(3.5f, [this] {
    done_burst(burst_of("coloring_selected.mp3", "plimsorvane.plist", kPuddleAt, 0.8f));
  }));
  // The button and the tray have left by 4.5 s. The bar is reset and the brush shown before
  // step_no changes, so rubbing starts from zero with the brush in view.
  cues.push_back(Cue::then(5, [this, brush, ready] {
    brush->set_visible(true);
    progressbar_Come(0);
    handaction(kBrushAlongLeg);
    step_no = ready;
  }));
  run_cues(cues);
  praise_after(3.5f);
}

void LegSpaview::move_dip() {
  // One block serves both dips, told apart by step_no; as in move_bottle this must be read before
  // the drop overwrites it.
  const bool clay = step_no == kClayDip;
  Sprite* button = clay ? clay_brush_button : cream_brush_button;
  Sprite* vessel = clay ? clay_bowl : cream_jar;
  Sprite* brush = clay ? clay_brush : cream_brush;
  button->set_position(touch_point);
  if (!drop(button, {.target = vessel, .busy = clay ? kClayDipping : kTowel3DoneOrCreamDipping})) return;
  // The loaded brush starts at the place where returns_ later sends it when it is let go, so it
  // has one resting point throughout.
  brush->set_position(at_point(clay ? kClayBrushPlace : kCreamBrushPlace));
  brush->set_visible(true);
  bar_come_after(0.2f);
  const int ready = clay ? kClayRub : kCreamRub;
  const int hint = clay ? kClayBrushOntoLeg : kCreamBrushOntoLeg;
  const Vec2 where = vessel->position();
  // The step opens here and not at the drop, so for half a second step_no stays at its busy value
  // and the brush does not rub yet.
  after(0.5f, [this, where, ready, hint] {
    done_burst(burst_of("Change_Sound.mp3", "newParticles_3.plist", {}, 1), where);
    step_no = ready;
    handaction(hint);
  });
}

// ---- clay-mixing pop-up ---------------------------------------------------------------------

void LegSpaview::open_mix() {
  if (!is_free(clay_bowl) || !nav::hits(clay_bowl, touch_point)) return;
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(clay_bowl);  // a second tap does nothing
  open_zoom();
  // The powder slides in from 1 to 2 s and its step opens at 2 s, so it cannot be grabbed halfway.
  run_cues({
      {.seconds = 1,
       .node = powder_button,
       .action = act::move_by(1, kLeft),
       .sound = spa::kPanelCome},
      Cue::then(2, [this] { handaction(kIntoPopupBowl); }),
      Cue::then(2, [this] { step_no = kPowder; }),
  });
}

void LegSpaview::move_pour() {
  // Powder and water run the same course with other sprites; the choice is made here, before the
  // drop changes step_no.
  const bool powder = step_no == kPowder;
  Sprite* button = powder ? powder_button : water_bottle_button;
  Sprite* pour = powder ? powder_pour : water_pour;
  Sprite* grown = powder ? bowl_powder : bowl_water;
  Sprite* next_tool = powder ? water_bottle_button : spoon_button;
  const int loop = powder ? powder_sound_id : pour_sound_id;
  const int next = powder ? kWater : kSpoonIn;
  const Vec2 home = at_point(powder ? kPowderHome : kWaterBottleHome);
  button->set_position(touch_point);
  if (!drop(button, {.target = bowl_probe, .busy = powder ? kPowderPouring : kWaterPouring})) return;
  // Kept because the button moves home before it leaves: the exit is measured from here, 1000 to
  // the right, and not from home.
  const Vec2 dropped_at = button->position();
  pour->set_visible(true);
  const auto frames = powder ? numbered_frames("Bentonite_Clay_Powder_Animation_0%d.png", {1, 2, 3})
                             : numbered_frames("Water_Bottle_Animation_0%d.png", {1, 2, 3});
  // Three frames of 0.2 s played three times make 1.8 s. The growth in the bowl, the sound's stop
  // and the button's return all use that figure, so a change to the frames or repeats has to be
  // carried through to them.
  pour->run_action(act::sequence({act::repeat(act::animate(frames, 0.2f), 3), act::hide()}));
  engine::audio().resume_effect(loop);
  grown->run_action(act::scale_to(1.8f, layout().s));
  // Shown again where it was dropped, then home and away off the right edge.
  button->run_action(act::sequence({act::delay(1.8f), act::show()}));
  // Runs beside the action above, which makes the button visible at 1.8 s. It is home at 2.3 s and
  // gone at 3.3 s, exactly when the next tool slides in; that tool's step opens at 4 s.
  button->run_action(act::sequence(
      {act::delay(1.8f), spa::voiced(spa::kReturnTool, act::move_to(0.5f, home)),
       spa::voiced(spa::kToolBack, act::move_to(1, dropped_at + Vec2{1000, 0}))}));
  run_cues({
      Cue::then(1.8f, [loop] { engine::audio().stop_effect(loop); }),
      Cue::then(2.5f, [this] { done_burst(kBowlBurst); }),
      {.seconds = 3.3f,
       .node = next_tool,
       .action = act::move_by(0.5f, kLeft),
       .sound = spa::kPanelCome},
      Cue::then(4, [this] { handaction(kIntoPopupBowl); }),
      Cue::then(4, [this, next] { step_no = next; }),
  });
  praise_after(2);
}

void LegSpaview::move_spoon_in() {
  spoon_button->set_position(touch_point);
  // The busy value here is already kStir: there is no pause between putting the spoon in and
  // stirring, so no cue is needed to open the next step.
  if (!drop(spoon_button, {.target = bowl_probe, .busy = kStir})) return;
  spoon->set_visible(true);  // the rest of this drag already stirs
}

void LegSpaview::stir() {
  if (is_dragged(spoon)) spoon->set_position(touch_point);
  // Kept inside the bowl, each axis on its own.
  Vec2 p = spoon->position();
  // A position past an edge is put one unit inside it: x of 700 becomes 610 and x of 100 becomes
  // 215, while exactly 611 is left alone. As x and y are handled apart, the spoon slides along an
  // edge when the finger leaves the bowl.
  if (p.x > 611) p.x = 610;
  if (p.x < 214) p.x = 215;
  if (p.y > 642) p.y = 641;
  if (p.y < 578) p.y = 579;
  spoon->set_position(p);
  // Stirring takes effect only while the spoon touches the water and the counter has not dropped
  // below spa::kCountWorks; the water fades by 2 each time as the mixture shows.
  if (meets(spoon, bowl_water) && mix_counter() >= spa::kCountWorks) {
    step_opacity(bowl_water, -2);
    bowl_mixture->set_visible(true);
    engine::audio().resume_effect(mix_sound_id);
  }
  // Exact matches, so a picture changes on one count and a count that is skipped leaves the
  // earlier picture standing.
  switch (mix_counter()) {
    case 229: bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_02.png"); break;
    case 153: bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_03.png"); break;
    case 45: bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_04.png"); break;
    default: break;
  }
  if (mix_counter() != spa::kCountDone) return;
  bowl_water->set_opacity(0);  // the water is all taken up
  // Leaves kStir at once, so the closing part below runs a single time.
  step_no = kMixed;
  engine::audio().stop_effect(mix_sound_id);
  // Set again so that the finished look does not depend on the count of 45 having been met.
  bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_04.png");
  after(0.5f, [this] { done_burst(burst_of("Change_Sound.mp3", "newParticles_2.plist", {308.40f, 531.83f}, 1)); });
  spoon->run_action(spa::voiced(spa::kToolBack, act::move_to(1, spoon->position() + Vec2{1000, 0})));
  // By 1 s the spoon has finished its exit. The close button becomes visible and kClose is stored
  // in the same call, so the button is not shown before its step is open.
  after(1, [this] {
    done_burst(burst_of("Change_Sound.mp3", "plimsor.plist", {}, 1), popup_close->position());
    popup_close->set_visible(true);
    step_no = kClose;
  });
}

void LegSpaview::close_mix() {
  if (!is_free(popup_close) || !nav::hits(popup_close, touch_point)) return;
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(popup_close);
  // Changed before the pop-up closes, so the bowl already holds the clay when the tray comes back
  // into view.
  clay_bowl->set_picture("Bentonite_Clay_Powder_On_Plate.png");
  close_zoom();
  const Vec2 bowl_at = clay_bowl->position();
  // The brush slides in from 1 to 1.5 s, and the dip step and its hint come as it stops.
  run_cues({
      Cue::then(1, [this, bowl_at] {
        done_burst(burst_of("Change_Sound.mp3", "newParticles_3.plist", {}, 1), bowl_at);
      }),
      {.seconds = 1,
       .node = clay_brush_button,
       .action = act::move_by(0.5f, kRight),
       .sound = spa::kPanelCome},
      Cue::then(1.5f, [this] {
        step_no = kClayDip;
        handaction(kClayBrushIntoBowl);
      }),
  });
}

// ---- follow-ups ---------------------------------------------------------------------------

void LegSpaview::after_tap(bool cold) {
  engine::audio().stop_effect(tap_sound_id);
  tap_stream->set_visible(false);
  const spa::Burst b{.sound = "Change_Sound.mp3",
                     .file = cold ? "newParticles_3.plist" : "newParticles_4.plist",
                     .at = {385, 345},
                     .scale = 1,
                     .seconds = 1,
                     .remove_when_done = true};
  after(0.5f, [this, b] { done_burst(b); });
  praise_after(0.5f);
  // The hot tap leads straight to the cold one: hint and step are set now, while the burst and the
  // praise are still half a second away.
  if (!cold) {
    handaction(kTapCold);
    step_no = kColdTap;
    return;
  }
  // A holding value while the gel travels from 1 to 1.5 s; the gel cannot be used until kGel is
  // stored at 2 s.
  step_no = kGelArriving;
  run_cues({
      {1, gel_button, act::move_by(0.5f, {spa::kPark, 0}), spa::kPanelCome},
      {1, tool_tray, act::move_by(0.5f, {spa::kPark, 0})},
      Cue::then(2, [this] { handaction(kGelOverTub); }),
      Cue::then(2, [this] { step_no = kGel; }),
  });
}

// Common end of the waits. A tool slides in from 1 to 2 s, the bar and the hint come at 2 s and
// the step opens at 3 s; with a null tool the finale is called after 1 s and step_no stays as it
// is.
void LegSpaview::after_clock_wait(Sprite* next_tool) {
  handaction(spa::kHintOff);
  const spa::Burst b{.sound = "Change_Sound.mp3",
                     .file = "newParticles_4.plist",
                     .at = {526.80f, 375.89f},
                     .scale = 1.5f,
                     .seconds = 1,
                     .remove_when_done = true};
  after(0.5f, [this, b] { done_burst(b); });
  if (!next_tool) {  // the cream has acted: the finale follows
    handaction_after(1, kFinale);
    return;
  }
  // The last cue counts step_no up by one, so each acting value must be followed directly by its
  // tool's step: kGreenActing by kShower1, kPurpleActing by kSponge, kClayActing by kRazor. A
  // constant put between them would break the chain.
  run_cues({
      {1, next_tool, act::move_by(1, {spa::kPark, 0}), spa::kPanelCome},
      {1, tool_tray, act::move_by(1, {spa::kPark, 0})},
      Cue::then(3, [this] { ++step_no; }),
  });
  bar_come_after(2);
  handaction_after(2, kTrayOntoLeg);
}

void LegSpaview::followup(int n) {
  switch (n) {
    case kAfterHotTap:
      after_tap(false);
      return;
    case kAfterColdTap:
      after_tap(true);
      return;
    case kClockWait: {
      // The follow-up is chosen now; a later change of step_no does not move it.
      const float wait = config().clock.next_at;
      // Green is the case that is left when no other matches. Its mask is not faded because the
      // first shower pass rinses it off; the other three fade over the length of the wait.
      int next = kAfterGreenWait;
      if (step_no == kPurpleActing) {
        next = kAfterPurpleWait;
        purple_mask->run_action(act::fade_to(wait, 0));
        purple_puddle->run_action(act::fade_to(wait, 0));
        // Green's leftovers are cleared away here: the puddle was set to opacity 0 by the first
        // rinse, and is now hidden and moved aside as well.
        green_puddle->set_visible(false);
        green_puddle->set_position(green_puddle->position() + Vec2{1000, 0});
      } else if (step_no == kClayActing) {
        next = kAfterClayWait;
        clay_mask->run_action(act::fade_to(wait, 0));
      } else if (step_no == kCreamActing) {
        next = kAfterCreamWait;
        cream_mask->run_action(act::fade_to(wait, 0));
      }
      clock_wait(next);
      return;
    }
    case kAfterGreenWait:
      // Frees the shower for its first pass; for the later ones the sponge, soap and razor rows do
      // it in their done.
      mark_free(shower_button);
      after_clock_wait(shower_button);
      return;
    case kAfterPurpleWait:
      after_clock_wait(sponge_button);
      return;
    case kAfterClayWait:
      after_clock_wait(razor_button);
      return;
    case kAfterCreamWait:
      // A null tool means nothing is left to bring in, and sends the screen to kFinale.
      after_clock_wait(nullptr);
      return;
    case kFinale:
      finale();
      return;
    default:
      return;  // not a value of this screen
  }
}
