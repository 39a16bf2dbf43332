// BackTreatment: its configuration, its scene and the dispatch of touches to
// the step blocks. Its tables are in backtreatment_data.cpp, the blocks in
// backtreatment_steps.cpp.
#include "game/spa/BackTreatment.h"

#include "engine/audio.h"
#include "game/spa/backtreatment_common.h"

using namespace backtreatment_parts;

namespace {

// A free function, because the result is needed in the constructor's initializer list, before any
// member of BackTreatment exists.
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
  // Four hints show the same movement from the tray to the back, so they share these two points
  // and a change here moves all four.
  const Vec2 tray_to_back_from{146.399307f, 296.563477f}, tray_to_back_to{363.599182f, 401.126831f};
  using H = BackTreatment;
  // Each gesture is paired with its hint constant, the same constants that handaction and
  // handaction_after are called with.
  c.gestures = spa::by_hint({
      {H::kLaserToSpot, spa::drag({124.799347f, 286.64801f}, {464.399139f, 560.676086f})},
      {H::kBrushIntoBowl, spa::drag({93.599327f, 553.464783f}, {118.799332f, 384.000061f})},
      {H::kBrushOntoBack, spa::drag({121.199326f, 391.211334f}, {362.39917f, 446.197235f})},
      {H::kTrayOntoBack, spa::drag(tray_to_back_from, tray_to_back_to)},
      {H::kSprayFromTray, spa::drag(tray_to_back_from, tray_to_back_to)},
      {H::kLaterTrayOntoBack, spa::drag(tray_to_back_from, tray_to_back_to)},
      {H::kSpareTrayOntoBack, spa::drag(tray_to_back_from, tray_to_back_to)},
      {H::kTapTrayButton, spa::tap({106.799332f, 289.352234f}, {0, 30})},
      {H::kTapFirstBandAid, spa::tap({500.399109f, 719.323853f})},
      {H::kRazorOntoBack, spa::drag({136.799316f, 278.535339f}, {449.999115f, 407.436707f})},
  });
  return c;
}

}  // namespace

// Only the configuration is handed over here; the sprites are made later, in build_scene.
BackTreatment::BackTreatment() : SpaScreen(back_treatment_config()) {}

// ---- scene ------------------------------------------------------------------------

void BackTreatment::build_scene() {
  // The body comes before the zoom view, because build_zoom copies the positions of the scratches,
  // hairs and dirt made here. The tables come last, when all the nodes exist.
  build_body();
  build_clock();
  build_zoom();
  build_tools();
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  make_tables();
}

// Nodes that start unseen do so in two ways. The rub spots and markers are set invisible, while
// the cream patches, drops and masks are visible at opacity 0, so a step shows those by raising
// their opacity and not by set_visible.
void BackTreatment::build_body() {
  background = place_sprite("backspaBg.png", {384, 512});
  girl = place_sprite("Girl_Body_Animation_01.png", {384, 512});
  eye_blink = place_sprite("Eye_Blink_Animation_01.png", {421.199188f, 778.816772f});
  animate_girl(girl, eye_blink);
  blanket = place_sprite("Blanket.png", {385.199188f, 110.873444f});

  const Vec2 spots[5] = {{310.799225f, 289.352234f}, {416.399139f, 355.154999f}, {356.39917f, 418.253601f},
                         {285.599243f, 490.366241f}, {409.199188f, 526.422607f}};
  // rub_spots grows by push_back, unlike the fixed arrays below, so building the body twice would
  // leave ten spots in it.
  for (const Vec2& p : spots) {
    rub_spots.push_back(place_sprite("CloseNormal.png", p));
    rub_spots.back()->set_visible(false);
  }
  const Vec2 dirt[4] = {{465.599121f, 557.070435f}, {266.399231f, 219.943817f},
                        {291.599243f, 341.633881f}, {237.599258f, 566.985901f}};
  const auto dirt_pictures = numbered_frames("Laser_Dirt_0%d.png", {1, 2, 3, 4});
  // One index ties picture, point and node together: 0 takes the first picture and dirt[0].
  // kLaserDirt must therefore not exceed the four entries listed.
  for (int i = 0; i < kLaserDirt; ++i) laser_dirt[i] = place_sprite(dirt_pictures[i], dirt[i]);
  // The pulsing starts while the marker is still hidden, so a step only has to switch its
  // visibility.
  auto marker = [this](Vec2 design, engine::Node* parent = nullptr) {
    Sprite* m = place_sprite("dorv_circle.png", design, 0, parent);
    m->set_visible(false);
    keep_pulsing(m, 0.5f);
    return m;
  };
  // Marker i sits on the same design point as dirt piece i, so a step can use one index for both.
  for (int i = 0; i < kLaserDirt; ++i) laser_markers[i] = marker(dirt[i]);

  const Vec2 scratch[2] = {{458.399139f, 494.87323f}, {407.999146f, 593.12677f}};
  const auto scratch_pictures = numbered_frames("Scratch_0%d.png", {1, 2});
  for (int i = 0; i < kScratches; ++i) scratches[i] = place_sprite(scratch_pictures[i], scratch[i]);
  for (int i = 0; i < kScratches; ++i) cream_markers[i] = marker(scratch[i]);
  // The patches have points of their own, a little off the scratches they cover: patch 0 lies 6
  // units left of and about 3.6 below scratch 0. The shared index is what links them.
  const Vec2 patch[2] = {{452.399109f, 491.267578f}, {419.999146f, 595.830933f}};
  const auto patch_pictures = numbered_frames("White_Cream_Apply_0%d.png", {1, 2});
  for (int i = 0; i < kScratches; ++i) {
    cream_patches[i] = place_sprite(patch_pictures[i], patch[i]);
    cream_patches[i]->set_opacity(0);
  }
  const Vec2 hair[3] = {{430.799164f, 414.647949f}, {429.599121f, 301.971893f}, {299.999207f, 512.901428f}};
  const auto hair_pictures = numbered_frames("Back_Hair_0%d.png", {1, 2, 3});
  for (int i = 0; i < 3; ++i) back_hairs[i] = place_sprite(hair_pictures[i], hair[i]);
  const Vec2 drop[5] = {{308.3992f, 279.436768f}, {409.199188f, 358.760651f}, {308.3992f, 465.126801f},
                        {416.399139f, 525.521118f}, {320.3992f, 594.028137f}};
  for (int i = 0; i < 5; ++i) {
    body_drops[i] = place_sprite("Body_Drop.png", drop[i]);
    body_drops[i]->set_opacity(0);
  }
  cream_dirt = place_sprite("Cream_Dirt.png", {358.799225f, 286.64801f});
  makeup_dirt = place_sprite("Make_Up_Dirt.png", {350.39917f, 429.971863f});
  // Both masks are centred on the same point, so they would overlap if they were opaque together.
  lemon_mask = place_sprite("Lemon_Mask_On_Back_Side_Body.png", {355, 407.436707f});
  lemon_mask->set_opacity(0);
  final_cream_mask = place_sprite("Final_Cream_Mask_On_Body.png", {355, 407.436707f});
  final_cream_mask->set_opacity(0);
}

// Everything here hangs on zoom_layer, so it is shown, hidden and moved with that layer. The
// pointer is read only after build_zoom_layer has run.
void BackTreatment::build_zoom() {
  build_zoom_layer();
  engine::Node* z = zoom_layer;
  // Added to finished node positions and not to design points, so it is not scaled by the layout:
  // a hair at y 400 gets its zoom copy at y 450.
  const Vec2 up{0, 50};  // the view shows the back 50 pixels higher
  auto hidden = [this, z](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design, 0, z);
    s->set_visible(false);
    return s;
  };
  zoom_backdrop = place_sprite("Transparent_Bg.png", {384, 512}, 0, z);
  magnifier_frame = place_sprite("Magnify_Use.png", {436.799133f, 389.408508f}, 0, z);
  zoom_spray_mist =
      place_sprite("Zoom_Liquid_Spray_Effect_On_Body.png", {356.39917f, 541.74646f}, 0, z);
  zoom_spray_mist->set_opacity(0);
  const Vec2 spots[5] = {{499.199127f, 676.056274f}, {273.599243f, 660.732361f}, {394.799194f, 508.394379f},
                         {257.999268f, 359.662079f}, {496.799133f, 363.26767f}};
  for (int i = 0; i < 5; ++i) zoom_spots[i] = hidden("CloseNormal.png", spots[i]);
  const auto scratch_pictures = numbered_frames("Scratch_0%d.png", {1, 2});
  for (int i = 0; i < kScratches; ++i) {
    // The empty point is only passing; the next line replaces it with the position of the matching
    // body sprite, so the two views stay in step when a body point is changed.
    zoom_scratches[i] = place_sprite(scratch_pictures[i], {}, 0, z);
    zoom_scratches[i]->set_position(scratches[i]->position() + up);
  }
  const auto hair_pictures = numbered_frames("Back_Hair_0%d.png", {1, 2, 3});
  for (int i = 0; i < 3; ++i) {
    zoom_hairs[i] = place_sprite(hair_pictures[i], {}, 0, z);
    zoom_hairs[i]->set_position(back_hairs[i]->position() + up);
  }
  zoom_cream_dirt = place_sprite("Cream_Dirt.png", {}, 0, z);
  zoom_cream_dirt->set_position(cream_dirt->position() + up);
  zoom_makeup_dirt = place_sprite("Make_Up_Dirt.png", {}, 0, z);
  zoom_makeup_dirt->set_position(makeup_dirt->position() + up);

  // These four points serve the pimples, their markers, the band-aids and both later marker sets.
  // Index i thus names one place on the back throughout, which band_aids_off relies on when it
  // goes from a band-aid to its marker and its pimple.
  const Vec2 pimples[4] = {{500.399109f, 699.492859f}, {227.999237f, 692.281616f},
                           {249.599274f, 417.352173f}, {521.999084f, 423.662048f}};
  auto marker = [this, z](Vec2 design) {
    Sprite* m = place_sprite("dorv_circle.png", design, 0, z);
    m->set_visible(false);
    keep_pulsing(m, 0.5f);
    return m;
  };
  for (int i = 0; i < kSmallPimples; ++i)
    zoom_pimples[i] = place_sprite("Pimple_01.png", pimples[i], 0, z);
  for (int i = 0; i < kSmallPimples; ++i) pimple_markers[i] = marker(pimples[i]);
  const Vec2 big[2] = {{506.399078f, 599.436584f}, {364.799194f, 728.337952f}};
  for (int i = 0; i < kBigPimples; ++i)
    zoom_big_pimples[i] = place_sprite("Big_Pimple.png", big[i], 0, z);
  for (int i = 0; i < kBigPimples; ++i) big_pimple_markers[i] = marker(big[i]);
  // The band-aids exist from the start but stay hidden on top of their pimples' points until a
  // step shows them.
  for (int i = 0; i < kSmallPimples; ++i)
    zoom_band_aids[i] = hidden("Band_Aid_Button.png", pimples[i]);
  for (int i = 0; i < kSmallPimples; ++i) band_aid_markers[i] = marker(pimples[i]);
  // A second marker set on the same points lets the cotton and band-aid markers be switched
  // separately.
  for (int i = 0; i < kSmallPimples; ++i) cotton_markers[i] = marker(pimples[i]);
}

// Most tools come as a pair: a parked button for the tray and a hidden sprite for the hand. The
// two are separate nodes, so a step that swaps one for the other has to handle both.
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

  // The sprite is hidden but already has its point, so showing it without moving it first makes it
  // appear there.
  auto in_hand = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
    s->set_visible(false);
    return s;
  };
  // An x of 2000 is far to the right of the scene, whose backdrop is centred on 384, so the laser
  // has to be moved as well as shown.
  laser_use = in_hand("Laser_Machine_Use.png", {2000, 410.14093f});
  // As a child of the laser it follows every move, and its position is measured in the laser's own
  // space. It has its own visibility, so showing the laser does not switch the light on.
  laser_light = laser_use->add_child(Sprite::create("Laser_Machine_Light.png"), 0);
  laser_light->set_position({-35, 106.366425f});
  laser_light->set_visible(false);
  lemon_brush_use = in_hand("lemon_Brush_Use.png", kLemonBrushHome);
  final_brush_use = in_hand("fincrem_Brush_Use.png", kFinalBrushHome);
  towel_use = in_hand("Towel_Use.png", {117.599304f, 265.915619f});
  spray_use = in_hand("Liquid_Spray_Use_02.png", {111.599312f, 357.859222f});
  // Attached to the spray sprite, so the mist travels with the bottle and its point is relative to
  // it.
  spray_particle = add_particles("spraynew.plist", {29.99938f, 177.577637f}, 100, spray_use);
  pimple_remover_use = in_hand("Pimple_Remover_Use.png", {115.199341f, 269.521271f});
  cotton_use = in_hand("Cotton_Use.png", {115.199341f, 269.521271f});
  band_aid_use = in_hand("Band_Aid_Button.png", {113.999329f, 265.014252f});
  big_pimple_remover_use = in_hand("Big_Pimple_Remover_Use.png", {110.39933f, 277.633942f});
  white_cream_use = in_hand("White_Cream_Use.png", {110.39933f, 277.633942f});
  razor_particle = add_particles("hairCombingOrange.plist", {385, 345}, 100);
  razor_use = in_hand("Razor_Use.png", {130.799332f, 271.324036f});
  // Unlike the other tools for the hand, the razor is also shifted by the parking distance, so
  // whatever brings it in has to make up for kPark. The shift is applied to the finished position
  // and so is not scaled.
  razor_use->set_position(razor_use->position() + Vec2{-spa::kPark, 0});
  shower_button = add_parked("Shower_Button.png", {100.799347f, 283.042358f});
  shower_particle = add_particles("hand_spa_shower.plist", {}, 0);
  shower_use = in_hand("Shower_Use.png", {200, 500});
}

void BackTreatment::start_play() {
  // spawn runs both parts at once, so the panel sound starts together with the slide and not after
  // it.
  laser_button->run_action(act::spawn(
      {act::move_by(1, {spa::kPark, 0}),
       act::call([] { engine::audio().play_effect(spa::kPanelCome); })}));
  tool_tray->run_action(act::move_by(1, {spa::kPark, 0}));
  handaction_after(1, kLaserToSpot);
  // The step is set after the same 1 s that the slides take, so the laser's pick-up row cannot
  // match a touch while the button is still coming in.
  set_step_after(1, kLaser);
}

// ---- touch ------------------------------------------------------------------------

void BackTreatment::step_began() {
  // Handled apart from the table because one touch may take off several band-aids, while the loop
  // below stops at its first match.
  if (step_no == kBandAidsOff) {
    band_aids_off();
    return;
  }
  // The first row for the current step wins, so a second row with the same step would never be
  // reached. With no matching row the touch does nothing here.
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step == step_no) {
      pick_up(p);
      return;
    }
  }
}

void BackTreatment::step_moved() {
  // There is no early exit, so several blocks can work in one move. step_no is read afresh for
  // each row: if a block advances the step, later rows of the new step can run in the same move,
  // which makes the row order matter.
  for (const MoveBlock& b : move_blocks_) {
    if (step_no == b.step && is_dragged(b.held)) (this->*b.work)();
  }
}

void BackTreatment::step_ended() {
  // Every row is offered whatever the step; which tools really go back is left to send_home.
  for (const spa::ReturnHome& r : returns_) send_home(r);
}

void BackTreatment::band_aids_off() {
  // Overlapping band-aids all come off under one touch.
  for (int i = 0; i < kSmallPimples; ++i) {
    Sprite* aid = zoom_band_aids[i];
    // Together with mark_held below, this keeps a band-aid that is already falling from being
    // taken and counted a second time.
    if (!is_free(aid) || !nav::hits(aid, touch_point)) continue;
    handaction(spa::kHintOff);
    engine::audio().play_effect("band_aid_remove.mp3");
    mark_held(aid);
    band_aid_markers[i]->set_visible(false);
    // The band-aid drops 1000 units in one second and is hidden only after that, so it is still
    // visible while it falls.
    aid->run_action(act::sequence({act::move_by(1, {0, -1000}), act::hide()}));
    // Counted per band-aid, not per touch: two that overlap raise the count from 1 to 3 in a
    // single call.
    ++band_aid_off_count;
    // Copied into the callback because it runs half a second later. The pimple's position is used
    // since the band-aid itself has left its place by then.
    const Vec2 where = zoom_pimples[i]->position();
    after(0.5f, [this, where] { done_burst({.sound = "Change_Sound.mp3", .file = "plimsor.plist"}, where); });
    // Timed to the end of the 1 s fall and asked for once per band-aid removed.
    handaction_after(1, kBandAidsOffCheck);
  }
}

// The base class lists its state first and the counters of this screen follow. A new counter has
// to be added here as well to appear in the list.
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
