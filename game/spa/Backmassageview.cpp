// Backmassageview: its configuration, its scene and the dispatch of touches
// to the step blocks. Its tables are in massage_data.cpp, the product steps in
// massage_steps.cpp, the slider and the pop-ups in their own files.
#include "game/spa/Backmassageview.h"

#include "engine/assets.h"
#include "engine/audio.h"
#include "game/spa/massage_common.h"

using namespace massage_parts;

namespace {

// Writes the rotation even when `degrees` is 0, so turned(0, ...) replaces whatever angle
// spa::drag gave the gesture; plain spa::drag keeps that angle.
spa::Gesture turned(float degrees, Vec2 from, Vec2 to) {
  spa::Gesture g = spa::drag(from, to);
  g.rotation = degrees;
  return g;
}

// Runs before the base class is constructed, so it works from constants alone and must not need
// the screen object.
spa::SpaConfig massage_config() {
  spa::SpaConfig c;
  c.next_screen = "BathView";
  c.icon_point = {520, 940};
  c.preload = {"panel_come.mp3", "tool_back_to_place.mp3", "coloring_selected.mp3",
               "Change_Sound.mp3", "cheer_Zephrin_Moxelle.mp3", "button.mp3", "cream.mp3",
               "pop_up_open.mp3", "button_tap.mp3", "pour_milk.mp3", "mix.mp3",
               "close_popup.mp3", "brush_brushing_hair.mp3", "return_tool.mp3", "drop.mp3",
               "button_touch.mp3",
               // the praise voices but "great.mp3"
               "Amazing.mp3", "awesome.mp3", "perfect.mp3", "Fantastic.mp3", "welldone.mp3",
               "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
               "Excellent.mp3"};
  c.bar_place = {717.60f, 475.04f};
  using H = Backmassageview;
  // handaction(n) shows gestures[n - 1], so kTubeOntoBack (1) has to end up at index 0 and
  // kBrushOntoBack (10) at index 9. A new Hint value needs a row here.
  c.gestures = spa::by_hint({
      {H::kTubeOntoBack, spa::drag({124.80f, 286.65f}, {368.40f, 375.89f})},
      {H::kSlideKnob, turned(-150, {408.00f, 156.85f}, {658.80f, 157.75f})},
      {H::kTapBottle, spa::tap({118.80f, 438.08f}, {0, 40})},
      {H::kIngredientIntoPopup, turned(0, {613.20f, 489.46f}, {259.20f, 616.56f})},
      {H::kBeakerIntoPopup, turned(0, {636.00f, 581.41f}, {255.60f, 609.35f})},
      {H::kCapOn, turned(0, {434.40f, 417.35f}, {249.60f, 663.44f})},
      {H::kBottleOntoBack, turned(0, {116.40f, 365.07f}, {357.60f, 464.23f})},
      {H::kStirWithStick, turned(-150, {187.20f, 688.68f}, {315.60f, 688.68f})},
      {H::kBrushIntoCream, turned(0, {110.40f, 534.54f}, {154.80f, 374.08f})},
      {H::kBrushOntoBack, spa::drag({164.40f, 397.52f}, {368.40f, 434.48f})},
  });
  return c;
}

}  // namespace

// Switches the visible flag and leaves the opacity as it is, so set_visible(true) brings the
// sprite back.
Sprite* Backmassageview::hide(Sprite* s) {
  s->set_visible(false);
  return s;
}

// The sprite stays visible at opacity 0, so raising the opacity is enough to bring it in.
Sprite* Backmassageview::clear(Sprite* s) {
  s->set_opacity(0);
  return s;
}

Backmassageview::Backmassageview() : SpaScreen(massage_config()) {}

// ---- scene ------------------------------------------------------------------------

void Backmassageview::build_scene() {
  // Registered before the first sprite is made, because the build functions below ask for pictures
  // by name.
  engine::Assets::instance().map_name(kSpoonButtonPicture, "Spoon_Button.png");
  build_back();
  build_products();
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  // Comes last: the tables hold plain pointers to sprites, which are null until the build
  // functions have run.
  make_tables();
}

void Backmassageview::build_back() {
  background = place_sprite("backspaBg.png", {384, 512});
  girl_body = place_sprite("Girl_Body_Animation_01.png", {384, 512});
  eye_blink = place_sprite("Eye_Blink_Animation_01.png", {421.20f, 778.82f});
  animate_girl(girl_body, eye_blink);
  blanket = place_sprite("Blanket.png", {385.20f, 110.87f});
  const Vec2 rub[5] = {{310.80f, 289.35f}, {416.40f, 355.15f}, {356.40f, 418.25f},
                       {285.60f, 490.37f}, {409.20f, 526.42f}};
  for (const Vec2& p : rub) rub_spots.push_back(hide(place_sprite("CloseNormal.png", p)));
  // Index 0 is the top spot and index 4 the lowest; 250 is also the height at which the probe and
  // the fifth hand start.
  const float spine_y[5] = {530, 440, 380, 310, 250};
  for (int i = 0; i < 5; ++i)
    spine_spots[i] = hide(place_sprite("CloseNormal.png", {360, spine_y[i]}));
}

void Backmassageview::build_products() {
  const Vec2 up30{0, 30};
  body_cream = clear(place_sprite("Pink_Cream_On_Body.png", {361.20f, 374.08f}));
  cream_mask = clear(place_sprite("Pink_Cream_Mask_01.png", {366.00f, 378.59f}));
  pink_potion_mask = clear(place_sprite("Pink_Liquid_Mask_01.png", {366.00f, 378.59f}));
  // Added to the placed position, so these are 30 screen pixels at every layout scale. At a
  // vertical scale of 2, design 378.59 lands at 757.18 and is raised to 787.18.
  pink_potion_mask->set_position(pink_potion_mask->position() + up30);
  yellow_potion_mask = clear(place_sprite("Yellow_Liquid_Mask.png", {366.00f, 378.59f}));
  yellow_potion_mask->set_position(yellow_potion_mask->position() + up30);
  p_cream_mask = clear(place_sprite("P_Cream_Mask.png", {361.20f, 390.31f}));
  g_cream_mask = clear(place_sprite("G_Cream_Mask.png", {361.20f, 390.31f}));

  tool_tray = add_parked("Plate.png", kTrayHome);
  // Parked tools stand kPark short of their home along x, so a move by +kPark, as in start_play,
  // brings them exactly home.
  cream_tube = add_parked("Pink_Massage_Cream_Button.png", kTubeHome);
  cream_tube_in_hand = hide(place_sprite("Pink_Massage_Cream_Use.png", {267.60f, 469.63f}));
  // As a child the blob travels with the tube in hand, and its position is in the tube's own
  // coordinates. It has a visible flag of its own, so showing the tube does not show the blob.
  tube_cream_blob = hide(cream_tube_in_hand->add_child(Sprite::create("Pink_Cream.png"), 0));
  tube_cream_blob->set_position({162.00f, 0.000264f});

  // The slider waits 300 px below its place.
  auto slider = std::make_unique<engine::Layer>();
  slider->set_position({0, -300});
  massage_slider = add_child(std::move(slider), 0);
  slider_bar = place_sprite("Massage_Hint_Down_Part.png", {535, 105}, 0, massage_slider);
  // The knob starts left of the bar's middle (415 against 535), because a pass is dragged to the
  // right, as the kSlideKnob hint shows.
  slider_knob = place_sprite("Massage_Hint_Up_Part.png", {415, 105}, 0, massage_slider);

  potion_bottle_1 = add_parked("Empty_Bottle.png", kBottleHome);
  build_beaker_popup();
  // The reference matters: the loop fills the member array itself. At scale 0 the drops cannot be
  // seen, though they count as visible.
  for (auto& d : pink_drops) {
    d = place_sprite("Pink_Drop_Dark.png", {357.60f, 472.34f});
    d->set_scale(0);
  }
  pour_bottle_1 = hide(place_sprite("Pink_Liquid_Bottle_Use.png", {432.00f, 481.35f}));
  // Shares its home with the first bottle, so the first must be out of the way before this one
  // slides in. The P and G brushes and their pots share homes in the same way.
  potion_bottle_2 = add_parked("Empty_Bottle.png", kBottleHome);
  build_bottle_popup();
  for (auto& d : yellow_drops) {
    d = place_sprite("Yellow_Drop.png", {357.60f, 472.34f});
    d->set_scale(0);
  }
  pour_bottle_2 = hide(place_sprite("Yellow_Liquid_Bottle_Use.png", {262.80f, 496.68f}));
  yellow_on_body = clear(place_sprite("Yellow_Drop_On_Body.png", {361.20f, 374.08f}));

  const char* hands[5] = {"Hand_02.png", "Hand_03.png", "Hand_04.png", "Hand_05.png", "Hand_06.png"};
  for (int i = 0; i < 5; ++i)
    massage_hands[i] = hide(place_sprite(hands[i], i < 4 ? Vec2{360, 325} : Vec2{360, 250}));
  massage_probe = hide(place_sprite("CloseNormal.png", {360, 250}));
  // set_scale replaces the whole scale, so the layout's own factor has to be multiplied in: with s
  // at 2 the probe gets 3.
  massage_probe->set_scale(1.5f * layout().s);

  p_brush = add_parked("P_Brush_Button.png", kBrushHome);
  p_cream = add_parked("P_Cream_Button.png", kPotHome);
  p_brush_loaded = hide(place_sprite("P_Brush_Use.png", kLoadedBrushRest));
  g_brush = add_parked("G_Brush_Button.png", kBrushHome);
  g_cream = add_parked("G_Cream_Button.png", kPotHome);
  g_brush_loaded = hide(place_sprite("G_Brush_Use.png", kLoadedBrushRest));
}

void Backmassageview::start_play() {
  // Tube and tray slide in together; the sound hangs on the tube's cue alone, so it is started
  // once.
  run_cues({{.node = cream_tube,
             .action = act::move_by(1, {spa::kPark, 0}),
             .sound = spa::kPanelCome},
            {.node = tool_tray, .action = act::move_by(1, {spa::kPark, 0})}});
  handaction_after(1, kTubeOntoBack);
  // The step opens when the one second slide is over, so the tube's row does not answer while the
  // tube is still moving.
  set_step_after(1, kCreamTube);
}

// ---- touch ------------------------------------------------------------------------

void Backmassageview::step_began() {
  knob_began();
  for (const Began& b : began_) {
    // The first row of the current step ends the search, whether or not its tool was hit. A second
    // row for the same step would therefore not be reached.
    if (b.pick.step != step_no) continue;
    // `then` may be empty, and calling an empty std::function throws, hence the test.
    if (pick_up(b.pick) && b.then) b.then();
    return;
  }
}

void Backmassageview::step_moved() {
  knob_moved();
  popup_moved();
  // step_no is read after the slider and the pop-ups have had the move, so a change they make
  // already counts here. Pop-up steps, massage passes and busy values fall through to default.
  switch (step_no) {
    case kCreamTube:
      if (is_dragged(cream_tube)) move_cream_tube();
      return;
    case kPinkBottle:
      // Bottles keep their own states in their opacity, so the test is for kBottleCarried (253);
      // one waiting at kBottleFilled (254) stays put.
      if (is_carried(potion_bottle_1)) move_bottle(potion_bottle_1);
      return;
    case kYellowBottle:
      if (is_carried(potion_bottle_2)) move_bottle(potion_bottle_2);
      return;
    case kPBrushDip:
      if (is_dragged(p_brush)) move_brush_dip(p_brush, p_cream, p_brush_loaded);
      return;
    case kGBrushDip:
      if (is_dragged(g_brush)) move_brush_dip(g_brush, g_cream, g_brush_loaded);
      return;
    default:
      return;
  }
}

void Backmassageview::step_ended() {
  knob_ended();
  popup_ended();
  // No step is tested: each row goes to send_home at every release.
  for (const spa::ReturnHome& r : returns_) send_home(r);
}

void Backmassageview::list_probes(std::vector<const engine::Node*>& probes) const {
  // The base class's probes go in first; leaving out this call would drop them from the list.
  SpaScreen::list_probes(probes);
  probes.push_back(massage_probe);
}

void Backmassageview::list_state(PlayState& state) const {
  SpaScreen::list_state(state);
  state.add("slider_state", slider_state);
}
