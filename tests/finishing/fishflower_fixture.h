// The fish and flower finishing screens opened headless, played by the
// finishing tests' player (tests/finishing/finishing_fixture.h).
#pragma once

#include <string>
#include <vector>

#include "game/tattoo/TAtooPartFinalFish.h"
#include "game/tattoo/TAtooPartFinalFlower.h"
#include "tests/finishing/finishing_fixture.h"

namespace fishflower_test {

using engine::Vec2;
using finishing_test::near;
using harness::kFrameSlack;
namespace fs = finishing_step;

// Opens a fish or flower finishing screen for a chosen body part and design, leaving the playing
// to the inherited player, and lists the picks that parameterized suites run over and are named
// by.
enum class Kind { fish, flower };

inline const char* kind_name(Kind k) { return k == Kind::fish ? "Fish" : "Flower"; }

class FishFlowerTest : public finishing_test::FinishingTest {
 protected:
  // Hides the base class's open for the other families, so a test here that wants one must call
  // FinishingTest::open by name.
  FinishingScreen* open(Kind k, int body_part = 1, int design = 1) {
    // createScene takes no arguments, so the choice is passed through these globals and must be
    // set before it runs.
    SharedState::Select_bodyPart = body_part;
    SharedState::Select_Tatoo = design;
    h.stage().set_design_resolution({768, 1024});
    auto scene =
        k == Kind::fish ? TAtooPartFinalFish::createScene() : TAtooPartFinalFlower::createScene();
    return show(std::move(scene));
  }
};

// One family on one body part with one design.
struct Pick {
  Kind kind;
  // Both numbers count from 1, so table lookups subtract 1.
  int body_part;
  int design;
};

// GoogleTest needs unique names of letters, digits and underscores; flower, body part 2, design 5
// gives Flower_Body2_Design5.
inline std::string pick_name(const ::testing::TestParamInfo<Pick>& info) {
  return std::string(kind_name(info.param.kind)) + "_Body" + std::to_string(info.param.body_part) +
         "_Design" + std::to_string(info.param.design);
}

// Yields 2 x 4 x 5 = 40 picks, design changing fastest.
inline std::vector<Pick> every_pick() {
  std::vector<Pick> picks;
  for (Kind k : {Kind::fish, Kind::flower}) {
    for (int body = 1; body <= 4; ++body) {
      for (int design = 1; design <= 5; ++design) picks.push_back({k, body, design});
    }
  }
  return picks;
}

}  // namespace fishflower_test
