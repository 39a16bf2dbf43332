// The tray's change of tools after each finished step (ToolsCome).
#include "game/salon/ManicureScreen.h"

#include "game/app/Navigation.h"
#include "game/salon/manicure_common.h"

using namespace engine::act;
using namespace manicure_parts;
namespace ms = manicure_step;
namespace bs = bath_step;

namespace {

// The tray's change of tools for one finished step_no value.
struct ToolArrival {
  using Member = engine::Sprite* ManicureScreen::*;
  struct Slide {
    Member node = nullptr;  // null: no second panel
    Place point;
  };
  enum class Bar { comes, at_once, twice, quick, stays };
  int done;                           // the finished value answered
  int next;                           // step_no once the tools are on their way
  std::array<Member, 3> leaving{};    // sent above the screen in 0.5 s
  std::array<Slide, 2> arriving{};    // the last one starts the hint when it lands
  Bar bar = Bar::comes;
  bool tray_comes = true;
  bool quick = false;                 // no 0.5 s wait before the moves
  std::array<float, 2> whooshes{0.3f, 1};  // seconds; negative: none
};

using M = ManicureScreen;
using Bar = ToolArrival::Bar;
const ToolArrival kArrivals[] = {
    {.done = ms::kStart,
     .next = ms::kClipper,
     .arriving = {{{&M::clipper_panel, {kPanelX, 141.5f}}}},
     .bar = Bar::at_once},
    {.done = ms::kClipperDone,
     .next = ms::kFile,
     .leaving = {&M::clipper_panel},
     .arriving = {{{&M::file_panel, {kPanelX, 131.5f}}}}},
    {.done = ms::kFileDone,
     .next = ms::kCreamPanel,
     .leaving = {&M::file_panel},
     .arriving = {{{&M::cream_panel, {667.2f, 156.8f}}, {&M::pusher_panel, {kPanelX, 141.5f}}}}},
    {.done = ms::kBowlFills,
     .next = ms::kShampoo,
     .arriving = {{{&M::shampoo_panel, {kPanelX, 256.5f}}}},
     .bar = Bar::twice},
    {.done = ms::kSoaked,
     .next = ms::kPusher,
     .leaving = {&M::file_panel},
     .arriving = {{{&M::pusher_panel, {kPanelX, 171.5f}}}}},
    {.done = ms::kPusherDone,
     .next = ms::kRemover,
     .leaving = {&M::pusher_panel},
     .arriving = {{{&M::remover_panel, {kPanelX, 131.5f}}}}},
    {.done = ms::kRemoverDone,
     .next = ms::kDrops,
     .leaving = {&M::remover_panel},
     .arriving = {{{&M::shampoo_panel, {650.8f, 191.5f}}}}},
    {.done = ms::kDropsDone,
     .next = ms::kBrush,
     .leaving = {&M::shampoo_panel},
     .arriving = {{{&M::brush_panel, {650.8f, 151.5f}}}}},
    {.done = ms::kBrushDone,
     .next = ms::kPumice,
     .leaving = {&M::brush_panel},
     .arriving = {{{&M::pumice_panel, {650.8f, 151.5f}}}}},
    {.done = ms::kPumiceDone,
     .next = ms::kScrubPanel,
     .leaving = {&M::pumice_panel},
     .arriving = {{{&M::scrub_panel, {667.2f, 156.8f}}, {&M::scrub_brush_panel, {kPanelX, 111.5f}}}}},
    {.done = ms::kScrubDone,
     .next = ms::kRubHand,
     .leaving = {&M::scrub_panel, &M::scrub_brush_panel},
     .arriving = {{{&M::rub_hand_tool, {648, 148.7f}}}},
     .tray_comes = false},
    {.done = ms::kRubDone,
     .next = ms::kWax,
     .arriving = {{{&M::wax_tool_panel, {593.6f, 207.3f}}, {&M::wax_panel, {675.6f, 157.7f}}}},
     .bar = Bar::quick,
     .quick = true,
     .whooshes = {0.5f, -1}},
    {.done = ms::kWaxDone,
     .next = ms::kShower,
     .leaving = {&M::wax_panel, &M::wax_tool_panel},
     .arriving = {{{&M::shower_tool, {kPanelX, 178.5f}}}},
     .tray_comes = false},
    {.done = ms::kShowerDone,
     .next = ms::kTowel,
     .arriving = {{{&M::towel_tool, {648, 148.7f}}}},
     .bar = Bar::quick,
     .tray_comes = false,
     .quick = true,
     .whooshes = {0.5f, -1}},
    {.done = ms::kTowelDone,
     .next = ms::kMassagePanel,
     .arriving = {{{&M::massage_panel, {690, 165}}, {&M::massage_brush_panel, {kPanelX, 111.5f}}}},
     .whooshes = {1, -1}},
    {.done = ms::kMassageDone,
     .next = ms::kMassageHand,
     .leaving = {&M::massage_panel, &M::massage_brush_panel},
     .arriving = {{{&M::rub_hand_tool, {648, 148.7f}}}},
     .tray_comes = false},
};


}  // namespace

// ---- tool arrival -------------------------------------------------------------------

void ManicureScreen::ToolsCome(float) {
  if (data_.has_salt_and_hydrogen && sub_step == bs::kSaltComes) {
    sub_step = bs::kSpoon;
    whoosh(0.3f);
    whoosh(1);
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    shampoo_panel->run_action(move_to(0.5f, at({kPanelX, kAway})));
    bar_in();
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
  if (step_no == ms::kCreamDone) {
    step_no = ms::kMidNext;
    whoosh(0.3f);
    whoosh(1);
    for (auto* node : {tool_tray, cream_panel, pusher_panel}) {
      node->run_action(move_to(0.5f, {node->position().x, at({0, kAway}).y}));
    }
    mid_next_button->run_action(pulse(0.9f, 1, 0.5f));
    mid_next_button->run_action(
        sequence({delay(0.5f), move_to(0.8f, at(kMidNextIn))}));
    return;
  }
  if (step_no == ms::kPoured && (!data_.has_salt_and_hydrogen || sub_step == bs::kDone)) {
    step_no = ms::kClock;
    whoosh(data_.clock_whoosh);
    if (data_.bar_stays_for_clock) {
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarInSight))));
    }
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    auto* leaving = data_.has_salt_and_hydrogen ? hydrogen_panel : shampoo_panel;
    leaving->run_action(move_to(0.5f, at({kPanelX, kAway})));
    play_after(data_.clock_open, "pop_up_open.mp3");
    clock_layer->run_action(sequence({delay(data_.clock_open), scale_to(0.3f, s())}));
    after(data_.clock_tick, [] { play("QJV-clock-tick.mp3", true); });
    clock_hand_1->run_action(
        sequence({delay(data_.clock_tick), rotate_by(3, 360), call([this] { ToolCompleted(0); })}));
    return;
  }
  bring_tools(step_no);
}

void ManicureScreen::bring_tools(int done) {
  const ToolArrival* row = nullptr;
  for (const auto& r : kArrivals) {
    if (r.done == done) row = &r;
  }
  if (!row) return;
  step_no = row->next;
  for (float t : row->whooshes) {
    if (t >= 0) whoosh(t);
  }
  const float wait = row->quick ? 0 : 0.5f;
  if (!row->quick) {
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    for (auto member : row->leaving) {
      if (!member) continue;
      engine::Sprite* node = this->*member;
      node->run_action(move_to(0.5f, {node->position().x, at({0, kAway}).y}));
    }
  }
  switch (row->bar) {
    case Bar::comes:
      bar_in();
      break;
    case Bar::at_once:
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarInSight))));
      break;
    case Bar::twice:
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarInSight))));
      bar_in();
      break;
    case Bar::quick:
      bar_in(0);
      break;
    case Bar::stays:
      break;
  }
  if (done == ms::kRubDone) {
    progress_bar->set_scale(0.8f * s());  // kept so for the rest of the screen
    for (auto* spot : rub_spots) mark_free(spot);  // the wax areas are offered
  }
  if (done == ms::kShowerDone) towel_tool->set_scale(0.8f * s());
  if (done == ms::kRemoverDone) {
    shampoo_panel->set_scale(0.5f * s());
    shampoo_tool->set_rotation(0);
  }
  if (row->tray_comes) {
    const auto rise = move_to(0.8f, at(kTrayInSight));
    tool_tray->run_action(wait > 0 ? sequence({delay(wait), rise}) : rise);
  }
  const int last = row->arriving[1].node ? 1 : 0;
  for (int k = 0; k <= last; ++k) {
    const auto& slide = row->arriving[k];
    std::function<void()> then;
    if (k == last) then = [this] { GeneralToolHint(0); };
    arrive(this->*slide.node, wait, 0.8f, at(slide.point), then);
  }
}
