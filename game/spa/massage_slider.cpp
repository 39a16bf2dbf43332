// The massage slider of Backmassageview: the knob runs a pair of hands and
// an invisible probe up and down the girl's spine; four passes make a stage.
#include "engine/audio.h"
#include "engine/random.h"
#include "game/spa/Backmassageview.h"

using engine::Sprite;
using engine::Vec2;
using spa::Cue;
namespace act = engine::act;

namespace {

constexpr float kKnobY = 105;
constexpr float kKnobLeft = 415;   // the knob's place; the probe stands at the spine's foot
constexpr float kSpineFoot = 250;
constexpr float kHandFoot = 325;   // where "Hand_02.png" .. "Hand_05.png" wait
constexpr float kSpineX = 360;

// randromparticle's choices, random & 3.
struct Sparkle {
  // Plays together with the particle file beside it; randromparticle hands both to one done_burst.
  const char* sound = nullptr;
  const char* file = nullptr;
};
// The mask in randromparticle gives an index from 0 to 3, so the table must keep four entries;
// another size needs another way to draw the index.
constexpr Sparkle kSparkles[4] = {{.sound = "coloring_selected.mp3", .file = "newParticles_1.plist"},
                                  {.sound = "Change_Sound.mp3", .file = "newParticles_2.plist"},
                                  {.sound = "coloring_selected.mp3", .file = "newParticles_3.plist"},
                                  {.sound = "Change_Sound.mp3", .file = "newParticles_4.plist"}};

}  // namespace

// The panel moves by a relative 300, so a sliderbar_go has to come between two calls or the panel
// ends up 300 too high. The knob is freed and put back at its start before the panel arrives, and
// the hint waits out the 1 s slide.
void Backmassageview::sliderbar_Come(float) {
  handaction_after(1, kSlideKnob);
  mark_free(slider_knob);
  slider_knob->set_position(at_point({kKnobLeft, kKnobY}));
  run_cues({{.node = massage_slider, .action = act::move_by(1, {0, 300}), .sound = spa::kPanelCome}});
}

void Backmassageview::sliderbar_go(float) {
  run_cues({{.node = massage_slider,
             .action = act::move_by(0.5f, {0, -300}),
             .sound = spa::kToolBack}});
}

void Backmassageview::randromparticle(float) {
  const Sparkle& s = kSparkles[engine::random_u32() & 3];
  done_burst({.sound = s.sound, .file = s.file}, spine_spots[2]->position());
}

// The range includes first_pass + kPasses, the step reached when the stage's last pass has just
// ended. pass_finished needs that step to still find its stage, or stage_end would not run. Where
// ranges touch, the earlier entry in stages_ wins; a step outside them all gives null.
const Backmassageview::Stage* Backmassageview::stage_of(int step) const {
  for (const Stage& s : stages_)
    if (step >= s.first_pass && step <= s.first_pass + kPasses) return &s;
  return nullptr;
}

// Starts a stage's first pass: panel, bar and first hand come after the given seconds, and the
// step and the armed state follow half a second later. Until then step_no keeps the caller's value
// and knob_began refuses the knob. With 3.5 the knob can be picked up from 4 s on.
void Backmassageview::arm_stage(float seconds, int first_pass) {
  schedule_once("sliderbar_Come", [this](float dt) { sliderbar_Come(dt); }, seconds);
  bar_come_after(seconds);
  after(seconds, [this] { massage_hands[0]->set_visible(true); });
  after(seconds + 0.5f, [this, first_pass] {
    step_no = first_pass;
    slider_state = kSliderArmed;
  });
}

// ---- the knob ----------------------------------------------------------------------

bool Backmassageview::knob_began() {
  // The state is checked before pick_up, so a touch between two passes starts neither the drag nor
  // the cream loop.
  if (slider_state != kSliderArmed) return false;
  const spa::PickUp knob{.tool = slider_knob,
                         .hides_tool = false,
                         .loop = "cream.mp3",
                         .loop_id = &slider_sound_id,
                         .sound = "button_tap.mp3"};
  return pick_up(knob);
}

void Backmassageview::knob_moved() {
  if (slider_state != kSliderArmed || !is_dragged(slider_knob)) return;
  // The knob keeps to the bar; the probe follows the finger past its ends
  // up to the spine's top spot.
  const float finger_x = touch_point.x;
  // The knob is held between 415 and 655, and a finger beyond an end puts it one unit inside that
  // end.
  float knob_x = finger_x;
  if (knob_x < kKnobLeft) knob_x = 416;
  if (knob_x > 655) knob_x = 654;
  slider_knob->set_position({knob_x, kKnobY});
  // One unit of finger travel is one unit of height: x 500 gives 250 + 85 = 335. The finger's own
  // x is used, not the clamped knob, so the probe still climbs while the finger goes from 655 to
  // 750, where it reaches 585.
  float probe_y = kSpineFoot + (finger_x - kKnobLeft);
  if (probe_y < kSpineFoot) probe_y = 251;
  if (probe_y > 585) probe_y = 584;
  massage_probe->set_position({kSpineX, probe_y});

  // The shown hand climbs the back with the knob.
  const float rise = knob_x - kKnobLeft;
  // Normally one hand is shown per pass; the first visible one of 0 to 3 is taken. The fifth hand
  // is tried only when none of them shows, and it climbs from 250 instead of 325. The rise is at
  // most 240, so hands 0 to 3 get no higher than 565.
  Sprite* hand = nullptr;
  for (int i = 0; i < 4 && !hand; ++i)
    if (massage_hands[i]->is_visible()) hand = massage_hands[i];
  if (hand) {
    float y = kHandFoot + rise;
    if (y < kHandFoot) y = 326;
    if (y > 600) y = 599;
    hand->set_position({kSpineX, y});
  } else if (massage_hands[4]->is_visible()) {
    float y = kSpineFoot + rise;
    if (y < kSpineFoot) y = 251;
    if (y > 520) y = 519;
    massage_hands[4]->set_position({kSpineX, y});
  }

  const Stage* stage = stage_of(step_no);
  const int pass = stage ? step_no - stage->first_pass : -1;
  const engine::Rect probe = massage_probe->bounding_box();
  // The work is counted per spot, so a move that touches two spots adds 1 to the bar and shifts
  // the mask by 2. A spot loses 5 of its opacity each time and stops counting below kWipeFloor,
  // which makes the player travel along the spine instead of rubbing one place.
  for (Sprite* spot : spine_spots) {
    if (!probe.intersects(spot->bounding_box()) || spot->opacity() < spa::kWipeFloor) continue;
    engine::audio().resume_effect(slider_sound_id);
    if (stage && pass >= 0 && pass < kPasses) {
      // Two passes work the product in, two work it away.
      Sprite* mask = stage->mask;
      // The limits keep the mask between 1 and 254 as it is stepped, so it cannot run past either
      // end of the opacity range.
      if (pass < kPassesIn && mask->opacity() <= 253) mask->set_opacity(mask->opacity() + 1);
      if (pass >= kPassesIn && mask->opacity() >= 2) mask->set_opacity(mask->opacity() - 1);
      for (Sprite* w : stage->worn) w->set_opacity(w->opacity() - 1);  // stays at 0
    }
    bar->set_percentage(bar->percentage() + 0.5f);
    spot->set_opacity(spot->opacity() - 5);
  }
  // pass_finished changes slider_state, so further moves of the same drag return at the top and a
  // pass is counted once.
  if (bar->percentage() > spa::kRubDone) pass_finished();
}

void Backmassageview::knob_ended() {
  if (!is_dragged(slider_knob)) return;
  // The pass keeps what it has done; picking the knob up again goes on.
  handaction(kSlideKnob);
  engine::audio().stop_effect(slider_sound_id);
  mark_free(slider_knob);
}

// ---- passes and stages ----------------------------------------------------------------

void Backmassageview::pass_finished() {
  // The reset, carried out in followup, makes the spine spots full again and hides the hands,
  // ready for the next pass.
  handaction(kResetMassage);
  handaction(spa::kHintOff);
  engine::audio().stop_effect(slider_sound_id);
  ++step_no;
  handaction_after(1, kResetMassage);
  mark_done(slider_knob);
  slider_state = kPassDone;
  bar->set_percentage(100);

  // step_no has already moved on here. Outside a stage nothing is scheduled and the panel stays
  // where it is.
  const Stage* stage = stage_of(step_no);
  if (!stage) return;
  const int done = step_no - stage->first_pass;  // passes done in this stage
  schedule_once("randromparticle", [this](float dt) { randromparticle(dt); }, 0.5f);
  // The panel leaves at 1 s and needs 0.5 s, so it is well away before sliderbar_Come at 3 s; the
  // two relative moves cancel out.
  schedule_once("sliderbar_go", [this](float dt) { sliderbar_go(dt); }, 1);
  bar_go_after(2);
  if (done == kPasses) {
    stage_end(*stage);
    return;
  }
  praise_after(3);
  schedule_once("sliderbar_Come", [this](float dt) { sliderbar_Come(dt); }, 3);
  bar_come_after(4);
  // arm_stage shows hand 0 for the first pass, so one or two finished passes bring hand 1 or 2,
  // and after the third the stage names its own last hand.
  Sprite* next_hand = massage_hands[done < 3 ? done : stage->last_hand];
  after(5, [this, next_hand] {
    slider_state = kSliderArmed;
    next_hand->set_visible(true);
  });
}

// Brings the next product in: its tools and the tray slide right by kPark from 2 s to 3 s, undoing
// the tray's slide to the left when the last product was used. The step opens at 2 s and the hint
// follows when the slide is over.
void Backmassageview::stage_end(const Stage& stage) {
  praise_after(stage.next_ready == kFinaleShown ? 2 : 3);
  // The first bottle is emptied again once its stage is over.
  if (&stage == &stages_[1]) potion_bottle_1->set_picture("Empty_Bottle.png");
  std::vector<Cue> cues;
  for (size_t i = 0; i < stage.next_tools.size(); ++i) {
    // Only the first tool carries the sound, so several tools arriving together play it once.
    cues.push_back({.seconds = 2,
                    .node = stage.next_tools[i],
                    .action = act::move_by(1, {spa::kPark, 0}),
                    .sound = i == 0 ? spa::kPanelCome : nullptr});
  }
  if (!stage.next_tools.empty())
    cues.push_back({.seconds = 2, .node = tool_tray, .action = act::move_by(1, {spa::kPark, 0})});
  run_cues(cues);
  set_step_after(2, stage.next_ready);
  handaction_after(3, stage.next_hint);
}
