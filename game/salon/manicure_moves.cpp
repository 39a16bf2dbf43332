// The touch work of each held tool (touch moved): cuts, rubs, pours and
// laid strips, and the hand-over to ToolCompleted.
#include "game/salon/ManicureScreen.h"

#include <string>
#include <vector>

#include "engine/leaf.h"
#include "game/app/Navigation.h"
#include "game/app/Pictures.h"
#include "game/salon/manicure_common.h"

using engine::Vec2;
using namespace engine::act;
using namespace manicure_parts;
namespace bs = bath_step;

// ---- touch moved ------------------------------------------------------------------

void ManicureScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = nav::touch_point(this, touch);
  // Stored before the bath branch, so it is up to date whichever tool is being moved.
  last_touch_ = p;
  // A held bath tool takes the whole move; the tool that step_no stands for is not looked up until
  // sub_step leaves the held values.
  if (data_.has_salt_and_hydrogen &&
      (sub_step == bs::kSpoonHeld || sub_step == bs::kHydrogenHeld)) {
    move_bath(p);
    return;
  }
  // The row names its own handler. A handler ends its work by setting step_no to the row's home
  // value, after which further moves of the same finger no longer find this tool as held.
  if (const Tool* t = tool_where(&Tool::held, step_no)) (this->*t->move)(*t, p);
}

void ManicureScreen::move_clipper(const Tool& t, Vec2 p) {
  clipper_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 60));
  int k = -1;
  // The loop ends at the first nail hit, so one move cuts one nail even when the tip touches two:
  // with nails 1 and 2 under it, k stays 1.
  for (int i = 0; i < 5 && k < 0; ++i) {
    if (long_nails[i]->is_visible() && meets(long_nails[i], tool_tip)) k = i;
  }
  if (k < 0) return;
  run_action(sequence(
      {call([] { play("nail_clipper.mp3", true); }), delay(0.8f), call([] { stop_effects(); })}));
  // Leaving the held step at once keeps the rest of the touch from cutting a second nail, and
  // makes the release no drop, while the animation runs.
  step_no = t.home;
  auto* tip = add_child(engine::Sprite::create("nail_cutuse.png"));
  const Vec2 cut = nail(k) + offset(0, -40);
  tip->set_position(cut);
  tip->set_scale(s());
  tip->set_visible(false);
  // The clipping stays hidden for 1 s, until the clipper has finished, then flies up with one full
  // turn. It is a sprite of its own, so ToolCompleted does not wait for it.
  tip->run_action(
      sequence({delay(1), show(), spawn({move_to(1, cut + offset(0, -860)), rotate_by(1, 360)})}));
  fill_to_targets(1, spot_count + 1, 20);  // the nails cut, this one with them
  target_marker[k]->set_visible(false);
  // Stored counting from 1, so nail 0 gives 1. spot_count is not raised here, which is why the bar
  // call above adds the current nail itself.
  target_index = k + 1;
  long_nails[k]->set_visible(false);
  short_nails[k]->set_visible(true);
  const Place o = k == 0 ? data_.first_clipper_offset : data_.clipper_offset;
  // The long nail is hidden by now but still gives the position. The clipper snaps to it, so the
  // cut looks the same wherever the finger was.
  clipper_tool->set_position(long_nails[k]->position() + offset(o.x, o.y));
  // Four frames of 0.2 s make 0.8 s, as long as the clipping sound; with the 0.1 s turn back,
  // ToolCompleted comes after about 0.9 s.
  clipper_tool->run_action(
      sequence({spawn({rotate_to(0.6f, 5), rotate_to(0.6f, -5),
                       animate({"Nail_cutter_ani_use_2.png", "Nail_cutter_ani_use_1.png",
                                "Nail_cutter_ani_use_2.png", "Nail_cutter_ani_use_1.png"},
                               0.2f)}),
                rotate_to(0.1f, 0), call([this] { ToolCompleted(0); })}));
}

// File, pusher, nail brush and pumice: every nail target under the tip is
// worked in one move; the fifth finished nail sends the tool home.
void ManicureScreen::move_nail_rub(const Tool& t, Vec2 p) {
  // The row supplies tool, follower, tip and offsets through member pointers and data, so a new
  // rubbing tool needs a row rather than a new handler.
  const NailRub& r = t.nail_rub;
  engine::Sprite* tool = this->*t.tool;
  engine::ParticleSystem* follower = this->*r.follower;
  if (r.rotation) tool->set_rotation(*r.rotation);
  tool->set_position(p);
  tool_tip->set_position(p + offset(r.tip.x, r.tip.y));
  follower->set_position(p + offset(r.follower_at.x, r.follower_at.y));
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* target = r.on_cuticles ? cuticle_spreads[i] : rub_spots[i];
    if (!meets(target, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(tool, kRubSound);
    // The target's opacity doubles as its progress: it is rubbed on move after move until it is
    // below kCounted, and the next move over it takes the finishing path.
    if (target->opacity() >= kCounted) {
      follower->set_visible(true);
      rub(target, kNailRubStep);
      continue;
    }
    park_follower(follower);
    setRandom_Sound(0);
    play(kWand);
    target->set_opacity(r.finished_opacity);
    // The burst reads the target's position before the target is parked. Left under the tip, the
    // target would be worked again by the next move and could be counted twice.
    burst(kPizza, target->position(), 1, nullptr, 0, s());
    park(target);
    ++spot_count;
    // The step test lets the tool be sent home once. If four nails are done and two more targets
    // finish in the same move, the first sets step_no to home and the second stops here.
    if (spot_count < kNails || step_no != t.held) continue;
    park_follower(follower);
    stop_effects();
    step_no = t.home;
    engine::Sprite* panel = this->*t.panel;
    const float seconds = r.walks_home ? 0.5f : 0.3f;
    if (!r.walks_home) whoosh(0.1f);
    // The panel waits exactly as long as the tool travels, so it appears at the moment the tool is
    // hidden on the same spot.
    panel->run_action(sequence({delay(seconds), show()}));
    tool->run_action(
        sequence({move_to(seconds, pick_point), hide(), call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_cream(const Tool& t, Vec2 p) {
  pusher_tool->set_position(p);
  tool_tip->set_position(p + offset(-30, 130));
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* cream = nail_creams[i];
    if (!meets(cream, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(pusher_tool, kRubSound);
    // Cream works the other way round from rubbing: opacity rises by 2 with each move over the
    // nail, until it has passed kCreamCovered.
    if (cream->opacity() <= kCreamCovered) {
      add_progress(kNailRubStep);
      cream->set_opacity(cream->opacity() + 2);
      continue;
    }
    // The cream stays on its nail and keeps meeting the tip, so a finished nail has to be
    // recognised by its latch, or it would be counted again with every move.
    if (!is_free(rub_spots[i])) continue;
    setRandom_Sound(0);
    play(kWand);
    mark_held(rub_spots[i]);  // latch: this nail is done
    cream->set_opacity(255);
    burst(kPizza, cream->position(), 1, nullptr, 0, s());
    if (++spot_count < kNails || step_no != t.held) continue;
    stop_effects();
    pusher_panel->run_action(sequence({delay(0.5f), show()}));
    step_no = t.home;
    // The picture is changed back after the hide, so the switch to the bare pusher is not seen.
    pusher_tool->run_action(sequence({move_to(0.5f, pick_point), hide(),
                                      call([this] { pusher_tool->set_picture(kPusherBare); }),
                                      call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_pour(const Tool& t, Vec2 p) {
  // The result is true on the move that starts the pour. Leaving the held step then keeps later
  // moves and the release from taking the bottle out of it.
  if (pour_over_bowl(shampoo_tool, shampoo_drop, p, {201.6f, 681.5f})) step_no = t.home;
}

bool ManicureScreen::pour_over_bowl(engine::Sprite* bottle, engine::Sprite* drop, Vec2 p,
                                    Place pour_at) {
  bottle->set_position(p);
  tool_tip->set_position(p + offset(-15, 70));
  // The arrow itself is the hit target. The held hint must therefore have placed it over the bowl
  // before this test can succeed, and it is parked once the pour begins.
  if (!meets(tool_tip, hint_hand)) return false;
  play("drop3.mp3", true);
  arrow_off();
  park(hint_hand);
  // The bottle snaps to a fixed place and tips over, so the falling drop, which has fixed ends
  // too, lines up with it.
  bottle->set_position(at(pour_at));
  bottle->set_rotation(90);
  progress_fill->run_action(progress_to(1.7f, 100));
  pour_fall(drop, at(kPourDropFrom), at(kPourDropTo));
  return true;
}

void ManicureScreen::move_remover(const Tool& t, Vec2 p) {
  remover_tool->set_position(p);
  tool_tip->set_position(p + offset(-40, 150));
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* bit = cuticle_bits[i];
    // Lifted pieces are marked as held below and skipped here, so none is lifted twice.
    if (!is_free(bit) || !meets(bit, tool_tip)) continue;
    // The two counters swap roles against move_clipper: spot_count takes the number of the piece,
    // and target_index serves as the count of those lifted. Piece 3 as the second one lifted gives
    // spot_count 4 and a count of 2 for the bar.
    spot_count = i + 1;
    step_no = t.home;
    fill_to_targets(0.8f, target_index + 1, 20);  // the pieces lifted, this one with them
    play("shovel.mp3", true);
    mark_held(bit);
    target_marker[i]->set_visible(false);
    remover_tool->set_position(bit->position() + offset(10, -170));
    remover_tool->run_action(sequence({spawn({jump_by(0.8f, {0, 0}, 1, 3), rotate_by(0.8f, 40)}),
                                       delay(0.1f), call([this] { ToolCompleted(0); })}));
    // The piece waits out the tool's 0.8 s of hopping before it flies off. Its goal is worked out
    // now, from where it lies.
    bit->run_action(sequence({delay(0.8f), spawn({move_to(1.5f, bit->position() + offset(0, -900)),
                                                  rotate_by(1.5f, 360)})}));
    return;  // one piece per pick
  }
}

void ManicureScreen::move_drops(const Tool& t, Vec2 p) {
  shampoo_tool->set_scale(0.7f * s());
  shampoo_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 70));
  for (int k = 0; k < 5; ++k) {
    engine::Sprite* mark = cuticle_spreads[k];
    // Just a nail at exactly 0 takes drops. The fade below raises the opacity to 255, which rules
    // the nail out for later picks.
    if (mark->opacity() != 0 || !meets(mark, tool_tip)) continue;
    step_no = t.home;
    target_marker[k]->set_visible(false);
    play("item_selection.mp3");
    play("drop3.mp3", true);
    shampoo_tool->set_visible(true);
    target_index = k + 1;
    fill_to_targets(1.6f, spot_count + 1, 20);  // the nails dropped on, this one with them
    mark->run_action(fade_to(1.6f, 255));
    const bool first = k == 0;
    shampoo_tool->set_rotation(first ? 90 : -90);
    // The bottle stands left of nail 0 and right of the others, mirrored. For nail 0 the offsets
    // add up to a drop starting at (20, 75) from the nail and ending at (20, 40); for the rest it
    // goes from (-20, 80) to (-20, 30).
    const Vec2 bottle = nail(k) + offset(first ? -90 : 90, 100);
    shampoo_tool->set_position(bottle);
    const Vec2 from = bottle + (first ? offset(110, -25) : offset(-110, -20));
    const Vec2 to = bottle + (first ? offset(110, -60) : offset(-110, -70));
    pour_fall(shampoo_drop, from, to);
    return;  // one nail per pick
  }
}

// Scrub brush, rubbing hand (scrub and massage), towel and massage brush all
// work the limb_spot, which covers the whole limb.
void ManicureScreen::move_limb_rub(const Tool& t, Vec2 p) {
  const LimbRub& r = t.limb_rub;
  engine::Sprite* tool = this->*t.tool;
  // Follower and overlay are optional in a row, hence the null tests around their use.
  engine::ParticleSystem* follower = r.follower ? this->*r.follower : nullptr;
  engine::Sprite* overlay = r.overlay ? this->*r.overlay : nullptr;
  tool->set_position(p);
  tool_tip->set_position(p + offset(r.tip.x, r.tip.y));
  if (follower) follower->set_position(p + offset(r.follower_at.x, r.follower_at.y));
  if (!meets(tool_tip, limb_spot)) return;
  start_rub_loop(tool, r.sound, kSlowLoop);
  if (limb_spot->opacity() >= kCounted) {
    if (follower) follower->set_visible(true);
    rub(limb_spot, kLimbRubStep);
    // The overlay changes with the same moves that wear the spot down, so what the player sees
    // keeps pace with the hidden progress.
    if (overlay) overlay->set_opacity(overlay->opacity() + r.overlay_step);
    return;
  }
  step_no = t.home;
  if (follower) park_follower(follower);
  stop_effects();
  setRandom_Sound(0);
  play(kWand);
  // The limb is a single target, so both counters go back to zero and the next tool starts its
  // count afresh.
  target_index = 0;
  spot_count = 0;
  send_limb_tool_off(t, p);
}

// The limb is done: the tool leaves (home, or off the screen) and its
// overlay is settled; the last touch was at `p`.
void ManicureScreen::send_limb_tool_off(const Tool& t, Vec2 p) {
  const LimbRub& r = t.limb_rub;
  engine::Sprite* tool = this->*t.tool;
  engine::Sprite* overlay = r.overlay ? this->*r.overlay : nullptr;
  // Taken before the switch, because some exits park the limb spot and the burst belongs where the
  // work was done.
  const Vec2 burst_at = overlay && !r.burst_on_spot ? overlay->position() : limb_spot->position();
  switch (r.exit) {
    case LimbRub::Exit::home: {  // the brushes, unloaded
      // Rows with this exit must name an overlay and a squeeze panel: both are used here without a
      // null test.
      overlay->set_opacity(255);
      burst(kClean, burst_at, 1);
      if (r.parks_spot) park(limb_spot);
      (this->*t.squeeze.panel)->run_action(sequence({delay(0.5f), show()}));
      const char* unloaded = t.squeeze.unloaded;
      tool->run_action(sequence({move_to(0.5f, pick_point), hide(),
                                 call([tool, unloaded] { tool->set_picture(unloaded); }),
                                 call([this] { ToolCompleted(0); })}));
      break;
    }
    case LimbRub::Exit::up:  // the towel
      limb_spot->set_opacity(0);
      if (drops_particle) {
        drops_particle->set_duration(0.1f);
        park(drops_particle);
      }
      burst(kClean, burst_at, 1);
      tool->run_action(sequence({move_to(0.5f, pick_point), move_to(0.5f, p + offset(0, -1000)),
                                 call([this] { ToolCompleted(0); })}));
      break;
    case LimbRub::Exit::left: {  // the rubbing hands
      if (r.parks_spot) park(limb_spot);
      overlay->set_opacity(0);
      burst(kClean, burst_at, 1);
      // Only x is moved, scaled by hand: a last touch at x 300 with sx 0.5 gives -200. The height
      // of the touch is kept.
      const Vec2 off_left{p.x - 1000 * layout_.sx, p.y};
      tool->run_action(sequence({move_to(0.5f, pick_point), move_to(0.5f, off_left),
                                 call([this] { ToolCompleted(0); })}));
      break;
    }
  }
}

void ManicureScreen::move_wax(const Tool& t, Vec2 p) {
  wax_tool_panel->set_position(p);
  tool_tip->set_position(p + offset(30, -30));
  for (int i = 0; i < data_.wax_count; ++i) {
    if (!meets(rub_spots[i], tool_tip)) continue;
    target_index = i + 1;
    step_no = t.home;
    fill_to_targets(1, spot_count + 1, data_.wax_bar_step);  // the strips laid, this one with them
    play("item_selection.mp3");
    run_action(call([] { play(kCleanser, true); }));
    target_marker[i]->set_visible(false);
    park(rub_spots[i]);
    // The held mark tells mark_targets that this area is done; without it the next hint would
    // bring the spot back under the tool.
    mark_held(rub_spots[i]);
    const auto& glide = data_.wax_glides[i];
    // Completion hangs on the strip being filled, not on the tool's glide, so the two durations in
    // the glide data have to be chosen together.
    wax_strips[i]->run_action(
        sequence({progress_to(glide.fill_seconds, 100), call([this] { ToolCompleted(0); })}));
    wax_tool_panel->set_position(at(glide.from));
    wax_tool_panel->run_action(
        sequence({move_to(glide.glide_seconds, at(glide.to)), move_to(0.5f, pick_point)}));
    return;
  }
}

void ManicureScreen::move_shower(const Tool& t, Vec2 p) {
  // The water shows on every move, whether or not a strip is under it.
  shower_particle->set_visible(true);
  shower_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 10));
  shower_particle->set_position(tool_tip->position());
  for (int i = 0; i < data_.wax_count; ++i) {
    engine::ProgressBar* strip = wax_strips[i];
    if (!meets(strip, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(shower_tool, "shower.mp3");
    if (strip->opacity() >= kCounted) {
      rub(strip, data_.wash_bar_step);
      continue;
    }
    setRandom_Sound(0);
    play(kWand);
    burst(kClean, strip->position(), 1, nullptr, 0, s());
    park(strip);
    // The goal is the number of strips, not of nails. As in move_nail_rub, the step test keeps a
    // second strip finished in the same move from sending the tool off again.
    if (++spot_count < data_.wax_count || step_no != t.held) continue;
    park_follower(shower_particle);
    stop_effects();
    step_no = t.home;
    whoosh(0.1f);
    // Off the top of the screen above the last touch.
    shower_tool->run_action(
        sequence({move_to(0.3f, pick_point), move_to(0.3f, p + offset(0, -1000)),
                  call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_bath(Vec2 p) {
  if (sub_step == bs::kSpoonHeld) {
    spoon_tool->set_position(p);
    tool_tip->set_position(p + offset(-30, -20));
    if (!meets(tool_tip, hint_hand)) return;
    fill_to_targets(1.8f, spot_count + 1, 50);  // the spoonfuls in, this one with them
    // Out of the held value, neither moves nor the release reach the spoon while it empties.
    sub_step = bs::kSpooning;
    play(kCleanser, true);
    arrow_off();
    park(hint_hand);
    spoon_tool->set_position(at({401.6f, 531.5f}));
    std::vector<std::string> frames;
    // Eight numbered frames and the closing one make nine; at 0.2 s each they last 1.8 s, the time
    // the bar is given to fill.
    for (int k = 1; k <= 8; ++k) frames.push_back(numbered("Salt_Spoon_Ani_%d.png", k));
    frames.push_back("Spoon_use.png");
    spoon_tool->run_action(
        sequence({show(), animate(frames, 0.2f), call([this] { ToolCompleted(0); })}));
    return;
  }
  // Both callers' held values lead here, so what is not the spoon is the hydrogen bottle.
  if (pour_over_bowl(hydrogen_tool, hydrogen_drop, p, {262.8f, 648.2f})) {
    sub_step = bs::kHydrogenPouring;
  }
}
