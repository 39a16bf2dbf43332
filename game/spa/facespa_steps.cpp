// Facespaview's step blocks: rubbing, the brows, the eye patches and the
// strip, the brushes and lemons, and the follow-ups.
#include "engine/audio.h"
#include "game/spa/Facespaview.h"
#include "game/spa/facespa_common.h"

using namespace facespa_parts;

// ---- timing helpers ------------------------------------------------------------------

std::vector<Cue> Facespaview::slide_down(float at, float seconds, std::vector<Node*> tools) {
  // Every cue gets the same start and length, so the tools and tool_panel travel as one. Only the
  // first tool carries the sound, so it plays once however many tools leave; an empty list still
  // moves the panel, in silence.
  std::vector<Cue> cues;
  for (size_t i = 0; i < tools.size(); ++i)
    cues.push_back({.seconds = at,
                    .node = tools[i],
                    .action = act::move_by(seconds, kDown),
                    .sound = i == 0 ? spa::kToolBack : nullptr});
  cues.push_back({.seconds = at, .node = tool_panel, .action = act::move_by(seconds, kDown)});
  return cues;
}

// Counterpart of slide_down for arrivals. Callers splice the result into their own cue list, so
// `at` counts from the moment that list is run. The moves are relative: a tool ends wherever it
// stood plus kUp, so where it was parked decides where it arrives.
std::vector<Cue> Facespaview::slide_up(float at, float seconds, std::vector<Node*> tools) {
  std::vector<Cue> cues;
  for (size_t i = 0; i < tools.size(); ++i)
    cues.push_back({.seconds = at,
                    .node = tools[i],
                    .action = act::move_by(seconds, kUp),
                    .sound = i == 0 ? spa::kPanelCome : nullptr});
  cues.push_back({.seconds = at, .node = tool_panel, .action = act::move_by(seconds, kUp)});
  return cues;
}

// ---- the brows ---------------------------------------------------------------------

void Facespaview::move_brow_remover() {
  // The tool moves before its box is read, so the tests below use this touch and not the one
  // before.
  brow_remover_in_hand->set_position(touch_point);
  const engine::Rect box = brow_remover_in_hand->bounding_box();
  // One brow a move, the left one first.
  if (box.intersects(left_brow_marker->bounding_box()) && brow_waits(left_brow_marker)) {
    clear_brow(left_brow_marker, left_brow_hairs, {406.80f, 548.96f});
  } else if (box.intersects(right_brow_marker->bounding_box()) && brow_waits(right_brow_marker)) {
    clear_brow(right_brow_marker, right_brow_hairs, {541.20f, 553.46f});
  }
}

// Takes one brow out of play at once and leaves the visible result for later: the tool is set down
// at the working place while sparks and sound run, and after 3 s the hairs vanish and kBrowCleared
// reaches followup, which looks at the count.
void Facespaview::clear_brow(Sprite* marker, const std::array<Sprite*, 3>& hairs,
                             Vec2 working_place) {
  mark_done(brow_remover_button);  // no longer follows the finger
  brow_sparks->set_visible(true);
  ++brow_count;
  // Hiding the marker would not be enough, since move_brow_remover tests boxes and brow_waits but
  // not visibility; moving it to kOutOfSight takes its box away from the tool.
  marker->set_opacity(kBrowTaken);
  marker->set_visible(false);
  marker->set_position(kOutOfSight);
  brow_remover_in_hand->set_position(at_point(working_place));
  engine::audio().resume_effect(scissors_sound_id);
  // The delay of 3 s matches the follow-up below, which puts out the sparks between brows. Change
  // both together, or the sparks and the hairs no longer go at the same time.
  for (Sprite* h : hairs) h->run_action(act::sequence({act::delay(3), act::hide()}));
  handaction_after(3, kBrowCleared);
}

// ---- eye patches, strip, brushes, lemons ---------------------------------------------

void Facespaview::move_patch(Sprite* patch, Sprite* blackheads, int placed, int busy,
                             Vec2 landing) {
  patch->set_position(touch_point);
  if (!patch->bounding_box().intersects(blackheads->bounding_box())) return;
  step_no = busy;
  patch_button->set_opacity(placed);
  engine::audio().play_effect("put_on_tray_metal.mp3");
  patch->run_action(act::jump_to(1, at_point(landing), 10, 1));
  // Read now and captured by value, because the burst fires a second later, when the patch has
  // landed.
  const Vec2 where = blackheads->position();
  run_cues({Cue::then(1, [this, where] {
    done_burst({.sound = "coloring_selected.mp3", .file = "giftPurchased 2.plist", .scale = 0.8f},
               where);
  })});
  praise_after(1);
  // The busy value also tells the eyes apart. After the left patch, the right one opens once the 1
  // s jump is over; otherwise kClock goes to followup, which starts the waiting time.
  if (busy == kLeftPatchLaid) {
    run_cues({Cue::then(1, [this] {
      handaction(kRightEyePatch);
      step_no = kRightPatch;
    })});
  } else {
    handaction_after(0.5f, kClock);
  }
}

void Facespaview::move_strip() {
  strip_button->set_position(touch_point);
  if (!strip_button->bounding_box().intersects(nose_strip->bounding_box())) return;
  step_no = kStripLaid;
  mark_done(strip_button);
  engine::audio().play_effect("band_aid.mp3");
  // The button is only the carried copy: it jumps for 1 s onto nose_strip and hides, and the cue
  // at 1 s shows nose_strip in the same place, so the swap does not show.
  strip_button->run_action(
      act::sequence({act::jump_to(1, nose_strip->position(), 10, 1), act::hide()}));
  const Vec2 where = nose_strip->position();
  run_cues({
      {.seconds = 1, .node = nose_strip, .action = act::show()},
      Cue::then(1,
                [this, where] {
                  done_burst({.sound = "coloring_selected.mp3",
                              .file = "giftPurchased 2.plist",
                              .scale = 0.8f},
                             where);
                }),
      Cue::then(1,
                [this] {
                  handaction(kTapStrip);
                  step_no = kStripTap;
                }),
  });
  praise_after(1);
}

void Facespaview::peel_strip() {
  // The strip's own opacity keeps a second touch out; no busy value.
  if (!is_free(nose_strip) || !nav::hits(nose_strip, touch_point)) return;
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(nose_strip);
  // Removed while the strip still covers the nose, so the skin is already clear when the peeling
  // frames uncover it.
  nose_blackheads->set_visible(false);
  nose_strip->run_action(
      act::sequence({act::animate(numbered_frames("Nose_Mask_Use_0%d.png", {1, 2, 3, 4}), 0.5f),
                     act::move_to(1, at_point(kStripHome))}));
  engine::audio().play_effect("band_aid_remove.mp3");
  const Vec2 where = nose_blackheads->position();
  // Four frames of 0.5 s and a move of 1 s make 3 s, so the burst and the praise come when the
  // strip reaches kStripHome.
  std::vector<Cue> cues{Cue::then(3, [this, where] {
    done_burst({.sound = "coloring_selected.mp3", .file = "plimsorvane.plist"}, where);
  })};
  praise_after(3);
  // The strip leaves from 3.5 to 4.5 s and the bowl and brush arrive from 5 to 6 s. The panel is
  // in both slides, so they must not overlap; the brush step opens at 6 s, when everything is in
  // place.
  for (Cue& c : slide_down(3.5f, 1, {nose_strip})) cues.push_back(std::move(c));
  for (Cue& c : slide_up(5, 1, {mask_bowl, green_brush_button})) cues.push_back(std::move(c));
  cues.push_back(Cue::then(6, [this] {
    handaction(kBrushIntoBowl);
    step_no = kGreenBrush;
  }));
  run_cues(cues);
}

void Facespaview::move_brush_load(const BrushLoad& b) {
  b.button->set_position(touch_point);
  if (!drop(b.button, {.target = b.container, .busy = b.step + 1})) return;
  b.loaded->set_visible(true);
  // The cues outlive this call, so they capture plain values and not b, which is a reference.
  const Vec2 where = b.container->position();
  // Three consecutive step numbers are needed for each load: b.step for dipping, one more while
  // busy, two more for rubbing. With b.step at 10, the drop uses 11 and the cue at 0.5 s stores
  // 12.
  const int ready = b.step + 2;
  run_cues({
      Cue::then(0.5f,
                [this, where] {
                  done_burst({.sound = "Change_Sound.mp3", .file = "newParticles_3.plist"}, where);
                }),
      Cue::then(0.5f,
                [this, ready] {
                  step_no = ready;
                  handaction(kBrushOverFace);
                }),
  });
  bar_come_after(0.2f);
}

void Facespaview::move_lemon(const LemonDrop& l) {
  l.slice->set_position(touch_point);
  if (!l.slice->bounding_box().intersects(eyes->bounding_box())) return;
  const bool right = l.step == kRightLemon;
  step_no = right ? kLeftLemon : kLemonsDone;  // the left slice is ready at once
  mark_done(l.slice);
  engine::audio().play_effect("put_on_tray_metal.mp3");
  // As with the nose strip, the slice hides at the end of its 1 s jump and on_eye is shown at 1 s
  // in its place.
  l.slice->run_action(act::sequence({act::jump_to(1, l.on_eye->position(), 10, 1), act::hide()}));
  const Vec2 where = l.on_eye->position();
  std::vector<Cue> cues{
      {.seconds = 1, .node = l.on_eye, .action = act::show()},
      Cue::then(
          1,
          [this, where] {
            done_burst(
                {.sound = "coloring_selected.mp3", .file = "giftPurchased 2.plist", .scale = 0.8f},
                where);
          }),
  };
  praise_after(1);
  if (right) {
    cues.push_back(Cue::then(0.5f, [this] { handaction(kLeftLemonSlice); }));
  } else {
    // After the second slice the plate leaves from 1 to 2 s, the steamer comes from 2.5 to 3 s,
    // and its step opens at 3 s.
    for (Cue& c : slide_down(1, 1, {lemon_plate})) cues.push_back(std::move(c));
    for (Cue& c : slide_up(2.5f, 0.5f, {steamer_button})) cues.push_back(std::move(c));
    bar_come_after(2.5f);
    cues.push_back(Cue::then(3, [this] {
      handaction(kSteamerToFace);
      step_no = kSteamer;
    }));
  }
  run_cues(cues);
}

// ---- follow-ups -----------------------------------------------------------------------

void Facespaview::followup(int n) {
  const Burst change{.sound = "Change_Sound.mp3", .file = "newParticles_4.plist", .scale = 1.5f};
  switch (n) {
    case kClock:
      // step_no tells which treatment is waiting, so it must still hold the wait value when kClock
      // arrives.
      if (step_no == kPeelWait) {
        peel_mask->run_action(act::fade_to(7.5f, 0));
        dirt_mask->run_action(act::fade_to(7.5f, 0));
        clock_wait(kBrowRemoverComes);
      } else if (step_no == kPatchWait) {
        for (Sprite* b : {left_eye_blackheads, right_eye_blackheads})
          b->run_action(act::fade_to(7.5f, 0));
        // The patches stay opaque for the 7.5 s in which the blackheads fade beneath them, then
        // vanish in one go.
        for (Sprite* p : {left_patch, right_patch})
          p->run_action(act::sequence({act::delay(7.5f), act::hide()}));
        clock_wait(kPimpleRemoverComes);
      } else {
        clock_wait(0);  // the clock alone
      }
      return;
    case kBrowRemoverComes: {
      handaction(spa::kHintOff);
      std::vector<Cue> cues{
          Cue::then(0.5f, [this, change] { done_burst(change, face_base->position()); })};
      for (Cue& c : slide_up(1, 1, {brow_remover_button})) cues.push_back(std::move(c));
      cues.push_back(Cue::then(2, [this] { handaction(kPanelToFace); }));
      // Relies on the numbering: the brow step must be the constant right after kPeelWait, the
      // value this branch was reached with.
      cues.push_back(Cue::then(3, [this] { ++step_no; }));
      run_cues(cues);
      return;
    }
    case kBrowCleared:
      if (brow_count < kBrowSides) brow_sparks->set_visible(false);
      if (brow_count == kBrowSides) step_no = kBrowsDone;
      counted_followup(brow_tool_);
      return;
    case kPimplePoppedOver:
      counted_followup(pimple_tool_);
      return;
    case kPimpleRemoverComes: {
      handaction(spa::kHintOff);
      std::vector<Cue> cues{
          Cue::then(0.5f, [this, change] { done_burst(change, face_base->position()); })};
      for (Cue& c : slide_down(1, 1, {patch_button})) cues.push_back(std::move(c));
      for (Cue& c : slide_up(2.5f, 1, {pimple_remover_button})) cues.push_back(std::move(c));
      // The remover's slide ends at 3.5 s; the hint and the step follow together half a second
      // later.
      cues.push_back(Cue::then(4, [this] {
        handaction(kPanelToFace);
        step_no = kPimples;
      }));
      run_cues(cues);
      return;
    }
    case kFinale:
      finale();  // no Next: the face spa names no next screen
      return;
    default:
      return;
  }
}
