// The touch work of each held tool (touch moved) and its hand-over to
// ToolCompleted.
#include "game/salon/TreatmentScreen.h"

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/salon/treatment_common.h"

using engine::Node;
using engine::Vec2;
using namespace engine::act;
using namespace treatment_parts;
using namespace treatment_step;

// ============================================================================
// Touch work (touch moved)
// ============================================================================

void TreatmentScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = nav::touch_point(this, touch);
  // Only the held values react. Each handler moves step_no on when its work is done, so the rest
  // of the same drag no longer pulls the tool about during its closing animation.
  if (step_no == kCottonHeld) move_cotton(p);
  if (step_no == kRashSprayHeld) move_rash_spray(p);
  if (step_no == kBandageHeld) move_bandage(p);
  if (step_no == kIceHeld) move_ice(p);
  if (step_no == kSyringeHeld) move_syringe(p);
  if (step_no == kMagnifierHeld) move_magnifier(p);
  if (step_no == kGermSprayHeld) move_germ_spray(p);
  if (step_no == kCreamHeld) move_cream(p);
  if (step_no == kXrayHeld) move_xray(p);
  // target_index counts from 1 here; the range check keeps 0 from indexing before the array.
  if (step_no == kObjectHeld && target_index >= 1 && target_index <= kPopObjects) {
    engine::Sprite* object = pop_objects[target_index - 1];
    object->set_position(p);
    object->set_local_z(5);
  }
  if (step_no == kPlasterHeld) move_plaster(p);
}

// Each move that touches a wound takes 1 off its opacity. A wound starting at 255 gives 236
// counted moves, 255 down to 20, and the next one removes it; five wounds add 1180 * 0.0855, about
// 100.9, to the bar.
void TreatmentScreen::move_cotton(Vec2 p) {
  cotton_panel->set_position(p);
  for (engine::Sprite* wound : wounds) {
    if (!meets(cotton_panel, wound)) continue;
    start_rub_loop(cotton_panel, "rubbing_soap.mp3");
    if (wound->opacity() >= kWoundCounted) {
      add_progress(kCottonGain);
      wound->set_opacity(wound->opacity() - 1);
      continue;
    }
    wound->set_opacity(0);
    play("magic_wand.mp3");
    wound_burst = engine::Handle(burst(kOkBurst, wound->position(), 0.5f, this, 0, s()));
    // Parked only after the burst has read its position. Out of the cotton's reach, the wound
    // can't be counted twice in target_index, which has to start this step at 0 for the equality
    // below to hold.
    wound->set_position(kParked);
    if (++target_index == kWounds) {
      engine::audio().stop_all_effects();
      step_no = kCottonDone;
      whoosh(0.1f);
      cotton_panel->run_action(
          sequence({move_to(0.3f, at(kCottonHome)), call([this] { ToolCompleted(0); })}));
    }
  }
}

// The spray bottle itself is not tested; the probe, kept at an offset of (-8, 60) from the finger,
// is what hits a rash. One hit finishes a rash and adds 25, so four fill the bar.
void TreatmentScreen::move_rash_spray(Vec2 p) {
  rash_spray_use->set_position(p);
  tool_tip->set_position(p + offset(-8, 60));
  for (int k = 1; k <= kRashes; ++k) {
    engine::Sprite* rash = rashes[k - 1];
    if (!meets(tool_tip, rash)) continue;
    add_progress(25);
    // Counted from 1, the number of the rash hit, not a tally as in move_cotton.
    target_index = k;
    rash_spray_mist->set_visible(true);
    step_no = kRashSprayed;
    // With the probe gone no further rash is hit in this move.
    target_marker[k - 1]->set_position(kParked);
    tool_tip->set_position(kParked);
    play("spraygg.mp3", true);  // the completion stops it
    const std::string one = "Leg_Rashes_Spray_bottle_use_1.png";
    const std::string two = "Leg_Rashes_Spray_bottle_use_2.png";
    rash_spray_use->run_action(sequence({show(), animate({one, two, one, two, one, two}, 0.2f),
                                         call([this] { ToolCompleted(0); })}));
    rash->run_action(fade_to(0.6f, 0));
    rash_spray_use->set_position(at(data_.rash_spray_points[k - 1]));
  }
}

void TreatmentScreen::move_bandage(Vec2 p) {
  engine::Sprite* bandage = held_bandage();
  if (!bandage) return;
  bandage->set_position(p);
  // Any open cut takes any bandage, but one bandage covers one cut: two
  // overlapping cuts under it must not both go, or the last bandage would
  // find no cut left and the screen would stay stuck.
  for (int k = 1; k <= 5; ++k) {
    engine::Sprite* cut = cuts[k - 1];
    if (!meets(bandage, cut)) continue;
    run_action(call([] { play("item_selection.mp3"); }));
    step_no = kBandageLaid;
    mark_held(bandage);  // laid: cannot be picked again
    add_progress(20);
    // Copied before the cut is parked, because the snap and the flight both start from it.
    const Vec2 place = cut->position();
    bandage->set_position(place);
    target_marker[k - 1]->set_position(kParked);
    cut->set_position(kParked);
    play_after(1.2f, "magic_wand_success.mp3");
    // The turn and the pause take 1.2 s, so the burst falls together with the sound delayed above.
    // The bandage then drops out of view for 0.7 s, and ToolCompleted runs at 1.9 s.
    bandage->run_action(sequence(
        {rotate_by(0.5f, 360), delay(0.7f), call([this, bandage] {
           wound_burst = engine::Handle(burst(kOkBurst, bandage->position(), 0.7f, this, 10, s()));
         }),
         spawn({rotate_by(0.7f, 360), move_to(0.7f, place - Vec2{0, 2000})}),
         call([this] { ToolCompleted(0); })}));
    break;
  }
}

void TreatmentScreen::move_ice(Vec2 p) {
  ice_use->set_position(p);
  ice_use->set_scale(0.6f * s());
  if (!meets(ice_use, bruise)) return;
  // From 255 down to 21 there are 235 counted moves, and 235 * 0.4255 fills the bar to 100. The
  // next touching move finds 20 and ends the step.
  if (bruise->opacity() >= kBruiseCounted) {
    start_rub_loop(ice_use, "licking.mp3");
    bruise->set_opacity(bruise->opacity() - 1);
    add_progress(kIceGain);
    return;
  }
  step_no = kIceDone;
  bruise->set_opacity(0);
  bruise->set_position(kParked);
  ice_use->stop_all_actions();
  engine::audio().stop_all_effects();
  whoosh(0.1f);
  // The panel gets its picture back after the cube is hidden and before ToolCompleted runs, so the
  // completion finds the panel restored.
  ice_use->run_action(sequence({move_to(0.3f, pick_point), hide(), call([this] {
                                  ice_panel->set_picture("ice_cube_panel_1.png");
                                }),
                                call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::move_syringe(Vec2 p) {
  syringe_use->set_position(p);
  tool_tip->set_position(p + offset(-8, 120));
  Node* marker = target_marker[0];
  if (!meets(tool_tip, marker)) return;
  step_no = kInjected;
  marker->set_position(kParked);
  syringe_use->set_position(at(kInjectionPoint));
  for (float t : {0.2f, 0.6f, 1.0f}) play_after(t, "return_tool.mp3");
  play_after(1.4f, kJump);
  syringe_use->run_action(
      sequence({show(), animate({"inject1.png", "inject2.png", "inject3.png", "inject4.png"},
                                0.4f)}));
  // The closing actions run side by side on one clock: the bar fills by 1.6 s, the syringe flies
  // back until 2.1 s, and the panel reappears at that moment and calls ToolCompleted. Change one
  // time and the others must follow.
  progress_fill->run_action(progress_to(1.6f, 100));
  syringe_use->run_action(sequence({delay(1.6f), move_to(0.5f, pick_point), hide()}));
  syringe_panel->run_action(sequence({delay(2.1f), show(), call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::move_magnifier(Vec2 p) {
  magnifier_panel->set_position(p);
  if (!meets(magnifier_panel, tool_tip)) return;
  // Must be set before the layer opens: kZoomOpened is the value for which ToolsCome has a row,
  // the one that brings the zoom tray and the germ spray.
  step_no = kZoomOpened;
  play(kJump);
  magnifier_panel->set_position(at(data_.magnifier_rest));
  open_layer(zoom_layer);
}

void TreatmentScreen::move_germ_spray(Vec2 p) {
  germ_spray_use->set_position(p);
  zoom_tool_tip->set_position(p + offset(-60, 80));
  for (engine::Sprite* germ : germs) {
    // An exact comparison, so a germ can be hit only while its scale is precisely s().
    if (germ->scale() != s() || !meets(zoom_tool_tip, germ)) continue;  // scale 0: killed
    if (germ->opacity() >= kGermCounted) {
      add_progress(kGermGain);
      engine::audio().resume_effect(spray_sound);
      // Starting at 255, a germ takes 44 counted moves, 255 down to 40 in fives, and is left at 35
      // for the killing move.
      germ->set_opacity(germ->opacity() - 5);
      continue;
    }
    play("kill_blue.mp3");
    // A running action could otherwise change the scale or opacity again and undo the zeros that
    // mark the germ as killed.
    germ->stop_all_actions();
    germ->set_scale(0);
    germ->set_opacity(0);
    wound_burst = engine::Handle(burst(kOkBurst, germ->position(), 0.5f, zoom_layer, 30, s()));
    bool all_gone = true;
    for (const engine::Sprite* g : germs) all_gone = all_gone && g->opacity() == 0;
    if (!all_gone) continue;
    // The gains don't add up to exactly 100, so the bar is set outright.
    progress_fill->set_percentage(100);
    step_no = kGermsGone;
    target_index = 0;
    engine::audio().stop_all_effects();
    // Played again because stop_all_effects has just cut off the first one.
    play("kill_blue.mp3");
    germ_spray_use->stop_all_actions();
    whoosh(0.1f);
    germ_spray_panel->run_action(sequence({delay(0.3f), show()}));
    germ_spray_use->run_action(sequence(
        {move_to(0.3f, pick_point), hide(), call([this] { ToolCompleted(0); })}));
  }
}

void TreatmentScreen::move_cream(Vec2 p) {
  cream_use->set_position(p);
  if (!meets(cream_use, cream_drop)) return;
  step_no = kCreamDone;
  play("carefull.mp3");
  cream_use->set_position(at(data_.cream_rest));
  play_after(0.5f, "item_selection.mp3");
  play_after(1.7f, kJump);
  play_after(3.1f, "magic_wand.mp3");
  // Two sequences share the bar: it reaches 50 at 1.5 s, rests, and goes from 2.5 s to 100 at 4.5
  // s, when ToolCompleted runs. The cream is back and hidden at 3 s, just as its panel reappears.
  // The drop fades until 5 s, half a second past the completion.
  progress_fill->run_action(sequence({delay(0.5f), progress_to(1, 50)}));
  progress_fill->run_action(
      sequence({delay(2.5f), progress_to(2, 100), call([this] { ToolCompleted(0); })}));
  cream_use->run_action(
      sequence({rotate_to(0.5f, 90), delay(2), move_to(0.5f, pick_point), hide()}));
  cream_panel->run_action(sequence({delay(3), show()}));
  cream_drop->run_action(sequence({delay(0.5f), fade_to(2, 255), delay(0.5f), fade_to(2, 0)}));
  zoom_green->run_action(sequence({delay(2.5f), fade_to(2, 255)}));
}

void TreatmentScreen::move_xray(Vec2 p) {
  xray_panel->set_position(p);
  // The data chooses which of two fixed points the panel must reach; the marker is parked
  // afterwards in either case.
  Node* target = data_.xray_aims_at_tip ? static_cast<Node*>(tool_tip) : target_marker[0];
  if (!meets(xray_panel, target)) return;
  step_no = kObjects;
  target_marker[0]->set_position(kParked);
  play(kJump);
  xray_panel->set_position(at(data_.xray_rest));
  // ToolsCome finds 38, the objects' waiting value, and brings nothing.
  open_layer(pop_layer);
}

void TreatmentScreen::move_plaster(Vec2 p) {
  plaster_panel->set_position(p);
  // Here tool_tip is the fixed target and not a probe that follows the finger, so its position is
  // also where the panel is put before plaster_use replaces it.
  if (!meets(plaster_panel, tool_tip)) return;
  step_no = kPlasterLaid;
  play(kJump);
  plaster_panel->set_position(tool_tip->position());
  plaster_panel->set_visible(false);
  plaster_use->set_visible(true);
  plaster_burst = engine::Handle(burst(kCleanBurst, plaster_use->position(), 0.5f));
  whoosh(0.3f);
  tool_tray->run_action(move_to(0.5f, at({665.999023f, -500})));
  // Waits until the tray has gone down. HintManage then turns kPlasterLaid into kPlasterTaps and
  // shows the first tap; this step makes no ToolCompleted call of its own.
  after(0.5f, [this] { HintManage(0); });
}
