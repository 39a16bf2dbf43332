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

// ---- touch began ------------------------------------------------------------------

void ManicureScreen::pick(engine::Sprite* panel, engine::Sprite* tool, int working) {
  step_no = working;
  play(kPick);
  arrow_off();
  // This is where the tool returns after a drop or at the end of its work. A tool without a panel
  // lies in the open, so its own position is taken.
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
  // The busy value matches neither the tap nor the waiting lookup for this tool, so further taps
  // cannot start a second squeeze during the jiggle.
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
  // Four legs of 0.2 s swing around the start: with px 300, dx_out 10 and dx_back -10 the tool
  // goes to 310, 290, 310, 290.
  tool->run_action(sequence({move_to(0.2f, {px + dx_out, y}), move_to(0.2f, {px + dx_back, y}),
                             move_to(0.2f, {px + dx_out, y}), move_to(0.2f, {px + dx_back, y}),
                             call([this, tool, loaded] {
                               // The loaded picture is set before GeneralToolHint makes the tool
                               // available, so it cannot be picked up looking empty.
                               tool->set_picture(loaded);
                               setRandom_Sound(0);
                             }),
                             call([this] { GeneralToolHint(0); })}));
}

void ManicureScreen::on_step_touch(Vec2 p) {
  if (const Tool* t = squeeze_where(&Squeeze::tap, step_no)) {
    const Squeeze& q = t->squeeze;
    if (nav::hits(this->*q.panel, p)) {
      squeeze(this->*q.panel, this->*t->tool, q.busy, q.x, q.dx_out, q.dx_back, q.loaded);
    }
    // The tap step uses up the touch even when it misses the panel.
    return;
  }
  if (step_no == ms::kMidNext) {
    if (nav::hits(mid_next_button, p)) {
      // Changed first, so a second tap on the button is no longer accepted during the 0.2 s before
      // the tools come.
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
  }
  if (const Tool* t = tool_where(&Tool::waiting, step_no)) {
    engine::Sprite* panel = t->panel ? this->*t->panel : nullptr;
    engine::Sprite* tool = this->*t->tool;
    if (!nav::hits(panel ? panel : tool, p)) return;
    if (t->marks != Marks::none) HintManage(0);
    // Must come before pick, which reads and sets the position: a tool still sliding would give a
    // chance home point and go on moving under the finger.
    if (t->stops_on_pick) tool->stop_all_actions();
    pick(panel, tool, t->held);
    if (t->pick_rotation) tool->set_rotation(*t->pick_rotation);
    // Has to follow pick, which switches the arrow off and sets the held step this hint is looked
    // up by.
    if (t->held_hint != Hint::none) GeneralToolHint(0);
    return;
  }
  if (!data_.has_salt_and_hydrogen) return;
  if (sub_step == bs::kSpoon && nav::hits(spoon_tool, p)) {
    spoon_tool->set_picture("Salt_Spoon_Ani_1.png");
    play(kPick);
    arrow_off();
    // Set before GeneralToolHint, which chooses the arrow over the bowl from it; move_bath needs
    // that arrow as its target.
    sub_step = bs::kSpoonHeld;
    GeneralToolHint(0);
    pick_point = spoon_tool->position();
  } else if (sub_step == bs::kHydrogen && nav::hits(hydrogen_panel, p)) {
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
  // Safe to call with whatever step is current: unless it is a held value, drop returns without
  // doing anything.
  drop(step_no);
}

void ManicureScreen::bath_drop() {
  const bool spoon = sub_step == bs::kSpoonHeld;
  // Idle for the half second of the way back, so the tool can be neither picked up nor moved until
  // it lies in its place again.
  sub_step = bs::kIdle;
  engine::Sprite* tool = spoon ? spoon_tool : hydrogen_tool;
  tool->stop_all_actions();
  stop_effects();
  whoosh(0.5f);
  if (spoon) {
    // The spoon has no panel, so it stays visible, and it gets back its resting picture together
    // with its step.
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
  // Only held values follow a waiting value that offers a tool.
  const Tool* t = tool_where(&Tool::held, held);
  if (!t) return;
  // Where the tool was squeezed first, a drop goes back before the squeeze:
  // the loaded tool comes home unloaded.
  const bool squeezed = t->squeeze.tap != 0;
  const int waiting = squeezed ? t->squeeze.tap : t->waiting;
  // For a squeezed tool the squeeze's own panel comes back, since that is what the player must tap
  // next; otherwise the row's panel, if it has one.
  engine::Sprite* panel = squeezed ? this->*t->squeeze.panel : t->panel ? this->*t->panel : nullptr;
  const char* unloaded = squeezed ? t->squeeze.unloaded : nullptr;
  engine::Sprite* tool = this->*t->tool;
  for (auto* follower : {dust_particle, bubbles_particle, towel_sparkle, shower_particle}) {
    if (follower->is_visible()) park_follower(follower);
  }
  // A neutral step for the flight home; the real one is set on arrival, which keeps the tool from
  // being grabbed on the way.
  step_no = ms::kStart;
  if (t->nail_tool) {
    hide_nail_markers();
  } else if (t->marks != Marks::none) {
    for (auto* marker : target_marker) marker->set_visible(false);
  }
  if (t->upright_on_drop) tool->set_rotation(0);
  if (t->stops_on_drop) tool->stop_all_actions();
  stop_effects();
  whoosh(0.5f);
  std::vector<engine::Action> home{move_to(0.5f, pick_point)};
  if (panel) {
    panel->run_action(sequence({delay(0.5f), show()}));
    // Hidden only where a panel takes its place. A tool without one remains in view where it was
    // picked up.
    home.push_back(hide());
  }
  home.push_back(call([this, tool, waiting, unloaded] {
    step_no = waiting;
    if (unloaded) tool->set_picture(unloaded);
  }));
  // Comes last, because the hint is looked up from the step restored just before; for a squeezed
  // tool that is the tap step.
  home.push_back(call([this] { GeneralToolHint(0); }));
  tool->run_action(sequence(std::move(home)));
}
