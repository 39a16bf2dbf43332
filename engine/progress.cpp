// Progress bar over a picture.
#include "engine/leaf.h"

#include <algorithm>

#include "engine/assets.h"

namespace engine {
namespace {

// NaN clamps to the low end rather than slipping through std::clamp.
float clamp_to(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;
  return std::min(v, hi);
}

// Visible span of one axis in the unit interval. A rate of 1 shows
// [m - m·p, m + (1 - m)·p]; a rate of 0 shows everything; rates between
// blend the two.
void axis_span(float midpoint, float rate, float fraction, float& lo, float& hi) {
  const float r = clamp_to(rate, 0, 1);
  const float p = r * fraction + (1 - r);
  lo = midpoint - midpoint * p;
  hi = midpoint + (1 - midpoint) * p;
}

}  // namespace

ProgressBar::ProgressBar(std::string picture) : picture_(std::move(picture)) {
  set_anchor({0.5f, 0.5f});
  Node::set_content_size(Assets::instance().picture_size(picture_));
}

void ProgressBar::set_midpoint(Vec2 m) { midpoint_ = {clamp_to(m.x, 0, 1), clamp_to(m.y, 0, 1)}; }

void ProgressBar::set_percentage(float p) { percentage_ = clamp_to(p, 0, 100); }

Rect ProgressBar::visible_fraction() const {
  // A radial bar sweeps its picture; its extent is left to the drawing.
  if (type_ == Type::radial) return Rect{{0, 0}, {1, 1}};
  const float p = percentage_ / 100;
  float x0, x1, y0, y1;
  axis_span(midpoint_.x, rate_.x, p, x0, x1);
  axis_span(midpoint_.y, rate_.y, p, y0, y1);
  return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace engine
