// BackTreatment's step blocks: the follow-ups and what a moving touch does in
// each step.
#include "engine/audio.h"
#include "game/spa/BackTreatment.h"
#include "game/spa/backtreatment_common.h"

using namespace backtreatment_parts;

// ---- follow-ups ------------------------------------------------------------------------

void BackTreatment::followup(int n) {
  if (auto it = counted_.find(n); it != counted_.end()) {
    counted_followup(it->second);
    return;
  }
  switch (n) {
    case kBandAidsOffCheck:  // the last band-aid is off: the view closes, the white cream comes
      if (band_aid_off_count != 4) return;
      band_aid_off_count = 5;
      close_zoom();
      praise_after(1);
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
                           zoom_burst = engine::Handle<engine::ParticleSystem>(make_burst(
                               {.file = "newParticles_3.plist", .at = {370.799194f, 453.408508f}}));
                         }),
          spa::Cue::then(2, [this] { handaction(kTapTrayButton); }),
          spa::Cue::then(2, [this] { step_no = kWhiteCream; }),
      });
      return;
    case kFirstWait:
      clock_wait(kRazorComes);
      return;
    case kRazorComes:  // after the first wait the cream has soaked in; the razor comes
      for (Sprite* s : scratches) s->set_visible(false);
      for (Sprite* s : cream_patches) s->set_visible(false);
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
      for (Sprite* s : {final_cream_mask, cream_dirt, makeup_dirt})
        s->run_action(act::fade_to(8, 0));
      return;
    case kLastWaitOver:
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
    default:
      return;
  }
}

// ---- touch work per step -----------------------------------------------------------------

void BackTreatment::dipped(Sprite* in_hand, Sprite* vessel, int ready) {
  in_hand->set_visible(true);
  const Vec2 where = vessel->position();
  after(0.5f, [this, where] { done_burst(kB4, where); });
  set_step_after(0.5f, ready);
  handaction_after(0.5f, kBrushOntoBack);
  bar_come_after(0.2f);
}

void BackTreatment::move_laser() {
  laser_use->set_position(touch_point);
  spa::TargetRule rule{.probe_pixels = {-110, 40},
                       .targets = {laser_dirt.begin(), laser_dirt.end()},
                       .markers = {laser_markers.begin(), laser_markers.end()},
                       .sound_id = &laser_sound_id,
                       .busy = kLaser + 1,
                       .count = &laser_count,
                       .burst = kB5,
                       .followup = kLaserSpot,
                       .at_target = [this](int i) {
                         laser_dirt[i]->run_action(act::fade_to(3, 0));
                         laser_light->set_visible(true);
                         laser_use->set_position(at_point(kLaserAt[i]));
                       }};
  take_target(laser_button, rule);
}

void BackTreatment::move_lemon_dip() {
  lemon_brush_button->set_position(touch_point);
  if (drop(lemon_brush_button, {.target = lemon_bowl, .busy = kLemonDip + 1}))
    dipped(lemon_brush_use, lemon_bowl, kLemonRub);
}

void BackTreatment::move_lemon_rub() {
  lemon_brush_use->set_position(touch_point);
  const bool done = rub({.spots = rub_spots, .sound_id = &brush_sound_id, .on_hit = [this](int) {
                           step_opacity(lemon_mask, 1);
                         }});
  if (!done) return;
  rub_complete(kLemonRub + 1, lemon_brush_use, &brush_sound_id,
               [this] { lemon_mask->set_opacity(255); });
  tool_finish({.in_hand = lemon_brush_use,
               .rest_point = kLemonBrushRest,
               .return_sound = spa::kReturnTool,
               .burst = kB1,
               .bar_goes = true,
               .leaving = {lemon_bowl},
               .leave_at = 1,
               .arriving = {towel_button},
               .bar_comes_at = 4,
               .hint = kTrayOntoBack,
               .next_step = kTowelLemon});
}

void BackTreatment::move_towel_lemon() {
  towel_use->set_position(touch_point);
  if (!rub({.spots = rub_spots, .sound_id = &towel_sound_id, .on_hit = [this](int) {
              step_opacity(lemon_mask, -1);
            }}))
    return;
  rub_complete(kTowelLemon + 1, towel_button, &towel_sound_id,
               [this] { lemon_mask->set_opacity(0); });
  tool_finish({.in_hand = towel_use,
               .return_onto = towel_button,
               .button_shows = towel_button,
               .burst = kB2,
               .bar_goes = true,
               .leaving = {towel_button},
               .arriving = {magnifier_button},
               .hint = kTrayOntoBack,
               .next_step = kMagnifier});
}

void BackTreatment::move_magnifier() {
  magnifier_button->set_position(touch_point);
  if (!drop(magnifier_button, {.target = rub_spots[2], .busy = kMagnifier + 1})) return;
  tool_tray->set_position(tool_tray->position() + Vec2{-spa::kPark, 0});
  open_zoom();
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

void BackTreatment::move_spray() {
  spray_use->set_position(touch_point);
  const bool done = rub({.probe_pixels = {-40, 80},
                         .spots = {zoom_spots.begin(), zoom_spots.end()},
                         .sound_id = &spray_sound_id,
                         .on_hit = [this](int) {
                           spray_particle->set_visible(true);
                           step_opacity(zoom_spray_mist, 1);
                         }});
  if (!done) return;
  rub_complete(
      kSpray + 1, spray_button, &spray_sound_id, [this] { spray_particle->set_visible(false); },
      [this] { zoom_spray_mist->set_opacity(255); });
  tool_finish({.in_hand = spray_use,
               .return_onto = spray_button,
               .button_shows = spray_button,
               .burst = kB3,
               .bar_goes = true,
               .leaving = {spray_button},
               .leave_at = 1,
               .arriving = {pimple_remover_button},
               .hint = kLaterTrayOntoBack,
               .next_step = kPimpleRemover});
}

void BackTreatment::move_pimple_remover() {
  pimple_remover_use->set_position(touch_point);
  spa::TargetRule rule{.probe_pixels = {-46, 48},
                       .targets = {zoom_pimples.begin(), zoom_pimples.end()},
                       .markers = {pimple_markers.begin(), pimple_markers.end()},
                       .busy = kPimpleRemover + 1,
                       .count = &pimple_count,
                       .burst = kP1,
                       .followup = kPimpleOut,
                       .at_target = [this](int i) {
                         Sprite* pimple = zoom_pimples[i];
                         after(2, [pimple] { pimple->set_picture("Pimple_02.png"); });
                         engine::audio().play_effect("ouch.mp3");
                         pimple_remover_use->set_position(at_point(kRemoverStart[i]));
                         pimple_remover_use->run_action(act::move_to(2, at_point(kRemoverEnd[i])));
                       }};
  take_target(pimple_remover_button, rule);
}

void BackTreatment::move_cotton() {
  cotton_use->set_position(touch_point);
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
                         zoom_big_pimples[i]->run_action(act::scale_to(2, 0));
                         big_pimple_remover_use->set_position(at_point(kBigRemoverAt[i]));
                       }};
  take_target(big_pimple_remover_button, rule);
}

void BackTreatment::move_white_cream() {
  white_cream_use->set_position(touch_point);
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
                         std::vector<engine::Action> strokes;
                         for (const Vec2& p : kCreamStrokes[i])
                           strokes.push_back(act::move_to(0.7f, at_point(p)));
                         white_cream_use->run_action(act::sequence(std::move(strokes)));
                         cream_patches[i]->run_action(act::fade_to(kCreamPatchSeconds[i], 255));
                       }};
  take_target(white_cream_button, rule);
}

void BackTreatment::move_razor() {
  razor_use->set_position(touch_point);
  const Vec2 probe{-25, 40};
  place_tip(probe);
  razor_particle->set_position(tool_tip->position());  // follows on every move, hit or not
  const bool done = rub({.probe_pixels = probe,
                         .spots = {back_hairs.begin(), back_hairs.end()},
                         .take = 3,
                         .sound_id = &brush_sound_id,
                         .on_hit = [this](int) { razor_particle->set_visible(true); }});
  if (!done) return;
  rub_complete(kRazor + 1, razor_button, &brush_sound_id, {}, [this] {
    razor_particle->set_visible(false);
    mark_free(towel_button);  // the towel comes back next
    for (Sprite* h : back_hairs) h->set_opacity(0);
  });
  tool_finish({.in_hand = razor_use,
               .return_onto = razor_button,
               .button_shows = razor_button,
               .burst = kB3,
               .bar_goes = true,
               .leaving = {razor_button},
               .leave_at = 1,
               .arriving = {towel_button},
               .bar_comes_at = 4,
               .hint = kLaterTrayOntoBack,
               .next_step = kTowelHair});
}

void BackTreatment::move_towel_hair() {
  towel_use->set_position(touch_point);
  if (!rub({.spots = rub_spots, .sound_id = &towel_sound_id})) return;
  rub_complete(kTowelHair + 1, towel_button, &towel_sound_id, {});
  tool_finish({.in_hand = towel_use,
               .return_onto = towel_button,
               .button_shows = towel_button,
               .burst = kB2,
               .bar_goes = true,
               .leaving = {towel_button},
               .arriving = {shower_button},
               .bar_comes_at = 4,
               .hint = kLaterTrayOntoBack,
               .next_step = kShower});
}

void BackTreatment::move_shower() {
  shower_use->set_position(touch_point);
  const Vec2 probe{0, 60};
  place_tip(probe);
  shower_particle->set_position(tool_tip->position());
  const bool done = rub({.probe_pixels = probe, .spots = rub_spots, .sound_id = &shower_sound_id});
  // The water gathers in drops; they give no bar and stop at 200.
  const engine::Rect tip = tool_tip->bounding_box();
  for (Sprite* d : body_drops) {
    if (tip.intersects(d->bounding_box()) && d->opacity() <= spa::kFillCeiling) step_opacity(d, 5);
  }
  if (!done) return;
  rub_complete(kShower + 1, shower_button, &shower_sound_id, {}, [this] {
    for (Sprite* d : body_drops) d->set_opacity(255);
    shower_particle->set_visible(false);
    mark_free(towel_button);
  });
  tool_finish({.in_hand = shower_use,
               .return_onto = shower_button,
               .button_shows = shower_button,
               .burst = kB1,
               .bar_goes = true,
               .leaving = {shower_button},
               .arriving = {towel_button},
               .bar_comes_at = 2.5f,
               .hint = kLaterTrayOntoBack,
               .next_step = kTowelDrops});
}

void BackTreatment::move_towel_drops() {
  towel_use->set_position(touch_point);
  // The drops count; each spot falls with its drop.
  const bool done = rub({.spots = {body_drops.begin(), body_drops.end()},
                         .sound_id = &towel_sound_id,
                         .on_hit = [this](int i) { step_opacity(rub_spots[i], -5); }});
  if (!done) return;
  rub_complete(kTowelDrops + 1, towel_button, &towel_sound_id, {}, [this] {
    for (Sprite* d : body_drops) d->set_opacity(0);
  });
  tool_finish({.in_hand = towel_use,
               .return_onto = towel_button,
               .return_sound = spa::kReturnTool,
               .button_shows = towel_button,
               .burst = kB1,
               .bar_goes = true,
               .leaving = {towel_button},
               .leave_at = 1,
               .arriving = {final_cream_jar, final_brush_button},
               .hint = kBrushIntoBowl,
               .next_step = kFinalDip});
}

void BackTreatment::move_final_dip() {
  final_brush_button->set_position(touch_point);
  if (drop(final_brush_button, {.target = final_cream_jar, .busy = kFinalDip + 1}))
    dipped(final_brush_use, final_cream_jar, kFinalRub);
}

void BackTreatment::move_final_rub() {
  final_brush_use->set_position(touch_point);
  if (!rub({.spots = rub_spots, .sound_id = &brush_sound_id, .on_hit = [this](int) {
              step_opacity(final_cream_mask, 1);
            }}))
    return;
  rub_complete(kFinalRub + 1, final_brush_use, &brush_sound_id,
               [this] { final_cream_mask->set_opacity(255); });
  tool_finish({.in_hand = final_brush_use,
               .rest_point = kFinalBrushHome,
               .return_sound = spa::kReturnTool,
               .burst = kB1,
               .bar_goes = true,
               .leaving = {final_cream_jar},
               .leave_at = 1,
               .hint = kLastWait,  // the last clock wait
               .hint_at = 2,
               .next_step = kLastClockWait,
               .next_at = 2});
}
