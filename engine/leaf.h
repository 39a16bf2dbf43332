// Leaf nodes: progress bar, label, drawing node, clipping node, particles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

class Label : public Node {
 public:
  enum class Align { left, center, right };
  Label(std::string text, std::string font_file, float font_size);
  static std::unique_ptr<Label> create(std::string text, std::string font_file,
                                       float font_size) {
    return std::make_unique<Label>(std::move(text), std::move(font_file), font_size);
  }
  std::string_view kind() const override { return "label"; }
  const std::string& text() const { return text_; }
  void set_text(std::string text);
  const std::string& font_file() const { return font_; }
  // The font file to draw with: the real file, else the substitute DejaVu Sans.
  const std::string& font_path() const { return font_path_; }
  float font_size() const { return font_size_; }
  Align alignment() const { return align_; }
  void set_alignment(Align a) { align_ = a; }

 private:
  void measure();
  std::string text_, font_, font_path_;
  float font_size_;
  Align align_ = Align::center;
};

struct Color4 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4&) const = default;
};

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

// Children show only where the stencil drew with alpha above the threshold
// (or only where it did not, when inverted). The stencil is owned by the
// clip, is not a scene child, and is drawn under the clip's own transform.
class ClippingNode : public Node {
 public:
  explicit ClippingNode(std::unique_ptr<Node> stencil = nullptr);
  static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr) {
    return std::make_unique<ClippingNode>(std::move(stencil));
  }
  std::string_view kind() const override { return "clip"; }
  Node* stencil() const { return stencil_.get(); }
  void set_stencil(std::unique_ptr<Node> stencil) { stencil_ = std::move(stencil); }
  float alpha_threshold() const { return alpha_threshold_; }
  void set_alpha_threshold(float t) { alpha_threshold_ = t; }
  bool is_inverted() const { return inverted_; }
  void set_inverted(bool i) { inverted_ = i; }
  // Whether a world point shows the clip's children (headless answer from
  // the stencil's drawing primitives or, for a sprite stencil, its box).
  bool is_revealed(Vec2 world) const;

 private:
  std::unique_ptr<Node> stencil_;
  float alpha_threshold_ = 1;
  bool inverted_ = false;
};

// Emitter settings read from an XML property-list file.
struct ParticleDefinition {
  int max_particles = 100;
  float duration = -1;  // seconds; -1 endless
  float lifespan = 1, lifespan_variance = 0;
  float angle = 90, angle_variance = 0;
  float speed = 100, speed_variance = 0;
  float gravity_x = 0, gravity_y = 0;
  float source_variance_x = 0, source_variance_y = 0;
  float start_size = 16, start_size_variance = 0, finish_size = 0;
  Color4 start_color{255, 255, 255, 255}, finish_color{255, 255, 255, 0};
  float emission_rate = 0;  // particles per second; 0 = max / lifespan
  std::string texture;      // "textureFileName"
};

// Loads a definition; a missing or broken file gives the default emitter and
// one warning naming it.
ParticleDefinition load_particle_definition(const std::string& file);

class ParticleSystem : public Node {
 public:
  enum class PositionType { free, relative, grouped };
  explicit ParticleSystem(std::string definition_file);
  ~ParticleSystem() override;
  static std::unique_ptr<ParticleSystem> create(std::string definition_file) {
    return std::make_unique<ParticleSystem>(std::move(definition_file));
  }
  std::string_view kind() const override { return "particles"; }
  const std::string& file() const { return file_; }
  const ParticleDefinition& definition() const { return def_; }
  Vec2 position_variance() const { return pos_var_; }
  void set_position_variance(Vec2 v) { pos_var_ = v; }
  // Seconds; -1 endless. Judged against the emission time already counted.
  float duration() const { return duration_; }
  void set_duration(float seconds);
  PositionType position_type() const { return position_type_; }
  void set_position_type(PositionType t) { position_type_ = t; }
  bool auto_remove() const { return auto_remove_; }
  void set_auto_remove(bool r) { auto_remove_ = r; }
  // Starts emitting again from time 0.
  void reset_system();
  // Stops emitting now; live particles die out.
  void stop_system();
  bool is_emitting() const;
  // Emission over and the longest particle life has passed.
  bool is_finished() const;
  double elapsed_seconds() const;

  // Stage hook: advance by one unpaused frame of `ticks` stage ticks.
  void step(int64_t ticks);
  void on_enter() override;
  void on_exit() override;

 private:
  std::string file_;
  ParticleDefinition def_;
  Vec2 pos_var_;
  float duration_;
  PositionType position_type_ = PositionType::free;
  bool auto_remove_ = false;
  bool stopped_ = false;
  // Clocks in whole stage ticks, like actions and timers.
  int64_t duration_ticks_;
  int64_t longest_life_ticks_;
  int64_t elapsed_ticks_ = 0;
  int64_t since_emission_end_ticks_ = -1;  // -1 while emitting
  bool registered_ = false;
};

}  // namespace engine
