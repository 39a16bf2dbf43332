// A treatment screen opened headless, with a player who can do each tool's
// work by touches aimed at the nodes' positions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/random.h"
#include "game/app/SharedState.h"
#include "game/salon/Hand_Treatment.h"
#include "game/salon/Leg_Treatment.h"
#include "host/headless/harness.h"
#include "tests/support/family_fixture.h"

namespace salon_test {

using engine::Node;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
namespace st = treatment_step;

inline constexpr float kNear = 0.01f;

using family_test::near;

class TreatmentTest : public family_test::FamilyTest<TreatmentScreen> {
 protected:
  TreatmentScreen* open(bool leg) {
    h.stage().set_design_resolution({768, 1024});
    if (leg) {
      h.stage().run_with_scene(Leg_Treatment::createScene());
    } else {
      h.stage().run_with_scene(Hand_Treatment::createScene());
    }
    screen = h.screen_as<TreatmentScreen>();
    return screen;
  }

  // ---- a player ------------------------------------------------------------------
  // Waits out the first arrival: tray, bottle and cotton in place.
  void wait_for_first_tools() { h.advance(0.1 + 0.8 + 2 * kFrameSlack); }
  void pour() {
    h.tap(world(screen->bottle_panel));
    h.advance(0.3 + 2 * kFrameSlack);  // the hint arms the bottle
    h.tap(world(screen->bottle_use));
    h.advance(1.0 + 2 * kFrameSlack);  // the pour animation, then the cotton's turn
  }
  void use_cotton() {
    h.touch_down(world(screen->cotton_panel));
    for (Node* wound : screen->wounds) {
      const Vec2 p = world(wound);
      for (int i = 0; i < 300 && wound->position() != TreatmentScreen::kParked; ++i) {
        h.touch_move(p);
      }
    }
    h.touch_up(world(screen->cotton_panel));
    h.advance(0.3 + 0.8 + 1.3 + 3 * kFrameSlack);  // home, bar out, the rash spray in
  }
  // The probe sits 60 above and 8 left of the finger.
  void spray_rash(int k) {
    h.touch_down(world(screen->rash_spray_panel));
    h.touch_move(world(screen->rashes[k - 1]) + Vec2{8, -60});
    h.touch_up(world(screen->rashes[k - 1]));
    h.advance(1.2 + 0.5 + 2 * kFrameSlack);
  }
  void spray_rashes() {
    for (int k = 1; k <= 4; ++k) spray_rash(k);
    h.advance(0.3 + 1.3 + 2 * kFrameSlack);  // the bandages come
  }
  void lay_bandage(int k) {
    h.touch_down(world(screen->bandages[screen->spot_count - 1]));
    h.touch_move(world(screen->cuts[k - 1]));
    h.touch_up(world(screen->cuts[k - 1]));
    h.advance(1.9 + 0.8 + 2 * kFrameSlack);
  }
  void lay_bandages() {
    for (int k = 1; k <= 5; ++k) lay_bandage(k);
    h.advance(2.0 - 0.8 + 1.3 + 2 * kFrameSlack);  // the ice comes
  }
  void use_ice() {
    h.touch_down(world(screen->ice_panel));
    const Vec2 p = world(screen->bruise);
    for (int i = 0; i < 300 && screen->step_no == st::kIceHeld; ++i) h.touch_move(p);
    h.touch_up(p);
    h.advance(0.3 + 0.8 + 1.3 + 3 * kFrameSlack);
  }
  // The probe sits 120 above and 8 left of the finger.
  void inject() {
    h.touch_down(world(screen->syringe_panel));
    h.touch_move(world(screen->target_marker[0]) + Vec2{8, -120});
    h.touch_up(world(screen->target_marker[0]));
    h.advance(2.1 + 0.8 + 1.3 + 3 * kFrameSlack);
  }
  void lay_magnifier() {
    h.touch_down(world(screen->magnifier_panel));
    h.touch_move(world(screen->tool_tip));
    h.touch_up(world(screen->tool_tip));
    h.advance(0.8 + 0.8 + 2 * kFrameSlack);  // zoomed view open, germ spray in
  }
  // The probe sits 80 above and 60 left of the finger.
  void kill_germs() {
    h.touch_down(world(screen->germ_spray_panel));
    for (Node* germ : screen->germs) {
      for (int i = 0; i < 100 && germ->opacity() > 0; ++i) {
        h.touch_move(world(germ) + Vec2{60, -80});
      }
    }
    h.touch_up(world(screen->germ_spray_use));
    h.advance(0.3 + 0.8 + 1.3 + 3 * kFrameSlack);
  }
  void apply_cream() {
    h.touch_down(world(screen->cream_panel));
    h.touch_move(world(screen->cream_drop));
    h.touch_up(world(screen->cream_drop));
    h.advance(4.5 + 0.8 + 0.5 + 0.8 + 4 * kFrameSlack);  // through to the X-ray's arrival
  }
  void lay_xray() {
    Node* target = screen->data().xray_aims_at_tip ? static_cast<Node*>(screen->tool_tip)
                                                   : screen->target_marker[0];
    h.touch_down(world(screen->xray_panel));
    const Vec2 p = world(target);
    h.touch_move(p);
    h.touch_up(p);
    h.advance(0.8 + 2 * kFrameSlack);  // the pop-up is open
  }
  void place_object(int k) {
    h.touch_down(world(screen->pop_objects[k - 1]));
    const Vec2 p = world(screen->target_marker[0]);
    h.touch_move(p);
    h.touch_up(p);
    h.advance(0.9 + 2 * kFrameSlack);
  }
  void place_objects() {
    for (int k = 1; k <= 3; ++k) place_object(k);
    h.advance(1.0 + 0.8 + 2 * kFrameSlack);  // pop-up closed, plaster in
  }
  void lay_plaster() {
    h.touch_down(world(screen->plaster_panel));
    h.touch_move(world(screen->tool_tip));
    h.touch_up(world(screen->tool_tip));
    h.advance(0.5 + 2 * kFrameSlack);
  }
  void tap_plaster_twice() {
    h.tap(world(screen->plaster_use));
    h.tap(world(screen->plaster_use));
    h.advance(4.1 + 1.0 + 0.5 + 3 * kFrameSlack);  // clock, finale, Next in
  }
  // Every tool from the start to the finale.
  void play_through() {
    wait_for_first_tools();
    pour();
    use_cotton();
    spray_rashes();
    lay_bandages();
    use_ice();
    inject();
    lay_magnifier();
    kill_germs();
    apply_cream();
    lay_xray();
    place_objects();
    lay_plaster();
    tap_plaster_twice();
  }
};

// Runs a test body on the hand and on the leg.
class BothTreatments : public TreatmentTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool leg() const { return GetParam(); }
  const TreatmentData& data() const { return leg() ? kLegTreatment : kHandTreatment; }
};

inline std::string side_name(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Leg" : "Hand";
}

}  // namespace salon_test
