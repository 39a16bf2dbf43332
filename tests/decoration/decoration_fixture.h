// A decoration screen opened headless, with a player who opens categories,
// picks designs and paints by touches aimed at the nodes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/SharedState.h"
#include "game/salon/HanddecorationView.h"
#include "game/salon/LegDecorationView.h"
#include "host/headless/harness.h"
#include "tests/support/family_fixture.h"

namespace decoration_test {

using engine::Node;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using D = DecorationScreen;

using family_test::near;

class DecorationTest : public family_test::FamilyTest<DecorationScreen>,
                       public ::testing::WithParamInterface<bool> {
 protected:
  bool leg() const { return GetParam(); }
  const DecorationData& data() const { return leg() ? kLegDecoration : kHandDecoration; }

  DecorationScreen* open() {
    h.stage().set_design_resolution({768, 1024});
    if (leg()) {
      h.stage().run_with_scene(LegDecorationView::createScene());
    } else {
      h.stage().run_with_scene(HanddecorationView::createScene());
    }
    screen = h.screen_as<DecorationScreen>();
    return screen;
  }
  // The buttons are up (the last leaves after 0.1 × count s, 0.8 s each).
  void wait_for_buttons() { h.advance(0.1 + 0.5 + 0.8 + 2 * kFrameSlack); }

  // ---- a player ---------------------------------------------------------------
  // Taps a category and waits until its thumbnails have popped in.
  void open_category(int category) {
    h.tap(world(screen->category_buttons[category - 1]));
    h.advance(0.4 + 1.0 + 2 * kFrameSlack);
  }
  // Taps design `item` and waits until the panel has closed.
  void pick(int item) {
    h.tap(world(screen->panel_thumbs[screen->deco_category - 1][item - 1]));
    h.advance(0.4 + 0.8 + 2 * kFrameSlack);
  }
  void choose(int category, int item) {
    open_category(category);
    pick(item);
  }
  // Where the finger goes (world) so that the brush's working point is on
  // `p` (the screen's space, which a top banner squashes).
  Vec2 finger_for(Vec2 p) const {
    return screen->to_world_space(p - Vec2{data().tip_offset.x, data().tip_offset.y});
  }
  Vec2 nail_point(int k) const {
    return {data().nail_points[k - 1].x, data().nail_points[k - 1].y};
  }
  // One stroke that dabs every nail once, then the release.
  void paint_all_nails() {
    h.touch_down(finger_for(nail_point(1)));
    for (int k = 1; k <= 5; ++k) h.touch_move(finger_for(nail_point(k)));
    h.touch_up(finger_for(nail_point(5)));
    h.advance(0.2 + 2 * kFrameSlack);
  }
};

inline std::string side_name(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Leg" : "Hand";
}

}  // namespace decoration_test
