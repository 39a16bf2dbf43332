// BackTreatment's step blocks: the follow-ups and what a moving touch does in
// each step.
#include "engine/audio.h"
#include "game/spa/BackTreatment.h"
#include "game/spa/backtreatment_common.h"

using namespace backtreatment_parts;

// ---- follow-ups ------------------------------------------------------------------------

void BackTreatment::followup(int n) {
  // The counted tools' numbers are looked up first, and one found here never reaches the switch. A
  // key in counted_ must therefore not equal any case below, or that case would stop running.
  if (auto it = counted_.find(n); it != counted_.end()) {
    counted_followup(it->second);
    return;
  }
  switch (n) {
    case kBandAidsOffCheck:  // the last band-aid is off: the view closes, the white cream comes
      // The check can run before the last band-aid is off; it then does nothing and leaves the
      // count as it was.
      if (band_aid_off_count != kSmallPimples) return;
      // Pushing the count one past the goal makes a later check fail the test above, so the view
      // is closed and the cream brought in only once.
      band_aid_off_count = kSmallPimples + 1;
      close_zoom();
      praise_after(1);
      // Cue times count from this call. The button and tray start at 1.5 s and slide for 0.5 s, so
      // they arrive at 2 s, just when the hint starts and step_no opens the white cream step.
      run_cues({
          spa::Cue::then(0.5f, [this] { done_burst(kPimpleDone); }),
          {.seconds = 1.5f,
           .node = white_cream_button,
           .action = act::move_by(0.5f, {spa::kPark, 0}),
           .sound = spa::kPanelCome},
          {.seconds = 1.5f, .node = tool_tray, .action = act::move_by(0.5f, {spa::kPark, 0})},
          spa::Cue::then(2,
                         [this] {
                           engine::audio().play_effect("Change_Sound.mp3");
                           // Built with make_burst instead of done_burst so that the particle
                           // system can be kept in the zoom_burst handle.
                           zoom_burst = engine::Handle<engine::ParticleSystem>(make_burst(
                               {.file = "newParticles_3.plist", .at = {370.799194f, 453.408508f}}));
                         }),
          spa::Cue::then(2, [this] { handaction(kTapTrayButton); }),
          spa::Cue::then(2, [this] { step_no = kWhiteCream; }),
      });
      return;
    case kFirstWait:
      // The clock is given the number of the follow-up that belongs to its end, so the wait and
      // the razor's arrival are two separate cases.
      clock_wait(kRazorComes);
      return;
    case kRazorComes:  // after the first wait the cream has soaked in; the razor comes
      // Scratches and cream patches vanish together and at once, half a second before the burst,
      // so neither is left on the back when the razor arrives.
      for (Sprite* s : scratches) s->set_visible(false);
      for (Sprite* s : cream_patches) s->set_visible(false);
      // Razor and tray slide from 0.5 s to 1 s. The hint, the step value and the bar all wait for
      // 1 s, so the razor step opens only when the slide is over.
      run_cues({
          spa::Cue::then(0.5f,
                         [this] {
                           done_burst({.sound = "coloring_selected.mp3",
                                       .file = "newParticles_4.plist",
                                       .at = {429.599121f, 552.563354f}});
                         }),
          {.seconds = 0.5f,
           .node = razor_button,
           .action = act::move_by(0.5f, {spa::kPark, 0}),
           .sound = spa::kPanelCome},
          {.seconds = 0.5f, .node = tool_tray, .action = act::move_by(0.5f, {spa::kPark, 0})},
          spa::Cue::then(1, [this] { handaction(kRazorOntoBack); }),
          spa::Cue::then(1, [this] { step_no = kRazor; }),
      });
      bar_come_after(1);
      return;
    case kLastWait:  // the last wait: the final cream and the dirt fade away under it
      clock_wait(kLastWaitOver);
      // The fades start along with the clock and take 8 s to reach 0. Nothing here waits for them,
      // so changing the clock's length or the 8 s means checking one against the other.
      for (Sprite* s : {final_cream_mask, cream_dirt, makeup_dirt})
        s->run_action(act::fade_to(8, 0));
      return;
    case kLastWaitOver:
      // No step value is set here: the last hint is given the number kFinale, the same number
      // whose case below calls finale().
      run_cues({
          spa::Cue::then(0.5f,
                         [this] {
                           done_burst({.sound = "Change_Sound.mp3",
                                       .file = "newParticles_4.plist",
                                       .at = {358.799225f, 397.521179f},
                                       .scale = 1.5f});
                         }),
          spa::Cue::then(1, [this] { handaction(kFinale); }),
      });
      return;
    case kFinale:
      finale();
      return;
    // A number that is neither in counted_ nor listed above is ignored, so a new follow-up needs
    // its own case to have any effect.
    default:
      return;
  }
}

// ---- touch work per step -----------------------------------------------------------------

void BackTreatment::dipped(Sprite* in_hand, Sprite* vessel, int ready) {
  // Common ending of the two dips, called once drop() has reported the brush on its vessel. The
  // loaded brush appears at once; the rest follows in the next half second.
  in_hand->set_visible(true);
  // The position is copied now, because the burst fires 0.5 s later and should appear where the
  // vessel stood at the drop.
  const Vec2 where = vessel->position();
  after(0.5f, [this, where] { done_burst(kB4, where); });
  // Until this fires the ready step is not open. For the lemon brush, the drop names kLemonDip + 1
  // as its busy value and kLemonRub follows at 0.5 s, together with the burst and the hint.
  set_step_after(0.5f, ready);
  handaction_after(0.5f, kBrushOntoBack);
  bar_come_after(0.2f);
}

void BackTreatment::move_laser() {
  // The tool follows the finger first. If take_target then accepts a spot, at_target moves the
  // tool to its fixed place, so this line must stay ahead of that call or the finger's position
  // would win.
  laser_use->set_position(touch_point);
  // Targets and markers run in parallel: the index given to at_target selects the spot, its marker
  // and its kLaserAt entry. The busy value is the step plus one, so that number must stay unused
  // by other steps.
  spa::TargetRule rule{.probe_pixels = {-110, 40},
                       .targets = {laser_dirt.begin(), laser_dirt.end()},
                       .markers = {laser_markers.begin(), laser_markers.end()},
                       .sound_id = &laser_sound_id,
                       .busy = kLaser + 1,
                       .count = &laser_count,
                       .burst = kB5,
                       .followup = kLaserSpot,
                       .at_target = [this](int i) {
                         // The spot fades over 3 s while the laser rests on it with its light on.
                         laser_dirt[i]->run_action(act::fade_to(3, 0));
                         laser_light->set_visible(true);
                         laser_use->set_position(at_point(kLaserAt[i]));
                       }};
  take_target(laser_button, rule);
}

void BackTreatment::move_lemon_dip() {
  lemon_brush_button->set_position(touch_point);
  // Here the button itself is dragged. Only when drop() accepts it over the bowl does dipped()
  // bring out the separate in-use brush.
  if (drop(lemon_brush_button, {.target = lemon_bowl, .busy = kLemonDip + 1}))
    dipped(lemon_brush_use, lemon_bowl, kLemonRub);
}

void BackTreatment::move_magnifier() {
  magnifier_button->set_position(touch_point);
  // The third rub spot serves as the drop target. Until the magnifier is accepted there, each move
  // ends here and the view stays as it is.
  if (!drop(magnifier_button, {.target = rub_spots[2], .busy = kMagnifier + 1})) return;
  // The tray jumps out by kPark without animation so that the cue below can slide it back in by
  // the same kPark. The two shifts cancel and the tray ends where it began; dropping either one
  // would leave it displaced.
  tool_tray->set_position(tool_tray->position() + Vec2{-spa::kPark, 0});
  open_zoom();
  // Spray and tray slide in from 0.5 s to 1 s and the bar comes at 1 s, but the step opens only at
  // 2 s, together with its hint.
  run_cues({
      {.seconds = 0.5f,
       .node = spray_button,
       .action = act::move_by(0.5f, {spa::kPark, 0}),
       .sound = spa::kPanelCome},
      {.seconds = 0.5f, .node = tool_tray, .action = act::move_by(0.5f, {spa::kPark, 0})},
      spa::Cue::then(2, [this] { handaction(kSprayFromTray); }),
      spa::Cue::then(2, [this] { step_no = kSpray; }),
  });
  bar_come_after(1);
}

void BackTreatment::move_pimple_remover() {
  pimple_remover_use->set_position(touch_point);
  // Remover, cotton and band-aid all work on zoom_pimples, so each has its own marker array and
  // counter; progress with one tool is not mixed with another's.
  spa::TargetRule rule{.probe_pixels = {-46, 48},
                       .targets = {zoom_pimples.begin(), zoom_pimples.end()},
                       .markers = {pimple_markers.begin(), pimple_markers.end()},
                       .busy = kPimpleRemover + 1,
                       .count = &pimple_count,
                       .burst = kP1,
                       .followup = kPimpleOut,
                       .at_target = [this](int i) {
                         Sprite* pimple = zoom_pimples[i];
                         // The picture changes at 2 s, the moment the tool's glide below ends.
                         // Change both times together.
                         after(2, [pimple] { pimple->set_picture("Pimple_02.png"); });
                         engine::audio().play_effect("ouch.mp3");
                         // The tool first jumps to the start point, then glides to the end point
                         // in 2 s; without the jump it would glide from wherever the finger was.
                         pimple_remover_use->set_position(at_point(kRemoverStart[i]));
                         pimple_remover_use->run_action(act::move_to(2, at_point(kRemoverEnd[i])));
                       }};
  take_target(pimple_remover_button, rule);
}

void BackTreatment::move_cotton() {
  cotton_use->set_position(touch_point);
  // Burst and follow-up wait 2 s, the same time as the picture change and the four half-second
  // turns below, so the pimple is not reported as dabbed while the cotton still moves.
  spa::TargetRule rule{
      .targets = {zoom_pimples.begin(), zoom_pimples.end()},
      .markers = {cotton_markers.begin(), cotton_markers.end()},
      .mark = 254,
      .sound_id = &cotton_sound_id,
      .busy = kCotton + 1,
      .count = &cotton_count,
      .burst = kP1,
      .burst_after = 2,
      .followup_after = 2,
      .followup = kCottonDabbed,
      .at_target = [this](int i) {
        Sprite* pimple = zoom_pimples[i];
        after(2, [pimple] { pimple->set_picture("Pimple_03.png"); });
        cotton_use->set_position(at_point(kCottonAt[i]));
        cotton_use->run_action(act::sequence({act::rotate_to(0.5f, 20), act::rotate_to(0.5f, -20),
                                              act::rotate_to(0.5f, 20), act::rotate_to(0.5f, 20)}));
      }};
  take_target(cotton_button, rule);
}

void BackTreatment::move_band_aid() {
  band_aid_use->set_position(touch_point);
  // The burst and the follow-up come at 0.5 s, the praise and the hiding of the pimple at 1 s. The
  // band-aid's mark of 253 differs from the cotton's 254.
  spa::TargetRule rule{.targets = {zoom_pimples.begin(), zoom_pimples.end()},
                       .markers = {band_aid_markers.begin(), band_aid_markers.end()},
                       .mark = 253,
                       .busy = kBandAid + 1,
                       .count = &band_aid_count,
                       .praise_after = 1,
                       .burst = kP2,
                       .burst_after = 0.5f,
                       .followup_after = 0.5f,
                       .followup = kBandAidOn,
                       .at_target = [this](int i) {
                         Sprite* pimple = zoom_pimples[i];
                         after(1, [pimple] { pimple->set_visible(false); });
                         // The held band-aid is swapped at once for the fixed one over pimple i.
                         // The pimple itself goes a second later, when the band-aid already covers
                         // it.
                         band_aid_use->set_visible(false);
                         zoom_band_aids[i]->set_visible(true);
                       }};
  take_target(band_aid_button, rule);
}

void BackTreatment::move_big_pimple_remover() {
  big_pimple_remover_use->set_position(touch_point);
  spa::TargetRule rule{.probe_pixels = {-45, 100},
                       .targets = {zoom_big_pimples.begin(), zoom_big_pimples.end()},
                       .markers = {big_pimple_markers.begin(), big_pimple_markers.end()},
                       .sound_id = &laser_sound_id,
                       .busy = kBigPimpleRemover + 1,
                       .count = &big_pimple_count,
                       .burst = kP1,
                       .burst_after = 2,
                       .followup_after = 2,
                       .followup = kBigPimpleOut,
                       .at_target = [this](int i) {
                         // Shrinking to nothing takes 2 s, matching burst_after and
                         // followup_after.
                         zoom_big_pimples[i]->run_action(act::scale_to(2, 0));
                         big_pimple_remover_use->set_position(at_point(kBigRemoverAt[i]));
                       }};
  take_target(big_pimple_remover_button, rule);
}

void BackTreatment::move_white_cream() {
  white_cream_use->set_position(touch_point);
  // Praise waits 4 s, which leaves room for the 2.8 s of strokes and for the slower patch's 3 s
  // fade.
  spa::TargetRule rule{.probe_pixels = {-45, -50},
                       .targets = {scratches.begin(), scratches.end()},
                       .markers = {cream_markers.begin(), cream_markers.end()},
                       .sound_id = &cream_sound_id,
                       .busy = kWhiteCream + 1,
                       .count = &white_cream_count,
                       .praise_after = 4,
                       .burst = kB5,
                       .followup = kWhiteCreamOn,
                       .at_target = [this](int i) {
                         white_cream_use->set_position(at_point(kCreamStart[i]));
                         // Collected in a vector because the sequence is built from a table row;
                         // the strokes then run one after another, while the patch fades in
                         // alongside them.
                         std::vector<engine::Action> strokes;
                         for (const Vec2& p : kCreamStrokes[i])
                           strokes.push_back(act::move_to(0.7f, at_point(p)));
                         white_cream_use->run_action(act::sequence(std::move(strokes)));
                         cream_patches[i]->run_action(act::fade_to(kCreamPatchSeconds[i], 255));
                       }};
  take_target(white_cream_button, rule);
}

void BackTreatment::move_final_dip() {
  final_brush_button->set_position(touch_point);
  // Same path as the lemon dip, with the jar as the vessel and kFinalRub as the step opened 0.5 s
  // later.
  if (drop(final_brush_button, {.target = final_cream_jar, .busy = kFinalDip + 1}))
    dipped(final_brush_use, final_cream_jar, kFinalRub);
}
