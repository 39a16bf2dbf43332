// The next tool's arrival for each arrival value (ToolsCome).
#include "game/salon/TreatmentScreen.h"
#include "game/salon/treatment_common.h"

using namespace treatment_parts;
using namespace treatment_step;

// ============================================================================
// Arrivals
// ============================================================================

namespace {

using T = TreatmentScreen;
using Change = ToolArrival<TreatmentScreen>;

// Below the screen. Rows that swap tools send the tray here with the old tool and list it again
// under .arriving, so it returns with the new one. The zoom tray uses the same two places.
constexpr Place kTrayAway{666.0f, -500};
constexpr Place kTray = SalonScreen::kTrayInSight;
// For the rows whose bar moves alike on the hand and the leg; the easing flag keeps its default
// here.
constexpr Change::BarMove kBarBackIn{.wait = 0.5f, .seconds = 0.5f};

// The tool changes, one for each arrival value; the hand and the leg differ
// in a few places and in the bar's easing at the rash spray and bandages.
std::array<Change, 10> arrivals(const TreatmentData& d) {
  // Same timing as kBarBackIn, but the easing comes from the data. Only the rash spray and bandage
  // rows use it, so a change to the flag touches no other arrival.
  const Change::BarMove early_bar{.wait = 0.5f, .seconds = 0.5f, .back_out = d.early_bar_back_out};
  return {{
      {.answers = kStart,
       .next = kBottlePanel,
       .arriving = {{{&T::tool_tray, kTray},
                     {&T::bottle_panel, Place{699.6f, 192.0f}},
                     {&T::cotton_panel, Place{622.8f, 130.7f}}}},
       .whooshes = {0.7f, -1}},
      {.answers = kRashSprayComes,
       .next = kRashSpray,
       .leaving = {{{&T::tool_tray, kTrayAway},
                    {&T::bottle_panel, Place{699.6f, -500}},
                    {&T::cotton_panel, Place{622.8f, -500}}}},
       .wait = 0.5f,
       .arriving = {{{&T::tool_tray, kTray}, {&T::rash_spray_panel, Place{682.8f, 193.8f}}}},
       .bar = {early_bar},
       .whooshes = {0.3f, 1}},
      {.answers = kBandagesCome,
       .next = kBandage,
       .leaving = {{{&T::tool_tray, kTrayAway}, {&T::rash_spray_panel, Place{682.8f, -500}}}},
       .wait = 0.5f,
       .arriving = {{{&T::tool_tray, kTray}, {&T::first_bandage, kBandageOnTray}}},
       .bar = {early_bar},
       .whooshes = {0.3f, 1}},
      {.answers = kIceComes,
       .next = kIce,
       .leaving = {{{&T::tool_tray, kTrayAway}}},
       .wait = 0.5f,
       .arriving = {{{&T::tool_tray, kTray}, {&T::ice_panel, Place{675.6f, 133.4f}}}},
       .bar = {kBarBackIn},
       .whooshes = {0.3f, 1}},
      {.answers = kSyringeComes,
       .next = kSyringe,
       .leaving = {{{&T::tool_tray, kTrayAway}, {&T::ice_panel, Place{682.8f, -500}}}},
       .wait = 0.5f,
       .arriving = {{{&T::tool_tray, kTray}, {&T::syringe_panel, Place{663.6f, 141.5f}}}},
       .bar = {kBarBackIn},
       .whooshes = {0.3f, 1}},
      // The tray stays below the screen while the magnifier is used.
      {.answers = kMagnifierComes,
       .next = kMagnifier,
       .leaving = {{{&T::tool_tray, kTrayAway}, {&T::syringe_panel, Place{682.8f, -500}}}},
       .wait = 0.5f,
       .arriving = {{{&T::magnifier_panel, d.magnifier_home}}},
       .whooshes = {0.3f, 1}},
      {.answers = kZoomOpened,
       .next = kGermSpray,
       .arriving =
           {{{.node = &T::zoom_tray, .to = kTray, .show_first = true},
             {.node = &T::germ_spray_panel, .to = Place{674.4f, 207.3f}, .show_first = true}}},
       .bar = {{{.seconds = 0.5f}}},
       .whooshes = {0.5f, -1},
       .raise_bar = true},
      {.answers = kCreamComes,
       .next = kCream,
       .leaving = {{{&T::zoom_tray, kTrayAway},
                    {.node = &T::germ_spray_panel, .to = Place{682.8f, -500}, .hide_after = true}}},
       .wait = 0.5f,
       .arriving = {{{&T::zoom_tray, kTray}, {&T::cream_panel, Place{663.6f, 141.5f, 0, -10}}}},
       .bar = {kBarBackIn},
       .whooshes = {0.3f, 1},
       .raise_bar = true},
      {.answers = kXrayComes,
       .next = kXray,
       .arriving = {{{&T::xray_panel, d.xray_home}}},
       .whooshes = {0.5f, -1}},
      {.answers = kPlasterComes,
       .next = kPlasterPanel,
       .arriving = {{{&T::tool_tray, kTray}, {&T::plaster_panel, Place{680.6f, 192.0f, 0, -40}}}},
       .whooshes = {0.7f, -1}},
  }};
}

}  // namespace

// Looks up the row whose .answers equals step_no and hands it to bring_tools, with HintManage as
// the follow-up. The .next values are the waiting values HintManage tests, so a new row needs a
// matching hint there if the player is to be shown one. With step_no at kIceComes, for example,
// the row sends the tray and the bandages' successor on: the tray leaves, then returns with the
// ice panel at (675.6, 133.4), and the next value is kIce.
void TreatmentScreen::ToolsCome(float) {
  for (const Change& row : arrivals(data_)) {
    // The first match ends the search, so one call brings at most one change even if step_no moves
    // on meanwhile. The row lives in the temporary array that arrivals returned and dies with this
    // call; anything that runs later, such as a delayed action, must hold copies of its fields and
    // not a reference to it.
    if (row.answers == step_no) return bring_tools(*this, row, &TreatmentScreen::HintManage);
  }
  // a waiting or busy value: nothing arrives
}
