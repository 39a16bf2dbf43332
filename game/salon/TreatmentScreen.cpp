// The treatment screen's scene and the pieces its steps share.
#include "game/salon/TreatmentScreen.h"

#include "engine/audio.h"
#include "game/app/Pictures.h"
#include "game/salon/treatment_common.h"

using engine::Vec2;
using namespace engine::act;
using namespace treatment_parts;
using namespace treatment_step;

// ============================================================================
// Scene
// ============================================================================

bool TreatmentScreen::init() {
  begin_screen();
  build_scene();
  // Must follow build_scene(), because the germs' paths are worked out from the positions they
  // were built at.
  start_germ_wandering();
  add_navigation({.next_screen = data_.next_screen});
  // The leg's icon stands 1 higher than the hand's; the frame stays put.
  add_icon_ad(682, data_.icon_y, Place{682, 934});
  listen();
  // step_no is still 0 then: the first call brings the tray, bottle and cotton.
  schedule_once("ToolsCome", [this](float) { ToolsCome(0); }, 0.1f);
  return true;
}

void TreatmentScreen::list_probes(std::vector<const engine::Node*>& probes) const {
  SalonScreen::list_probes(probes);
  // The pointer is null until build_scene() has run, so a list asked for earlier simply goes
  // without it.
  if (zoom_tool_tip) probes.push_back(zoom_tool_tip);
}

// Tools are built out of sight: most wait at y -500 above the screen, the magnifier and X-ray
// beyond a side edge. Several have a second sprite for use in the hand, which starts hidden at
// kInHand or kZoomInHand.
void TreatmentScreen::build_scene() {
  const TreatmentData& d = data_;
  const float side = d.side_panel_x;

  background = add_sprite(this, d.background, {384, 512});
  // On a screen without a pillow both members stay null, so any other use of them has to allow for
  // that.
  if (d.has_pillow) {
    pillow = add_sprite(this, "Treatment_h_pilllow.png", {384, 512});
    hand_back = add_sprite(this, "Hand_Back.png", {384, 512});
  }
  limb = add_sprite(this, d.limb.file, d.limb.at);
  nail_blood = add_sprite(this, d.nail_blood.file, d.nail_blood.at);
  top_nail = add_sprite(this, d.top_nail.file, d.top_nail.at);
  bruise = add_sprite(this, d.bruise.file, d.bruise.at);
  for (int k = 0; k < 5; ++k) {
    // File numbers start at 1 and the array at 0, so wounds[0] shows picture 1.
    wounds[k] = add_sprite(this, numbered(d.wound_pattern, k + 1), d.wounds[k], 0, 1.1f);
  }
  for (int k = 0; k < 5; ++k) cuts[k] = add_sprite(this, "Leg_Bandage_Injury.png", d.cuts[k]);
  for (int k = 0; k < 4; ++k) rashes[k] = add_sprite(this, "Leg_Rashes_Use.png", d.rashes[k]);
  // Scale 0 keeps the markers unseen. kParked is set separately because it is already an engine
  // point, while add_sprite takes a design place and converts it.
  for (auto& marker : target_marker) {
    marker = add_sprite(this, "Leg_Ellipse_Use.png", {}, 0, 0);
    marker->set_position(kParked);
  }
  add_progress_bar({1, 0});
  tool_tray = add_sprite(this, "Panel_dish.png", {666.0f, -500});
  bottle_panel = add_sprite(this, "liquid_bottle_Panel.png", {699.6f, -500});
  cotton_panel = add_sprite(this, "liquid_Cotton.png", {620.4f, -500});
  bottle_use = add_sprite(this, "Leg_liquid_bottle_1.png", kInHand);
  bottle_use->set_visible(false);
  rash_spray_panel = add_sprite(this, "Rashes_Spray_Panel.png", {682.8f, -500});
  rash_spray_use = add_sprite(this, "Leg_Rashes_Spray_bottle_use_1.png", kInHand);
  rash_spray_use->set_visible(false);
  // All five wait at the same spot above the screen, one on top of the other.
  for (auto& bandage : bandages) {
    bandage = add_sprite(this, "Leg_Bandage_Use.png", {675.6f, -500}, 0, 0.8f);
  }
  // A ToolArrival row names its nodes by pointer to a Sprite* member, which cannot point at an
  // array element. This alias lets a row bring in bandages[0]; it must keep pointing at the same
  // sprite.
  first_bandage = bandages[0];
  ice_panel = add_sprite(this, "ice_cube_panel_1.png", {682.8f, -500});
  ice_use = add_sprite(this, "Leg_Ice_cube_Use.png", kInHand);
  ice_use->set_visible(false);
  syringe_panel = add_sprite(this, "injection_Panel.png", {663.6f, -500});
  syringe_use = add_sprite(this, "Leg_injection_use_1.png", kInHand);
  syringe_use->set_visible(false);
  magnifier_panel = add_sprite(this, "Hand_magnifire_Panel.png", {side, 308.3f});

  // The enlarged finger.
  zoom_layer = add_closed_layer(10);
  // From here to the mist everything belongs to zoom_layer and shares its scale, so it comes into
  // sight only when the layer is opened.
  zoom_dim = add_sprite(zoom_layer, "bg_tras.png", {384, 512});
  zoom_lens = add_sprite(zoom_layer, d.zoom_lens, {384, 512});
  zoom_finger = add_sprite(zoom_layer, d.zoom_finger.file, d.zoom_finger.at);
  zoom_blood = add_sprite(zoom_layer, d.zoom_blood, d.zoom_spot);
  zoom_green = add_sprite(zoom_layer, d.zoom_green, d.zoom_spot);
  // Hidden by opacity, not by the visible flag, so set_visible(true) alone would not show it;
  // cream_drop below works the same way.
  zoom_green->set_opacity(0);
  for (int k = 0; k < 4; ++k) {
    germs[k] = add_sprite(zoom_layer, numbered("Leg_Germs_use_%d.png", k + 1), d.germs[k]);
  }
  zoom_nail = add_sprite(zoom_layer, d.zoom_nail, d.zoom_spot);
  // The enlarged view has a tray of its own, as a child of the layer, so that it opens and closes
  // with it; tool_tray belongs to the screen.
  zoom_tray = add_sprite(zoom_layer, "Panel_dish.png", {666.0f, -500});
  zoom_tray->set_visible(false);
  germ_spray_panel = add_sprite(zoom_layer, "germs_Bottle_Panel.png", {663.6f, -500});
  germ_spray_panel->set_visible(false);
  germ_spray_use = add_sprite(zoom_layer, "Leg_Germs_Spray_use_1.png", kZoomInHand);
  germ_spray_use->set_visible(false);
  cream_panel = add_sprite(zoom_layer, "Creme_Panel.png", {663.6f, -500});
  cream_drop = add_sprite(zoom_layer, "Leg_Creme_Drop_use.png", d.cream_drop);
  cream_drop->set_opacity(0);
  cream_use = add_sprite(zoom_layer, "Hand_Creme_Use.png", kZoomInHand);
  cream_use->set_visible(false);
  zoom_tool_tip = add_sprite(zoom_layer, "CloseSelected.png", kProbeStart);
  zoom_tool_tip->set_visible(false);
  // As a child of the bottle the mist moves, shows and hides with it, and its position is counted
  // from the bottle, not from the screen.
  germ_spray_mist = germ_spray_use->add_child(engine::ParticleSystem::create("spray-2.plist"),
                                              germ_spray_use->local_z() - 1);
  germ_spray_mist->set_position(at({50.4f, 193.8f}));
  // Duration -1 means the emitter has no end of its own.
  germ_spray_mist->set_duration(-1);
  // Grouped particles travel along with the emitter, so the cloud stays at the nozzle while the
  // bottle is dragged.
  germ_spray_mist->set_position_type(engine::ParticleSystem::PositionType::grouped);
  germ_spray_mist->set_scale_y(0.9f * sy());

  xray_panel = add_sprite(this, "X_ray_Panel.png", {side, 308.3f});
  plaster_panel = add_sprite(this, "Finger_Plaster_Panel.png", {d.plaster_panel_x, -500});
  plaster_use = add_sprite(this, d.plaster_use.file, d.plaster_use.at);
  plaster_use->set_visible(false);

  // The X-ray pop-up with its three objects.
  pop_layer = add_closed_layer(10);
  pop_panel = add_sprite(pop_layer, "Leg_Pop_Panel_use.png", {384, 512});
  for (int k = 0; k < 3; ++k) {
    pop_objects[k] = add_sprite(pop_layer, numbered("Leg_Pop_Object_use_%d.png", k + 1),
                                kObjectStarts[k], 0, 0.7f);
  }

  // The clock of the final wait.
  clock_layer = add_closed_layer(10);
  clock_dim = add_sprite(clock_layer, "bg_tras.png", {384, 512});
  clock_face = add_sprite(clock_layer, "Clock_use.png", {372.0f, 567.0f});
  clock_hand_1 = add_sprite(clock_layer, "Arrow_1.png", {367.2f, 567.9f});
  // The anchor is the pivot: at 0.1 of its height the hand turns about a point near its end, not
  // about its middle. The place given above is therefore where the pivot sits, close to the centre
  // of the clock face.
  clock_hand_1->set_anchor({0.5f, 0.1f});
  clock_hand_1->set_rotation(10);
  clock_hand_2 = add_sprite(clock_layer, "Arrow_2.png", {369.6f, 577.8f});
  clock_hand_2->set_anchor({0.5f, 0.1f});

  hint_hand = add_sprite(this, "Treatment_Arrow.png", {});
  hint_hand->set_position(kParked);
  tool_tip = add_sprite(this, "CloseSelected.png", kProbeStart);
  tool_tip->set_visible(false);
  rash_spray_mist = rash_spray_use->add_child(engine::ParticleSystem::create("spray-2.plist"),
                                              rash_spray_use->local_z() - 1);
  rash_spray_mist->set_position(at({25.2f, 166.8f}));
  rash_spray_mist->set_duration(-1);
  rash_spray_mist->set_position_type(engine::ParticleSystem::PositionType::grouped);
  rash_spray_mist->set_scale_y(0.8f * sy());
  // This mist has a hidden flag of its own besides its bottle's, so showing the bottle is not
  // enough to show the spray.
  rash_spray_mist->set_visible(false);
}

// Each germ loops between its own start and another germ's; every move 1 s.
void TreatmentScreen::start_germ_wandering() {
  Vec2 start[4];
  // The starts are copied before any germ moves, so each path runs between fixed points and does
  // not depend on where another germ happens to be.
  for (int k = 0; k < 4; ++k) start[k] = germs[k]->position();
  // The 10 is a design distance and is scaled by sx to match the engine positions it is taken
  // from.
  const Vec2 left_of_4 = start[3] - Vec2{10 * layout_.sx, 0};
  // One round takes 3 s: a wait of 1 s, 1 s to the third germ's start and 1 s back. The third germ
  // makes the opposite trip in 2.9 s, so the two slowly drift out of step.
  germs[0]->run_action(repeat_forever(
      sequence({delay(1), move_to(1, start[2]), move_to(1, start[0])})));
  germs[1]->run_action(repeat_forever(
      sequence({move_to(1, start[3]), delay(1), move_to(1, start[1])})));
  germs[2]->run_action(repeat_forever(
      sequence({delay(0.9f), move_to(1, start[0]), move_to(1, start[2])})));
  // This round takes 4 s and ends 10 to the left of the germ's own start, so from the second round
  // on it sets out from there.
  germs[3]->run_action(repeat_forever(sequence(
      {move_to(1, start[1]), delay(1), move_to(1, start[3]), move_to(1, left_of_4)})));
}

// ============================================================================
// Pieces the steps share
// ============================================================================

void TreatmentScreen::reward() {
  // Stopping comes first, as it would otherwise cut off the two sounds started below. It silences
  // looping effects as well.
  engine::audio().stop_all_effects();
  play(kJump);
  setRandom_Sound(0);
}

void TreatmentScreen::open_layer(engine::Layer* layer) {
  // The sound waits the same 0.5 s as the layer, so both start together.
  play_after(0.5f, kPopUpOpen);
  // The layer grows from scale 0 to s(), the full screen scale. ToolsCome runs after 0.5 + 0.3 =
  // 0.8 s and acts on step_no as it is then, so the arrival value must be stored by that time.
  layer->run_action(sequence({delay(0.5f), scale_to(0.3f, s()), call([this] { ToolsCome(0); })}));
}

void TreatmentScreen::bar_out(std::function<void()> then, float wait) {
  // `then` runs only once the bar has reached kBarOffLeft: with the default wait that is 0.3 + 0.5
  // = 0.8 s after the call. Work that must not be seen on the bar, such as emptying it, belongs in
  // `then`.
  progress_bar->run_action(sequence({delay(wait), ease_back_out(move_to(0.5f, at(kBarOffLeft))),
                                     call(std::move(then))}));
}
