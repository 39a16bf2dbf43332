// Backspaview: its configuration, its scene, its tables and the dispatch of
// touches to the step blocks. The blocks themselves are in backspa_steps.cpp.
#include "game/spa/Backspaview.h"

#include <optional>

#include "engine/audio.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using spa::step_opacity;
namespace act = engine::act;

namespace {

spa::SpaConfig back_spa_config() {
  spa::SpaConfig c;
  c.next_screen = "Backmassageview";
  c.icon_point = {675, 118};
  // Nothing is preloaded on this screen.
  c.bar_place = {662.4f, 435.38f};
  c.bar_come_sound = spa::kPanelCome;
  auto drag = [](Vec2 from, Vec2 to, float seconds) {
    spa::Gesture g = spa::drag(from, to);
    g.drag_seconds = seconds;
    return g;
  };
  c.gestures = {
      drag({669.6f, 337.13f}, {366.0f, 563.38f}, 2),   // 1 steam button onto the steamer
      drag({368.4f, 579.61f}, {368.4f, 248.79f}, 2),   // 2 steamer and hand along the back
      drag({110.4f, 338.93f}, {370.8f, 478.65f}, 1),   // 3 a bottle from the tray to the back
      spa::tap({109.2f, 350.65f}),                      // 4 tap a mask bowl
      drag({618.0f, 498.48f}, {297.6f, 612.96f}, 1),   // 5 a pop-up tool into the bowl
      drag({130.8f, 513.8f}, {126.0f, 314.59f}, 1),    // 6 a brush button into its bowl
      drag({135.6f, 289.35f}, {376.8f, 414.65f}, 2),   // 7 a tool from the tray over the back
  };
  return c;
}

// Places of the tools once they have slid in (design points).
constexpr Vec2 kTrayPlace{115.199341f, 259.605804f};
constexpr Vec2 kTowelPlace{117.599304f, 265.01f};
constexpr Vec2 kRemoverPlace{109.199341f, 274.93f};
constexpr Vec2 kBowlPlace{111.599312f, 304.676208f};
constexpr Vec2 kBrushButtonPlace{122.39933f, 506.591583f};
constexpr Vec2 kShowerPlace{100.799347f, 283.042358f};
constexpr Vec2 kStonePlace{115.199341f, 277.633942f};
constexpr Vec2 kSteamButtonPlace{660, 340.73f};
constexpr Vec2 kPowderPlace{613.199036f, 482.253571f};
constexpr Vec2 kBottleInPopupPlace{614.398987f, 518.309875f};
constexpr Vec2 kSpoonButtonPlace{616.79895f, 477.74646f};
constexpr Vec2 kOnTheBack{355, 407.436707f};
constexpr Vec2 kLowOnTheBack{355, 430};
constexpr Vec2 kDropStart{357.599213f, 472.338043f};

}  // namespace

const std::array<Vec2, 10> Backspaview::zap_points = {{
    {355.199188f, 139.718506f}, {340.799194f, 208.225494f}, {353.999176f, 315.493073f},
    {310.799225f, 395.718414f}, {316.799225f, 480.450745f}, {382.799194f, 494.87323f},
    {491.999084f, 460.619751f}, {434.39917f, 348.845184f}, {465.599121f, 259.605804f},
    {461.999115f, 163.15509f},
}};

Backspaview::Backspaview() : SpaScreen(back_spa_config()) {}

// ---- scene ------------------------------------------------------------------------

Sprite* Backspaview::hidden(const std::string& picture, Vec2 design, Node* parent) {
  Sprite* s = add_sprite(picture, design, 0, parent);
  s->set_visible(false);
  return s;
}

Sprite* Backspaview::parked_right(const std::string& picture, Vec2 place) {
  Sprite* s = add_sprite(picture, place);
  s->set_position(s->position() + Vec2{spa::kPark, 0});
  return s;
}

Vec2 Backspaview::design_of(Vec2 p) const {
  const DesignLayout l = layout();
  return {p.x / l.sx, p.y / l.sy};
}

void Backspaview::build_scene() {
  build_body();
  build_back_tools();
  build_mask_popup();
  build_clay_popup();
  build_late_tools();
  build_clock();
  massage_hand = hidden("Hand_Massage_01.png", {364, 335});
  hand_tip = hidden("CloseNormal.png", {0, 0});
  hand_tip->set_scale(1.5f * layout().s);
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  make_tables();
}

void Backspaview::build_body() {
  backdrop = add_sprite("backspaBg.png", {384, 512});
  girl_body = add_sprite("Girl_Body_Animation_01.png", {384, 512});
  eye_blink = add_sprite("Eye_Blink_Animation_01.png", {421.199188f, 778.816772f});
  animate_girl(girl_body, eye_blink);
  blanket = add_sprite("Blanket.png", {385.199188f, 110.873444f});
  steam_overlay = hidden("Moisture_Emulsion_Mask_On_Body.png", kOnTheBack);

  // Design points, then pixels added after scaling.
  const std::pair<Vec2, float> spots[5] = {{{310.799225f, 289.352234f}, 30},
                                           {{416.399139f, 355.154999f}, 0},
                                           {{356.39917f, 418.253601f}, -30},
                                           {{285.599243f, 490.366241f}, -30},
                                           {{409.199188f, 526.422607f}, -30}};
  for (const auto& [design, pixels] : spots) {
    Sprite* s = hidden("CloseNormal.png", design);
    s->set_position(s->position() + Vec2{0, pixels});
    rub_spots.push_back(s);
  }

  auto faded = [this](const char* picture, Vec2 design) {
    Sprite* s = add_sprite(picture, design);
    s->set_opacity(0);
    return s;
  };
  cleanser_mask = faded("Cleanser_Mask_On_Body.png", kOnTheBack);
  resurfacing_mask = faded("Resurfacing_Mask_On_Back_Part_Body_03.png", kOnTheBack);
  clay_mask = faded("Bentonite_Clay_Mask_On_Back_Part_Body.png", kOnTheBack);
  lotion_mask = faded("Massage_Lotion_Mask_On_Back_Body_02.png", kLowOnTheBack);
  clay_mask_set = faded("re_Bentonite_Clay_Mask_Animation_01.png", kOnTheBack);
  resurfacing_mask_set = faded("Resurfacing_Mask_On_Back_Part_Body_02.png", kOnTheBack);
  emulsion_mask = faded("Moisture_Emulsion_Mask_On_Body.png", kLowOnTheBack);

  // The format keeps its zero before 10: the tenth picture is ..._010.png.
  const auto acne_pictures = numbered_frames("Acne_On_Body_0%d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const Vec2 acne[10] = {{325.199188f, 235.267746f}, {304.799225f, 305.577545f},
                         {319.199219f, 411.943756f}, {274.799255f, 493.070465f},
                         {281.999237f, 576.901428f}, {349.199188f, 594.929504f},
                         {458.399139f, 559.774658f}, {399.599152f, 448.000061f},
                         {431.999146f, 359.662079f}, {428.399139f, 262.309998f}};
  for (int k = 0; k < 10; ++k) acne_spots[k] = add_sprite(acne_pictures[k], acne[k]);
  for (int k = 0; k < 10; ++k) {
    target_marker[k] = hidden("dorv_circle.png", acne[k]);
    pulse(target_marker[k], 0.5f);
  }
  const Vec2 drops[5] = {{308.3992f, 279.436768f}, {409.199188f, 358.760651f},
                         {308.3992f, 465.126801f}, {416.399139f, 525.521118f},
                         {320.3992f, 594.028137f}};
  for (int i = 0; i < 5; ++i) water_drops[i] = faded("Body_Drop.png", drops[i]);
  const float stone_y[4] = {550, 450, 350, 250};
  for (int k = 0; k < 4; ++k) stone_hints[k] = hidden("Hint.png", {358.799225f, stone_y[k]});
  for (int k = 0; k < 4; ++k) placed_stones[k] = hidden("Stone.png", {358.799225f, stone_y[k]});
}

void Backspaview::build_back_tools() {
  steam_particles = add_particles("steamaprticle.plist", {133.2f, 69.41f}, 0);
  steam_button = parked_right("Steam_Button.png", kSteamButtonPlace);
  steamer = hidden("Steam_Use.png", {523, 563});
  steamer_tip = hidden("CloseNormal.png", {523, 563});
  tool_tray = add_parked("Plate.png", kTrayPlace);
  cleanser_button = add_parked("Cleanser_Bottle_Button.png", kBottlePlace);
  cleanser_bottle = hidden("Cleanser_Bottle_Use.png", {447.599152f, 503.88739f});
  lotion_button = add_parked("Massage_Lotion_Button.png", kBottlePlace);
  lotion_bottle = hidden("Massage_Lotion_Use_01.png", {443.999146f, 426.366241f});
  emulsion_button = add_parked("Moisture_Emulsion_Bottle_Button.png", kBottlePlace);
  emulsion_bottle = hidden("Moisture_Emulsion_Use_01.png", {443.999146f, 426.366241f});
  auto drops = [this](std::array<Sprite*, 3>& list, const char* picture) {
    for (Sprite*& d : list) {
      d = add_sprite(picture, kDropStart);
      d->set_scale(0);
    }
  };
  drops(cleanser_drops, "Cleanser_Drop.png");
  drops(lotion_drops, "Massage_Lotion_Drop.png");
  drops(emulsion_drops, "Moisture_Emulsion_Drop.png");
  towel_button_1 = add_parked("Towel_Button.png", kTowelPlace);
  towel_1 = hidden("Towel_Use.png", kTowelPlace);
  towel_button_2 = add_parked("Towel_Button.png", kTowelPlace);
  towel_2 = hidden("Towel_Use.png", kTowelPlace);
  towel_button_3 = add_parked("Towel_Button.png", kTowelPlace);
  towel_3 = hidden("Towel_Use.png", kTowelPlace);
  acne_remover_button = add_parked("Acne_Remover_Button.png", kRemoverPlace);
  acne_remover = hidden("Acne_Remover_Use.png", kRemoverPlace);
  mask_bowl_1 = add_parked("Bentonite_Clay_Empty_Bowl_On_Plate.png", kBowlPlace);
}

void Backspaview::build_mask_popup() {
  auto layer = std::make_unique<engine::Layer>();
  layer->set_scale(0);  // closed
  mix_popup_1 = add_child(std::move(layer), 0);
  Node* p = mix_popup_1;
  popup_1_backdrop = add_sprite("Transparent_Bg.png", {384, 512}, 0, p);
  popup_1_panel = add_sprite("Pop_Up.png", {384, 512}, 0, p);
  popup_1_close = hidden("Close_Button.png", {665.999023f, 831.999878f}, p);
  bowl_back_1 = add_sprite("Bowl_Back.png", {298.799225f, 514.704224f}, 0, p);
  powder_in_bowl = add_sprite("Powder_In_Bowl.png", {299.999207f, 479.549347f}, 0, p);
  powder_in_bowl->set_scale(0);
  water_in_bowl_1 = add_sprite("Water_In_Bowl.png", {292.799255f, 503.88739f}, 0, p);
  water_in_bowl_1->set_scale(0);
  pink_liquid_in_bowl = add_sprite("Pink_Liquid_In_Bowl.png", {296.3992f, 506.591583f}, 0, p);
  pink_liquid_in_bowl->set_scale(0);
  resurfacing_mix = hidden("Resurfacing_Mask_Mix_Animation_01.png", {296.3992f, 506.591583f}, p);
  bowl_front_1 = add_sprite("Bowl_Front.png", {299.999207f, 479.549347f}, 0, p);
  bowl_probe_1 = hidden("CloseNormal.png", {286.799225f, 557.070435f}, p);

  // The tools are the screen's own, drawn over the open pop-up.
  mask_powder_button = parked_right("Mask_Powder_Button.png", kPowderPlace);
  mask_powder_fall = hidden("Mask_Powder_Fall_In_Bowl_Animation_01.png", {387.599152f, 589.521057f});
  water_bottle_1_button = parked_right("Water_Liquid_Bottle_Button.png", kBottleInPopupPlace);
  water_bottle_1_pour = hidden("Water_Liquid_Bottle_In_Bowl_Animation_01.png", {416.399139f, 622.873169f});
  pink_bottle_button = parked_right("Pink_Liquid_Bottle_Button.png", kBottleInPopupPlace);
  pink_bottle_pour = hidden("Pink_Liquid_Bottle_Drop_In_Bowl_Animation_03.png", {416.399139f, 622.873169f});
  spoon_1_button = parked_right("Big_Spoon_Button.png", kSpoonButtonPlace);
  spoon_1 = hidden("Big_Spoon_Use.png", kSpoonPlace);
  mask_brush_button = add_parked("re_Brush_Button.png", kBrushButtonPlace);
  mask_brush = hidden("re_Brush_Use.png", kBrushRest);
  mask_bowl_2 = add_parked("Bentonite_Clay_Empty_Bowl_On_Plate.png", kBowlPlace);
}

void Backspaview::build_clay_popup() {
  auto layer = std::make_unique<engine::Layer>();
  layer->set_scale(0);  // closed
  mix_popup_2 = add_child(std::move(layer), 0);
  Node* p = mix_popup_2;
  popup_2_backdrop = add_sprite("Transparent_Bg.png", {384, 512}, 0, p);
  popup_2_panel = add_sprite("Pop_Up.png", {384, 512}, 0, p);
  popup_2_close = hidden("Close_Button.png", {665.999023f, 831.999878f}, p);
  bowl_back_2 = add_sprite("Bowl_Back.png", {298.799225f, 514.704224f}, 0, p);
  clay_powder_in_bowl = add_sprite("Bentonite_Clay_Powder_In_Bowl.png", {299.999207f, 479.549347f}, 0, p);
  clay_powder_in_bowl->set_scale(0);
  water_in_bowl_2 = add_sprite("Water_In_Bowl.png", {292.799255f, 503.88739f}, 0, p);
  water_in_bowl_2->set_scale(0);
  clay_mix = hidden("Bentonite_Clay_Mask_Animation_01.png", {296.3992f, 506.591583f}, p);
  bowl_front_2 = add_sprite("Bowl_Front.png", {299.999207f, 479.549347f}, 0, p);
  bowl_probe_2 = hidden("CloseNormal.png", {286.799225f, 557.070435f}, p);

  clay_powder_button = parked_right("Bentonite_Clay_Powder_Button.png", kPowderPlace);
  clay_powder_fall = hidden("Bentonite_Clay_Powder_Animation_03.png", {387.599152f, 600});
  water_bottle_2_button = parked_right("Water_Bottle_Button.png", kBottleInPopupPlace);
  water_bottle_2_pour = hidden("Water_Bottle_Animation_03.png", {403.199188f, 651.718262f});
  spoon_2_button = parked_right("Big_Spoon_Button.png", kSpoonButtonPlace);
  spoon_2 = hidden("Big_Spoon_Use.png", kSpoonPlace);
}

void Backspaview::build_late_tools() {
  clay_brush_button = add_parked("Brush_Button.png", kBrushButtonPlace);
  clay_brush = hidden("Brush_Use.png", kBrushRest);
  shower_button = add_parked("Shower_Button.png", kShowerPlace);
  // The shower's water waits where the first bowl was parked.
  shower_particles = add_particles("hand_spa_shower.plist", kBowlPlace - Vec2{spa::kPark, 0}, 0);
  shower = hidden("Shower_Use.png", {200, 500});
  stone_button = add_parked("Stone_Buttton.png", kStonePlace);
  stone = hidden("Stone.png", kStonePlace);
}

void Backspaview::start_play() {
  steam_button->run_action(act::spawn(
      {act::move_by(1, {-spa::kPark, 0}),
       act::call([] { engine::audio().play_effect(spa::kPanelCome); })}));
  handaction_after(1, kSteamOntoSteamer);
  set_step_after(1, kSteamButton);
}

// ---- tables -------------------------------------------------------------------------

void Backspaview::make_tables() {
  auto nodes = [](const auto& list) { return std::vector<Node*>(list.begin(), list.end()); };
  pick_ups_ = {
      {.step = kSteamButton,
       .tool = steam_button,
       .hides_tool = false,
       .loop = "spa_steam.mp3",
       .loop_id = &steam_sound_id},
      {.step = kCleanser, .tool = cleanser_button, .hides_tool = false},
      {.step = kMaskPowder,
       .tool = mask_powder_button,
       .hides_tool = false,
       .loop = "butter drop.mp3",
       .loop_id = &powder_sound_id},
      {.step = kMaskWater,
       .tool = water_bottle_1_button,
       .hides_tool = false,
       .loop = "pour_milk.mp3",
       .loop_id = &pour_sound_id},
      {.step = kPinkLiquid,
       .tool = pink_bottle_button,
       .hides_tool = false,
       .loop = "pour_milk.mp3",
       .loop_id = &pour_sound_id},
      {.step = kMaskSpoonIn, .tool = spoon_1_button, .hides_tool = false},
      {.step = kMaskStir, .tool = spoon_1, .hides_tool = false, .loop = "mix.mp3", .loop_id = &mix_sound_id},
      {.step = kMaskBrushDip, .tool = mask_brush_button, .hides_tool = false},
      {.step = kMaskBrush,
       .tool = mask_brush,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kMaskTowel,
       .tool = towel_button_1,
       .in_hand = towel_1,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kAcne,
       .tool = acne_remover_button,
       .in_hand = acne_remover,
       .loop = "laser2.mp3",
       .loop_id = &laser_sound_id},
      {.step = kClayPowder,
       .tool = clay_powder_button,
       .hides_tool = false,
       .loop = "butter drop.mp3",
       .loop_id = &powder_sound_id},
      {.step = kClayWater,
       .tool = water_bottle_2_button,
       .hides_tool = false,
       .loop = "pour_milk.mp3",
       .loop_id = &pour_sound_id},
      {.step = kClaySpoonIn, .tool = spoon_2_button, .hides_tool = false},
      {.step = kClayStir, .tool = spoon_2, .hides_tool = false, .loop = "mix.mp3", .loop_id = &mix_sound_id},
      {.step = kClayBrushDip, .tool = clay_brush_button, .hides_tool = false},
      {.step = kClayBrush,
       .tool = clay_brush,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kShower,
       .tool = shower_button,
       .in_hand = shower,
       .shown = {shower_particles},
       .loop = "spa_shower.mp3",
       .loop_id = &shower_sound_id},
      {.step = kDropsTowel,
       .tool = towel_button_2,
       .in_hand = towel_2,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kStones,
       .tool = stone_button,
       .hides_tool = false,
       .in_hand = stone,
       .shown = nodes(stone_hints)},
      {.step = kLotion, .tool = lotion_button, .hides_tool = false},
      {.step = kLotionTowel,
       .tool = towel_button_3,
       .in_hand = towel_3,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kEmulsion, .tool = emulsion_button, .hides_tool = false},
  };
  for (int step : {kCleanserRub, kMaskRub, kClayRub, kLotionRub, kEmulsionRub}) {
    pick_ups_.push_back({.step = step,
                         .tool = massage_hand,
                         .hides_tool = false,
                         .loop = "cream.mp3",
                         .loop_id = &massage_sound_id});
  }

  // A tool sent home when let go: `flier` (its in-hand sprite) flies onto
  // it, or it flies itself to `place`; then it fades free and `hint` runs.
  auto home = [this](const spa::ReturnHome& r) { return [this, r] { send_home(r); }; };
  auto hint = [](int n) { return [n] { return n; }; };
  releases_ = {
      home({.tested = stone_button, .flier = stone, .hint = hint(kTrayOntoBack)}),
      home({.tested = shower_button,
            .hidden = {shower_particles},
            .loop_id = &shower_sound_id,
            .flier = shower,
            .hint = hint(kTrayOntoBack)}),
      home({.tested = acne_remover_button,
            .loop_id = &laser_sound_id,
            .flier = acne_remover,
            .hint = hint(kTrayOntoBack)}),
      home({.tested = towel_button_3,
            .loop_id = &towel_sound_id,
            .flier = towel_3,
            .hint = hint(kTrayOntoBack)}),
      home({.tested = towel_button_2,
            .loop_id = &towel_sound_id,
            .flier = towel_2,
            .hint = hint(kTrayOntoBack)}),
      home({.tested = towel_button_1,
            .loop_id = &towel_sound_id,
            .flier = towel_1,
            .hint = hint(kTrayOntoBack)}),
      home({.tested = clay_brush,
            .loop_id = &brush_sound_id,
            .home = kBrushRest,
            .hint = hint(kTrayOntoBack)}),
      home({.tested = mask_brush,
            .loop_id = &brush_sound_id,
            .home = kBrushRest,
            .hint = hint(kTrayOntoBack)}),
      home({.tested = clay_brush_button, .home = kBrushButtonPlace, .hint = hint(kBrushIntoBowl)}),
      home({.tested = mask_brush_button, .home = kBrushButtonPlace, .hint = hint(kBrushIntoBowl)}),
      [this] { release_spoon(spoon_2); },
      [this] { release_spoon(spoon_1); },
      home({.tested = spoon_2_button, .home = kSpoonButtonPlace, .hint = hint(kIntoPopupBowl)}),
      home({.tested = spoon_1_button, .home = kSpoonButtonPlace, .hint = hint(kIntoPopupBowl)}),
      home({.tested = pink_bottle_button,
            .home = kBottleInPopupPlace,
            .hint = hint(kIntoPopupBowl)}),
      home({.tested = water_bottle_2_button,
            .home = kBottleInPopupPlace,
            .hint = hint(kIntoPopupBowl)}),
      home({.tested = water_bottle_1_button,
            .home = kBottleInPopupPlace,
            .hint = hint(kIntoPopupBowl)}),
      home({.tested = clay_powder_button, .home = kPowderPlace, .hint = hint(kIntoPopupBowl)}),
      home({.tested = mask_powder_button, .home = kPowderPlace, .hint = hint(kIntoPopupBowl)}),
      [this] { release_hand(); },
      home({.tested = emulsion_button, .home = kBottlePlace, .hint = hint(kBottleOntoBack)}),
      home({.tested = lotion_button, .home = kBottlePlace, .hint = hint(kBottleOntoBack)}),
      home({.tested = cleanser_button, .home = kBottlePlace, .hint = hint(kBottleOntoBack)}),
      home({.tested = steam_button, .home = kSteamButtonPlace, .hint = hint(kSteamOntoSteamer)}),
  };

  // Tested in descending step order; a block only ever stores a higher
  // value, so one move runs at most one block.
  move_blocks_ = {
      {.step = kEmulsionRub, .work = &Backspaview::move_rub},
      {.step = kEmulsion, .work = &Backspaview::move_bottle},
      {.step = kLotionTowel, .work = &Backspaview::move_rub},
      {.step = kLotionRub, .work = &Backspaview::move_rub},
      {.step = kLotion, .work = &Backspaview::move_bottle},
      {.step = kStones, .work = &Backspaview::move_stone},
      {.step = kDropsTowel, .work = &Backspaview::move_rub},
      {.step = kShower, .work = &Backspaview::move_rub},
      {.step = kClayRub, .work = &Backspaview::move_rub},
      {.step = kClayBrush, .work = &Backspaview::move_rub},
      {.step = kClayBrushDip, .work = &Backspaview::move_brush_dip},
      {.step = kClayStir, .work = &Backspaview::move_stir},
      {.step = kClaySpoonIn, .work = &Backspaview::move_spoon_in},
      {.step = kClayWater, .work = &Backspaview::move_ingredient},
      {.step = kClayPowder, .work = &Backspaview::move_ingredient},
      {.step = kAcne, .work = &Backspaview::move_acne},
      {.step = kMaskTowel, .work = &Backspaview::move_rub},
      {.step = kMaskRub, .work = &Backspaview::move_rub},
      {.step = kMaskBrush, .work = &Backspaview::move_rub},
      {.step = kMaskBrushDip, .work = &Backspaview::move_brush_dip},
      {.step = kMaskStir, .work = &Backspaview::move_stir},
      {.step = kMaskSpoonIn, .work = &Backspaview::move_spoon_in},
      {.step = kPinkLiquid, .work = &Backspaview::move_ingredient},
      {.step = kMaskWater, .work = &Backspaview::move_ingredient},
      {.step = kMaskPowder, .work = &Backspaview::move_ingredient},
      {.step = kCleanserRub, .work = &Backspaview::move_rub},
      {.step = kCleanser, .work = &Backspaview::move_bottle},
      {.step = kSteamer, .work = &Backspaview::move_steamer},
  };

  auto frames = [](const char* pattern) { return numbered_frames(pattern, {1, 2, 3}); };
  ingredients_ = {
      {.step = kMaskPowder,
       .button = mask_powder_button,
       .place = kPowderPlace,
       .pour = mask_powder_fall,
       .frames = frames("Mask_Powder_Fall_In_Bowl_Animation_0%d.png"),
       .content = powder_in_bowl,
       .probe = bowl_probe_1,
       .loop_id = &powder_sound_id,
       .next_button = water_bottle_1_button,
       .next_ready = kMaskWater},
      {.step = kMaskWater,
       .button = water_bottle_1_button,
       .place = kBottleInPopupPlace,
       .pour = water_bottle_1_pour,
       .frames = frames("Water_Liquid_Bottle_In_Bowl_Animation_0%d.png"),
       .content = water_in_bowl_1,
       .probe = bowl_probe_1,
       .loop_id = &pour_sound_id,
       .next_button = pink_bottle_button,
       .next_ready = kPinkLiquid},
      {.step = kPinkLiquid,
       .button = pink_bottle_button,
       .place = kBottleInPopupPlace,
       .pour = pink_bottle_pour,
       .frames = frames("Pink_Liquid_Bottle_Drop_In_Bowl_Animation_0%d.png"),
       .content = pink_liquid_in_bowl,
       .probe = bowl_probe_1,
       .loop_id = &pour_sound_id,
       .next_button = spoon_1_button,
       .next_ready = kMaskSpoonIn},
      {.step = kClayPowder,
       .button = clay_powder_button,
       .place = kPowderPlace,
       .pour = clay_powder_fall,
       .frames = frames("Bentonite_Clay_Powder_Animation_0%d.png"),
       .content = clay_powder_in_bowl,
       .probe = bowl_probe_2,
       .loop_id = &powder_sound_id,
       .next_button = water_bottle_2_button,
       .next_ready = kClayWater},
      {.step = kClayWater,
       .button = water_bottle_2_button,
       .place = kBottleInPopupPlace,
       .pour = water_bottle_2_pour,
       .frames = frames("Water_Bottle_Animation_0%d.png"),
       .content = water_in_bowl_2,
       .probe = bowl_probe_2,
       .loop_id = &pour_sound_id,
       .next_button = spoon_2_button,
       .next_ready = kClaySpoonIn},
  };

  const MixPopup mask{.open_step = kMaskBowl,
                      .first_step = kMaskPowder,
                      .spoon_step = kMaskSpoonIn,
                      .stir_step = kMaskStir,
                      .stir_busy = kMaskStir + 1,
                      .close_step = kMaskClose,
                      .brush_step = kMaskBrushDip,
                      .bowl = mask_bowl_1,
                      .layer = mix_popup_1,
                      .first_button = mask_powder_button,
                      .spoon_button = spoon_1_button,
                      .spoon = spoon_1,
                      .probe = bowl_probe_1,
                      .counter = pink_liquid_in_bowl,
                      .mix = resurfacing_mix,
                      .mix_frames = {{229, "Resurfacing_Mask_Mix_Animation_02.png"},
                                     {197, "Resurfacing_Mask_Mix_Animation_03.png"},
                                     {153, "Resurfacing_Mask_Mix_Animation_04.png"},
                                     {99, "Resurfacing_Mask_Mix_Animation_05.png"},
                                     {45, "Resurfacing_Mask_Mix_Animation_06.png"}},
                      .mixed_picture = "Resurfacing_Mask_Mix_Animation_06.png",
                      .close = popup_1_close,
                      .bowl_mixed = "Resurfacing_Mask_Bowl_On_Plate.png",
                      .brush_button = mask_brush_button};
  const MixPopup clay{.open_step = kClayBowl,
                      .first_step = kClayPowder,
                      .spoon_step = kClaySpoonIn,
                      .stir_step = kClayStir,
                      .stir_busy = kClayStir + 1,
                      .close_step = kClayClose,
                      .brush_step = kClayBrushDip,
                      .bowl = mask_bowl_2,
                      .layer = mix_popup_2,
                      .first_button = clay_powder_button,
                      .spoon_button = spoon_2_button,
                      .spoon = spoon_2,
                      .probe = bowl_probe_2,
                      .counter = water_in_bowl_2,
                      .mix = clay_mix,
                      .mix_frames = {{229, "Bentonite_Clay_Mask_Animation_02.png"},
                                     {153, "Bentonite_Clay_Mask_Animation_03.png"},
                                     {45, "Bentonite_Clay_Mask_Animation_04.png"}},
                      .mixed_picture = "Bentonite_Clay_Mask_Animation_04.png",
                      .close = popup_2_close,
                      .bowl_mixed = "Bentonite_Clay_Powder_On_Plate.png",
                      .brush_button = clay_brush_button};
  popups_ = {mask, clay};

  bottles_ = {{.step = kCleanser,
               .button = cleanser_button,
               .bottle = cleanser_bottle,
               .drops = &cleanser_drops,
               .next_ready = kCleanserRub},
              {.step = kLotion,
               .button = lotion_button,
               .bottle = lotion_bottle,
               .drops = &lotion_drops,
               .next_ready = kLotionRub},
              {.step = kEmulsion,
               .button = emulsion_button,
               .bottle = emulsion_bottle,
               .drops = &emulsion_drops,
               .next_ready = kEmulsionRub}};
  dips_ = {{.step = kMaskBrushDip,
            .button = mask_brush_button,
            .bowl = mask_bowl_1,
            .brush = mask_brush,
            .next_ready = kMaskBrush},
           {.step = kClayBrushDip,
            .button = clay_brush_button,
            .bowl = mask_bowl_2,
            .brush = clay_brush,
            .next_ready = kClayBrush}};

  // ---- rubbing steps ----
  const Vec2 back{355.199188f, 416.450745f};
  const spa::Burst tool_done{.sound = "coloring_selected.mp3", .file = "progressDone.plist",
                             .at = back, .scale = 0.8f};
  const spa::Burst hand_done{.sound = "coloring_selected.mp3", .file = "newParticles_1.plist",
                             .at = back, .scale = 0.8f};
  auto free_hand_at = [this](float seconds) {
    return spa::Cue::then(seconds, [this] { mark_free(massage_hand); });
  };
  auto hand_done_now = [this] {
    massage_hand->set_visible(false);
    handaction(spa::kHintOff);
  };
  auto hand_step = [&](int step, Sprite* overlay) {
    RubStep r;
    r.step = step;
    r.held = massage_hand;
    r.moved = massage_hand;
    r.hand = true;
    r.probe = hand_tip;
    r.targets = rub_spots;
    r.sound_id = &massage_sound_id;
    r.on_hit = [overlay](int) { step_opacity(overlay, 1); };
    return r;
  };
  auto tool_step = [&](int step, Sprite* held, Sprite* moved, int* sound_id) {
    RubStep r;
    r.step = step;
    r.held = held;
    r.moved = moved;
    r.targets = rub_spots;
    r.sound_id = sound_id;
    return r;
  };
  // Each rubbing step's hand-off has the burst at 0.5 s and the bar out and
  // the praise at 1 s. A brush goes to its rest point, then 500 px left of
  // where it finished; a towel goes back onto its button in 0.5 s and the
  // button shows again.

  RubStep cleanser = hand_step(kCleanserRub, cleanser_mask);
  cleanser.at_once = [this, hand_done_now] {
    for (Sprite* d : cleanser_drops) d->set_opacity(0);
    cleanser_mask->set_opacity(255);
    cleanser_mask->run_action(act::fade_to(3, 0));
    hand_done_now();
  };
  cleanser.handoff = {.burst = tool_done,
                      .bar_goes = true,
                      .arriving = {mask_bowl_1},
                      .arrive_at = 1,
                      .arrive_seconds = 1,
                      .hint = kTapMaskBowl,
                      .hint_at = 2,
                      .next_step = kMaskBowl,
                      .next_at = 2,
                      .extra = {free_hand_at(3)}};

  RubStep mask_on = tool_step(kMaskBrush, mask_brush, mask_brush, &brush_sound_id);
  mask_on.on_hit = [this](int) { step_opacity(resurfacing_mask, 1); };
  mask_on.at_once = [this] { resurfacing_mask->set_opacity(255); };
  mask_on.handoff = {.in_hand = mask_brush,
                     .rest_point = kBrushRest,
                     .return_sound = spa::kReturnTool,
                     .burst = tool_done,
                     .bar_goes = true,
                     .leaving = {mask_bowl_1},
                     .leave_at = 1,
                     .bar_comes_at = 2,
                     .hint = kSteamerAlongBack,
                     .hint_at = 2,
                     .next_step = kMaskRub,
                     .next_at = 2,
                     .extra = {{.seconds = 2, .node = massage_hand, .action = act::show()}}};

  RubStep mask_rub = hand_step(kMaskRub, resurfacing_mask_set);
  mask_rub.at_once = [this, hand_done_now] {
    resurfacing_mask->set_opacity(0);
    resurfacing_mask_set->set_opacity(255);
    hand_done_now();
  };
  mask_rub.handoff = {.burst = hand_done,
                      .bar_goes = true,
                      .arriving = {towel_button_1},
                      .arrive_at = 1,
                      .arrive_seconds = 1,
                      .bar_comes_at = 2,
                      .hint = kTrayOntoBack,
                      .hint_at = 2,
                      .next_step = kMaskTowel,
                      .next_at = 2,
                      .extra = {free_hand_at(3)}};

  RubStep mask_off = tool_step(kMaskTowel, towel_button_1, towel_1, &towel_sound_id);
  mask_off.on_hit = [this](int) { step_opacity(resurfacing_mask_set, -1); };
  mask_off.at_once = [this] { resurfacing_mask_set->set_opacity(0); };
  mask_off.handoff = {.in_hand = towel_1,
                      .return_onto = towel_button_1,
                      .return_sound = spa::kReturnTool,
                      .button_shows = towel_button_1,
                      .burst = tool_done,
                      .bar_goes = true,
                      .leaving = {towel_button_1},
                      .leave_at = 1,
                      .arriving = {acne_remover_button},
                      .arrive_at = 2,
                      .arrive_seconds = 1,
                      .hint = kTrayOntoBack,
                      .hint_at = 3,
                      .next_step = kAcne,
                      .next_at = 3,
                      .extra = {spa::Cue::then(3, [this] {
                        for (Sprite* m : target_marker) m->set_visible(true);
                      })}};

  RubStep clay_on = tool_step(kClayBrush, clay_brush, clay_brush, &brush_sound_id);
  clay_on.on_hit = [this](int) { step_opacity(clay_mask, 1); };
  clay_on.at_once = [this] { clay_mask->set_opacity(255); };
  clay_on.handoff = {.in_hand = clay_brush,
                     .rest_point = kBrushRest,
                     .return_sound = spa::kReturnTool,
                     .burst = tool_done,
                     .bar_goes = true,
                     .leaving = {mask_bowl_2},
                     .leave_at = 1,
                     .bar_comes_at = 2,
                     .hint = kSteamerAlongBack,
                     .hint_at = 2,
                     .next_step = kClayRub,
                     .next_at = 2,
                     .extra = {{.seconds = 2, .node = massage_hand, .action = act::show()}}};

  RubStep clay_rub = hand_step(kClayRub, clay_mask_set);
  clay_rub.at_once = [this, hand_done_now] {
    clay_mask_set->set_opacity(255);
    clay_mask->set_opacity(0);
    hand_done_now();
  };
  clay_rub.handoff = {.burst = hand_done,
                      .bar_goes = true,
                      .arriving = {shower_button},
                      .arrive_at = 1,
                      .arrive_seconds = 1,
                      .bar_comes_at = 2,
                      .hint = kTrayOntoBack,
                      .hint_at = 2,
                      .next_step = kShower,
                      .next_at = 2,
                      .extra = {free_hand_at(3)}};

  RubStep rinse = tool_step(kShower, shower_button, shower, &shower_sound_id);
  rinse.probe_pixels = {0, 60};
  rinse.follows_probe = shower_particles;
  rinse.on_hit = [this](int i) {
    step_opacity(clay_mask_set, -1);
    step_opacity(water_drops[i], 1);
  };
  rinse.at_once = [this] {
    for (Sprite* d : water_drops) d->set_opacity(255);
    shower_particles->set_visible(false);
    clay_mask_set->set_opacity(0);
  };
  rinse.handoff = {.in_hand = shower,
                   .return_onto = shower_button,
                   .button_shows = shower_button,
                   .burst = tool_done,
                   .bar_goes = true,
                   .leaving = {shower_button},
                   .leave_at = 2,
                   .arriving = {towel_button_2},
                   .arrive_at = 3.5f,
                   .bar_comes_at = 2.5f,
                   .hint = kTrayOntoBack,
                   .hint_at = 3,
                   .next_step = kDropsTowel,
                   .next_at = 3};

  // The towel dries the drops themselves, one opacity step a hit.
  RubStep dry = tool_step(kDropsTowel, towel_button_2, towel_2, &towel_sound_id);
  dry.targets = {water_drops.begin(), water_drops.end()};
  dry.floor = spa::kWipeFloor;
  dry.take = 1;
  dry.at_once = [this] {
    for (Sprite* d : water_drops) d->set_opacity(0);
  };
  dry.handoff = {.in_hand = towel_2,
                 .return_onto = towel_button_2,
                 .return_sound = spa::kReturnTool,
                 .button_shows = towel_button_2,
                 .burst = tool_done,
                 .bar_goes = true,
                 .leaving = {towel_button_2},
                 .leave_at = 1,
                 .arriving = {stone_button},
                 .arrive_at = 2.5f,
                 .hint = kTrayOntoBack,
                 .hint_at = 3,
                 .next_step = kStones,
                 .next_at = 3};

  RubStep lotion_rub = hand_step(kLotionRub, lotion_mask);
  lotion_rub.at_once = [this, hand_done_now] {
    for (Sprite* d : lotion_drops) d->set_opacity(0);
    lotion_mask->set_opacity(255);
    hand_done_now();
  };
  lotion_rub.handoff = {.burst = tool_done,
                        .bar_goes = true,
                        .arriving = {towel_button_3},
                        .arrive_at = 1,
                        .arrive_seconds = 1,
                        .bar_comes_at = 2,
                        .hint = kTrayOntoBack,
                        .hint_at = 2,
                        .next_step = kLotionTowel,
                        .next_at = 2,
                        .extra = {free_hand_at(3)}};

  RubStep lotion_off = tool_step(kLotionTowel, towel_button_3, towel_3, &towel_sound_id);
  lotion_off.on_hit = [this](int) { step_opacity(lotion_mask, -1); };
  lotion_off.at_once = [this] { lotion_mask->set_opacity(0); };
  lotion_off.handoff = {.in_hand = towel_3,
                        .return_onto = towel_button_3,
                        .return_sound = spa::kReturnTool,
                        .button_shows = towel_button_3,
                        .burst = tool_done,
                        .bar_goes = true,
                        .leaving = {towel_button_3},
                        .leave_at = 1,
                        .arriving = {emulsion_button},
                        .arrive_at = 2.5f,
                        .hint = kBottleOntoBack,
                        .hint_at = 3,
                        .next_step = kEmulsion,
                        .next_at = 3};

  RubStep emulsion_rub = hand_step(kEmulsionRub, emulsion_mask);
  emulsion_rub.at_once = [this, hand_done_now] {
    for (Sprite* d : emulsion_drops) d->set_opacity(0);
    emulsion_mask->set_opacity(255);
    emulsion_mask->run_action(act::fade_to(3, 0));  // the back ends clean
    hand_done_now();
  };
  emulsion_rub.handoff = {.burst = tool_done, .bar_goes = true, .hint = kFinaleNow, .hint_at = 3};

  rub_steps_ = {cleanser, mask_on, mask_rub, mask_off, clay_on, clay_rub,
                rinse, dry, lotion_rub, lotion_off, emulsion_rub};
}

// ---- touch ------------------------------------------------------------------------

void Backspaview::step_began() {
  for (const MixPopup& p : popups_) {
    if (step_no == p.open_step) {
      if (is_free(p.bowl) && nav::hits(p.bowl, touch_point)) open_popup(p);
      return;
    }
    if (step_no == p.close_step) {
      if (is_free(p.close) && nav::hits(p.close, touch_point)) close_popup(p);
      return;
    }
  }
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step != step_no) continue;
    if (p.tool == massage_hand && !massage_hand->is_visible()) return;
    if (pick_up(p) && step_no == kStones) stone->set_position(touch_point);
    return;
  }
}

void Backspaview::step_moved() {
  for (const MoveBlock& b : move_blocks_) {
    if (step_no == b.step) (this->*b.work)();
  }
  // The steam button's block tests no step: it is held only in step 1.
  if (is_dragged(steam_button)) move_steam_button();
}

void Backspaview::step_ended() {
  for (const auto& release : releases_) release();
}

void Backspaview::release_hand() {
  if (!is_dragged(massage_hand)) return;
  spa::ReturnHome r;
  r.tested = massage_hand;
  r.loop_id = &massage_sound_id;
  r.home = design_of(massage_hand->position());  // the hand stays where it was let go
  r.hint = [] { return kSteamerAlongBack; };
  send_home(r);
}

void Backspaview::release_spoon(Sprite* spoon) {
  if (!is_dragged(spoon)) return;
  mark_free(spoon);
  engine::audio().stop_effect(mix_sound_id);
}

// ---- follow-ups -----------------------------------------------------------------------

void Backspaview::followup(int n) {
  switch (n) {
    case kStonesCheck:
      stones_check();
      return;
    case kClockWait:
      clock_wait(kLotionArrives);
      return;
    case kLotionArrives:
      lotion_arrives();
      return;
    case kFinaleNow:
      finale();
      return;
    default:
      return;
  }
}

void Backspaview::list_probes(std::vector<const engine::Node*>& probes) const {
  SpaScreen::list_probes(probes);
  probes.insert(probes.end(), {hand_tip, steamer_tip});
}

void Backspaview::list_state(PlayState& state) const {
  SpaScreen::list_state(state);
  state.add("acne_count", acne_count);
  state.add("stone_count", stone_count);
}
