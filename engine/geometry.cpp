#include "engine/geometry.h"

#include <algorithm>
#include <utility>

namespace engine {

Rect Affine::apply(const Rect& r) const {
  // Each corner is (a·x + c·y) + tx. Rounded addition never decreases when a
  // term grows, so the smallest and largest corners pair the smallest and
  // largest terms of each axis: the same values as trying all four corners.
  const auto span = [](float k, float lo, float hi) {
    const float p = k * lo, q = k * hi;
    return std::pair{std::min(p, q), std::max(p, q)};
  };
  const auto [ax0, ax1] = span(a, r.min_x(), r.max_x());
  const auto [cy0, cy1] = span(c, r.min_y(), r.max_y());
  const auto [bx0, bx1] = span(b, r.min_x(), r.max_x());
  const auto [dy0, dy1] = span(d, r.min_y(), r.max_y());
  const float x0 = ax0 + cy0 + tx, x1 = ax1 + cy1 + tx;
  const float y0 = bx0 + dy0 + ty, y1 = bx1 + dy1 + ty;
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace engine
