// BathView: its configuration, its scene and the dispatch of touches to the
// step blocks. Its tables are in bath_data.cpp, the blocks in bath_steps.cpp.
#include "game/spa/BathView.h"

#include "engine/audio.h"
#include "game/spa/bath_common.h"

using namespace bath_parts;

namespace {

// Builds a drag hint from three values: start and end are design points, and the angle goes into
// the gesture's rotation. Fields not named here keep the defaults declared in spa::Gesture.
spa::Gesture drag(Vec2 from, Vec2 to, float degrees) {
  return {.kind = spa::Gesture::Kind::drag, .start = from, .end = to, .rotation = degrees};
}

// Called from the constructor's initializer list, before any BathView member exists, so it has to
// stay a free function that works only on its local config.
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
  using H = BathView;
  // Each gesture is written next to the hint value that selects it, the same value step code
  // passes on, as start_play does with kTapCold. kHandUpHair keeps x at 388.8 while y rises from
  // 472 to 669, so that hand travels straight up.
  c.gestures = spa::by_hint({
      {H::kTapCold, spa::tap({129.599335f, 420.957825f}, {0, 50})},
      {H::kTapHot, spa::tap({111.599319f, 505.690155f}, {0, 50})},
      {H::kGelToWater, drag({134.399338f, 115.380287f}, {694.798828f, 320.000000f}, 0)},
      {H::kTrayToHair, drag({147.599304f, 75.718323f}, {395.999176f, 597.633789f}, 0)},
      {H::kHandUpHair, drag({388.799194f, 472.338074f}, {388.799194f, 668.845093f}, -150)},
      {H::kTrayToBody, drag({135.599335f, 65.802818f}, {391.199188f, 385.802826f}, 0)},
      {H::kTapTowelOnHead, spa::tap({387.599182f, 657.126770f})},
  });
  return c;
}

}  // namespace

BathView::BathView() : SpaScreen(bath_config()) {}

// ---- scene ------------------------------------------------------------------------

void BathView::list_probes(std::vector<const engine::Node*>& probes) const {
  SpaScreen::list_probes(probes);
  probes.push_back(hand_probe);
}

// The order matters twice. Sprites placed later draw over earlier ones, so the room comes before
// the tools. make_tables runs last because its rows refer to sprites, such as the button in each
// drop_tools_ row, which must exist by then.
void BathView::build_scene() {
  build_room();
  build_tools();
  build_progress_bar();
  build_clock({100, 300});
  build_hint_and_tip();
  build_navigation();
  make_tables();
}

// Creation order is the layering: tub back, water, bubbles, body, gel drops, tub front, then hair
// and what goes on it. Moving a line here changes what covers what.
void BathView::build_room() {
  background = place_sprite("bath_Bg.png", {384, 512});
  wall_shower = place_sprite("Bath_Shower.png", {141.599319f, 460.619720f});
  hot_tap = place_sprite("Hot_Tap.png", {109.199333f, 508.394379f});
  cold_tap = place_sprite("Cold_Tap.png", {124.799339f, 423.661987f});
  tub_back = place_sprite("Bath_Back_Part.png", {384, 275});
  bath_water = place_sprite("Bath_Water.png", {384, 275});
  bath_water->set_scale(0);  // empty until the taps run
  tap_stream = add_particles("shower_particle_finalnew.plist", {183.599319f, 548.957764f}, 0);

  const Vec2 tub_bubbles[10] = {{118.799332f, 308.281677f}, {185.999298f, 322.704224f},
                                {188.399307f, 295.661987f}, {271.199249f, 296.563385f},
                                {482.399109f, 290.253510f}, {532.799072f, 311.887329f},
                                {549.599060f, 293.859161f}, {571.199036f, 324.507050f},
                                {589.199036f, 301.971832f}, {633.599060f, 312.788727f}};
  for (int i = 0; i < 10; ++i) {
    bath_bubbles[i] = place_sprite("Bubble.png", tub_bubbles[i]);
    // The bubbles stay visible nodes with zero opacity, so raising the opacity is enough to bring
    // them in.
    bath_bubbles[i]->set_opacity(0);
  }
  // Placed between the water and the tub's front, so the front part covers the lower body and she
  // appears to sit inside the tub.
  character_body = place_sprite("Character_Bath_Body.png", {386.399170f, 380.394379f});
  // The gel falls into the water, under the tub's front.
  for (auto& d : gel_drops) {
    d = place_sprite("Bubble_Gel_Bottle_Drop.png", {639.599060f, 343.436615f});
    d->set_scale(0);
  }
  tub_front = place_sprite("Bath_Front_Part.png", {384, 275});
  // Both hairstyles are built at once and only the open one shows at first; changing style is then
  // a matter of visibility, with no sprite created during play.
  open_hair = place_sprite("Character_Open_Hair.png", kOpenHairAt);
  tied_hair = place_sprite("Character_Hair.png", kTiedHairAt);
  tied_hair->set_visible(false);
  head_towel = place_sprite("Hair_Towel_Use.png", {381.599182f, 685.971802f});
  head_towel->set_visible(false);

  // Hair spots run from y 681 down to 489 and body spots from 465 down to 308, so the two groups
  // don't overlap in height. Both arrays go from top to bottom.
  const Vec2 hair_at[5] = {{353.999176f, 680.563354f}, {422.399170f, 630.985901f},
                           {328.799194f, 580.507019f}, {429.599152f, 540.845093f},
                           {358.799194f, 489.464783f}};
  const Vec2 body_at[5] = {{334.799194f, 465.126770f}, {447.599152f, 447.098602f},
                           {381.599182f, 378.591553f}, {340.799194f, 308.281677f},
                           {428.399170f, 308.281677f}};
  auto spot = [this](Vec2 p) {
    Sprite* s = place_sprite("CloseNormal.png", p);
    s->set_visible(false);
    return s;
  };
  for (int i = 0; i < 5; ++i) hair_spots[i] = spot(hair_at[i]);
  for (int i = 0; i < 5; ++i) body_spots[i] = spot(body_at[i]);
  // Joins both groups into one list, hair first: indexes 0 to 4 are hair and 5 to 9 body, so
  // body_spots[2] is rub_spots[7]. It copies the pointers as they are now, so it must follow the
  // two loops that fill the arrays.
  rub_spots = list(hair_spots);
  rub_spots.insert(rub_spots.end(), body_spots.begin(), body_spots.end());

  // The array is taken by reference so the new sprites land in the member itself. All three drops
  // of a set start on the same point at scale 0, and show nothing until they are scaled up.
  auto drops = [this](std::array<Sprite*, 3>& set, const char* picture) {
    for (auto& d : set) {
      d = place_sprite(picture, kDropsAt);
      d->set_scale(0);
    }
  };
  drops(shampoo_drops, "Bubble_Gel_Bottle_Drop.png");
  drops(conditioner_drops, "Hair_Conditioners_Drops.png");
  drops(oil_drops, "Hair_Oil_Drop.png");

  // Like the tub bubbles, an overlay starts transparent but visible, so its opacity alone decides
  // how much of it is seen.
  auto overlay = [this](const char* picture, Vec2 p) {
    Sprite* s = place_sprite(picture, p);
    s->set_opacity(0);
    return s;
  };
  // Conditioner and oil share one centre, as do soap and sponge foam. Where two of them show
  // together, the one created later lies on top.
  conditioner_overlay = overlay("Hair_Conditioners_Spread_On_Hair.png", {388.799194f, 597.633789f});
  soap_overlay = overlay("Soap_Bubble.png", {380.399170f, 400.225342f});
  sponge_overlay = overlay("Bath_Sponge_Bubble.png", {380.399170f, 400.225342f});
  oil_overlay = overlay("Hair_Oil_On_Hairs.png", {388.799194f, 597.633789f});

  const Vec2 hair_drops[10] = {{382.799194f, 708.507019f}, {334.799194f, 667.042236f},
                               {337.199188f, 611.154907f}, {388.799194f, 640.000000f},
                               {424.799164f, 687.774658f}, {418.799164f, 589.521118f},
                               {381.599182f, 555.267578f}, {325.199219f, 529.126770f},
                               {398.399170f, 503.887329f}, {382.799194f, 458.816895f}};
  // The water drops come after the foam and oil overlays, so they draw over them.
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

// A tool usually has two sprites: a button on the tray and a larger-role twin for use in the hand,
// built hidden. The tray is created first so that the buttons lie on it, and the twins come after
// the buttons so they pass above them.
void BathView::build_tools() {
  tool_tray = add_parked("bath_Plate.png", {126.0f, 50.478874f});
  gel_button = add_parked("Bubble_Gel_Bottle_Button.png", kGelHome);
  shower_button = add_parked("bath_Shower_Button.png", kShowerHome);
  // Each of these points is used twice below, for the button and for its in-hand twin, so the pair
  // must be changed together.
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
  // Copies the button's actual position, which is already in layer units, so no design scaling is
  // applied and the spray starts wherever add_parked put the button.
  shower_spray->set_position(shower_button->position());
  shampoo_button = add_parked("Hair_Shampoo_Bottle_Button.png", kShampooHome);
  conditioner_button = add_parked("Hair_Conditioners_Button.png", kConditionerHome);

  auto hidden = [this](const char* picture, Vec2 p) {
    Sprite* s = place_sprite(picture, p);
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
  // The air is a child of the dryer in the hand: it moves and hides with it, and its point is
  // relative to the dryer. The dryer therefore has to be created first.
  dryer_air = add_particles("hairDryer.plist", {6.0f, 125.295776f}, 0, dryer_in_hand);
  // Stretches the stream on top of the layout's own scale: with sx and sy both 1.5, it gets 3
  // across and 2.25 up.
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
  // The step is set with the same delay as the hint. step_began turns the cold tap only when
  // step_no is kColdTap, so a touch before then doesn't start the water.
  set_step_after(1, kColdTap);
}

// ---- touch ------------------------------------------------------------------------

void BathView::step_began() {
  if (step_no == kColdTap) turn_tap(cold_tap, 0.8f, kColdTapDone);
  if (step_no == kHotTap) turn_tap(hot_tap, 1, kHotTapDone);
  // The massage hand has its own pick-up row, because it serves two rub steps and may be taken
  // only once it has been made visible.
  if ((step_no == kShampooRub || step_no == kConditionerRub) && rub_hand->is_visible())
    pick_up(hand_pick_up_);
  // There is no break, so a step may have several rows in the table, and each matching one is
  // offered the touch.
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step == step_no) pick_up(p);
  }
  if (step_no == kTowelOff) take_towel_off();
}

// A move counts only if the step matches and that step's button is the one being dragged. The hair
// towel has its own handler instead of a row in drop_tools_.
void BathView::step_moved() {
  for (const DropTool& d : drop_tools_) {
    if (step_no == d.step && is_dragged(d.button)) move_drop_tool(d);
  }
  if (step_no == kHairTowel && is_dragged(hair_towel_button)) move_hair_towel();
}

void BathView::step_ended() {
  // The hand goes back to where it was let go.
  const Vec2 p = rub_hand->position();
  // position() is in layer units while a home is a design point, hence the division: with sx at 2,
  // a hand released at x 800 gets home x 400. This must come before the loop, or the hand would be
  // sent to its previous home.
  returns_[hand_return_].home = Vec2{p.x / layout().sx, p.y / layout().sy};
  // Runs for every row whatever the step, so a tool let go in the middle of its work is still
  // handled.
  for (const spa::ReturnHome& r : returns_) send_home(r);
}
