// Points, sizes, closed rectangles and 2D affine transforms in design units.
// y grows upward; rotation is in degrees, clockwise positive.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr bool operator==(const Size&) const = default;
};

// Closed rectangle: a point on an edge is inside, boxes that touch intersect,
// and a zero-size box can still meet another box.
struct Rect {
  Vec2 origin;  // bottom-left corner
  Size size;

  constexpr float min_x() const { return origin.x; }
  constexpr float min_y() const { return origin.y; }
  constexpr float max_x() const { return origin.x + size.width; }
  constexpr float max_y() const { return origin.y + size.height; }
  constexpr float mid_x() const { return origin.x + size.width / 2; }
  constexpr float mid_y() const { return origin.y + size.height / 2; }

  constexpr bool contains(Vec2 p) const {
    return p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y();
  }
  constexpr bool intersects(const Rect& o) const {
    return !(max_x() < o.min_x() || o.max_x() < min_x() || max_y() < o.min_y() ||
             o.max_y() < min_y());
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Affine transform [a c tx; b d ty] applied to column vectors.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise rotation by `degrees` (y up).
  static Affine rotation(float degrees) {
    const double r = -static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(r));
    const float sn = static_cast<float>(std::sin(r));
    return {cs, sn, -sn, cs, 0, 0};
  }

  // this · o (o applied first).
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};  // degenerate (scale 0): maps all to origin
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Axis-aligned box of `r` under this transform.
  Rect apply(const Rect& r) const;
};

}  // namespace engine
