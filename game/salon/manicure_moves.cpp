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
namespace ms = manicure_step;
namespace bs = bath_step;

// ---- touch moved ------------------------------------------------------------------

void ManicureScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch_point(touch);
  last_touch_ = p;
  if (data_.has_salt_and_hydrogen &&
      (sub_step == bs::kSpoonHeld || sub_step == bs::kHydrogenHeld)) {
    move_bath(p);
    return;
  }
  switch (step_no) {
    case ms::kClipperHeld:
      move_clipper(p);
      break;
    case ms::kFileHeld:
    case ms::kPusherHeld:
    case ms::kBrushHeld:
    case ms::kPumiceHeld:
      move_nail_rub(p);
      break;
    case ms::kCreamPusherHeld:
      move_cream(p);
      break;
    case ms::kShampooHeld:
      move_pour(p);
      break;
    case ms::kRemoverHeld:
      move_remover(p);
      break;
    case ms::kDropsHeld:
      move_drops(p);
      break;
    case ms::kScrubBrushHeld:
    case ms::kRubHandHeld:
    case ms::kTowelHeld:
    case ms::kMassageBrushHeld:
    case ms::kMassageHandHeld:
      move_limb_rub(p);
      break;
    case ms::kWaxHeld:
      move_wax(p);
      break;
    case ms::kShowerHeld:
      move_shower(p);
      break;
    default:
      break;
  }
}

void ManicureScreen::move_clipper(Vec2 p) {
  clipper_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 60));
  int k = -1;
  for (int i = 0; i < 5 && k < 0; ++i) {
    if (long_nails[i]->is_visible() && meets(long_nails[i], tool_tip)) k = i;
  }
  if (k < 0) return;
  run_action(sequence(
      {call([] { play("nail_clipper.mp3", true); }), delay(0.8f), call([] { stop_effects(); })}));
  step_no = ms::kCutting;
  auto* tip = add_child(engine::Sprite::create("nail_cutuse.png"));
  const Vec2 cut = nail(k) + offset(0, -40);
  tip->set_position(cut);
  tip->set_scale(s());
  tip->set_visible(false);
  tip->run_action(
      sequence({delay(1), show(), spawn({move_to(1, cut + offset(0, -860)), rotate_by(1, 360)})}));
  progress_fill->run_action(progress_to(1, progress_fill->percentage() + 20));
  target_marker[k]->set_visible(false);
  target_index = k + 1;
  long_nails[k]->set_visible(false);
  short_nails[k]->set_visible(true);
  const Place o = k == 0 ? data_.first_clipper_offset : data_.clipper_offset;
  clipper_tool->set_position(long_nails[k]->position() + offset(o.x, o.y));
  clipper_tool->run_action(
      sequence({spawn({rotate_to(0.6f, 5), rotate_to(0.6f, -5),
                       animate({"Nail_cutter_ani_use_2.png", "Nail_cutter_ani_use_1.png",
                                "Nail_cutter_ani_use_2.png", "Nail_cutter_ani_use_1.png"},
                               0.2f)}),
                rotate_to(0.1f, 0), call([this] { ToolCompleted(0); })}));
}

// File, pusher, nail brush and pumice: every nail target under the tip is
// worked in one move; the fifth finished nail sends the tool home.
void ManicureScreen::move_nail_rub(Vec2 p) {
  struct NailRub {
    engine::Sprite* tool;
    engine::Sprite* panel;
    Vec2 tip;                          // the probe, from the finger
    engine::ParticleSystem* follower;
    Vec2 follower_at;                  // from the finger
    std::array<engine::Sprite*, 5> targets;
    int finished_opacity = 0;          // a finished target's opacity
    int home_value;                    // step_no while the tool flies home
  };
  const std::array<engine::Sprite*, 5> spots{rub_spots[0], rub_spots[1], rub_spots[2],
                                             rub_spots[3], rub_spots[4]};
  NailRub r;
  switch (step_no) {
    case ms::kFileHeld:
      file_tool->set_rotation(50);
      r = {.tool = file_tool, .panel = file_panel, .tip = offset(-20, 150),
           .follower = dust_particle, .follower_at = offset(-20, 150), .targets = spots,
           .home_value = ms::kFileHome};
      break;
    case ms::kPusherHeld:
      r = {.tool = pusher_tool, .panel = pusher_panel, .tip = offset(-30, 130),
           .follower = dust_particle, .follower_at = offset(-40, 130), .targets = spots,
           .finished_opacity = 21, .home_value = ms::kPusherHome};
      break;
    case ms::kBrushHeld:
      r = {.tool = brush_tool, .panel = brush_panel, .tip = offset(-20, 9),
           .follower = bubbles_particle, .follower_at = offset(-20, 9),
           .targets = cuticle_spreads, .home_value = ms::kBrushHome};
      break;
    default:
      r = {.tool = pumice_tool, .panel = pumice_panel, .tip = offset(-20, 9),
           .follower = towel_sparkle, .follower_at = offset(-20, 9), .targets = spots,
           .home_value = ms::kPumiceHome};
      break;
  }
  r.tool->set_position(p);
  tool_tip->set_position(p + r.tip);
  r.follower->set_position(p + r.follower_at);
  const int held = step_no;
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* target = r.targets[i];
    if (!meets(target, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(r.tool, kRubSound);
    if (target->opacity() >= kCounted) {
      r.follower->set_visible(true);
      rub(target, kNailRubStep);
      continue;
    }
    park_follower(r.follower);
    setRandom_Sound(0);
    play(kWand);
    target->set_opacity(r.finished_opacity);
    burst(kPizza, target->position(), 1, nullptr, 0, s());
    park(target);
    ++spot_count;
    if (spot_count < 5 || step_no != held) continue;
    park_follower(r.follower);
    stop_effects();
    step_no = r.home_value;
    engine::Sprite* tool = r.tool;
    engine::Sprite* panel = r.panel;
    // The pusher walks home in 0.5 s; the others hurry in 0.3 s with a whoosh.
    const bool pusher = held == ms::kPusherHeld;
    const float seconds = pusher ? 0.5f : 0.3f;
    if (!pusher) whoosh(0.1f);
    panel->run_action(sequence({delay(seconds), show()}));
    tool->run_action(
        sequence({move_to(seconds, pick_point), hide(), call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_cream(Vec2 p) {
  pusher_tool->set_position(p);
  tool_tip->set_position(p + offset(-30, 130));
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* cream = nail_creams[i];
    if (!meets(cream, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(pusher_tool, kRubSound);
    if (cream->opacity() <= 235) {
      add_progress(kNailRubStep);
      cream->set_opacity(cream->opacity() + 2);
      continue;
    }
    if (!is_free(rub_spots[i])) continue;
    setRandom_Sound(0);
    play(kWand);
    mark_held(rub_spots[i]);  // latch: this nail is done
    cream->set_opacity(255);
    burst(kPizza, cream->position(), 1, nullptr, 0, s());
    if (++spot_count < 5 || step_no != ms::kCreamPusherHeld) continue;
    stop_effects();
    pusher_panel->run_action(sequence({delay(0.5f), show()}));
    step_no = ms::kCreamHome;
    pusher_tool->run_action(sequence({move_to(0.5f, pick_point), hide(),
                                      call([this] { pusher_tool->set_picture(kPusherBare); }),
                                      call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_pour(Vec2 p) {
  if (pour_over_bowl(shampoo_tool, shampoo_drop, p, {201.6f, 681.5f})) step_no = ms::kPouring;
}

bool ManicureScreen::pour_over_bowl(engine::Sprite* bottle, engine::Sprite* drop, Vec2 p,
                                    Place pour_at) {
  bottle->set_position(p);
  tool_tip->set_position(p + offset(-15, 70));
  if (!meets(tool_tip, hint_hand)) return false;
  play("drop3.mp3", true);
  arrow_off();
  park(hint_hand);
  bottle->set_position(at(pour_at));
  bottle->set_rotation(90);
  progress_fill->run_action(progress_to(1.7f, 100));
  pour_fall(drop, at(kPourDropFrom), at(kPourDropTo));
  return true;
}

void ManicureScreen::move_remover(Vec2 p) {
  remover_tool->set_position(p);
  tool_tip->set_position(p + offset(-40, 150));
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* bit = cuticle_bits[i];
    if (!is_free(bit) || !meets(bit, tool_tip)) continue;
    spot_count = i + 1;
    step_no = ms::kLifting;
    progress_fill->run_action(progress_to(0.8f, progress_fill->percentage() + 20));
    play("shovel.mp3", true);
    mark_held(bit);
    target_marker[i]->set_visible(false);
    remover_tool->set_position(bit->position() + offset(10, -170));
    remover_tool->run_action(sequence({spawn({jump_by(0.8f, {0, 0}, 1, 3), rotate_by(0.8f, 40)}),
                                       delay(0.1f), call([this] { ToolCompleted(0); })}));
    bit->run_action(sequence({delay(0.8f), spawn({move_to(1.5f, bit->position() + offset(0, -900)),
                                                  rotate_by(1.5f, 360)})}));
    return;  // one piece per pick
  }
}

void ManicureScreen::move_drops(Vec2 p) {
  shampoo_tool->set_scale(0.7f * s());
  shampoo_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 70));
  for (int k = 0; k < 5; ++k) {
    engine::Sprite* mark = cuticle_spreads[k];
    if (mark->opacity() != 0 || !meets(mark, tool_tip)) continue;
    step_no = ms::kDropFalling;
    target_marker[k]->set_visible(false);
    play("item_selection.mp3");
    play("drop3.mp3", true);
    shampoo_tool->set_visible(true);
    target_index = k + 1;
    progress_fill->run_action(progress_to(1.6f, progress_fill->percentage() + 20));
    mark->run_action(fade_to(1.6f, 255));
    const bool first = k == 0;
    shampoo_tool->set_rotation(first ? 90 : -90);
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
void ManicureScreen::move_limb_rub(Vec2 p) {
  const int held = step_no;
  // The tool's probe and follower offsets from the finger, its loop sound,
  // and the overlay it builds up (+2 a move) or takes off (-2).
  struct LimbRub {
    int held;                                   // step_no while it is in the finger
    int away;                                   // step_no once the limb is done
    engine::Sprite* tool;
    Vec2 tip;
    engine::ParticleSystem* follower = nullptr;  // null: none
    Vec2 follower_at{};
    const char* sound;
    engine::Sprite* overlay = nullptr;          // null: none
    int overlay_step = 0;
  };
  const LimbRub rows[] = {
      {.held = ms::kScrubBrushHeld, .away = ms::kScrubHome, .tool = scrub_brush_tool,
       .tip = offset(-30, 130), .sound = kRubSound, .overlay = scrub_overlay, .overlay_step = 2},
      {.held = ms::kRubHandHeld, .away = ms::kRubHandAway, .tool = rub_hand_tool,
       .tip = offset(-30, 10), .follower = towel_sparkle, .follower_at = offset(-10, 50),
       .sound = kCleanser, .overlay = scrub_overlay, .overlay_step = -2},
      {.held = ms::kTowelHeld, .away = ms::kTowelAway, .tool = towel_tool, .tip = offset(35, 10),
       .follower = towel_sparkle, .follower_at = offset(35, 10), .sound = kCleanser},
      {.held = ms::kMassageBrushHeld, .away = ms::kMassageHome, .tool = massage_brush_tool,
       .tip = offset(-30, 130), .sound = kRubSound, .overlay = massage_overlay,
       .overlay_step = 2},
      // the last row also serves any other value, as the rubbing hand of the massage
      {.held = ms::kMassageHandHeld, .away = ms::kMassageHandAway, .tool = rub_hand_tool,
       .tip = offset(-30, 10), .follower = towel_sparkle, .follower_at = offset(-10, 50),
       .sound = kCleanser, .overlay = massage_overlay, .overlay_step = -2},
  };
  const LimbRub* row = &rows[std::size(rows) - 1];
  for (const LimbRub& r : rows) {
    if (r.held == held) row = &r;
  }
  const auto [row_held, away, tool, tip, follower, follower_at, sound, overlay, overlay_step] =
      *row;
  tool->set_position(p);
  tool_tip->set_position(p + tip);
  if (follower) follower->set_position(p + follower_at);
  if (!meets(tool_tip, limb_spot)) return;
  start_rub_loop(tool, sound, kSlowLoop);
  if (limb_spot->opacity() >= kCounted) {
    if (follower) follower->set_visible(true);
    rub(limb_spot, kLimbRubStep);
    if (overlay) overlay->set_opacity(overlay->opacity() + overlay_step);
    return;
  }
  step_no = away;
  if (follower) park_follower(follower);
  stop_effects();
  setRandom_Sound(0);
  play(kWand);
  target_index = 0;
  spot_count = 0;
  send_limb_tool_off(held, tool, overlay, p);
}

// The limb is done: the tool `held` leaves (home, or off the screen) and its
// overlay is settled; the last touch was at `p`.
void ManicureScreen::send_limb_tool_off(int held, engine::Sprite* tool, engine::Sprite* overlay,
                                        Vec2 p) {
  const Vec2 burst_at = overlay ? overlay->position() : limb_spot->position();
  switch (held) {
    case ms::kScrubBrushHeld:
    case ms::kMassageBrushHeld: {
      overlay->set_opacity(255);
      burst(kClean, held == ms::kScrubBrushHeld ? burst_at : limb_spot->position(), 1);
      if (held == ms::kMassageBrushHeld) park(limb_spot);
      engine::Sprite* panel = held == ms::kScrubBrushHeld ? scrub_brush_panel : massage_brush_panel;
      panel->run_action(sequence({delay(0.5f), show()}));
      tool->run_action(sequence({move_to(0.5f, pick_point), hide(),
                                 call([tool] { tool->set_picture(kBrushBare); }),
                                 call([this] { ToolCompleted(0); })}));
      break;
    }
    case ms::kTowelHeld:
      limb_spot->set_opacity(0);
      if (drops_particle) {
        drops_particle->set_duration(0.1f);
        park(drops_particle);
      }
      burst(kClean, limb_spot->position(), 1);
      tool->run_action(sequence({move_to(0.5f, pick_point), move_to(0.5f, p + offset(0, -1000)),
                                 call([this] { ToolCompleted(0); })}));
      break;
    default: {  // the rubbing hands slide off to the left
      if (held == ms::kMassageHandHeld) park(limb_spot);
      overlay->set_opacity(0);
      burst(kClean, burst_at, 1);
      const Vec2 off_left{p.x - 1000 * layout_.sx, p.y};
      tool->run_action(sequence({move_to(0.5f, pick_point), move_to(0.5f, off_left),
                                 call([this] { ToolCompleted(0); })}));
      break;
    }
  }
}

void ManicureScreen::move_wax(Vec2 p) {
  wax_tool_panel->set_position(p);
  tool_tip->set_position(p + offset(30, -30));
  for (int i = 0; i < data_.wax_count; ++i) {
    if (!meets(rub_spots[i], tool_tip)) continue;
    target_index = i + 1;
    step_no = ms::kWaxLaying;
    // The bar follows the strips laid, this one and those done: a strip may
    // come while the last one's fill still runs, short of its value.
    const int laid = spot_count + 1;
    progress_fill->run_action(progress_to(1, static_cast<float>(laid * data_.wax_bar_step)));
    play("item_selection.mp3");
    run_action(call([] { play(kCleanser, true); }));
    target_marker[i]->set_visible(false);
    park(rub_spots[i]);
    mark_held(rub_spots[i]);
    const auto& glide = data_.wax_glides[i];
    wax_strips[i]->run_action(
        sequence({progress_to(glide.fill_seconds, 100), call([this] { ToolCompleted(0); })}));
    wax_tool_panel->set_position(at(glide.from));
    wax_tool_panel->run_action(
        sequence({move_to(glide.glide_seconds, at(glide.to)), move_to(0.5f, pick_point)}));
    return;
  }
}

void ManicureScreen::move_shower(Vec2 p) {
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
    if (++spot_count < data_.wax_count || step_no != ms::kShowerHeld) continue;
    park_follower(shower_particle);
    stop_effects();
    step_no = ms::kShowerAway;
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
    progress_fill->run_action(progress_to(1.8f, progress_fill->percentage() + 50));
    sub_step = bs::kSpooning;
    play(kCleanser, true);
    arrow_off();
    park(hint_hand);
    spoon_tool->set_position(at({401.6f, 531.5f}));
    std::vector<std::string> frames;
    for (int k = 1; k <= 8; ++k) frames.push_back(numbered("Salt_Spoon_Ani_%d.png", k));
    frames.push_back("Spoon_use.png");
    spoon_tool->run_action(
        sequence({show(), animate(frames, 0.2f), call([this] { ToolCompleted(0); })}));
    return;
  }
  if (pour_over_bowl(hydrogen_tool, hydrogen_drop, p, {262.8f, 648.2f})) {
    sub_step = bs::kHydrogenPouring;
  }
}
