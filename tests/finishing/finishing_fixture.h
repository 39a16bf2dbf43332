// A finishing screen opened headless for a chosen family, body part and
// design, with a player who does each phase by touches aimed at the nodes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/random.h"
#include "game/app/SharedState.h"
#include "game/tattoo/TAtooPartFinalAnimal.h"
#include "game/tattoo/TAtooPartFinalButterfly.h"
#include "game/tattoo/TAtooPartFinalDoll.h"
#include "host/headless/harness.h"
#include "tests/support/family_fixture.h"

namespace finishing_test {

using engine::Node;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
namespace fs = finishing_step;

enum class Family { animal, butterfly, doll };

inline const char* family_name(Family f) {
  switch (f) {
    case Family::animal: return "Animal";
    case Family::butterfly: return "Butterfly";
    case Family::doll: return "Doll";
  }
  return "?";
}

inline const FinishingData& family_data(Family f) {
  switch (f) {
    case Family::animal: return kAnimalFinishing;
    case Family::butterfly: return kButterflyFinishing;
    case Family::doll: return kDollFinishing;
  }
  return kAnimalFinishing;
}

using family_test::near;

// The tools' working points from the finger, in the screen's own space.
inline constexpr Vec2 kTowelTip{35, 10};
inline constexpr Vec2 kNeedleTip{180, -90};

class FinishingTest : public family_test::FamilyTest<FinishingScreen> {
 protected:
  FinishingScreen* open(Family f, int body_part = 1, int design = 1) {
    SharedState::Select_bodyPart = body_part;
    SharedState::Select_Tatoo = design;
    h.stage().set_design_resolution({768, 1024});
    std::unique_ptr<engine::Scene> scene;
    switch (f) {
      case Family::animal: scene = TAtooPartFinalAnimal::createScene(); break;
      case Family::butterfly: scene = TAtooPartFinalButterfly::createScene(); break;
      case Family::doll: scene = TAtooPartFinalDoll::createScene(); break;
    }
    return show(std::move(scene));
  }
  // Runs `scene`, or replaces the running one: a table test opens one screen
  // after another, and a replacement takes a frame.
  FinishingScreen* show(std::unique_ptr<engine::Scene> scene) {
    if (h.scene()) {
      h.stage().replace_scene(std::move(scene));
      h.advance_frames(1);
    } else {
      h.stage().run_with_scene(std::move(scene));
    }
    screen = h.screen_as<FinishingScreen>();
    return screen;
  }

  // ---- looking ----------------------------------------------------------------
  // Where the finger goes so that the held tool's working point lands on `target`.
  Vec2 aim(const Node* target, Vec2 tip) const {
    return screen->to_world_space(target->position() - tip);
  }
  engine::Sprite* thumb() const { return screen->transfer_thumb[screen->design()]; }
  engine::Sprite* outline() const { return screen->design_outline[screen->design()]; }
  float bar() const { return screen->progress_fill->percentage(); }
  const FinishingData::Design& kit() const {
    return screen->data().designs[screen->design() - 1];
  }

  // ---- a player ------------------------------------------------------------------
  void wait_for_thumb() { h.advance(0.7 + 2 * kFrameSlack); }
  // Drags the thumbnail onto the marker and waits for the towel.
  void transfer() {
    h.touch_down(world(thumb()));
    h.touch_move(world(screen->target_marker));
    h.touch_up(world(screen->target_marker));
    h.advance(0.3 + 0.7 + 3 * kFrameSlack);
  }
  // `moves` rubbing moves over the thumbnail (alternating a little so that
  // each is a real move); stops early when the phase ends.
  void rub_moves(int moves) {
    for (int i = 0; i < moves && screen->step_no == fs::kRubbing; ++i) {
      h.touch_move(aim(thumb(), kTowelTip) + Vec2{static_cast<float>(i % 2), 0});
    }
  }
  // Rubs the thumbnail away and waits for the tattoo machine.
  void rub() {
    h.touch_down(world(screen->towel_button));
    rub_moves(400);
    h.touch_up(world(screen->towel_button));
    h.advance(0.5 + 0.7 + 4 * kFrameSlack);
  }
  void ink_dot(int k) { h.touch_move(aim(screen->trace_dots[k], kNeedleTip)); }
  // Inks every dot and waits for the colouring.
  void ink() {
    h.touch_down(world(screen->needle_button));
    for (int k = 1; k < screen->dot_count; ++k) ink_dot(k);
    h.touch_up(world(screen->needle_button));
    h.advance(0.5 + 0.9 + 1.0 + 5 * kFrameSlack);
  }
  void colour(int part, int box) {
    h.tap(world(screen->part_buttons[part]));
    h.tap(world(screen->colour_boxes[box]));
  }
  // Gives every part its target colour.
  void colour_all() {
    for (int i = 1; i <= screen->part_count; ++i) colour(i, kit().targets[i - 1]);
  }
  void reach_colouring() {
    wait_for_thumb();
    transfer();
    rub();
    ink();
  }
};

// One family on one body part with one design.
struct Pick {
  Family family;
  int body_part;
  int design;
};

inline std::string pick_name(const ::testing::TestParamInfo<Pick>& info) {
  return std::string(family_name(info.param.family)) + "_Body" +
         std::to_string(info.param.body_part) + "_Design" + std::to_string(info.param.design);
}

}  // namespace finishing_test
