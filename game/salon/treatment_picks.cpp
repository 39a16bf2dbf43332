// Picking a tool up (touch began) and dropping it (touch ended).
#include "game/salon/TreatmentScreen.h"

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/salon/treatment_common.h"

using engine::Action;
using engine::Node;
using engine::Vec2;
using namespace engine::act;
using namespace treatment_parts;
using namespace treatment_step;

// ============================================================================
// Pick (touch began) and drop (touch ended)
// ============================================================================

engine::Sprite* TreatmentScreen::held_bandage() const {
  // While the bandages are laid, spot_count is the 1-based number of the current one, so 1 gives
  // bandages[0]. The same counter also counts rashes, pop-up objects and plaster taps, and outside
  // 1..kBandages the result is null, which the callers test for.
  return spot_count >= 1 && spot_count <= kBandages ? bandages[spot_count - 1] : nullptr;
}

// Common start of a drag. pick_point keeps the place the tool came from: the in-hand sprites start
// there and drop_home flies back to it. drag_value has to be the held value that onTouchEnded
// tests for this tool, or letting go would not send it home.
void TreatmentScreen::pick(Node* panel, int drag_value) {
  pick_point = take_up(panel);  // still on the waiting value: a cut-short hint lands first
  step_no = drag_value;
  play(kPickSound);
}

// The blocks in turn, each for its waiting value. The bottle panel's leads
// to the bottle's, which waits for the hint to arm the bottle.
void TreatmentScreen::on_step_touch(Vec2 p) {
  // These are separate ifs, so a step set by one line is tested by the lines below it within the
  // same touch. After take_bottle the kBottle line runs at once, and is_held(bottle_use) is what
  // keeps one touch from both taking and pouring.
  if (step_no == kBottlePanel && nav::hits(bottle_panel, p)) take_bottle();
  if (step_no == kBottle && nav::hits(bottle_use, p) && is_held(bottle_use)) pour();
  if (step_no == kCotton && nav::hits(cotton_panel, p)) pick_cotton();
  if (step_no == kRashSpray && nav::hits(rash_spray_panel, p)) pick_rash_spray();
  // The bandage and the objects have no fixed node to test here: which one may be hit depends on
  // spot_count or on a search, so their pick methods do the hit test themselves.
  if (step_no == kBandage) pick_bandage(p);
  if (step_no == kIce && nav::hits(ice_panel, p)) pick_ice();
  if (step_no == kSyringe && nav::hits(syringe_panel, p)) pick_syringe();
  if (step_no == kMagnifier && nav::hits(magnifier_panel, p)) pick_magnifier();
  if (step_no == kGermSpray && nav::hits(germ_spray_panel, p)) pick_germ_spray();
  if (step_no == kCream && nav::hits(cream_panel, p)) pick_cream();
  if (step_no == kXray && nav::hits(xray_panel, p)) pick_xray();
  if (step_no == kObjects) pick_object(p);
  if (step_no == kPlasterPanel && nav::hits(plaster_panel, p)) pick_plaster();
  if (step_no == kPlasterTaps && nav::hits(plaster_use, p)) plaster_tap();
}

void TreatmentScreen::take_bottle() {
  // The bottle is tapped, not dragged, so this calls take_up directly instead of pick: pick_point
  // stays as it was, and onTouchEnded has no case for kBottle.
  take_up(bottle_panel);
  step_no = kBottle;
  play(kPickSound);
  play_after(0.2f, "carefull.mp3");
  arrow_off();
  // The panel bottle gives way to the one that pours; complete_pour swaps them back.
  bottle_panel->set_visible(false);
  bottle_use->set_visible(true);
  after(0.3f, [this] { HintManage(0); });
}

void TreatmentScreen::pour() {
  // Leaving kBottle first keeps a second tap from starting the pour again. kPoured is also the
  // value ToolCompleted looks for when the animation ends.
  step_no = kPoured;
  arrow_off();
  play("water-glass-fill-1.mp3");
  bottle_use->run_action(sequence(
      {show(),
       animate({"Leg_liquid_bottle_1.png", "Leg_liquid_bottle_2.png", "Leg_liquid_bottle_1.png",
                "Leg_liquid_bottle_2.png", "Leg_liquid_bottle_1.png"},
               0.2f),
       call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::pick_cotton() {
  // The cotton has no separate in-hand sprite: the panel node itself is dragged and later flown
  // home.
  pick(cotton_panel, kCottonHeld);
  arrow_off();
}

void TreatmentScreen::pick_rash_spray() {
  pick(rash_spray_panel, kRashSprayHeld);
  // The in-hand sprite appears exactly where the panel was and the panel is hidden, so the tool
  // seems to be lifted. The drop turns this around once the flight ends.
  rash_spray_use->set_position(pick_point);
  rash_spray_use->set_visible(true);
  rash_spray_panel->set_visible(false);
}

void TreatmentScreen::pick_bandage(Vec2 p) {
  engine::Sprite* bandage = held_bandage();
  // The null test must come first, as the other two use the bandage. Only the bandage spot_count
  // points to can be picked, even if others are in view.
  if (!bandage || !nav::hits(bandage, p) || !is_free(bandage)) return;
  pick(bandage, kBandageHeld);
  // In the hand the bandage has the full scale s(); a drop shrinks it back to 0.8 of that.
  bandage->set_scale(s());
}

void TreatmentScreen::pick_ice() {
  pick(ice_panel, kIceHeld);
  // The ice panel stays in view and only changes its picture while the ice is out; the drop puts
  // "ice_cube_panel_1.png" back on landing.
  ice_panel->set_picture("ice_cube_panel.png");
  ice_use->set_position(pick_point);
  ice_use->set_visible(true);
  arrow_off();
}

void TreatmentScreen::pick_syringe() {
  pick(syringe_panel, kSyringeHeld);
  syringe_use->set_position(pick_point);
  syringe_use->set_visible(true);
  syringe_panel->set_visible(false);
  arrow_off();
}

void TreatmentScreen::pick_magnifier() {
  pick(magnifier_panel, kMagnifierHeld);
  tool_tip->set_position(at(data_.magnifier_tip));
  arrow_off();
}

void TreatmentScreen::pick_germ_spray() {
  pick(germ_spray_panel, kGermSprayHeld);
  arrow_off();
  germ_spray_use->set_position(pick_point);
  germ_spray_use->set_visible(true);
  germ_spray_panel->set_visible(false);
  // Started and paused at once: each counting hit on a germ resumes it.
  spray_sound = play("cleaningSpray.mp3", true);
  engine::audio().pause_effect(spray_sound);
  germ_spray_mist->set_visible(true);
  // This animation never ends by itself, so onTouchEnded has to stop it before the spray flies
  // home.
  germ_spray_use->run_action(
      repeat_forever(animate({"Leg_Germs_Spray_use_1.png", "Leg_Germs_Spray_use_2.png"}, 0.2f)));
}

void TreatmentScreen::pick_cream() {
  pick(cream_panel, kCreamHeld);
  cream_use->set_position(pick_point);
  cream_use->set_visible(true);
  cream_panel->set_visible(false);
  arrow_off();
}

void TreatmentScreen::pick_xray() {
  pick(xray_panel, kXrayHeld);
  tool_tip->set_position(at(kXrayTip));
  arrow_off();
}

void TreatmentScreen::pick_object(Vec2 p) {
  // No stop at a hit: of overlapping objects the last one hit is held.
  for (int k = 1; k <= 3; ++k) {
    // k runs from 1 because target_index is 1-based, with values outside the range meaning no
    // target; drop_object and complete_object subtract one again.
    engine::Sprite* object = pop_objects[k - 1];
    if (!is_free(object) || !nav::hits(object, p)) continue;
    play(kPickSound);
    step_no = kObjectHeld;
    target_index = k;
    object->stop_all_actions();
    // Read after the object's actions are stopped, so it is a resting position; a missed drop
    // flies back to it.
    pick_point = object->position();
    object->set_scale(s());
    Node* marker = target_marker[0];
    marker->set_local_z(11);
    // The marker pulses at the target of this very object, and drop_object compares the object
    // with the marker, so the marker's place decides what counts as a hit.
    pulse_marker(marker, at(kObjectTargets[k - 1]), 0.9f, 1.1f, 0.2f);
  }
}

void TreatmentScreen::pick_plaster() {
  pick(plaster_panel, kPlasterHeld);
  tool_tip->set_position(at(data_.plaster_tip));
  arrow_off();
}

void TreatmentScreen::plaster_tap() {
  play(kJump);
  plaster_burst = engine::Handle(burst(kCleanBurst, plaster_use->position(), 0.5f));
  // Needs spot_count to be 0 on the first tap, which complete_object sees to. The first tap reads
  // 0 and leaves 1; the second reads 1, resets the counter and leaves kPlasterTaps, so no third
  // tap gets here.
  const int taps_before = spot_count++;
  if (taps_before == 0) {
    play("sfx_p01_4.mp3");
    plaster_use->set_picture(data_.plaster_second);
    HintManage(0);  // points at the second tap spot
  }
  if (taps_before == 1) {
    setRandom_Sound(0);
    arrow_off();
    spot_count = 0;
    step_no = kClockWait;
    plaster_use->set_picture(data_.plaster_third);
    open_layer(clock_layer);
    // The tick waits the same 1.1 s as the clock hand. The hand then turns once in 3 s, so
    // ToolCompleted finds kClockWait about 4.1 s after the second tap, and complete_clock silences
    // the tick.
    after(1.1f, [] { play("QJV-clock-tick.mp3", true); });
    clock_hand_1->run_action(
        sequence({delay(1.1f), rotate_by(3, 360), call([this] { ToolCompleted(0); })}));
  }
}

void TreatmentScreen::drop_home(Node* held, int waiting, std::vector<Action> after_move,
                                std::function<void()> on_home) {
  // The flight is one sequence: 0.5 s back to pick_point, then after_move (hiding or shrinking),
  // then on_home, and only then the waiting step. Until it lands the tool cannot be picked again.
  std::vector<Action> flight{move_to(0.5f, pick_point)};
  for (Action& a : after_move) flight.push_back(std::move(a));
  flight.push_back(call([this, waiting, on_home] {
    if (on_home) on_home();
    step_no = waiting;
  }));
  // The hint comes after step_no is back on the waiting value, so it is asked for the step the
  // player is really in.
  flight.push_back(call([this] { HintManage(0); }));
  whoosh(0.5f);
  held->run_action(sequence(std::move(flight)));
}

void TreatmentScreen::onTouchEnded(const engine::Touch&) {
  // Common start of a drop: busy while the tool flies back, every effect off.
  auto begin_drop = [this] {
    step_no = 0;
    // Has to run before drop_home, or the whoosh of the flight could be stopped along with the
    // tool's own sounds.
    engine::audio().stop_all_effects();
  };
  // The 0.5 s equals the flight time in drop_home, so the panel reappears as the in-hand sprite is
  // hidden.
  auto show_after = [](Node* panel) { panel->run_action(sequence({delay(0.5f), show()})); };

  if (step_no == kCottonHeld) {
    begin_drop();
    cotton_panel->stop_all_actions();
    drop_home(cotton_panel, kCotton, {});
  }
  if (step_no == kRashSprayHeld) {
    begin_drop();
    rash_spray_mist->set_visible(false);
    show_after(rash_spray_panel);
    drop_home(rash_spray_use, kRashSpray, {hide()});
  }
  if (step_no == kBandageHeld) {
    if (engine::Sprite* bandage = held_bandage()) {
      begin_drop();
      drop_home(bandage, kBandage, {scale_to(0.1f, 0.8f * s())});
    }
  }
  if (step_no == kIceHeld) {
    begin_drop();
    ice_use->stop_all_actions();
    drop_home(ice_use, kIce, {hide()}, [this] { ice_panel->set_picture("ice_cube_panel_1.png"); });
  }
  if (step_no == kSyringeHeld) {
    begin_drop();
    show_after(syringe_panel);
    drop_home(syringe_use, kSyringe, {hide()});
  }
  if (step_no == kMagnifierHeld) {
    begin_drop();
    drop_home(magnifier_panel, kMagnifier, {});
  }
  if (step_no == kGermSprayHeld) {
    begin_drop();
    germ_spray_mist->set_visible(false);
    // Must come before drop_home: the flight is an action on this same node and would be stopped
    // too.
    germ_spray_use->stop_all_actions();
    show_after(germ_spray_panel);
    drop_home(germ_spray_use, kGermSpray, {hide()});
  }
  if (step_no == kCreamHeld) {
    begin_drop();
    cream_use->stop_all_actions();
    show_after(cream_panel);
    drop_home(cream_use, kCream, {hide()});
  }
  if (step_no == kXrayHeld) {
    begin_drop();
    drop_home(xray_panel, kXray, {});
  }
  // The objects do without begin_drop, because a drop on the target must go on to kObjectPlaced
  // instead of flying home.
  if (step_no == kObjectHeld) drop_object();
  if (step_no == kPlasterHeld) {
    begin_drop();
    drop_home(plaster_panel, kPlasterPanel, {});
  }
}

void TreatmentScreen::drop_object() {
  if (target_index < 1 || target_index > kPopObjects) return;
  engine::Sprite* object = pop_objects[target_index - 1];
  Node* marker = target_marker[0];
  if (meets(object, marker)) {
    step_no = kObjectPlaced;
    marker->set_position(kParked);
    play(kJump);
    mark_held(object);  // placed: cannot be picked again
    // The object swells to 1.2 and settles at 1.0 of s() in 0.9 s, then complete_object counts it.
    // The sequence only scales, so the position set below is not disturbed by it.
    object->run_action(sequence({ease_back_in_out(scale_to(0.8f, 1.2f * s())),
                                 scale_to(0.1f, s()), call([this] { ToolCompleted(0); })}));
    object->set_position(at(kObjectRests[target_index - 1]));
    return;
  }
  marker->set_position(kParked);
  whoosh(0.5f);
  // Back to the smaller size it has when not held; pick_object had raised it to s().
  object->set_scale(0.7f * s());
  // Busy until it lands, so a touch during the flight neither drags it nor
  // sends it home a second time.
  step_no = kObjectFlyingHome;
  object->run_action(sequence({move_to(0.5f, pick_point), call([this] {
                                 step_no = kObjects;
                                 HintManage(0);
                               })}));
}
