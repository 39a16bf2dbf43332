#include "game/spa/Facespaview.h"

#include "engine/audio.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using spa::Burst;
using spa::Cue;
using spa::Handoff;
using spa::step_opacity;
namespace act = engine::act;

namespace {

spa::SpaConfig face_config() {
  spa::SpaConfig c;
  c.icon_point = {675, 925};
  c.preload = {"spa_shower.mp3", "towel.mp3", "sponge.mp3", "clocksound.mp3", "ouch.mp3",
               "cheer_Zephrin_Moxelle.mp3"};
  c.bar_place = {738, 475};
  c.clock.hop_at = 1.2f;  // the clock hops as soon as its hands turn
  c.park = {0, -spa::kPark};  // tools wait below the screen
  c.gestures = {
      spa::drag({516.00f, 87.44f}, {325.20f, 408.34f}),   // 1 a sponge over the face
      spa::drag({412.80f, 84.73f}, {441.60f, 418.25f}),   // 2 panel to the face
      spa::drag({408.00f, 86.54f}, {298.80f, 387.61f}),   // 3 the left eye patch
      spa::drag({394.80f, 87.44f}, {522.00f, 390.31f}),   // 4 the right eye patch
      spa::tap({405.60f, 373.18f}),                       // 5 tap the strip (turns the hand)
      spa::drag({637.20f, 109.07f}, {416.40f, 197.41f}),  // 6 a brush into its bowl or jar
      spa::drag({427.20f, 205.52f}, {403.20f, 486.76f}),  // 7 a loaded brush over the face
      spa::drag({441.60f, 98.25f}, {514.80f, 386.70f}),   // 8 the right lemon slice
      spa::drag({386.40f, 101.86f}, {291.60f, 409.24f}),  // 9 the left lemon slice
      spa::drag({588.00f, 149.63f}, {360.00f, 358.76f}),  // 10 the steamer
      spa::drag({405.60f, 86.54f}, {368.40f, 383.10f}),   // 11 the final brush
  };
  return c;
}

constexpr float kLowered = 50;  // pixels the face's layers sit below their design points
constexpr int kRubFloor = 6;    // a spot counts while its opacity is at least this
const Vec2 kUp{0, spa::kPark};
const Vec2 kDown{0, -spa::kPark};
constexpr Vec2 kOutOfSight{2000, 2000};

constexpr Vec2 kCleanserHome{508.80f, 78.42f}, kTubeHome{322.80f, 83.83f},
    kShowerHome{381.60f, 84.73f}, kTowelHome{388.80f, 70.31f}, kBrowRemoverHome{406.80f, 79.32f},
    kPimpleRemoverHome{408.00f, 78.42f}, kPatchHome{414.00f, 78.42f}, kStripHome{405.60f, 75.72f},
    kGreenBrushHome{637.20f, 107.27f}, kGreenRest{435.60f, 233.46f}, kCreamBrushHome{637.20f, 112.68f},
    kCreamRest{435.60f, 225}, kLeftLemonHome{379.20f, 95.55f}, kRightLemonHome{440.40f, 97.35f},
    kSteamerHome{578.40f, 128.00f}, kFinalBrushHome{396.00f, 72.11f};
constexpr Vec2 kMaskBurstAt{408.00f, 409.24f};  // the bursts of the brushes and the steamer

constexpr Vec2 kPimpleAt[9] = {{277.20f, 355.15f}, {304.80f, 292.06f}, {405.60f, 202.82f},
                               {511.20f, 297.46f}, {542.40f, 357.86f}, {400.80f, 438.99f},
                               {480.00f, 549.86f}, {403.20f, 578.70f}, {296.40f, 559.77f}};
constexpr Vec2 kPimpleSnap[9] = {{313.20f, 279.44f}, {340.80f, 216.34f}, {441.60f, 127.10f},
                                 {550.80f, 220.85f}, {580.80f, 282.14f}, {436.80f, 360.56f},
                                 {517.20f, 475.94f}, {438.00f, 501.18f}, {332.40f, 482.25f}};
constexpr Vec2 kDropAt[20] = {
    {380.40f, 203.30f}, {446.40f, 218.62f}, {490.80f, 249.27f}, {516.00f, 310.56f},
    {524.40f, 362.85f}, {560.40f, 368.25f}, {474.00f, 359.24f}, {430.80f, 385.38f},
    {374.40f, 378.17f}, {340.80f, 357.44f}, {289.20f, 361.04f}, {243.60f, 368.25f},
    {282.00f, 328.59f}, {316.80f, 288.03f}, {403.20f, 471.01f}, {330.00f, 519.69f},
    {308.40f, 566.56f}, {391.20f, 546.73f}, {468.00f, 528.70f}, {478.80f, 566.56f}};

}  // namespace

Facespaview::Facespaview() : SpaScreen(face_config()) {}

// ---- scene ------------------------------------------------------------------------

void Facespaview::build_scene() {
  build_face();
  build_tools();
  build_clock({100, 300});
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  tool_tray = tool_panel;  // the panel rides with every set
  make_tables();
}

void Facespaview::build_face() {
  // `place` is where the sprite stands, already kLowered pixels below its
  // design point: the offset is added after the scaling.
  auto lowered = [this](const char* picture, Vec2 place) {
    Sprite* s = add_sprite(picture, {place.x, place.y + kLowered});
    s->set_position(s->position() - Vec2{0, kLowered});
    return s;
  };
  auto hidden = [](Sprite* s) {
    s->set_visible(false);
    return s;
  };
  background = add_sprite("facespaBg.png", {384, 512});
  eyes = lowered("face_Eyes.png", {381.60f, 425.94f});
  face_base = lowered("facenewimg_Face.png", {397.20f, 351.13f});
  left_lashes = lowered("facenewimg_Eye_Lash_Left.png", {300, 440});
  const Vec2 left_hairs[3] = {{340.80f, 503.89f}, {332.40f, 511.10f}, {319.20f, 516.51f}};
  for (int i = 0; i < 3; ++i) left_brow_hairs[i] = add_sprite("Eye_Brow_Hair.png", left_hairs[i]);
  left_brow_marker = hidden(add_sprite("dorv_circle.png", {332.40f, 511.10f}));
  right_lashes = hidden(lowered("facenewimg_Eye_Lash_Right.png", {516.00f, 443.97f}));
  const Vec2 right_hairs[3] = {{453.60f, 508.39f}, {471.60f, 512.90f}, {488.40f, 520.11f}};
  for (int i = 0; i < 3; ++i) {
    right_brow_hairs[i] = add_sprite("Eye_Brow_Hair.png", right_hairs[i]);
    right_brow_hairs[i]->set_flipped_x(true);
  }
  right_brow_marker = hidden(add_sprite("dorv_circle.png", {471.60f, 512.90f}));
  const float s = layout().s;
  for (int i = 0; i < 9; ++i) pimples[i] = add_sprite("Pimple.png", kPimpleAt[i]);
  for (int i = 0; i < 9; ++i) {
    pimple_markers[i] = hidden(add_sprite("dorv_circle.png", kPimpleAt[i]));
    pimple_markers[i]->run_action(nav::scale_loop(1, s, 0.9f * s));
  }
  left_eye_blackheads = add_sprite("Black_Head_Left_Eye.png", {309.60f, 429.07f});
  right_eye_blackheads = add_sprite("Black_Head_Right_Eye.png", {502.80f, 429.97f});
  nose_blackheads = add_sprite("Nose_Black_Head.png", {404.40f, 338.03f});
  eye_blink = hidden(lowered("facenewimg_Close_Eye.png", {409.20f, 448.48f}));
  eye_blink->run_action(act::repeat_forever(
      act::sequence({act::delay(5), act::show(), act::delay(1), act::hide()})));
  brows = lowered("face_Eye_Brow.png", {397.20f, 502.56f});
  hair = lowered("face_Hair.png", {406.80f, 559.35f});
  lips = lowered("face_Lips_01.png", {409.20f, 252.87f});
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
    pulse(water_drops[i], 1);
  }
  foam_mask = lowered("Tube_Mask_Use.png", {404.40f, 408.82f});
  foam_mask->set_opacity(0);
  peel_mask = lowered("P_Tube_Mask.png", {404.40f, 408.82f});
  peel_mask->set_opacity(0);
}

void Facespaview::build_tools() {
  auto hidden = [this](const char* picture, Vec2 p) {
    Sprite* s = add_sprite(picture, p);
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
  shower_spray->set_position(shower_button->position());
  shower_in_hand = hidden("bath_Shower_Use.png", kShowerHome);
  towel_button = add_parked("bath_Towel_Button.png", kTowelHome);
  towel_in_hand = hidden("Towel_Use.png", kTowelHome);
  brow_remover_button = add_parked("Eye_Brow_Remover_Button.png", kBrowRemoverHome);
  brow_remover_in_hand = hidden("Eye_Brow_Remover_Use_01.png", kBrowRemoverHome);
  brow_remover_in_hand->run_action(act::repeat_forever(act::animate(
      {"Eye_Brow_Remover_Use_01.png", "Eye_Brow_Remover_Use_02.png"}, 0.3f)));
  brow_sparks = add_particles("hairCombingOrange.plist", {22.80f, 22.54f}, 100, brow_remover_in_hand);
  pimple_remover_button = add_parked("face_Pimple_Remover_Button.png", kPimpleRemoverHome);
  pimple_remover_in_hand = hidden("face_Pimple_Remover_Use.png", kPimpleRemoverHome);
  patch_button = add_parked("Black_Head_Eye_Button.png", kPatchHome);
  left_patch = hidden("Black_Head_Eye_Left_Use.png", kPatchHome);
  right_patch = hidden("Black_Head_Eye_Right_Use.png", kPatchHome);

  strip_button = add_parked("Nose_Mask_Button.png", kStripHome);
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

// ---- timing helpers ------------------------------------------------------------------

Cue Facespaview::burst_after(float seconds, const Burst& b) {
  return Cue::then(seconds, [this, b] { done_burst(b); });
}

std::vector<Cue> Facespaview::slide_down(float at, float seconds, std::vector<Node*> tools) {
  std::vector<Cue> cues;
  for (size_t i = 0; i < tools.size(); ++i)
    cues.push_back({.seconds = at,
                    .node = tools[i],
                    .action = act::move_by(seconds, kDown),
                    .sound = i == 0 ? spa::kToolBack : nullptr});
  cues.push_back({.seconds = at, .node = tool_panel, .action = act::move_by(seconds, kDown)});
  return cues;
}

std::vector<Cue> Facespaview::slide_up(float at, float seconds, std::vector<Node*> tools) {
  std::vector<Cue> cues;
  for (size_t i = 0; i < tools.size(); ++i)
    cues.push_back({.seconds = at,
                    .node = tools[i],
                    .action = act::move_by(seconds, kUp),
                    .sound = i == 0 ? spa::kPanelCome : nullptr});
  cues.push_back({.seconds = at, .node = tool_panel, .action = act::move_by(seconds, kUp)});
  return cues;
}

// ---- tables -------------------------------------------------------------------------

void Facespaview::make_tables() {
  const std::vector<Node*> markers(pimple_markers.begin(), pimple_markers.end());
  // In the order the touch-began blocks are tested.
  pick_ups_ = {
      {.step = kShower,
       .tool = shower_button,
       .in_hand = shower_in_hand,
       .shown = {shower_spray},
       .loop = "spa_shower.mp3",
       .loop_id = &shower_sound_id},
      {.step = kShower2,
       .tool = shower_button,
       .in_hand = shower_in_hand,
       .shown = {shower_spray},
       .loop = "spa_shower.mp3",
       .loop_id = &shower_sound_id},
      {.step = kTowel,
       .tool = towel_button,
       .in_hand = towel_in_hand,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kTowel2,
       .tool = towel_button,
       .in_hand = towel_in_hand,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kCleanser,
       .tool = cleanser_sponge,
       .in_hand = cleanser_sponge_in_hand,
       .loop = "sponge.mp3",
       .loop_id = &sponge_sound_id},
      {.step = kPeel,
       .tool = peel_sponge,
       .in_hand = peel_sponge_in_hand,
       .loop = "sponge.mp3",
       .loop_id = &sponge_sound_id},
      {.step = kBrows,
       .tool = brow_remover_button,
       .in_hand = brow_remover_in_hand,
       .shown = {left_brow_marker, right_brow_marker},
       .loop = "Scissors.mp3",
       .loop_id = &scissors_sound_id},
      {.step = kPimples, .tool = pimple_remover_button, .in_hand = pimple_remover_in_hand, .shown = markers},
      {.step = kLeftPatch, .tool = patch_button, .hides_tool = false, .in_hand = left_patch},
      {.step = kRightPatch, .tool = patch_button, .hides_tool = false, .in_hand = right_patch},
      {.step = kStrip, .tool = strip_button, .hides_tool = false},
      {.step = kGreenBrush, .tool = green_brush_button, .hides_tool = false},
      {.step = kGreenMask,
       .tool = green_brush,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kCreamBrush, .tool = cream_brush_button, .hides_tool = false},
      {.step = kCream,
       .tool = cream_brush,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kRightLemon, .tool = right_lemon, .hides_tool = false},
      {.step = kLeftLemon, .tool = left_lemon, .hides_tool = false},
      {.step = kSteamer,
       .tool = steamer_button,
       .in_hand = steamer_in_hand,
       .loop = "spa_steam.mp3",
       .loop_id = &steam_sound_id},
      {.step = kFinalBrush,
       .tool = final_brush_button,
       .in_hand = final_brush_in_hand,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
  };
  for (spa::PickUp& p : pick_ups_) {
    if (p.step == kRightPatch) {  // the box's second use
      p.free_opacity = kRightPatchFree;
      p.held_opacity = kRightPatchHeld;
    }
  }

  // ---- rubbing ----
  auto to_face_base = [this](float at, float scale) {
    return Cue::then(at, [this, scale] {
      done_burst({.sound = "coloring_selected.mp3", .file = "newParticles_3.plist", .scale = scale},
                 face_base->position());
    });
  };
  // The sponges', showers' and towels' hand-off: home onto the button in
  // 0.5 s, a burst over the face, the bar out at 1 s, the set and the panel
  // down at 2 s, the next set up from 3.5 s.
  auto face_handoff = [to_face_base](Sprite* held, Sprite* button, std::vector<Node*> leaving,
                                     float burst_scale) {
    Handoff h;
    h.in_hand = held;
    h.return_onto = button;
    h.button_shows = button;
    h.bar_goes = true;
    h.leaving = std::move(leaving);
    h.extra = {to_face_base(0.5f, burst_scale)};
    return h;
  };
  // The mask and cream brushes', the steamer's and the final brush's
  // hand-off: their burst over the mask, the set down at `leave_at`.
  const Burst mask_burst{.sound = "coloring_selected.mp3",
                         .file = "progressDone.plist",
                         .at = kMaskBurstAt,
                         .scale = 0.8f};
  auto mask_handoff = [=](Sprite* held, Sprite* button, float leave_at, std::vector<Node*> leaving) {
    Handoff h;
    h.in_hand = held;
    h.return_onto = button;
    h.return_sound = spa::kReturnTool;
    h.button_shows = button;
    h.burst = mask_burst;
    h.bar_goes = true;
    h.leaving = std::move(leaving);
    h.leave_at = leave_at;
    return h;
  };
  // The brushes' own: they rest on their container instead (brush_home).
  auto brush_handoff = [=](float leave_at, std::vector<Node*> leaving) {
    return mask_handoff(nullptr, nullptr, leave_at, std::move(leaving));
  };
  // A loaded brush rests on its container, then drops out of sight.
  auto brush_home = [this](Sprite* brush, Vec2 rest) {
    const Vec2 out = at(rest) + kDown;
    return Cue{.node = brush,
               .action = act::sequence(
                   {act::move_to(0.5f, at(rest)), act::delay(0.5f), act::move_to(1, out)}),
               .sound = spa::kReturnTool};
  };
  auto spray = [this] {
    shower_spray->set_position(tool_tip->position());
    wet(5, 199);
  };
  auto dries = [this] { wet(-5, 51); };
  auto set_drops = [this](int opacity) {
    for (Sprite* d : water_drops) d->set_opacity(opacity);
  };

  std::vector<RubStep> rows;
  {  // 1: foam on
    RubStep r{.step = kCleanser,
              .busy = kTowelDone,
              .tool = cleanser_sponge,
              .held = cleanser_sponge_in_hand,
              .sound_id = &sponge_sound_id};
    r.per_hit = [this] { step_opacity(foam_mask, 1); };
    r.completed = [this] { foam_mask->set_opacity(255); };
    Handoff h = face_handoff(cleanser_sponge_in_hand, cleanser_sponge, {cleanser_sponge, cleanser_tube}, 1.5f);
    h.arriving = {shower_button};
    h.bar_comes_at = 4;
    h.hint = kPanelToFace;
    h.next_step = kShower;
    r.hand_off = [this, h] {
      mark_free(shower_button);
      tool_finish(h);
    };
    rows.push_back(r);
  }
  {  // 3: the foam rinsed off
    RubStep r{.step = kShower,
              .busy = kShowerDone,
              .tool = shower_button,
              .held = shower_in_hand,
              .tip_pixels = {0, 60},
              .sound_id = &shower_sound_id};
    r.per_hit = [this] { step_opacity(foam_mask, -1); };
    r.every_move = spray;
    r.completed = [this, set_drops] {
      set_drops(255);
      foam_mask->set_opacity(0);
      shower_spray->set_visible(false);
    };
    Handoff h = face_handoff(shower_in_hand, shower_button, {shower_button}, 1.5f);
    h.arriving = {towel_button};
    h.bar_comes_at = 4;
    h.hint = kPanelToFace;
    h.next_step = kTowel;
    r.hand_off = [this, h] {
      mark_free(towel_button);
      tool_finish(h);
    };
    rows.push_back(r);
  }
  {  // 5: dried
    RubStep r{.step = kTowel,
              .busy = kTowelDone1,
              .tool = towel_button,
              .held = towel_in_hand,
              .sound_id = &towel_sound_id};
    r.every_move = dries;
    r.completed = [set_drops] { set_drops(0); };
    Handoff h = face_handoff(towel_in_hand, towel_button, {towel_button}, 0.8f);
    h.arriving = {peel_sponge, peel_tube};
    h.arrive_seconds = 1;
    h.bar_comes_at = 4;
    h.hint = kSpongeOverFace;
    h.hint_at = 5;
    h.next_step = kPeel;
    h.next_at = 5;
    r.hand_off = [this, h] { tool_finish(h); };
    rows.push_back(r);
  }
  {  // 7: peeled, then the clock
    RubStep r{.step = kPeel,
              .busy = kPeelWait,
              .tool = peel_sponge,
              .held = peel_sponge_in_hand,
              .sound_id = &sponge_sound_id};
    r.per_hit = [this] { step_opacity(peel_mask, 1); };
    r.completed = [this] { peel_mask->set_opacity(255); };
    Handoff h = face_handoff(peel_sponge_in_hand, peel_sponge, {peel_sponge, peel_tube}, 1.5f);
    h.hint = kClock;
    h.hint_at = 3;
    r.hand_off = [this, h] { tool_finish(h); };
    rows.push_back(r);
  }
  {  // 20: the green mask on
    RubStep r{.step = kGreenMask,
              .busy = kGreenDone,
              .tool = green_brush,
              .held = green_brush,
              .sound_id = &brush_sound_id};
    r.per_hit = [this] { step_opacity(green_mask, 1); };
    r.completed = [this] { green_mask->set_opacity(255); };
    Handoff h = brush_handoff(1, {mask_bowl});
    h.extra = {brush_home(green_brush, kGreenRest)};
    h.arriving = {shower_button};
    h.arrive_at = 2.5f;
    h.bar_comes_at = 3;
    h.hint = kPanelToFace;
    h.hint_at = 3;
    h.next_step = kShower2;
    h.next_at = 3;
    r.hand_off = [this, h] {
      mark_free(shower_button);
      tool_finish(h);
    };
    rows.push_back(r);
  }
  {  // 22: the mask rinsed off
    RubStep r{.step = kShower2,
              .busy = kShower2Done,
              .tool = shower_button,
              .held = shower_in_hand,
              .tip_pixels = {0, 60},
              .sound_id = &shower_sound_id};
    r.per_hit = [this] { step_opacity(green_mask, -1); };
    r.every_move = spray;
    r.completed = [this, set_drops] {
      set_drops(255);
      green_mask->set_opacity(0);
      shower_spray->set_visible(false);
    };
    Handoff h = face_handoff(shower_in_hand, shower_button, {shower_button}, 1.5f);
    h.arriving = {towel_button};
    h.bar_comes_at = 4;
    h.hint = kPanelToFace;
    h.next_step = kTowel2;
    r.hand_off = [this, h] {
      mark_free(towel_button);
      tool_finish(h);
    };
    rows.push_back(r);
  }
  {  // 24: dried again
    RubStep r{.step = kTowel2,
              .busy = kTowelDone,
              .tool = towel_button,
              .held = towel_in_hand,
              .sound_id = &towel_sound_id};
    r.every_move = dries;
    r.completed = [set_drops] { set_drops(0); };
    Handoff h = face_handoff(towel_in_hand, towel_button, {towel_button}, 0.8f);
    h.arriving = {cream_jar, cream_brush_button};
    h.arrive_seconds = 1;
    h.hint = kBrushIntoBowl;
    h.hint_at = 5;
    h.next_step = kCreamBrush;
    h.next_at = 5;
    r.hand_off = [this, h] { tool_finish(h); };
    rows.push_back(r);
  }
  {  // 28: the cream on
    RubStep r{.step = kCream,
              .busy = kCreamDone,
              .tool = cream_brush,
              .held = cream_brush,
              .sound_id = &brush_sound_id};
    r.per_hit = [this] { step_opacity(face_cream_mask, 1); };
    r.completed = [this] { face_cream_mask->set_opacity(255); };
    Handoff h = brush_handoff(1, {cream_jar});
    h.extra = {brush_home(cream_brush, {435.60f, 235})};
    h.arriving = {right_lemon, left_lemon, lemon_plate};
    h.arrive_at = 2.5f;
    h.hint = kRightLemonSlice;
    h.hint_at = 3;
    h.next_step = kRightLemon;
    h.next_at = 3;
    r.hand_off = [this, h] { tool_finish(h); };
    rows.push_back(r);
  }
  {  // 34: steamed; the lemon slices come off
    RubStep r{.step = kSteamer,
              .busy = kSteamDone,
              .tool = steamer_button,
              .held = steamer_in_hand,
              .tip_pixels = {0, 100},
              .gain = 2,
              .sound_id = &steam_sound_id};
    r.every_move = [this] { steam_cloud->set_visible(true); };
    r.completed = [this] {
      steam_cloud->set_visible(false);
      right_eye_lemon->set_visible(false);
      left_eye_lemon->set_visible(false);
    };
    Handoff h = mask_handoff(steamer_in_hand, steamer_button, 1, {steamer_button});
    h.button_shows = nullptr;  // slides away hidden
    h.arriving = {final_brush_button, final_touch_prop};
    h.arrive_at = 2.5f;
    h.bar_comes_at = 2.5f;
    h.hint = kFinalBrushToFace;
    h.hint_at = 3;
    h.next_step = kFinalBrush;
    h.next_at = 3;
    r.hand_off = [this, h] { tool_finish(h); };
    rows.push_back(r);
  }
  {  // 36: the cream brushed off, then the finale
    RubStep r{.step = kFinalBrush,
              .busy = kDone,
              .tool = final_brush_button,
              .held = final_brush_in_hand,
              .sound_id = &brush_sound_id};
    r.per_hit = [this] { step_opacity(face_cream_mask, -1); };
    r.completed = [this] { face_cream_mask->set_opacity(0); };
    Handoff h = mask_handoff(final_brush_in_hand, final_brush_button, 1,
                            {final_brush_button, final_touch_prop});
    h.hint = kFinale;
    h.hint_at = 2;
    r.hand_off = [this, h] { tool_finish(h); };
    rows.push_back(r);
  }
  rub_steps_ = std::move(rows);

  brush_loads_ = {{.step = kGreenBrush,
                   .button = green_brush_button,
                   .container = mask_bowl,
                   .loaded = green_brush},
                  {.step = kCreamBrush,
                   .button = cream_brush_button,
                   .container = cream_jar,
                   .loaded = cream_brush}};
  lemon_drops_ = {{.step = kRightLemon, .slice = right_lemon, .on_eye = right_eye_lemon},
                  {.step = kLeftLemon, .slice = left_lemon, .on_eye = left_eye_lemon}};

  // ---- counted tools ----
  pimple_rule_.probe_pixels = {-36, 70};
  pimple_rule_.targets.assign(pimples.begin(), pimples.end());
  pimple_rule_.markers.assign(pimple_markers.begin(), pimple_markers.end());
  pimple_rule_.busy = kPimplePopped;
  pimple_rule_.count = &pimple_count;
  pimple_rule_.burst = {.sound = "Change_Sound.mp3", .file = "plimsorvane.plist"};
  pimple_rule_.followup = kPimplePoppedOver;
  pimple_rule_.at_target = [this](int i) {
    pimples[i]->run_action(act::scale_to(3, 0));
    engine::audio().play_effect("ouch.mp3");
    pimple_remover_in_hand->set_position(at(kPimpleSnap[i]));
    pimple_remover_in_hand->run_action(act::sequence(
        {act::rotate_to(0.5f, 3), act::rotate_to(0.5f, -3), act::rotate_to(0.5f, 3), act::rotate_to(0.5f, -3)}));
  };

  pimple_tool_.count = &pimple_count;
  pimple_tool_.limit = 9;
  pimple_tool_.button = pimple_remover_button;
  pimple_tool_.in_hand = pimple_remover_in_hand;
  pimple_tool_.ready = kPimples;
  {
    Handoff& h = pimple_tool_.done;
    h.in_hand = pimple_remover_in_hand;
    h.return_onto = pimple_remover_button;
    h.return_seconds = 0.3f;
    h.button_shows = pimple_remover_button;
    h.burst = Burst{.sound = "coloring_selected.mp3",
                    .file = "progressDone.plist",
                    .at = {396.00f, 397.52f},
                    .scale = 0.8f};
    h.leaving = {pimple_remover_button};
    h.arriving = {strip_button};
    h.hint = kPanelToFace;
    h.next_step = kStrip;
  }

  brow_tool_.count = &brow_count;
  brow_tool_.limit = 2;
  brow_tool_.sound_id = &scissors_sound_id;
  brow_tool_.button = brow_remover_button;
  brow_tool_.in_hand = brow_remover_in_hand;
  brow_tool_.short_hint = kPanelToFace;  // runs as the button is back
  brow_tool_.short_after = 0.3f;
  brow_tool_.ready = kBrows;
  {
    Handoff& h = brow_tool_.done;
    h.in_hand = brow_remover_in_hand;
    h.return_onto = brow_remover_button;
    h.button_shows = brow_remover_button;
    h.burst = Burst{.sound = "coloring_selected.mp3",
                    .file = "newParticles_3.plist",
                    .at = {398.40f, 513.80f},
                    .scale = 0.8f};
    h.leaving = {brow_remover_button};
    h.arriving = {patch_button};
    h.arrive_seconds = 1;
    h.hint = kLeftEyePatch;
    h.hint_at = 5;
    h.next_step = kLeftPatch;
    h.next_at = 5;
  }

  // ---- touch ended, in this order ----
  auto hint = [](int n) { return [n] { return n; }; };
  std::vector<Node*> brow_bits{left_brow_marker, right_brow_marker, brow_sparks};
  returns_ = {
      {.tested = final_brush_button,
       .loop_id = &brush_sound_id,
       .flier = final_brush_in_hand,
       .hint = hint(kFinalBrushToFace)},
      {.tested = steamer_button,
       .hidden = {steam_cloud},
       .loop_id = &steam_sound_id,
       .flier = steamer_in_hand,
       .hint = hint(kSteamerToFace)},
      {.tested = left_lemon, .home = kLeftLemonHome, .hint = hint(kLeftLemonSlice)},
      {.tested = right_lemon, .home = kRightLemonHome, .hint = hint(kRightLemonSlice)},
      {.tested = cream_brush,
       .loop_id = &brush_sound_id,
       .home = kCreamRest,
       .hint = hint(kBrushOverFace)},
      {.tested = cream_brush_button, .home = kCreamBrushHome, .hint = hint(kBrushIntoBowl)},
      {.tested = green_brush,
       .loop_id = &brush_sound_id,
       .home = kGreenRest,
       .hint = hint(kBrushOverFace)},
      {.tested = green_brush_button, .home = kGreenBrushHome, .hint = hint(kBrushIntoBowl)},
      {.tested = strip_button, .home = kStripHome, .hint = hint(kPanelToFace)},
      {.tested = patch_button,
       .flier = right_patch,
       .hint = hint(kRightEyePatch),
       .held_opacity = kRightPatchHeld,
       .free_opacity = kRightPatchFree},
      {.tested = patch_button, .flier = left_patch, .hint = hint(kLeftEyePatch)},
      {.tested = pimple_remover_button, .hidden = markers, .flier = pimple_remover_in_hand},
      {.tested = brow_remover_button,
       .hidden = brow_bits,
       .loop_id = &scissors_sound_id,
       .flier = brow_remover_in_hand},
      {.tested = shower_button,
       .hidden = {shower_spray},
       .loop_id = &shower_sound_id,
       .flier = shower_in_hand,
       .hint = hint(kPanelToFace)},
      {.tested = towel_button,
       .loop_id = &towel_sound_id,
       .flier = towel_in_hand,
       .hint = hint(kPanelToFace)},
      {.tested = peel_sponge,
       .loop_id = &sponge_sound_id,
       .flier = peel_sponge_in_hand,
       .hint = hint(kSpongeOverFace)},
      {.tested = cleanser_sponge,
       .loop_id = &sponge_sound_id,
       .flier = cleanser_sponge_in_hand,
       .hint = hint(kSpongeOverFace)},
  };
}

// ---- touch ------------------------------------------------------------------------

void Facespaview::step_began() {
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step == step_no) pick_up(p);
  }
  if (step_no == kStripTap) peel_strip();
}

void Facespaview::step_moved() {
  for (const RubStep& r : rub_steps_) {
    if (step_no == r.step && is_dragged(r.tool)) move_rub_step(r);
  }
  if (step_no == kBrows && is_dragged(brow_remover_button)) move_brow_remover();
  if (step_no == kPimples && is_dragged(pimple_remover_button)) {
    pimple_remover_in_hand->set_position(touch_point);
    take_target(pimple_remover_button, pimple_rule_);
  }
  if (step_no == kStrip && is_dragged(strip_button)) move_strip();
  for (const BrushLoad& b : brush_loads_) {
    if (step_no == b.step && is_dragged(b.button)) move_brush_load(b);
  }
  for (const LemonDrop& l : lemon_drops_) {
    if (step_no == l.step && is_dragged(l.slice)) move_lemon(l);
  }
  if (step_no == kLeftPatch && left_patch_in_hand())
    move_patch(left_patch, left_eye_blackheads, kRightPatchFree, kLeftPatchLaid, {303.60f, 390.31f});
  if (step_no == kRightPatch && right_patch_in_hand())
    move_patch(right_patch, right_eye_blackheads, kPatchesPlaced, kPatchWait, {512.40f, 393.01f});
}

void Facespaview::step_ended() {
  for (const spa::ReturnHome& r : returns_) send_home(r);
}

// ---- rubbing --------------------------------------------------------------------------

void Facespaview::wet(int delta, int bound) {
  const engine::Rect tip = tool_tip->bounding_box();
  for (Sprite* d : water_drops) {
    if (!tip.intersects(d->bounding_box())) continue;
    if (delta > 0 ? d->opacity() <= bound : d->opacity() >= bound) step_opacity(d, delta);
  }
}

void Facespaview::move_rub_step(const RubStep& r) {
  r.held->set_position(touch_point);
  spa::RubRule rule{
      .probe_pixels = r.tip_pixels, .spots = rub_spots, .floor = kRubFloor, .sound_id = r.sound_id};
  rule.gain = r.gain;
  if (r.per_hit) rule.on_hit = [&r](int) { r.per_hit(); };
  const bool done = rub(rule);
  if (r.every_move) r.every_move();
  if (!done) return;
  rub_complete(r.busy, r.tool, r.sound_id, r.completed);
  r.hand_off();
}

// ---- the brows ---------------------------------------------------------------------

void Facespaview::move_brow_remover() {
  brow_remover_in_hand->set_position(touch_point);
  const engine::Rect box = brow_remover_in_hand->bounding_box();
  // One brow a move, the left one first.
  if (box.intersects(left_brow_marker->bounding_box()) && brow_waits(left_brow_marker)) {
    clear_brow(left_brow_marker, left_brow_hairs, {406.80f, 548.96f});
  } else if (box.intersects(right_brow_marker->bounding_box()) && brow_waits(right_brow_marker)) {
    clear_brow(right_brow_marker, right_brow_hairs, {541.20f, 553.46f});
  }
}

void Facespaview::clear_brow(Sprite* marker, const std::array<Sprite*, 3>& hairs, Vec2 working_place) {
  mark_done(brow_remover_button);  // no longer follows the finger
  brow_sparks->set_visible(true);
  ++brow_count;
  marker->set_opacity(kBrowTaken);
  marker->set_visible(false);
  marker->set_position(kOutOfSight);
  brow_remover_in_hand->set_position(at(working_place));
  engine::audio().resume_effect(scissors_sound_id);
  for (Sprite* h : hairs) h->run_action(act::sequence({act::delay(3), act::hide()}));
  handaction_after(3, kBrowCleared);
}

// ---- eye patches, strip, brushes, lemons ---------------------------------------------

void Facespaview::move_patch(Sprite* patch, Sprite* blackheads, int placed, int busy, Vec2 landing) {
  patch->set_position(touch_point);
  if (!patch->bounding_box().intersects(blackheads->bounding_box())) return;
  step_no = busy;
  patch_button->set_opacity(placed);
  engine::audio().play_effect("put_on_tray_metal.mp3");
  patch->run_action(act::jump_to(1, at(landing), 10, 1));
  const Vec2 where = blackheads->position();
  run_cues({Cue::then(1, [this, where] {
    done_burst({.sound = "coloring_selected.mp3", .file = "giftPurchased 2.plist", .scale = 0.8f}, where);
  })});
  praise_after(1);
  if (busy == kLeftPatchLaid) {
    run_cues({Cue::then(1, [this] {
      handaction(kRightEyePatch);
      step_no = kRightPatch;
    })});
  } else {
    handaction_after(0.5f, kClock);
  }
}

void Facespaview::move_strip() {
  strip_button->set_position(touch_point);
  if (!strip_button->bounding_box().intersects(nose_strip->bounding_box())) return;
  step_no = kStripLaid;
  mark_done(strip_button);
  engine::audio().play_effect("band_aid.mp3");
  strip_button->run_action(
      act::sequence({act::jump_to(1, nose_strip->position(), 10, 1), act::hide()}));
  const Vec2 where = nose_strip->position();
  run_cues({
      {.seconds = 1, .node = nose_strip, .action = act::show()},
      Cue::then(1,
                [this, where] {
                  done_burst({.sound = "coloring_selected.mp3",
                              .file = "giftPurchased 2.plist",
                              .scale = 0.8f},
                             where);
                }),
      Cue::then(1,
                [this] {
                  handaction(kTapStrip);
                  step_no = kStripTap;
                }),
  });
  praise_after(1);
}

void Facespaview::peel_strip() {
  // The strip's own opacity keeps a second touch out; no busy value.
  if (!is_free(nose_strip) || !nav::hits(nose_strip, touch_point)) return;
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(nose_strip);
  nose_blackheads->set_visible(false);
  nose_strip->run_action(act::sequence(
      {act::animate(numbered_frames("Nose_Mask_Use_0%d.png", {1, 2, 3, 4}), 0.5f),
       act::move_to(1, at(kStripHome))}));
  engine::audio().play_effect("band_aid_remove.mp3");
  const Vec2 where = nose_blackheads->position();
  std::vector<Cue> cues{Cue::then(3, [this, where] {
    done_burst({.sound = "coloring_selected.mp3", .file = "plimsorvane.plist"}, where);
  })};
  praise_after(3);
  for (Cue& c : slide_down(3.5f, 1, {nose_strip})) cues.push_back(std::move(c));
  for (Cue& c : slide_up(5, 1, {mask_bowl, green_brush_button})) cues.push_back(std::move(c));
  cues.push_back(Cue::then(6, [this] {
    handaction(kBrushIntoBowl);
    step_no = kGreenBrush;
  }));
  run_cues(cues);
}

void Facespaview::move_brush_load(const BrushLoad& b) {
  b.button->set_position(touch_point);
  if (!drop(b.button, {.target = b.container, .busy = b.step + 1})) return;
  b.loaded->set_visible(true);
  const Vec2 where = b.container->position();
  const int ready = b.step + 2;
  run_cues({
      Cue::then(0.5f, [this, where] {
        done_burst({.sound = "Change_Sound.mp3", .file = "newParticles_3.plist"}, where);
      }),
      Cue::then(0.5f, [this, ready] {
        step_no = ready;
        handaction(kBrushOverFace);
      }),
  });
  bar_come_after(0.2f);
}

void Facespaview::move_lemon(const LemonDrop& l) {
  l.slice->set_position(touch_point);
  if (!l.slice->bounding_box().intersects(eyes->bounding_box())) return;
  const bool right = l.step == kRightLemon;
  step_no = right ? kLeftLemon : kLemonsDone;  // the left slice is ready at once
  mark_done(l.slice);
  engine::audio().play_effect("put_on_tray_metal.mp3");
  l.slice->run_action(act::sequence({act::jump_to(1, l.on_eye->position(), 10, 1), act::hide()}));
  const Vec2 where = l.on_eye->position();
  std::vector<Cue> cues{
      {.seconds = 1, .node = l.on_eye, .action = act::show()},
      Cue::then(1, [this, where] {
        done_burst({.sound = "coloring_selected.mp3", .file = "giftPurchased 2.plist", .scale = 0.8f}, where);
      }),
  };
  praise_after(1);
  if (right) {
    cues.push_back(Cue::then(0.5f, [this] { handaction(kLeftLemonSlice); }));
  } else {
    for (Cue& c : slide_down(1, 1, {lemon_plate})) cues.push_back(std::move(c));
    for (Cue& c : slide_up(2.5f, 0.5f, {steamer_button})) cues.push_back(std::move(c));
    bar_come_after(2.5f);
    cues.push_back(Cue::then(3, [this] {
      handaction(kSteamerToFace);
      step_no = kSteamer;
    }));
  }
  run_cues(cues);
}

// ---- follow-ups -----------------------------------------------------------------------

void Facespaview::followup(int n) {
  const Burst change{.sound = "Change_Sound.mp3", .file = "newParticles_4.plist", .scale = 1.5f};
  switch (n) {
    case kClock:
      if (step_no == kPeelWait) {
        peel_mask->run_action(act::fade_to(7.5f, 0));
        dirt_mask->run_action(act::fade_to(7.5f, 0));
        clock_wait(kBrowRemoverComes);
      } else if (step_no == kPatchWait) {
        for (Sprite* b : {left_eye_blackheads, right_eye_blackheads}) b->run_action(act::fade_to(7.5f, 0));
        for (Sprite* p : {left_patch, right_patch}) p->run_action(act::sequence({act::delay(7.5f), act::hide()}));
        clock_wait(kPimpleRemoverComes);
      } else {
        clock_wait(0);  // the clock alone
      }
      return;
    case kBrowRemoverComes: {
      handaction(spa::kHintOff);
      std::vector<Cue> cues{Cue::then(0.5f, [this, change] { done_burst(change, face_base->position()); })};
      for (Cue& c : slide_up(1, 1, {brow_remover_button})) cues.push_back(std::move(c));
      cues.push_back(Cue::then(2, [this] { handaction(kPanelToFace); }));
      cues.push_back(Cue::then(3, [this] { ++step_no; }));
      run_cues(cues);
      return;
    }
    case kBrowCleared:
      if (brow_count <= 1) brow_sparks->set_visible(false);
      if (brow_count == 2) step_no = kBrowsDone;
      counted_followup(brow_tool_);
      return;
    case kPimplePoppedOver:
      counted_followup(pimple_tool_);
      return;
    case kPimpleRemoverComes: {
      handaction(spa::kHintOff);
      std::vector<Cue> cues{Cue::then(0.5f, [this, change] { done_burst(change, face_base->position()); })};
      for (Cue& c : slide_down(1, 1, {patch_button})) cues.push_back(std::move(c));
      for (Cue& c : slide_up(2.5f, 1, {pimple_remover_button})) cues.push_back(std::move(c));
      cues.push_back(Cue::then(4, [this] {
        handaction(kPanelToFace);
        step_no = kPimples;
      }));
      run_cues(cues);
      return;
    }
    case kFinale:
      finale(/*show_next=*/false);
      return;
    default:
      return;
  }
}

void Facespaview::list_state(PlayState& state) const {
  SpaScreen::list_state(state);
  state.add("brow_count", brow_count);
  state.add("pimple_count", pimple_count);
}
