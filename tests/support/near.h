// One closeness rule for the tests' points (positions, anchors, scales):
// each axis within `tolerance`, the bound itself included.
#pragma once

#include <cmath>

#include "engine/geometry.h"

namespace test_support {

inline bool near(engine::Vec2 a, engine::Vec2 b, float tolerance = 0.01f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

}  // namespace test_support
