// NailArtScreen's base coat: the hint, picking up the bottle, rubbing the
// five nails, the bottle flying home on release, and the section's end.
#include "engine/audio.h"
#include "game/salon/NailArtScreen.h"
#include "game/salon/nailart_parts.h"

using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;
using namespace nailart;

namespace {

constexpr Place kCoatArrowFrom{527.999084f, 136.112854f};
constexpr Place kCoatArrowTo{547.199097f, 136.112854f};

// Each coating move over a spot: 100 / 587.5 percent of the bar.
constexpr double kCoatGain = 0.170212766;
constexpr int kCoatFloor = 20;  // a spot below this is done at its next move
// A spot at opacity 255 takes 118 moves to fall to 19, and the next move finishes it. Five such
// spots add the gain 590 times, about 100.4 percent of the bar.
constexpr int kCoatStep = 2;
constexpr int kMarkerFloor = 23;  // spots from here up still get a marker

}  // namespace

void NailArtScreen::coat_hint() {
  // Mode 0 swings the arrow beside the resting bottle. Otherwise the bottle has just been picked
  // up: the markers pulse over the unfinished nails, and the mode returns to 0 so that the arrow
  // shows after the next release.
  if (coat_hint_mode == 0) {
    hint_hand->set_visible(true);
    hint_hand->set_rotation(-90);
    hint_hand->stop_all_actions();
    hint_hand->set_position(at(kCoatArrowFrom));
    hint_hand->run_action(repeat_forever(sequence({move_to(0.7f, at(kCoatArrowTo)), delay(0.5f),
                                                   move_to(0.7f, at(kCoatArrowFrom)), show()})));
    return;
  }
  coat_hint_mode = 0;
  for (int k = 0; k < 5; ++k) {
    if (rub_spots[k]->opacity() >= kMarkerFloor) {
      pulse_marker(target_marker[k], nail_shines[k]->position(), 1.4f, 1.5f, 0.5f);
    }
  }
}

void NailArtScreen::touch_bottle(Vec2 p) {
  if (!nav::hits(base_coat, p)) return;
  take_up(base_coat);
  coat_hint_mode = 1;
  // Must come before art_stage changes: BtnCome chooses by the stage, and only kCoatWaiting leads
  // it to coat_hint and the markers.
  BtnCome(0);
  art_stage = kCoating;
  play("button_touch.mp3");
  arrow_off();
  pick_point = base_coat->position();
  base_coat->set_local_z(5);
}

void NailArtScreen::hold_bottle(Vec2 finger, Place tip_offset) {
  if (data_.bottle_turns) base_coat->set_rotation(-40);
  base_coat->set_position(finger);
  tool_tip->set_position(finger + offset(tip_offset.x, tip_offset.y));
}

void NailArtScreen::move_coat(Vec2 finger) {
  // The tip has to move before the loop, since the tests below use its position and not the
  // finger's.
  hold_bottle(finger, data_.coat_tip_offset);
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* spot = rub_spots[i];
    if (!meets(tool_tip, spot)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(base_coat, kRubLoop);
    if (static_cast<uint8_t>(spot->opacity()) >= kCoatFloor) {
      add_progress(kCoatGain);
      spot->set_opacity(spot->opacity() - kCoatStep);
      continue;
    }
    setRandom_Sound(0);
    play(kMagicWand);
    spot->set_opacity(0);
    // The base method is named in full because burst is also a member of this screen.
    burst = SalonScreen::burst("pizza_particle.plist", spot->position(), 1, nullptr, 0, s());
    // Parking takes the finished spot away from the nail, so further rubbing there does not count
    // it again.
    spot->set_position(kParked);
    const int before = coated_count++;
    // coated_count held 4 before this nail, so this is the fifth and last one.
    if (before != 4) continue;
    engine::audio().stop_all_effects();
    play(kMagicWand);
    art_stage = kCoated;
    coated_count = 6;
    whoosh(0.1f);
    const Vec2 now = base_coat->position();
    // The bottle returns to its pick-up point, then leaves far to the right at the height where
    // the finger had it. BtnCome then finds kCoated and runs end_coat.
    base_coat->run_action(
        sequence({move_to(0.3f, pick_point), move_to(0.3f, {now.x + 1400 * layout_.sx, now.y}),
                  call([this] { BtnCome(0); })}));
  }
}

// The bottle flies back to where it was picked up; the coat waits for it.
void NailArtScreen::release_coat() {
  art_stage = kStart;
  for (int k = 0; k < 5; ++k) target_marker[k]->set_visible(false);
  base_coat->stop_all_actions();
  engine::audio().stop_all_effects();
  whoosh(0.5f);
  base_coat->run_action(
      sequence({move_to(0.5f, pick_point), call([this] { art_stage = kCoatWaiting; }),
                call([this] { BtnCome(0); })}));
}

void NailArtScreen::end_coat() {
  art_stage = kCoatLeaving;
  base_coat->stop_all_actions();
  coated_count = 0;
  engine::audio().stop_all_effects();
  play(kJump);
  setRandom_Sound(0);
  whoosh(0.5f);
  // The fill is emptied after the bar has left, so the player does not see it drop. BtnCome then
  // finds kCoatLeaving and brings the paint buttons.
  progress_bar->run_action(
      sequence({delay(0.3f), ease_back_in(move_to(0.5f, at(kBarAway))),
                call([this] { progress_fill->set_percentage(0); }), call([this] { BtnCome(0); })}));
  burst = SalonScreen::burst(kPaintBurst, at({384, 512}), 2, nullptr, kBurstZ);
}
