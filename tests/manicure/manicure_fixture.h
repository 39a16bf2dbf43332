// A manicure or pedicure screen opened headless, with a player who does each
// tool's work by touches aimed at the nodes' positions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio.h"
#include "game/app/SharedState.h"
#include "game/salon/HandManicure.h"
#include "game/salon/LegPedicure.h"
#include "host/headless/harness.h"
#include "tests/support/family_fixture.h"

namespace manicure_test {

using engine::Node;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
namespace ms = manicure_step;
namespace bs = bath_step;

inline constexpr float kNear = 0.01f;
inline constexpr int kEnoughMoves = 400;  // more than any target needs (119)

using family_test::near;

class ManicureTest : public family_test::FamilyTest<ManicureScreen> {
 protected:
  ManicureScreen* open(bool leg) {
    h.stage().set_design_resolution({768, 1024});
    if (leg) {
      h.stage().run_with_scene(LegPedicure::createScene());
    } else {
      h.stage().run_with_scene(HandManicure::createScene());
    }
    screen = h.screen_as<ManicureScreen>();
    return screen;
  }

  // ---- looking ---------------------------------------------------------------
  // Where the finger goes for a tool whose probe sits `tip` (design units)
  // from it to reach `node`; the offset follows the layer's squash.
  Vec2 finger_for(const Node* node, Vec2 tip) const {
    return world(node) - Vec2{tip.x * screen->scale_x(), tip.y * screen->scale_y()};
  }
  float bar() const { return screen->progress_fill->percentage(); }

  // ---- a player ------------------------------------------------------------------
  // Waits out a tool change: the bar leaves (0.8 s), the next panel comes (1.3 s).
  void wait_for_next_tool() { h.advance(0.8 + 1.3 + 3 * kFrameSlack); }
  // Keeps the held tool's probe (`tip` from the finger) on `target` until
  // `done` says the target is finished.
  void rub_on(const Node* target, Vec2 tip, const std::function<bool()>& done) {
    for (int i = 0; i < kEnoughMoves && !done(); ++i) h.touch_move(finger_for(target, tip));
  }
  static std::function<bool()> parked(const Node* node) {
    return [node] { return node->position() == SalonScreen::kParked; };
  }
  std::function<bool()> step_left(int held) {
    return [this, held] { return screen->step_no != held; };
  }

  void cut_nails() {
    for (int k = 0; k < 5; ++k) {
      h.touch_down(world(screen->clipper_panel));
      h.touch_move(finger_for(screen->long_nails[k], {-15, 60}));
      h.touch_up(world(screen->long_nails[k]));
      h.advance(0.9 + 2 * kFrameSlack);
    }
    wait_for_next_tool();
  }
  // File, pusher, nail brush and pumice: every nail in one hold.
  void rub_nails(Node* panel, Vec2 tip, bool spreads) {
    h.touch_down(world(panel));
    for (int i = 0; i < 5; ++i) {
      const Node* target =
          spreads ? static_cast<Node*>(screen->cuticle_spreads[i]) : screen->rub_spots[i];
      rub_on(target, tip, parked(target));
    }
    h.touch_up({384, 512});
    h.advance(0.5 + 2 * kFrameSlack);
    wait_for_next_tool();
  }
  void squeeze(Node* panel) {
    h.tap(world(panel));
    h.advance(0.8 + 2 * kFrameSlack);
    arrived();  // the loaded tool
  }
  void spread_cream() {
    squeeze(screen->pusher_panel);
    h.touch_down(world(screen->pusher_tool));
    for (int i = 0; i < 5; ++i) {
      rub_on(screen->nail_creams[i], {-30, 130},
             [this, i] { return screen->rub_spots[i]->opacity() == 254; });
    }
    h.touch_up({384, 512});
    h.advance(0.5 + 2 * kFrameSlack);
    h.advance(0.8 + 1.3 + 3 * kFrameSlack);  // the mid-game Next slides in
  }
  // Holds the bottle (or spoon) and brings its probe onto the arrow over the bowl.
  void pour(Node* handle, Vec2 tip) {
    h.touch_down(world(handle));
    h.touch_move(finger_for(screen->hint_hand, tip));
    h.touch_up({384, 512});
  }
  void soak() {
    h.tap(world(screen->mid_next_button));
    h.advance(0.2 + 1.3 + 2 * kFrameSlack);
    arrived();  // the shampoo
    pour(screen->shampoo_panel, {-15, 70});
    h.advance(1.6 + 0.8 + 2 * kFrameSlack);
    if (screen->data().has_salt_and_hydrogen) {
      h.advance(1.3 + kFrameSlack);
      arrived();  // the salt spoon
      for (int k = 0; k < bs::salt_spoonfuls; ++k) {
        pour(screen->spoon_tool, {-30, -20});
        h.advance(1.8 + 0.3 + 2 * kFrameSlack);
      }
      h.advance(0.8 + 1.3 + 2 * kFrameSlack);
      arrived();  // the hydrogen
      pour(screen->hydrogen_panel, {-15, 70});
      h.advance(1.6 + 0.8 + 2 * kFrameSlack);
    }
    h.advance(4.2 + 1.0 + 1.3 + 3 * kFrameSlack);  // clock, close, the pusher comes
  }
  void remove_cuticles() {
    for (int i = 0; i < 5; ++i) {
      h.touch_down(world(screen->remover_panel));
      h.touch_move(finger_for(screen->cuticle_bits[i], {-40, 150}));
      h.touch_up({384, 512});
      h.advance(0.9 + 0.5 + 2 * kFrameSlack);
    }
    wait_for_next_tool();
  }
  void drop_shampoo() {
    for (int i = 0; i < 5; ++i) {
      h.touch_down(world(screen->shampoo_panel));
      h.touch_move(finger_for(screen->cuticle_spreads[i], {-15, 70}));
      h.touch_up({384, 512});
      h.advance(1.6 + 0.5 + 2 * kFrameSlack);
    }
    wait_for_next_tool();
  }
  // A tool that works the whole limb, from `handle`, until the step moves on.
  void rub_limb(Node* handle, Vec2 tip, float home_seconds) {
    h.touch_down(world(handle));
    rub_on(screen->limb_spot, tip, step_left(screen->step_no));
    h.touch_up({384, 512});
    h.advance(home_seconds + 2 * kFrameSlack);
  }
  void wax() {
    for (int i = 0; i < screen->data().wax_count; ++i) {
      h.touch_down(world(screen->wax_tool_panel));
      h.touch_move(finger_for(screen->rub_spots[i], {30, -30}));
      h.touch_up({384, 512});
      h.advance(1.5 + 2 * kFrameSlack);
    }
    h.advance(0.8 + 1.3 + 2 * kFrameSlack);
  }
  void shower() {
    h.touch_down(world(screen->shower_tool));
    for (int i = 0; i < screen->data().wax_count; ++i) {
      rub_on(screen->wax_strips[i], {-15, 10}, parked(screen->wax_strips[i]));
    }
    h.touch_up({384, 512});
    h.advance(0.6 + 0.8 + 0.8 + 3 * kFrameSlack);  // away, bar out, the towel comes
  }
  // Run by play_to each time the next tool (or a Next button) has arrived,
  // a squeezed tool and the foot bath's spoon and bottle included, so that a
  // test can look at the screen as the player finds it.
  std::function<void()> on_arrival;
  void arrived() {
    if (on_arrival) on_arrival();
  }
  void play_to(int step) {
    h.advance(1.3 + 2 * kFrameSlack);  // the clipper comes
    arrived();
    if (step == ms::kClipper) return;
    cut_nails();
    arrived();
    if (step == ms::kFile) return;
    rub_nails(screen->file_panel, {-20, 150}, false);
    arrived();
    if (step == ms::kCreamPanel) return;
    spread_cream();
    arrived();
    if (step == ms::kMidNext) return;
    soak();
    arrived();
    if (step == ms::kPusher) return;
    rub_nails(screen->pusher_panel, {-30, 130}, false);
    arrived();
    if (step == ms::kRemover) return;
    remove_cuticles();
    arrived();
    if (step == ms::kDrops) return;
    drop_shampoo();
    arrived();
    if (step == ms::kBrush) return;
    rub_nails(screen->brush_panel, {-20, 9}, true);
    arrived();
    rub_nails(screen->pumice_panel, {-20, 9}, false);
    arrived();
    squeeze(screen->scrub_brush_panel);
    rub_limb(screen->scrub_brush_tool, {-30, 130}, 0.5f);
    wait_for_next_tool();
    arrived();
    rub_limb(screen->rub_hand_tool, {-30, 10}, 1.0f);
    h.advance(0.8 + 0.8 + 2 * kFrameSlack);  // the wax comes at once
    arrived();
    if (step == ms::kWax) return;
    wax();
    arrived();
    shower();
    arrived();
    rub_limb(screen->towel_tool, {35, 10}, 1.0f);
    wait_for_next_tool();
    arrived();
    squeeze(screen->massage_brush_panel);
    rub_limb(screen->massage_brush_tool, {-30, 130}, 0.5f);
    wait_for_next_tool();
    arrived();
    rub_limb(screen->rub_hand_tool, {-30, 10}, 1.0f);
    h.advance(0.5 + 2 * kFrameSlack);  // Next slides in
    arrived();
  }
};

// Runs a test body on the hand and on the foot.
class BothScreens : public ManicureTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool leg() const { return GetParam(); }
};

inline std::string side_name(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Foot" : "Hand";
}

}  // namespace manicure_test
