/*
 * Runs a tattoo from paper to finished picture: lay the paper, trace the dots, make four cuts, rub
 * on the glue. step_no is the state all of it shares: on_step_touch picks a tool up in a waiting
 * step, onTouchMoved works with it in a held step, and onTouchEnded sends an unfinished tool back.
 * When a phase's work is done, step_no is set first and toolCompleted is called a little later,
 * choosing the complete_ method by that step. That method opens the next waiting step, for which
 * HandIndicator shows the hint.
 */
#include "game/tattoo/DrawingScreen.h"

#include <algorithm>
#include <string>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/stage.h"
#include "game/app/AppShell.h"
#include "game/app/Navigation.h"
#include "game/app/Pictures.h"
#include "game/app/Scenes.h"
#include "game/app/SharedState.h"
#include "game/tattoo/tattoo_praise.h"

using engine::Sprite;
using engine::Vec2;
namespace ds = drawing_step;
namespace tp = trace_phase;

namespace {

constexpr const char* kPickSound = "category_selection_3.mp3";
constexpr const char* kDotSound = "Button_Drop_Sound.wav";
constexpr const char* kPhaseSound = "magic_jump_pum.mp3";
constexpr const char* kScissorsLoop = "Scissors.mp3";
constexpr const char* kGlueLoop = "licking.mp3";

constexpr const char* kPlainDot = "Dote_1.png";
constexpr const char* kNextDot = "dote_3.png";
constexpr const char* kReachedDot = "dote_2.png";
constexpr const char* kSparkle = "successSparkle_fullScreen.plist";
constexpr const char* kStars = "star_blink_star.plist";
constexpr const char* kCutBurst = "All_tool_final_pa.plist";

// ---- the scene (design points) ----------------------------------------------
constexpr Place kBackdrop{384, 512};
constexpr Place kCover{306, 493.07f};
constexpr Place kBoxBottom{184, 183};
constexpr Place kScissorButton{121, 239};
constexpr Place kPencilButton{194, 218};
constexpr Place kPaperButton{170, 214};
constexpr Place kGlueButton{435, 186};
constexpr Place kBoxTop{184, 184};
constexpr Place kPaperHome{173, 272};
constexpr float kPaperHeldScale = 0.2f;
constexpr Place kHome{314.4f, 960.9f};
constexpr Place kMore{439.2f, 960.9f};
constexpr Place kPaperZone{390, 581};
constexpr Place kBarOut{1500, 885};
constexpr Place kBarIn{432, 885};
constexpr float kToolTipScale = 0.5f;
constexpr Place kPencilHome{193, 220};
constexpr Place kStrips{389, 588};
constexpr Place kScissorsHome{119, 224};
constexpr Place kGlueLayer{392, 594};
constexpr Place kNextOut{1200, 925};
constexpr Place kNextIn{694, 925};
constexpr Vec2 kIconAd{92, 933};  // icon_ad_block stands the frame 10 below
constexpr Place kBurstPoint{399, 594};
constexpr int kNavigationZ = 10;
constexpr int kFirstDotZ = 2;
constexpr int kPencilZ = 3;
constexpr int kHintZ = 10;
constexpr float kLineWidth = 2;
constexpr float kLineRadius = 4;
constexpr engine::Color4 kLineColour{0, 0, 0, 255};

// The working point of each tool, from the finger (layer units).
constexpr Vec2 kPencilTip{35, 90};
constexpr Vec2 kScissorsTip{5, 30};
constexpr Vec2 kGlueTip{5, 90};

// The four border strips, each emptying toward one side as its cut runs.
struct StripSetup {
  Vec2 midpoint;  // as set; the node clamps each axis to 0..1
  Vec2 change_rate;
};
constexpr StripSetup kStripSetups[4] = {
    {.midpoint = {1, 1}, .change_rate = {0, 1}},    // up the left side: shrinks toward the top
    {.midpoint = {1, -1}, .change_rate = {1, 0}},   // along the top: toward the right
    {.midpoint = {-1, -1}, .change_rate = {0, 1}},  // down the right side: toward the bottom
    {.midpoint = {-1, 1}, .change_rate = {1, 0}},   // along the bottom: toward the left
};
// Every screen turns its scissors and bursts its first three cuts alike.
constexpr float kCutRotation[DrawingScreen::kCuts] = {0, 90, -180, -90};
constexpr Place kCutBursts[DrawingScreen::kCuts - 1] = {{144, 745}, {610, 770}, {622, 430}};
constexpr float kCutSeconds = 2;
// The strip runs on its own sprite and takes 0.1 s longer than the scissors, so it is still
// emptying when complete_cut stops them.
constexpr float kStripSeconds = 2.1f;
constexpr float kSnipSeconds = 0.2f;  // per frame
// Added after each of the first three cuts, which makes 25, 50 and 75.
constexpr float kCutGain = 25;

// ---- hints -------------------------------------------------------------------
constexpr Place kPaperHintFrom{183, 247};
constexpr Place kPaperHintTo{400, 492};
constexpr Place kPencilHintFrom{226, 225};
constexpr Vec2 kFirstDotHintOffset{5, -50};  // layer units, added to dot 1
constexpr Place kGlueHintFrom{453, 156};
constexpr Place kGlueHintAcross[2] = {{208, 553}, {572, 553}};

constexpr float kTracingShare = 97;  // percent over the dots after dot 1
constexpr double kGlueGain = 0.4081632653;  // 100 / 245 per glue move

}  // namespace

// ---- building ---------------------------------------------------------------------

bool DrawingScreen::init() {
  using namespace engine::act;
  begin_screen();  // the layout, and the banner adjustment now, then every second

  design_ = SharedState::Select_Tatoo;
  // design_ indexes data_.designs as design_ - 1, so a value outside 1 to 5 must be replaced
  // before build_design and build_dots run.
  if (design_ < 1 || design_ > 5) {
    engine::log_warning("drawing", "no design " + std::to_string(design_) +
                                       " in this category; showing design 1");
    design_ = 1;
  }
  // Dots are numbered from 1 and slot 0 gets no sprite, so last_dot 0 means that none has been
  // reached yet. Together with target_dot 1 it tells onTouchEnded that the pencil may still go
  // back.
  last_dot = 0;
  target_dot = 1;

  backdrop = add_sprite(this, "Tattoo_Play_area_bg.png", kBackdrop);
  cover_particles = burst("cover_final_.plist", at(kCover), -1, this, 0, s());
  build_design();
  box_bottom = add_sprite(this, "Box_bottom.png", kBoxBottom);
  scissor_button = add_sprite(this, "Scissor_panel.png", kScissorButton);
  pencil_button = add_sprite(this, "Pencil_panel_button.png", kPencilButton);
  paper_button = add_sprite(this, "Peper_Panel_button.png", kPaperButton);
  glue_button = add_sprite(this, "Glue_Panel.png", kGlueButton);
  box_top = add_sprite(this, "Box_top.png", kBoxTop);
  paper = add_sprite(this, "Paper_Use.png", kPaperHome, 0, kPaperHeldScale);
  paper->set_visible(false);
  add_navigation({.next_screen = data_.next_screen,
                  .button_z = kNavigationZ,
                  .home = kHome,
                  .more = kMore,
                  .next = kNextOut,
                  .button_low = 0.6f,
                  .button_high = 0.7f,
                  .next_through_loader = false,
                  .next_last = true,
                  .more_page_first = true,
                  .next_added_later = true});
  // A hidden sprite used only for its box: the paper lands once it meets this one.
  paper_zone = add_sprite(this, "Glue_Panel.png", kPaperZone);
  paper_zone->set_visible(false);
  rubber_band = add_child(engine::DrawNode::create());
  rubber_band->set_line_width(kLineWidth);
  trace_lines = add_child(engine::DrawNode::create());
  trace_lines->set_line_width(kLineWidth);
  build_dots();

  play::BarLook bar = play::kTattooBar;
  bar.start = kBarOut;
  add_progress_bar({1, 0}, bar);

  // Hidden probe shared by pencil, scissors and glue. Each move method sets it off from the finger
  // by that tool's offset, and the hits on dots, cut marker and design are tested with it rather
  // than with the tool's picture.
  tool_tip = add_sprite_at(this, "Icon-29.png", {}, 0, kToolTipScale);
  tool_tip->set_visible(false);
  pencil = add_sprite(this, "Pencil_Use.png", kPencilHome, kPencilZ);
  pencil->set_visible(false);
  build_strips();
  scissors = add_sprite(this, "scissor_Use_1.png", kScissorsHome);
  scissors->set_visible(false);
  // Free means that no cut has been made. complete_cut marks the scissors held, and from then on a
  // tap on them starts the next cut and they are no longer dragged.
  mark_free(scissors);
  hint_hand = add_sprite_at(this, "Finger_hand.png", kParked, kHintZ);
  // It stays parked until the scissors are picked up, when on_step_touch puts it at the start of
  // the first cut.
  cut_start_marker = add_sprite_at(this, "Icon-29.png", kParked);
  cut_start_marker->set_visible(false);
  glue_layer = add_sprite(this, "Glue_Use.png", kGlueLayer, 0, data_.glue_scale);
  glue_layer->set_opacity(0);
  glue_tool = add_sprite_at(this, "Glue_Use_move.png", glue_button->position());
  glue_tool->set_visible(false);
  add_next_button();

  icon_frame = icon_ad_block(this, kIconAd.x, kIconAd.y, "FrameAd.png");

  listen();

  dot_total = static_cast<float>(dot_count);
  run_action(sequence({call([this] { HandIndicator(0); })}));  // the first hint, next frame
  return true;
}

void DrawingScreen::build_design() {
  const DrawingData::Design& design = data_.designs[design_ - 1];
  design_pictures[design_] =
      add_sprite(this, numbered(data_.design_pattern, design_), design.at, 0, design.scale);
}

void DrawingScreen::build_dots() {
  // Every slot gets a sprite, parked and at scale 0; only those the design uses get a place, and
  // complete_paper lets them grow.
  for (int k = 1; k <= kDotSlots; ++k) {
    trace_dots[k] = add_sprite_at(this, kPlainDot, kParked, 0, 0);
    trace_dots[k]->set_opacity(DOT_PENDING);
  }
  trace_dots[1]->set_local_z(kFirstDotZ);

  const auto& dots = data_.designs[design_ - 1].dots;
  const int used = static_cast<int>(std::min<size_t>(dots.size(), kDotSlots));
  // One past the last dot: a design with 10 dots gives 11. Loops therefore run while k <
  // dot_count, and the last dot is dot_count - 1.
  dot_count = used + 1;
  for (int k = 1; k <= used; ++k) trace_dots[k]->set_position(at_point(dots[k - 1]));
}

void DrawingScreen::build_strips() {
  for (int k = 1; k <= 4; ++k) {
    auto* strip = add_child(engine::ProgressBar::create(numbered("Part_%d.png", k)));
    strip->set_position(at(kStrips));
    strip->set_scale(data_.strip_scale * s());
    strip->set_type(engine::ProgressBar::Type::bar);
    strip->set_midpoint(kStripSetups[k - 1].midpoint);
    strip->set_bar_change_rate(kStripSetups[k - 1].change_rate);
    // This is only the look before cutting; complete_outline fills the strips to 100 and start_cut
    // empties them one by one.
    strip->set_percentage(data_.strip_start_percentage);
    cut_strips[k] = strip;
  }
}

// ---- touch --------------------------------------------------------------------------

void DrawingScreen::on_step_touch(Vec2 p) {
  const bool on_box = nav::hits(box_top, p);
  switch (step_no) {
    case ds::kPaperWaits:
      if (on_box || nav::hits(paper_button, p)) pick_up(ds::kPaperHeld, paper_button, paper);
      break;
    case ds::kPencilWaits:
      if (on_box || nav::hits(pencil_button, p)) pick_up(ds::kTracing, pencil_button, pencil);
      break;
    case ds::kScissorsWait:
      // Free scissors are picked up from the box or their button. Once held they lie where the
      // last cut ended, and a tap on them there starts cut cut_count + 1; the test against kCuts
      // keeps that number within the four paths.
      if ((on_box || nav::hits(scissor_button, p)) && is_free(scissors)) {
        pick_up(ds::kScissorsHeld, scissor_button, scissors);
        cut_start_marker->set_position(at_point(data_.cut_start));
      } else if (is_held(scissors) && nav::hits(scissors, p) && cut_count < kCuts) {
        start_cut(cut_count + 1);
      }
      break;
    case ds::kGlueWaits:
      if (nav::hits(glue_button, p)) pick_up(ds::kGlueHeld, glue_button, glue_tool);
      break;
    default:
      break;  // busy, or the tool is in hand
  }
}

void DrawingScreen::pick_up(int step, Sprite* button, Sprite* tool) {
  // Picked up again while still flying back: the flight and the button's
  // return (which would bring the hint back over the held tool) stop, and
  // the tool counts as home.
  if (tool->running_action_count() > 0) {
    tool->stop_all_actions();
    button->stop_all_actions();
    // pick_point still holds the tool's home from the pick before. Without this step the line at
    // the end would save a place in mid-flight, and the tool would return there from then on.
    tool->set_position(pick_point);
  }
  // Picked before the phase's hint brought the bar in: the hint will find a
  // tool in hand and leave the bar out, so it comes in now, at the phase's count.
  if (!bar_shown && step == ds::kScissorsHeld) bring_bar_in(cut_count * kCutGain);
  if (!bar_shown && step == ds::kGlueHeld) {
    // Set here so that HandIndicator does not bring the bar in again at 0. The count is worked out
    // from the glue already on: opacity 100 gives about 40.8 percent.
    glue_bar_shown = 1;
    bring_bar_in(glue_layer->opacity() * kGlueGain);
  }
  step_no = step;
  hint_hand->stop_all_actions();
  hint_hand->set_visible(false);
  nav::play(kPickSound);
  button->set_visible(false);
  tool->set_visible(true);
  // A flight back that was cut short leaves the tool partly turned, so rotation and scale are set
  // anew on each pick.
  tool->set_rotation(0);
  tool->set_scale((tool == paper ? kPaperHeldScale : 1) * s());
  pick_point = tool->position();
}

void DrawingScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = nav::touch_point(this, touch);
  // Each block tests the state anew: the move that reaches dot 1 also
  // traces, the move that reaches the last dot also closes.
  if (step_no == ds::kPaperHeld) move_paper(p);
  if (step_no == ds::kTracing && trace_state == tp::kNotStarted) {
    move_pencil(p);
    // For dot 1 only the touch counts, not whether it is marked as target; the later dots need
    // both.
    if (meets(tool_tip, trace_dots[1])) {
      nav::play(kDotSound);
      trace_dots[1]->set_opacity(DOT_REACHED);
      trace_dots[1]->set_picture(kPlainDot);
      trace_dots[2]->set_opacity(DOT_TARGET);
      trace_dots[2]->set_picture(kNextDot);
      trace_state = tp::kTracing;
      // From 0 and 1 to 1 and 2: dot 1 is now the start of the first line and dot 2 its goal.
      ++last_dot;
      ++target_dot;
    }
  }
  if (step_no == ds::kTracing && trace_state == tp::kTracing) {
    move_pencil(p);
    Sprite* last = trace_dots[last_dot];
    Sprite* target = trace_dots[target_dot];
    if (is_reached(last)) {
      // The rubber band is redrawn on every move and must be cleared first, or the old lines would
      // pile up. Finished lines go to trace_lines, which is not cleared.
      rubber_band->clear();
      rubber_band->draw_segment(last->position(), tool_tip->position(), kLineRadius, kLineColour);
    }
    if (meets(tool_tip, target) && is_target(target)) {
      // With 10 dots dot_total is 11 and each dot adds 9.7. Dots 2 to 10 bring the bar to 87.3,
      // and closing the outline sets it to 100.
      add_progress(kTracingShare / (dot_total - 1));
      nav::play(kDotSound);
      target->set_opacity(DOT_REACHED);
      trace_lines->draw_segment(last->position(), target->position(), kLineRadius, kLineColour);
      target->set_picture(kReachedDot);
      ++last_dot;
      ++target_dot;
      // With dot_count 11, reaching dot 10 makes target_dot 11, which is no dot; so it goes back
      // to 10 and the closing phase begins.
      if (target_dot < dot_count) {
        trace_dots[target_dot]->set_opacity(DOT_TARGET);
        trace_dots[target_dot]->set_picture(kNextDot);
      } else {
        // The last dot: the outline closes back at dot 1.
        target_dot = dot_count - 1;
        trace_state = tp::kClosing;
        // Dot 1 was already reached, so it has to become a target again or the test for closing
        // would not accept it.
        trace_dots[1]->set_opacity(DOT_TARGET);
        trace_dots[target_dot]->set_opacity(DOT_REACHED);
        trace_dots[target_dot]->set_picture(kNextDot);
        trace_dots[1]->set_picture(kNextDot);
      }
    }
  }
  if (step_no == ds::kTracing && trace_state == tp::kClosing) {
    move_pencil(p);
    Sprite* last = trace_dots[dot_count - 1];
    Sprite* first = trace_dots[1];
    rubber_band->clear();
    rubber_band->draw_segment(last->position(), tool_tip->position(), kLineRadius, kLineColour);
    if (meets(tool_tip, first) && is_target(first)) {
      progress_fill->set_percentage(100);
      // Set before the delayed call, since toolCompleted picks complete_outline by this step. It
      // also ends the tracing, as no block here handles it.
      step_no = ds::kOutlineClosed;
      trace_state = tp::kDone;
      nav::play(kDotSound);
      first->set_opacity(DOT_REACHED);
      trace_lines->draw_segment(first->position(), last->position(), kLineRadius, kLineColour);
      last->set_picture(kReachedDot);
      first->set_picture(kReachedDot);
      after(0.1f, [this] { toolCompleted(0); });
    }
  }
  if (step_no == ds::kScissorsHeld && is_free(scissors)) move_scissors(p);
  if (step_no == ds::kGlueHeld) move_glue(p);
}

void DrawingScreen::move_paper(Vec2 p) {
  using namespace engine::act;
  paper->set_position(p);
  if (!meets(paper, paper_zone)) return;
  // Changing the step at once keeps later moves from dragging the paper out of its landing;
  // complete_paper runs when the 1 s turn is over.
  step_no = ds::kPaperLands;
  after(0, [] { nav::play("Flower_sound.mp3"); });
  paper->set_position(at(data_.paper_landing));
  paper->run_action(sequence(
      {spawn({ease_back_in(scale_to(1, data_.paper_landing_scale * s())), rotate_by(1, 360)}),
       call([this] { toolCompleted(0); })}));
}

void DrawingScreen::move_pencil(Vec2 p) {
  pencil->set_position(p);
  tool_tip->set_position(p + kPencilTip);
}

void DrawingScreen::move_scissors(Vec2 p) {
  scissors->set_position(p);
  tool_tip->set_position(p + kScissorsTip);
  // Only the first cut starts by dragging; the other three start from a tap in on_step_touch.
  if (meets(tool_tip, cut_start_marker)) start_cut(1);
}

void DrawingScreen::move_glue(Vec2 p) {
  using namespace engine::act;
  glue_tool->set_position(p);
  tool_tip->set_position(p + kGlueTip);
  // The design shown, not Select_Tatoo read again: only that picture exists.
  if (!meets(tool_tip, design_pictures[design_])) return;
  // The layer's opacity is also the count of the glue moves, so the work is kept when the finger
  // lifts. The move that reaches kGlueFull still only adds; the next one over the design ends the
  // phase.
  if (glue_layer->opacity() < kGlueFull) {
    // The loop starts once per drag; the repeating delay marks it as on.
    if (glue_tool->running_action_count() == 0) {
      play(kGlueLoop, true);
      glue_tool->run_action(repeat_forever(delay(2)));
    }
    glue_layer->set_opacity(glue_layer->opacity() + 1);
    add_progress(kGlueGain);
  } else {
    // The step changes now, so moves arriving before the call on the action add nothing and cannot
    // finish the phase twice.
    step_no = ds::kGlueDone;
    engine::audio().stop_all_effects();
    run_action(sequence({call([this] { toolCompleted(0); })}));
  }
}

// cut runs from 1 to 4: the strips are counted from 1, while paths and rotations are counted from
// 0. While the step is kCutting no touch has any effect, so lifting the finger does not break off
// the cut.
void DrawingScreen::start_cut(int cut) {
  using namespace engine::act;
  const DrawingData::Cut& path = data_.cuts[cut - 1];
  step_no = ds::kCutting;
  play(kScissorsLoop, true);
  hint_hand->stop_all_actions();
  hint_hand->set_visible(false);
  scissors->set_rotation(kCutRotation[cut - 1]);
  scissors->set_position(at_point(path.from));
  cut_strips[cut]->run_action(progress_to(kStripSeconds, 0));
  scissors->run_action(
      sequence({move_to(kCutSeconds, at_point(path.to)), call([this] { toolCompleted(0); })}));
  // The snipping runs beside the move and has no end of its own; complete_cut stops it once the
  // move has called back.
  scissors->run_action(
      repeat_forever(animate({"scissor_Use_1.png", "scissor_Use_2.png"}, kSnipSeconds)));
}

void DrawingScreen::onTouchEnded(const engine::Touch&) {
  switch (step_no) {
    case ds::kPaperHeld:
      step_no = ds::kPaperWaits;
      send_back(paper, paper_button);
      break;
    case ds::kTracing:
      // Once dot 1 is reached the pencil stays where the finger left it and
      // the next touch traces on.
      if (last_dot == 0 && target_dot == 1) {
        step_no = ds::kPencilWaits;
        send_back(pencil, pencil_button);
      }
      break;
    case ds::kScissorsHeld:
      // Let go before the cut began, so the scissors return; their free mark is unchanged and they
      // can be picked up again.
      if (is_free(scissors)) {
        step_no = ds::kScissorsWait;
        send_back(scissors, scissor_button);
      }
      break;
    case ds::kGlueHeld:
      step_no = ds::kGlueWaits;
      glue_tool->stop_all_actions();  // ends the loop's marker
      engine::audio().stop_all_effects();
      send_back(glue_tool, glue_button);
      break;
    default:
      break;
  }
}

// ---- tools back home ----------------------------------------------------------------

void DrawingScreen::send_back(Sprite* tool, Sprite* button) {
  using namespace engine::act;
  // Callers put step_no back to the waiting step first, because the hint at the end depends on it
  // and the player may catch the tool in flight. Flight and button run as actions on two sprites,
  // so pick_up has to stop both.
  whoosh(0.4f);
  tool->run_action(
      sequence({spawn({rotate_by(0.7f, 360), move_to(0.7f, pick_point)}), hide()}));
  button->run_action(sequence({delay(0.7f), show(), call([this] { HandIndicator(0); })}));
}

// For a tool whose phase is over: the same flight as send_back, but the caller brings back the
// button and the hint. It relies on pick_point still being this tool's home, so it must run before
// another tool is picked up.
void DrawingScreen::fly_home(Sprite* tool, float seconds) {
  using namespace engine::act;
  tool->run_action(
      sequence({spawn({rotate_by(seconds, 360), move_to(seconds, pick_point)}), hide()}));
}

// ---- phases end ------------------------------------------------------------------------

void DrawingScreen::toolCompleted(float) {
  // An end that arrives in any other step is ignored, so whoever schedules the call has to set
  // step_no beforehand.
  switch (step_no) {
    case ds::kPaperLands: complete_paper(); return;
    case ds::kOutlineClosed: complete_outline(); return;
    case ds::kCutting: complete_cut(); return;
    case ds::kGlueDone: complete_glue(); return;
    default:
      return;
  }
}

// The paper lies on the work area: the pencil and the dots come.
void DrawingScreen::complete_paper() {
  using namespace engine::act;
  bring_bar_in(0);
  step_no = ds::kPencilWaits;
  nav::play(kPhaseSound);
  setRandom_Sound(0);
  show_burst(kSparkle, at(kBurstPoint), 0.7f);
  // If the pencil is picked up within these 0.7 s, the step is no longer a waiting one and the
  // hint does not appear over it.
  after(0.7f, [this] { HandIndicator(0); });
  for (int k = 1; k < dot_count; ++k) trace_dots[k]->run_action(scale_to(0.5f, s()));
}

// The outline is closed: the pencil goes home, the scissors wait.
void DrawingScreen::complete_outline() {
  using namespace engine::act;
  for (int k = 1; k <= 4; ++k) cut_strips[k]->set_percentage(100);
  // The scissors can be taken from here on, though the hint, and with it the bar, waits for the
  // paper's 0.5 s fade. An earlier pick brings the bar in itself.
  step_no = ds::kScissorsWait;
  whoosh(0.2f);
  bar_out();
  fly_home(pencil, 0.5f);
  pencil_button->run_action(sequence({delay(0.5f), show()}));
  trace_lines->set_visible(false);
  rubber_band->set_visible(false);
  nav::play("change_background_button.mp3");
  nav::play("you_are_very_telented.mp3");
  show_burst(kStars, at(kBurstPoint));
  paper->run_action(sequence({fade_to(0.5f, 0), call([this] { HandIndicator(0); })}));
  for (int k = 1; k < dot_count; ++k) trace_dots[k]->run_action(scale_to(0.5f, 0));
}

// A cut has run: the next one waits, or after the fourth the glue.
void DrawingScreen::complete_cut() {
  using namespace engine::act;
  // The mark also tells on_step_touch to take the next touch on the scissors as a cut, not as a
  // pick.
  mark_held(scissors);  // parked where the cut ended
  ++cut_count;
  // After cuts 1 to 3 the count picks burst 0 to 2 here and hint 1 to 3 in HandIndicator. The
  // fourth cut has neither and takes the other branch.
  if (cut_count >= 1 && cut_count < kCuts) {
    step_no = ds::kScissorsWait;
    engine::audio().stop_all_effects();
    scissors->stop_all_actions();
    nav::play(kPhaseSound);
    setRandom_Sound(0);
    add_progress(kCutGain);
    show_burst(kCutBurst, at(kCutBursts[cut_count - 1]));
    run_action(sequence({call([this] { HandIndicator(0); })}));
  } else if (cut_count == kCuts) {
    // The fourth cut adds nothing: the bar leaves at 75 %.
    step_no = ds::kGlueWaits;
    engine::audio().stop_all_effects();
    // This has to come before fly_home: it ends the endless snipping, and placed later it would
    // stop the flight as well.
    scissors->stop_all_actions();
    setRandom_Sound(0);
    whoosh(0.2f);
    bar_out();
    nav::play(kPhaseSound);
    show_burst(kStars, at(kBurstPoint));
    whoosh(0.4f);
    fly_home(scissors, 0.5f);
    // The hint waits 0.7 s, until the scissors, which need 0.5 s, are home and the glue is next.
    scissor_button->run_action(sequence({delay(0.7f), show(), call([this] { HandIndicator(0); })}));
  }
}

// The glue is on: Next slides in.
void DrawingScreen::complete_glue() {
  using namespace engine::act;
  // No touch method handles this step, so the drawing takes no more input.
  step_no = ds::kFinished;
  fly_home(glue_tool, 0.5f);
  glue_button->run_action(sequence({delay(0.5f), show()}));
  whoosh(0.2f);
  bar_out();
  nav::play(kPhaseSound);
  setRandom_Sound(0);
  show_burst(kSparkle, at(kBurstPoint), 0.7f);
  // The glue fades away over 2 s and leaves the design in view, while Next arrives after 0.7 s.
  glue_layer->run_action(fade_out(2));
  next_button->run_action(move_to(0.7f, at(kNextIn)));
}

void DrawingScreen::setRandom_Sound(float) { tattoo::play_praise(); }

// ---- hint hand ---------------------------------------------------------------------------

void DrawingScreen::HandIndicator(float) {
  // Called late by timers and actions, so it goes by the step at that moment; when a tool is
  // already in hand or work is running it does nothing.
  switch (step_no) {
    case ds::kPaperWaits:
      gesture(at(kPaperHintFrom), {at(kPaperHintTo)});
      break;
    case ds::kPencilWaits:
      trace_dots[1]->set_opacity(DOT_REACHED);
      trace_dots[1]->set_picture(kNextDot);  // the first dot to touch
      gesture(at(kPencilHintFrom), {trace_dots[1]->position() + kFirstDotHintOffset});
      break;
    case ds::kScissorsWait: {
      // scissor_hints is indexed by the number of cuts made, so a finished count must not get that
      // far.
      if (cut_count >= kCuts) break;
      if (cut_count == 0) {
        // Before the first cut the bar comes in (again, on every run).
        bring_bar_in(0);
      }
      const DrawingData::Gesture& hint = data_.scissor_hints[cut_count];
      gesture(at_point(hint.from), {at_point(hint.to)});
      break;
    }
    case ds::kGlueWaits:
      // Only the first hint of the phase sets the bar to 0. A later one, after the glue was let
      // go, would otherwise wipe out the progress shown.
      if (glue_bar_shown == 0) {
        glue_bar_shown = 1;
        bring_bar_in(0);
      }
      gesture(at(kGlueHintFrom), {at(kGlueHintAcross[0]), at(kGlueHintAcross[1])});
      break;
    default:
      break;
  }
}

// Loops the hand along the points, holds it for 0.3 s, then takes it back unseen in 0.1 s. One
// point makes a round of 1.1 s; the two of the glue hint make 1.8 s.
void DrawingScreen::gesture(Vec2 from, std::vector<Vec2> to) {
  using namespace engine::act;
  // The loop before may have been stopped during its hidden way back, so the hand is shown anew.
  hint_hand->set_visible(true);
  hint_hand->stop_all_actions();
  hint_hand->set_position(from);
  std::vector<engine::Action> loop;
  for (Vec2 point : to) loop.push_back(move_to(0.7f, point));
  loop.push_back(delay(0.3f));
  loop.push_back(hide());
  loop.push_back(move_to(0.1f, from));
  loop.push_back(show());
  hint_hand->run_action(repeat_forever(sequence(std::move(loop))));
}

// ---- small helpers -----------------------------------------------------------------------

// Each move stops the other: a pick right after a phase's end brings the bar
// in while it is still leaving.
void DrawingScreen::bar_in() {
  bar_shown = true;
  slide_bar(kBarIn, true);
}

void DrawingScreen::bar_out() {
  bar_shown = false;
  slide_bar(kBarOut, true);
}

void DrawingScreen::bring_bar_in(double percentage) {
  whoosh(0.2f);
  // The value is set before the slide, so the bar does not come in with the count of the phase
  // before.
  progress_fill->set_percentage(static_cast<float>(percentage));
  bar_in();
}

void DrawingScreen::show_burst(const char* file, Vec2 position, std::optional<float> seconds) {
  last_burst =
      engine::Handle<engine::ParticleSystem>(burst(file, position, seconds, this, 0, s(), true));
}

// Gives the numbers that place the player within the drawing, each under its member's name;
// bar_shown and the chosen design are not among them.
void DrawingScreen::list_state(PlayState& state) const {
  state.add("step_no", step_no);
  state.add("trace_state", trace_state);
  state.add("cut_count", cut_count);
  state.add("glue_bar_shown", glue_bar_shown);
  state.add("last_dot", last_dot);
  state.add("target_dot", target_dot);
  state.add("dot_count", dot_count);
}
