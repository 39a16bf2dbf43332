#include "game/spa/BathView.h"

#include "engine/audio.h"

using engine::Sprite;
using engine::Vec2;
using spa::Burst;
using spa::Cue;
using spa::Handoff;
using spa::step_opacity;
namespace act = engine::act;

namespace {

spa::Gesture drag(Vec2 from, Vec2 to, float degrees) {
  return {.kind = spa::Gesture::Kind::drag, .start = from, .end = to, .rotation = degrees};
}

spa::SpaConfig bath_config() {
  spa::SpaConfig c;
  c.next_screen = "LegSpaview";
  c.icon_point = {675, 925};
  c.preload = {"tool_back_to_place.mp3", "Change_Sound.mp3", "panel_come.mp3", "clocksound.mp3",
               "coloring_selected.mp3", "cheer_Zephrin_Moxelle.mp3", "tapwater.mp3",
               "button_tap.mp3", "tapwater.mp3", "button.mp3", "cream.mp3", "towel.mp3",
               "rubbing_soap.mp3", "sponge.mp3", "earOpen.mp3", "hairDryerWorks.mp3",
               "brush_brushing_hair.mp3", "drop.mp3", "return_tool.mp3", "spa_shower.mp3",
               // the praise voices but "great.mp3"
               "Amazing.mp3", "awesome.mp3", "perfect.mp3", "Fantastic.mp3", "welldone.mp3",
               "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
               "Excellent.mp3"};
  c.bar_place = {717.598999f, 475.042267f};
  c.clock.hop_at = 1.2f;  // the clock hops as soon as its hands turn
  c.gestures = {
      spa::tap({129.599335f, 420.957825f}, {0, 50}),                            // 1 the cold tap
      spa::tap({111.599319f, 505.690155f}, {0, 50}),                            // 2 the hot tap
      drag({134.399338f, 115.380287f}, {694.798828f, 320.000000f}, 0),          // 3 gel to the water
      drag({147.599304f, 75.718323f}, {395.999176f, 597.633789f}, 0),           // 4 tray to the hair
      drag({388.799194f, 472.338074f}, {388.799194f, 668.845093f}, -150),       // 5 the hand up the hair
      drag({135.599335f, 65.802818f}, {391.199188f, 385.802826f}, 0),           // 6 tray to the body
      spa::tap({387.599182f, 657.126770f}),                                     // 7 the towel on the head
  };
  return c;
}

// Design points where the bursts go.
constexpr Vec2 kOpenHairAt{364.799194f, 582.309875f};
constexpr Vec2 kTiedHairAt{381.599182f, 666.140869f};
constexpr Vec2 kBodyAt{387.599182f, 375.887329f};
constexpr Vec2 kLatherAt{388.799194f, 387.605652f};
constexpr Vec2 kTubAt{385, 345};

constexpr Vec2 kGelHome{122.399330f, 128.000000f};
constexpr Vec2 kShowerHome{116.399338f, 72.112679f};
constexpr Vec2 kShampooHome{126.0f, 137.014084f};
constexpr Vec2 kConditionerHome{123.599327f, 117.183098f};
constexpr Vec2 kHairOilHome{123.599327f, 124.394371f};
constexpr Vec2 kDropsAt{386.399170f, 671.549316f};  // shampoo, conditioner and oil drops start here

// The rub hand is held inside this box over the hair (layer space).
constexpr float kHandTop = 715, kHandBottom = 500, kHandRight = 450, kHandLeft = 314;

const Vec2 kLeft{-spa::kPark, 0};
const Vec2 kRight{spa::kPark, 0};

// A done burst at 0.8 of the layout scale, as most of this screen's are.
Burst small_burst(const char* sound, const char* file, Vec2 at) {
  return {.sound = sound, .file = file, .at = at, .scale = 0.8f};
}

void set_all(const std::vector<Sprite*>& set, int opacity) {
  for (Sprite* s : set) s->set_opacity(opacity);
}
template <size_t N>
std::vector<Sprite*> list(const std::array<Sprite*, N>& a) {
  return {a.begin(), a.end()};
}

// A rub tool's usual hand-off: home onto its button in 0.5 s, the button
// shown at 0.5 s, the bar out at 1 s, the tool out at 2 s, the next one in
// at 3.5 s, its hint and its ready value at 4 s.
struct RubEnd {
  Sprite* in_hand = nullptr;
  Sprite* button = nullptr;
  Vec2 burst_at{};          // design point
  Sprite* next = nullptr;   // arrives at 3.5 s (null: none)
  int hint = 0;
  int next_step = 0;
  bool bar_comes = false;   // progressbar_Come at 4 s
};
Handoff rub_handoff(const RubEnd& e) {
  Handoff h;
  h.in_hand = e.in_hand;
  h.return_onto = e.button;
  h.button_shows = e.button;
  h.burst = small_burst("coloring_selected.mp3", "newParticles_3.plist", e.burst_at);
  h.bar_goes = true;
  h.leaving = {e.button};
  if (e.next) h.arriving = {e.next};
  if (e.bar_comes) h.bar_comes_at = 4;
  h.hint = e.hint;
  h.next_step = e.next_step;
  return h;
}

}  // namespace

BathView::BathView() : SpaScreen(bath_config()) {}

// ---- scene ------------------------------------------------------------------------

void BathView::build_scene() {
  build_room();
  build_tools();
  build_progress_bar();
  build_clock({100, 300});
  build_hint_and_tip();
  build_navigation();
  make_tables();
}

void BathView::build_room() {
  background = add_sprite("bath_Bg.png", {384, 512});
  wall_shower = add_sprite("Bath_Shower.png", {141.599319f, 460.619720f});
  hot_tap = add_sprite("Hot_Tap.png", {109.199333f, 508.394379f});
  cold_tap = add_sprite("Cold_Tap.png", {124.799339f, 423.661987f});
  tub_back = add_sprite("Bath_Back_Part.png", {384, 275});
  bath_water = add_sprite("Bath_Water.png", {384, 275});
  bath_water->set_scale(0);  // empty until the taps run
  tap_stream = add_particles("shower_particle_finalnew.plist", {183.599319f, 548.957764f}, 0);

  const Vec2 tub_bubbles[10] = {{118.799332f, 308.281677f}, {185.999298f, 322.704224f},
                                {188.399307f, 295.661987f}, {271.199249f, 296.563385f},
                                {482.399109f, 290.253510f}, {532.799072f, 311.887329f},
                                {549.599060f, 293.859161f}, {571.199036f, 324.507050f},
                                {589.199036f, 301.971832f}, {633.599060f, 312.788727f}};
  for (int i = 0; i < 10; ++i) {
    bath_bubbles[i] = add_sprite("Bubble.png", tub_bubbles[i]);
    bath_bubbles[i]->set_opacity(0);
  }
  character_body = add_sprite("Character_Bath_Body.png", {386.399170f, 380.394379f});
  // The gel falls into the water, under the tub's front.
  for (auto& d : gel_drops) {
    d = add_sprite("Bubble_Gel_Bottle_Drop.png", {639.599060f, 343.436615f});
    d->set_scale(0);
  }
  tub_front = add_sprite("Bath_Front_Part.png", {384, 275});
  open_hair = add_sprite("Character_Open_Hair.png", kOpenHairAt);
  tied_hair = add_sprite("Character_Hair.png", kTiedHairAt);
  tied_hair->set_visible(false);
  head_towel = add_sprite("Hair_Towel_Use.png", {381.599182f, 685.971802f});
  head_towel->set_visible(false);

  const Vec2 hair_at[5] = {{353.999176f, 680.563354f}, {422.399170f, 630.985901f},
                           {328.799194f, 580.507019f}, {429.599152f, 540.845093f},
                           {358.799194f, 489.464783f}};
  const Vec2 body_at[5] = {{334.799194f, 465.126770f}, {447.599152f, 447.098602f},
                           {381.599182f, 378.591553f}, {340.799194f, 308.281677f},
                           {428.399170f, 308.281677f}};
  auto spot = [this](Vec2 p) {
    Sprite* s = add_sprite("CloseNormal.png", p);
    s->set_visible(false);
    return s;
  };
  for (int i = 0; i < 5; ++i) hair_spots[i] = spot(hair_at[i]);
  for (int i = 0; i < 5; ++i) body_spots[i] = spot(body_at[i]);
  rub_spots = list(hair_spots);
  rub_spots.insert(rub_spots.end(), body_spots.begin(), body_spots.end());

  auto drops = [this](std::array<Sprite*, 3>& set, const char* picture) {
    for (auto& d : set) {
      d = add_sprite(picture, kDropsAt);
      d->set_scale(0);
    }
  };
  drops(shampoo_drops, "Bubble_Gel_Bottle_Drop.png");
  drops(conditioner_drops, "Hair_Conditioners_Drops.png");
  drops(oil_drops, "Hair_Oil_Drop.png");

  auto overlay = [this](const char* picture, Vec2 p) {
    Sprite* s = add_sprite(picture, p);
    s->set_opacity(0);
    return s;
  };
  conditioner_overlay = overlay("Hair_Conditioners_Spread_On_Hair.png", {388.799194f, 597.633789f});
  soap_overlay = overlay("Soap_Bubble.png", {380.399170f, 400.225342f});
  sponge_overlay = overlay("Bath_Sponge_Bubble.png", {380.399170f, 400.225342f});
  oil_overlay = overlay("Hair_Oil_On_Hairs.png", {388.799194f, 597.633789f});

  const Vec2 hair_drops[10] = {{382.799194f, 708.507019f}, {334.799194f, 667.042236f},
                               {337.199188f, 611.154907f}, {388.799194f, 640.000000f},
                               {424.799164f, 687.774658f}, {418.799164f, 589.521118f},
                               {381.599182f, 555.267578f}, {325.199219f, 529.126770f},
                               {398.399170f, 503.887329f}, {382.799194f, 458.816895f}};
  for (int i = 0; i < 10; ++i) water_drops[i] = overlay("bath_Hair_Drop.png", hair_drops[i]);
  const Vec2 skin_drops[10] = {{328.799194f, 475.943665f}, {364.799194f, 499.380280f},
                               {455.999146f, 490.366211f}, {455.999146f, 419.154938f},
                               {391.199188f, 426.366211f}, {333.599182f, 385.802826f},
                               {399.599182f, 370.478882f}, {430.799164f, 333.521118f},
                               {343.199188f, 339.830994f}, {368.399170f, 296.563385f}};
  for (int i = 0; i < 10; ++i) body_drops[i] = overlay("bath_Body_Drop.png", skin_drops[i]);
  const Vec2 lather[15] = {{359.999176f, 711.211243f}, {411.599152f, 712.112671f},
                           {347.999176f, 676.056335f}, {410.399170f, 676.056335f},
                           {326.399200f, 621.971802f}, {395.999176f, 622.873230f},
                           {441.599152f, 617.464783f}, {335.999176f, 568.788757f},
                           {398.399170f, 577.802795f}, {434.399170f, 575.098572f},
                           {363.599182f, 541.746460f}, {428.399170f, 537.239441f},
                           {356.399170f, 515.605652f}, {433.199158f, 508.394379f},
                           {367.199188f, 491.267609f}};
  for (int i = 0; i < 15; ++i) hair_bubbles[i] = overlay("Bubble.png", lather[i]);
}

void BathView::build_tools() {
  tool_tray = add_parked("bath_Plate.png", {126.0f, 50.478874f});
  gel_button = add_parked("Bubble_Gel_Bottle_Button.png", kGelHome);
  shower_button = add_parked("bath_Shower_Button.png", kShowerHome);
  const Vec2 towel_home{128.399338f, 52.281689f}, hair_towel_home{121.199333f, 64.901405f},
      soap_home{124.799339f, 64.000000f}, sponge_home{123.599327f, 83.830986f},
      dryer_home{131.999329f, 92.845070f}, comb_home{115.199341f, 67.605637f};
  towel_button = add_parked("bath_Towel_Button.png", towel_home);
  hair_towel_button = add_parked("Hair_Towel_Button.png", hair_towel_home);
  soap_button = add_parked("Soap_Button.png", soap_home);
  sponge_button = add_parked("Bath_Sponge_Button.png", sponge_home);
  dryer_button = add_parked("Hair_Dryer_Button.png", dryer_home);
  hair_oil_button = add_parked("Hair_Oil_Button.png", kHairOilHome);
  comb_button = add_parked("Comb_Button.png", comb_home);
  shower_spray = add_particles("hand_spa_shower.plist", {}, 0);
  shower_spray->set_position(shower_button->position());
  shampoo_button = add_parked("Hair_Shampoo_Bottle_Button.png", kShampooHome);
  conditioner_button = add_parked("Hair_Conditioners_Button.png", kConditionerHome);

  auto hidden = [this](const char* picture, Vec2 p) {
    Sprite* s = add_sprite(picture, p);
    s->set_visible(false);
    return s;
  };
  gel_bottle = hidden("Bubble_Gel_Bottle_Use.png", {713.998779f, 317.295776f});
  shower_in_hand = hidden("bath_Shower_Use.png", kShowerHome);
  shampoo_bottle = hidden("Hair_Shampoo_Bottle_Use_01.png", {431.999176f, 610.253540f});
  conditioner_bottle = hidden("Hair_Conditioners_Use.png", {443.999176f, 644.507019f});
  towel_in_hand = hidden("Towel_Use.png", towel_home);
  hair_towel_in_hand = hidden("Hair_Towel_Show.png", hair_towel_home);
  soap_in_hand = hidden("Soap_Use.png", soap_home);
  sponge_in_hand = hidden("Bath_Sponge_Use.png", sponge_home);
  dryer_in_hand = hidden("Hair_Dryer_Use.png", dryer_home);
  dryer_air = add_particles("hairDryer.plist", {6.0f, 125.295776f}, 0, dryer_in_hand);
  dryer_air->set_scale_x(2 * layout().sx);
  dryer_air->set_scale_y(1.5f * layout().sy);
  oil_bottle = hidden("Hair_Oil_Use.png", {466.799164f, 647.211243f});
  comb_in_hand = hidden("Comb_Use.png", comb_home);
  rub_hand = hidden("bath_Hand_Massage.png", {379.199188f, 522.816895f});
  hand_probe = hidden("CloseNormal.png", {});  // at the layer's origin until the first rub
}

void BathView::start_play() {
  // The taps are in the scene from the start; nothing slides in.
  handaction_after(1, kTapCold);
  set_step_after(1, kColdTap);
}

// ---- tables -------------------------------------------------------------------------

void BathView::make_tables() {
  pick_ups_ = {
      {.step = kGel, .tool = gel_button, .hides_tool = false},
      {.step = kShampoo, .tool = shampoo_button, .hides_tool = false},
      {.step = kConditioner, .tool = conditioner_button, .hides_tool = false},
  };
  for (int step : {kShowerHair, kShowerLather, kShowerRinse, kShowerBody, kShowerSoap})
    pick_ups_.push_back({.step = step,
                         .tool = shower_button,
                         .in_hand = shower_in_hand,
                         .shown = {shower_spray},
                         .loop = "spa_shower.mp3",
                         .loop_id = &shower_sound_id});
  pick_ups_.insert(
      pick_ups_.end(),
      {
          {.step = kTowel,
           .tool = towel_button,
           .in_hand = towel_in_hand,
           .loop = "towel.mp3",
           .loop_id = &towel_sound_id},
          {.step = kHairTowel, .tool = hair_towel_button, .in_hand = hair_towel_in_hand},
          {.step = kSoap,
           .tool = soap_button,
           .in_hand = soap_in_hand,
           .loop = "rubbing_soap.mp3",
           .loop_id = &soap_sound_id},
          {.step = kSponge,
           .tool = sponge_button,
           .in_hand = sponge_in_hand,
           .loop = "sponge.mp3",
           .loop_id = &sponge_sound_id},
          {.step = kDryer,
           .tool = dryer_button,
           .in_hand = dryer_in_hand,
           .loop = "hairDryerWorks.mp3",
           .loop_id = &dryer_sound_id},
          {.step = kHairOil, .tool = hair_oil_button, .hides_tool = false},
          {.step = kComb,
           .tool = comb_button,
           .in_hand = comb_in_hand,
           .loop = "brush_brushing_hair.mp3",
           .loop_id = &comb_sound_id},
      });
  hand_pick_up_ = {.tool = rub_hand,
                   .hides_tool = false,
                   .loop = "cream.mp3",
                   .loop_id = &hand_sound_id};

  // ---- drop tools ----
  const Vec2 into_water = at({639.599060f, 240});
  const Vec2 on_hair = at(kDropsAt);
  const std::array<Vec2, 3> hair_landing = {on_hair - Vec2{0, 150}, on_hair - Vec2{0, 90},
                                            on_hair - Vec2{0, 30}};

  DropTool gel{.step = kGel,
               .button = gel_button,
               .bottle = gel_bottle,
               .drops = gel_drops,
               .landing = {into_water, into_water, into_water},
               .home = kGelHome,
               .burst = small_burst("coloring_selected.mp3", "progressDone.plist",
                                    {619.199097f, 330.816895f}),
               .bar_comes_at = 6};
  for (Sprite* b : bath_bubbles) {
    gel.further.push_back({.seconds = 3.5f, .node = b, .action = act::fade_to(1, 255)});
    gel.further.push_back({.seconds = 5, .node = b, .action = act::fade_to(5, 0)});
  }
  gel.further.push_back({.seconds = 5,
                         .node = shower_button,
                         .action = act::move_by(0.5f, kRight),
                         .sound = spa::kPanelCome});
  gel.further.push_back({.seconds = 5, .node = tool_tray, .action = act::move_by(0.5f, kRight)});
  gel.further.push_back(Cue::then(6, [this] { handaction(kTrayToHair); }));
  gel.further.push_back(Cue::then(6, [this] { step_no = kShowerHair; }));

  auto hand_comes = [this](int ready) {
    return std::vector<Cue>{
        {.seconds = 4, .node = rub_hand, .action = act::show()},
        Cue::then(4, [this] { handaction(kHandUpHair); }),
        Cue::then(4, [this, ready] { step_no = ready; }),
    };
  };
  DropTool shampoo{.step = kShampoo,
                   .button = shampoo_button,
                   .bottle = shampoo_bottle,
                   .drops = shampoo_drops,
                   .landing = hair_landing,
                   .home = kShampooHome,
                   .burst = small_burst("coloring_selected.mp3", "newParticles_2.plist", kOpenHairAt),
                   .bar_comes_at = 4,
                   .further = hand_comes(kShampooRub)};
  DropTool conditioner{.step = kConditioner,
                       .button = conditioner_button,
                       .bottle = conditioner_bottle,
                       .drops = conditioner_drops,
                       .landing = hair_landing,
                       .home = kConditionerHome,
                       .burst = small_burst("coloring_selected.mp3", "newParticles_1.plist", kOpenHairAt),
                       .bar_comes_at = 4,
                       .further = hand_comes(kConditionerRub)};
  DropTool oil{.step = kHairOil,
               .button = hair_oil_button,
               .bottle = oil_bottle,
               .drops = oil_drops,
               .landing = hair_landing,
               .home = kHairOilHome,
               .burst = small_burst("coloring_selected.mp3", "newParticles_1.plist", kOpenHairAt),
               .bar_comes_at = 5,
               .further = {
                   {.seconds = 5,
                    .node = comb_button,
                    .action = act::move_by(0.5f, kRight),
                    .sound = spa::kPanelCome},
                   {.seconds = 5, .node = tool_tray, .action = act::move_by(0.5f, kRight)},
                   Cue::then(6, [this] { handaction(kTrayToHair); }),
                   Cue::then(6, [this] { step_no = kComb; }),
               }};
  drop_tools_ = {gel, shampoo, conditioner, oil};

  // ---- rub steps ----
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 -O3 takes the unwinding path of each aggregate below for a read of a member not yet built
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  auto spray_follows = [this] { shower_spray->set_position(tool_tip->position()); };
  const Vec2 above{0, 60};
  RubStep shower_hair{.step = kShowerHair,
                      .button = shower_button,
                      .in_hand = shower_in_hand,
                      .tip_pixels = above,
                      .spots = list(hair_spots),
                      .sound_id = &shower_sound_id,
                      .wet = {.set = list(water_drops), .delta = 5, .bound = spa::kFillCeiling},
                      .every_move = spray_follows,
                      .completed =
                          [this] {
                            set_all(list(water_drops), 255);
                            shower_spray->set_visible(false);
                          },
                      .handoff = rub_handoff({.in_hand = shower_in_hand,
                                              .button = shower_button,
                                              .burst_at = kOpenHairAt,
                                              .next = shampoo_button,
                                              .hint = kTrayToHair,
                                              .next_step = kShampoo})};
  shower_hair.handoff.burst->file = "progressDone.plist";
  RubStep shower_lather{.step = kShowerLather,
                        .button = shower_button,
                        .in_hand = shower_in_hand,
                        .tip_pixels = above,
                        .spots = list(hair_spots),
                        .sound_id = &shower_sound_id,
                        .wet = {.set = list(hair_bubbles), .delta = -5, .bound = spa::kWipeFloor},
                        .every_move = spray_follows,
                        .completed =
                            [this] {
                              set_all(list(hair_bubbles), 0);
                              shower_spray->set_visible(false);
                            },
                        .handoff = rub_handoff({.in_hand = shower_in_hand,
                                                .button = shower_button,
                                                .burst_at = kOpenHairAt,
                                                .next = conditioner_button,
                                                .hint = kTrayToHair,
                                                .next_step = kConditioner})};
  RubStep shower_rinse{.step = kShowerRinse,
                       .button = shower_button,
                       .in_hand = shower_in_hand,
                       .tip_pixels = above,
                       .spots = list(hair_spots),
                       .sound_id = &shower_sound_id,
                       .per_hit = [this] { step_opacity(conditioner_overlay, -1); },
                       .wet = {.set = list(water_drops), .delta = 5, .bound = spa::kFillCeiling},
                       .every_move = spray_follows,
                       .completed =
                           [this] {
                             set_all(list(water_drops), 255);
                             conditioner_overlay->set_opacity(0);
                             shower_spray->set_visible(false);
                           },
                       .handoff = rub_handoff({.in_hand = shower_in_hand,
                                               .button = shower_button,
                                               .burst_at = kOpenHairAt,
                                               .next = towel_button,
                                               .hint = kTrayToHair,
                                               .next_step = kTowel,
                                               .bar_comes = true})};
  RubStep towel{.step = kTowel,
                .button = towel_button,
                .in_hand = towel_in_hand,
                .spots = list(hair_spots),
                .sound_id = &towel_sound_id,
                .wet = {.set = list(water_drops), .delta = -5, .bound = 51},
                .completed = [this] { set_all(list(water_drops), 0); },
                .handoff = rub_handoff({.in_hand = towel_in_hand,
                                        .button = towel_button,
                                        .burst_at = kOpenHairAt,
                                        .next = hair_towel_button,
                                        .hint = kTrayToHair,
                                        .next_step = kHairTowel})};
  RubStep shower_body{.step = kShowerBody,
                      .button = shower_button,
                      .in_hand = shower_in_hand,
                      .tip_pixels = above,
                      .spots = list(body_spots),
                      .sound_id = &shower_sound_id,
                      .wet = {.set = list(body_drops), .delta = 5, .bound = spa::kFillCeiling},
                      .every_move = spray_follows,
                      .completed =
                          [this] {
                            set_all(list(body_drops), 255);
                            shower_spray->set_visible(false);
                          },
                      .handoff = rub_handoff({.in_hand = shower_in_hand,
                                              .button = shower_button,
                                              .burst_at = kBodyAt,
                                              .next = soap_button,
                                              .hint = kTrayToBody,
                                              .next_step = kSoap,
                                              .bar_comes = true})};
  RubStep soap{.step = kSoap,
               .button = soap_button,
               .in_hand = soap_in_hand,
               .spots = list(body_spots),
               .sound_id = &soap_sound_id,
               .per_hit = [this] { step_opacity(soap_overlay, 1); },
               .wet = {.set = list(body_drops), .delta = -5, .bound = 51},
               .completed =
                   [this] {
                     set_all(list(body_drops), 0);
                     soap_overlay->set_opacity(255);
                   },
               .handoff = rub_handoff({.in_hand = soap_in_hand,
                                       .button = soap_button,
                                       .burst_at = kLatherAt,
                                       .next = sponge_button,
                                       .hint = kTrayToBody,
                                       .next_step = kSponge,
                                       .bar_comes = true})};
  RubStep sponge{.step = kSponge,
                 .button = sponge_button,
                 .in_hand = sponge_in_hand,
                 .spots = list(body_spots),
                 .sound_id = &sponge_sound_id,
                 .per_hit = [this] { step_opacity(sponge_overlay, 1); },
                 .completed =
                     [this] {
                       sponge_overlay->set_opacity(255);
                       mark_free(shower_button);  // the shower comes back next
                     },
                 .handoff = rub_handoff({.in_hand = sponge_in_hand,
                                         .button = sponge_button,
                                         .burst_at = kLatherAt,
                                         .next = shower_button,
                                         .hint = kTrayToBody,
                                         .next_step = kShowerSoap,
                                         .bar_comes = true})};
  RubStep shower_soap{.step = kShowerSoap,
                      .button = shower_button,
                      .in_hand = shower_in_hand,
                      .tip_pixels = above,
                      .spots = list(body_spots),
                      .sound_id = &shower_sound_id,
                      .per_hit =
                          [this] {
                            step_opacity(soap_overlay, -1);
                            step_opacity(sponge_overlay, -1);
                          },
                      .every_move = spray_follows,
                      .completed =
                          [this] {
                            soap_overlay->set_opacity(0);
                            sponge_overlay->set_opacity(0);
                            shower_spray->set_visible(false);
                          },
                      .handoff = rub_handoff({.in_hand = shower_in_hand,
                                              .button = shower_button,
                                              .burst_at = kBodyAt,
                                              .hint = kTapTowelOnHead,
                                              .next_step = kTowelOff})};
  shower_soap.handoff.hint_at = 3;
  shower_soap.handoff.next_at = 3;
  RubStep dryer{.step = kDryer,
                .button = dryer_button,
                .in_hand = dryer_in_hand,
                .tip_pixels = {-100, 40},
                .spots = list(hair_spots),
                .sound_id = &dryer_sound_id,
                .every_move = [this] { dryer_air->set_visible(true); },
                .completed = [this] { dryer_air->set_visible(false); },
                .handoff = rub_handoff({.in_hand = dryer_in_hand,
                                        .button = dryer_button,
                                        .burst_at = kOpenHairAt,
                                        .next = hair_oil_button,
                                        .hint = kTrayToHair,
                                        .next_step = kHairOil})};
  RubStep comb{.step = kComb,
               .button = comb_button,
               .in_hand = comb_in_hand,
               .spots = list(hair_spots),
               .sound_id = &comb_sound_id,
               .per_hit = [this] { step_opacity(oil_overlay, 1); },
               .wet = {.set = list(oil_drops), .delta = -5, .bound = spa::kWipeFloor},
               .completed =
                   [this] {
                     set_all(list(oil_drops), 0);
                     oil_overlay->set_opacity(255);
                   },
               .handoff = rub_handoff({.in_hand = comb_in_hand,
                                       .button = comb_button,
                                       .burst_at = kTiedHairAt,
                                       .hint = kFinale})};
  comb.handoff.burst_at = 1;
  comb.handoff.leave_at = 1.5f;
  comb.handoff.hint_at = 3;  // the finale
  comb.handoff.extra = {
      // the combed hair is put up
      {.seconds = 0.5f, .node = open_hair, .action = act::hide()},
      {.seconds = 0.5f, .node = oil_overlay, .action = act::hide()},
      {.seconds = 0.5f, .node = tied_hair, .action = act::show()},
  };
  rub_steps_ = {shower_hair, shower_lather, shower_rinse, towel, shower_body,
                soap,        sponge,        shower_soap,  dryer, comb};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // ---- touch ended, in this order ----
  auto hint = [](int n) { return [n] { return n; }; };
  returns_ = {
      {.tested = comb_button,
       .loop_id = &comb_sound_id,
       .flier = comb_in_hand,
       .hint = hint(kTrayToHair)},
      {.tested = dryer_button,
       .loop_id = &dryer_sound_id,
       .flier = dryer_in_hand,
       .hint = hint(kTrayToHair)},
      {.tested = sponge_button,
       .loop_id = &sponge_sound_id,
       .flier = sponge_in_hand,
       .hint = hint(kTrayToBody)},
      {.tested = soap_button,
       .loop_id = &soap_sound_id,
       .flier = soap_in_hand,
       .hint = hint(kTrayToBody)},
      {.tested = hair_towel_button, .flier = hair_towel_in_hand, .hint = hint(kTrayToHair)},
      {.tested = towel_button,
       .loop_id = &towel_sound_id,
       .flier = towel_in_hand,
       .hint = hint(kTrayToHair)},
      {.tested = rub_hand, .loop_id = &hand_sound_id, .home = Vec2{}, .hint = hint(kHandUpHair)},
      {.tested = conditioner_button, .home = kConditionerHome, .hint = hint(kTrayToHair)},
      {.tested = hair_oil_button, .home = kHairOilHome, .hint = hint(kTrayToHair)},
      {.tested = shampoo_button, .home = kShampooHome, .hint = hint(kTrayToHair)},
      {.tested = shower_button,
       .hidden = {shower_spray},
       .loop_id = &shower_sound_id,
       .flier = shower_in_hand,
       .hint =
           [this] {
             return step_no == kShowerBody || step_no == kShowerSoap ? kTrayToBody : kTrayToHair;
           }},
      {.tested = gel_button, .home = kGelHome, .hint = hint(kGelToWater)},
  };
  hand_return_ = 6;
}

// ---- touch ------------------------------------------------------------------------

void BathView::step_began() {
  if (step_no == kColdTap) turn_tap(cold_tap, 0.8f, kColdTapDone);
  if (step_no == kHotTap) turn_tap(hot_tap, 1, kHotTapDone);
  if ((step_no == kShampooRub || step_no == kConditionerRub) && rub_hand->is_visible())
    pick_up(hand_pick_up_);
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step == step_no) pick_up(p);
  }
  if (step_no == kTowelOff) take_towel_off();
}

void BathView::step_moved() {
  for (const DropTool& d : drop_tools_) {
    if (step_no == d.step && is_dragged(d.button)) move_drop_tool(d);
  }
  for (const RubStep& r : rub_steps_) {
    if (step_no == r.step && is_dragged(r.button)) move_rub_step(r);
  }
  if ((step_no == kShampooRub || step_no == kConditionerRub) && is_dragged(rub_hand)) move_hand();
  if (step_no == kHairTowel && is_dragged(hair_towel_button)) move_hair_towel();
}

void BathView::step_ended() {
  // The hand goes back to where it was let go.
  const Vec2 p = rub_hand->position();
  returns_[hand_return_].home = Vec2{p.x / layout().sx, p.y / layout().sy};
  for (const spa::ReturnHome& r : returns_) send_home(r);
}

// ---- filling the tub ------------------------------------------------------------------

void BathView::turn_tap(Sprite* tap, float water_scale, int done) {
  if (!is_free(tap) || !nav::hits(tap, touch_point)) return;
  tap->run_action(act::rotate_to(1, 720));
  handaction(spa::kHintOff);
  nav::play("button_tap.mp3");
  mark_held(tap);  // turned on for good: a second tap does nothing
  tap_sound_id = engine::audio().play_effect("tapwater.mp3", true);
  engine::audio().pause_effect(tap_sound_id);
  engine::audio().resume_effect(tap_sound_id);
  tap_stream->set_visible(true);
  bath_water->run_action(act::scale_to(2, water_scale * layout().s));
  handaction_after(2, done);
}

void BathView::tap_done(int ready_after, const char* burst_file) {
  engine::audio().stop_effect(tap_sound_id);
  tap_stream->set_visible(false);
  step_no = ready_after;
  run_cues({burst_after(0.5f, {.sound = "Change_Sound.mp3", .file = burst_file, .at = kTubAt})});
  praise_after(1);
}

// ---- drop tools -----------------------------------------------------------------------

void BathView::move_drop_tool(const DropTool& d) {
  d.button->set_position(touch_point);
  if (!drop(d.button, {.target = d.bottle, .busy = d.step + 1})) return;
  d.bottle->set_visible(true);
  d.button->set_position(at(d.home));
  std::vector<Cue> cues;
  for (int k = 0; k < 3; ++k) {
    cues.push_back({.seconds = 0.5f + k,
                    .node = d.drops[k],
                    .action = act::sequence(
                        {act::scale_to(0.5f, layout().s), act::move_to(0.5f, d.landing[k])}),
                    .sound = "drop.mp3"});
  }
  cues.push_back({.seconds = 3,
                  .node = d.bottle,
                  .action = act::sequence({act::move_to(0.5f, at(d.home)), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = d.button,
                  .action = act::sequence({act::show(), act::move_by(1, kLeft)}),
                  .sound = spa::kToolBack});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kLeft)});
  cues.push_back(burst_after(3.5f, d.burst));
  praise_after(3.5f);
  if (d.bar_comes_at >= 0) bar_come_after(d.bar_comes_at);
  cues.insert(cues.end(), d.further.begin(), d.further.end());
  run_cues(cues);
}

// ---- rubbing --------------------------------------------------------------------------

Cue BathView::burst_after(float seconds, const Burst& b) {
  return Cue::then(seconds, [this, b] { done_burst(b); });
}

void BathView::apply(const SetRule& rule) {
  if (rule.delta == 0) return;
  const engine::Rect tip = tool_tip->bounding_box();
  for (Sprite* s : rule.set) {
    if (!tip.intersects(s->bounding_box())) continue;
    if (rule.delta > 0 ? s->opacity() <= rule.bound : s->opacity() >= rule.bound)
      step_opacity(s, rule.delta);
  }
}

void BathView::move_rub_step(const RubStep& r) {
  r.in_hand->set_position(touch_point);
  spa::RubRule rule{.probe_pixels = r.tip_pixels, .spots = r.spots, .sound_id = r.sound_id};
  if (r.per_hit) rule.on_hit = [&r](int) { r.per_hit(); };
  const bool done = rub(rule);
  if (r.every_move) r.every_move();
  apply(r.wet);
  if (!done) return;
  rub_complete(r.step + 1, r.button, r.sound_id, r.completed);
  tool_finish(r.handoff);
}

void BathView::move_hand() {
  const bool conditioner = step_no == kConditionerRub;
  // Held inside the box over the hair, each test reading what the one
  // before it left; the finger keeps the probe.
  rub_hand->set_position(touch_point);
  if (rub_hand->position().y > kHandTop) rub_hand->set_position({touch_point.x, kHandTop - 1});
  if (rub_hand->position().y < kHandBottom) rub_hand->set_position({touch_point.x, kHandBottom + 1});
  if (rub_hand->position().x > kHandRight) rub_hand->set_position({kHandRight - 1, touch_point.y});
  if (rub_hand->position().x < kHandLeft) rub_hand->set_position({kHandLeft - 1, touch_point.y});

  spa::RubRule rule{.spots = list(hair_spots), .sound_id = &hand_sound_id, .probe = hand_probe};
  if (conditioner) rule.on_hit = [this](int) { step_opacity(conditioner_overlay, 1); };
  const bool done = rub(rule);
  const engine::Rect probe = hand_probe->bounding_box();
  if (!conditioner) {
    for (Sprite* b : hair_bubbles)
      if (probe.intersects(b->bounding_box()) && b->opacity() <= 229) step_opacity(b, 5);
  }
  for (Sprite* d : conditioner ? conditioner_drops : shampoo_drops)
    if (probe.intersects(d->bounding_box()) && d->opacity() >= spa::kWipeFloor) step_opacity(d, -5);
  if (done) hand_done();
}

void BathView::hand_done() {
  const bool conditioner = step_no == kConditionerRub;
  rub_complete(step_no + 1, rub_hand, &hand_sound_id,
               [this, conditioner] {
                 if (conditioner) {
                   set_all(list(conditioner_drops), 0);
                   conditioner_overlay->set_opacity(255);
                 } else {
                   set_all(list(hair_bubbles), 255);
                   set_all(list(water_drops), 0);
                   set_all(list(shampoo_drops), 0);
                 }
               },
               [this] {
                 rub_hand->set_visible(false);
                 handaction(spa::kHintOff);
               });
  bar_go_after(1);
  praise_after(1);
  if (conditioner) {
    run_cues({
        burst_after(0.5f, small_burst("coloring_selected.mp3", "newParticles_1.plist", kOpenHairAt)),
        Cue::then(0.5f, [this] { handaction(kClock); }),
        Cue::then(2, [this] {
          step_no = kClockWait;
          mark_free(rub_hand);  // stays hidden
        }),
    });
    return;
  }
  mark_free(shower_button);  // the shower comes back for the lather
  run_cues({
      burst_after(0.5f, small_burst("coloring_selected.mp3", "newParticles_3.plist", kOpenHairAt)),
      {.seconds = 1,
       .node = shower_button,
       .action = act::move_by(1, kRight),
       .sound = spa::kPanelCome},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kRight)},
      Cue::then(2,
                [this] {
                  handaction(kTrayToHair);
                  step_no = kShowerLather;
                }),
      Cue::then(3, [this] { mark_free(rub_hand); }),  // stays hidden
  });
  bar_come_after(2);
}

// ---- the hair towel -------------------------------------------------------------------

void BathView::move_hair_towel() {
  hair_towel_in_hand->set_position(touch_point);
  if (!hair_towel_in_hand->bounding_box().intersects(tied_hair->bounding_box())) return;
  tool_tray->set_position(tool_tray->position() + kLeft);
  open_hair->set_visible(false);
  tied_hair->set_visible(true);
  head_towel->set_visible(true);
  hair_towel_in_hand->set_visible(false);
  step_no = kHairTowel + 1;
  mark_done(hair_towel_button);  // stays hidden at its home
  mark_free(shower_button);
  run_cues({
      burst_after(0.5f, small_burst("coloring_selected.mp3", "newParticles_1.plist", kTiedHairAt)),
      {.seconds = 1,
       .node = shower_button,
       .action = act::move_by(1, kRight),
       .sound = spa::kPanelCome},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kRight)},
      Cue::then(2, [this] { handaction(kTrayToBody); }),
      Cue::then(3, [this] { step_no = kShowerBody; }),
  });
  praise_after(1);
  bar_come_after(2);
}

void BathView::take_towel_off() {
  if (!is_free(head_towel) || !nav::hits(head_towel, touch_point)) return;
  step_no = kTowelOff + 1;
  handaction(spa::kHintOff);
  nav::play("earOpen.mp3");
  mark_held(head_towel);
  head_towel->set_visible(false);
  tied_hair->set_visible(false);
  open_hair->set_visible(true);
  run_cues({
      burst_after(0.5f, small_burst("Change_Sound.mp3", "newParticles_4.plist", kOpenHairAt)),
      {.seconds = 1,
       .node = dryer_button,
       .action = act::move_by(0.5f, kRight),
       .sound = spa::kPanelCome},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(0.5f, kRight)},
      Cue::then(1.5f,
                [this] {
                  handaction(kTrayToHair);
                  step_no = kDryer;
                }),
  });
  bar_come_after(1.5f);
}

// ---- follow-ups -----------------------------------------------------------------------

void BathView::followup(int n) {
  switch (n) {
    case kColdTapDone:
      tap_done(kHotTap, "newParticles_4.plist");
      handaction(kTapHot);
      return;
    case kHotTapDone:
      tap_done(kHotTap + 1, "newParticles_3.plist");
      run_cues({
          {.seconds = 1,
           .node = gel_button,
           .action = act::move_by(0.5f, kRight),
           .sound = spa::kPanelCome},
          {.seconds = 1, .node = tool_tray, .action = act::move_by(0.5f, kRight)},
          Cue::then(2, [this] { handaction(kGelToWater); }),
          Cue::then(2, [this] { step_no = kGel; }),
      });
      return;
    case kClock:
      clock_wait(kClockOver);
      return;
    case kClockOver:  // the shower comes back to rinse the conditioner out
      mark_free(shower_button);
      run_cues({
          burst_after(0.5f, {.sound = "Change_Sound.mp3",
                             .file = "newParticles_4.plist",
                             .at = {392.399170f, 620.169006f},
                             .scale = 1.5f}),
          {.seconds = 1,
           .node = shower_button,
           .action = act::move_by(1, kRight),
           .sound = spa::kPanelCome},
          {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kRight)},
          Cue::then(2, [this] { handaction(kTrayToHair); }),
          Cue::then(3, [this] { step_no = kShowerRinse; }),
      });
      bar_come_after(2);
      return;
    case kFinale:
      finale();
      return;
    default:
      return;
  }
}
