// Backspaview's step blocks: what a moving touch does in each step, the two
// mixing pop-ups, the timed chains that follow a finished step and the
// follow-ups.
#include <cmath>

#include "engine/audio.h"
#include "game/spa/Backspaview.h"
#include "game/spa/backspa_common.h"

using namespace backspa_parts;

namespace {

const Burst kSteamerDone{.sound = "coloring_selected.mp3", .file = "newParticles_4.plist",
                         .at = kBack, .scale = 1.5f};
const Burst kLotionComes{.sound = "Change_Sound.mp3", .file = "newParticles_4.plist",
                         .at = kBack, .scale = 1.5f};
// Bursts declared without .at have no place of their own: callers hand done_burst the position as
// a second argument, because it depends on where the sprite stands at that moment.
const Burst kSteamPlaced{.sound = "coloring_selected.mp3", .file = "progressDone.plist", .scale = 0.7f};
const Burst kAtTheBowl{.sound = "Change_Sound.mp3", .file = "newParticles_3.plist"};
const Burst kStonePlaced{.sound = "coloring_selected.mp3", .file = "plimsorvane.plist"};
const Burst kMixing{.sound = "Change_Sound.mp3", .file = "newParticles_1.plist",
                    .at = {308.3992f, 531.830994f}};
const Burst kMixed{.sound = "Change_Sound.mp3", .file = "newParticles_2.plist",
                   .at = {308.3992f, 531.830994f}};
const Burst kMixReady{.sound = "Change_Sound.mp3", .file = "plimsor.plist"};
const Burst kZapped{.sound = "Change_Sound.mp3", .file = "plimsor.plist", .scale = 0.8f};

// Tray tools arrive by one of these offsets and leave by the opposite one, so a button's moves
// must balance: cleanser_button comes in with kRight after the steamer and goes out with kLeft in
// move_bottle. Inside the pop-ups the buttons come in with kLeft.
const Vec2 kLeft{-spa::kPark, 0};
const Vec2 kRight{spa::kPark, 0};
// Added to a tool's current position to make the target of a move_to, for tools that leave from
// wherever the finger left them.
const Vec2 kFarRight{2 * spa::kPark, 0};

// Where the three drops of a bottle land on the back.
constexpr Vec2 kDropSpots[3] = {{353.999176f, 290.253662f}, {353.999176f, 365.070526f},
                                {353.999176f, 443.493042f}};

// Wraps a sound as an action so that it plays at its turn in a sequence, not when the sequence is
// built. Only the pointer is captured, so the text must outlive the action; the callers pass
// literals or shared constants.
engine::Action play(const char* sound) {
  return act::call([sound] { engine::audio().play_effect(sound); });
}

}  // namespace

// ---- steps 1 and 2: the steamer -------------------------------------------------------

void Backspaview::move_steam_button() {
  steam_button->set_position(touch_point);
  if (!steam_button->bounding_box().intersects(steamer->bounding_box())) return;
  // The button's opacity keeps further moves out; step_no stays 1.
  mark_done(steam_button);
  steam_button->set_visible(false);
  steamer->set_visible(true);
  done_burst(kSteamPlaced, steamer->position());
  // The hint and the step change share the same delay of 1, so the hand shows the steamer's path
  // just as moves begin to drag it.
  handaction_after(1, kSteamerAlongBack);
  set_step_after(1, kSteamer);
}

// Drags the steamer and wears down steam_overlay, whose opacity doubles as the progress counter of
// the step. When the counter reaches kCountDone, the steamer is sent away and the cleanser is
// brought in.
void Backspaview::move_steamer() {
  // No pick-up: every move of step 2 drags the steamer.
  steamer->set_position(touch_point);
  steamer_tip->set_position(touch_point);
  steam_particles->set_position(touch_point);
  // Only the steamer keeps to its strip; its tip and the steam follow the finger.
  const Vec2 low = at_point({523, 294}), high = at_point({0, 563});
  if (steamer->position().x < low.x)
    steamer->set_position({at_point({524, 0}).x, steamer->position().y});
  if (steamer->position().y < low.y)
    steamer->set_position({steamer->position().x, at_point({0, 295}).y});
  if (steamer->position().y > high.y)
    steamer->set_position({steamer->position().x, at_point({0, 562}).y});

  // Read once before it is lowered, so the test and the subtraction use the same value. 255, for
  // example, gives 252.5 and is stored as 252.
  const int counter = steam_overlay->opacity();
  if (steamer_tip->bounding_box().intersects(steam_overlay->bounding_box()) &&
      counter >= spa::kCountWorks) {
    handaction(spa::kHintOff);
    engine::audio().resume_effect(steam_sound_id);
    steam_overlay->set_opacity(static_cast<int>(std::trunc(counter - 2.5)));  // 3 a move
    steam_particles->set_visible(true);
  }
  // This is a test for equality, so the steps of 3 must land exactly on kCountDone. Changing the
  // step size or the overlay's starting opacity can make the counter jump over it and leave the
  // step without an end.
  if (steam_overlay->opacity() != spa::kCountDone) return;
  steam_particles->set_visible(false);
  engine::audio().stop_effect(steam_sound_id);
  steam_overlay->set_opacity(0);
  step_no = kSteamer + 1;
  // The button and the tray start at 1 and travel for 1, so the hint and kCleanser come at 2, when
  // both have arrived. The steamer's target is worked out now, from the position it was left in.
  run_cues({
      {.seconds = 0.5f,
       .node = steamer,
       .action = act::move_to(1, steamer->position() + kFarRight),
       .sound = spa::kToolBack},
      Cue::then(0.5f, [this] { done_burst(kSteamerDone); }),
      {.seconds = 1,
       .node = cleanser_button,
       .action = act::move_by(1, kRight),
       .sound = spa::kPanelCome},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kRight)},
      Cue::then(2,
                [this] {
                  handaction(kBottleOntoBack);
                  step_no = kCleanser;
                }),
  });
}

// ---- steps 4, 50, 56: a bottle drips onto the back ----------------------------------------

void Backspaview::move_bottle() {
  // The row is chosen by step_no, so one block serves all the bottles. Without a matching row b
  // stays null and the move is ignored.
  const Bottle* b = nullptr;
  for (const Bottle& row : bottles_) {
    if (row.step == step_no) b = &row;
  }
  if (!b || !is_dragged(b->button)) return;
  b->button->set_position(touch_point);
  // Until the button reaches the hidden bottle there is nothing more to do. The busy value is step
  // + 1, such as 5 for step 4, which is no bottle step, so the lookup above finds no row for it.
  if (!drop(b->button, {.target = b->bottle, .busy = b->step + 1})) return;
  b->bottle->set_visible(true);
  // Drop k waits 0.5 + k, grows for 0.5 and then falls for 0.5. The last one, k = 2, starts at
  // 2.5, leaves the bottle at 3 and lands at 3.5, so the cues below must shift if these times
  // change.
  for (int k = 0; k < 3; ++k) {
    (*b->drops)[k]->run_action(act::sequence(
        {act::delay(0.5f + k), act::spawn({act::scale_to(0.5f, layout().s), play("drop.mp3")}),
         act::move_to(0.5f, at_point(kDropSpots[k]))}));
  }
  // This has to come before the cues are built, because the bottle's way back is aimed at the
  // button's position.
  b->button->set_position(at_point(kBottlePlace));  // still hidden
  const int next = b->next_ready;
  // The bottle moves off at 3 and reaches the button's place at 3.5, where it hides and the button
  // takes over and slides out with the tray. The callback captures a copy of next_ready, so it
  // needs no row pointer when it runs at 5.
  run_cues({
      {.seconds = 3,
       .node = b->bottle,
       .action = act::sequence({act::move_to(0.5f, b->button->position()), act::hide()}),
       .sound = spa::kReturnTool},
      {.seconds = 3.5f,
       .node = b->button,
       .action = act::sequence({act::show(), act::move_by(1, kLeft)}),
       .sound = spa::kToolBack},
      {.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kLeft)},
      Cue::then(3.5f, [this] { done_burst(kToolDone); }),
      {.seconds = 4.5f, .node = massage_hand, .action = act::show()},
      Cue::then(5,
                [this, next] {
                  handaction(kSteamerAlongBack);
                  step_no = next;
                }),
  });
  praise_after(3.5f);
  bar_come_after(4);
}

// ---- the rubbing steps' hand -------------------------------------------------------------------

void Backspaview::place_hand() {
  // The hand slides on a line down the spine; its tip stays under the finger.
  Vec2 p{at_point({364, 0}).x, touch_point.y};
  // Only y follows the finger, between 335 and 505. A touch at 520 puts the hand at 504 and one at
  // 300 puts it at 336.
  if (p.y > at_point({0, 505}).y) p.y = at_point({0, 504}).y;
  if (p.y < at_point({0, 335}).y) p.y = at_point({0, 336}).y;
  massage_hand->set_position(p);
}

// ---- steps 19 and 39: the brush dipped into its bowl -----------------------------------------

void Backspaview::move_brush_dip() {
  // Same table lookup as in move_bottle: the row for step_no supplies the button, bowl and brush,
  // and no row means no action.
  const Dip* d = nullptr;
  for (const Dip& row : dips_) {
    if (row.step == step_no) d = &row;
  }
  if (!d || !is_dragged(d->button)) return;
  d->button->set_position(touch_point);
  if (!drop(d->button, {.target = d->bowl, .busy = d->step + 1})) return;
  d->brush->set_position(at_point(kBrushRest));
  d->brush->set_visible(true);
  bar_come_after(0.2f);
  // The bowl's position and the next step are copied here because the callback runs half a second
  // later and should not depend on the row.
  const Vec2 bowl_at = d->bowl->position();
  const int next = d->next_ready;
  after(0.5f, [this, bowl_at, next] {
    done_burst(kAtTheBowl, bowl_at);
    step_no = next;
    handaction(kTrayOntoBack);
  });
}

// ---- step 27: ten acne spots ----------------------------------------------------------------

void Backspaview::move_acne() {
  // The drag is tested once, before the loop. zap() marks the button done, yet the loop still goes
  // on to the other spots under the tip in this same move.
  if (!is_dragged(acne_remover_button)) return;
  acne_remover->set_position(touch_point);
  place_tip({-30, 95});
  // Every fresh spot under the tip is zapped, several in one move if they overlap.
  for (int k = 0; k < kAcneSpots; ++k) {
    Sprite* spot = acne_spots[k];
    if (is_free(spot) &&
        tool_tip->bounding_box().intersects(spot->bounding_box()))
      zap(k);
  }
}

// Removes spot k, counts it and then either returns the remover for another spot or ends the step.
// The index k is shared by acne_spots, target_marker and zap_points, so the three must keep the
// same order.
void Backspaview::zap(int k) {
  Sprite* spot = acne_spots[k];
  mark_done(acne_remover_button);  // later moves of this drag do nothing
  // A held spot fails the is_free test in move_acne, so it cannot be counted twice while it
  // shrinks.
  mark_held(spot);
  ++acne_count;
  engine::audio().resume_effect(laser_sound_id);
  spot->run_action(act::scale_to(1, 0));
  target_marker[k]->stop_all_actions();
  target_marker[k]->set_visible(false);
  after(2, [this] { engine::audio().stop_effect(laser_sound_id); });
  // The remover flies back to the button, which stayed in the tray while the remover followed the
  // finger.
  const Vec2 button_at = acne_remover_button->position();
  if (acne_count < kAcneSpots) {
    // The remover comes back to be picked up for the next spot; fading back
    // it is on its way, not held at the 254 it passes.
    run_cues({{.seconds = 2,
               .node = acne_remover,
               .action = act::sequence({act::move_to(0.3f, button_at), act::hide()}),
               .sound = spa::kReturnTool}});
    send_on_way(acne_remover_button, act::sequence({act::fade_to(0.3f, OPACITY_FREE), act::show()}),
                {.wait = 2, .landed = [this] { handaction(kTrayOntoBack); }});
  } else if (acne_count == kAcneSpots) {
    // One past the total matches neither branch, so the ending cannot be started a second time.
    acne_count = kAcneSpots + 1;
    step_no = kAcne + 1;
    mark_done(acne_remover_button);
    // The remover goes back at 2 and hides at 2.3, when its button is shown again. The button
    // leaves at 3, the mask bowl comes at 4 for 1, and the hint and kClayBowl follow at 5, once
    // the bowl is in place.
    tool_finish({.burst = kToolDone,
                 .burst_at = 2,
                 .praise_at = 1,
                 .leaving = {acne_remover_button},
                 .leave_at = 3,
                 .arriving = {mask_bowl_2},
                 .arrive_at = 4,
                 .arrive_seconds = 1,
                 .hint = kTapMaskBowl,
                 .hint_at = 5,
                 .next_step = kClayBowl,
                 .next_at = 5,
                 .extra = {
                     {.seconds = 2,
                      .node = acne_remover,
                      .action = act::sequence({act::move_to(0.3f, button_at), act::hide()}),
                      .sound = spa::kReturnTool},
                     {.seconds = 2.3f, .node = acne_remover_button, .action = act::show()},
                 }});
  }
  const Vec2 spot_at = spot->position();
  after(2, [this, spot_at] { done_burst(kZapped, spot_at); });
  // Sets the remover on the point belonging to this spot, where it stays until its return at 2.
  acne_remover->set_position(at_point(zap_points[k]));
}

// ---- the mixing pop-ups ----------------------------------------------------------------------

const Backspaview::MixPopup* Backspaview::popup_at(int step) const {
  // A pop-up is found by its spoon step or its stir step only. At other steps the result is null,
  // which move_spoon_in and move_stir both check.
  for (const MixPopup& p : popups_) {
    if (step == p.spoon_step || step == p.stir_step) return &p;
  }
  return nullptr;
}

// Opens the zoomed layer and slides in the first ingredient. The button starts at 1 and moves for
// 1, so first_step is set at 2, and until then move_ingredient is not at that row.
void Backspaview::open_popup(const MixPopup& p) {
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(p.bowl);  // further taps on it do nothing
  open_zoom(p.layer);
  const int first = p.first_step;
  run_cues({
      {.seconds = 1,
       .node = p.first_button,
       .action = act::move_by(1, kLeft),
       .sound = spa::kPanelCome},
      Cue::then(2,
                [this, first] {
                  handaction(kIntoPopupBowl);
                  step_no = first;
                }),
  });
}

void Backspaview::move_ingredient() {
  const Ingredient* g = nullptr;
  for (const Ingredient& row : ingredients_) {
    if (row.step == step_no) g = &row;
  }
  if (!g || !is_dragged(g->button)) return;
  g->button->set_position(touch_point);
  if (!drop(g->button, {.target = g->probe, .busy = g->step + 1})) return;
  g->pour->run_action(
      act::sequence({act::show(), act::repeat(act::animate(g->frames, 0.2f), 3), act::hide()}));
  // The row holds a pointer to the sound id, so the id is read when the sound is used, here and
  // again when it is stopped at 1.8.
  engine::audio().resume_effect(*g->loop_id);
  g->content->run_action(act::scale_to(1.8f, layout().s));
  // Where the finger let go is kept, since the exit is aimed from there and not from the button's
  // own place.
  const Vec2 dropped = g->button->position();
  int* loop_id = g->loop_id;
  const int next = g->next_ready;
  // The button returns from 1.8 to 2.3 and is gone by 3.3, when the next one starts to come in.
  // That takes 0.5, so it has arrived before next_ready is set at 4.
  run_cues({
      {.seconds = 1.8f, .node = g->button, .action = act::show()},
      Cue::then(1.8f, [loop_id] { engine::audio().stop_effect(*loop_id); }),
      // Back to its place, then away for good.
      {.seconds = 1.8f,
       .node = g->button,
       .action = act::sequence({act::move_to(0.5f, at_point(g->place)), play(spa::kToolBack),
                                act::move_to(1, dropped + kFarRight)}),
       .sound = spa::kReturnTool},
      Cue::then(2.5f, [this] { done_burst(kMixing); }),
      {.seconds = 3.3f,
       .node = g->next_button,
       .action = act::move_by(0.5f, kLeft),
       .sound = spa::kPanelCome},
      Cue::then(4,
                [this, next] {
                  handaction(kIntoPopupBowl);
                  step_no = next;
                }),
  });
  praise_after(2);
}

void Backspaview::move_spoon_in() {
  const MixPopup* p = popup_at(step_no);
  if (!p || !is_dragged(p->spoon_button)) return;
  p->spoon_button->set_position(touch_point);
  // Stirring is ready at once: no busy value, no delay.
  if (!drop(p->spoon_button, {.target = p->probe, .busy = p->stir_step})) return;
  // The spoon is placed before it is shown, so it does not appear for a moment at an old position.
  // From here move_stir drags this sprite instead of the button.
  p->spoon->set_position(at_point(kSpoonPlace));
  p->spoon->set_visible(true);
}

void Backspaview::move_stir() {
  const MixPopup* p = popup_at(step_no);
  if (!p) return;
  Sprite* spoon = p->spoon;
  // Every move stirs, held or not; only a held spoon follows the finger.
  if (is_dragged(spoon)) spoon->set_position(touch_point);
  const Vec2 lo = at_point({214, 578}), hi = at_point({611, 642});
  if (spoon->position().x > hi.x) spoon->set_position({at_point({610, 0}).x, touch_point.y});
  if (spoon->position().x < lo.x) spoon->set_position({at_point({215, 0}).x, touch_point.y});
  if (spoon->position().y > hi.y) spoon->set_position({touch_point.x, at_point({0, 641}).y});
  if (spoon->position().y < lo.y) spoon->set_position({touch_point.x, at_point({0, 579}).y});

  // The counter's opacity is the stirring progress and falls by 2 for each move in which the spoon
  // touches it.
  Sprite* counter = p->counter;
  if (spoon->bounding_box().intersects(counter->bounding_box()) &&
      counter->opacity() >= spa::kCountWorks) {
    counter->set_opacity(counter->opacity() - 2);
    p->mix->set_visible(true);
    engine::audio().resume_effect(mix_sound_id);
  }
  // Pictures change on exact values, so each one must be reachable in steps of 2. Counting down
  // from 200 passes 198 and 196, and a picture listed at 197 would not appear.
  for (const auto& [value, picture] : p->mix_frames) {
    if (counter->opacity() == value) p->mix->set_picture(picture);
  }
  if (counter->opacity() != spa::kCountDone) return;
  counter->set_opacity(0);
  // Set at once so that further moves find no pop-up and do nothing while the spoon leaves. This
  // needs stir_busy to differ from every spoon_step and stir_step in the table.
  step_no = p->stir_busy;
  engine::audio().stop_effect(mix_sound_id);
  p->mix->set_picture(p->mixed_picture);
  Sprite* close = p->close;
  const int close_step = p->close_step;
  // The close button appears in the same callback that sets close_step, so it is not visible
  // before its step is open.
  run_cues({
      {.node = spoon, .action = act::move_to(1, spoon->position() + kFarRight), .sound = spa::kToolBack},
      Cue::then(0.5f, [this] { done_burst(kMixed); }),
      Cue::then(1, [this, close, close_step] {
        done_burst(kMixReady, close->position());
        close->set_visible(true);
        step_no = close_step;
      }),
  });
}

void Backspaview::close_popup(const MixPopup& p) {
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(p.close);
  // The tray bowl gets its mixed picture before the layer closes, so it is already right when the
  // back view returns.
  p.bowl->set_picture(p.bowl_mixed);
  close_zoom(p.layer);
  Sprite* bowl = p.bowl;
  const int brush_step = p.brush_step;
  // The brush button starts at 1 and moves for 0.5, so brush_step is set at 1.5, as it arrives.
  run_cues({
      Cue::then(1, [this, bowl] { done_burst(kAtTheBowl, bowl->position()); }),
      {.seconds = 1,
       .node = p.brush_button,
       .action = act::move_by(0.5f, kRight),
       .sound = spa::kPanelCome},
      Cue::then(1.5f,
                [this, brush_step] {
                  handaction(kBrushIntoBowl);
                  step_no = brush_step;
                }),
  });
}

// ---- step 49: the hot stones ------------------------------------------------------------------

void Backspaview::move_stone() {
  if (!is_dragged(stone_button)) return;
  stone->set_position(touch_point);
  for (int k = 0; k < kStonePlaces; ++k) {
    Sprite* place = placed_stones[k];
    if (!is_free(place) ||
        !stone->bounding_box().intersects(place->bounding_box()))
      continue;
    // The place is taken before the stone has landed, so no later stone can choose it during the
    // jump.
    mark_held(place);  // taken
    mark_done(stone_button);
    stone->run_action(act::sequence(
        {act::jump_to(1, place->position(), 10, 1), play("put_on_tray_metal.mp3"), act::hide()}));
    // The placed stone appears after 1, when the moving stone ends its jump and hides, so the two
    // look like one.
    place->run_action(act::sequence({act::delay(1), act::show()}));
    const Vec2 where = place->position();
    after(1, [this, where] { done_burst(kStonePlaced, where); });
    ++stone_count;
    praise_after(1.5f);
    // Through followup() this leads to stones_check, which needs the count raised above. The stone
    // button stays done until that check frees it.
    handaction_after(1, kStonesCheck);
    return;  // the first free place takes the stone
  }
}

// Runs after each landed stone. Either all places are filled and the lotion is prepared, or the
// button is freed for another stone.
void Backspaview::stones_check() {
  if (stone_count == kStonePlaces) {
    stone_count = kStonePlaces + 1;  // the step cannot be entered again
    // The step is already kLotion while the stones rest. The chain then goes on by follow-ups:
    // kClockWait at 2 starts the clock, and the clock is given kLotionArrives.
    step_no = kLotion;
    run_cues({
        {.seconds = 1, .node = stone_button, .action = act::move_by(1, kLeft), .sound = spa::kToolBack},
        {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kLeft)},
        Cue::then(2, [this] { handaction(kClockWait); }),
    });
  } else if (stone_count < kStonePlaces) {
    step_no = kStones;
    handaction(kTrayOntoBack);
    mark_free(stone_button);
  }
}

// Clears the stones and their hints, then brings in the lotion and the tray from 1 to 2, with the
// hint at 2. step_no is left alone because stones_check has set it.
void Backspaview::lotion_arrives() {
  for (Sprite* s : placed_stones) s->set_visible(false);
  for (Sprite* s : stone_hints) s->set_visible(false);
  run_cues({
      Cue::then(0.5f, [this] { done_burst(kLotionComes); }),
      {.seconds = 1,
       .node = lotion_button,
       .action = act::move_by(1, kRight),
       .sound = spa::kPanelCome},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kRight)},
      Cue::then(2, [this] { handaction(kTrayOntoBack); }),
  });
}

// ---- follow-ups -----------------------------------------------------------------------

void Backspaview::followup(int n) {
  // Links the timed chains by number. A number without a case does nothing, so a new follow-up
  // needs its own case here.
  switch (n) {
    case kStonesCheck:
      stones_check();
      return;
    case kClockWait:
      clock_wait(kLotionArrives);
      return;
    case kLotionArrives:
      lotion_arrives();
      return;
    case kFinaleNow:
      finale();
      return;
    default:
      return;
  }
}
