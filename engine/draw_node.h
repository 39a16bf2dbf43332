// Drawing node: keeps the squares, discs and segments drawn on it, and answers
// whether a point lies on one of them. The desktop host draws them.
#pragma once

#include <memory>
#include <vector>

#include "engine/node.h"

namespace engine {

class DrawNode : public Node {
 public:
  struct Point { Vec2 center; float size; Color4 color; };  // square of side `size`
  struct Dot { Vec2 center; float radius; Color4 color; };
  struct Segment { Vec2 from, to; float radius; Color4 color; };

  DrawNode() = default;
  static std::unique_ptr<DrawNode> create() { return std::make_unique<DrawNode>(); }
  std::string_view kind() const override { return "draw"; }
  void draw_point(Vec2 center, float size, Color4 color);
  void draw_dot(Vec2 center, float radius, Color4 color);
  void draw_segment(Vec2 from, Vec2 to, float radius, Color4 color);
  void clear();
  float line_width() const { return line_width_; }
  void set_line_width(float w) { line_width_ = w; }
  const std::vector<Point>& points() const { return points_; }
  const std::vector<Dot>& dots() const { return dots_; }
  const std::vector<Segment>& segments() const { return segments_; }
  // True if `local` (this node's space) lies in a primitive with alpha
  // above `alpha_threshold` (0..1): closed squares, discs and capsules.
  // A threshold of 1 or more turns the alpha test off: every primitive counts.
  bool covers(Vec2 local, float alpha_threshold) const;

 private:
  std::vector<Point> points_;
  std::vector<Dot> dots_;
  std::vector<Segment> segments_;
  float line_width_ = 1;
};

}  // namespace engine
