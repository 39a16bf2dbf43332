// Picking a tool up (touch began) and dropping it (touch ended).
#include "game/salon/ManicureScreen.h"

#include <vector>

#include "game/app/Navigation.h"
#include "game/salon/manicure_common.h"

using engine::Vec2;
using namespace engine::act;
using namespace manicure_parts;
namespace ms = manicure_step;
namespace bs = bath_step;

namespace {

using M = ManicureScreen;

// What a pick-up at a waiting value takes, and where a drop sends it.
struct ToolPick {
  using Member = engine::Sprite* ManicureScreen::*;
  int waiting;                   // the value offering the tool
  int held;                      // step_no while it is in the finger
  Member panel = nullptr;        // null: the tool is its own handle and stays visible at home
  Member tool;
  bool marks_targets = false;    // HintManage before the pick
};
const ToolPick kPicks[] = {
    {.waiting = ms::kClipper, .held = ms::kClipperHeld, .panel = &M::clipper_panel,
     .tool = &M::clipper_tool, .marks_targets = true},
    {.waiting = ms::kFile, .held = ms::kFileHeld, .panel = &M::file_panel, .tool = &M::file_tool,
     .marks_targets = true},
    {.waiting = ms::kCreamPusher, .held = ms::kCreamPusherHeld, .tool = &M::pusher_tool,
     .marks_targets = true},
    {.waiting = ms::kShampoo, .held = ms::kShampooHeld, .panel = &M::shampoo_panel,
     .tool = &M::shampoo_tool},
    {.waiting = ms::kPusher, .held = ms::kPusherHeld, .panel = &M::pusher_panel,
     .tool = &M::pusher_tool, .marks_targets = true},
    {.waiting = ms::kRemover, .held = ms::kRemoverHeld, .panel = &M::remover_panel,
     .tool = &M::remover_tool, .marks_targets = true},
    {.waiting = ms::kDrops, .held = ms::kDropsHeld, .panel = &M::shampoo_panel,
     .tool = &M::shampoo_tool, .marks_targets = true},
    {.waiting = ms::kBrush, .held = ms::kBrushHeld, .panel = &M::brush_panel,
     .tool = &M::brush_tool, .marks_targets = true},
    {.waiting = ms::kPumice, .held = ms::kPumiceHeld, .panel = &M::pumice_panel,
     .tool = &M::pumice_tool, .marks_targets = true},
    {.waiting = ms::kScrubBrush, .held = ms::kScrubBrushHeld, .tool = &M::scrub_brush_tool},
    {.waiting = ms::kRubHand, .held = ms::kRubHandHeld, .tool = &M::rub_hand_tool},
    {.waiting = ms::kWax, .held = ms::kWaxHeld, .tool = &M::wax_tool_panel,
     .marks_targets = true},
    {.waiting = ms::kShower, .held = ms::kShowerHeld, .tool = &M::shower_tool},
    {.waiting = ms::kTowel, .held = ms::kTowelHeld, .tool = &M::towel_tool},
    {.waiting = ms::kMassageBrush, .held = ms::kMassageBrushHeld, .tool = &M::massage_brush_tool},
    {.waiting = ms::kMassageHand, .held = ms::kMassageHandHeld, .tool = &M::rub_hand_tool},
};

const ToolPick* pick_for_waiting(int waiting) {
  for (const auto& row : kPicks) {
    if (row.waiting == waiting) return &row;
  }
  return nullptr;
}

const ToolPick* pick_for_held(int held) {
  for (const auto& row : kPicks) {
    if (row.held == held) return &row;
  }
  return nullptr;
}


}  // namespace

// ---- touch began ------------------------------------------------------------------

void ManicureScreen::pick(engine::Sprite* panel, engine::Sprite* tool, int working) {
  step_no = working;
  play(kPick);
  arrow_off();
  pick_point = (panel ? panel : tool)->position();
  tool->set_position(pick_point);
  if (panel) panel->set_visible(false);
  tool->set_visible(true);
}

void ManicureScreen::squeeze(engine::Sprite* panel, engine::Sprite* tool, int busy, float x,
                             float dx_out, float dx_back, const char* loaded) {
  // Tapped while it slides in: its landing's hint must run now, not in the
  // middle of the jiggle, where it would find the squeeze step and hand over early.
  take_up(panel);
  step_no = busy;
  arrow_off();
  play(kPick);
  run_action(sequence(
      {call([] { play("licking.mp3", true); }), delay(0.6f), call([] { stop_effects(); })}));
  panel->set_visible(false);
  const float y = at({0, kSqueezeY}).y;
  tool->set_position({at({x, 0}).x, y});
  tool->set_visible(true);
  const float px = tool->position().x;
  tool->run_action(sequence({move_to(0.2f, {px + dx_out, y}), move_to(0.2f, {px + dx_back, y}),
                             move_to(0.2f, {px + dx_out, y}), move_to(0.2f, {px + dx_back, y}),
                             call([this, tool, loaded] {
                               tool->set_picture(loaded);
                               setRandom_Sound(0);
                             }),
                             call([this] { GeneralToolHint(0); })}));
}

void ManicureScreen::on_step_touch(Vec2 p) {
  switch (step_no) {
    case ms::kCreamPanel:
      if (hits(pusher_panel, p)) {
        squeeze(pusher_panel, pusher_tool, ms::kCreamSqueeze, kSqueezePusher.x, -5, 5,
                "Cutical_pusher_use_1.png");
      }
      return;
    case ms::kScrubPanel:
      if (hits(scrub_brush_panel, p)) {
        squeeze(scrub_brush_panel, scrub_brush_tool, ms::kScrubSqueeze, kSqueezeBrushX, -10, 5,
                kBrushLoaded);
      }
      return;
    case ms::kMassagePanel:
      if (hits(massage_brush_panel, p)) {
        squeeze(massage_brush_panel, massage_brush_tool, ms::kMassageSqueeze, kSqueezeBrushX, -10,
                5, kBrushLoaded);
      }
      return;
    case ms::kMidNext:
      if (hits(mid_next_button, p)) {
        step_no = ms::kBowlFills;
        mid_next_button->stop_all_actions();
        mid_next_button->set_position(at(kMidNextOut));
        play("item_selection.mp3");
        play(kJump);
        after(0.2f, [this] {
          play("wow.mp3");
          ToolsCome(0);
        });
        bowl_bottom->set_visible(true);
        bowl_water->set_visible(true);
        bowl_top->set_visible(true);
        full_burst();
      }
      return;
    default:
      break;
  }
  if (const ToolPick* row = pick_for_waiting(step_no)) {
    engine::Sprite* panel = row->panel ? this->*row->panel : nullptr;
    engine::Sprite* tool = this->*row->tool;
    if (!hits(panel ? panel : tool, p)) return;
    if (row->marks_targets) HintManage(0);
    const int waiting = step_no;
    if (waiting == ms::kPusher) pusher_tool->stop_all_actions();
    pick(panel, tool, row->held);
    if (waiting == ms::kRemover) remover_tool->set_rotation(-70);
    if (waiting == ms::kShampoo) GeneralToolHint(0);
    return;
  }
  if (!data_.has_salt_and_hydrogen) return;
  if (sub_step == bs::kSpoon && hits(spoon_tool, p)) {
    spoon_tool->set_picture("Salt_Spoon_Ani_1.png");
    play(kPick);
    arrow_off();
    sub_step = bs::kSpoonHeld;
    GeneralToolHint(0);
    pick_point = spoon_tool->position();
  } else if (sub_step == bs::kHydrogen && hits(hydrogen_panel, p)) {
    play(kPick);
    sub_step = bs::kHydrogenHeld;
    arrow_off();
    GeneralToolHint(0);
    pick_point = hydrogen_panel->position();
    hydrogen_tool->set_position(pick_point);
    hydrogen_panel->set_visible(false);
    hydrogen_tool->set_visible(true);
  }
}


// ---- touch ended ------------------------------------------------------------------

void ManicureScreen::onTouchEnded(const engine::Touch&) {
  if (data_.has_salt_and_hydrogen &&
      (sub_step == bs::kSpoonHeld || sub_step == bs::kHydrogenHeld)) {
    bath_drop();
    return;
  }
  drop(step_no);
}

void ManicureScreen::bath_drop() {
  const bool spoon = sub_step == bs::kSpoonHeld;
  sub_step = bs::kIdle;
  engine::Sprite* tool = spoon ? spoon_tool : hydrogen_tool;
  tool->stop_all_actions();
  stop_effects();
  whoosh(0.5f);
  if (spoon) {
    tool->run_action(sequence({move_to(0.5f, pick_point), call([this] {
                                 sub_step = bs::kSpoon;
                                 spoon_tool->set_picture("Spoon_use.png");
                               }),
                               call([this] { GeneralToolHint(0); })}));
    return;
  }
  hydrogen_panel->run_action(sequence({delay(0.5f), show()}));
  tool->run_action(
      sequence({move_to(0.5f, pick_point), hide(), call([this] { sub_step = bs::kHydrogen; }),
                call([this] { GeneralToolHint(0); })}));
}

void ManicureScreen::drop(int held) {
  // Only working values follow a waiting value that offers a tool.
  const ToolPick* row = pick_for_held(held);
  if (!row) return;
  // Where the offered value is a squeeze, a drop goes back before it: the
  // loaded tool comes home unloaded.
  int waiting = row->waiting;
  engine::Sprite* panel = row->panel ? this->*row->panel : nullptr;
  const char* unloaded = nullptr;
  if (held == ms::kCreamPusherHeld) {
    waiting = ms::kCreamPanel, panel = pusher_panel, unloaded = kPusherBare;
  } else if (held == ms::kScrubBrushHeld) {
    waiting = ms::kScrubPanel, panel = scrub_brush_panel, unloaded = kBrushBare;
  } else if (held == ms::kMassageBrushHeld) {
    waiting = ms::kMassagePanel, panel = massage_brush_panel, unloaded = kBrushBare;
  }
  engine::Sprite* tool = this->*row->tool;
  for (auto* follower : {dust_particle, bubbles_particle, towel_sparkle, shower_particle}) {
    if (follower->is_visible()) park_follower(follower);
  }
  step_no = ms::kStart;
  if (held == ms::kWaxHeld) {
    for (auto* marker : target_marker) marker->set_visible(false);
  } else if (held <= ms::kPumiceHeld) {
    hide_nail_markers();
  }
  if (held == ms::kDropsHeld) shampoo_tool->set_rotation(0);
  if (held != ms::kClipperHeld) tool->stop_all_actions();
  stop_effects();
  whoosh(0.5f);
  std::vector<engine::Action> home{move_to(0.5f, pick_point)};
  if (panel) {
    panel->run_action(sequence({delay(0.5f), show()}));
    home.push_back(hide());
  }
  home.push_back(call([this, tool, waiting, unloaded] {
    step_no = waiting;
    if (unloaded) tool->set_picture(unloaded);
  }));
  home.push_back(call([this] { GeneralToolHint(0); }));
  tool->run_action(sequence(std::move(home)));
}
