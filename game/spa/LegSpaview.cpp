// LegSpaview: its configuration, its scene and the dispatch of touches to
// the step blocks. Its tables are in legspa_data.cpp, the blocks in
// legspa_steps.cpp.
#include "game/spa/LegSpaview.h"

#include "engine/audio.h"
#include "game/spa/legspa_common.h"

using namespace legspa_parts;
using spa::Gesture;

namespace {

// A drag with a rotation set first (none: the hand keeps its own).
Gesture drag(Vec2 from, Vec2 to, std::optional<float> degrees, float seconds = 2) {
  // An angle of 0 is not the same as none: 0 is set as a rotation, while {} leaves the hand as it
  // is. The drag lasts two seconds unless the caller gives another time.
  return {.kind = Gesture::Kind::drag, .start = from, .end = to, .start_pixels = {}, .rotation = degrees,
          .drag_seconds = seconds};
}

// Runs before the members of LegSpaview exist, since its result feeds the base constructor, so it
// may use constants but no sprites.
spa::SpaConfig leg_spa_config() {
  spa::SpaConfig c;
  // The next screen is given as text, so the compiler cannot notice a misspelt or renamed screen.
  c.next_screen = "Facespaview";
  c.icon_point = {500, 925};
  c.preload = {"tapwater.mp3", "clocksound.mp3", "cheer_Zephrin_Moxelle.mp3", "spa_shower.mp3",
               "towel.mp3", "brush_brushing_hair.mp3", "sponge.mp3", "rubbing_soap.mp3",
               "pop_up_open.mp3", "panel_come.mp3", "butter drop.mp3", "button.mp3",
               "pour_milk.mp3", "mix.mp3", "close_popup.mp3", "Change_Sound.mp3",
               "return_tool.mp3", "coloring_selected.mp3", "drop.mp3", "button.mp3",
               // the praise voices but "great.mp3"
               "Amazing.mp3", "awesome.mp3", "perfect.mp3", "Fantastic.mp3", "welldone.mp3",
               "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
               "Excellent.mp3"};
  c.bar_place = {738.00f, 740.96f};
  const Gesture clay_bowl_tap = spa::tap({120.00f, 138.82f});
  const Gesture clay_brush_in = drag({134.40f, 308.28f}, {140.40f, 121.69f}, {});
  using H = LegSpaview;
  // The keys tie each gesture to the hint number that asks for it. kIntoPopupBowl takes one second
  // instead of the usual two, and the gestures that pass {} keep the hand's own rotation.
  c.gestures = spa::by_hint({
      {H::kTapHot, spa::tap({57.60f, 586.82f}, {0, 50})},
      {H::kTapCold, spa::tap({75.60f, 457.01f}, {0, 50})},
      {H::kGelOverTub, drag({134.40f, 115.38f}, {694.80f, 320.00f}, 0)},
      {H::kTrayOntoLeg, drag({141.60f, 118.08f}, {439.20f, 354.25f}, 0)},
      {H::kBrushAlongLeg, drag({297.60f, 343.44f}, {594.00f, 379.49f}, 0)},
      {H::kTapClayBowl, clay_bowl_tap},
      {H::kIntoPopupBowl, drag({618.00f, 498.48f}, {297.60f, 612.96f}, {}, 1)},
      {H::kClayBrushIntoBowl, clay_brush_in},
      {H::kClayBrushOntoLeg, drag({151.20f, 130.70f}, {454.80f, 358.76f}, {})},
      {H::kCreamBrushIntoJar, drag({134.40f, 254.20f}, {154.80f, 137.92f}, {})},
      {H::kCreamBrushOntoLeg, drag({165.60f, 164.96f}, {524.40f, 373.18f}, {})},
  });
  return c;
}

// Point k belongs to bubbles[k]. The loop that places them counts to 10, so the table and that
// loop must change together.
constexpr Vec2 kBubbleAt[10] = {{141.60f, 290.25f}, {237.60f, 302.87f}, {295.20f, 268.62f},
                                {352.80f, 307.38f}, {372.00f, 256.00f}, {531.60f, 291.16f},
                                {522.00f, 256.00f}, {633.60f, 300.17f}, {580.80f, 262.31f},
                                {688.80f, 272.23f}};
// Placed by a loop over the table itself, so adding a point here adds a rub spot without touching
// a count.
constexpr Vec2 kSpotAt[5] = {{352.80f, 345.24f}, {525.60f, 365.07f}, {688.80f, 354.25f},
                             {578.40f, 476.85f}, {704.40f, 506.59f}};
// Drop k and soap bubble k share point k.
constexpr Vec2 kWetAt[30] = {
    {126.00f, 339.83f}, {187.20f, 328.11f}, {274.80f, 350.65f}, {348.00f, 322.70f},
    {374.40f, 363.27f}, {429.60f, 316.39f}, {438.00f, 350.65f}, {476.40f, 383.10f},
    {511.20f, 329.92f}, {543.60f, 395.72f}, {565.20f, 356.96f}, {607.20f, 403.83f},
    {632.40f, 352.45f}, {682.80f, 386.70f}, {666.00f, 331.72f}, {742.80f, 363.27f},
    {726.00f, 302.87f}, {427.20f, 256.00f}, {468.00f, 276.73f}, {526.80f, 442.59f},
    {586.80f, 449.80f}, {553.20f, 483.15f}, {606.00f, 483.15f}, {583.20f, 533.63f},
    {637.20f, 537.24f}, {610.80f, 576.00f}, {664.80f, 584.11f}, {705.60f, 536.34f},
    {664.80f, 512.00f}, {690.00f, 465.13f}};

constexpr Vec2 kDropStart{433.20f, 405.63f};  // green and purple drops

}  // namespace

LegSpaview::LegSpaview() : SpaScreen(leg_spa_config()) {}

// ---- scene ------------------------------------------------------------------------

void LegSpaview::build_scene() {
  // The order matters at two places: the bar must exist before its percentage is set, and
  // make_tables comes last because its rows hold pointers to the sprites made above.
  build_tub_and_leg();
  build_tools();
  build_hint_and_tip();
  build_progress_bar();
  progress_bar->set_percentage(100);  // every pass brings it in at 0
  build_clock({100, 300});
  build_navigation();
  make_tables();
}

// Parts that come in later start in one of three ways: invisible, at opacity 0 or at scale 0. Each
// has to be brought in through that same property; fading in a puddle that is still at scale 0,
// for example, would show nothing.
void LegSpaview::build_tub_and_leg() {
  auto hidden = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
    s->set_visible(false);
    return s;
  };
  auto clear = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
    s->set_opacity(0);
    return s;
  };
  auto unscaled = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
    s->set_scale(0);
    return s;
  };
  background = place_sprite("bath_Bg.png", {384, 512});
  tap_fitting = place_sprite("leg_Bath_Shower.png", {108.00f, 482.25f});
  cold_tap = place_sprite("leg_Cold_Tap.png", {81.60f, 441.69f});
  hot_tap = place_sprite("leg_Hot_Tap.png", {64.80f, 555.27f});
  // The back part and the front part share one design point and make up one tub, with the water,
  // the bubbles and the leg added between them. Moving one part alone would split the tub.
  tub_back = place_sprite("leg_Bath_Back_Part.png", {388.80f, 223.55f});
  tub_water = unscaled("leg_Bath_Water.png", {408.00f, 229.86f});
  tap_stream = add_particles("shower_particle_finalnew.plist", {160.80f, 595.83f}, 0);
  // This replaces the scale outright, so the layout scale has to be part of the value.
  tap_stream->set_scale(1.1f * layout().s);
  for (int i = 0; i < 10; ++i) bubbles[i] = clear("Bubble.png", kBubbleAt[i]);
  // The loop variable is a reference to the array slot; with a plain pointer the sprites would be
  // made but the slots would stay null.
  for (Sprite*& d : gel_drops) d = unscaled("Bubble_Gel_Bottle_Drop.png", {585.60f, 298.37f});
  leg = place_sprite("Leg.png", kLegAt);
  tub_front = place_sprite("leg_Bath_Front_Part.png", {388.80f, 223.55f});
  front_hair = place_sprite("Leg_Front_Hair.png", {398.40f, 357.86f});
  back_hair_1 = place_sprite("Leg_Back_Hair_01.png", {571.20f, 476.85f});
  back_hair_2 = place_sprite("Leg_Back_Hair_02.png", {452.40f, 269.52f});
  for (const Vec2& p : kSpotAt) rub_spots.push_back(hidden("CloseNormal.png", p));
  // Both puddles use the same point, as the green and the purple treatment land on the same part
  // of the leg.
  green_puddle = unscaled("Green_Drop_On_Leg.png", kPuddleAt);
  purple_puddle = unscaled("Purple_Drop_On_Leg.png", kPuddleAt);
  for (int i = 0; i < 30; ++i) water_drops[i] = clear("bath_Hair_Drop.png", kWetAt[i]);
  // A second pass instead of one shared loop, so that the soap bubbles are all added after the
  // last water drop.
  for (int i = 0; i < 30; ++i) {
    soap_bubbles[i] = clear("legciew_BubbleSoap_Bubble.png", kWetAt[i]);
    // The loop swings between 95 and 100 percent of the layout scale and runs from the start. It
    // keeps setting the scale, so the bubbles have to be hidden by opacity; a start at scale 0
    // would be overwritten.
    soap_bubbles[i]->run_action(nav::scale_loop(0.5f, 0.95f * layout().s, layout().s));
  }
  green_mask = clear("Final_Green_Mask_On_Leg.png", {463.20f, 419.15f});
  purple_mask = clear("Final_Purple_Mask_On_Leg.png", {490.80f, 428.17f});
  sponge_foam = clear("Bath_Sponge_ButtonBath_Sponge_Bubble_On_Leg.png", {454.80f, 402.03f});
  clay_mask = clear("Bentonite_Clay_Mask_On_Leg.png", {535.20f, 437.18f});
  cream_mask = clear("leg2_Final_Cream_Mask_On_Leg.png", {498.00f, 420.06f});
}

// Creates the buttons outside the screen and their working twins hidden. The razor, sponge, soap,
// shower head and towel start at the design point of their button; the gel, green and purple
// bottles in use have working places of their own.
void LegSpaview::build_tools() {
  auto hidden = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
    s->set_visible(false);
    return s;
  };
  auto unscaled = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
    s->set_scale(0);
    return s;
  };
  // The clay-mixing tools wait off the right edge.
  auto parked_right = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
    // The shift is added after place_sprite has scaled the design point, so it is in pixels: a
    // move of -kPark in x brings the tool exactly to its home.
    s->set_position(s->position() + Vec2{spa::kPark, 0});
    return s;
  };
  tool_tray = add_parked("bath_Plate.png", {126.00f, 50.48f});
  gel_button = add_parked("Bubble_Gel_Bottle_Button.png", kGelHome);
  shower_button = add_parked("bath_Shower_Button.png", {116.40f, 72.11f});
  towel_button = add_parked("bath_Towel_Button.png", {128.40f, 52.28f});
  green_bottle_button = add_parked("Green_Liquid_Bottle_Button.png", kGreenBottleHome);
  purple_bottle_button = add_parked("Purple_Liquid_Bottle_Button.png", kPurpleBottleHome);
  sponge_button = add_parked("Bath_Sponge_Button.png", {121.20f, 83.83f});
  soap_button = add_parked("Soap_Button.png", {122.40f, 59.49f});
  razor_button = add_parked("Razor_Button.png", {145.20f, 66.70f});
  shave_particles = add_particles("hairCombingOrange.plist", {385, 345}, 100);
  razor = hidden("Razor_Use.png", {145.20f, 66.70f});
  sponge = hidden("Bath_Sponge_Use.png", {121.20f, 83.83f});
  soap = hidden("Soap_Use.png", {122.40f, 59.49f});
  gel_bottle = hidden("Bubble_Gel_Bottle_Use.png", {657.60f, 260.51f});
  shower_spray = add_particles("hand_spa_shower.plist", {}, 0);
  // The emitter was created without a place of its own; it takes the button's parked position, so
  // it waits outside the screen too.
  shower_spray->set_position(shower_button->position());
  shower_head = hidden("bath_Shower_Use.png", {116.40f, 72.11f});
  towel = hidden("Towel_Use.png", {128.40f, 52.28f});
  green_bottle = hidden("Green_Liquid_Bottle_Use_02.png", {355.20f, 374.08f});
  for (Sprite*& d : green_drops) d = unscaled("Green_Liquid_Bottle_Drop.png", kDropStart);
  green_brush = hidden("leggrenn_Brush_With_Mask_Use.png", kBrushRest);
  purple_bottle = hidden("Purple_Liquid_Bottle_Use_02.png", {328.80f, 355.15f});
  purple_brush = hidden("leg_Brush_With_Mask_Use.png", kPurpleBrushStart);
  for (Sprite*& d : purple_drops) d = unscaled("Purple_Liquid_Bottle_Drop.png", kDropStart);
  cream_jar = add_parked("Final_Cream_Button.png", {126.00f, 87.44f});
  // The clay brush button further down uses the same home, so the two buttons would cover each
  // other if both were in sight.
  cream_brush_button = add_parked("fincrem_Brush_Button.png", kBrushButtonHome);
  cream_brush = hidden("fincrem_Brush_Use.png", kCreamBrushPlace);
  clay_bowl = add_parked("Bentonite_Clay_Empty_Bowl_On_Plate.png", {126.00f, 91.04f});
  // The value looks almost solid but differs from both the free (255) and the held (254) opacity,
  // so the bowl counts as neither.
  clay_bowl->set_opacity(245);  // tappable only once the third towel has brought it in
  // Called in the middle on purpose of order: the powder, the water bottle and the spoon are added
  // after the popup. They are not its children, so moving or scaling the popup does not carry them
  // along.
  build_popup();
  powder_button = parked_right("Bentonite_Clay_Powder_Button.png", kPowderHome);
  powder_pour = hidden("Bentonite_Clay_Powder_Animation_03.png", {387.60f, 600.00f});
  water_bottle_button = parked_right("Water_Bottle_Button.png", kWaterBottleHome);
  water_pour = hidden("Water_Bottle_Animation_03.png", {403.20f, 651.72f});
  spoon_button = parked_right("Big_Spoon_Button.png", kSpoonButtonHome);
  spoon = hidden("Big_Spoon_Use.png", {326.40f, 610.25f});
  clay_brush_button = add_parked("Brush_Button.png", kBrushButtonHome);
  clay_brush = hidden("Brush_Use.png", kClayBrushPlace);
}

void LegSpaview::build_popup() {
  build_zoom_layer();  // closed until the clay bowl is tapped
  // A second name for the same layer, not a new one. It must be set before in_popup is first used,
  // because that lambda passes it as the parent.
  mix_popup = zoom_layer;
  auto in_popup = [this](const char* picture, Vec2 design) {
    return place_sprite(picture, design, 0, mix_popup);
  };
  popup_backdrop = in_popup("Transparent_Bg.png", {384, 512});
  popup_panel = in_popup("Pop_Up.png", {384, 512});
  popup_close = in_popup("Close_Button.png", {666.00f, 832.00f});
  popup_close->set_visible(false);
  // The bowl is built from back to front, with powder, water and mixture between its two halves.
  // Powder and water start at scale 0, the mixture starts invisible.
  bowl_back = in_popup("Bowl_Back.png", {298.80f, 514.70f});
  bowl_powder = in_popup("Bentonite_Clay_Powder_In_Bowl.png", {300.00f, 479.55f});
  bowl_powder->set_scale(0);
  bowl_water = in_popup("Water_In_Bowl.png", {292.80f, 503.89f});
  bowl_water->set_scale(0);
  bowl_mixture = in_popup("Bentonite_Clay_Mask_Animation_01.png", {296.40f, 506.59f});
  bowl_mixture->set_visible(false);
  bowl_front = in_popup("Bowl_Front.png", {300.00f, 479.55f});
  // Stays out of sight and only marks a place at the bowl, made from the same picture as the rub
  // spots.
  bowl_probe = in_popup("CloseNormal.png", {286.80f, 557.07f});
  bowl_probe->set_visible(false);
}

// The taps are in place from the start, so nothing has to slide in; the hint and the first step
// arrive together after one second.
void LegSpaview::start_play() {
  handaction_after(1, kTapHot);
  set_step_after(1, kHotTap);
}

// ---- touch dispatch ----------------------------------------------------------------------

void LegSpaview::step_began() {
  // Taps, the clay bowl and the closing of the popup are answered by the touch itself and leave at
  // once. Other steps fall through to the table of tools that are picked up and dragged.
  switch (step_no) {
    case kHotTap: open_tap(hot_tap, 0.8f, kAfterHotTap); return;
    case kColdTap: open_tap(cold_tap, 1.0f, kAfterColdTap); return;
    case kClayBowl: open_mix(); return;
    case kClose: close_mix(); return;
    default: break;
  }
  for (const spa::PickUp& p : pick_ups_) {
    if (p.step == step_no) {
      pick_up(p);
      // Leaving after the first match means that one touch picks up one tool, even if pick_up
      // changes step_no. It also means that a second row with the same step would not be reached.
      return;
    }
  }
}

void LegSpaview::step_moved() {
  if (step_no == kStir) {  // stirs on every move, held or not
    stir();
    return;
  }
  // Each row pairs a step and a held sprite with the method that does the work. Returning after
  // the call matters, because the work may change step_no and a later row would then be tested
  // against the new value in the same move.
  for (const MoveBlock& b : move_blocks_) {
    if (step_no == b.step && is_dragged(b.held)) {
      (this->*b.work)();
      return;
    }
  }
}

void LegSpaview::step_ended() {
  for (const spa::ReturnHome& r : returns_) {
    // The spoon has a row in the table but is kept from send_home, held or not. The inner test
    // limits the rest to a release that really ends a drag: the spoon becomes free for the next
    // touch and the mixing sound stops.
    if (r.tested == spoon) {
      // A spoon let go rests where it is, ready to be held again.
      if (is_dragged(spoon)) {
        mark_free(spoon);
        engine::audio().stop_effect(mix_sound_id);
      }
      continue;
    }
    send_home(r);
  }
}
