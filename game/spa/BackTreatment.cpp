#include "game/spa/BackTreatment.h"

#include "engine/audio.h"

using engine::Sprite;
using engine::Vec2;
using spa::Burst;
using spa::Cue;
using spa::Handoff;
using spa::step_opacity;
namespace act = engine::act;

namespace {

spa::SpaConfig back_treatment_config() {
  spa::SpaConfig c;
  c.next_screen = "Backspaview";
  c.icon_point = {675, 118};
  c.preload = {"panel_come.mp3", "tool_back_to_place.mp3", "coloring_selected.mp3",
               "close_popup.mp3", "Change_Sound.mp3", "clocksound.mp3",
               "cheer_Zephrin_Moxelle.mp3", "button.mp3", "laser2.mp3",
               "brush_brushing_hair.mp3", "towel.mp3", "spray.mp3", "cotton.mp3",
               "band_aid_remove.mp3", "cream.mp3", "spa_shower.mp3", "return_tool.mp3",
               "ouch.mp3", "pop_up_open.mp3",
               // the praise voices but "great.mp3"
               "Amazing.mp3", "awesome.mp3", "perfect.mp3", "Fantastic.mp3", "welldone.mp3",
               "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
               "Excellent.mp3"};
  c.bar_place = {717.598999f, 475.042267f};
  const Vec2 tray_to_back_from{146.399307f, 296.563477f}, tray_to_back_to{363.599182f, 401.126831f};
  c.gestures = {
      spa::drag({124.799347f, 286.64801f}, {464.399139f, 560.676086f}),  // 1 laser to its first spot
      spa::drag({93.599327f, 553.464783f}, {118.799332f, 384.000061f}),  // 2 brush into bowl or jar
      spa::drag({121.199326f, 391.211334f}, {362.39917f, 446.197235f}),  // 3 dipped brush onto the back
      spa::drag(tray_to_back_from, tray_to_back_to),                     // 4..7 tool from the tray
      spa::drag(tray_to_back_from, tray_to_back_to),
      spa::drag(tray_to_back_from, tray_to_back_to),
      spa::drag(tray_to_back_from, tray_to_back_to),
      spa::tap({106.799332f, 289.352234f}, {0, 30}),                     // 8 the button on the tray
      spa::tap({500.399109f, 719.323853f}),                              // 9 the first band-aid
      spa::drag({136.799316f, 278.535339f}, {449.999115f, 407.436707f}), // 10 razor onto the back
  };
  return c;
}

// Done bursts of the rub and drop steps.
const Burst kB1{.sound = "coloring_selected.mp3",
                .file = "progressDone.plist",
                .at = {355.199188f, 416.450745f},
                .scale = 0.8f};
const Burst kB2{.sound = "coloring_selected.mp3",
                .file = "newParticles_3.plist",
                .at = {353.999176f, 417.352173f},
                .scale = 0.8f};
const Burst kB3{.sound = "Change_Sound.mp3",
                .file = "newParticles_1.plist",
                .at = {370.799194f, 509.295807f},
                .scale = 0.8f};
const Burst kB4{.sound = "Change_Sound.mp3", .file = "newParticles_3.plist"};    // at the bowl or jar
const Burst kB5{.sound = "Change_Sound.mp3", .file = "plimsorvane.plist"};      // at the target taken
const Burst kP1{.sound = "Change_Sound.mp3", .file = "plimsorvane.plist"};
const Burst kP2{.sound = "Change_Sound.mp3", .file = "plimsor.plist"};
// Done bursts of the counted tools' finishes.
const Burst kLaserDone{.sound = "coloring_selected.mp3",
                       .file = "newParticles_3.plist",
                       .at = {347.999207f, 418.253601f},
                       .scale = 0.8f};
const Burst kPimpleDone{.sound = "coloring_selected.mp3",
                        .file = "progressDone.plist",
                        .at = {376.799194f, 517.408447f},
                        .scale = 0.8f};

// Where the laser rests while it zaps each dirt spot.
constexpr Vec2 kLaserAt[4] = {{607.199036f, 512}, {405.599152f, 172.169174f},
                              {439.199158f, 301.971893f}, {377.999176f, 520.112671f}};
// The white cream's strokes over each scratch.
constexpr Vec2 kCreamStart[2] = {{501.599091f, 511.098572f}, {440.399139f, 674.253479f}};
constexpr Vec2 kCreamStrokes[2][4] = {
    {{508.799103f, 555.267578f}, {508.799103f, 542.647888f}, {493.199127f, 542.647888f}, {501.599091f, 554.366211f}},
    {{479.999115f, 657.12677f}, {466.799164f, 640.901367f}, {440.399139f, 650.816895f}, {442.799164f, 672.450623f}}};
constexpr float kCreamPatchSeconds[2] = {2, 3};
// The pimple remover's squeeze and the cotton's dab at each small pimple.
constexpr Vec2 kRemoverStart[4] = {{550.799011f, 647.211243f}, {279.599243f, 640.901367f},
                                   {301.199219f, 363.26767f}, {573.599121f, 370.478973f}};
constexpr Vec2 kRemoverEnd[4] = {{573.599121f, 621.971802f}, {299.999207f, 612.056274f},
                                 {323.999207f, 338.929657f}, {599.999023f, 343.436768f}};
constexpr Vec2 kCottonAt[4] = {{503.999115f, 706.704102f}, {226.799255f, 694.084473f},
                               {247.199265f, 417.352173f}, {527.999084f, 431.774719f}};
constexpr Vec2 kBigRemoverAt[2] = {{554.399109f, 511.098572f}, {410.39917f, 640.901367f}};

constexpr Vec2 kMagnifierHome{104.399345f, 273.126923f};
constexpr Vec2 kBrushButtonHome{83.999344f, 544.450745f};
constexpr Vec2 kLemonBrushHome{151.19928f, 433.577515f};
constexpr Vec2 kFinalBrushHome{176.399292f, 401.126831f};
constexpr Vec2 kLemonBrushRest{139.199280f, 370.478973f};

// The usual rub hand-off: the in-hand sprite back onto its button in 0.5 s,
// the button shown at 0.5 s, the bar out at 1 s, the button out at 2 s.
Handoff rub_handoff(Sprite* in_hand, Sprite* button, const Burst& b) {
  Handoff h;
  h.in_hand = in_hand;
  h.return_onto = button;
  h.button_shows = button;
  h.burst = b;
  h.bar_goes = true;
  h.leaving = {button};
  return h;
}

}  // namespace

BackTreatment::BackTreatment() : SpaScreen(back_treatment_config()) {}

// ---- scene ------------------------------------------------------------------------

void BackTreatment::build_scene() {
  build_body();
  build_clock();
  build_zoom();
  build_tools();
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  make_tables();
}

void BackTreatment::build_body() {
  background = add_sprite("backspaBg.png", {384, 512});
  girl = add_sprite("Girl_Body_Animation_01.png", {384, 512});
  eye_blink = add_sprite("Eye_Blink_Animation_01.png", {421.199188f, 778.816772f});
  animate_girl(girl, eye_blink);
  blanket = add_sprite("Blanket.png", {385.199188f, 110.873444f});

  const Vec2 spots[5] = {{310.799225f, 289.352234f}, {416.399139f, 355.154999f}, {356.39917f, 418.253601f},
                         {285.599243f, 490.366241f}, {409.199188f, 526.422607f}};
  for (const Vec2& p : spots) {
    rub_spots.push_back(add_sprite("CloseNormal.png", p));
    rub_spots.back()->set_visible(false);
  }
  const Vec2 dirt[4] = {{465.599121f, 557.070435f}, {266.399231f, 219.943817f},
                        {291.599243f, 341.633881f}, {237.599258f, 566.985901f}};
  const auto dirt_pictures = numbered_frames("Laser_Dirt_0%d.png", {1, 2, 3, 4});
  for (int i = 0; i < 4; ++i) laser_dirt[i] = add_sprite(dirt_pictures[i], dirt[i]);
  auto marker = [this](Vec2 design, engine::Node* parent = nullptr) {
    Sprite* m = add_sprite("dorv_circle.png", design, 0, parent);
    m->set_visible(false);
    pulse(m, 0.5f);
    return m;
  };
  for (int i = 0; i < 4; ++i) laser_markers[i] = marker(dirt[i]);

  const Vec2 scratch[2] = {{458.399139f, 494.87323f}, {407.999146f, 593.12677f}};
  const auto scratch_pictures = numbered_frames("Scratch_0%d.png", {1, 2});
  for (int i = 0; i < 2; ++i) scratches[i] = add_sprite(scratch_pictures[i], scratch[i]);
  for (int i = 0; i < 2; ++i) cream_markers[i] = marker(scratch[i]);
  const Vec2 patch[2] = {{452.399109f, 491.267578f}, {419.999146f, 595.830933f}};
  const auto patch_pictures = numbered_frames("White_Cream_Apply_0%d.png", {1, 2});
  for (int i = 0; i < 2; ++i) {
    cream_patches[i] = add_sprite(patch_pictures[i], patch[i]);
    cream_patches[i]->set_opacity(0);
  }
  const Vec2 hair[3] = {{430.799164f, 414.647949f}, {429.599121f, 301.971893f}, {299.999207f, 512.901428f}};
  const auto hair_pictures = numbered_frames("Back_Hair_0%d.png", {1, 2, 3});
  for (int i = 0; i < 3; ++i) back_hairs[i] = add_sprite(hair_pictures[i], hair[i]);
  const Vec2 drop[5] = {{308.3992f, 279.436768f}, {409.199188f, 358.760651f}, {308.3992f, 465.126801f},
                        {416.399139f, 525.521118f}, {320.3992f, 594.028137f}};
  for (int i = 0; i < 5; ++i) {
    body_drops[i] = add_sprite("Body_Drop.png", drop[i]);
    body_drops[i]->set_opacity(0);
  }
  cream_dirt = add_sprite("Cream_Dirt.png", {358.799225f, 286.64801f});
  makeup_dirt = add_sprite("Make_Up_Dirt.png", {350.39917f, 429.971863f});
  lemon_mask = add_sprite("Lemon_Mask_On_Back_Side_Body.png", {355, 407.436707f});
  lemon_mask->set_opacity(0);
  final_cream_mask = add_sprite("Final_Cream_Mask_On_Body.png", {355, 407.436707f});
  final_cream_mask->set_opacity(0);
}

void BackTreatment::build_zoom() {
  build_zoom_layer();
  engine::Node* z = zoom_layer;
  const Vec2 up{0, 50};  // the view shows the back 50 pixels higher
  auto hidden = [this, z](const char* picture, Vec2 design) {
    Sprite* s = add_sprite(picture, design, 0, z);
    s->set_visible(false);
    return s;
  };
  zoom_backdrop = add_sprite("Transparent_Bg.png", {384, 512}, 0, z);
  magnifier_frame = add_sprite("Magnify_Use.png", {436.799133f, 389.408508f}, 0, z);
  zoom_spray_mist = add_sprite("Zoom_Liquid_Spray_Effect_On_Body.png", {356.39917f, 541.74646f}, 0, z);
  zoom_spray_mist->set_opacity(0);
  const Vec2 spots[5] = {{499.199127f, 676.056274f}, {273.599243f, 660.732361f}, {394.799194f, 508.394379f},
                         {257.999268f, 359.662079f}, {496.799133f, 363.26767f}};
  for (int i = 0; i < 5; ++i) zoom_spots[i] = hidden("CloseNormal.png", spots[i]);
  const auto scratch_pictures = numbered_frames("Scratch_0%d.png", {1, 2});
  for (int i = 0; i < 2; ++i) {
    zoom_scratches[i] = add_sprite(scratch_pictures[i], {}, 0, z);
    zoom_scratches[i]->set_position(scratches[i]->position() + up);
  }
  const auto hair_pictures = numbered_frames("Back_Hair_0%d.png", {1, 2, 3});
  for (int i = 0; i < 3; ++i) {
    zoom_hairs[i] = add_sprite(hair_pictures[i], {}, 0, z);
    zoom_hairs[i]->set_position(back_hairs[i]->position() + up);
  }
  zoom_cream_dirt = add_sprite("Cream_Dirt.png", {}, 0, z);
  zoom_cream_dirt->set_position(cream_dirt->position() + up);
  zoom_makeup_dirt = add_sprite("Make_Up_Dirt.png", {}, 0, z);
  zoom_makeup_dirt->set_position(makeup_dirt->position() + up);

  const Vec2 pimples[4] = {{500.399109f, 699.492859f}, {227.999237f, 692.281616f},
                           {249.599274f, 417.352173f}, {521.999084f, 423.662048f}};
  auto marker = [this, z](Vec2 design) {
    Sprite* m = add_sprite("dorv_circle.png", design, 0, z);
    m->set_visible(false);
    pulse(m, 0.5f);
    return m;
  };
  for (int i = 0; i < 4; ++i) zoom_pimples[i] = add_sprite("Pimple_01.png", pimples[i], 0, z);
  for (int i = 0; i < 4; ++i) pimple_markers[i] = marker(pimples[i]);
  const Vec2 big[2] = {{506.399078f, 599.436584f}, {364.799194f, 728.337952f}};
  for (int i = 0; i < 2; ++i) zoom_big_pimples[i] = add_sprite("Big_Pimple.png", big[i], 0, z);
  for (int i = 0; i < 2; ++i) big_pimple_markers[i] = marker(big[i]);
  for (int i = 0; i < 4; ++i) zoom_band_aids[i] = hidden("Band_Aid_Button.png", pimples[i]);
  for (int i = 0; i < 4; ++i) band_aid_markers[i] = marker(pimples[i]);
  for (int i = 0; i < 4; ++i) cotton_markers[i] = marker(pimples[i]);
}

void BackTreatment::build_tools() {
  tool_tray = add_parked("Plate.png", {115.199341f, 259.605804f});
  laser_button = add_parked("Laser_Machine_Button.png", {101.999329f, 276.732544f});
  lemon_bowl = add_parked("Lemon_Mask_Button.png", {113.999329f, 315.493073f});
  final_cream_jar = add_parked("Final_Cream_Button.png", {110.39933f, 299.2677f});
  lemon_brush_button = add_parked("lemon_Brush_Button.png", kBrushButtonHome);
  final_brush_button = add_parked("fincrem_Brush_Button.png", kBrushButtonHome);
  towel_button = add_parked("bath_Towel_Button.png", {117.599304f, 265.915619f});
  magnifier_button = add_parked("Magnify_Button.png", kMagnifierHome);
  spray_button = add_parked("Liquid_Spray_Button.png", {111.599312f, 357.859222f});
  pimple_remover_button = add_parked("Pimple_Remover_Button.png", {115.199341f, 269.521271f});
  cotton_button = add_parked("Cotton_Button.png", {106.799332f, 288.450806f});
  band_aid_button = add_parked("Band_Aid_Button.png", {113.999329f, 265.014252f});
  big_pimple_remover_button = add_parked("Big_Pimple_Remover_Button.png", {110.39933f, 277.633942f});
  white_cream_button = add_parked("White_Cream_Button.png", {118.799332f, 277.633942f});
  razor_button = add_parked("Razor_Button.png", {130.799332f, 271.324036f});

  auto in_hand = [this](const char* picture, Vec2 design) {
    Sprite* s = add_sprite(picture, design);
    s->set_visible(false);
    return s;
  };
  laser_use = in_hand("Laser_Machine_Use.png", {2000, 410.14093f});
  laser_light = laser_use->add_child(Sprite::create("Laser_Machine_Light.png"), 0);
  laser_light->set_position({-35, 106.366425f});
  laser_light->set_visible(false);
  lemon_brush_use = in_hand("lemon_Brush_Use.png", kLemonBrushHome);
  final_brush_use = in_hand("fincrem_Brush_Use.png", kFinalBrushHome);
  towel_use = in_hand("Towel_Use.png", {117.599304f, 265.915619f});
  spray_use = in_hand("Liquid_Spray_Use_02.png", {111.599312f, 357.859222f});
  spray_particle = add_particles("spraynew.plist", {29.99938f, 177.577637f}, 100, spray_use);
  pimple_remover_use = in_hand("Pimple_Remover_Use.png", {115.199341f, 269.521271f});
  cotton_use = in_hand("Cotton_Use.png", {115.199341f, 269.521271f});
  band_aid_use = in_hand("Band_Aid_Button.png", {113.999329f, 265.014252f});
  big_pimple_remover_use = in_hand("Big_Pimple_Remover_Use.png", {110.39933f, 277.633942f});
  white_cream_use = in_hand("White_Cream_Use.png", {110.39933f, 277.633942f});
  razor_particle = add_particles("hairCombingOrange.plist", {385, 345}, 100);
  razor_use = in_hand("Razor_Use.png", {130.799332f, 271.324036f});
  razor_use->set_position(razor_use->position() + Vec2{-spa::kPark, 0});
  shower_button = add_parked("Shower_Button.png", {100.799347f, 283.042358f});
  shower_particle = add_particles("hand_spa_shower.plist", {}, 0);
  shower_use = in_hand("Shower_Use.png", {200, 500});
}

void BackTreatment::start_play() {
  laser_button->run_action(act::spawn(
      {act::move_by(1, {spa::kPark, 0}),
       act::call([] { engine::audio().play_effect(spa::kPanelCome); })}));
  tool_tray->run_action(act::move_by(1, {spa::kPark, 0}));
  handaction_after(1, kLaserToSpot);
  set_step_after(1, kLaser);
}

// ---- tables -------------------------------------------------------------------------

void BackTreatment::make_tables() {
  auto markers = [](const auto& list) { return std::vector<engine::Node*>(list.begin(), list.end()); };
  pick_ups_ = {
      {.step = kLaser,
       .tool = laser_button,
       .in_hand = laser_use,
       .shown = markers(laser_markers),
       .loop = "laser2.mp3",
       .loop_id = &laser_sound_id},
      {.step = kLemonDip, .tool = lemon_brush_button, .hides_tool = false},
      {.step = kLemonRub,
       .tool = lemon_brush_use,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kTowelLemon,
       .tool = towel_button,
       .in_hand = towel_use,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kMagnifier, .tool = magnifier_button, .hides_tool = false},
      {.step = kSpray,
       .tool = spray_button,
       .in_hand = spray_use,
       .loop = "spray.mp3",
       .loop_id = &spray_sound_id},
      {.step = kPimpleRemover,
       .tool = pimple_remover_button,
       .in_hand = pimple_remover_use,
       .shown = markers(pimple_markers)},
      {.step = kCotton,
       .tool = cotton_button,
       .in_hand = cotton_use,
       .shown = markers(cotton_markers),
       .loop = "cotton.mp3",
       .loop_id = &cotton_sound_id},
      {.step = kBandAid,
       .tool = band_aid_button,
       .hides_tool = false,
       .in_hand = band_aid_use,
       .in_hand_to_tool = true,
       .shown = markers(band_aid_markers)},
      {.step = kBigPimpleRemover,
       .tool = big_pimple_remover_button,
       .in_hand = big_pimple_remover_use,
       .shown = markers(big_pimple_markers),
       .loop = "laser2.mp3",
       .loop_id = &laser_sound_id},
      {.step = kWhiteCream,
       .tool = white_cream_button,
       .in_hand = white_cream_use,
       .shown = markers(cream_markers),
       .loop = "cream.mp3",
       .loop_id = &cream_sound_id},
      {.step = kRazor,
       .tool = razor_button,
       .in_hand = razor_use,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kTowelHair,
       .tool = towel_button,
       .in_hand = towel_use,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kShower,
       .tool = shower_button,
       .in_hand = shower_use,
       .shown = {shower_particle},
       .loop = "spa_shower.mp3",
       .loop_id = &shower_sound_id},
      {.step = kTowelDrops,
       .tool = towel_button,
       .in_hand = towel_use,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kFinalDip, .tool = final_brush_button, .hides_tool = false},
      {.step = kFinalRub,
       .tool = final_brush_use,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
  };

  auto hint = [](int n) { return [n] { return n; }; };
  returns_ = {
      {.tested = shower_button,
       .hidden = {shower_particle},
       .loop_id = &shower_sound_id,
       .flier = shower_use,
       .hint = hint(kLaterTrayOntoBack)},
      {.tested = razor_button,
       .hidden = {razor_particle},
       .loop_id = &brush_sound_id,
       .flier = razor_use,
       .hint = hint(kRazorOntoBack)},
      {.tested = white_cream_button, .flier = white_cream_use, .hint = hint(kTapTrayButton)},
      {.tested = big_pimple_remover_button,
       .hidden = markers(big_pimple_markers),
       .flier = big_pimple_remover_use},
      {.tested = band_aid_button, .hidden = markers(band_aid_markers), .flier = band_aid_use},
      {.tested = cotton_button, .hidden = markers(cotton_markers), .flier = cotton_use},
      {.tested = pimple_remover_button,
       .hidden = markers(pimple_markers),
       .flier = pimple_remover_use},
      {.tested = spray_button,
       .hidden = {spray_particle},
       .loop_id = &spray_sound_id,
       .flier = spray_use,
       .hint = hint(kSprayFromTray)},
      {.tested = magnifier_button, .home = kMagnifierHome, .hint = hint(kTrayOntoBack)},
      {.tested = towel_button,
       .loop_id = &towel_sound_id,
       .flier = towel_use,
       .hint = hint(kTrayOntoBack)},
      {.tested = final_brush_use,
       .loop_id = &brush_sound_id,
       .home = kFinalBrushHome,
       .hint = hint(kBrushOntoBack)},
      {.tested = final_brush_button, .home = kBrushButtonHome, .hint = hint(kBrushIntoBowl)},
      {.tested = lemon_brush_use,
       .loop_id = &brush_sound_id,
       .home = kLemonBrushHome,
       .hint = hint(kBrushOntoBack)},
      {.tested = lemon_brush_button, .home = kBrushButtonHome, .hint = hint(kBrushIntoBowl)},
      {.tested = laser_button,
       .loop_id = &laser_sound_id,
       .flier = laser_use,
       .hint = [this] { return laser_count == 0 ? kLaserToSpot : 0; }},
  };

  // Tested in descending step order; each block stores a higher busy value,
  // so one move runs at most one block.
  move_blocks_ = {
      {.step = kFinalRub, .held = final_brush_use, .work = &BackTreatment::move_final_rub},
      {.step = kFinalDip, .held = final_brush_button, .work = &BackTreatment::move_final_dip},
      {.step = kTowelDrops, .held = towel_button, .work = &BackTreatment::move_towel_drops},
      {.step = kShower, .held = shower_button, .work = &BackTreatment::move_shower},
      {.step = kTowelHair, .held = towel_button, .work = &BackTreatment::move_towel_hair},
      {.step = kRazor, .held = razor_button, .work = &BackTreatment::move_razor},
      {.step = kWhiteCream, .held = white_cream_button, .work = &BackTreatment::move_white_cream},
      {.step = kBigPimpleRemover,
       .held = big_pimple_remover_button,
       .work = &BackTreatment::move_big_pimple_remover},
      {.step = kBandAid, .held = band_aid_button, .work = &BackTreatment::move_band_aid},
      {.step = kCotton, .held = cotton_button, .work = &BackTreatment::move_cotton},
      {.step = kPimpleRemover, .held = pimple_remover_button, .work = &BackTreatment::move_pimple_remover},
      {.step = kSpray, .held = spray_button, .work = &BackTreatment::move_spray},
      {.step = kMagnifier, .held = magnifier_button, .work = &BackTreatment::move_magnifier},
      {.step = kTowelLemon, .held = towel_button, .work = &BackTreatment::move_towel_lemon},
      {.step = kLemonRub, .held = lemon_brush_use, .work = &BackTreatment::move_lemon_rub},
      {.step = kLemonDip, .held = lemon_brush_button, .work = &BackTreatment::move_lemon_dip},
      {.step = kLaser, .held = laser_button, .work = &BackTreatment::move_laser},
  };

  // Counted tools' finishes: back onto the button in 0.3 s, the button shown
  // and the burst at 0.5 s, praise at 1 s, out at 2 s, the next tool in at
  // 3.5 s, hint and step at 4 s unless a row says otherwise.
  spa::CountedTool laser{.count = &laser_count,
                         .limit = 4,
                         .sound_id = &laser_sound_id,
                         .button = laser_button,
                         .in_hand = laser_use,
                         .ready = kLaser,
                         .done = {.in_hand = laser_use,
                                  .return_onto = laser_button,
                                  .return_seconds = 0.3f,
                                  .button_shows = laser_button,
                                  .burst = kLaserDone,
                                  .leaving = {laser_button},
                                  .leave_seconds = 1,
                                  .arriving = {lemon_bowl, lemon_brush_button},
                                  .hint = kBrushIntoBowl,
                                  .next_step = kLemonDip}};

  spa::CountedTool remover{.count = &pimple_count,
                           .limit = 4,
                           .button = pimple_remover_button,
                           .in_hand = pimple_remover_use,
                           .ready = kPimpleRemover,
                           .done = {.in_hand = pimple_remover_use,
                                    .return_onto = pimple_remover_button,
                                    .return_seconds = 0.3f,
                                    .button_shows = pimple_remover_button,
                                    .burst = kPimpleDone,
                                    .leaving = {pimple_remover_button},
                                    .arriving = {cotton_button},
                                    .hint = kTapTrayButton,
                                    .next_step = kCotton}};

  spa::CountedTool cotton{.count = &cotton_count,
                          .limit = 4,
                          .sound_id = &cotton_sound_id,
                          .button = cotton_button,
                          .in_hand = cotton_use,
                          .short_hint = kTapTrayButton,
                          .ready = kCotton,
                          .done = {.in_hand = cotton_use,
                                   .return_onto = cotton_button,
                                   .return_seconds = 0.3f,
                                   .button_shows = cotton_button,
                                   .burst = kPimpleDone,
                                   .leaving = {cotton_button},
                                   .arriving = {band_aid_button},
                                   .hint = kTapTrayButton,
                                   .next_step = kBandAid}};

  // The band-aid stays on its pimple: nothing flies back, the button never hid.
  spa::CountedTool band_aid{.count = &band_aid_count,
                            .limit = 4,
                            .button = band_aid_button,
                            .short_hint = kTapTrayButton,
                            .short_after = 0.3f,
                            .ready = kBandAid,
                            .done = {.return_seconds = 0.3f,
                                     .burst = kPimpleDone,
                                     .leaving = {band_aid_button},
                                     .leave_at = 0.5f,
                                     .leave_seconds = 0.5f,
                                     .arriving = {big_pimple_remover_button},
                                     .arrive_at = 1.5f,
                                     .hint = kTapTrayButton,
                                     .hint_at = 2,
                                     .next_step = kBigPimpleRemover,
                                     .next_at = 2}};

  // Once both big pimples are out, the band-aids' markers show over the zoomed pimples.
  std::vector<spa::Cue> band_aids_marked;
  for (int i = 0; i < 4; ++i) {
    Sprite* m = band_aid_markers[i];
    Sprite* pimple = zoom_pimples[i];
    band_aids_marked.push_back(spa::Cue::then(2, [m, pimple] {
      m->set_position(pimple->position());
      m->set_visible(true);
    }));
  }
  spa::CountedTool big{.count = &big_pimple_count,
                       .limit = 2,
                       .sound_id = &laser_sound_id,
                       .button = big_pimple_remover_button,
                       .in_hand = big_pimple_remover_use,
                       .short_hint = kTapTrayButton,
                       .ready = kBigPimpleRemover,
                       .done = {.in_hand = big_pimple_remover_use,
                                .return_onto = big_pimple_remover_button,
                                .return_seconds = 0.3f,
                                .button_shows = big_pimple_remover_button,
                                .burst = kPimpleDone,
                                .leaving = {big_pimple_remover_button},
                                .hint = kTapFirstBandAid,
                                .hint_at = 2,
                                .next_step = kBandAidsOff,
                                .next_at = 3,
                                .extra = std::move(band_aids_marked)}};

  spa::CountedTool cream{.count = &white_cream_count,
                         .limit = 2,
                         .sound_id = &cream_sound_id,
                         .button = white_cream_button,
                         .in_hand = white_cream_use,
                         .short_hint = kTapTrayButton,
                         .ready = kWhiteCream,
                         .done = {.in_hand = white_cream_use,
                                  .return_onto = white_cream_button,
                                  .return_seconds = 0.3f,
                                  .button_shows = white_cream_button,
                                  .burst = kPimpleDone,
                                  .leaving = {white_cream_button},
                                  .hint = kFirstWait,  // the first clock wait
                                  .hint_at = 3,
                                  .next_step = kFirstClockWait,
                                  .next_at = 3}};

  counted_ = {{kLaserSpot, laser},    {kPimpleOut, remover}, {kCottonDabbed, cotton},
              {kBandAidOn, band_aid}, {kBigPimpleOut, big},  {kWhiteCreamOn, cream}};
}

// ---- touch ------------------------------------------------------------------------

void BackTreatment::step_began() {
  if (step_no == kBandAidsOff) {
    band_aids_off();
    return;
  }
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step == step_no) {
      pick_up(p);
      return;
    }
  }
}

void BackTreatment::step_moved() {
  for (const MoveBlock& b : move_blocks_) {
    if (step_no == b.step && is_dragged(b.held)) (this->*b.work)();
  }
}

void BackTreatment::step_ended() {
  for (const spa::ReturnHome& r : returns_) send_home(r);
}

void BackTreatment::band_aids_off() {
  // Overlapping band-aids all come off under one touch.
  for (int i = 0; i < 4; ++i) {
    Sprite* aid = zoom_band_aids[i];
    if (!is_free(aid) || !nav::hits(aid, touch_point)) continue;
    handaction(spa::kHintOff);
    engine::audio().play_effect("band_aid_remove.mp3");
    mark_held(aid);
    band_aid_markers[i]->set_visible(false);
    aid->run_action(act::sequence({act::move_by(1, {0, -1000}), act::hide()}));
    ++band_aid_off_count;
    const Vec2 where = zoom_pimples[i]->position();
    after(0.5f, [this, where] { done_burst({.sound = "Change_Sound.mp3", .file = "plimsor.plist"}, where); });
    handaction_after(1, kBandAidsOffCheck);
  }
}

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
      for (Sprite* s : {final_cream_mask, cream_dirt, makeup_dirt}) s->run_action(act::fade_to(8, 0));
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
                         laser_use->set_position(at(kLaserAt[i]));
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
  const bool done = rub({.spots = rub_spots,
                         .sound_id = &brush_sound_id,
                         .on_hit = [this](int) { step_opacity(lemon_mask, 1); }});
  if (!done) return;
  rub_complete(kLemonRub + 1, lemon_brush_use, &brush_sound_id, [this] { lemon_mask->set_opacity(255); });
  Handoff h;
  h.in_hand = lemon_brush_use;
  h.rest_point = kLemonBrushRest;
  h.return_sound = spa::kReturnTool;
  h.burst = kB1;
  h.bar_goes = true;
  h.leaving = {lemon_bowl};
  h.leave_at = 1;
  h.arriving = {towel_button};
  h.bar_comes_at = 4;
  h.hint = kTrayOntoBack;
  h.next_step = kTowelLemon;
  tool_finish(h);
}

void BackTreatment::move_towel_lemon() {
  towel_use->set_position(touch_point);
  if (!rub({.spots = rub_spots,
            .sound_id = &towel_sound_id,
            .on_hit = [this](int) { step_opacity(lemon_mask, -1); }})) return;
  rub_complete(kTowelLemon + 1, towel_button, &towel_sound_id, [this] { lemon_mask->set_opacity(0); });
  Handoff h = rub_handoff(towel_use, towel_button, kB2);
  h.arriving = {magnifier_button};
  h.hint = kTrayOntoBack;
  h.next_step = kMagnifier;
  tool_finish(h);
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
  rub_complete(kSpray + 1, spray_button, &spray_sound_id, [this] { spray_particle->set_visible(false); },
               [this] { zoom_spray_mist->set_opacity(255); });
  Handoff h = rub_handoff(spray_use, spray_button, {"Change_Sound.mp3", "newParticles_1.plist",
                                                    {370.799194f, 509.295807f}, 0.8f});
  h.leave_at = 1;
  h.arriving = {pimple_remover_button};
  h.hint = kLaterTrayOntoBack;
  h.next_step = kPimpleRemover;
  tool_finish(h);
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
                         pimple_remover_use->set_position(at(kRemoverStart[i]));
                         pimple_remover_use->run_action(act::move_to(2, at(kRemoverEnd[i])));
                       }};
  take_target(pimple_remover_button, rule);
}

void BackTreatment::move_cotton() {
  cotton_use->set_position(touch_point);
  spa::TargetRule rule{.targets = {zoom_pimples.begin(), zoom_pimples.end()},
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
                         cotton_use->set_position(at(kCottonAt[i]));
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
                         big_pimple_remover_use->set_position(at(kBigRemoverAt[i]));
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
                         white_cream_use->set_position(at(kCreamStart[i]));
                         std::vector<engine::Action> strokes;
                         for (const Vec2& p : kCreamStrokes[i])
                           strokes.push_back(act::move_to(0.7f, at(p)));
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
  Handoff h = rub_handoff(razor_use, razor_button, kB3);
  h.leave_at = 1;
  h.arriving = {towel_button};
  h.bar_comes_at = 4;
  h.hint = kLaterTrayOntoBack;
  h.next_step = kTowelHair;
  tool_finish(h);
}

void BackTreatment::move_towel_hair() {
  towel_use->set_position(touch_point);
  if (!rub({.spots = rub_spots, .sound_id = &towel_sound_id})) return;
  rub_complete(kTowelHair + 1, towel_button, &towel_sound_id, {});
  Handoff h = rub_handoff(towel_use, towel_button, kB2);
  h.arriving = {shower_button};
  h.bar_comes_at = 4;
  h.hint = kLaterTrayOntoBack;
  h.next_step = kShower;
  tool_finish(h);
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
  Handoff h = rub_handoff(shower_use, shower_button, kB1);
  h.arriving = {towel_button};
  h.bar_comes_at = 2.5f;
  h.hint = kLaterTrayOntoBack;
  h.next_step = kTowelDrops;
  tool_finish(h);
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
  Handoff h = rub_handoff(towel_use, towel_button, kB1);
  h.return_sound = spa::kReturnTool;
  h.leave_at = 1;
  h.arriving = {final_cream_jar, final_brush_button};
  h.hint = kBrushIntoBowl;
  h.next_step = kFinalDip;
  tool_finish(h);
}

void BackTreatment::move_final_dip() {
  final_brush_button->set_position(touch_point);
  if (drop(final_brush_button, {.target = final_cream_jar, .busy = kFinalDip + 1}))
    dipped(final_brush_use, final_cream_jar, kFinalRub);
}

void BackTreatment::move_final_rub() {
  final_brush_use->set_position(touch_point);
  if (!rub({.spots = rub_spots,
            .sound_id = &brush_sound_id,
            .on_hit = [this](int) { step_opacity(final_cream_mask, 1); }}))
    return;
  rub_complete(kFinalRub + 1, final_brush_use, &brush_sound_id,
               [this] { final_cream_mask->set_opacity(255); });
  Handoff h;
  h.in_hand = final_brush_use;
  h.rest_point = kFinalBrushHome;
  h.return_sound = spa::kReturnTool;
  h.burst = kB1;
  h.bar_goes = true;
  h.leaving = {final_cream_jar};
  h.leave_at = 1;
  h.hint = kLastWait;  // the last clock wait
  h.hint_at = 2;
  h.next_step = kLastClockWait;
  h.next_at = 2;
  tool_finish(h);
}

void BackTreatment::list_state(PlayState& state) const {
  SpaScreen::list_state(state);
  state.add("laser_count", laser_count);
  state.add("pimple_count", pimple_count);
  state.add("cotton_count", cotton_count);
  state.add("band_aid_count", band_aid_count);
  state.add("band_aid_off_count", band_aid_off_count);
  state.add("big_pimple_count", big_pimple_count);
  state.add("white_cream_count", white_cream_count);
}
