// ToolCompleted: the end of one target or a whole tool, step by step.
#include "game/salon/TreatmentScreen.h"

#include "engine/audio.h"
#include "game/salon/treatment_common.h"

using namespace engine::act;
using namespace treatment_parts;
using namespace treatment_step;

// ============================================================================
// Completion
// ============================================================================

void TreatmentScreen::ToolCompleted(float) {
  // Callers put step_no on a done value first and then call this, often at the end of an action.
  // The complete_ method moves step_no on, so a repeated call with a value not listed here does
  // nothing. Some steps chain: complete_clock sets kClockClosed and calls back in, which leads to
  // complete_screen.
  switch (step_no) {
    case kPoured: return complete_pour();
    case kCottonDone: return complete_cotton();
    case kRashSprayed: return complete_rash();
    case kBandageLaid: return complete_bandage();
    case kIceDone: return complete_ice();
    case kInjected: return complete_injection();
    case kGermsGone: return complete_germs();
    case kCreamDone: return complete_cream();
    case kZoomCloses: return complete_zoom();
    case kObjectPlaced: return complete_object();
    case kClockWait: return complete_clock();
    case kClockClosed: return complete_screen();
    default: return;  // not a done value
  }
}

void TreatmentScreen::empty_bar_and_come() {
  // Runs as the callback of bar_out, so the bar is emptied at the end of its way out. step_no must
  // already hold the next "comes" value when ToolsCome is called.
  progress_fill->set_percentage(0);
  ToolsCome(0);
}

void TreatmentScreen::complete_pour() {
  // The cotton is the waiting step from here on, while its hint comes only after the bar has slid
  // in, 0.3 s wait plus 0.5 s of movement.
  step_no = kCotton;
  reward();
  bottle_panel->set_visible(true);
  bottle_use->set_visible(false);
  cotton_panel->set_picture("liquid_drop_demo.png");  // the soaked cotton
  burst(kCleanBurst, at({636, 128}), 0.5f);
  whoosh(0.5f);
  progress_bar->run_action(sequence({delay(0.3f), ease_back_out(move_to(0.5f, at(kBarInSight))),
                                     call([this] { HintManage(0); })}));
}

void TreatmentScreen::complete_cotton() {
  // Clears the target left by the cotton, since complete_rash takes values from 1 up as the number
  // of a rash.
  target_index = 0;
  step_no = kRashSprayComes;
  reward();
  burst(kCleanBurst, at(data_.cotton_burst), 1);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_ice() {
  step_no = kSyringeComes;
  reward();
  burst(kCleanBurst, at(data_.ice_burst), 0.5f);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_injection() {
  step_no = kMagnifierComes;
  setRandom_Sound(0);
  burst(kCleanBurst, at(data_.syringe_burst), 0.5f);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_germs() {
  target_index = 0;
  step_no = kCreamComes;
  reward();
  // The burst goes into zoom_layer, where the germs were treated, instead of the screen itself.
  burst(kCleanBurst, at(data_.zoom_burst), 1, zoom_layer, 200);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_cream() {
  // Set before bar_out, because its callback calls ToolCompleted again and relies on this value to
  // reach complete_zoom.
  step_no = kZoomCloses;
  reward();
  burst(kCleanBurst, at(data_.zoom_burst), 1, zoom_layer, 200);
  whoosh(0.3f);
  zoom_tray->run_action(sequence({move_to(0.5f, at({666, -500})), hide()}));
  cream_panel->run_action(sequence({move_to(0.5f, at({682.8f, -500})), hide()}));
  whoosh(0.5f);
  bar_out([this] {
    progress_fill->set_percentage(0);
    ToolCompleted(0);  // finds kZoomCloses
  });
}

void TreatmentScreen::complete_zoom() {
  step_no = kXrayComes;
  nail_blood->set_picture(data_.nail_creme);  // the nail now shows the cream
  magnifier_panel->set_position(kMagnifierGone);
  play_after(0.3f, kPopUpOpen);
  // The next tool is called only when the zoom layer has shrunk to nothing, after 0.5 s.
  zoom_layer->run_action(sequence({scale_to(0.5f, 0), call([this] { ToolsCome(0); })}));
}

void TreatmentScreen::complete_object() {
  // Lets the player pick the next object; after the last one this is overwritten with
  // kPlasterComes below.
  step_no = kObjects;
  ++spot_count;
  setRandom_Sound(0);  // the drop has played the jump already
  if (target_index >= 1 && target_index <= kPopObjects) {
    burst(kCleanBurst, pop_objects[target_index - 1]->position(), 0.5f, pop_layer, 11);
  }
  if (spot_count < kPopObjects) return;
  step_no = kPlasterComes;
  xray_panel->set_position(kParked);
  // plaster_tap counts its taps with the same variable and needs it to start at 0.
  spot_count = 0;
  play_after(0.8f, kPopUpOpen);
  pop_layer->run_action(
      sequence({delay(0.5f), scale_to(0.5f, 0), call([this] { ToolsCome(0); })}));
}

void TreatmentScreen::complete_clock() {
  // The sequence below waits 0.7 s and shrinks the layer in 0.3 s, so complete_screen follows
  // after one second.
  step_no = kClockClosed;
  engine::audio().stop_all_effects();  // ends the clock tick
  setRandom_Sound(0);
  play_after(0.7f, kPopUpOpen);
  clock_layer->run_action(
      sequence({delay(0.7f), scale_to(0.3f, 0), call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::complete_screen() {
  // ToolCompleted has no case for this value, so any late call is ignored.
  step_no = kFinished;
  next_button->run_action(move_to(0.5f, at(kNextShown)));
  play("win_stage_music.mp3");
  auto sparkle = engine::ParticleSystem::create("successSparkle_fullScreen.plist");
  sparkle->set_position(at({384, 512}));
  sparkle->set_duration(-1);  // never stops
  add_child(std::move(sparkle), 11);
}

void TreatmentScreen::complete_rash() {
  const TreatmentData& d = data_;
  ++spot_count;
  // Calls beyond the last rash are dropped before they can reward again or restart the bandages.
  if (spot_count > kRashes) return;
  // Worked out now and captured by value: spot_count is set to 1 for the bandages further down,
  // long before the flight's callback runs, so comparing it there would give the wrong answer.
  const bool last_rash = spot_count == kRashes;
  rash_spray_mist->set_visible(false);
  reward();
  if (target_index >= 1 && target_index <= kRashes) {
    engine::Sprite* rash = rashes[target_index - 1];
    wound_burst = engine::Handle(burst(kOkBurst, rash->position(), 0.5f, this, 0, s()));
    // Parked out of reach, so a healed rash cannot be sprayed again.
    rash->set_position(kParked);
  }
  whoosh(0.5f);
  rash_spray_panel->run_action(sequence({delay(0.5f), show()}));
  // After the last rash the spray is not offered again while the bandages
  // come: it would be left on screen with no step to take it back.
  rash_spray_use->run_action(sequence({move_to(0.5f, pick_point), hide(), call([this, last_rash] {
                                         if (!last_rash) step_no = kRashSpray;
                                       }),
                                       call([this] { HintManage(0); })}));
  // After the last rash this holds only until kBandagesCome is set below, and the flight's
  // callback then leaves step_no alone.
  step_no = kRashSpray;
  if (!last_rash) return;
  spot_count = 1;  // the first bandage
  step_no = kBandagesCome;
  burst(kCleanBurst, at(d.last_rash_burst), 1);
  whoosh(0.5f);
  bar_out([this] {
    step_no = kBandagesCome;
    progress_fill->set_percentage(0);
    ToolsCome(0);
  });
}

void TreatmentScreen::complete_bandage() {
  step_no = kBandage;
  // Moves on to the next bandage: after the first, spot_count goes from 1 to 2 and bandages[1]
  // arrives on the tray. Once it passes kBandages the ice step follows.
  ++spot_count;
  setRandom_Sound(0);
  play(kJump);
  if (spot_count <= kBandages) {
    arrive(bandages[spot_count - 1], 0, 0.8f, at(kBandageOnTray), [this] { HintManage(0); });
    return;
  }
  spot_count = 0;  // counts the pop-up objects next
  step_no = kIceComes;
  burst("name_tag_particle.plist", at(data_.bandage_burst), 1);
  whoosh(1.8f);
  bar_out([this] { empty_bar_and_come(); }, 1.5f);
}
