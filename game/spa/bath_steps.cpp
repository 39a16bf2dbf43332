// BathView's step blocks: filling the tub, the drop tools, rubbing, the hair
// towel and the follow-ups.
#include "engine/audio.h"
#include "game/spa/BathView.h"
#include "game/spa/bath_common.h"

using namespace bath_parts;

// ---- filling the tub ------------------------------------------------------------------

void BathView::turn_tap(Sprite* tap, float water_scale, int done) {
  // A tap already marked held, or a touch outside it, ends the call before anything changes.
  if (!is_free(tap) || !nav::hits(tap, touch_point)) return;
  tap->run_action(act::rotate_to(1, 720));
  handaction(spa::kHintOff);
  nav::play("button_tap.mp3");
  mark_held(tap);  // turned on for good: a second tap does nothing
  // The id is kept in a member because tap_done runs in a later call and needs it to stop the
  // water sound.
  tap_sound_id = engine::audio().play_effect("tapwater.mp3", true);
  engine::audio().pause_effect(tap_sound_id);
  engine::audio().resume_effect(tap_sound_id);
  tap_stream->set_visible(true);
  // The water grows for 2 s, the same delay given to handaction_after below, so `done` falls due
  // as the tub reaches its level.
  bath_water->run_action(act::scale_to(2, water_scale * layout().s));
  handaction_after(2, done);
}

// Shared ending of both taps, called from followup. step_no moves on at once, while burst and
// praise wait. The cold tap passes kHotTap, which opens the other tap; the hot one passes kHotTap
// + 1, an in-between number that stands until kGel is set 2 s later.
void BathView::tap_done(int ready_after, const char* burst_file) {
  engine::audio().stop_effect(tap_sound_id);
  tap_stream->set_visible(false);
  step_no = ready_after;
  run_cues({burst_after(0.5f, {.sound = "Change_Sound.mp3", .file = burst_file, .at = kTubAt})});
  praise_after(1);
}

// ---- drop tools -----------------------------------------------------------------------

void BathView::move_drop_tool(const DropTool& d) {
  d.button->set_position(touch_point);
  if (!drop(d.button, {.target = d.bottle, .busy = d.step + 1})) return;
  d.bottle->set_visible(true);
  // The slide at 3.5 s is a relative move_by, so the button has to be back at its home before it
  // starts.
  d.button->set_position(at_point(d.home));
  std::vector<Cue> cues;
  for (int k = 0; k < 3; ++k) {
    // The drops start at 0.5, 1.5 and 2.5 s. Growing and falling take 0.5 s each, so one lands as
    // the next begins to grow, and the last lands at 3.5 s.
    cues.push_back({.seconds = 0.5f + k,
                    .node = d.drops[k],
                    .action = act::sequence(
                        {act::scale_to(0.5f, layout().s), act::move_to(0.5f, d.landing[k])}),
                    .sound = "drop.mp3"});
  }
  // The bottle reaches home and hides at 3.5 s, just when the button shows at the same point, so
  // one seems to turn into the other.
  cues.push_back({.seconds = 3,
                  .node = d.bottle,
                  .action = act::sequence({act::move_to(0.5f, at_point(d.home)), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = d.button,
                  .action = act::sequence({act::show(), act::move_by(1, kLeft)}),
                  .sound = spa::kToolBack});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kLeft)});
  cues.push_back(burst_after(3.5f, d.burst));
  praise_after(3.5f);
  // A negative time means this tool brings no bar; 0 still counts as a time.
  if (d.bar_comes_at >= 0) bar_come_after(d.bar_comes_at);
  cues.insert(cues.end(), d.further.begin(), d.further.end());
  run_cues(cues);
}

// ---- rubbing --------------------------------------------------------------------------

Cue BathView::burst_after(float seconds, const Burst& b) {
  // The burst is captured by value because callers such as tap_done pass a temporary that is gone
  // by the time the cue runs.
  return Cue::then(seconds, [this, b] { done_burst(b); });
}

void BathView::place_hand() {
  // Held inside the box over the hair, each test reading what the one
  // before it left; the finger keeps the probe.
  rub_hand->set_position(touch_point);
  // A touch 30 above kHandTop leaves the hand at kHandTop - 1, just inside the edge.
  if (rub_hand->position().y > kHandTop) rub_hand->set_position({touch_point.x, kHandTop - 1});
  if (rub_hand->position().y < kHandBottom)
    rub_hand->set_position({touch_point.x, kHandBottom + 1});
  if (rub_hand->position().x > kHandRight) rub_hand->set_position({kHandRight - 1, touch_point.y});
  if (rub_hand->position().x < kHandLeft) rub_hand->set_position({kHandLeft - 1, touch_point.y});
}

// ---- the hair towel -------------------------------------------------------------------

void BathView::move_hair_towel() {
  hair_towel_in_hand->set_position(touch_point);
  if (!hair_towel_in_hand->bounding_box().intersects(tied_hair->bounding_box())) return;
  // The tray jumps by kLeft without animation, so that the move by kRight at 1 s can bring it in
  // together with the shower button.
  tool_tray->set_position(tool_tray->position() + kLeft);
  open_hair->set_visible(false);
  tied_hair->set_visible(true);
  head_towel->set_visible(true);
  hair_towel_in_hand->set_visible(false);
  // An in-between number stands while the tray changes: the hint comes at 2 s and kShowerBody
  // opens at 3 s.
  step_no = kHairTowel + 1;
  mark_done(hair_towel_button);  // stays hidden at its home
  mark_free(shower_button);
  run_cues({
      burst_after(0.5f, small_burst("coloring_selected.mp3", "newParticles_1.plist", kTiedHairAt)),
      {.seconds = 1,
       .node = shower_button,
       .action = act::move_by(1, kRight),
       .sound = spa::kPanelCome},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kRight)},
      Cue::then(2, [this] { handaction(kTrayToBody); }),
      Cue::then(3, [this] { step_no = kShowerBody; }),
  });
  praise_after(1);
  bar_come_after(2);
}

void BathView::take_towel_off() {
  if (!is_free(head_towel) || !nav::hits(head_towel, touch_point)) return;
  step_no = kTowelOff + 1;
  handaction(spa::kHintOff);
  nav::play("earOpen.mp3");
  // Marking the towel held makes the is_free test above turn away a second tap.
  mark_held(head_towel);
  head_towel->set_visible(false);
  tied_hair->set_visible(false);
  open_hair->set_visible(true);
  run_cues({
      burst_after(0.5f, small_burst("Change_Sound.mp3", "newParticles_4.plist", kOpenHairAt)),
      {.seconds = 1,
       .node = dryer_button,
       .action = act::move_by(0.5f, kRight),
       .sound = spa::kPanelCome},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(0.5f, kRight)},
      Cue::then(1.5f,
                [this] {
                  // Hint and step change together at 1.5 s, when the 0.5 s slides begun at 1 s
                  // have ended.
                  handaction(kTrayToHair);
                  step_no = kDryer;
                }),
  });
  bar_come_after(1.5f);
}

// ---- follow-ups -----------------------------------------------------------------------

void BathView::followup(int n) {
  // Each case finishes something begun earlier; a number without a case does nothing.
  switch (n) {
    case kColdTapDone:
      tap_done(kHotTap, "newParticles_4.plist");
      handaction(kTapHot);
      return;
    case kHotTapDone:
      tap_done(kHotTap + 1, "newParticles_3.plist");
      run_cues({
          {.seconds = 1,
           .node = gel_button,
           .action = act::move_by(0.5f, kRight),
           .sound = spa::kPanelCome},
          {.seconds = 1, .node = tool_tray, .action = act::move_by(0.5f, kRight)},
          Cue::then(2, [this] { handaction(kGelToWater); }),
          Cue::then(2, [this] { step_no = kGel; }),
      });
      return;
    case kClock:
      // The clock is given the number of the next case, so the rinse is set up once the wait is
      // over.
      clock_wait(kClockOver);
      return;
    case kClockOver:  // the shower comes back to rinse the conditioner out
      mark_free(shower_button);
      run_cues({
          burst_after(0.5f, {.sound = "Change_Sound.mp3",
                             .file = "newParticles_4.plist",
                             .at = {392.399170f, 620.169006f},
                             .scale = 1.5f}),
          {.seconds = 1,
           .node = shower_button,
           .action = act::move_by(1, kRight),
           .sound = spa::kPanelCome},
          {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kRight)},
          Cue::then(2, [this] { handaction(kTrayToHair); }),
          Cue::then(3, [this] { step_no = kShowerRinse; }),
      });
      bar_come_after(2);
      return;
    case kFinale:
      finale();
      return;
    default:
      return;
  }
}
