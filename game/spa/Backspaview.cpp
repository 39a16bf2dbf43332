// Backspaview: its configuration, its scene and the dispatch of touches to
// the step blocks. Its tables are in backspa_data.cpp, the blocks in
// backspa_steps.cpp.
#include "game/spa/Backspaview.h"

#include "engine/audio.h"
#include "game/spa/backspa_common.h"

using namespace backspa_parts;

namespace {

spa::SpaConfig back_spa_config() {
  spa::SpaConfig c;
  c.next_screen = "Backmassageview";
  c.icon_point = {675, 118};
  // Nothing is preloaded on this screen.
  c.bar_place = {662.4f, 435.38f};
  c.bar_come_sound = spa::kPanelCome;
  // Adds a travel time to spa::drag. The spa:: inside is required, since the lambda's own name
  // hides the function and an auto variable cannot be used in its own initializer.
  auto drag = [](Vec2 from, Vec2 to, float seconds) {
    spa::Gesture g = spa::drag(from, to);
    g.drag_seconds = seconds;
    return g;
  };
  using H = Backspaview;
  c.gestures = spa::by_hint({
      {H::kSteamOntoSteamer, drag({669.6f, 337.13f}, {366.0f, 563.38f}, 2)},
      {H::kSteamerAlongBack, drag({368.4f, 579.61f}, {368.4f, 248.79f}, 2)},
      {H::kBottleOntoBack, drag({110.4f, 338.93f}, {370.8f, 478.65f}, 1)},
      {H::kTapMaskBowl, spa::tap({109.2f, 350.65f})},
      {H::kIntoPopupBowl, drag({618.0f, 498.48f}, {297.6f, 612.96f}, 1)},
      {H::kBrushIntoBowl, drag({130.8f, 513.8f}, {126.0f, 314.59f}, 1)},
      {H::kTrayOntoBack, drag({135.6f, 289.35f}, {376.8f, 414.65f}, 2)},
  });
  return c;
}

}  // namespace

// Entry k belongs to acne_spots[k] in build_body: each point lies 30 to 36 units right of its spot
// and 95 to 101 below it. Spot 0 at (325.2, 235.3), for instance, pairs with (355.2, 139.7).
// Reorder or move both lists together.
const std::array<Vec2, Backspaview::kAcneSpots> Backspaview::zap_points = {{
    {355.199188f, 139.718506f},
    {340.799194f, 208.225494f},
    {353.999176f, 315.493073f},
    {310.799225f, 395.718414f},
    {316.799225f, 480.450745f},
    {382.799194f, 494.87323f},
    {491.999084f, 460.619751f},
    {434.39917f, 348.845184f},
    {465.599121f, 259.605804f},
    {461.999115f, 163.15509f},
}};

Backspaview::Backspaview() : SpaScreen(back_spa_config()) {}

// ---- scene ------------------------------------------------------------------------

Sprite* Backspaview::hidden(const std::string& picture, Vec2 design, Node* parent) {
  // Hides by the visible flag and leaves the opacity alone, so set_visible(true) shows the sprite.
  // The `faded` sprites in build_body work the other way round, through their opacity.
  Sprite* s = place_sprite(picture, design, 0, parent);
  s->set_visible(false);
  return s;
}

// The counterpart of add_parked for tools that come in from the other side. kPark is added after
// the design point has been scaled, so a move by -kPark, as in start_play, ends exactly on `place`
// at any layout scale.
Sprite* Backspaview::parked_right(const std::string& picture, Vec2 place) {
  Sprite* s = place_sprite(picture, place);
  s->set_position(s->position() + Vec2{spa::kPark, 0});
  return s;
}

// Undoes the layout's scaling, each axis by its own factor: with sx at 2, a position of 720 gives
// design x 360. It allows for no offset, so it suits positions on the screen itself, not those
// inside a moved or scaled parent.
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
  // Waits at the origin until it is given a place. Its scale is set outright, so the layout's
  // factor is multiplied in by hand.
  hand_tip = hidden("CloseNormal.png", {0, 0});
  hand_tip->set_scale(1.5f * layout().s);
  build_progress_bar();
  build_hint_and_tip();
  build_navigation();
  // Has to follow all the building, since the tables refer to sprites by pointer and would
  // otherwise store nulls.
  make_tables();
}

void Backspaview::build_body() {
  backdrop = place_sprite("backspaBg.png", {384, 512});
  girl_body = place_sprite("Girl_Body_Animation_01.png", {384, 512});
  eye_blink = place_sprite("Eye_Blink_Animation_01.png", {421.199188f, 778.816772f});
  animate_girl(girl_body, eye_blink);
  blanket = place_sprite("Blanket.png", {385.199188f, 110.873444f});
  // Uses the same picture as emulsion_mask but is a separate sprite, at another place and hidden
  // by its flag instead of its opacity, so the two can be shown independently.
  steam_overlay = hidden("Moisture_Emulsion_Mask_On_Body.png", kOnTheBack);

  // Design points, then pixels added after scaling.
  const std::pair<Vec2, float> spots[5] = {{{310.799225f, 289.352234f}, 30},
                                           {{416.399139f, 355.154999f}, 0},
                                           {{356.39917f, 418.253601f}, -30},
                                           {{285.599243f, 490.366241f}, -30},
                                           {{409.199188f, 526.422607f}, -30}};
  for (const auto& [design, pixels] : spots) {
    Sprite* s = hidden("CloseNormal.png", design);
    // With a vertical scale of 2, the first spot goes from design 289.35 to 578.7 and then to
    // 608.7; the 30 is not doubled.
    s->set_position(s->position() + Vec2{0, pixels});
    rub_spots.push_back(s);
  }

  // These sprites are visible from the start but fully transparent, so a change of opacity alone
  // brings them in or takes them away.
  auto faded = [this](const char* picture, Vec2 design) {
    Sprite* s = place_sprite(picture, design);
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
  // The index k ties together the picture, the spot, its marker and its entry in zap_points. The
  // local table has ten entries, so kAcneSpots cannot be raised without extending it.
  for (int k = 0; k < kAcneSpots; ++k) acne_spots[k] = place_sprite(acne_pictures[k], acne[k]);
  // A loop of its own, so that all markers are added after all spots and none lies beneath a
  // neighbouring spot.
  for (int k = 0; k < kAcneSpots; ++k) {
    target_marker[k] = hidden("dorv_circle.png", acne[k]);
    // The pulse is started once here while the marker is still hidden, which leaves just its
    // visibility to be switched.
    keep_pulsing(target_marker[k], 0.5f);
  }
  const Vec2 drops[5] = {{308.3992f, 279.436768f}, {409.199188f, 358.760651f},
                         {308.3992f, 465.126801f}, {416.399139f, 525.521118f},
                         {320.3992f, 594.028137f}};
  for (int i = 0; i < 5; ++i) water_drops[i] = faded("Body_Drop.png", drops[i]);
  // Place 0 is the topmost, and the places are 100 apart. Hint k and placed stone k share one
  // point, so a stone covers the hint it answers. The table holds four heights, which limits
  // kStonePlaces.
  const float stone_y[4] = {550, 450, 350, 250};
  for (int k = 0; k < kStonePlaces; ++k)
    stone_hints[k] = hidden("Hint.png", {358.799225f, stone_y[k]});
  for (int k = 0; k < kStonePlaces; ++k)
    placed_stones[k] = hidden("Stone.png", {358.799225f, stone_y[k]});
}

void Backspaview::build_back_tools() {
  steam_particles = add_particles("steamaprticle.plist", {133.2f, 69.41f}, 0);
  // Starts on the opposite side from the add_parked tools below, so it comes in with a negative
  // move.
  steam_button = parked_right("Steam_Button.png", kSteamButtonPlace);
  steamer = hidden("Steam_Use.png", {523, 563});
  steamer_tip = hidden("CloseNormal.png", {523, 563});
  tool_tray = add_parked("Plate.png", kTrayPlace);
  // The cleanser, lotion and emulsion buttons share kBottlePlace, so one has to be gone before the
  // next slides in. Each has a separate hidden sprite for use over the back.
  cleanser_button = add_parked("Cleanser_Bottle_Button.png", kBottlePlace);
  cleanser_bottle = hidden("Cleanser_Bottle_Use.png", {447.599152f, 503.88739f});
  lotion_button = add_parked("Massage_Lotion_Button.png", kBottlePlace);
  lotion_bottle = hidden("Massage_Lotion_Use_01.png", {443.999146f, 426.366241f});
  emulsion_button = add_parked("Moisture_Emulsion_Bottle_Button.png", kBottlePlace);
  emulsion_bottle = hidden("Moisture_Emulsion_Use_01.png", {443.999146f, 426.366241f});
  auto drops = [this](std::array<Sprite*, 3>& list, const char* picture) {
    // Taken by reference so that the member arrays receive the pointers. All drops start at
    // kDropStart with scale 0, out of sight until they are scaled up.
    for (Sprite*& d : list) {
      d = place_sprite(picture, kDropStart);
      d->set_scale(0);
    }
  };
  drops(cleanser_drops, "Cleanser_Drop.png");
  drops(lotion_drops, "Massage_Lotion_Drop.png");
  drops(emulsion_drops, "Moisture_Emulsion_Drop.png");
  // Three separate pairs at one place: each towel has its own state, so what happens to a used one
  // does not carry over to the next.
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
  // add_child takes ownership of the layer; mix_popup_1 is a plain pointer that must not be
  // deleted here.
  mix_popup_1 = add_child(std::move(layer), 0);
  Node* p = mix_popup_1;
  popup_1_backdrop = place_sprite("Transparent_Bg.png", {384, 512}, 0, p);
  popup_1_panel = place_sprite("Pop_Up.png", {384, 512}, 0, p);
  popup_1_close = hidden("Close_Button.png", {665.999023f, 831.999878f}, p);
  // The bowl is layered by the order of creation: back wall, contents, front wall. Adding new
  // contents after bowl_front_1 would draw them in front of the bowl.
  bowl_back_1 = place_sprite("Bowl_Back.png", {298.799225f, 514.704224f}, 0, p);
  // Powder and liquids start at scale 0 and come in by growing, whereas the finished mix is hidden
  // and comes in by its visible flag.
  powder_in_bowl = place_sprite("Powder_In_Bowl.png", {299.999207f, 479.549347f}, 0, p);
  powder_in_bowl->set_scale(0);
  water_in_bowl_1 = place_sprite("Water_In_Bowl.png", {292.799255f, 503.88739f}, 0, p);
  water_in_bowl_1->set_scale(0);
  pink_liquid_in_bowl = place_sprite("Pink_Liquid_In_Bowl.png", {296.3992f, 506.591583f}, 0, p);
  pink_liquid_in_bowl->set_scale(0);
  resurfacing_mix = hidden("Resurfacing_Mask_Mix_Animation_01.png", {296.3992f, 506.591583f}, p);
  bowl_front_1 = place_sprite("Bowl_Front.png", {299.999207f, 479.549347f}, 0, p);
  // A hidden marker, set about 42 units above the centre of the bowl's back.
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
  // Same layering as in the first pop-up, with powder and water but no pink liquid.
  Node* p = mix_popup_2;
  popup_2_backdrop = place_sprite("Transparent_Bg.png", {384, 512}, 0, p);
  popup_2_panel = place_sprite("Pop_Up.png", {384, 512}, 0, p);
  popup_2_close = hidden("Close_Button.png", {665.999023f, 831.999878f}, p);
  bowl_back_2 = place_sprite("Bowl_Back.png", {298.799225f, 514.704224f}, 0, p);
  clay_powder_in_bowl =
      place_sprite("Bentonite_Clay_Powder_In_Bowl.png", {299.999207f, 479.549347f}, 0, p);
  clay_powder_in_bowl->set_scale(0);
  water_in_bowl_2 = place_sprite("Water_In_Bowl.png", {292.799255f, 503.88739f}, 0, p);
  water_in_bowl_2->set_scale(0);
  clay_mix = hidden("Bentonite_Clay_Mask_Animation_01.png", {296.3992f, 506.591583f}, p);
  bowl_front_2 = place_sprite("Bowl_Front.png", {299.999207f, 479.549347f}, 0, p);
  bowl_probe_2 = hidden("CloseNormal.png", {286.799225f, 557.070435f}, p);

  // Powder, bottle and spoon use the same places as those of the first pop-up, so the earlier
  // tools must have left before these come in.
  clay_powder_button = parked_right("Bentonite_Clay_Powder_Button.png", kPowderPlace);
  clay_powder_fall = hidden("Bentonite_Clay_Powder_Animation_03.png", {387.599152f, 600});
  water_bottle_2_button = parked_right("Water_Bottle_Button.png", kBottleInPopupPlace);
  water_bottle_2_pour = hidden("Water_Bottle_Animation_03.png", {403.199188f, 651.718262f});
  spoon_2_button = parked_right("Big_Spoon_Button.png", kSpoonButtonPlace);
  spoon_2 = hidden("Big_Spoon_Use.png", kSpoonPlace);
}

void Backspaview::build_late_tools() {
  // Shares its parking place and its rest place with the mask brush of the first pop-up.
  clay_brush_button = add_parked("Brush_Button.png", kBrushButtonPlace);
  clay_brush = hidden("Brush_Use.png", kBrushRest);
  shower_button = add_parked("Shower_Button.png", kShowerPlace);
  // The shower's water waits where the first bowl was parked.
  shower_particles = add_particles("hand_spa_shower.plist", kBowlPlace - Vec2{spa::kPark, 0}, 0);
  shower = hidden("Shower_Use.png", {200, 500});
  stone_button = add_parked("Stone_Buttton.png", kStonePlace);
  // The one stone that is carried; the four in placed_stones stay fixed at their places.
  stone = hidden("Stone.png", kStonePlace);
}

void Backspaview::start_play() {
  // The slide and the sound start together. The move cancels the +kPark from parked_right and so
  // ends on kSteamButtonPlace.
  steam_button->run_action(act::spawn(
      {act::move_by(1, {-spa::kPark, 0}),
       act::call([] { engine::audio().play_effect(spa::kPanelCome); })}));
  handaction_after(1, kSteamOntoSteamer);
  // The step opens once the slide is over, so the button's row does not answer before then.
  set_step_after(1, kSteamButton);
}

// ---- touch ------------------------------------------------------------------------

void Backspaview::step_began() {
  // Pop-ups come first and claim their steps: in an open or close step the touch ends here even if
  // it misses, so a pick-up row with the same step value would not be reached.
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
    // The hand can be picked up just while it is shown; without this test a touch could take hold
    // of a hand the player cannot see.
    if (p.tool == massage_hand && !massage_hand->is_visible()) return;
    // The stone jumps to the finger at once, without waiting for the first move. This happens only
    // if the pick-up succeeded. The first row of the step ends the search either way.
    if (pick_up(p) && step_no == kStones) stone->set_position(touch_point);
    return;
  }
}

void Backspaview::step_moved() {
  // There is no break, and step_no is read anew for each row. If a block's work moves the step on,
  // a later row for the new step runs within the same touch move, so the order of the table
  // matters.
  for (const MoveBlock& b : move_blocks_) {
    if (step_no == b.step) (this->*b.work)();
  }
  // The steam button's block tests no step: it is held only in step 1.
  if (is_dragged(steam_button)) move_steam_button();
}

void Backspaview::step_ended() {
  // Every release function runs on every touch end, whatever the step, so each must check for
  // itself that its tool is held, as release_hand and release_spoon do.
  for (const auto& release : releases_) release();
}

// Built at the moment of release instead of kept in a table, because the home is wherever the hand
// happens to be.
void Backspaview::release_hand() {
  if (!is_dragged(massage_hand)) return;
  spa::ReturnHome r;
  r.tested = massage_hand;
  r.loop_id = &massage_sound_id;
  // The home is given as a design point, so the position is scaled back first. With sx at 2, a
  // hand at 720 gets home 360, which is the same place once scaled; passing 720 would send it off
  // to 1440.
  r.home = design_of(massage_hand->position());  // the hand stays where it was let go
  r.hint = [] { return kSteamerAlongBack; };
  send_home(r);
}

// The spoon is freed where it lies, with no flight home, and can then be picked up again. Both
// spoons share mix_sound_id, so one function serves both pop-ups.
void Backspaview::release_spoon(Sprite* spoon) {
  if (!is_dragged(spoon)) return;
  mark_free(spoon);
  engine::audio().stop_effect(mix_sound_id);
}

void Backspaview::list_probes(std::vector<const engine::Node*>& probes) const {
  // The base class's probes stay in the list, and the two hidden tips are added after them.
  SpaScreen::list_probes(probes);
  probes.insert(probes.end(), {hand_tip, steamer_tip});
}

void Backspaview::list_state(PlayState& state) const {
  SpaScreen::list_state(state);
  state.add("acne_count", acne_count);
  state.add("stone_count", stone_count);
}
