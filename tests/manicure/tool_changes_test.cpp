// What leaves the tray at each change of tools, and the hint arrow's gesture
// for each tool as it is offered, on the way through the screen.
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "tests/manicure/manicure_fixture.h"

namespace manicure_test {
namespace {

using Panel = engine::Sprite* ManicureScreen::*;
using M = ManicureScreen;

// The screen's own tables give its points to a tenth of a unit, so a point
// may lie that far off the finer value here.
constexpr float kRounding = 0.05f;

enum Side { both, hand, foot };

// Where a tool is offered: step_no, and on the foot bath sub_step.
struct Offer {
  int step;
  int sub = 0;
  Side side = both;
  bool operator<(const Offer& o) const { return std::pair{step, sub} < std::pair{o.step, o.sub}; }
};

bool on_side(Side s, bool leg) { return s == both || (s == foot) == leg; }

// What has left the tray by the time the next tool is offered: every panel
// sinks to the tool panels' waiting line, x 670.8; the foot's salt bowl and
// spoon to their own.
struct Departure {
  Offer offer;
  const char* label;
  Panel node;
  Vec2 away;
};

constexpr Vec2 kPanelAway{670.799011f, -500};
#define PANEL(name) #name, &M::name

const Departure kDepartures[] = {
    {{5}, PANEL(clipper_panel), kPanelAway},
    {{9}, PANEL(file_panel), kPanelAway},
    {{15}, PANEL(cream_panel), kPanelAway},
    {{15}, PANEL(pusher_panel), kPanelAway},
    {{500, 2, foot}, PANEL(shampoo_panel), kPanelAway},
    {{500, 6, foot}, PANEL(salt_panel), {651.59906f, -500}},
    {{500, 6, foot}, PANEL(salt_panel_top), {651.59906f, -500}},
    {{500, 6, foot}, PANEL(spoon_tool), {683.998962f, -500}},
    {{23}, PANEL(shampoo_panel), kPanelAway},  // at the clock (the hand) or the salt (the foot)
    {{23, 0, foot}, PANEL(hydrogen_panel), kPanelAway},
    {{23}, PANEL(file_panel), kPanelAway},
    {{27}, PANEL(pusher_panel), kPanelAway},
    {{31}, PANEL(remover_panel), kPanelAway},
    {{35}, PANEL(shampoo_panel), kPanelAway},
    {{39}, PANEL(brush_panel), kPanelAway},
    {{43}, PANEL(pumice_panel), kPanelAway},
    {{49}, PANEL(scrub_panel), kPanelAway},
    {{49}, PANEL(scrub_brush_panel), kPanelAway},
    {{57}, PANEL(wax_panel), kPanelAway},
    {{57}, PANEL(wax_tool_panel), kPanelAway},
    {{71}, PANEL(massage_panel), kPanelAway},
    {{71}, PANEL(massage_brush_panel), kPanelAway},
};

class ToolChanges : public BothScreens {
 protected:
  // Follows the tray every frame, keeping its lowest point since the last look.
  void watch_tray() {
    auto* watcher = h.scene()->add_child(std::make_unique<engine::Node>());
    watcher->schedule("tray",
                      [this](float) {
                        const Vec2 at = screen->tool_tray->position();
                        if (at.y < lowest_.y) lowest_ = at;
                      },
                      {});
  }
  Vec2 take_lowest() { return std::exchange(lowest_, {0, std::numeric_limits<float>::max()}); }

  Offer offered() const {
    return {screen->step_no, screen->step_no == ms::hold_step ? screen->sub_step : 0};
  }

 private:
  Vec2 lowest_{0, std::numeric_limits<float>::max()};
};

// Catches a leaving move dropped or sent elsewhere: the next tool still
// comes where it should, so only the places left behind show it. The tray
// sinks to (666, -500) as its panels do, and rises with the next ones.
TEST_P(ToolChanges, TrayAndPanelsLeaveToTheirWaitingPoints) {
  open(leg());
  watch_tray();
  std::set<Offer> met;
  on_arrival = [&] {
    const Offer now = offered();
    const Vec2 lowest = take_lowest();
    bool left = false;
    for (const Departure& d : kDepartures) {
      if (d.offer.step != now.step || d.offer.sub != now.sub || !on_side(d.offer.side, leg())) {
        continue;
      }
      SCOPED_TRACE(d.label);
      left = true;
      met.insert(d.offer);
      const Vec2 at = (screen->*d.node)->position();
      EXPECT_TRUE(near(at, d.away, kRounding))
          << "offered at " << now.step << "/" << now.sub << ": " << at.x << ", " << at.y;
    }
    if (left) {
      EXPECT_TRUE(near(lowest, {665.999023f, -500}, kRounding))
          << "the tray before " << now.step << "/" << now.sub << " went down to " << lowest.x
          << ", " << lowest.y;
    }
  };
  play_to(ms::kFinished);
  for (const Departure& d : kDepartures) {
    if (on_side(d.offer.side, leg())) {
      EXPECT_TRUE(met.count(d.offer)) << d.label << " never met";
    }
  }
}

// The arrow's gesture: over the tray, to an end point and back, or along a
// path over the limb, to a first and a second point, then back to the start.
struct Gesture {
  Offer offer;
  bool path;
  Vec2 start, end, second;  // `second`: the path's only
};

constexpr Vec2 kTrayFrom{527.999084f, 136.112854f}, kTrayTo{547.199097f, 136.112854f};
constexpr Vec2 kLowFrom{527.999084f, 102.760773f}, kLowTo{547.199097f, 102.760773f};
constexpr Vec2 kPathFrom{626.399048f, 93.746666f};
constexpr Vec2 kPathTo{191.999283f, 872.563232f}, kPathThen{189.599274f, 347.943756f};

const Gesture kGestures[] = {
    {{1}, false, kTrayFrom, kTrayTo, {}},
    {{5}, false, kTrayFrom, kTrayTo, {}},
    {{9}, false, kLowFrom, kLowTo, {}},
    {{11}, false, {640.598999f, 34.253811f}, {633.598999f, 34.253811f}, {}},  // the squeeze's
    {{17}, false, kTrayFrom, kTrayTo, {}},
    {{500, 2, foot}, false, {587.999084f, 300.169128f}, {607.199097f, 300.169128f}, {}},
    {{500, 6, foot}, false, kTrayFrom, kTrayTo, {}},
    {{23}, false, kTrayFrom, kTrayTo, {}},
    {{27}, false, kTrayFrom, kTrayTo, {}},
    {{31}, false, kTrayFrom, kTrayTo, {}},
    {{35}, false, kTrayFrom, kTrayTo, {}},
    {{39}, false, kTrayFrom, kTrayTo, {}},
    {{43}, false, kLowFrom, kLowTo, {}},
    {{45}, true, kPathFrom, kPathTo, kPathThen},  // the squeeze's
    {{49}, true, kPathFrom, kPathTo, kPathThen},
    {{53}, false, {527.999084f, 166.112854f}, {547.199097f, 166.112854f}, {}},
    {{57, 0, hand}, true, kPathFrom, kPathTo, kPathThen},
    {{57, 0, foot}, true, kPathFrom, {428.399139f, 639.999939f}, {428.399139f, 433.577515f}},
    {{61}, true, kPathFrom, kPathTo, kPathThen},
    {{65}, false, kLowFrom, kLowTo, {}},
    {{67}, true, kPathFrom, kPathTo, kPathThen},  // the squeeze's
    {{71}, true, kPathFrom, kPathTo, kPathThen},
};

// Catches an arrow point moved or a gesture swapped: the player's touches
// aim at the tools, not at the arrow, so only the arrow itself shows it.
// Each offered tool is watched for a whole gesture (1.9 s over the tray,
// 1.7 s along a path), and the arrow stands turned by -90 throughout.
TEST_P(ToolChanges, ArrowPointsAtEachOfferedTool) {
  open(leg());
  std::set<Offer> met;
  on_arrival = [&] {
    const Offer now = offered();
    const Gesture* g = nullptr;
    for (const Gesture& row : kGestures) {
      if (row.offer.step == now.step && row.offer.sub == now.sub && on_side(row.offer.side, leg()))
        g = &row;
    }
    if (!g) return;
    SCOPED_TRACE("offered at " + std::to_string(now.step) + "/" + std::to_string(now.sub));
    met.insert(g->offer);
    std::vector<Vec2> seen;
    bool shown = false;
    int unturned = 0;  // frames not at -90
    for (int f = 0; f < 120; ++f) {
      h.advance_frames(1);
      seen.push_back(screen->hint_hand->position());
      shown = shown || screen->hint_hand->is_visible();
      if (screen->hint_hand->rotation() != -90) ++unturned;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(unturned, 0);
    auto closest = [&](Vec2 p) {
      float best = std::numeric_limits<float>::max();
      for (Vec2 s : seen) best = std::min(best, std::hypot(s.x - p.x, s.y - p.y));
      return best;
    };
    EXPECT_LE(closest(g->start), kRounding) << "start";
    EXPECT_LE(closest(g->end), kRounding) << "end";
    if (g->path) {
      EXPECT_LE(closest(g->second), kRounding) << "second point";
    }
  };
  play_to(ms::kFinished);
  for (const Gesture& g : kGestures) {
    if (on_side(g.offer.side, leg())) {
      EXPECT_TRUE(met.count(g.offer)) << "never offered: " << g.offer.step << "/" << g.offer.sub;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Manicure, ToolChanges, ::testing::Bool(), side_name);

}  // namespace
}  // namespace manicure_test
