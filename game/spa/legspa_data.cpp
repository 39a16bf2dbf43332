// LegSpaview's tables: pick-ups, releases and move blocks.
#include "game/spa/LegSpaview.h"
#include "game/spa/legspa_common.h"

using namespace legspa_parts;

// ---- tables -------------------------------------------------------------------------

void LegSpaview::make_tables() {
  const char* brush = "brush_brushing_hair.mp3";
  pick_ups_ = {
      {.step = kGel, .tool = gel_button, .hides_tool = false},
      {.step = kGreenBottle, .tool = green_bottle_button, .hides_tool = false},
      {.step = kGreenRub,
       .tool = green_brush,
       .hides_tool = false,
       .loop = brush,
       .loop_id = &brush_sound_id},
      {.step = kPurpleBottle, .tool = purple_bottle_button, .hides_tool = false},
      {.step = kPurpleRub,
       .tool = purple_brush,
       .hides_tool = false,
       .loop = brush,
       .loop_id = &brush_sound_id},
      {.step = kSponge,
       .tool = sponge_button,
       .in_hand = sponge,
       .loop = "sponge.mp3",
       .loop_id = &sponge_sound_id},
      {.step = kSoap,
       .tool = soap_button,
       .in_hand = soap,
       .loop = "rubbing_soap.mp3",
       .loop_id = &soap_sound_id},
      {.step = kPowder,
       .tool = powder_button,
       .hides_tool = false,
       .loop = "butter drop.mp3",
       .loop_id = &powder_sound_id},
      {.step = kWater,
       .tool = water_bottle_button,
       .hides_tool = false,
       .loop = "pour_milk.mp3",
       .loop_id = &pour_sound_id},
      {.step = kSpoonIn, .tool = spoon_button, .hides_tool = false},
      {.step = kStir,
       .tool = spoon,
       .hides_tool = false,
       .loop = "mix.mp3",
       .loop_id = &mix_sound_id},
      {.step = kClayDip, .tool = clay_brush_button, .hides_tool = false},
      {.step = kClayRub,
       .tool = clay_brush,
       .hides_tool = false,
       .loop = brush,
       .loop_id = &brush_sound_id},
      {.step = kRazor,
       .tool = razor_button,
       .in_hand = razor,
       .loop = brush,
       .loop_id = &brush_sound_id},
      {.step = kCreamDip, .tool = cream_brush_button, .hides_tool = false},
      {.step = kCreamRub,
       .tool = cream_brush,
       .hides_tool = false,
       .loop = brush,
       .loop_id = &brush_sound_id},
  };
  for (int step : {kShower1, kShower2, kShower3, kShower4}) {
    pick_ups_.push_back({.step = step,
                         .tool = shower_button,
                         .in_hand = shower_head,
                         .shown = {shower_spray},
                         .loop = "spa_shower.mp3",
                         .loop_id = &shower_sound_id});
  }
  for (int step : {kTowel1, kTowel2, kTowel3, kTowel4}) {
    pick_ups_.push_back({.step = step,
                         .tool = towel_button,
                         .in_hand = towel,
                         .loop = "towel.mp3",
                         .loop_id = &towel_sound_id});
  }

  // In the order touch ended tests them. The spoon's row is handled apart:
  // it stays in the bowl.
  auto hint = [](int n) { return [n] { return n; }; };
  returns_ = {
      {.tested = razor_button,
       .hidden = {shave_particles},
       .loop_id = &brush_sound_id,
       .flier = razor,
       .hint = hint(kTrayOntoLeg)},
      {.tested = cream_brush,
       .loop_id = &brush_sound_id,
       .home = kCreamBrushPlace,
       .hint = hint(kCreamBrushOntoLeg)},
      {.tested = cream_brush_button, .home = kBrushButtonHome, .hint = hint(kCreamBrushIntoJar)},
      {.tested = clay_brush,
       .loop_id = &brush_sound_id,
       .home = kClayBrushPlace,
       .hint = hint(kClayBrushOntoLeg)},
      {.tested = clay_brush_button, .home = kBrushButtonHome, .hint = hint(kClayBrushIntoBowl)},
      {.tested = spoon, .loop_id = &mix_sound_id},
      {.tested = spoon_button, .home = kSpoonButtonHome, .hint = hint(kIntoPopupBowl)},
      {.tested = water_bottle_button, .home = kWaterBottleHome, .hint = hint(kIntoPopupBowl)},
      {.tested = powder_button, .home = kPowderHome, .hint = hint(kIntoPopupBowl)},
      {.tested = soap_button, .loop_id = &soap_sound_id, .flier = soap, .hint = hint(kTrayOntoLeg)},
      {.tested = sponge_button,
       .loop_id = &sponge_sound_id,
       .flier = sponge,
       .hint = hint(kTrayOntoLeg)},
      {.tested = towel_button,
       .loop_id = &towel_sound_id,
       .flier = towel,
       .hint = hint(kTrayOntoLeg)},
      {.tested = shower_button,
       .hidden = {shower_spray},
       .loop_id = &shower_sound_id,
       .flier = shower_head,
       .hint = hint(kTrayOntoLeg)},
      {.tested = purple_brush,
       .loop_id = &brush_sound_id,
       .home = kBrushRest,
       .hint = hint(kBrushAlongLeg)},
      {.tested = purple_bottle_button, .home = kPurpleBottleHome, .hint = hint(kTrayOntoLeg)},
      {.tested = green_brush,
       .loop_id = &brush_sound_id,
       .home = kBrushRest,
       .hint = hint(kBrushAlongLeg)},
      {.tested = green_bottle_button, .home = kGreenBottleHome, .hint = hint(kTrayOntoLeg)},
      {.tested = gel_button, .home = kGelHome, .hint = hint(kGelOverTub)},
  };

  // Each block stores a busy value, so one move runs at most one block.
  move_blocks_ = {
      {.step = kGel, .held = gel_button, .work = &LegSpaview::move_gel},
      {.step = kGreenBottle, .held = green_bottle_button, .work = &LegSpaview::move_bottle},
      {.step = kPurpleBottle, .held = purple_bottle_button, .work = &LegSpaview::move_bottle},
      {.step = kGreenRub, .held = green_brush, .work = &LegSpaview::move_brush},
      {.step = kPurpleRub, .held = purple_brush, .work = &LegSpaview::move_brush},
      {.step = kClayRub, .held = clay_brush, .work = &LegSpaview::move_brush},
      {.step = kCreamRub, .held = cream_brush, .work = &LegSpaview::move_brush},
      {.step = kClayDip, .held = clay_brush_button, .work = &LegSpaview::move_dip},
      {.step = kCreamDip, .held = cream_brush_button, .work = &LegSpaview::move_dip},
      {.step = kSponge, .held = sponge_button, .work = &LegSpaview::move_sponge},
      {.step = kSoap, .held = soap_button, .work = &LegSpaview::move_soap},
      {.step = kRazor, .held = razor_button, .work = &LegSpaview::move_razor},
      {.step = kPowder, .held = powder_button, .work = &LegSpaview::move_pour},
      {.step = kWater, .held = water_bottle_button, .work = &LegSpaview::move_pour},
      {.step = kSpoonIn, .held = spoon_button, .work = &LegSpaview::move_spoon_in},
  };
  for (int step : {kShower1, kShower2, kShower3, kShower4})
    move_blocks_.push_back({.step = step, .held = shower_button, .work = &LegSpaview::move_shower});
  for (int step : {kTowel1, kTowel2, kTowel3, kTowel4})
    move_blocks_.push_back({.step = step, .held = towel_button, .work = &LegSpaview::move_towel});
}
