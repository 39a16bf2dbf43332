#include "game/spa/Backmassageview.h"

#include "engine/assets.h"
#include "engine/audio.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using spa::Burst;
using spa::Cue;
namespace act = engine::act;

namespace {

spa::Gesture turned(float degrees, Vec2 from, Vec2 to) {
  spa::Gesture g = spa::drag(from, to);
  g.rotation = degrees;
  return g;
}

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
  c.gestures = {
      spa::drag({124.80f, 286.65f}, {368.40f, 375.89f}),         // 1 the tube onto the back
      turned(-150, {408.00f, 156.85f}, {658.80f, 157.75f}),      // 2 the slider knob
      spa::tap({118.80f, 438.08f}, {0, 40}),                     // 3 tap a bottle on the tray
      turned(0, {613.20f, 489.46f}, {259.20f, 616.56f}),         // 4 an ingredient into the pop-up
      turned(0, {636.00f, 581.41f}, {255.60f, 609.35f}),         // 5 the beaker
      turned(0, {434.40f, 417.35f}, {249.60f, 663.44f}),         // 6 a cap
      turned(0, {116.40f, 365.07f}, {357.60f, 464.23f}),         // 7 a filled bottle onto the back
      turned(-150, {187.20f, 688.68f}, {315.60f, 688.68f}),      // 8 stirring with the stick
      turned(0, {110.40f, 534.54f}, {154.80f, 374.08f}),         // 9 a brush into its cream
      spa::drag({164.40f, 397.52f}, {368.40f, 434.48f}),         // 10 a loaded brush on the back
  };
  return c;
}

constexpr Vec2 kTubeHome{114.00f, 298.37f};
constexpr Vec2 kBottleHome{116.40f, 348.85f};
constexpr Vec2 kBrushHome{105.60f, 526.42f};
constexpr Vec2 kPotHome{112.80f, 314.59f};
constexpr Vec2 kLoadedBrushRest{187.20f, 418.25f};
constexpr Vec2 kBrushDone{139.20f, 370.48f};
constexpr Vec2 kTrayHome{115.20f, 259.61f};
// The tube squeezes in a circle over the back.
constexpr Vec2 kSqueeze[4] = {{286.80f, 463.32f}, {273.60f, 448.00f}, {238.80f, 455.21f},
                              {248.40f, 473.24f}};
// Where a bottle's three drops land on the back.
constexpr Vec2 kBackDrops[3] = {{357.60f, 290.25f}, {357.60f, 365.07f}, {357.60f, 443.49f}};

const Burst kProductDone{.sound = "coloring_selected.mp3",
                         .file = "progressDone.plist",
                         .at = {355.20f, 416.45f},
                         .scale = 0.8f};

}  // namespace

Sprite* Backmassageview::hide(Sprite* s) {
  s->set_visible(false);
  return s;
}

Sprite* Backmassageview::clear(Sprite* s) {
  s->set_opacity(0);
  return s;
}

Backmassageview::Backmassageview() : SpaScreen(massage_config()) {}

// ---- scene ------------------------------------------------------------------------

void Backmassageview::build_scene() {
  engine::Assets::instance().map_name(kSpoonButtonPicture, "Spoon_Button.png");
  build_back();
  build_products();
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  make_tables();
}

void Backmassageview::build_back() {
  background = add_sprite("backspaBg.png", {384, 512});
  girl_body = add_sprite("Girl_Body_Animation_01.png", {384, 512});
  eye_blink = add_sprite("Eye_Blink_Animation_01.png", {421.20f, 778.82f});
  animate_girl(girl_body, eye_blink);
  blanket = add_sprite("Blanket.png", {385.20f, 110.87f});
  const Vec2 rub[5] = {{310.80f, 289.35f}, {416.40f, 355.15f}, {356.40f, 418.25f},
                       {285.60f, 490.37f}, {409.20f, 526.42f}};
  for (const Vec2& p : rub) rub_spots.push_back(hide(add_sprite("CloseNormal.png", p)));
  const float spine_y[5] = {530, 440, 380, 310, 250};
  for (int i = 0; i < 5; ++i) spine_spots[i] = hide(add_sprite("CloseNormal.png", {360, spine_y[i]}));
}

void Backmassageview::build_products() {
  const Vec2 up30{0, 30};
  body_cream = clear(add_sprite("Pink_Cream_On_Body.png", {361.20f, 374.08f}));
  cream_mask = clear(add_sprite("Pink_Cream_Mask_01.png", {366.00f, 378.59f}));
  pink_potion_mask = clear(add_sprite("Pink_Liquid_Mask_01.png", {366.00f, 378.59f}));
  pink_potion_mask->set_position(pink_potion_mask->position() + up30);
  yellow_potion_mask = clear(add_sprite("Yellow_Liquid_Mask.png", {366.00f, 378.59f}));
  yellow_potion_mask->set_position(yellow_potion_mask->position() + up30);
  p_cream_mask = clear(add_sprite("P_Cream_Mask.png", {361.20f, 390.31f}));
  g_cream_mask = clear(add_sprite("G_Cream_Mask.png", {361.20f, 390.31f}));

  tool_tray = add_parked("Plate.png", kTrayHome);
  cream_tube = add_parked("Pink_Massage_Cream_Button.png", kTubeHome);
  cream_tube_in_hand = hide(add_sprite("Pink_Massage_Cream_Use.png", {267.60f, 469.63f}));
  tube_cream_blob = hide(cream_tube_in_hand->add_child(Sprite::create("Pink_Cream.png"), 0));
  tube_cream_blob->set_position({162.00f, 0.000264f});

  // The slider waits 300 px below its place.
  auto slider = std::make_unique<engine::Layer>();
  slider->set_position({0, -300});
  massage_slider = add_child(std::move(slider), 0);
  slider_bar = add_sprite("Massage_Hint_Down_Part.png", {535, 105}, 0, massage_slider);
  slider_knob = add_sprite("Massage_Hint_Up_Part.png", {415, 105}, 0, massage_slider);

  potion_bottle_1 = add_parked("Empty_Bottle.png", kBottleHome);
  build_beaker_popup();
  for (auto& d : pink_drops) {
    d = add_sprite("Pink_Drop_Dark.png", {357.60f, 472.34f});
    d->set_scale(0);
  }
  pour_bottle_1 = hide(add_sprite("Pink_Liquid_Bottle_Use.png", {432.00f, 481.35f}));
  potion_bottle_2 = add_parked("Empty_Bottle.png", kBottleHome);
  build_bottle_popup();
  for (auto& d : yellow_drops) {
    d = add_sprite("Yellow_Drop.png", {357.60f, 472.34f});
    d->set_scale(0);
  }
  pour_bottle_2 = hide(add_sprite("Yellow_Liquid_Bottle_Use.png", {262.80f, 496.68f}));
  yellow_on_body = clear(add_sprite("Yellow_Drop_On_Body.png", {361.20f, 374.08f}));

  const char* hands[5] = {"Hand_02.png", "Hand_03.png", "Hand_04.png", "Hand_05.png", "Hand_06.png"};
  for (int i = 0; i < 5; ++i)
    massage_hands[i] = hide(add_sprite(hands[i], i < 4 ? Vec2{360, 325} : Vec2{360, 250}));
  massage_probe = hide(add_sprite("CloseNormal.png", {360, 250}));
  massage_probe->set_scale(1.5f * layout().s);

  p_brush = add_parked("P_Brush_Button.png", kBrushHome);
  p_cream = add_parked("P_Cream_Button.png", kPotHome);
  p_brush_loaded = hide(add_sprite("P_Brush_Use.png", kLoadedBrushRest));
  g_brush = add_parked("G_Brush_Button.png", kBrushHome);
  g_cream = add_parked("G_Cream_Button.png", kPotHome);
  g_brush_loaded = hide(add_sprite("G_Brush_Use.png", kLoadedBrushRest));
}

void Backmassageview::start_play() {
  run_cues({{.node = cream_tube,
             .action = act::move_by(1, {spa::kPark, 0}),
             .sound = spa::kPanelCome},
            {.node = tool_tray, .action = act::move_by(1, {spa::kPark, 0})}});
  handaction_after(1, kTubeOntoBack);
  set_step_after(1, kCreamTube);
}

// ---- tables -------------------------------------------------------------------------

void Backmassageview::make_tables() {
  stages_ = {
      {.first_pass = kStage1,
       .mask = cream_mask,
       .worn = {body_cream},
       .last_hand = 3,
       .next_tools = {potion_bottle_1},
       .next_ready = kOpenBeaker,
       .next_hint = kTapBottle},
      {.first_pass = kStage2,
       .mask = pink_potion_mask,
       .worn = {pink_drops.begin(), pink_drops.end()},
       .last_hand = 3,
       .next_tools = {potion_bottle_2},
       .next_ready = kOpenBottle,
       .next_hint = kTapBottle},
      {.first_pass = kStage3,
       .mask = yellow_potion_mask,
       .worn = {yellow_on_body, yellow_drops[0], yellow_drops[1], yellow_drops[2]},
       .last_hand = 3,
       .next_tools = {p_brush, p_cream},
       .next_ready = kPBrushDip,
       .next_hint = kBrushIntoCream},
      {.first_pass = kStage4,
       .mask = p_cream_mask,
       .last_hand = 3,
       .next_tools = {g_brush, g_cream},
       .next_ready = kGBrushDip,
       .next_hint = kBrushIntoCream},
      {.first_pass = kStage5,
       .mask = g_cream_mask,
       .last_hand = 4,
       .next_ready = kFinaleShown,
       .next_hint = kFinale},
  };

  auto row = [](int step, Sprite* tool, const char* sound, const char* loop = nullptr,
                int* loop_id = nullptr) {
    return spa::PickUp{.step = step,
                       .tool = tool,
                       .hides_tool = false,
                       .loop = loop,
                       .loop_id = loop_id,
                       .sound = sound};
  };
  auto empty_bottle = [&](int step, Sprite* bottle) {
    spa::PickUp p = row(step, bottle, spa::kPickUp);
    p.free_opacity = kBottleEmpty;
    p.held_opacity = kBottleFilled;  // through its pop-up, which fills it
    return p;
  };
  auto ready_bottle = [&](int step, Sprite* bottle) {
    spa::PickUp p = row(step, bottle, "button_tap.mp3");
    p.free_opacity = kBottleFilled;
    p.held_opacity = kBottleCarried;
    return p;
  };
  const char* tap = "button_tap.mp3";
  began_ = {
      {.pick = row(kCreamTube, cream_tube, spa::kPickUp, "cream.mp3", &tube_sound_id)},
      {.pick = empty_bottle(kOpenBeaker, potion_bottle_1),
       .then = [this] { open_popup(beaker_popup, oil_button, kOil); }},
      {.pick = row(kOil, oil_button, tap, "pour_milk.mp3", &pour_sound_id)},
      {.pick = row(kPinkLiquid, pink_button, tap)},
      {.pick = row(kSpoonButton, spoon_button, tap)},
      {.pick = row(kSpoonStir, spoon, tap, "mix.mp3", &mix_sound_id)},
      {.pick = row(kBeakerPour, beaker_front, tap, "pour_milk.mp3", &pour_sound_id)},
      {.pick = row(kFirstCap, first_cap, tap)},
      {.pick = row(kBeakerClose, beaker_close, spa::kPickUp),
       .then =
           [this] {
             close_popup(beaker_popup, potion_bottle_1, "Pink_Liquid_Bottle_Buttonmasage.png",
                         kPinkBottle);
           }},
      {.pick = ready_bottle(kPinkBottle, potion_bottle_1)},
      {.pick = empty_bottle(kOpenBottle, potion_bottle_2),
       .then = [this] { open_popup(bottle_popup, liquid_buttons[0], kLiquid1); }},
      {.pick = row(kLiquid1, liquid_buttons[0], tap)},
      {.pick = row(kLiquid2, liquid_buttons[1], tap)},
      {.pick = row(kLiquid3, liquid_buttons[2], tap)},
      {.pick = row(kStickStir, stick, spa::kPickUp, "mix.mp3", &mix_sound_id)},
      {.pick = row(kSecondCap, second_cap, tap)},
      {.pick = row(kBottleClose, bottle_close, spa::kPickUp),
       .then =
           [this] {
             close_popup(bottle_popup, potion_bottle_2, "Yellow_Liquid_Bottle_Button.png",
                         kYellowBottle);
           }},
      {.pick = ready_bottle(kYellowBottle, potion_bottle_2)},
      {.pick = row(kPBrushDip, p_brush, spa::kPickUp)},
      {.pick = row(kPBrushRub, p_brush_loaded, spa::kPickUp, "brush_brushing_hair.mp3",
                   &brush_sound_id)},
      {.pick = row(kGBrushDip, g_brush, spa::kPickUp)},
      {.pick = row(kGBrushRub, g_brush_loaded, spa::kPickUp, "brush_brushing_hair.mp3",
                   &brush_sound_id)},
  };

  auto hint = [](int n) { return [n] { return n; }; };
  auto home = [&](Sprite* tool, Vec2 place, int n, int* loop = nullptr) {
    return spa::ReturnHome{.tested = tool, .loop_id = loop, .home = place, .hint = hint(n)};
  };
  auto bottle_home = [&](Sprite* bottle) {
    spa::ReturnHome r = home(bottle, kBottleHome, 7);
    r.held_opacity = kBottleCarried;
    r.free_opacity = kBottleFilled;
    return r;
  };
  const Vec2 ingredient_home{610.80f, 484.96f};
  const Vec2 cap_home{424.80f, 407.44f};
  // A let-go stops the tool's loop even where it has never sounded (the
  // tube, the oil, the beaker): a paused loop would keep its channel taken
  // for good, and enough let-gos would leave no channel for other sounds.
  returns_ = {
      home(cream_tube, kTubeHome, 1, &tube_sound_id),
      bottle_home(potion_bottle_1),
      bottle_home(potion_bottle_2),
      home(p_brush, kBrushHome, 9),
      home(g_brush, kBrushHome, 9),
      home(p_brush_loaded, kLoadedBrushRest, 10, &brush_sound_id),
      home(g_brush_loaded, kLoadedBrushRest, 10, &brush_sound_id),
      home(oil_button, {607.20f, 524.62f}, 4, &pour_sound_id),
      home(pink_button, ingredient_home, 4),
      home(spoon_button, {614.40f, 517.41f}, 4),
      home(liquid_buttons[0], ingredient_home, 4),
      home(liquid_buttons[1], ingredient_home, 4),
      home(liquid_buttons[2], ingredient_home, 4),
      // The beaker stands 250 px right of where it was built since handaction(102).
      home(beaker_front, Vec2{286.80f, 492.17f} + Vec2{250, 0}, 5, &pour_sound_id),
      home(first_cap, cap_home, 6),
      home(second_cap, cap_home, 6),
  };

  auto fade_in = [](Sprite* s) { return [s] { s->run_action(act::fade_to(4, 255)); }; };
  const Vec2 drops_beaker{255.60f, 659.83f}, drops_bottle{248.40f, 710.31f};
  const Vec2 burst_bottle{248.40f, 509.30f};
  pours_ = {
      {.step = kPinkLiquid,
       .tool = pink_button,
       .target = beaker_mouth,
       .tilted = pink_pour,
       .drops = beaker_drops,
       .drops_from = drops_beaker,
       .liquid = [this] { pink_in_beaker->run_action(act::scale_to(4, layout().s)); },
       .burst_at = {258.00f, 482.25f},
       .next_tool = spoon_button,
       .next_ready = kSpoonButton,
       .hint = kIngredientIntoPopup},
      {.step = kLiquid1,
       .tool = liquid_buttons[0],
       .target = liquid_pours[0],
       .tilted = liquid_pours[0],
       .drops = liquid_drops[0],
       .drops_from = drops_bottle,
       .liquid = fade_in(base_liquid),
       .burst_at = burst_bottle,
       .next_tool = liquid_buttons[1],
       .next_ready = kLiquid2,
       .hint = kIngredientIntoPopup},
      {.step = kLiquid2,
       .tool = liquid_buttons[1],
       .target = liquid_pours[1],
       .tilted = liquid_pours[1],
       .drops = liquid_drops[1],
       .drops_from = drops_bottle,
       .liquid = fade_in(white_liquid),
       .burst_at = burst_bottle,
       .next_tool = liquid_buttons[2],
       .next_ready = kLiquid3,
       .hint = kIngredientIntoPopup},
      {.step = kLiquid3,
       .tool = liquid_buttons[2],
       .target = liquid_pours[2],
       .tilted = liquid_pours[2],
       .drops = liquid_drops[2],
       .drops_from = drops_bottle,
       .liquid = fade_in(yellow_liquid),
       .burst_at = burst_bottle,
       .next_ready = kStickStir,
       .hint = kStirWithStick},
  };
}

// ---- touch ------------------------------------------------------------------------

void Backmassageview::step_began() {
  knob_began();
  for (const Began& b : began_) {
    if (b.pick.step != step_no) continue;
    if (pick_up(b.pick) && b.then) b.then();
    return;
  }
}

void Backmassageview::step_moved() {
  knob_moved();
  popup_moved();
  switch (step_no) {
    case kCreamTube:
      if (is_dragged(cream_tube)) move_cream_tube();
      return;
    case kPinkBottle:
      if (is_carried(potion_bottle_1)) move_bottle(potion_bottle_1);
      return;
    case kYellowBottle:
      if (is_carried(potion_bottle_2)) move_bottle(potion_bottle_2);
      return;
    case kPBrushDip:
      if (is_dragged(p_brush)) move_brush_dip(p_brush, p_cream, p_brush_loaded);
      return;
    case kPBrushRub:
      if (is_dragged(p_brush_loaded)) move_brush_rub(p_brush_loaded, p_cream_mask, p_cream);
      return;
    case kGBrushDip:
      if (is_dragged(g_brush)) move_brush_dip(g_brush, g_cream, g_brush_loaded);
      return;
    case kGBrushRub:
      if (is_dragged(g_brush_loaded)) move_brush_rub(g_brush_loaded, g_cream_mask, g_cream);
      return;
    default:
      return;
  }
}

void Backmassageview::step_ended() {
  knob_ended();
  popup_ended();
  for (const spa::ReturnHome& r : returns_) send_home(r);
}

void Backmassageview::followup(int n) {
  switch (n) {
    case kResetMassage:
      for (Sprite* s : spine_spots) s->set_opacity(255);
      for (Sprite* s : rub_spots) s->set_opacity(255);
      for (int i = 0; i < 5; ++i) {
        massage_hands[i]->set_visible(false);
        massage_hands[i]->set_position(at_point(i < 4 ? Vec2{360, 325} : Vec2{360, 250}));
      }
      return;
    case kBeakerDone:
      beaker_done();
      return;
    case kFinale:
      finale();
      return;
    default:
      return;
  }
}

// ---- products -----------------------------------------------------------------------

void Backmassageview::move_cream_tube() {
  cream_tube->set_position(touch_point);
  if (!cream_tube->bounding_box().intersects(body_cream->bounding_box())) return;
  handaction(spa::kHintOff);
  mark_done(cream_tube);
  step_no = kCreamTube + 1;
  engine::audio().resume_effect(tube_sound_id);

  // It squeezes for 2 s, shows again where it reached the cream, then leaves.
  cream_tube->set_visible(false);
  cream_tube_in_hand->set_visible(true);
  tube_cream_blob->set_visible(true);
  tube_cream_blob->run_action(act::sequence({act::delay(2), act::hide()}));
  body_cream->run_action(act::fade_to(2, 255));
  std::vector<engine::Action> circle;
  for (int round = 0; round < 2; ++round)
    for (const Vec2& p : kSqueeze) circle.push_back(act::move_to(0.25f, at_point(p)));
  circle.push_back(act::hide());
  cream_tube_in_hand->run_action(act::sequence(std::move(circle)));

  const int loop = tube_sound_id;
  run_cues({
      Cue::then(2, [loop] { engine::audio().stop_effect(loop); }),
      {.seconds = 2,
       .node = cream_tube,
       .action = act::sequence({act::show(), act::move_to(0.5f, at_point(kTubeHome))}),
       .sound = spa::kToolBack},
      {.seconds = 2.5f,
       .node = cream_tube,
       .action = act::move_to(1, at_point(kTubeHome) - Vec2{spa::kPark, 0}),
       .sound = spa::kToolBack},
      {.seconds = 2.5f, .node = tool_tray, .action = act::move_by(1, {-spa::kPark, 0})},
      Cue::then(3,
                [this] {
                  done_burst({.sound = "coloring_selected.mp3",
                              .file = "newParticles_2.plist",
                              .at = {355.20f, 416.45f},
                              .scale = 0.8f});
                }),
  });
  praise_after(2);
  arm_stage(3.5f, kStage1);
}

void Backmassageview::move_bottle(Sprite* bottle) {
  const bool pink = bottle == potion_bottle_1;
  bottle->set_position(touch_point);
  // The yellow target is a drop at scale 0: the bottle must cover its point.
  Sprite* target = pink ? pour_bottle_1 : yellow_drops[0];
  if (!bottle->bounding_box().intersects(target->bounding_box())) return;
  Sprite* pouring = pink ? pour_bottle_1 : pour_bottle_2;
  const auto& drops = pink ? pink_drops : yellow_drops;
  bottle->set_opacity(kBottleUsed);
  step_no = (pink ? kPinkBottle : kYellowBottle) + 1;
  bottle->set_visible(false);
  bottle->set_position(at_point(kBottleHome));
  pouring->set_visible(true);
  if (!pink) yellow_on_body->run_action(act::fade_to(3, 255));

  std::vector<Cue> cues;
  for (int i = 0; i < 3; ++i) {
    cues.push_back({.seconds = 0.5f + i,
                    .node = drops[i],
                    .action = act::sequence({act::scale_to(0.5f, layout().s),
                                             act::move_to(0.5f, at_point(kBackDrops[i]))}),
                    .sound = "drop.mp3"});
  }
  cues.push_back({.seconds = 3,
                  .node = pouring,
                  .action = act::sequence({act::move_to(0.5f, at_point(kBottleHome)), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = bottle,
                  .action = act::sequence(
                      {act::show(), act::move_to(1, at_point(kBottleHome) - Vec2{spa::kPark, 0})}),
                  .sound = spa::kToolBack});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, {-spa::kPark, 0})});
  cues.push_back(Cue::then(3.5f, [this] { done_burst(kProductDone); }));
  run_cues(cues);
  arm_stage(3.5f, pink ? kStage2 : kStage3);
}

void Backmassageview::move_brush_dip(Sprite* brush, Sprite* pot, Sprite* loaded) {
  brush->set_position(touch_point);
  const int dip = step_no;
  // The brush button stays hidden at the pot.
  if (!drop(brush, {.target = pot, .busy = dip + 1})) return;
  loaded->set_position(at_point(kLoadedBrushRest));
  loaded->set_visible(true);
  bar_come_after(0.2f);
  burst_at(0.5f, {.sound = "Change_Sound.mp3", .file = "newParticles_3.plist"}, pot->position());
  set_step_after(0.5f, dip + 2);
  handaction_after(0.5f, kBrushOntoBack);
}

void Backmassageview::move_brush_rub(Sprite* loaded, Sprite* mask, Sprite* pot) {
  loaded->set_position(touch_point);
  const bool done = rub({.spots = rub_spots,
                         .sound_id = &brush_sound_id,
                         .on_hit = [mask](int) { mask->set_opacity(mask->opacity() + 1); }});
  if (!done) return;
  const int rubbed = step_no;
  rub_complete(rubbed + 1, loaded, &brush_sound_id, [mask] { mask->set_opacity(255); });
  // The brush rests a moment, then leaves 500 px left of where the finger was.
  tool_finish({.in_hand = loaded,
               .rest_point = kBrushDone,
               .return_sound = spa::kReturnTool,
               .burst = kProductDone,
               .bar_goes = true,
               .leaving = {pot},
               .leave_at = 1});
  arm_stage(3.5f, rubbed + 2);
}

// ---- timing ------------------------------------------------------------------------

void Backmassageview::slide_in(Node* tool, float at_seconds, float move_seconds) {
  run_cues({{.seconds = at_seconds,
             .node = tool,
             .action = act::move_by(move_seconds, {-spa::kPark, 0}),
             .sound = spa::kPanelCome}});
}

void Backmassageview::burst_at(float seconds, const Burst& b, Vec2 raw_at) {
  after(seconds, [this, b, raw_at] { done_burst(b, raw_at); });
}

void Backmassageview::list_probes(std::vector<const engine::Node*>& probes) const {
  SpaScreen::list_probes(probes);
  probes.push_back(massage_probe);
}

void Backmassageview::list_state(PlayState& state) const {
  SpaScreen::list_state(state);
  state.add("slider_state", slider_state);
}
