// A drawing screen opened headless, with a player who can do each phase's
// work by touches aimed at the nodes' positions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/random.h"
#include "game/app/SharedState.h"
#include "game/tattoo/DrawingScreen.h"
#include "game/tattoo/Tatoo_Draw_Animal.h"
#include "game/tattoo/Tatoo_Draw_Butterfly.h"
#include "game/tattoo/Tatoo_Draw_Doll.h"
#include "game/tattoo/Tatoo_Draw_Fish.h"
#include "game/tattoo/Tatoo_Draw_Flower.h"
#include "host/headless/harness.h"
#include "tests/support/family_fixture.h"

namespace drawing_test {

using engine::Node;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
namespace ds = drawing_step;

inline constexpr float kNear = 0.01f;
inline constexpr const char* kNavigationSound = "particals sound 2_FINAL.mp3";
inline constexpr const char* kWhoosh = "general_tools_back_to_place.mp3";
// Where each tool works, from the finger (layer units).
inline constexpr Vec2 kPencilTip{35, 90};
inline constexpr Vec2 kScissorsTip{5, 30};
inline constexpr Vec2 kGlueTip{5, 90};

using family_test::near;

// One of the five screens, as the design menu opens it.
struct Category {
  const char* name;
  std::unique_ptr<engine::Scene> (*create)();
  const char* finishing_screen;
};

inline const Category kAnimal{"Animal", &Tatoo_Draw_Animal::createScene, "TAtooPartFinalAnimal"};
inline const Category kButterfly{"Butterfly", &Tatoo_Draw_Butterfly::createScene,
                                 "TAtooPartFinalButterfly"};
inline const Category kDoll{"Doll", &Tatoo_Draw_Doll::createScene, "TAtooPartFinalDoll"};
inline const Category kFish{"Fish", &Tatoo_Draw_Fish::createScene, "TAtooPartFinalFish"};
inline const Category kFlower{"Flower", &Tatoo_Draw_Flower::createScene, "TAtooPartFinalFlower"};

class DrawingTest : public family_test::FamilyTest<DrawingScreen> {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    engine::clear_scripted_random();
  }

  DrawingScreen* open(const Category& category = kAnimal, int design = 1) {
    SharedState::Select_Tatoo = design;
    h.stage().set_design_resolution({768, 1024});
    const bool replacing = h.scene() != nullptr;
    h.stage().run_with_scene(category.create());
    if (replacing) h.advance_frames(1);  // a second screen in one test replaces the first
    screen = h.screen_as<DrawingScreen>();
    EXPECT_NE(screen, nullptr) << category.name;
    return screen;
  }

  // ---- looking ------------------------------------------------------------------
  bool looping(const std::string& file) {
    for (const auto& call : h.audio().calls()) {
      if (call.method == "play_effect" && call.file == file && call.loop) return true;
    }
    return false;
  }
  int looping_plays(const std::string& file) {
    int n = 0;
    for (const auto& call : h.audio().calls()) {
      if (call.method == "play_effect" && call.file == file && call.loop) ++n;
    }
    return n;
  }
  engine::Sprite* dot(int k) const { return screen->trace_dots[k]; }
  engine::Sprite* design_picture() const { return screen->design_pictures[screen->design()]; }
  // The hint hand shows and is on its way from `from` to `to`.
  bool hint_between(Vec2 from, Vec2 to) const {
    const Vec2 p = screen->hint_hand->position();
    auto within = [](float v, float a, float b) {
      return v >= std::min(a, b) - kNear && v <= std::max(a, b) + kNear;
    };
    return screen->hint_hand->is_visible() && within(p.x, from.x, to.x) &&
           within(p.y, from.y, to.y);
  }
  // Where the finger goes for the held tool's working point to sit on `node`.
  Vec2 aim(const Node* node, Vec2 tip) const {
    return screen->to_world_space(node->position() - tip);
  }

  // ---- a player ---------------------------------------------------------------------
  void lay_paper() {
    h.touch_down(world(screen->paper_button));
    h.touch_move(world(screen->paper_zone));
    h.touch_up(world(screen->paper_zone));
    h.advance(1.0 + 0.7 + 2 * kFrameSlack);  // landed, the pencil's hint on
  }
  // Dots 1 to `upto` (the last one when 0), without lifting the finger.
  void trace_to(int upto = 0) {
    if (upto == 0) upto = screen->dot_count - 1;
    h.touch_down(world(screen->pencil_button));
    for (int k = 1; k <= upto; ++k) h.touch_move(aim(dot(k), kPencilTip));
  }
  void close_outline() {
    h.touch_move(aim(dot(1), kPencilTip));
    h.touch_up(aim(dot(1), kPencilTip));
    h.advance(0.1 + 0.5 + 2 * kFrameSlack);  // closed, the paper faded, the scissors' hint
  }
  void trace() {
    trace_to();
    close_outline();
  }
  void first_cut() {
    h.touch_down(world(screen->scissor_button));
    h.touch_move(aim(screen->cut_start_marker, kScissorsTip));
    h.touch_up(world(screen->scissors));
    h.advance(2.0 + kFrameSlack);
  }
  void tap_cut() {
    h.tap(world(screen->scissors));
    h.advance(2.0 + kFrameSlack);
  }
  void cut() {
    first_cut();
    for (int k = 2; k <= 4; ++k) tap_cut();
    h.advance(0.7 + kFrameSlack);  // the glue's hint
  }
  // Rubs up to `moves` moves (all it takes when 0) and lifts.
  void glue(int moves = 0) {
    h.touch_down(world(screen->glue_button));
    const Vec2 p = aim(design_picture(), kGlueTip);
    for (int i = 0; (moves == 0 || i < moves) && i < 400 && screen->step_no == ds::kGlueHeld; ++i) {
      h.touch_move(p);
    }
    h.touch_up(p);
  }
  void play_through() {
    h.advance(kFrameSlack);
    lay_paper();
    trace();
    cut();
    glue();
    h.advance(0.7 + 2 * kFrameSlack);  // Next in
  }
};

}  // namespace drawing_test
