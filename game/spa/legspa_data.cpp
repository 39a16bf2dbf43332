// LegSpaview's tables: pick-ups, releases, move blocks and the rubbing steps
// with their hand-offs.
#include "game/spa/LegSpaview.h"
#include "game/spa/legspa_common.h"

using namespace legspa_parts;

namespace {

// The hand-off that brings the shower back after the sponge, soap or razor.
Handoff back_to_shower(Sprite* in_hand, Sprite* button, Sprite* shower_button, const Burst& b,
                       float out_at, int next) {
  // Everything is timed from out_at. With 2, the used tool leaves at 2 s, the shower arrives at
  // 3.5 s, and the bar, the hint and the next step all come at 4 s; with 1, as after the razor,
  // these are 1, 2.5 and 3 s. Keeping the last three equal means the player is not prompted before
  // the step accepts the touch.
  return {.in_hand = in_hand,
          .return_onto = button,
          .button_shows = button,
          .burst = b,
          .bar_goes = true,
          .leaving = {button},
          .leave_at = out_at,
          .arriving = {shower_button},
          .arrive_at = out_at + 1.5f,
          .bar_comes_at = out_at + 2,
          .hint = LegSpaview::kTrayOntoLeg,
          .hint_at = out_at + 2,
          .next_step = next,
          .next_at = out_at + 2};
}

}  // namespace

// ---- tables -------------------------------------------------------------------------

void LegSpaview::make_tables() {
  // The rows copy the sprite pointers as they are now, so the sprites must exist before this runs.
  // The loop ids are stored as addresses of members instead, so a row sees an id that is assigned
  // later, and the view must stay at the same address while the tables are in use.
  const char* brush = "brush_brushing_hair.mp3";
  // Two kinds of row: where a separate in_hand sprite stands in for the tool, hides_tool keeps its
  // default; where the tool itself follows the finger, it is false. The brushes and the razor
  // share brush_sound_id, which works because each belongs to a step of its own and one id is
  // enough for the loop in use.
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
  // The same shower serves four steps, and since a row matches a single step it is entered four
  // times. The spray is listed as shown because it is a sprite apart from the head; the matching
  // row in returns_ hides it again.
  for (int step : {kShower1, kShower2, kShower3, kShower4}) {
    pick_ups_.push_back({.step = step,
                         .tool = shower_button,
                         .in_hand = shower_head,
                         .shown = {shower_spray},
                         .loop = "spa_shower.mp3",
                         .loop_id = &shower_sound_id});
  }
  // Unlike the shower, the towel has nothing extra to show, so in_hand and the loop are enough.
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
  // A row has a home when the tool itself was dragged and must go back to its place, or a flier
  // when a separate in-hand sprite has to travel back to its button. The spoon has neither, only a
  // loop to silence. A new tool needs a row here as well as in pick_ups_, and the two must name
  // the same loop_id, or letting go would act on another sound than the one picked up.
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

  // ---- rubbing steps ----
  auto brush_rule = [this](Sprite* overlay) {
    // Each hit adds one step of opacity, so the mask thickens gradually under the brush. The
    // number of hits varies with the player's strokes, which is why each row's done sets the mask
    // to 255 at the end. The closure holds the overlay pointer by value and so outlives this
    // function.
    return spa::RubRule{.spots = rub_spots, .sound_id = &brush_sound_id, .on_hit = [overlay](int) {
                          step_opacity(overlay, 1);
                        }};
  };
  // A poured mask's brush leaves off the screen.
  auto poured_mask_off = [](Sprite* brush) {
    // The hint slot carries kClockWait, which is a follow-up number: at 1 s followup starts the
    // waiting time. No next_step is given on purpose, since followup reads the acting value in
    // step_no to tell which mask is waiting, and after_clock_wait later counts on from it.
    return Handoff{
        .burst = kMaskDone,
        .bar_goes = true,
        .hint = kClockWait,
        .hint_at = 1,
        .extra = {{.node = brush, .action = act::move_by(1, {-1000, 0}), .sound = spa::kToolBack}}};
  };
  // The clay's and the cream's brush rest at their place, then leave with
  // their vessel.
  auto vessel_mask_off = [this](Sprite* brush, Vec2 place, Sprite* vessel) {
    // The brush reaches its place in 0.5 s and rests for 0.5 s, so it sets off at 1 s, the same
    // moment as the vessel's leave_at. It is gone at 2 s, when kClockWait comes. The targets are
    // absolute, so it does not matter where on the leg the brush was let go.
    const Vec2 at = at_point(place);
    return Handoff{.burst = kMaskDone,
                   .bar_goes = true,
                   .leaving = {vessel},
                   .leave_at = 1,
                   .hint = kClockWait,
                   .hint_at = 2,
                   .extra = {{.node = brush,
                              .action = act::sequence({act::move_to(0.5f, at), act::delay(0.5f),
                                                       act::move_to(1, at + kLeft)}),
                              .sound = spa::kReturnTool}}};
  };
  // A shower pass rinses `overlay` off (none: nothing but the drops) and
  // leaves drops; the towel comes next.
  auto shower = [this](int step, int busy, Sprite* overlay, std::function<void()> rinsed,
                       int next) {
    // held names the button that was picked up, moved the sprite under the finger. The overlay
    // loses opacity on hits alone, while the spray and the drops change on every move, so water
    // gathers even where no spot is touched.
    return spa::RubStep{.step = step,
                        .busy = busy,
                        .held = shower_button,
                        .moved = shower_head,
                        .rule = {.probe_pixels = {0, 60},
                                 .spots = rub_spots,
                                 .sound_id = &shower_sound_id,
                                 .on_hit =
                                     [overlay](int) {
                                       if (overlay) step_opacity(overlay, -1);
                                     }},
                        .every_move =
                            [this, step] {
                              shower_spray->set_position(tool_tip->position());
                              // The third pass has no overlay: what it rinses is a set of bubbles,
                              // dimmed by 5 a move while the drops grow by 5.
                              if (step == kShower3) wet(soap_bubbles, -5, spa::kDryFloor);
                              wet(water_drops, 5, spa::kFillCeiling);
                            },
                        .done =
                            [this, step, rinsed] {
                              // Full drops whatever the pass reached, so that the towel after it
                              // starts from the same state each time.
                              for (Sprite* d : water_drops) d->set_opacity(255);
                              // The fourth pass hands in an empty function, and calling an empty
                              // std::function throws, hence the test.
                              if (rinsed) rinsed();
                              shower_spray->set_visible(false);
                              if (step != kShower1)
                                mark_free(towel_button);  // used by the towel before
                            },
                        .handoff = {.in_hand = shower_head,
                                    .return_onto = shower_button,
                                    .button_shows = shower_button,
                                    .burst = kRinseDone,
                                    .bar_goes = true,
                                    .leaving = {shower_button},
                                    .arriving = {towel_button},
                                    .bar_comes_at = 4,
                                    .hint = kTrayOntoLeg,
                                    .next_step = next}};
  };
  // A towel pass dries the drops; its hand-off brings what comes next.
  auto towel_pass = [this](int step, int busy, Handoff handoff) {
    // The towel takes 10 off the drops on each move, twice what the shower adds, so drying shows
    // sooner than wetting. The spots alone decide when the pass is over; the drops are for show,
    // and done clears whatever is left of them.
    return spa::RubStep{.step = step,
                        .busy = busy,
                        .held = towel_button,
                        .moved = towel,
                        .rule = {.spots = rub_spots, .sound_id = &towel_sound_id},
                        .every_move = [this] { wet(water_drops, -10, spa::kDryFloor); },
                        .done =
                            [this] {
                              for (Sprite* d : water_drops) d->set_opacity(0);
                            },
                        .handoff = std::move(handoff)};
  };
  // Shared end of the towel passes. hint_at is used for the next step too, so prompt and step open
  // together: after the second pass the soap, the bar, the hint and the step are all set for 4 s.
  // Passes that bring in more than a button leave `arriving` empty and give their own slides,
  // which run as extra cues.
  auto towel_home = [this](std::vector<Node*> arriving, float bar_comes_at, int hint, float hint_at,
                           int next, std::vector<Cue> slides) {
    return Handoff{.in_hand = towel,
                   .return_onto = towel_button,
                   .button_shows = towel_button,
                   .burst = kRinseDone,
                   .bar_goes = true,
                   .leaving = {towel_button},
                   .arriving = std::move(arriving),
                   .bar_comes_at = bar_comes_at,  // -1: the bar stays away
                   .hint = hint,
                   .hint_at = hint_at,
                   .next_step = next,
                   .next_at = hint_at,
                   .extra = std::move(slides)};
  };
  // Rows stand in playing order, and each handoff names the next step or, for the masks, leaves
  // that to the clock. The helpers above are locals, but the closures they return hold copies and
  // the view's pointer, so the rows stay valid after this function ends.
  rub_steps = {
      {.step = kGreenRub,
       .busy = kGreenActing,
       .held = green_brush,
       .rule = brush_rule(green_mask),
       .done = [this] { green_mask->set_opacity(255); },
       .handoff = poured_mask_off(green_brush)},
      shower(
          kShower1, kShower1Done, green_mask,
          [this] {
            // Hits take the mask down one step at a time and may leave a remainder, so it is
            // cleared here. The puddle is not touched by the rubbing at all and has to go with the
            // mask.
            green_mask->set_opacity(0);
            green_puddle->set_opacity(0);
          },
          kTowel1),
      towel_pass(kTowel1, kTowel1Done,
                 towel_home({purple_bottle_button}, -1, kTrayOntoLeg, 4, kPurpleBottle, {})),
      {.step = kPurpleRub,
       .busy = kPurpleActing,
       .held = purple_brush,
       .rule = brush_rule(purple_mask),
       .done = [this] { purple_mask->set_opacity(255); },
       .handoff = poured_mask_off(purple_brush)},
      {.step = kSponge,
       .busy = kSpongeDone,
       .held = sponge_button,
       .moved = sponge,
       .rule = {.spots = rub_spots,
                .sound_id = &sponge_sound_id,
                .on_hit = [this](int) { step_opacity(sponge_foam, 1); }},
       .done =
           [this] {
             // Full foam gives the second shower pass its whole range to rinse off.
             sponge_foam->set_opacity(255);
             // The shower was used up in the pass before; without this it could not be picked up
             // when the hand-off brings it back.
             mark_free(shower_button);
           },
       .handoff = back_to_shower(
           sponge, sponge_button, shower_button,
           burst_of("coloring_selected.mp3", "newParticles_3.plist", {559.20f, 404.73f}, 0.8f), 2,
           kShower2)},
      shower(
          kShower2, kShower2Done, sponge_foam, [this] { sponge_foam->set_opacity(0); }, kTowel2),
      towel_pass(kTowel2, kTowel2Done, towel_home({soap_button}, 4, kTrayOntoLeg, 4, kSoap, {})),
      // Bubbles grow wherever the soap goes, spots or not.
      {.step = kSoap,
       .busy = kSoapDone,
       .held = soap_button,
       .moved = soap,
       .rule = {.spots = rub_spots, .sound_id = &soap_sound_id},
       .every_move = [this] { wet(soap_bubbles, 5, spa::kFillCeiling); },
       .done =
           [this] {
             // The bubbles grow by where the soap went, so some may still be faint; all are
             // brought to full before the third shower pass dims them together.
             for (Sprite* b : soap_bubbles) b->set_opacity(255);
             mark_free(shower_button);
           },
       .handoff = back_to_shower(soap, soap_button, shower_button, kRinseDone, 2, kShower3)},
      shower(
          kShower3, kShower3Done, nullptr,
          [this] {
            // every_move fades the bubbles no lower than spa::kDryFloor, so the last of them is
            // removed here.
            for (Sprite* b : soap_bubbles) b->set_opacity(0);
          },
          kTowel3),
      // The bowl slides in slower and answers a tap only from 5.2 s.
      towel_pass(
          kTowel3, kTowel3DoneOrCreamDipping,
          towel_home(
              {}, -1, kTapClayBowl, 5, kClayBowl,
              {{.seconds = 3.5f,
                .node = clay_bowl,
                .action = act::move_by(1, kRight),
                .sound = spa::kPanelCome},
               {.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kRight)},
               {.seconds = 5.2f, .node = clay_bowl, .call = [this] { mark_free(clay_bowl); }}})),
      // The clay and the cream leave the spots as they are: the razor that
      // follows the clay does not use them, and the cream is the last pass.
      {.step = kClayRub,
       .busy = kClayActing,
       .held = clay_brush,
       .rule = brush_rule(clay_mask),
       .keeps_spots = true,
       .done = [this] { clay_mask->set_opacity(255); },
       .handoff = vessel_mask_off(clay_brush, kClayBrushPlace, clay_bowl)},
      {.step = kRazor,
       .busy = kRazorDone,
       .held = razor_button,
       .moved = razor,
       .rule = {.probe_pixels = {-25, 40},
                .spots = {front_hair, back_hair_1, back_hair_2},
                .take = 3,
                .sound_id = &brush_sound_id,
                .on_hit = [this](int) { shave_particles->set_visible(true); }},
       // The shavings follow the blade on every move, hit or not.
       .every_move = [this] { shave_particles->set_position(tool_tip->position()); },
       .done =
           [this] {
             // The shavings are switched on by a hit and would otherwise stay on the leg after the
             // blade has gone.
             shave_particles->set_visible(false);
             mark_free(shower_button);
             // The three hairs are also the spots of this rule. Setting them to 0 here makes the
             // leg bare whatever state the rubbing left them in.
             for (Sprite* hair : {front_hair, back_hair_1, back_hair_2}) hair->set_opacity(0);
           },
       .handoff = back_to_shower(
           razor, razor_button, shower_button,
           burst_of("Change_Sound.mp3", "newParticles_1.plist", {458.40f, 382.20f}, 1), 1,
           kShower4)},
      shower(kShower4, kShower4Done, nullptr, {}, kTowel4),
      towel_pass(
          kTowel4, kTowel4Done,
          towel_home(
              {}, -1, kCreamBrushIntoJar, 5, kCreamDip,
              {{.seconds = 3.5f,
                .node = cream_jar,
                .action = act::move_by(1, kRight),
                .sound = spa::kPanelCome},
               {.seconds = 3.5f, .node = cream_brush_button, .action = act::move_by(1, kRight)},
               {.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kRight)}})),
      {.step = kCreamRub,
       .busy = kCreamActing,
       .held = cream_brush,
       .rule = brush_rule(cream_mask),
       .keeps_spots = true,
       .done = [this] { cream_mask->set_opacity(255); },
       .handoff = vessel_mask_off(cream_brush, kCreamBrushPlace, cream_jar)},
  };

  // Each block stores a busy value, so one move runs at most one block; the
  // rubbing steps are the rows above.
  move_blocks_ = {
      {.step = kGel, .held = gel_button, .work = &LegSpaview::move_gel},
      {.step = kGreenBottle, .held = green_bottle_button, .work = &LegSpaview::move_bottle},
      {.step = kPurpleBottle, .held = purple_bottle_button, .work = &LegSpaview::move_bottle},
      {.step = kClayDip, .held = clay_brush_button, .work = &LegSpaview::move_dip},
      {.step = kCreamDip, .held = cream_brush_button, .work = &LegSpaview::move_dip},
      {.step = kPowder, .held = powder_button, .work = &LegSpaview::move_pour},
      {.step = kWater, .held = water_bottle_button, .work = &LegSpaview::move_pour},
      {.step = kSpoonIn, .held = spoon_button, .work = &LegSpaview::move_spoon_in},
  };
}
