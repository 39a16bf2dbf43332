// The tray's change of tools after each finished step (ToolsCome).
#include "game/salon/ManicureScreen.h"

#include "game/app/Navigation.h"
#include "game/salon/manicure_common.h"

using namespace engine::act;
using namespace manicure_parts;
namespace ms = manicure_step;
namespace bs = bath_step;

// ---- tool arrival -------------------------------------------------------------------

void ManicureScreen::ToolsCome(float) {
  // The salt and hydrogen changes belong to the foot and are not in the tool table, so they are
  // played here. Each branch moves sub_step on first and then returns, so a second call does not
  // play the same change again.
  if (data_.has_salt_and_hydrogen && sub_step == bs::kSaltComes) {
    sub_step = bs::kSpoon;
    whoosh(0.3f);
    whoosh(1);
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    shampoo_panel->run_action(move_to(0.5f, at({kPanelX, kAway})));
    bar_in();
    // This second action on the tray waits out the first: away in 0.5 s, then back between 0.5 and
    // 1.3 s, so the panels swap while it is above the screen.
    tool_tray->run_action(sequence({delay(0.5f), move_to(0.8f, at(kTrayInSight))}));
    for (auto* part : {salt_panel, salt_panel_top}) {
      part->run_action(sequence({delay(0.5f), move_to(0.8f, at(kSaltPanel))}));
    }
    arrive(spoon_tool, 0.5f, 0.8f, at(kSpoonHome),
           [this] { GeneralToolHint(0); });
    return;
  }
  if (data_.has_salt_and_hydrogen && sub_step == bs::kHydrogenComes) {
    sub_step = bs::kHydrogen;
    whoosh(0.3f);
    whoosh(1);
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    for (auto* part : {salt_panel, salt_panel_top}) {
      part->run_action(move_to(0.5f, at({kSaltPanel.x, kAway})));
    }
    spoon_tool->run_action(move_to(0.5f, at({kSpoonHome.x, kAway})));
    bar_in();
    tool_tray->run_action(sequence({delay(0.5f), move_to(0.8f, at(kTrayInSight))}));
    arrive(hydrogen_panel, 0.5f, 0.8f, at({kPanelX, 211.5f}), [this] { GeneralToolHint(0); });
    return;
  }
  // The cream row names no departs, so its two panels have to be sent away here.
  if (step_no == ms::kCreamDone) {
    step_no = ms::kMidNext;
    whoosh(0.3f);
    whoosh(1);
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    for (auto* panel : {cream_panel, pusher_panel}) {
      panel->run_action(move_to(0.5f, at({kPanelX, kAway})));
    }
    mid_next_button->run_action(pulse(0.9f, 1, 0.5f));
    mid_next_button->run_action(
        sequence({delay(0.5f), move_to(0.8f, at(kMidNextIn))}));
    return;
  }
  // With salt and hydrogen, kPoured alone is not enough: until sub_step is kDone this falls
  // through, and arrival_after has no row for kPoured, so nothing moves.
  if (step_no == ms::kPoured && (!data_.has_salt_and_hydrogen || sub_step == bs::kDone)) {
    step_no = ms::kClock;
    whoosh(data_.clock_whoosh);
    if (data_.bar_stays_for_clock) {
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarInSight))));
    }
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    // The salt change has already sent the shampoo panel away, so on the foot the hydrogen panel
    // leaves.
    auto* leaving = data_.has_salt_and_hydrogen ? hydrogen_panel : shampoo_panel;
    leaving->run_action(move_to(0.5f, at({kPanelX, kAway})));
    play_after(data_.clock_open, "pop_up_open.mp3");
    clock_layer->run_action(sequence({delay(data_.clock_open), scale_to(0.3f, s())}));
    after(data_.clock_tick, [] { play("QJV-clock-tick.mp3", true); });
    // One full turn takes 3 s. With the hand's data the clock grows from 0.5 to 0.8 s, the turn
    // starts at 1.1 and ToolCompleted(0) follows at 4.1 s.
    clock_hand_1->run_action(
        sequence({delay(data_.clock_tick), rotate_by(3, 360), call([this] { ToolCompleted(0); })}));
    return;
  }
  if (const auto change = arrival_after(step_no)) {
    bring_tools(*this, *change, &ManicureScreen::GeneralToolHint);
  }
}

// Pouring and drops share this panel and tool, so size and angle are set afresh for the drops row.
void ManicureScreen::ready_drops() {
  shampoo_panel->set_scale(0.5f * s());
  shampoo_tool->set_rotation(0);
}

void ManicureScreen::ready_wax() {
  progress_bar->set_scale(0.8f * s());           // kept so for the rest of the screen
  for (auto* spot : rub_spots) mark_free(spot);  // the wax areas are offered
}

void ManicureScreen::ready_towel() { towel_tool->set_scale(0.8f * s()); }
