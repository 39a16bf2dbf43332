// Facespaview's tables: pick-ups, releases, the rubbing steps with their
// hand-offs, and the other steps' rows.
#include "engine/audio.h"
#include "game/spa/Facespaview.h"
#include "game/spa/facespa_common.h"

using namespace facespa_parts;

// ---- tables -------------------------------------------------------------------------

void Facespaview::make_tables() {
  // The sprite pointers are copied as they stand now, so the sprites must exist before this method
  // runs. The same list serves the pimple remover's pick-up row and its release row, so exactly
  // the markers shown on pick-up are hidden again on release.
  const std::vector<Node*> markers(pimple_markers.begin(), pimple_markers.end());
  // In the order the touch-began blocks are tested.
  pick_ups_ = {
      {.step = kShower,
       .tool = shower_button,
       .in_hand = shower_in_hand,
       .shown = {shower_spray},
       .loop = "spa_shower.mp3",
       .loop_id = &shower_sound_id},
      {.step = kShower2,
       .tool = shower_button,
       .in_hand = shower_in_hand,
       .shown = {shower_spray},
       .loop = "spa_shower.mp3",
       .loop_id = &shower_sound_id},
      {.step = kTowel,
       .tool = towel_button,
       .in_hand = towel_in_hand,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kTowel2,
       .tool = towel_button,
       .in_hand = towel_in_hand,
       .loop = "towel.mp3",
       .loop_id = &towel_sound_id},
      {.step = kCleanser,
       .tool = cleanser_sponge,
       .in_hand = cleanser_sponge_in_hand,
       .loop = "sponge.mp3",
       .loop_id = &sponge_sound_id},
      {.step = kPeel,
       .tool = peel_sponge,
       .in_hand = peel_sponge_in_hand,
       .loop = "sponge.mp3",
       .loop_id = &sponge_sound_id},
      {.step = kBrows,
       .tool = brow_remover_button,
       .in_hand = brow_remover_in_hand,
       .shown = {left_brow_marker, right_brow_marker},
       .loop = "Scissors.mp3",
       .loop_id = &scissors_sound_id},
      {.step = kPimples,
       .tool = pimple_remover_button,
       .in_hand = pimple_remover_in_hand,
       .shown = markers},
      {.step = kLeftPatch, .tool = patch_button, .hides_tool = false, .in_hand = left_patch},
      {.step = kRightPatch, .tool = patch_button, .hides_tool = false, .in_hand = right_patch},
      {.step = kStrip, .tool = strip_button, .hides_tool = false},
      {.step = kGreenBrush, .tool = green_brush_button, .hides_tool = false},
      {.step = kGreenMask,
       .tool = green_brush,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kCreamBrush, .tool = cream_brush_button, .hides_tool = false},
      {.step = kCream,
       .tool = cream_brush,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
      {.step = kRightLemon, .tool = right_lemon, .hides_tool = false},
      {.step = kLeftLemon, .tool = left_lemon, .hides_tool = false},
      {.step = kSteamer,
       .tool = steamer_button,
       .in_hand = steamer_in_hand,
       .loop = "spa_steam.mp3",
       .loop_id = &steam_sound_id},
      {.step = kFinalBrush,
       .tool = final_brush_button,
       .in_hand = final_brush_in_hand,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &brush_sound_id},
  };
  // Taken by reference, since the change has to land in the stored row and not in a copy.
  for (spa::PickUp& p : pick_ups_) {
    // The kLeftPatch and kRightPatch rows share patch_button, so the second use gets its own pair
    // of opacities. The right patch's row in returns_ carries the same two constants; change them
    // in both places or pick-up and release no longer agree on the button's state.
    if (p.step == kRightPatch) {  // the box's second use
      p.free_opacity = kRightPatchFree;
      p.held_opacity = kRightPatchHeld;
    }
  }

  // ---- rubbing ----
  auto to_face_base = [this](float at, float scale) {
    // The cue reads face_base's position when it runs, not when the table is built, so the burst
    // lands on the face wherever it then is. The scale is captured by value because the parameter
    // is gone by that time.
    return Cue::then(at, [this, scale] {
      done_burst({.sound = "coloring_selected.mp3", .file = "newParticles_3.plist", .scale = scale},
                 face_base->position());
    });
  };
  // The sponges', showers' and towels' hand-offs go home onto the button in
  // 0.5 s with a burst over the face, the bar out at 1 s, the set and the
  // panel down at 2 s, the next set up from 3.5 s. The mask and cream
  // brushes', the steamer's and the final brush's burst over the mask.
  const Burst mask_burst{.sound = "coloring_selected.mp3",
                         .file = "progressDone.plist",
                         .at = kMaskBurstAt,
                         .scale = 0.8f};
  // A loaded brush rests on its container, then drops out of sight.
  auto brush_home = [this](Sprite* brush, Vec2 rest) {
    // The exit lies straight below the rest point, kPark lower. It is worked out once, while the
    // tables are being built, and copied into the action.
    const Vec2 out = at_point(rest) + kDown;
    // The brush takes 0.5 s to reach its rest, waits 0.5 s and starts down at 1 s. That matches
    // leave_at = 1 in the kGreenMask and kCream rows, so it sinks along with its bowl or jar.
    // Those rows list only the container under .leaving, because the brush's own exit is here.
    return Cue{.node = brush,
               .action = act::sequence(
                   {act::move_to(0.5f, at_point(rest)), act::delay(0.5f), act::move_to(1, out)}),
               .sound = spa::kReturnTool};
  };
  // Run on every move of either shower step: the spray is set to the tool tip's position and the
  // drops gain 5 towards kFillCeiling. However far this gets, the rinse's .done sets the drops to
  // 255.
  auto spray = [this] {
    shower_spray->set_position(tool_tip->position());
    wet(water_drops, 5, spa::kFillCeiling);
  };
  // The towels' counterpart of `spray`: 5 less on every move, with kDryFloor as the bound. The
  // towel rows' .done then clears what is left by setting 0.
  auto dries = [this] { wet(water_drops, -5, spa::kDryFloor); };
  // Sets all the drops to one value at the end of a step, since the number of moves made decides
  // how far `spray` or `dries` got. Callers capture this lambda by value because it is a local and
  // their callbacks run long after make_tables returns.
  auto set_drops = [this](int opacity) {
    for (Sprite* d : water_drops) d->set_opacity(opacity);
  };
  // Every rubbing step works the five rub spots.
  auto over_the_face = [this](int* sound_id, std::function<void(int)> on_hit = {}) {
    // Builds the rule for tools that need no probe offset of their own; the showers and the
    // steamer spell theirs out because they set one. At 0.4 percent a hit, a full 100 percent
    // takes 250 hits. The towels pass no on_hit, as their visible effect comes from every_move.
    return spa::RubRule{.spots = rub_spots,
                        .floor = spa::kRubFloor,
                        .sound_id = sound_id,
                        .on_hit = std::move(on_hit),
                        .gain = kFaceGain};
  };
  // Makes a hit callback that ignores which spot was hit and raises the overlay by one step.
  // Starting from 0, 250 hits would bring it to 250, so the rows' .done sets 255 to finish the
  // layer.
  auto hit_raises = [](Sprite* overlay) { return [overlay](int) { step_opacity(overlay, 1); }; };

  // The shower rinses an overlay off and leaves the drops; the towel comes next.
  auto rinse = [&](int step, int busy, Sprite* overlay, int next) {
    // Builds both shower rows, which differ only in step, busy number, overlay and following step:
    // foam_mask leads to kTowel, green_mask to kTowel2. Capturing the locals by reference is fine
    // for this lambda, as it is called only while make_tables runs. The callbacks inside it
    // outlive the method, so they capture by value.
    return spa::RubStep{.step = step,
                        .busy = busy,
                        .held = shower_button,
                        .moved = shower_in_hand,
                        .rule = {.probe_pixels = {0, 60},
                                 .spots = rub_spots,
                                 .floor = spa::kRubFloor,
                                 .sound_id = &shower_sound_id,
                                 .on_hit = [overlay](int) { step_opacity(overlay, -1); },
                                 .gain = kFaceGain},
                        .every_move = spray,
                        .done =
                            [this, set_drops, overlay] {
                              // The towel that follows starts from fully visible drops, even if
                              // the rubbing ended after few moves.
                              set_drops(255);
                              // Hits take one step each, so 250 of them would bring an overlay
                              // down from 255 to 5; this removes the remainder.
                              overlay->set_opacity(0);
                              // A plain release hides the spray through the shower's row in
                              // returns_; a finished rinse hides it here.
                              shower_spray->set_visible(false);
                              // The towel button serves both kTowel and kTowel2, so each rinse
                              // frees it for the coming use. Without this the second drying could
                              // find it still marked held from the first.
                              mark_free(towel_button);
                            },
                        .handoff = {.in_hand = shower_in_hand,
                                    .return_onto = shower_button,
                                    .button_shows = shower_button,
                                    .bar_goes = true,
                                    .leaving = {shower_button},
                                    .arriving = {towel_button},
                                    .bar_comes_at = 4,
                                    .hint = kPanelToFace,
                                    .next_step = next,
                                    .extra = {to_face_base(0.5f, 1.5f)}}};
  };

  // One row for each step in which a tool is rubbed over the face. next_step links a row to what
  // follows: cleanser, shower, towel, peel, and later green mask, second shower, second towel,
  // cream brush. kPeel and kFinalBrush name no next_step; their hints, kClock and kFinale, carry
  // the sequence on. The two loaded brushes have no .moved because the held sprite itself follows
  // the finger. Times in a hand-off depend on each other: the set must have arrived before next_at
  // opens its step.
  rub_steps = {
      {.step = kCleanser,  // foam on
       .busy = kTowelDone,
       .held = cleanser_sponge,
       .moved = cleanser_sponge_in_hand,
       .rule = over_the_face(&sponge_sound_id, hit_raises(foam_mask)),
       .done =
           [this] {
             // Full foam is the starting point for the kShower rinse, which lowers this same
             // overlay by one step a hit.
             foam_mask->set_opacity(255);
             // The next row's .held tool has to be free by the time its step opens.
             mark_free(shower_button);
           },
       .handoff = {.in_hand = cleanser_sponge_in_hand,
                   .return_onto = cleanser_sponge,
                   .button_shows = cleanser_sponge,
                   .bar_goes = true,
                   .leaving = {cleanser_sponge, cleanser_tube},
                   .arriving = {shower_button},
                   .bar_comes_at = 4,
                   .hint = kPanelToFace,
                   .next_step = kShower,
                   .extra = {to_face_base(0.5f, 1.5f)}}},
      rinse(kShower, kShowerDone, foam_mask, kTowel),  // the foam rinsed off
      {.step = kTowel,                                 // dried
       .busy = kTowelDone1,
       .held = towel_button,
       .moved = towel_in_hand,
       .rule = over_the_face(&towel_sound_id),
       .every_move = dries,
       .done = [set_drops] { set_drops(0); },
       .handoff = {.in_hand = towel_in_hand,
                   .return_onto = towel_button,
                   .button_shows = towel_button,
                   .bar_goes = true,
                   .leaving = {towel_button},
                   .arriving = {peel_sponge, peel_tube},
                   .arrive_seconds = 1,
                   .bar_comes_at = 4,
                   .hint = kSpongeOverFace,
                   .hint_at = 5,
                   .next_step = kPeel,
                   .next_at = 5,
                   .extra = {to_face_base(0.5f, 0.8f)}}},
      {.step = kPeel,  // peeled, then the clock
       .busy = kPeelWait,
       .held = peel_sponge,
       .moved = peel_sponge_in_hand,
       .rule = over_the_face(&sponge_sound_id, hit_raises(peel_mask)),
       .done = [this] { peel_mask->set_opacity(255); },
       .handoff = {.in_hand = peel_sponge_in_hand,
                   .return_onto = peel_sponge,
                   .button_shows = peel_sponge,
                   .bar_goes = true,
                   .leaving = {peel_sponge, peel_tube},
                   .hint = kClock,
                   .hint_at = 3,
                   .extra = {to_face_base(0.5f, 1.5f)}}},
      {.step = kGreenMask,  // the green mask on
       .busy = kGreenDone,
       .held = green_brush,
       .rule = over_the_face(&brush_sound_id, hit_raises(green_mask)),
       .done =
           [this] {
             // As with the foam, the layer is completed here and then worn down by the second
             // rinse, kShower2.
             green_mask->set_opacity(255);
             // The shower was already used in kShower, so it has to be freed again before kShower2
             // can use it.
             mark_free(shower_button);
           },
       .handoff = {.return_sound = spa::kReturnTool,
                   .burst = mask_burst,
                   .bar_goes = true,
                   .leaving = {mask_bowl},
                   .leave_at = 1,
                   .arriving = {shower_button},
                   .arrive_at = 2.5f,
                   .bar_comes_at = 3,
                   .hint = kPanelToFace,
                   .hint_at = 3,
                   .next_step = kShower2,
                   .next_at = 3,
                   .extra = {brush_home(green_brush, kGreenRest)}}},
      rinse(kShower2, kShower2Done, green_mask, kTowel2),  // the mask rinsed off
      {.step = kTowel2,                                    // dried again
       .busy = kTowelDone,
       .held = towel_button,
       .moved = towel_in_hand,
       .rule = over_the_face(&towel_sound_id),
       .every_move = dries,
       .done = [set_drops] { set_drops(0); },
       .handoff = {.in_hand = towel_in_hand,
                   .return_onto = towel_button,
                   .button_shows = towel_button,
                   .bar_goes = true,
                   .leaving = {towel_button},
                   .arriving = {cream_jar, cream_brush_button},
                   .arrive_seconds = 1,
                   .hint = kBrushIntoBowl,
                   .hint_at = 5,
                   .next_step = kCreamBrush,
                   .next_at = 5,
                   .extra = {to_face_base(0.5f, 0.8f)}}},
      {.step = kCream,  // the cream on
       .busy = kCreamDone,
       .held = cream_brush,
       .rule = over_the_face(&brush_sound_id, hit_raises(face_cream_mask)),
       .done = [this] { face_cream_mask->set_opacity(255); },
       .handoff = {.return_sound = spa::kReturnTool,
                   .burst = mask_burst,
                   .bar_goes = true,
                   .leaving = {cream_jar},
                   .leave_at = 1,
                   .arriving = {right_lemon, left_lemon, lemon_plate},
                   .arrive_at = 2.5f,
                   .hint = kRightLemonSlice,
                   .hint_at = 3,
                   .next_step = kRightLemon,
                   .next_at = 3,
                   .extra = {brush_home(cream_brush, {435.60f, 235})}}},
      {.step = kSteamer,  // steamed; the lemon slices come off
       .busy = kSteamDone,
       .held = steamer_button,
       .moved = steamer_in_hand,
       .rule = {.probe_pixels = {0, 100},
                .spots = rub_spots,
                .floor = spa::kRubFloor,
                .sound_id = &steam_sound_id,
                .gain = kSteamGain},
       .every_move = [this] { steam_cloud->set_visible(true); },
       .done =
           [this] {
             // every_move switches the cloud on, so the finished step must switch it off; an early
             // release does so through returns_. With kSteamGain at 2 percent a hit, 100 percent
             // takes 50 hits, against 250 for the other tools.
             steam_cloud->set_visible(false);
             // These are the on_eye sprites from lemon_drops_, not the slices that were dragged.
             // Hiding them uncovers the eyes before the final brush step.
             right_eye_lemon->set_visible(false);
             left_eye_lemon->set_visible(false);
           },
       .handoff = {.in_hand = steamer_in_hand,
                   .return_onto = steamer_button,
                   .return_sound = spa::kReturnTool,
                   .button_shows = nullptr,  // slides away hidden
                   .burst = mask_burst,
                   .bar_goes = true,
                   .leaving = {steamer_button},
                   .leave_at = 1,
                   .arriving = {final_brush_button, final_touch_prop},
                   .arrive_at = 2.5f,
                   .bar_comes_at = 2.5f,
                   .hint = kFinalBrushToFace,
                   .hint_at = 3,
                   .next_step = kFinalBrush,
                   .next_at = 3}},
      {.step = kFinalBrush,  // the cream brushed off, then the finale
       .busy = kDone,
       .held = final_brush_button,
       .moved = final_brush_in_hand,
       .rule = over_the_face(&brush_sound_id, [this](int) { step_opacity(face_cream_mask, -1); }),
       .done = [this] { face_cream_mask->set_opacity(0); },
       .handoff = {.in_hand = final_brush_in_hand,
                   .return_onto = final_brush_button,
                   .return_sound = spa::kReturnTool,
                   .button_shows = final_brush_button,
                   .burst = mask_burst,
                   .bar_goes = true,
                   .leaving = {final_brush_button, final_touch_prop},
                   .leave_at = 1,
                   .hint = kFinale,
                   .hint_at = 2}},
  };

  // Each row pairs a dry brush and its container with the loaded brush that takes over. The loaded
  // sprite is the tool of the following rub step, kGreenMask or kCream, so a change of sprite here
  // must be made in pick_ups_, rub_steps and returns_ too.
  brush_loads_ = {{.step = kGreenBrush,
                   .button = green_brush_button,
                   .container = mask_bowl,
                   .loaded = green_brush},
                  {.step = kCreamBrush,
                   .button = cream_brush_button,
                   .container = cream_jar,
                   .loaded = cream_brush}};
  // The right slice goes first, because the kCream hand-off opens kRightLemon. The on_eye sprites
  // stay on the face through the steaming and are hidden by the kSteamer row's .done.
  lemon_drops_ = {{.step = kRightLemon, .slice = right_lemon, .on_eye = right_eye_lemon},
                  {.step = kLeftLemon, .slice = left_lemon, .on_eye = left_eye_lemon}};

  // ---- counted tools ----
  pimple_rule_.probe_pixels = {-36, 70};
  // Targets and markers are matched by index, and at_target uses that index for kPimpleSnap as
  // well. All these lists must keep the same order, or the tool would jump to the wrong pimple.
  pimple_rule_.targets.assign(pimples.begin(), pimples.end());
  pimple_rule_.markers.assign(pimple_markers.begin(), pimple_markers.end());
  pimple_rule_.busy = kPimplePopped;
  // pimple_tool_ gets the address of the same counter, so pops counted by this rule are what the
  // tool compares with its limit.
  pimple_rule_.count = &pimple_count;
  pimple_rule_.burst = {.sound = "Change_Sound.mp3", .file = "plimsorvane.plist"};
  pimple_rule_.followup = kPimplePoppedOver;
  pimple_rule_.at_target = [this](int i) {
    // The pimple shrinks for 3 s, outlasting the tool's shaking, which takes four turns of 0.5 s,
    // or 2 s.
    pimples[i]->run_action(act::scale_to(3, 0));
    engine::audio().play_effect("ouch.mp3");
    // The tool leaves the finger and jumps to a fixed place beside the pimple. For index 0 the
    // pimple is at (277.20, 355.15) and the snap point at (313.20, 279.44), 36 to the right and
    // about 76 below. That agrees closely with the rule's probe of {-36, 70}, which points from
    // the tool back to the pimple.
    pimple_remover_in_hand->set_position(at_point(kPimpleSnap[i]));
    pimple_remover_in_hand->run_action(
        act::sequence({act::rotate_to(0.5f, 3), act::rotate_to(0.5f, -3), act::rotate_to(0.5f, 3),
                       act::rotate_to(0.5f, -3)}));
  };

  // While pimple_count is below kPimpleCount the tool goes back to its kPimples step; at the limit
  // the .done hand-off runs, which swaps the remover for the strip and opens kStrip. There is no
  // sound_id, as this tool's pick-up row starts no loop.
  pimple_tool_ = {.count = &pimple_count,
                  .limit = kPimpleCount,
                  .button = pimple_remover_button,
                  .in_hand = pimple_remover_in_hand,
                  .ready = kPimples,
                  .done = {.in_hand = pimple_remover_in_hand,
                           .return_onto = pimple_remover_button,
                           .return_seconds = 0.3f,
                           .button_shows = pimple_remover_button,
                           .burst = Burst{.sound = "coloring_selected.mp3",
                                          .file = "progressDone.plist",
                                          .at = {396.00f, 397.52f},
                                          .scale = 0.8f},
                           .leaving = {pimple_remover_button},
                           .arriving = {strip_button},
                           .hint = kPanelToFace,
                           .next_step = kStrip}};

  // Works like pimple_tool_, but counts brow sides up to kBrowSides. It names scissors_sound_id
  // because its pick-up row starts a loop that has to be stopped. The last side brings in the
  // patch box, with the hint and kLeftPatch both at 5 s.
  brow_tool_ = {.count = &brow_count,
                .limit = kBrowSides,
                .sound_id = &scissors_sound_id,
                .button = brow_remover_button,
                .in_hand = brow_remover_in_hand,
                .short_hint = kPanelToFace,  // runs as the button is back
                .short_after = 0.3f,
                .ready = kBrows,
                .done = {.in_hand = brow_remover_in_hand,
                         .return_onto = brow_remover_button,
                         .button_shows = brow_remover_button,
                         .burst = Burst{.sound = "coloring_selected.mp3",
                                        .file = "newParticles_3.plist",
                                        .at = {398.40f, 513.80f},
                                        .scale = 0.8f},
                         .leaving = {brow_remover_button},
                         .arriving = {patch_button},
                         .arrive_seconds = 1,
                         .hint = kLeftEyePatch,
                         .hint_at = 5,
                         .next_step = kLeftPatch,
                         .next_at = 5}};

  // ---- touch ended, in this order ----
  auto hint = [](int n) { return [n] { return n; }; };
  // The two markers are shown by the pick-up row; brow_sparks is not, yet it too must vanish when
  // the tool is let go.
  std::vector<Node*> brow_bits{left_brow_marker, right_brow_marker, brow_sparks};
  // Each row undoes a pick-up: the loop_id is the one its pick_ups_ row filled, and .hidden covers
  // what was shown. Rows with a .flier send back a separate in-hand sprite; rows with a .home send
  // the dragged sprite itself, the loaded brushes to their rest on the container. patch_button has
  // two rows, the right patch's first, told apart by its own held opacity. Hints are wrapped in
  // lambdas because the field holds a callable; the pimple and brow removers give none here.
  returns_ = {
      {.tested = final_brush_button,
       .loop_id = &brush_sound_id,
       .flier = final_brush_in_hand,
       .hint = hint(kFinalBrushToFace)},
      {.tested = steamer_button,
       .hidden = {steam_cloud},
       .loop_id = &steam_sound_id,
       .flier = steamer_in_hand,
       .hint = hint(kSteamerToFace)},
      {.tested = left_lemon, .home = kLeftLemonHome, .hint = hint(kLeftLemonSlice)},
      {.tested = right_lemon, .home = kRightLemonHome, .hint = hint(kRightLemonSlice)},
      {.tested = cream_brush,
       .loop_id = &brush_sound_id,
       .home = kCreamRest,
       .hint = hint(kBrushOverFace)},
      {.tested = cream_brush_button, .home = kCreamBrushHome, .hint = hint(kBrushIntoBowl)},
      {.tested = green_brush,
       .loop_id = &brush_sound_id,
       .home = kGreenRest,
       .hint = hint(kBrushOverFace)},
      {.tested = green_brush_button, .home = kGreenBrushHome, .hint = hint(kBrushIntoBowl)},
      {.tested = strip_button, .home = kStripHome, .hint = hint(kPanelToFace)},
      {.tested = patch_button,
       .flier = right_patch,
       .hint = hint(kRightEyePatch),
       .held_opacity = kRightPatchHeld,
       .free_opacity = kRightPatchFree},
      {.tested = patch_button, .flier = left_patch, .hint = hint(kLeftEyePatch)},
      {.tested = pimple_remover_button, .hidden = markers, .flier = pimple_remover_in_hand},
      {.tested = brow_remover_button,
       .hidden = brow_bits,
       .loop_id = &scissors_sound_id,
       .flier = brow_remover_in_hand},
      {.tested = shower_button,
       .hidden = {shower_spray},
       .loop_id = &shower_sound_id,
       .flier = shower_in_hand,
       .hint = hint(kPanelToFace)},
      {.tested = towel_button,
       .loop_id = &towel_sound_id,
       .flier = towel_in_hand,
       .hint = hint(kPanelToFace)},
      {.tested = peel_sponge,
       .loop_id = &sponge_sound_id,
       .flier = peel_sponge_in_hand,
       .hint = hint(kSpongeOverFace)},
      {.tested = cleanser_sponge,
       .loop_id = &sponge_sound_id,
       .flier = cleanser_sponge_in_hand,
       .hint = hint(kSpongeOverFace)},
  };
}
