// The next tool's arrival for each arrival value (ToolsCome).
#include "game/salon/TreatmentScreen.h"

#include <optional>

#include "game/salon/treatment_common.h"

using engine::Action;
using engine::Node;
using namespace engine::act;
using namespace treatment_parts;
using namespace treatment_step;

// ============================================================================
// Arrivals
// ============================================================================

namespace {

struct PanelMove {
  Node* node;
  Place to;
  bool show_first = false;  // shown as it starts to move
  bool hide_after = false;  // hidden once it is away
};

enum class BarArrival { stays, back_out, back_in };

// One tool change: what leaves (0.5 s), what arrives (0.8 s after the wait;
// the last arriving panel starts the hint), the bar and the whooshes.
struct ArrivalPlan {
  int next_step;                  // step_no as the tools start to move
  std::vector<PanelMove> leave{};
  float arrive_wait = 0;          // seconds before the arrivals start
  std::vector<PanelMove> arrive{};
  BarArrival bar = BarArrival::stays;
  float bar_wait = 0;             // seconds before the bar moves
  std::vector<float> whooshes{};  // seconds
  bool raise_bar = false;         // over the zoomed view
};

constexpr Place kTrayAway{666.0f, -500};

// The tool change for the arrival value `step` (none for any other value).
std::optional<ArrivalPlan> arrival_plan(const TreatmentScreen& t, int step) {
  const TreatmentData& d = t.data();
  const BarArrival early_bar = d.early_bar_back_out ? BarArrival::back_out : BarArrival::back_in;
  switch (step) {
    case kStart:
      return ArrivalPlan{.next_step = kBottlePanel,
                         .arrive = {{t.tool_tray, SalonScreen::kTrayInSight},
                                    {t.bottle_panel, {699.6f, 192.0f}},
                                    {t.cotton_panel, {622.8f, 130.7f}}},
                         .whooshes = {0.7f}};
    case kRashSprayComes:
      return ArrivalPlan{.next_step = kRashSpray,
                         .leave = {{t.tool_tray, kTrayAway},
                                   {t.bottle_panel, {699.6f, -500}},
                                   {t.cotton_panel, {622.8f, -500}}},
                         .arrive_wait = 0.5f,
                         .arrive = {{t.tool_tray, SalonScreen::kTrayInSight},
                                    {t.rash_spray_panel, {682.8f, 193.8f}}},
                         .bar = early_bar,
                         .bar_wait = 0.5f,
                         .whooshes = {0.3f, 1}};
    case kBandagesCome:
      return ArrivalPlan{
          .next_step = kBandage,
          .leave = {{t.tool_tray, kTrayAway}, {t.rash_spray_panel, {682.8f, -500}}},
          .arrive_wait = 0.5f,
          .arrive = {{t.tool_tray, SalonScreen::kTrayInSight}, {t.bandages[0], kBandageOnTray}},
          .bar = early_bar,
          .bar_wait = 0.5f,
          .whooshes = {0.3f, 1}};
    case kIceComes:
      return ArrivalPlan{
          .next_step = kIce,
          .leave = {{t.tool_tray, kTrayAway}},
          .arrive_wait = 0.5f,
          .arrive = {{t.tool_tray, SalonScreen::kTrayInSight}, {t.ice_panel, {675.6f, 133.4f}}},
          .bar = BarArrival::back_in,
          .bar_wait = 0.5f,
          .whooshes = {0.3f, 1}};
    case kSyringeComes:
      return ArrivalPlan{
          .next_step = kSyringe,
          .leave = {{t.tool_tray, kTrayAway}, {t.ice_panel, {682.8f, -500}}},
          .arrive_wait = 0.5f,
          .arrive = {{t.tool_tray, SalonScreen::kTrayInSight}, {t.syringe_panel, {663.6f, 141.5f}}},
          .bar = BarArrival::back_in,
          .bar_wait = 0.5f,
          .whooshes = {0.3f, 1}};
    case kMagnifierComes:
      // The tray stays below the screen while the magnifier is used.
      return ArrivalPlan{.next_step = kMagnifier,
                         .leave = {{t.tool_tray, kTrayAway}, {t.syringe_panel, {682.8f, -500}}},
                         .arrive_wait = 0.5f,
                         .arrive = {{t.magnifier_panel, d.magnifier_home}},
                         .whooshes = {0.3f, 1}};
    case kZoomOpened:
      return ArrivalPlan{
          .next_step = kGermSpray,
          .arrive = {{.node = t.zoom_tray, .to = SalonScreen::kTrayInSight, .show_first = true},
                     {.node = t.germ_spray_panel, .to = {674.4f, 207.3f}, .show_first = true}},
          .bar = BarArrival::back_in,
          .whooshes = {0.5f},
          .raise_bar = true};
    case kCreamComes:
      return ArrivalPlan{
          .next_step = kCream,
          .leave = {{t.zoom_tray, kTrayAway},
                    {.node = t.germ_spray_panel, .to = {682.8f, -500}, .hide_after = true}},
          .arrive_wait = 0.5f,
          .arrive = {{t.zoom_tray, SalonScreen::kTrayInSight},
                     {t.cream_panel, {663.6f, 141.5f, 0, -10}}},
          .bar = BarArrival::back_in,
          .bar_wait = 0.5f,
          .whooshes = {0.3f, 1},
          .raise_bar = true};
    case kXrayComes:
      return ArrivalPlan{.next_step = kXray,
                         .arrive = {{t.xray_panel, d.xray_home}},
                         .whooshes = {0.5f}};
    case kPlasterComes:
      return ArrivalPlan{.next_step = kPlasterPanel,
                         .arrive = {{t.tool_tray, SalonScreen::kTrayInSight},
                                    {t.plaster_panel, {680.6f, 192.0f, 0, -40}}},
                         .whooshes = {0.7f}};
    default:
      return std::nullopt;  // a waiting or busy value: nothing arrives
  }
}

}  // namespace

void TreatmentScreen::ToolsCome(float) {
  const std::optional<ArrivalPlan> plan = arrival_plan(*this, step_no);
  if (!plan) return;
  // Stored first, so the touch handlers answer the new tool while it flies in.
  step_no = plan->next_step;
  if (plan->raise_bar) progress_bar->set_local_z(10);
  for (const PanelMove& m : plan->leave) {
    if (m.hide_after) {
      m.node->run_action(sequence({move_to(0.5f, at(m.to)), hide()}));
    } else {
      m.node->run_action(move_to(0.5f, at(m.to)));
    }
  }
  for (size_t i = 0; i < plan->arrive.size(); ++i) {
    const PanelMove& m = plan->arrive[i];
    if (m.show_first) m.node->set_visible(true);
    const bool last = i + 1 == plan->arrive.size();
    arrive(m.node, plan->arrive_wait, 0.8f, at(m.to),
           last ? std::function<void()>([this] { HintManage(0); }) : std::function<void()>());
  }
  if (plan->bar != BarArrival::stays) {
    const Action move = move_to(0.5f, at(SalonScreen::kBarInSight));
    progress_bar->run_action(sequence(
        {delay(plan->bar_wait),
         plan->bar == BarArrival::back_out ? ease_back_out(move) : ease_back_in(move)}));
  }
  for (float t : plan->whooshes) whoosh(t);
}
