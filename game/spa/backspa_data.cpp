// Backspaview's tables: pick-ups, releases, move blocks, the mixing pop-ups,
// bottles and dips, and the rubbing steps with their hand-offs.
#include "engine/audio.h"
#include "game/spa/Backspaview.h"
#include "game/spa/backspa_common.h"

using namespace backspa_parts;

// ---- tables -------------------------------------------------------------------------

void Backspaview::make_tables() {
  // PickUp::shown holds Node pointers, and a container of Sprite pointers doesn't convert to that
  // by itself, so the list is copied element by element. The copy is taken here: a sprite put into
  // stone_hints later isn't shown by the pick-up.
  auto nodes = [](const auto& list) { return std::vector<Node*>(list.begin(), list.end()); };
  // The rows store the sprite pointers as they are now, so the scene has to be built before this
  // runs; the loop ids are stored as addresses and may be filled later. Rows with an in_hand
  // sprite leave hides_tool at its default, true: the button vanishes but still carries the held
  // state in its opacity. stone_button is the exception and stays in sight. Where no in_hand is
  // given, the touched sprite itself is dragged.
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
      {.step = kMaskStir,
       .tool = spoon_1,
       .hides_tool = false,
       .loop = "mix.mp3",
       .loop_id = &mix_sound_id},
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
      {.step = kClayStir,
       .tool = spoon_2,
       .hides_tool = false,
       .loop = "mix.mp3",
       .loop_id = &mix_sound_id},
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
  // One sprite, massage_hand, serves five steps, so these rows differ only in the step value.
  // massage_sound_id is also the id hand_step gives the rub, so the pick-up's loop and the rub's
  // sound stay the same one.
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
  // ReturnHome::hint is a function, but here each gesture is fixed, so the value is wrapped in
  // one. n is captured by value because the result is called long after this function has
  // returned.
  auto hint = [](int n) { return [n] { return n; }; };
  // Each row tests its own tool: send_home acts only on a tested sprite at OPACITY_HELD, so rows
  // of tools not in the hand do nothing. Tools with an in-hand sprite test the button, which holds
  // the state, and give the sprite as flier; the others give the place to fly back to. A new place
  // for a tool must therefore be used here as well as where it slides in. The spoons and the
  // massage hand go through functions of their own.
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

  // Each pour animation has three pictures. The zero is part of the pattern, so number 2 turns
  // "Water_Bottle_Animation_0%d.png" into "Water_Bottle_Animation_02.png"; a number of two digits
  // would need another pattern.
  auto frames = [](const char* pattern) { return numbered_frames(pattern, {1, 2, 3}); };
  // The rows form two chains through next_button and next_ready: powder, water, pink liquid, spoon
  // for the mask, and powder, water, spoon for the clay. Each next_ready must be the step of the
  // row that follows, or the spoon step at the end of a chain; otherwise the mixing stops there.
  // loop_id has to name the id that the same tool's pick-up row fills.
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

  // The steps here tie the pop-up to the other tables: first_step is the first ingredient's step,
  // spoon_step the next_ready of the last ingredient, and brush_step the step of a row in dips_.
  // Change them together. stir_busy is kMaskStir + 1, which only works as a busy value while no
  // ready step has that number. counter is the last ingredient poured. The frame thresholds fall
  // from 229 to 45, inside the run from 255 down to kCountDone (9) of a stirring's counter, and
  // the last frame is also mixed_picture, so the end brings no jump in the picture.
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
  // Same shape as the mask's row, with the clay's shorter chain: there is no third ingredient, so
  // the water is the counter, and three frames replace five. Here too the last frame, at 45, is
  // the same picture as mixed_picture.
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

  // drops is the address of the screen's own list, not a copy, so a row is good only as long as
  // the screen is. Each next_ready is the massage step that rubs in those drops; the at_once of
  // that step below clears the same list.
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
  // Two sprites take part in a dip: the brush button that is dragged onto the bowl, and the brush
  // that the next step picks up. next_ready must therefore be the step whose pick-up row has this
  // brush as its tool.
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
  // Nine of the eleven hand-offs use this burst; the two rubs that turn a mask into its set
  // overlay use hand_done, which differs only in the particle file. No hand-off sets burst_at, so
  // the default of 0.5 s holds for them all.
  const spa::Burst tool_done{
      .sound = "coloring_selected.mp3", .file = "progressDone.plist", .at = back, .scale = 0.8f};
  const spa::Burst hand_done{
      .sound = "coloring_selected.mp3", .file = "newParticles_1.plist", .at = back, .scale = 0.8f};
  // pick_up takes a tool only at OPACITY_FREE, so the hand must be freed before its next step can
  // use it. The cue runs on the screen and not on the hand, which is hidden at that time. The
  // callers free it at 3 s, one second after the next step is stored at 2 s; that step belongs to
  // another tool, so the hand isn't missed.
  auto free_hand_at = [this](float seconds) {
    return spa::Cue::then(seconds, [this] { mark_free(massage_hand); });
  };
  // The hand steps give their hand-off no in_hand sprite, so nothing there would put the hand
  // away; it is hidden here. This lambda captures only the screen, so the at_once functions can
  // keep their own copy of it after this function has returned.
  auto hand_done_now = [this] {
    massage_hand->set_visible(false);
    handaction(spa::kHintOff);
  };
  // Common part of the five massage steps. Hits are tested at hand_tip, and each one raises the
  // overlay by 1 whichever spot was hit: 40 hits give 40 of 255. The overlay need not be full when
  // the step completes, which is why each at_once sets its end value outright. rub_spots has to be
  // filled before this runs.
  auto hand_step = [&](int step, Sprite* overlay) {
    RubStep r;
    r.step = step;
    r.held = massage_hand;
    r.moved = massage_hand;
    r.hand = true;
    r.probe = hand_tip;
    r.targets = rub_spots;
    r.sound_id = &massage_sound_id;
    // overlay is captured by value: the function stored here outlives this call, and a reference
    // to the parameter would dangle.
    r.on_hit = [overlay](int) { step_opacity(overlay, 1); };
    return r;
  };
  // held is the sprite whose opacity carries the tool's state, moved the one that follows the
  // finger. For the towels and the shower these are the button and its in-hand sprite; for a brush
  // they are the same sprite. Callers add on_hit, as the overlay may rise or fall.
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
    // The overlay is filled first because the fade starts from the opacity it has at that moment.
    // The cleanser then goes away by itself, with no towel step; the fade takes 3 s and so runs on
    // for 1 s after kMaskBowl is stored.
    cleanser_mask->set_opacity(255);
    cleanser_mask->run_action(act::fade_to(3, 0));
    hand_done_now();
  };
  // The bowl starts at 1 s and needs 1 s, so it is in place at 2 s, just when the hint and the
  // next step come. Moving arrive_at or arrive_seconds means moving those two as well.
  // bar_comes_at is left out, so the bar stays away until a later step brings it.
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
  // Nothing arrives here, because the next tool is the massage hand, which is shown in place by
  // the extra cue at 2 s, together with the bar, the hint and the step. The bowl leaves from 1 s
  // to 2 s, so it is gone by then. The bar goes at 1 s and comes back at 2 s for the next rub.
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
  // Two overlays swap: the rub has raised the set one over the fresh one, and now the fresh one
  // goes to 0 and the set one to 255. The towel step after this lowers only resurfacing_mask_set,
  // so a fresh mask left visible would never be wiped off.
  mask_rub.at_once = [this, hand_done_now] {
    resurfacing_mask->set_opacity(0);
    resurfacing_mask_set->set_opacity(255);
    hand_done_now();
  };
  // The towel slides in from 1 s to 2 s, and bar, hint and step all follow at 2 s. The hand is
  // freed later, at 3 s, ready for the clay's massage.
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
  // Wiping by 1 a hit would need 255 hits to clear a full mask, so the rest is taken off here
  // whatever the count has reached.
  mask_off.at_once = [this] { resurfacing_mask_set->set_opacity(0); };
  // towel_button_1 has three parts to play, and their order matters: the in-hand towel lands on it
  // after 0.5 s, it is shown again at 0.5 s, and it leaves at 1 s. Leaving earlier would move the
  // target while the towel still flies to it. It is gone at 2 s, when the acne remover starts in;
  // that takes 1 s, so the step is stored at 3 s.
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
                        // The markers appear at the same 3 s as kAcne and its hint, so they don't
                        // show before the tool that works on them has arrived.
                        for (Sprite* m : target_marker) m->set_visible(true);
                      })}};

  RubStep clay_on = tool_step(kClayBrush, clay_brush, clay_brush, &brush_sound_id);
  clay_on.on_hit = [this](int) { step_opacity(clay_mask, 1); };
  clay_on.at_once = [this] { clay_mask->set_opacity(255); };
  // Same timetable as the mask brush's hand-off, with the second bowl leaving: the massage hand is
  // shown at 2 s, when kClayRub becomes ready.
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
  // The same swap as for the first mask. The set overlay must end at 255, since the shower step
  // lowers that one alone, 1 a hit.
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
  // The offset is added to the finger, so hits are tested 60 pixels from it along y. The spray
  // follows that probe, not the finger, and so is drawn where the rinsing takes effect.
  rinse.probe_pixels = {0, 60};
  rinse.follows_probe = shower_particles;
  // i is the index of the spot that was hit, and it picks the drop as well: a hit on rub_spots[2]
  // raises water_drops[2]. The two lists must keep the same order, and water_drops needs an entry
  // for every rub spot, as the index isn't checked here.
  rinse.on_hit = [this](int i) {
    step_opacity(clay_mask_set, -1);
    step_opacity(water_drops[i], 1);
  };
  // All drops are brought to 255, also those over spots that were hardly rubbed. The next step
  // wipes the drops themselves and gets hits only from those at or above its floor, so a faint
  // drop would give it nothing to work on. The spray has to be hidden here because the hand-off
  // doesn't do it; the release row covers only a shower that is let go early.
  rinse.at_once = [this] {
    for (Sprite* d : water_drops) d->set_opacity(255);
    shower_particles->set_visible(false);
    clay_mask_set->set_opacity(0);
  };
  // The shower is back on its button at 0.5 s and leaves from 2 s to 3 s. kDropsTowel is stored at
  // 3 s, while the towel slides in from 3.5 s to 4 s, so the step is ready slightly before its
  // tool is in place. return_sound is left at its default, kToolBack.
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
  // The drops replace rub_spots as targets, so the rub's own wiping is the visible effect and no
  // on_hit is needed.
  dry.targets = {water_drops.begin(), water_drops.end()};
  dry.floor = spa::kWipeFloor;
  // With floor 56 and take 1, a drop goes from 255 down to 55 and then gives no more hits: 200
  // hits for each drop. A larger take would leave fewer hits to fill the bar with.
  dry.take = 1;
  // The wiping stops just below the floor, at 55, so without this the drops would stay faintly
  // visible.
  dry.at_once = [this] {
    for (Sprite* d : water_drops) d->set_opacity(0);
  };
  // The towel leaves from 1 s to 2 s and the stone slides in from 2.5 s to 3 s, the default half
  // second, arriving as kStones is stored. No bar_comes_at is given, so the bar stays out for the
  // stones.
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
  // Unlike the cleanser, the lotion gets no fade: it stays at 255 because the towel step that
  // follows has to wipe it off.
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
  // The next step is a bottle again, so the hint is the bottle's gesture and the bar isn't brought
  // back. The bottle arrives from 2.5 s to 3 s, just as kEmulsion is stored.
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
  // The last step: next_step stays 0, so this hand-off stores no further ready value, and the hand
  // isn't freed because no later step needs it. The hint field carries kFinaleNow to handaction
  // instead, at 3 s, the moment the emulsion's 3 s fade is over.
  emulsion_rub.handoff = {.burst = tool_done, .bar_goes = true, .hint = kFinaleNow, .hint_at = 3};

  // These eleven steps are the ones that move_blocks_ sends to move_rub. A new rubbing step needs
  // a row in both tables and one in pick_ups_, and a new tool also needs one in releases_. The
  // locals are copied here, so any change to a row must be made above this line.
  rub_steps_ = {cleanser, mask_on, mask_rub,   mask_off,   clay_on,     clay_rub,
                rinse,    dry,     lotion_rub, lotion_off, emulsion_rub};
}
