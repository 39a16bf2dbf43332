// Facespaview: its configuration, its scene and the dispatch of touches to
// the step blocks. Its tables are in facespa_data.cpp, the blocks in
// facespa_steps.cpp.
#include "game/spa/Facespaview.h"

#include "engine/audio.h"
#include "game/spa/facespa_common.h"

using namespace facespa_parts;

namespace {

// Built by a free function because the result goes to the SpaScreen constructor, before the
// members of Facespaview exist; nothing in here may touch the scene.
spa::SpaConfig face_config() {
  spa::SpaConfig c;
  c.icon_point = {675, 925};
  c.preload = {"spa_shower.mp3", "towel.mp3", "sponge.mp3", "clocksound.mp3", "ouch.mp3",
               "cheer_Zephrin_Moxelle.mp3"};
  c.bar_place = {738, 475};
  c.clock.hop_at = 1.2f;  // the clock hops as soon as its hands turn
  // The shift is downward in y, so a tool comes into sight with a move up, as in start_play.
  c.park = {0, -spa::kPark};  // tools wait below the screen
  using H = Facespaview;
  // Each gesture is keyed by its Hint, as handaction(n) shows gestures[n - 1]: kTapStrip is 5 and
  // belongs at index 4.
  c.gestures = spa::by_hint({
      {H::kSpongeOverFace, spa::drag({516.00f, 87.44f}, {325.20f, 408.34f})},
      {H::kPanelToFace, spa::drag({412.80f, 84.73f}, {441.60f, 418.25f})},
      {H::kLeftEyePatch, spa::drag({408.00f, 86.54f}, {298.80f, 387.61f})},
      {H::kRightEyePatch, spa::drag({394.80f, 87.44f}, {522.00f, 390.31f})},
      {H::kTapStrip, spa::tap({405.60f, 373.18f})},
      {H::kBrushIntoBowl, spa::drag({637.20f, 109.07f}, {416.40f, 197.41f})},
      {H::kBrushOverFace, spa::drag({427.20f, 205.52f}, {403.20f, 486.76f})},
      {H::kRightLemonSlice, spa::drag({441.60f, 98.25f}, {514.80f, 386.70f})},
      {H::kLeftLemonSlice, spa::drag({386.40f, 101.86f}, {291.60f, 409.24f})},
      {H::kSteamerToFace, spa::drag({588.00f, 149.63f}, {360.00f, 358.76f})},
      {H::kFinalBrushToFace, spa::drag({405.60f, 86.54f}, {368.40f, 383.10f})},
  });
  return c;
}

}  // namespace

Facespaview::Facespaview() : SpaScreen(face_config()) {}

// ---- scene ------------------------------------------------------------------------

void Facespaview::build_scene() {
  // The sprites must exist before the last two steps here: tool_tray takes the pointer that
  // build_tools stores in tool_panel, and make_tables fills rows that hold sprite pointers. Run
  // earlier, both would work with nullptr.
  build_face();
  build_tools();
  build_clock({100, 300});
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  tool_tray = tool_panel;  // the panel rides with every set
  make_tables();
}

// Puts up the face in its starting state. Parts that show up later are created here as well,
// either invisible or at opacity 0, so they can be revealed without making a sprite in the middle
// of play.
void Facespaview::build_face() {
  // `place` is where the sprite stands, already kLowered pixels below its
  // design point: the offset is added after the scaling.
  auto lowered = [this](const char* picture, Vec2 place) {
    // The offset goes in as design units and comes off as pixels. At a layout scale of 1 the two
    // cancel out and the sprite stands at `place`; at a scale of 2 it stands kLowered pixels above
    // the scaled `place`.
    Sprite* s = place_sprite(picture, {place.x, place.y + kLowered});
    s->set_position(s->position() - Vec2{0, kLowered});
    return s;
  };
  // Takes a finished sprite, so it can wrap both place_sprite and lowered. The lambda of the same
  // name in build_tools takes a picture and a point instead.
  auto hidden = [](Sprite* s) {
    s->set_visible(false);
    return s;
  };
  background = place_sprite("facespaBg.png", {384, 512});
  eyes = lowered("face_Eyes.png", {381.60f, 425.94f});
  face_base = lowered("facenewimg_Face.png", {397.20f, 351.13f});
  left_lashes = lowered("facenewimg_Eye_Lash_Left.png", {300, 440});
  const Vec2 left_hairs[3] = {{340.80f, 503.89f}, {332.40f, 511.10f}, {319.20f, 516.51f}};
  for (int i = 0; i < 3; ++i) left_brow_hairs[i] = place_sprite("Eye_Brow_Hair.png", left_hairs[i]);
  // Stands on the middle one of the three hairs. Its opacity is state, not looks: brow_waits
  // compares it with kBrowMarked, so fading this sprite would make a waiting brow count as taken.
  left_brow_marker = hidden(place_sprite("dorv_circle.png", {332.40f, 511.10f}));
  right_lashes = hidden(lowered("facenewimg_Eye_Lash_Right.png", {516.00f, 443.97f}));
  const Vec2 right_hairs[3] = {{453.60f, 508.39f}, {471.60f, 512.90f}, {488.40f, 520.11f}};
  for (int i = 0; i < 3; ++i) {
    right_brow_hairs[i] = place_sprite("Eye_Brow_Hair.png", right_hairs[i]);
    right_brow_hairs[i]->set_flipped_x(true);
  }
  right_brow_marker = hidden(place_sprite("dorv_circle.png", {471.60f, 512.90f}));
  // A scale loop sets the scale outright, so its limits must carry the layout scale: at s = 2 the
  // markers swing between 2 and 1.8.
  const float s = layout().s;
  for (int i = 0; i < kPimpleCount; ++i) pimples[i] = place_sprite("Pimple.png", kPimpleAt[i]);
  // Marker i lies on pimple i, so both arrays have to keep the order of kPimpleAt. The pulse
  // already runs while the marker is hidden.
  for (int i = 0; i < kPimpleCount; ++i) {
    pimple_markers[i] = hidden(place_sprite("dorv_circle.png", kPimpleAt[i]));
    pimple_markers[i]->run_action(nav::scale_loop(1, s, 0.9f * s));
  }
  left_eye_blackheads = place_sprite("Black_Head_Left_Eye.png", {309.60f, 429.07f});
  right_eye_blackheads = place_sprite("Black_Head_Right_Eye.png", {502.80f, 429.97f});
  nose_blackheads = place_sprite("Nose_Black_Head.png", {404.40f, 338.03f});
  eye_blink = hidden(lowered("facenewimg_Close_Eye.png", {409.20f, 448.48f}));
  // One round takes six seconds: five with the closed eyes hidden, then one with them shown. The
  // sprite starts hidden, so the first blink comes after five seconds.
  eye_blink->run_action(act::repeat_forever(
      act::sequence({act::delay(5), act::show(), act::delay(1), act::hide()})));
  brows = lowered("face_Eye_Brow.png", {397.20f, 502.56f});
  hair = lowered("face_Hair.png", {406.80f, 559.35f});
  lips = lowered("face_Lips_01.png", {409.20f, 252.87f});
  // The five masks share one design point and so cover the same area. The dirt is the one seen
  // from the start; green, cream, foam and peel wait at opacity 0.
  dirt_mask = lowered("Face_Dirty.png", {404.40f, 408.82f});
  green_mask = lowered("face_Green_Mask.png", {404.40f, 408.82f});
  green_mask->set_opacity(0);
  face_cream_mask = lowered("Cream_01_Mask.png", {404.40f, 408.82f});
  face_cream_mask->set_opacity(0);

  const Vec2 spots[5] = {{403.20f, 208.70f}, {302.40f, 317.77f}, {512.40f, 315.97f},
                         {402.00f, 401.61f}, {402.00f, 538.62f}};
  for (Vec2 p : spots) rub_spots.push_back(hidden(lowered("CloseNormal.png", p)));
  for (int i = 0; i < 20; ++i) {
    water_drops[i] = lowered("bath_Hair_Drop.png", kDropAt[i]);
    water_drops[i]->set_opacity(0);
    keep_pulsing(water_drops[i], 1);
  }
  foam_mask = lowered("Tube_Mask_Use.png", {404.40f, 408.82f});
  foam_mask->set_opacity(0);
  peel_mask = lowered("P_Tube_Mask.png", {404.40f, 408.82f});
  peel_mask->set_opacity(0);
}

// Most tools come as a pair: a button parked outside the screen and a hidden twin for the hand.
// Where both use the same home constant, the twin still stands at the home in sight, not at the
// parked place.
void Facespaview::build_tools() {
  auto hidden = [this](const char* picture, Vec2 p) {
    Sprite* s = place_sprite(picture, p);
    s->set_visible(false);
    return s;
  };
  tool_panel = add_parked("facespaPanel.png", {384.00f, 88.34f});
  cleanser_tube = add_parked("Tube_Button.png", kTubeHome);
  cleanser_sponge = add_parked("Tube_Polish_Button.png", kCleanserHome);
  cleanser_sponge_in_hand = hidden("Tube_Polish_Use.png", kCleanserHome);
  peel_tube = add_parked("P_Tube_Button.png", kTubeHome);
  peel_sponge = add_parked("P_Tube_Polish_Button.png", kCleanserHome);
  peel_sponge_in_hand = hidden("P_Tube_Polish_Use.png", kCleanserHome);
  shower_button = add_parked("bath_Shower_Button.png", kShowerHome);
  shower_spray = add_particles("hand_spa_shower.plist", {}, 0);
  // Taken from the button's actual position, since kShowerHome would put the spray at the home in
  // sight while the button is still parked.
  shower_spray->set_position(shower_button->position());
  shower_in_hand = hidden("bath_Shower_Use.png", kShowerHome);
  towel_button = add_parked("bath_Towel_Button.png", kTowelHome);
  towel_in_hand = hidden("Towel_Use.png", kTowelHome);
  brow_remover_button = add_parked("Eye_Brow_Remover_Button.png", kBrowRemoverHome);
  brow_remover_in_hand = hidden("Eye_Brow_Remover_Use_01.png", kBrowRemoverHome);
  brow_remover_in_hand->run_action(act::repeat_forever(act::animate(
      {"Eye_Brow_Remover_Use_01.png", "Eye_Brow_Remover_Use_02.png"}, 0.3f)));
  // Hung on the tool in hand, so the sparks move and hide with it; the tool must therefore be
  // created first. The steam cloud hangs on the steamer in the same way.
  brow_sparks = add_particles("hairCombingOrange.plist", {22.80f, 22.54f}, 100, brow_remover_in_hand);
  pimple_remover_button = add_parked("face_Pimple_Remover_Button.png", kPimpleRemoverHome);
  pimple_remover_in_hand = hidden("face_Pimple_Remover_Use.png", kPimpleRemoverHome);
  // One box serves both patches, so there are two hidden twins for a single button.
  patch_button = add_parked("Black_Head_Eye_Button.png", kPatchHome);
  left_patch = hidden("Black_Head_Eye_Left_Use.png", kPatchHome);
  right_patch = hidden("Black_Head_Eye_Right_Use.png", kPatchHome);

  strip_button = add_parked("Nose_Mask_Button.png", kStripHome);
  // Unlike the twins that start at their button's home, the strip is created over the nose, close
  // to nose_blackheads.
  nose_strip = hidden("Nose_Mask_Use_01.png", {404.40f, 348.85f});
  mask_bowl = add_parked("face_Green_Cream_Button.png", {384.00f, 112.68f});
  green_brush_button = add_parked("face_Green_Brush_Button.png", kGreenBrushHome);
  green_brush = hidden("face_Green_Brush_Use.png", kGreenRest);
  cream_jar = add_parked("Final_Cream_Button.png", {384.00f, 112.68f});
  cream_brush_button = add_parked("fincrem_Brush_Button.png", kCreamBrushHome);
  cream_brush = hidden("fincrem_Brush_Use.png", kCreamRest);
  lemon_plate = add_parked("lemon_Plate.png", {399.60f, 80.23f});
  left_lemon = add_parked("Lemon_Left_On_Table.png", kLeftLemonHome);
  right_lemon = add_parked("Lemon_Right_On_Table.png", kRightLemonHome);
  left_eye_lemon = hidden("Lemon_Left_Eye_Use.png", {310.80f, 460.62f});
  right_eye_lemon = hidden("Lemon_Right_Eye_Use.png", {502.80f, 460.62f});
  steamer_button = add_parked("Steamar_Button.png", kSteamerHome);
  steamer_in_hand = hidden("Steamar_Use.png", kSteamerHome);
  steam_cloud = add_particles("DRWSteamPar.plist", {98.40f, 199.21f}, 10, steamer_in_hand);
  steam_cloud->set_scale(1.5f * layout().s);
  final_touch_prop = add_parked("fina_Final_Touch_Button.png", {254.40f, 109.97f});
  final_brush_button = add_parked("fina_Brush_Button.png", kFinalBrushHome);
  final_brush_in_hand = hidden("fina_Brush_Use.png", kFinalBrushHome);
}

// The tools start at 0.5 s and rise for 0.5 s, so they come to rest at 1 s. The bar, the hint and
// the step are set for that same moment, so the sponge becomes the current step only when it has
// arrived.
void Facespaview::start_play() {
  run_cues({
      {.seconds = 0.5f, .node = cleanser_sponge, .action = act::move_by(0.5f, kUp), .sound = spa::kPanelCome},
      {.seconds = 0.5f, .node = cleanser_tube, .action = act::move_by(0.5f, kUp)},
      Cue::then(0.5f, [this] { tool_panel->run_action(act::move_by(0.5f, kUp)); }),
  });
  bar_come_after(1);
  handaction_after(1, kSpongeOverFace);
  set_step_after(1, kCleanser);
}

// ---- touch ------------------------------------------------------------------------

void Facespaview::step_began() {
  // The loop does not stop at a match and reads step_no afresh for each row, so rows must not
  // chain: a pick-up that stored the step of a later row would set that row off in the same touch.
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step == step_no) pick_up(p);
  }
  // The strip already lies on the nose here, so a touch is enough and no tool is picked up.
  if (step_no == kStripTap) peel_strip();
}

void Facespaview::step_moved() {
  if (step_no == kBrows && is_dragged(brow_remover_button)) move_brow_remover();
  // The held state is kept on the button, while the twin is what follows the finger.
  if (step_no == kPimples && is_dragged(pimple_remover_button)) {
    pimple_remover_in_hand->set_position(touch_point);
    take_target(pimple_remover_button, pimple_rule_);
  }
  if (step_no == kStrip && is_dragged(strip_button)) move_strip();
  // A loaded brush stores step + 1, so kGreenBrush (18) turns into kGreenLoaded (19) and the next
  // move of the same drag no longer matches its row.
  for (const BrushLoad& b : brush_loads_) {
    if (step_no == b.step && is_dragged(b.button)) move_brush_load(b);
  }
  for (const LemonDrop& l : lemon_drops_) {
    if (step_no == l.step && is_dragged(l.slice)) move_lemon(l);
  }
  // The box's opacity tells the patches apart. Held for the left it is 254; laying that patch
  // stores 253, free for the right, and kLeftPatchLaid in step_no. The right patch then needs 252
  // and kRightPatch, and leaves 251 and kPatchWait.
  if (step_no == kLeftPatch && left_patch_in_hand())
    move_patch(left_patch, left_eye_blackheads, kRightPatchFree, kLeftPatchLaid, {303.60f, 390.31f});
  if (step_no == kRightPatch && right_patch_in_hand())
    move_patch(right_patch, right_eye_blackheads, kPatchesPlaced, kPatchWait, {512.40f, 393.01f});
}

void Facespaview::step_ended() {
  // There is no step check: each row is offered to send_home on every release, as step_no may have
  // moved on during the drag.
  for (const spa::ReturnHome& r : returns_) send_home(r);
}

// The base adds its own values first. A brow_count of 3 or a pimple_count of 10 means that the
// step is over, not that a third brow or a tenth pimple exists.
void Facespaview::list_state(PlayState& state) const {
  SpaScreen::list_state(state);
  state.add("brow_count", brow_count);
  state.add("pimple_count", pimple_count);
}
