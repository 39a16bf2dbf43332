// Backmassageview's product steps: the tube, the bottles and the brushes,
// and the follow-ups.
#include "engine/audio.h"
#include "game/spa/Backmassageview.h"
#include "game/spa/massage_common.h"

using namespace massage_parts;

namespace {

// The tube squeezes in a circle over the back.
constexpr Vec2 kSqueeze[4] = {
    {286.80f, 463.32f}, {273.60f, 448.00f}, {238.80f, 455.21f}, {248.40f, 473.24f}};
// Where a bottle's three drops land on the back.
constexpr Vec2 kBackDrops[3] = {{357.60f, 290.25f}, {357.60f, 365.07f}, {357.60f, 443.49f}};

}  // namespace

// Runs the follow-up for one action number; numbers without a case do nothing. kResetMassage is
// asked for after each pass and must leave the spots full and the hands hidden at the foot, since
// knob_moved wears the spots down and moves whichever hand it finds visible.
void Backmassageview::followup(int n) {
  switch (n) {
    case kResetMassage:
      for (Sprite* s : spine_spots) s->set_opacity(255);
      for (Sprite* s : rub_spots) s->set_opacity(255);
      for (int i = 0; i < 5; ++i) {
        massage_hands[i]->set_visible(false);
        // The fifth hand rests lower than the others, at the 250 from which knob_moved lets it
        // climb.
        massage_hands[i]->set_position(at_point(i < 4 ? Vec2{360, 325} : Vec2{360, 250}));
      }
      return;
    case kBeakerDone:
      beaker_done();
      return;
    case kFinale:
      finale();
      return;
    default:
      return;
  }
}

// ---- products -----------------------------------------------------------------------

void Backmassageview::move_cream_tube() {
  cream_tube->set_position(touch_point);
  if (!cream_tube->bounding_box().intersects(body_cream->bounding_box())) return;
  handaction(spa::kHintOff);
  mark_done(cream_tube);
  // The step moves on at once, and arm_stage replaces it with kStage1 4 s later.
  step_no = kCreamTube + 1;
  engine::audio().resume_effect(tube_sound_id);

  // It squeezes for 2 s, shows again where it reached the cream, then leaves.
  cream_tube->set_visible(false);
  cream_tube_in_hand->set_visible(true);
  tube_cream_blob->set_visible(true);
  tube_cream_blob->run_action(act::sequence({act::delay(2), act::hide()}));
  body_cream->run_action(act::fade_to(2, 255));
  // Two rounds of four moves at 0.25 s make 2 s, the same time as the cream's fade, the blob's
  // delay and the loop's stop cue. Change one and the others have to follow.
  std::vector<engine::Action> circle;
  for (int round = 0; round < 2; ++round)
    for (const Vec2& p : kSqueeze) circle.push_back(act::move_to(0.25f, at_point(p)));
  circle.push_back(act::hide());
  cream_tube_in_hand->run_action(act::sequence(std::move(circle)));

  // The cue keeps its own copy of the id, so it stops this loop even if tube_sound_id holds
  // another one by then.
  const int loop = tube_sound_id;
  run_cues({
      Cue::then(2, [loop] { engine::audio().stop_effect(loop); }),
      {.seconds = 2,
       .node = cream_tube,
       .action = act::sequence({act::show(), act::move_to(0.5f, at_point(kTubeHome))}),
       .sound = spa::kToolBack},
      {.seconds = 2.5f,
       .node = cream_tube,
       .action = act::move_to(1, at_point(kTubeHome) - Vec2{spa::kPark, 0}),
       .sound = spa::kToolBack},
      {.seconds = 2.5f, .node = tool_tray, .action = act::move_by(1, {-spa::kPark, 0})},
      Cue::then(3,
                [this] {
                  done_burst({.sound = "coloring_selected.mp3",
                              .file = "newParticles_2.plist",
                              .at = {355.20f, 416.45f},
                              .scale = 0.8f});
                }),
  });
  praise_after(2);
  // The tube and the tray start out at 2.5 s and take 1 s, so at 3.5 s the slider panel comes in
  // just as they are gone.
  arm_stage(3.5f, kStage1);
}

// Serves both bottles: the pointer decides, and whatever is not potion_bottle_1 is handled as the
// yellow one. The dragged bottle is swapped for a pouring one, three drops fall, and the bottle
// then leaves with the tray.
void Backmassageview::move_bottle(Sprite* bottle) {
  const bool pink = bottle == potion_bottle_1;
  bottle->set_position(touch_point);
  // The yellow target is a drop at scale 0: the bottle must cover its point.
  Sprite* target = pink ? pour_bottle_1 : yellow_drops[0];
  if (!bottle->bounding_box().intersects(target->bounding_box())) return;
  Sprite* pouring = pink ? pour_bottle_1 : pour_bottle_2;
  const auto& drops = pink ? pink_drops : yellow_drops;
  bottle->set_opacity(kBottleUsed);
  step_no = (pink ? kPinkBottle : kYellowBottle) + 1;
  bottle->set_visible(false);
  // Moved home while hidden, so that it can take the pouring bottle's place there at 3.5 s without
  // a jump.
  bottle->set_position(at_point(kBottleHome));
  pouring->set_visible(true);
  if (!pink) yellow_on_body->run_action(act::fade_to(3, 255));

  std::vector<Cue> cues;
  // The drops start at 0.5, 1.5 and 2.5 s; each grows for 0.5 s and falls for 0.5 s, so the last
  // one lands at 3.5 s, when the burst plays and the slider is due.
  for (int i = 0; i < 3; ++i) {
    cues.push_back({.seconds = 0.5f + i,
                    .node = drops[i],
                    .action = act::sequence({act::scale_to(0.5f, layout().s),
                                             act::move_to(0.5f, at_point(kBackDrops[i]))}),
                    .sound = "drop.mp3"});
  }
  // The pouring bottle is home and hidden at 3.5 s, the moment the real one is shown in the same
  // place.
  cues.push_back({.seconds = 3,
                  .node = pouring,
                  .action = act::sequence({act::move_to(0.5f, at_point(kBottleHome)), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = bottle,
                  .action = act::sequence(
                      {act::show(), act::move_to(1, at_point(kBottleHome) - Vec2{spa::kPark, 0})}),
                  .sound = spa::kToolBack});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, {-spa::kPark, 0})});
  cues.push_back(Cue::then(3.5f, [this] { done_burst(kProductDone); }));
  run_cues(cues);
  arm_stage(3.5f, pink ? kStage2 : kStage3);
}

void Backmassageview::move_brush_dip(Sprite* brush, Sprite* pot, Sprite* loaded) {
  brush->set_position(touch_point);
  // Read before drop, which is given dip + 1 as the busy step. The loaded brush gets dip + 2, so
  // the same code serves any dip whose next two step numbers are its busy step and its stroke.
  const int dip = step_no;
  // The brush button stays hidden at the pot.
  if (!drop(brush, {.target = pot, .busy = dip + 1})) return;
  // The loaded brush is a separate sprite that appears at its rest place; the player picks that
  // one up for the stroke.
  loaded->set_position(at_point(kLoadedBrushRest));
  loaded->set_visible(true);
  bar_come_after(0.2f);
  burst_at(0.5f, {.sound = "Change_Sound.mp3", .file = "newParticles_3.plist"}, pot->position());
  set_step_after(0.5f, dip + 2);
  handaction_after(0.5f, kBrushOntoBack);
}
