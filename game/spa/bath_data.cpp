// BathView's tables: pick-ups, releases, the taps, the drop tools and the
// rubbing steps with their hand-offs.
#include "engine/audio.h"
#include "game/spa/BathView.h"
#include "game/spa/bath_common.h"

using namespace bath_parts;

// ---- tables -------------------------------------------------------------------------

void BathView::make_tables() {
  // This assignment replaces whatever the table held; the entries below are appended to it. Gel,
  // shampoo and conditioner have no separate in-hand sprite, so the button itself is carried and
  // must stay visible.
  pick_ups_ = {
      {.step = kGel, .tool = gel_button, .hides_tool = false},
      {.step = kShampoo, .tool = shampoo_button, .hides_tool = false},
      {.step = kConditioner, .tool = conditioner_button, .hides_tool = false},
  };
  // A row answers to one step, so the shower gets five equal rows, one for each time it is used. A
  // new shower step must be added to this list as well as to the rub steps.
  for (int step : {kShowerHair, kShowerLather, kShowerRinse, kShowerBody, kShowerSoap})
    pick_ups_.push_back({.step = step,
                         .tool = shower_button,
                         .in_hand = shower_in_hand,
                         .shown = {shower_spray},
                         .loop = "spa_shower.mp3",
                         .loop_id = &shower_sound_id});
  // Each loop_id points at the same member that the tool's rub rule and its release entry use, so
  // all three refer to one playing sound. The hair towel has no loop, and the hair oil is carried
  // by its button like the other bottles.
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
  // The hand is kept out of the table and names no step, because the same pick-up serves both the
  // shampoo and the conditioner rub.
  hand_pick_up_ = {
      .tool = rub_hand, .hides_tool = false, .loop = "cream.mp3", .loop_id = &hand_sound_id};

  // ---- drop tools ----
  const Vec2 into_water = at_point({639.599060f, 240});
  // Converted once, so that the offsets below are taken from the converted point and not from the
  // design point.
  const Vec2 on_hair = at_point(kDropsAt);
  // The three drops fall 150, 90 and 30 below their start and so come to rest 60 apart down the
  // hair. The gel's drops instead share a single point in the water.
  const std::array<Vec2, 3> hair_landing = {on_hair - Vec2{0, 150}, on_hair - Vec2{0, 90},
                                            on_hair - Vec2{0, 30}};

  // The gel is the one drop tool followed by the shower, so its extra cues are built up below. The
  // bar comes at 6 s, together with the hint and the step value.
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
    // Each bubble fades in from 3.5 s to 4.5 s, then starts at 5 s to fade out over another 5 s
    // and is gone at 10 s. The shower step opens at 6 s, so the bubbles are still fading while the
    // player goes on.
    gel.further.push_back({.seconds = 3.5f, .node = b, .action = act::fade_to(1, 255)});
    gel.further.push_back({.seconds = 5, .node = b, .action = act::fade_to(5, 0)});
  }
  // Shower and tray slide together from 5 s to 5.5 s, ahead of the hint at 6 s.
  gel.further.push_back({.seconds = 5,
                         .node = shower_button,
                         .action = act::move_by(0.5f, kRight),
                         .sound = spa::kPanelCome});
  gel.further.push_back({.seconds = 5, .node = tool_tray, .action = act::move_by(0.5f, kRight)});
  gel.further.push_back(Cue::then(6, [this] { handaction(kTrayToHair); }));
  // Setting step_no is what opens the next step, so it comes last, after the shower has arrived
  // and the hint has been called.
  gel.further.push_back(Cue::then(6, [this] { step_no = kShowerHair; }));

  // Builds the cues that shampoo and conditioner have in common: at 4 s the hand appears, its hint
  // starts and the given step opens. The step is captured by value because the cues run long after
  // this function has returned.
  auto hand_comes = [this](int ready) {
    return std::vector<Cue>{
        {.seconds = 4, .node = rub_hand, .action = act::show()},
        Cue::then(4, [this] { handaction(kHandUpHair); }),
        Cue::then(4, [this, ready] { step_no = ready; }),
    };
  };
  // After the drops land the hand takes over, so the next step is kShampooRub; the bar comes at 4
  // s, together with the hand.
  DropTool shampoo{
      .step = kShampoo,
      .button = shampoo_button,
      .bottle = shampoo_bottle,
      .drops = shampoo_drops,
      .landing = hair_landing,
      .home = kShampooHome,
      .burst = small_burst("coloring_selected.mp3", "newParticles_2.plist", kOpenHairAt),
      .bar_comes_at = 4,
      .further = hand_comes(kShampooRub)};
  // Differs from the shampoo in its sprites, home, burst file and following step; the landing
  // places and the timing are the same.
  DropTool conditioner{
      .step = kConditioner,
      .button = conditioner_button,
      .bottle = conditioner_bottle,
      .drops = conditioner_drops,
      .landing = hair_landing,
      .home = kConditionerHome,
      .burst = small_burst("coloring_selected.mp3", "newParticles_1.plist", kOpenHairAt),
      .bar_comes_at = 4,
      .further = hand_comes(kConditionerRub)};
  // No hand follows the oil: the comb slides in from 5 s to 5.5 s and its step opens at 6 s. The
  // bar comes at 5 s, a second before it is needed.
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
  // The tools are copied here, so cues must be added to the locals above this line; one pushed to
  // gel afterwards would never reach the table.
  drop_tools_ = {gel, shampoo, conditioner, oil};

  // ---- rub steps ----
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 -O3 takes the unwinding path of each aggregate below for a read of a member not yet built
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  // Keeps the spray at the shower's tip. The steps take copies of this lambda, since the local is
  // gone by the time a touch moves.
  auto spray_follows = [this] { shower_spray->set_position(tool_tip->position()); };
  const Vec2 above{0, 60};
  auto in_the_hair_box = [this] { place_hand(); };
  // Each entry pairs a step with its tool, the spots to rub, the gradual change while rubbing, the
  // final state and the hand-off. The next_step values chain them: shampoo drops lead to
  // kShampooRub, then kShowerLather, then the conditioner. Where a chain leaves this table, as at
  // kClockWait or kTowelOff, the step that follows is started elsewhere, so a renamed or moved
  // step must be followed through both.
  rub_steps = {
      {.step = kShowerHair,
       .held = shower_button,
       .moved = shower_in_hand,
       .rule = {.probe_pixels = above, .spots = list(hair_spots), .sound_id = &shower_sound_id},
       .every_move =
           [this, spray_follows] {
             spray_follows();
             // Drops gain 5 at a time up to the fill ceiling, so the hair gets wet gradually where
             // the shower passes.
             wet(water_drops, 5, spa::kFillCeiling);
           },
       .done =
           [this] {
             // Rubbing may leave some drops weaker than others, so done sets them all to full. The
             // same idea recurs in the steps below: every_move and on_hit change things gradually,
             // done fixes the exact end state the next step starts from.
             set_all(list(water_drops), 255);
             // Only the spray is hidden here; the shower in hand still has to fly back to its
             // button in the hand-off.
             shower_spray->set_visible(false);
           },
       .handoff = {.in_hand = shower_in_hand,
                   .return_onto = shower_button,
                   .button_shows = shower_button,
                   .burst = small_burst("coloring_selected.mp3", "progressDone.plist", kOpenHairAt),
                   .bar_goes = true,
                   .leaving = {shower_button},
                   .arriving = {shampoo_button},
                   .hint = kTrayToHair,
                   .next_step = kShampoo}},
      // The hand works the shampoo into a lather.
      {.step = kShampooRub,
       .held = rub_hand,
       .place = in_the_hair_box,
       .rule = {.spots = list(hair_spots), .sound_id = &hand_sound_id, .probe = hand_probe},
       .every_move =
           [this] {
             // With the ceiling at 229, a bubble at 225 is raised once more to 230 and then left
             // alone. The last stretch to 255 comes from done.
             wet(hair_bubbles, 5, kLatherCeiling, hand_probe);
             // The shampoo drops lose 5 as the lather gains 5, so one seems to turn into the other
             // under the hand.
             wet(shampoo_drops, -5, spa::kWipeFloor, hand_probe);
           },
       .done =
           [this] {
             // The lather replaces both the water and the shampoo, so those two sets go to 0. The
             // water must be back at 0 here because the rinse later builds it up again from
             // nothing.
             set_all(list(hair_bubbles), 255);
             set_all(list(water_drops), 0);
             set_all(list(shampoo_drops), 0);
             // The hand has no button to fly back to, so it is simply hidden and its hint switched
             // off; the hand-off therefore names no in_hand or leaving sprite.
             rub_hand->set_visible(false);
             handaction(spa::kHintOff);
             mark_free(shower_button);  // the shower comes back for the lather
           },
       .handoff = {.burst =
                       small_burst("coloring_selected.mp3", "newParticles_3.plist", kOpenHairAt),
                   .bar_goes = true,
                   .arriving = {shower_button},
                   .arrive_at = 1,
                   .arrive_seconds = 1,
                   .bar_comes_at = 2,
                   .hint = kTrayToHair,
                   .hint_at = 2,
                   .next_step = kShowerLather,
                   .next_at = 2,
                   .extra = {Cue::then(3, [this] { mark_free(rub_hand); })}}},  // stays hidden
      {.step = kShowerLather,
       .held = shower_button,
       .moved = shower_in_hand,
       .rule = {.probe_pixels = above, .spots = list(hair_spots), .sound_id = &shower_sound_id},
       .every_move =
           [this, spray_follows] {
             spray_follows();
             // The reverse of the shampoo rub: bubbles lose 5 at a time down to the wipe floor,
             // and done clears what is left.
             wet(hair_bubbles, -5, spa::kWipeFloor);
           },
       .done =
           [this] {
             // Nothing of the lather may remain, since the conditioner drops come next over the
             // same hair.
             set_all(list(hair_bubbles), 0);
             shower_spray->set_visible(false);
           },
       .handoff = rub_handoff({.in_hand = shower_in_hand,
                               .button = shower_button,
                               .burst_at = kOpenHairAt,
                               .next = conditioner_button,
                               .hint = kTrayToHair,
                               .next_step = kConditioner})},
      // The hand spreads the conditioner; the clock follows.
      {.step = kConditionerRub,
       .held = rub_hand,
       .place = in_the_hair_box,
       .rule = {.spots = list(hair_spots),
                .sound_id = &hand_sound_id,
                .on_hit = [this](int) { step_opacity(conditioner_overlay, 1); },
                .probe = hand_probe},
       .every_move = [this] { wet(conditioner_drops, -5, spa::kWipeFloor, hand_probe); },
       .done =
           [this] {
             // The drops are used up and the overlay takes their place. Rubbing raised it by only
             // 1 per hit, so it may be far from 255 when the spots are finished, and it is set to
             // full here.
             set_all(list(conditioner_drops), 0);
             conditioner_overlay->set_opacity(255);
             // The hand is hidden before the clock's wait. It is marked free again only at 2 s,
             // when the hand-off also sets kClockWait.
             rub_hand->set_visible(false);
             handaction(spa::kHintOff);
           },
       .handoff = {.burst =
                       small_burst("coloring_selected.mp3", "newParticles_1.plist", kOpenHairAt),
                   .bar_goes = true,
                   .hint = kClock,
                   .hint_at = 0.5f,
                   .next_step = kClockWait,
                   .next_at = 2,
                   .extra = {Cue::then(2, [this] { mark_free(rub_hand); })}}},  // stays hidden
      {.step = kShowerRinse,
       .held = shower_button,
       .moved = shower_in_hand,
       .rule = {.probe_pixels = above,
                .spots = list(hair_spots),
                .sound_id = &shower_sound_id,
                .on_hit = [this](int) { step_opacity(conditioner_overlay, -1); }},
       .every_move =
           [this, spray_follows] {
             // Two things happen during the rinse: water builds up here by 5, while the rule's
             // on_hit takes the conditioner overlay down by 1 per hit.
             spray_follows();
             wet(water_drops, 5, spa::kFillCeiling);
           },
       .done =
           [this] {
             // The full water drops left here are what the towel step wipes off again, 5 at a
             // time.
             set_all(list(water_drops), 255);
             // Clears any conditioner that the single steps of 1 have not removed, so none shows
             // through once the hair is dried.
             conditioner_overlay->set_opacity(0);
             shower_spray->set_visible(false);
           },
       .handoff = rub_handoff({.in_hand = shower_in_hand,
                               .button = shower_button,
                               .burst_at = kOpenHairAt,
                               .next = towel_button,
                               .hint = kTrayToHair,
                               .next_step = kTowel,
                               .bar_comes = true})},
      {.step = kTowel,
       .held = towel_button,
       .moved = towel_in_hand,
       .rule = {.spots = list(hair_spots), .sound_id = &towel_sound_id},
       .every_move = [this] { wet(water_drops, -5, spa::kDryFloor); },
       .done = [this] { set_all(list(water_drops), 0); },
       .handoff = rub_handoff({.in_hand = towel_in_hand,
                               .button = towel_button,
                               .burst_at = kOpenHairAt,
                               .next = hair_towel_button,
                               .hint = kTrayToHair,
                               .next_step = kHairTowel})},
      {.step = kShowerBody,
       .held = shower_button,
       .moved = shower_in_hand,
       .rule = {.probe_pixels = above, .spots = list(body_spots), .sound_id = &shower_sound_id},
       .every_move =
           [this, spray_follows] {
             spray_follows();
             // Same scheme as the hair shower, on the body's own drops and spots.
             wet(body_drops, 5, spa::kFillCeiling);
           },
       .done =
           [this] {
             // The soap step begins from these full drops and takes them away while its overlay
             // comes in.
             set_all(list(body_drops), 255);
             shower_spray->set_visible(false);
           },
       .handoff = rub_handoff({.in_hand = shower_in_hand,
                               .button = shower_button,
                               .burst_at = kBodyAt,
                               .next = soap_button,
                               .hint = kTrayToBody,
                               .next_step = kSoap,
                               .bar_comes = true})},
      {.step = kSoap,
       .held = soap_button,
       .moved = soap_in_hand,
       .rule = {.spots = list(body_spots),
                .sound_id = &soap_sound_id,
                .on_hit = [this](int) { step_opacity(soap_overlay, 1); }},
       .every_move = [this] { wet(body_drops, -5, spa::kDryFloor); },
       .done =
           [this] {
             // Soap replaces water: the drops end at 0 and the overlay at 255, however unevenly
             // the body was rubbed.
             set_all(list(body_drops), 0);
             // This overlay stays on through the sponge step; kShowerSoap is what removes it.
             soap_overlay->set_opacity(255);
           },
       .handoff = rub_handoff({.in_hand = soap_in_hand,
                               .button = soap_button,
                               .burst_at = kLatherAt,
                               .next = sponge_button,
                               .hint = kTrayToBody,
                               .next_step = kSponge,
                               .bar_comes = true})},
      {.step = kSponge,
       .held = sponge_button,
       .moved = sponge_in_hand,
       .rule = {.spots = list(body_spots),
                .sound_id = &sponge_sound_id,
                .on_hit = [this](int) { step_opacity(sponge_overlay, 1); }},
       .done =
           [this] {
             // The sponge adds its lather on top of the soap, so after this step both overlays are
             // at full and the shower has to take both down.
             sponge_overlay->set_opacity(255);
             mark_free(shower_button);  // the shower comes back next
           },
       .handoff = rub_handoff({.in_hand = sponge_in_hand,
                               .button = sponge_button,
                               .burst_at = kLatherAt,
                               .next = shower_button,
                               .hint = kTrayToBody,
                               .next_step = kShowerSoap,
                               .bar_comes = true})},
      {.step = kShowerSoap,
       .held = shower_button,
       .moved = shower_in_hand,
       .rule = {.probe_pixels = above,
                .spots = list(body_spots),
                .sound_id = &shower_sound_id,
                .on_hit =
                    [this](int) {
                      // Both overlays drop by 1 on the same hit, so soap and sponge lather fade at
                      // an equal rate from their shared 255.
                      step_opacity(soap_overlay, -1);
                      step_opacity(sponge_overlay, -1);
                    }},
       .every_move = spray_follows,
       .done =
           [this] {
             // With 1 per hit the overlays can still be visible when the last spot is done;
             // setting them to 0 leaves the body clean for the towel's removal.
             soap_overlay->set_opacity(0);
             sponge_overlay->set_opacity(0);
             // The hand-off that follows names no arriving tool, because the next action is a tap
             // on the towel; its hint and step come at 3 s instead of the usual 4 s.
             shower_spray->set_visible(false);
           },
       .handoff = {.in_hand = shower_in_hand,
                   .return_onto = shower_button,
                   .button_shows = shower_button,
                   .burst = small_burst("coloring_selected.mp3", "newParticles_3.plist", kBodyAt),
                   .bar_goes = true,
                   .leaving = {shower_button},
                   .hint = kTapTowelOnHead,
                   .hint_at = 3,
                   .next_step = kTowelOff,
                   .next_at = 3}},
      {.step = kDryer,
       .held = dryer_button,
       .moved = dryer_in_hand,
       .rule = {.probe_pixels = {-100, 40}, .spots = list(hair_spots), .sound_id = &dryer_sound_id},
       .every_move = [this] { dryer_air->set_visible(true); },
       .done = [this] { dryer_air->set_visible(false); },
       .handoff = rub_handoff({.in_hand = dryer_in_hand,
                               .button = dryer_button,
                               .burst_at = kOpenHairAt,
                               .next = hair_oil_button,
                               .hint = kTrayToHair,
                               .next_step = kHairOil})},
      {.step = kComb,
       .held = comb_button,
       .moved = comb_in_hand,
       .rule = {.spots = list(hair_spots),
                .sound_id = &comb_sound_id,
                .on_hit = [this](int) { step_opacity(oil_overlay, 1); }},
       .every_move = [this] { wet(oil_drops, -5, spa::kWipeFloor); },
       .done =
           [this] {
             // Combing spreads the oil: the drops are cleared and the overlay is filled, as with
             // the conditioner.
             set_all(list(oil_drops), 0);
             // This full overlay shows only briefly. At 0.5 s the hand-off hides it with the open
             // hair and shows the tied hair, so the burst at 1 s already plays over the tied hair.
             // No next_step is given, since only the finale follows.
             oil_overlay->set_opacity(255);
           },
       .handoff = {.in_hand = comb_in_hand,
                   .return_onto = comb_button,
                   .button_shows = comb_button,
                   .burst =
                       small_burst("coloring_selected.mp3", "newParticles_3.plist", kTiedHairAt),
                   .burst_at = 1,
                   .bar_goes = true,
                   .leaving = {comb_button},
                   .leave_at = 1.5f,
                   .hint = kFinale,
                   .hint_at = 3,  // the finale
                   .extra =
                       {
                           // the combed hair is put up
                           {.seconds = 0.5f, .node = open_hair, .action = act::hide()},
                           {.seconds = 0.5f, .node = oil_overlay, .action = act::hide()},
                           {.seconds = 0.5f, .node = tied_hair, .action = act::show()},
                       }}},
  };
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // ---- touch ended, in this order ----
  auto hint = [](int n) { return [n] { return n; }; };
  // One entry for each tool that can be let go, tested in this order. Tools with an in-hand sprite
  // name it as the flier; the bottles, which are dragged by their own button, give a home point
  // instead. The hint is a callable so that it can be chosen at release, and the small helper
  // above wraps the fixed numbers.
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
             // The shower is used on hair and body, so its hint depends on the step at the moment
             // of release: kShowerSoap gives kTrayToBody, while kShowerLather gives kTrayToHair. A
             // new body step for the shower has to be added to this test.
             return step_no == kShowerBody || step_no == kShowerSoap ? kTrayToBody : kTrayToHair;
           }},
      {.tested = gel_button, .home = kGelHome, .hint = hint(kGelToWater)},
  };
  // Index of the rub hand's entry, counted from 0: comb, dryer, sponge, soap, hair towel, towel,
  // hand. Adding, removing or moving an entry ahead of the hand means changing this number too.
  hand_return_ = 6;
}
