#include "game/tattoo/FinishingScreen.h"

#include <algorithm>
#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/app/AppShell.h"
#include "game/app/Pictures.h"
#include "game/app/SharedState.h"
#include "game/tattoo/tattoo_praise.h"

using engine::Sprite;
using engine::Vec2;
namespace fs = finishing_step;

namespace {

constexpr const char* kPickSound = "category_selection_3.mp3";
constexpr const char* kLandSound = "magic_wand_success.mp3";
constexpr const char* kPhaseSound = "magic_jump_pum.mp3";
constexpr const char* kTowelLoop = "spa_facial_cleanser.mp3";
constexpr const char* kNeedleLoop = "frying_pan.mp3";
constexpr const char* kDotSound = "Button_Drop_Sound.wav";
constexpr const char* kPartSound = "category_change3.mp3";
constexpr const char* kBoxSound = "add.mp3";
constexpr const char* kCheer = "last_cheer.mp3";

constexpr const char* kDot = "dote_3.png";
constexpr const char* kCurrentDot = "dote_2.png";
constexpr const char* kSparkle = "successSparkle_fullScreen.plist";

// ---- the scene (design points) ----------------------------------------------
constexpr Place kBackdrop{384, 512};
constexpr float kCardLeaves = 500;  // pixels to the left when the screen is done
constexpr float kToolsGoneY = -500;
constexpr float kIconX = 79, kIconY = 805;

// The tools' working points, from the finger.
constexpr Vec2 kTowelTip{35, 10};
constexpr Vec2 kNeedleTip{180, -90};
constexpr float kNeedleTipScale = 0.5f;

constexpr float kRubStep = 0.4081632653f;  // 100 / 245: the bar fills with the outline
constexpr int kPressedZ = 15;              // the current dot while the hand points at it

engine::Action call_back(FinishingScreen* screen, void (FinishingScreen::*member)(float)) {
  return engine::act::call([screen, member] { (screen->*member)(0); });
}

// Select_Tatoo or Select_bodyPart as the screen uses it: the menus only
// store 1..limit; anything else is said once and read as 1 so the screen
// stays playable.
int checked(int value, int limit, const char* what) {
  if (value >= 1 && value <= limit) return value;
  engine::log_warning("finishing", std::string("no ") + what + " " + std::to_string(value) +
                                       "; showing " + what + " 1");
  return 1;
}

}  // namespace

// ---- building -------------------------------------------------------------------

bool FinishingScreen::init() {
  design_ = checked(SharedState::Select_Tatoo, 5, "design");
  body_part_ = checked(SharedState::Select_bodyPart, 4, "body part");
  begin_screen();
  dot_index = 1;
  build_scene();
  add_icon_ad(kIconX, kIconY);
  listen();
  build_kit();
  place_on_body();
  return true;
}

void FinishingScreen::build_scene() {
  using namespace engine::act;
  backdrop = add_sprite(this, "Final_Zoom_part.png", kBackdrop);
  cover_particles = burst("cover_final_.plist", at(pt().cover), -1, this, 0, s());
  // Home and More come before the tools of their z: the tattoo machine,
  // carried to the top left, draws over them.
  add_navigation({.next_screen = "Lvel_Scr",
                  .button_z = 10,
                  .next_z = 0,
                  .home = pt().home,
                  .more = pt().more,
                  .next = pt().next_start,
                  .next_added_later = true});

  body_pictures[body_part_] =
      add_sprite(this, numbered("big_Girl_Hand%d.png", body_part_), pt().body);

  play::BarLook bar = play::kTattooBar;
  bar.start = pt().bar_start;
  bar.fill_at = pt().fill_in_frame;
  add_progress_bar({1, 0}, bar);

  target_marker = add_sprite(this, "Indicator.png", {});
  target_marker->set_position(kParked);
  target_marker->run_action(pulse(0.7f, 1.0f, 1));

  const int d = design_;
  design_outline[d] = add_sprite(this, numbered(data_.outline_pattern, d), {});
  design_outline[d]->set_position(kParked);
  design_outline[d]->set_opacity(0);
  transfer_thumb[d] = add_sprite(this, numbered(data_.thumb_pattern, d), pt().thumb_start);
  hint_card[d] = add_sprite(this, numbered(data_.hint_card_pattern, d), pt().card_start);
  hint_card[d]->set_anchor({0.5f, 0.9f});
  hint_card[d]->run_action(
      repeat_forever(sequence({rotate_to(0.5f, 5), rotate_to(0.5f, -5)})));

  whoosh(0.4f);
  // Touches work from the first frame: the thumbnail can be caught while it
  // slides in (the slide goes on).
  thumb()->run_action(sequence(
      {move_to(0.7f, at(pt().thumb_rest)), call_back(this, &FinishingScreen::HandIndicator)}));

  towel_button = add_sprite(this, "Towel_Panel.png", pt().towel_start);
  towel_sparkle = burst("okicon(2017-11-15T11.45.221).plist", kParked, -1, this, 0, 1.2f * s());
  towel = add_sprite(this, "Towel_Use.png", pt().towel_rest);
  towel->set_visible(false);
  tool_tip = add_sprite(this, "Icon-29.png", pt().towel_rest);
  tool_tip->set_visible(false);
  needle_button = add_sprite(this, "tool2tatoofinalbtn.png", pt().needle_start, 10);
  needle_sparks = burst("doneParticles.plist", kParked, -1, this, 11, 0.5f * s());
  needle = add_sprite(this, "tool2tatoofinaluse.png", pt().needle_rest, 10);
  needle->set_visible(false);
  needle->set_anchor({0.2f, 0.77f});
  hint_hand = add_sprite(this, "Finger_hand.png", {}, 20);
  hint_hand->set_position(kParked);

  add_next_button();
}

// The design's colouring kit: boxes and buttons at scale 0 in their places,
// parts hidden inside the outline.
void FinishingScreen::build_kit() {
  const auto& k = kit();
  progress_step = k.progress_step;
  box_count = std::min<int>(static_cast<int>(k.boxes.size()), kPartSlots);
  part_count = std::min<int>(static_cast<int>(k.parts.size()), kPartSlots);
  for (int i = 1; i <= box_count; ++i) {
    colour_boxes[i] = add_sprite(this, numbered(data_.box_pattern, design_, i), k.boxes[i - 1]);
    colour_boxes[i]->set_scale(0);
  }
  for (int i = 1; i <= part_count; ++i) {
    part_buttons[i] =
        add_sprite(this, numbered(data_.button_pattern, design_, i), k.buttons[i - 1]);
    part_buttons[i]->set_scale(0);
  }
  for (int i = 1; i <= part_count; ++i) {
    const Vec2 p = k.parts[i - 1].at;
    tattoo_parts[i] = add_sprite(outline(), numbered(data_.part_pattern, design_, i), {p.x, p.y},
                                 0, k.part_scale);
    tattoo_parts[i]->set_visible(false);
  }
  // Among parts of one z the one set later draws on top.
  for (int i : k.z_order) {
    if (i >= 1 && i <= part_count) tattoo_parts[i]->set_local_z(k.parts[i - 1].z);
  }
}

void FinishingScreen::place_on_body() {
  const auto& body = data_.body_parts[body_part_ - 1];
  const auto& placement = body.designs[design_ - 1];
  body_target = at(placement.landing);
  hint_card_point = at(pt().card_point);
  outline()->set_position(at(body.outline));
  target_marker->set_position(outline()->position());
  dot_count = std::min<int>(static_cast<int>(placement.dots.size()), kDotSlots) + 1;
  for (int i = 1; i < dot_count; ++i) {
    trace_dots[i] = add_sprite(this, kDot, {});
    trace_dots[i]->set_scale(0);
    trace_dots[i]->set_position(kParked);
  }
  for (int i = 1; i < dot_count; ++i) {
    trace_dots[i]->set_position(at({placement.dots[i - 1].x, placement.dots[i - 1].y}));
  }
}

// ---- touch --------------------------------------------------------------------------

void FinishingScreen::on_step_touch(Vec2 p) {
  switch (step_no) {
    case fs::kThumbWaits:
      if (!nav::hits(thumb(), p)) return;
      // Caught again while it flies back from a drop: the flight stops, or it
      // is pulled away from under the finger. The first catch leaves the
      // slide in running.
      if (thumb_was_held) thumb()->stop_all_actions();
      thumb_was_held = true;
      arrow_off();
      play(kPickSound);
      thumb()->set_rotation(0);
      // Home is where the slide ends, not where it was caught: a quick tap
      // while it slid in parked it mostly off screen for good.
      pick_point = at(pt().thumb_rest);
      step_no = fs::kThumbHeld;
      return;
    case fs::kTowelWaits:
      if (nav::hits(towel_button, p)) pick_tool(towel_button, towel, fs::kRubbing);
      return;
    case fs::kNeedleWaits:
      if (nav::hits(needle_button, p)) pick_tool(needle_button, needle, fs::kInking);
      return;
    case fs::kColouring:
      choose_part(p);
      choose_colour(p);
      return;
    default:
      return;
  }
}

// The tool rests where its button has slid in (a button caught while it
// slides in lands at once). A button is hit-tested while it is hidden, so a
// tool can be picked up again while it still flies home from a drop; its
// return is cancelled then, or the player would drag a towel that hides
// itself in her hand while a second one shows on the button.
void FinishingScreen::pick_tool(Sprite* button, Sprite* tool, int step) {
  const Vec2 rest = take_up(button);
  arrow_off();
  tool->stop_all_actions();
  button->stop_all_actions();
  button->set_visible(false);
  tool->set_position(rest);
  tool->set_visible(true);
  play(kPickSound);
  tool->set_rotation(0);
  pick_point = rest;
  step_no = step;
}

void FinishingScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch_point(touch);
  switch (step_no) {
    case fs::kThumbHeld: move_thumb(p); return;
    case fs::kRubbing: rub(p); return;
    case fs::kInking: ink(p); return;
    default: return;
  }
}

void FinishingScreen::move_thumb(Vec2 p) {
  thumb()->set_position(p);
  if (!meets(thumb(), target_marker)) return;
  step_no = fs::kThumbLanded;
  target_marker->set_visible(false);
  play(kLandSound);
  // A flight still running (the slide-in, or the way home from a drop) would
  // pull the landed thumbnail off the body.
  thumb()->stop_all_actions();
  thumb()->set_position(body_target);
  after(0.3f, [this] { toolCompleted(0); });
}

void FinishingScreen::rub(Vec2 p) {
  const Vec2 tip = p + offset(kTowelTip.x, kTowelTip.y);
  towel_sparkle->set_visible(true);
  towel_sparkle->set_position(tip);
  towel->set_position(p);
  tool_tip->set_position(tip);
  if (!meets(tool_tip, thumb())) return;
  if (outline()->opacity() < kOutlineFull) {
    start_rub_loop(towel, kTowelLoop);
    outline()->set_opacity(outline()->opacity() + 1);
    thumb()->set_opacity(thumb()->opacity() - 1);
    add_progress(kRubStep);
    return;
  }
  towel_sparkle->set_position(kParked);
  towel_sparkle->set_visible(false);
  step_no = fs::kRubbed;
  thumb()->set_opacity(0);
  outline()->set_opacity(255);
  engine::audio().stop_all_effects();
  run_action(call_back(this, &FinishingScreen::toolCompleted));
}

void FinishingScreen::ink(Vec2 p) {
  const Vec2 tip = p + offset(kNeedleTip.x, kNeedleTip.y);
  needle->set_position(p);
  tool_tip->set_scale(kNeedleTipScale * s());
  tool_tip->set_position(tip);
  needle_sparks->set_position(tip);
  if (dot_index < 1 || dot_index >= dot_count) return;
  Sprite* dot = trace_dots[dot_index];
  if (!meets(tool_tip, dot)) return;
  // Whole-number share per dot: 16 dots end the bar at 96, not 100.
  add_progress(100 / (dot_count - 1));
  start_rub_loop(needle, kNeedleLoop);
  dot->set_visible(false);
  dot->set_position(kParked);
  play(kDotSound);
  ++dot_index;
  if (dot_index < dot_count) {
    trace_dots[dot_index]->set_picture(kCurrentDot);
    return;
  }
  dot_index = 0;
  step_no = fs::kInked;
  needle_sparks->set_position(kParked);
  engine::audio().stop_all_effects();
  run_action(call_back(this, &FinishingScreen::toolCompleted));
}

void FinishingScreen::onTouchEnded(const engine::Touch&) {
  using namespace engine::act;
  switch (step_no) {
    case fs::kThumbHeld:
      step_no = fs::kThumbWaits;
      whoosh(0.4f);
      thumb()->run_action(sequence({spawn({rotate_by(0.7f, 360), move_to(0.7f, pick_point)}),
                                    call_back(this, &FinishingScreen::HandIndicator)}));
      return;
    case fs::kRubbing:
      step_no = fs::kTowelWaits;
      towel_sparkle->set_position(kParked);
      towel_sparkle->set_visible(false);
      towel->stop_all_actions();
      engine::audio().stop_all_effects();
      whoosh(0.4f);
      tool_return(towel, towel_button, 0.7f, [this] { HandIndicator(0); });
      return;
    case fs::kInking:
      step_no = fs::kNeedleWaits;
      needle_sparks->set_position(kParked);
      needle->stop_all_actions();
      engine::audio().stop_all_effects();
      whoosh(0.4f);
      tool_return(needle, needle_button, 0.7f, [this] { HandIndicator(0); });
      return;
    default:
      return;
  }
}

void FinishingScreen::tool_return(Sprite* tool, Sprite* button, float seconds,
                                  std::function<void()> then) {
  using namespace engine::act;
  tool->run_action(
      sequence({spawn({rotate_by(seconds, 360), move_to(seconds, pick_point)}), hide()}));
  button->run_action(sequence({delay(seconds), show(), call(std::move(then))}));
}

// ---- colouring ----------------------------------------------------------------------

bool FinishingScreen::is_coloured(int part) const {
  return tattoo_parts[part]->tag() == COLOURED_TAG;
}

void FinishingScreen::press(engine::Node* item) {
  using namespace engine::act;
  item->stop_all_actions();
  item->set_scale(s());
  item->run_action(sequence({scale_to(0.5f, 0.9f * s()), delay(0.1f), scale_to(0.5f, s())}));
}

void FinishingScreen::choose_part(Vec2 p) {
  using namespace engine::act;
  for (int i = 1; i <= part_count; ++i) {
    if (!nav::hits(part_buttons[i], p)) continue;
    arrow_off();
    HandIndicator(0);  // the first time: the hand points at colour box 1
    selected_part = i;
    play(kPartSound);
    press(part_buttons[i]);
    for (int k = 1; k <= part_count; ++k) {
      tattoo_parts[k]->stop_all_actions();
      tattoo_parts[k]->set_opacity(is_coloured(k) ? kColouredOpacity : kDimmedOpacity);
    }
    const int rest = is_coloured(i) ? kColouredOpacity : 255;
    tattoo_parts[i]->run_action(
        repeat_forever(sequence({fade_to(0.1f, 60), fade_to(0.1f, rest)})));
  }
}

void FinishingScreen::choose_colour(Vec2 p) {
  if (selected_part < 1 || selected_colour != 0) return;
  for (int k = 1; k <= box_count; ++k) {
    if (!nav::hits(colour_boxes[k], p)) continue;
    arrow_off();
    play(kBoxSound);
    press(colour_boxes[k]);
    selected_colour = k;
    for (int i = 1; i <= part_count; ++i) {
      tattoo_parts[i]->stop_all_actions();
      tattoo_parts[i]->set_opacity(is_coloured(i) ? kColouredOpacity : 255);
    }
    ColorDone(0);
  }
}

void FinishingScreen::ColorDone(float) {
  const auto& palette = kit().palette;
  if (selected_part >= 1 && selected_part <= part_count && selected_colour >= 1 &&
      selected_colour <= static_cast<int>(palette.size())) {
    tattoo_parts[selected_part]->set_color(palette[selected_colour - 1]);
  }
  setRandom_Sound(0);
  tatoodone(0);
}

void FinishingScreen::tatoodone(float) {
  const int k = selected_part;
  if (k < 1 || k > part_count) return;
  const auto& design = kit();
  tattoo_parts[k]->set_tag(COLOURED_TAG);
  const int target = design.targets[k - 1];
  const bool right = target >= 1 && target <= static_cast<int>(design.palette.size()) &&
                     tattoo_parts[k]->color() == design.palette[target - 1];
  if (right && part_matches[k] == 0) {
    part_matches[k] = 1;
    add_progress(progress_step);
  } else if (!right && part_matches[k] == 1) {
    part_matches[k] = 0;
    add_progress(-progress_step);
  }
  selected_colour = 0;
  for (int i = 1; i <= part_count; ++i) {
    if (part_matches[i] != 1) return;
  }
  finish();
}

void FinishingScreen::finish() {
  using namespace engine::act;
  next_button->run_action(move_to(0.5f, at(pt().next_in)));
  hint_card[design_]->run_action(move_to(0.7f, hint_card_point - Vec2{kCardLeaves, 0}));
  progress_fill->set_percentage(100);
  part_matches[1] = 2;  // the all-right test fails from now on
  for (int k = 1; k <= box_count; ++k) {
    colour_boxes[k]->stop_all_actions();
    colour_boxes[k]->run_action(scale_to(0.5f, 0));
  }
  for (int i = 1; i <= part_count; ++i) {
    part_buttons[i]->stop_all_actions();
    part_buttons[i]->run_action(scale_to(0.5f, 0));
  }
  progress_bar->run_action(move_to(0.5f, at(pt().bar_away)));
  selected_colour = 5;  // shuts the colour boxes
  step_no = fs::kFinished;
  play(kCheer);
  finish_sparkle = burst(kSparkle, outline()->position(), -1);
}

// ---- phases ---------------------------------------------------------------------------

void FinishingScreen::bar_in() {
  progress_fill->set_percentage(0);
  slide_bar(pt().bar_in, false);
}

void FinishingScreen::bar_out() { slide_bar(pt().bar_away, false); }

void FinishingScreen::cheer() {
  play(kPhaseSound);
  setRandom_Sound(0);
  finish_sparkle = burst(kSparkle, outline()->position(), 1);
  finish_sparkle->set_auto_remove(data_.sparkles_remove_themselves);
}

void FinishingScreen::offer(Sprite* button, Place rest) {
  arrive(button, 0, 0.7f, at(rest), [this] { HandIndicator(0); });
}

void FinishingScreen::toolCompleted(float) {
  // Each phase's end sets a busy step until the actions it starts hand on
  // to a waiting step.
  switch (step_no) {
    case fs::kThumbLanded: complete_landing(); return;
    case fs::kRubbed: complete_rubbing(); return;
    case fs::kTowelGoesHome: complete_towel_home(); return;
    case fs::kInked: complete_inking(); return;
    case fs::kNeedleGoesHome: complete_needle_home(); return;
    case fs::kToolsLeave: complete_tools_leave(); return;
    case fs::kCardComes: complete_card(); return;
    default:
      return;
  }
}

// The thumbnail lies on the body: the towel comes.
void FinishingScreen::complete_landing() {
  step_no = fs::kTowelWaits;
  whoosh(0.2f);
  bar_in();
  cheer();
  whoosh(0.4f);
  offer(towel_button, pt().towel_rest);
}

// The outline shows: the dots appear, the towel goes home.
void FinishingScreen::complete_rubbing() {
  using namespace engine::act;
  for (int i = 1; i < dot_count; ++i) trace_dots[i]->run_action(scale_to(0.5f, 0.8f * s()));
  bar_out();
  step_no = fs::kTowelGoesHome;
  cheer();
  whoosh(0.4f);
  tool_return(towel, towel_button, 0.5f, [this] { toolCompleted(0); });
}

// The tattoo machine comes.
void FinishingScreen::complete_towel_home() {
  step_no = fs::kNeedleWaits;
  whoosh(0.2f);
  bar_in();
  whoosh(0.4f);
  offer(needle_button, pt().needle_rest);
}

// Every dot inked: the machine goes home.
void FinishingScreen::complete_inking() {
  step_no = fs::kNeedleGoesHome;
  cheer();
  whoosh(0.4f);
  tool_return(needle, needle_button, 0.5f, [this] { toolCompleted(0); });
}

// The tools and the bar leave.
void FinishingScreen::complete_needle_home() {
  using namespace engine::act;
  step_no = fs::kToolsLeave;
  bar_out();
  whoosh(0.4f);
  whoosh(0.7f);
  needle_button->run_action(move_to(0.5f, at({pt().needle_rest.x, kToolsGoneY})));
  towel_button->run_action(
      sequence({delay(0.4f), move_to(0.5f, at({pt().towel_rest.x, kToolsGoneY})),
                call_back(this, &FinishingScreen::toolCompleted)}));
}

// The colouring kit and the hint card come.
void FinishingScreen::complete_tools_leave() {
  using namespace engine::act;
  step_no = fs::kCardComes;
  // Drawn after everything at global z 0, its own parts included, so
  // the strokes lie over the colours.
  outline()->set_global_z(2);
  play(kPhaseSound);
  finish_sparkle = burst(kSparkle, at(pt().opening_burst), 1);
  finish_sparkle->set_auto_remove(data_.sparkles_remove_themselves);
  whoosh(0.4f);
  hint_card[design_]->run_action(
      sequence({move_to(1, hint_card_point), call_back(this, &FinishingScreen::HandIndicator),
                call_back(this, &FinishingScreen::toolCompleted)}));
  for (int k = 1; k <= box_count; ++k) {
    colour_boxes[k]->run_action(scale_to(1, data_.kit_scale * s()));
  }
  for (int i = 1; i <= part_count; ++i) {
    part_buttons[i]->run_action(scale_to(1, data_.kit_scale * s()));
  }
  for (int i = 1; i <= part_count; ++i) tattoo_parts[i]->set_visible(true);
}

// The hint card rests: the colouring starts.
void FinishingScreen::complete_card() {
  step_no = fs::kColouring;
  whoosh(0.3f);
  bar_in();
}

// ---- hints and praise -------------------------------------------------------------------

void FinishingScreen::gesture(Vec2 from, Vec2 to) {
  using namespace engine::act;
  hint_hand->set_visible(true);
  hint_hand->stop_all_actions();
  hint_hand->set_position(from);
  hint_hand->run_action(repeat_forever(
      sequence({move_to(0.7f, to), delay(0.3f), hide(), move_to(0.1f, from), show()})));
}

void FinishingScreen::HandIndicator(float) {
  switch (step_no) {
    case fs::kThumbWaits:
      gesture(at(pt().thumb_hint), target_marker->position() + Vec2{5, -50});
      return;
    case fs::kTowelWaits:
      gesture(at(pt().towel_hint), thumb()->position());
      return;
    case fs::kNeedleWaits: {
      if (dot_index < 1 || dot_index >= dot_count) return;
      Sprite* dot = trace_dots[dot_index];
      dot->set_local_z(kPressedZ);
      dot->set_picture(kCurrentDot);
      gesture(at(pt().needle_hint), dot->position() + Vec2{5, -50});
      return;
    }
    case fs::kCardComes:
      if (part_count < 1) return;
      gesture(part_buttons[1]->position() + Vec2{10, -50},
              part_buttons[1]->position() + Vec2{10, -70});
      return;
    case fs::kColouring:
      if (box_hint_shown != 0 || box_count < 1) return;
      box_hint_shown = 1;
      gesture(colour_boxes[1]->position() + Vec2{10, -30},
              colour_boxes[1]->position() + Vec2{10, -50});
      return;
    default:
      return;
  }
}

void FinishingScreen::setRandom_Sound(float) { tattoo::play_praise(); }

void FinishingScreen::list_state(PlayState& state) const {
  PlayScreen::list_state(state);
  state.add("selected_part", selected_part);
  state.add("selected_colour", selected_colour);
  state.add("part_count", part_count);
  state.add("box_count", box_count);
  state.add("dot_index", dot_index);
  state.add("dot_count", dot_count);
  state.add("box_hint_shown", box_hint_shown);
}
