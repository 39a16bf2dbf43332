// Drawing node: keeps its primitives; the desktop host draws them and the
// clipping node tests them.
#include "engine/draw_node.h"

#include <cmath>

namespace engine {
namespace {

// An alpha threshold of 1 or more turns the alpha test off: everything the
// node drew counts, as with the stencil buffer.
bool passes(Color4 color, float alpha_threshold) {
  if (alpha_threshold >= 1) return true;
  return color.a / 255.0f > alpha_threshold;
}

float distance_sq_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len_sq = ab.x * ab.x + ab.y * ab.y;
  float t = len_sq > 0 ? (ap.x * ab.x + ap.y * ab.y) / len_sq : 0;
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  const Vec2 d = p - (a + ab * t);
  return d.x * d.x + d.y * d.y;
}

}  // namespace

void DrawNode::draw_point(Vec2 center, float size, Color4 color) {
  points_.push_back({center, size, color});
}

void DrawNode::draw_dot(Vec2 center, float radius, Color4 color) {
  dots_.push_back({center, radius, color});
}

void DrawNode::draw_segment(Vec2 from, Vec2 to, float radius, Color4 color) {
  segments_.push_back({from, to, radius, color});
}

void DrawNode::clear() {
  points_.clear();
  dots_.clear();
  segments_.clear();
}

bool DrawNode::covers(Vec2 local, float alpha_threshold) const {
  for (const Point& p : points_) {
    const float half = p.size / 2;
    if (passes(p.color, alpha_threshold) && std::fabs(local.x - p.center.x) <= half &&
        std::fabs(local.y - p.center.y) <= half) {
      return true;
    }
  }
  for (const Dot& d : dots_) {
    const Vec2 v = local - d.center;
    if (passes(d.color, alpha_threshold) && v.x * v.x + v.y * v.y <= d.radius * d.radius) {
      return true;
    }
  }
  for (const Segment& s : segments_) {
    if (passes(s.color, alpha_threshold) &&
        distance_sq_to_segment(local, s.from, s.to) <= s.radius * s.radius) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
