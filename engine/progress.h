// Progress bar: a picture shown in part, by a percentage from 0 to 100.
// Headless it answers which part shows; a radial sweep is the host's to draw.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

// A picture shown in part. Along each axis whose change rate is 1 the
// visible part is [m - m·p, m + (1 - m)·p] of the picture (m the midpoint,
// p = percentage / 100); along an axis with rate 0 it shows in full. The
// box is always the whole picture's.
class ProgressBar : public Node {
 public:
  enum class Type { radial, bar };
  explicit ProgressBar(std::string picture);
  static std::unique_ptr<ProgressBar> create(std::string picture) {
    return std::make_unique<ProgressBar>(std::move(picture));
  }
  std::string_view kind() const override { return "progress"; }
  const std::string& picture() const { return picture_; }
  Type type() const { return type_; }
  void set_type(Type t) { type_ = t; }
  Vec2 midpoint() const { return midpoint_; }
  void set_midpoint(Vec2 m);  // each axis clamped to 0..1
  Vec2 bar_change_rate() const { return rate_; }
  void set_bar_change_rate(Vec2 r) { rate_ = r; }
  float percentage() const { return percentage_; }
  void set_percentage(float p);  // clamped to 0..100
  // Visible part in the picture's unit square (x0, y0, x1, y1 as a Rect).
  // A radial bar reports the whole square: its sweep is left to the drawing.
  Rect visible_fraction() const;

 private:
  std::string picture_;
  Type type_ = Type::radial;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace engine
