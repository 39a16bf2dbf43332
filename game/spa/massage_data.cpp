// Backmassageview's tables: the massage stages, the brushes' rubs, the
// touch-began blocks, the releases and the pop-ups' pours.
#include "game/spa/Backmassageview.h"
#include "game/spa/massage_common.h"

using namespace massage_parts;

// ---- tables -------------------------------------------------------------------------

void Backmassageview::make_tables() {
  // The rows copy the sprite pointers as they stand at this call, so the pop-ups and the other
  // sprites must be built before it. Each stage but the last names the tools and the step that
  // come after it: stage 1 leads to potion_bottle_1 and kOpenBeaker. Stage 5 brings no tools and
  // leads to kFinaleShown.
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

  // The P and G brushes' rubs; the slider comes for the product's passes.
  // The brush rests a moment, then leaves 500 px left of where the finger was.
  auto brush_off = [](Sprite* loaded, Sprite* pot) {
    // The two rubs differ only in the loaded brush and in the pot that leaves with it, so one
    // lambda makes the hand-off for both.
    return Handoff{.in_hand = loaded,
                   .rest_point = kBrushDone,
                   .return_sound = spa::kReturnTool,
                   .burst = kProductDone,
                   .bar_goes = true,
                   .leaving = {pot},
                   .leave_at = 1};
  };
  // These rubs join stage 3 to stage 4 and stage 4 to stage 5: each hit raises the cream mask
  // through step_opacity, and done arms the stage whose row in stages_ has that same mask.
  rub_steps = {
      {.step = kPBrushRub,
       .held = p_brush_loaded,
       .rule = {.spots = rub_spots,
                .sound_id = &brush_sound_id,
                .on_hit = [this](int) { step_opacity(p_cream_mask, 1); }},
       .done =
           [this] {
             // Full opacity is set outright, whatever value the hits have reached, because kStage4
             // starts from this mask.
             p_cream_mask->set_opacity(255);
             arm_stage(3.5f, kStage4);
           },
       .handoff = brush_off(p_brush_loaded, p_cream)},
      {.step = kGBrushRub,
       .held = g_brush_loaded,
       .rule = {.spots = rub_spots,
                .sound_id = &brush_sound_id,
                .on_hit = [this](int) { step_opacity(g_cream_mask, 1); }},
       .done =
           [this] {
             // As with the P cream: kStage5 works on this mask, so it must start full.
             g_cream_mask->set_opacity(255);
             arm_stage(3.5f, kStage5);
           },
       .handoff = brush_off(g_brush_loaded, g_cream)},
  };

  // The loop's id is passed by address, so the pick-up, the let-go row and the pouring or stirring
  // code all work on one member. Rows without a loop leave both loop arguments null.
  auto row = [](int step, Sprite* tool, const char* sound, const char* loop = nullptr,
                int* loop_id = nullptr) {
    return spa::PickUp{.step = step,
                       .tool = tool,
                       .hides_tool = false,
                       .loop = loop,
                       .loop_id = loop_id,
                       .sound = sound};
  };
  // For a bottle whose touch opens a pop-up. When that pop-up closes, close_popup swaps the
  // bottle's picture and sets the step of the ready_bottle row for the same sprite.
  auto empty_bottle = [&](int step, Sprite* bottle) {
    spa::PickUp p = row(step, bottle, spa::kPickUp);
    p.free_opacity = kBottleEmpty;
    p.held_opacity = kBottleFilled;  // through its pop-up, which fills it
    return p;
  };
  // The free and held opacities here must match those in bottle_home below, which handles the
  // let-go of the same bottle.
  auto ready_bottle = [&](int step, Sprite* bottle) {
    spa::PickUp p = row(step, bottle, "button_tap.mp3");
    p.free_opacity = kBottleFilled;
    p.held_opacity = kBottleCarried;
    return p;
  };
  const char* tap = "button_tap.mp3";
  // One row per step and tool. The same sprite may stand in two rows and is then told apart by its
  // step: potion_bottle_1 opens the beaker pop-up at kOpenBeaker and is carried to the back at
  // kPinkBottle. The .then lambdas run long after make_tables has returned, so they capture only
  // this and none of the locals here.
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
             // The new picture turns the empty bottle into the pink one, and two seconds later
             // kPinkBottle makes its ready_bottle row current.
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

  // The inner lambda is kept in returns_ and outlives this call, so it must hold n by value. The
  // helpers below may capture by reference because they are used up before make_tables ends.
  auto hint = [](int n) { return [n] { return n; }; };
  auto home = [&](Sprite* tool, Vec2 place, int n, int* loop = nullptr) {
    return spa::ReturnHome{.tested = tool, .loop_id = loop, .home = place, .hint = hint(n)};
  };
  // Both filled bottles share one home and one hint; only the sprite differs.
  auto bottle_home = [&](Sprite* bottle) {
    spa::ReturnHome r = home(bottle, kBottleHome, 7);
    r.held_opacity = kBottleCarried;
    r.free_opacity = kBottleFilled;
    return r;
  };
  // The same place as kIngredientHome in massage_popups.cpp, where these buttons are built and
  // where drops_poured sends them back. Change the two together, or a let-go button and a used one
  // will go to different places.
  const Vec2 ingredient_home{610.80f, 484.96f};
  // Both caps are built at this place, so a cap dropped short of the bottle returns to where it
  // first showed.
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

  // The fade lasts 4 seconds because drops_poured hides the tilted bottle at second 4; the pink
  // liquid's scale_to below takes the same time.
  auto fade_in = [](Sprite* s) { return [s] { s->run_action(act::fade_to(4, 255)); }; };
  // These repeat the places where the pop-ups build their drops. drops_poured ends each fall 200
  // below them, so a different x here would make the drops slide sideways as they fall.
  const Vec2 drops_beaker{255.60f, 659.83f}, drops_bottle{248.40f, 710.31f};
  const Vec2 burst_bottle{248.40f, 509.30f};
  // The rows form two chains through next_tool and next_ready: pink leads to the spoon button, and
  // the three liquids lead one to the next. The last liquid leaves next_tool null, which makes
  // drops_poured show the stick instead. Pink is dropped on beaker_mouth, while each liquid's
  // target is its own tilted picture, still hidden at that time.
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
