// Timed actions: immutable definition trees, the running instances built from them,
// and the stage's manager that steps them in run order.
//
// Time is whole ticks (clock.h) everywhere below, so sums of frames, sequence
// children and repeat cycles are exact: a delay of 1 s followed by a call-back
// fires in exactly the 60th frame. Progress is computed from ticks only where
// a property is written.
#include "engine/action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/clock.h"
#include "engine/internal/action_manager.h"
#include "engine/internal/entry_list.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/progress.h"
#include "engine/stage.h"

namespace engine {

namespace {

// Duration of a repeat-forever (and of anything holding one).
constexpr int64_t kForever = std::numeric_limits<int64_t>::max();
// Longest finite duration accepted; anything longer is clamped (about 31 years).
constexpr double kMaxSeconds = 1e9;

int64_t ticks_of(float seconds) {
  if (!(seconds > 0)) return 0;  // negative, zero and NaN all mean "at once"
  return seconds_to_ticks(std::min(static_cast<double>(seconds), kMaxSeconds));
}

int64_t add_ticks(int64_t a, int64_t b) {
  return (a == kForever || b == kForever || a > kForever - b) ? kForever : a + b;
}

int64_t times_ticks(int64_t ticks, int times) {
  if (ticks == 0 || times <= 0) return 0;
  if (ticks == kForever || ticks > kForever / times) return kForever;
  return ticks * times;
}

enum class Kind {
  move_to, move_by, scale_to, scale_by, rotate_to, rotate_by, fade_to, tint_to,
  jump_to, jump_by, progress_to, progress_from_to, animate, delay,
  show, hide, call, remove_self,
  sequence, spawn, repeat, repeat_forever, ease,
};

enum class Curve { back_in, back_out, back_in_out, elastic_in, elastic_out, elastic_in_out };

}  // namespace

struct ActionDef {
  Kind kind = Kind::delay;
  int64_t ticks = 0;  // whole duration; kForever for repeat forever
  Vec2 point;         // move / jump target or delta; scale targets or factors (x, y)
  float from = 0;     // progress from-to: start percentage
  float to = 0;       // rotate degrees, fade opacity, progress target percentage
  float height = 0;   // jump arc height
  int count = 0;      // jumps; repeat times
  Color3 tint;
  Curve curve = Curve::back_in;
  float period = 0.3f;
  std::vector<std::string> pictures;
  int64_t frame_ticks = 0;  // animate: ticks per picture
  std::function<void()> callback;
  std::vector<std::shared_ptr<const ActionDef>> children;
};

namespace {

using DefPtr = std::shared_ptr<const ActionDef>;

Action make(ActionDef def) { return Action(std::make_shared<const ActionDef>(std::move(def))); }

ActionDef interval(Kind kind, float seconds) {
  ActionDef s;
  s.kind = kind;
  s.ticks = ticks_of(seconds);
  return s;
}

// A default-constructed Action in a composite stands for an empty sequence.
DefPtr spec_or_empty(const Action& a) {
  if (a.def()) return a.def();
  static const DefPtr empty = [] {
    ActionDef s;
    s.kind = Kind::sequence;
    return std::make_shared<const ActionDef>(std::move(s));
  }();
  return empty;
}

// ---- easing curves (double inside; the public wrappers round to float) ------

constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;
constexpr double kBackInOutOvershoot = 1.70158 * 1.525;

double back_in(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
double back_out(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
double back_in_out(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double s = kBackInOutOvershoot;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}
double valid_period(float period) { return period > 0 ? period : 0.3; }
double elastic_in(double t, double period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double s = period / 4;
  t -= 1;
  return -std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}
double elastic_out(double t, double period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double s = period / 4;
  return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
double elastic_in_out(double t, double period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double s = period / 4;
  t = t * 2 - 1;
  if (t < 0) return -0.5 * std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / period);
  return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5 + 1;
}

double apply_curve(Curve c, double t, double period) {
  switch (c) {
    case Curve::back_in: return back_in(t);
    case Curve::back_out: return back_out(t);
    case Curve::back_in_out: return back_in_out(t);
    case Curve::elastic_in: return elastic_in(t, period);
    case Curve::elastic_out: return elastic_out(t, period);
    case Curve::elastic_in_out: return elastic_in_out(t, period);
  }
  return t;
}

// ---- running instances ------------------------------------------------------

struct StepContext {
  Node* node;
  // Set when the entry is stopped from inside its own step (a call-back that
  // stops its node's actions or removes the node): composites bail out at once.
  const bool* stopped;
};

class Instance {
 public:
  explicit Instance(const ActionDef& def) : def_(def) {}
  virtual ~Instance() = default;
  // Advances by `dt` ticks (0 allowed: instants run, intervals read their
  // start values). Returns the ticks left over once done(), else 0.
  virtual int64_t step(const StepContext& ctx, int64_t dt) = 0;
  // Back to the unstarted state; start values are read again at the next step.
  virtual void reset() { done_ = false; }
  bool done() const { return done_; }
  // Interval leaves, which an easing wrapper can drive by progress.
  virtual bool is_tween() const { return false; }

 protected:
  const ActionDef& def_;
  bool done_ = false;
};

std::unique_ptr<Instance> instantiate(const ActionDef& def);

// An interval action on one property: reads its start at the first step and
// writes start + change × progress at every step, the exact end value at 1.
class Tween : public Instance {
 public:
  using Instance::Instance;
  int64_t step(const StepContext& ctx, int64_t dt) override {
    if (!started_) {
      started_ = true;
      begin(ctx.node);
    }
    elapsed_ += dt;
    if (elapsed_ >= def_.ticks) {
      apply(ctx.node, 1.0);
      done_ = true;
      return elapsed_ - def_.ticks;
    }
    apply_ticks(ctx.node, elapsed_);
    return 0;
  }
  void reset() override {
    Instance::reset();
    started_ = false;
    elapsed_ = 0;
  }
  bool is_tween() const override { return true; }

  virtual void begin(Node* node) = 0;
  // `p` is the (possibly eased) progress; exactly 1 writes the end value.
  virtual void apply(Node* node, double p) = 0;
  virtual void apply_ticks(Node* node, int64_t elapsed) {
    apply(node, static_cast<double>(elapsed) / static_cast<double>(def_.ticks));
  }

 private:
  bool started_ = false;
  int64_t elapsed_ = 0;
};

float lerp(float from, float change, float to, double p) {
  return p == 1.0 ? to : from + change * static_cast<float>(p);
}
Vec2 lerp(Vec2 from, Vec2 change, Vec2 to, double p) {
  return {lerp(from.x, change.x, to.x, p), lerp(from.y, change.y, to.y, p)};
}
// Opacity and colour steps truncate toward zero; the end value is exact.
int lerp_truncated(int from, int to, double p) {
  if (p == 1.0) return to;
  const double v = from + (to - from) * p;
  return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

class Move : public Tween {
 public:
  using Tween::Tween;
  void begin(Node* node) override {
    from_ = node->position();
    if (def_.kind == Kind::move_by || def_.kind == Kind::jump_by) {
      change_ = def_.point;
      to_ = from_ + change_;
    } else {
      to_ = def_.point;
      change_ = to_ - from_;
    }
  }
  void apply(Node* node, double p) override {
    Vec2 at = lerp(from_, change_, to_, p);
    if (p != 1.0 && def_.count > 0 && (def_.kind == Kind::jump_to || def_.kind == Kind::jump_by)) {
      // Each of the `count` arcs takes an equal share and peaks `height`
      // above the straight path halfway through.
      const double f = std::fmod(p * def_.count, 1.0);
      at.y += static_cast<float>(def_.height * 4 * f * (1 - f));
    }
    node->set_position(at);
  }

 private:
  Vec2 from_, change_, to_;
};

class Scale : public Tween {
 public:
  using Tween::Tween;
  void begin(Node* node) override {
    from_ = {node->scale_x(), node->scale_y()};
    to_ = def_.kind == Kind::scale_by ? Vec2{from_.x * def_.point.x, from_.y * def_.point.y}
                                       : def_.point;
    change_ = to_ - from_;
  }
  void apply(Node* node, double p) override {
    const Vec2 s = lerp(from_, change_, to_, p);
    node->set_scale_x(s.x);
    node->set_scale_y(s.y);
  }

 private:
  Vec2 from_, change_, to_;
};

class Rotate : public Tween {
 public:
  using Tween::Tween;
  void begin(Node* node) override {
    from_ = node->rotation();
    if (def_.kind == Kind::rotate_by) {
      change_ = def_.to;
    } else {
      // The short way: a wobble "to 5" after a whole turn in must not spin
      // back 355. fmod keeps the sign, so the start stays in (-360, 360).
      from_ = std::fmod(from_, 360.0f);
      change_ = def_.to - from_;
      if (change_ > 180) change_ -= 360;
      if (change_ < -180) change_ += 360;
    }
    to_ = from_ + change_;
  }
  void apply(Node* node, double p) override { node->set_rotation(lerp(from_, change_, to_, p)); }

 private:
  float from_ = 0, change_ = 0, to_ = 0;
};

class Fade : public Tween {
 public:
  using Tween::Tween;
  void begin(Node* node) override { from_ = node->opacity(); }
  void apply(Node* node, double p) override {
    node->set_opacity(lerp_truncated(from_, static_cast<int>(def_.to), p));
  }

 private:
  int from_ = 0;
};

class Tint : public Tween {
 public:
  using Tween::Tween;
  void begin(Node* node) override { from_ = node->color(); }
  void apply(Node* node, double p) override {
    node->set_color(lerp_truncated(from_.r, def_.tint.r, p), lerp_truncated(from_.g, def_.tint.g, p),
                    lerp_truncated(from_.b, def_.tint.b, p));
  }

 private:
  Color3 from_;
};

class Progress : public Tween {
 public:
  using Tween::Tween;
  void begin(Node* node) override {
    bar_ = dynamic_cast<ProgressBar*>(node);
    if (bar_ == nullptr) return;  // not a bar: the action only takes its time
    from_ = def_.kind == Kind::progress_from_to ? def_.from : bar_->percentage();
  }
  void apply(Node*, double p) override {
    if (bar_ != nullptr) bar_->set_percentage(lerp(from_, def_.to - from_, def_.to, p));
  }
  void reset() override {
    Tween::reset();
    bar_ = nullptr;
  }

 private:
  ProgressBar* bar_ = nullptr;
  float from_ = 0;
};

class Animate : public Tween {
 public:
  using Tween::Tween;
  void begin(Node* node) override {
    sprite_ = dynamic_cast<Sprite*>(node);
    shown_ = -1;
  }
  void apply(Node*, double p) override {
    const int n = static_cast<int>(def_.pictures.size());
    show(p == 1.0 ? n - 1 : static_cast<int>(std::clamp(std::floor(p * n), 0.0, n - 1.0)));
  }
  // Exact frame boundaries: picture k of n shows from (k - 1) × frame_ticks.
  void apply_ticks(Node*, int64_t elapsed) override {
    const int64_t n = static_cast<int64_t>(def_.pictures.size());
    show(static_cast<int>(def_.frame_ticks > 0 ? std::min(n - 1, elapsed / def_.frame_ticks) : n - 1));
  }
  void reset() override {
    Tween::reset();
    sprite_ = nullptr;
  }

 private:
  void show(int index) {
    if (sprite_ == nullptr || index < 0 || index == shown_) return;
    shown_ = index;
    sprite_->set_picture(def_.pictures[static_cast<size_t>(index)]);
  }
  Sprite* sprite_ = nullptr;
  int shown_ = -1;
};

class Delay : public Tween {
 public:
  using Tween::Tween;
  void begin(Node*) override {}
  void apply(Node*, double) override {}
};

class Instant : public Instance {
 public:
  using Instance::Instance;
  int64_t step(const StepContext& ctx, int64_t dt) override {
    done_ = true;
    Node* node = ctx.node;
    switch (def_.kind) {
      case Kind::show: node->set_visible(true); break;
      case Kind::hide: node->set_visible(false); break;
      case Kind::call:
        if (def_.callback) def_.callback();
        break;
      case Kind::remove_self: node->remove_from_parent(); break;
      default: break;
    }
    return dt;
  }
};

class Sequence : public Instance {
 public:
  explicit Sequence(const ActionDef& def) : Instance(def) {
    for (const DefPtr& child : def.children) children_.push_back(instantiate(*child));
  }
  int64_t step(const StepContext& ctx, int64_t dt) override {
    while (current_ < children_.size()) {
      Instance& child = *children_[current_];
      dt = child.step(ctx, dt);
      if (*ctx.stopped || !child.done()) return 0;
      ++current_;  // the leftover goes on to the next child in this same step
    }
    done_ = true;
    return dt;
  }
  void reset() override {
    Instance::reset();
    for (size_t i = 0; i <= current_ && i < children_.size(); ++i) children_[i]->reset();
    current_ = 0;
  }

 private:
  std::vector<std::unique_ptr<Instance>> children_;
  size_t current_ = 0;
};

class Spawn : public Instance {
 public:
  explicit Spawn(const ActionDef& def) : Instance(def) {
    for (const DefPtr& child : def.children) children_.push_back(instantiate(*child));
  }
  int64_t step(const StepContext& ctx, int64_t dt) override {
    elapsed_ = add_ticks(elapsed_, dt);
    bool all_done = true;
    for (auto& child : children_) {
      if (child->done()) continue;
      child->step(ctx, dt);
      if (*ctx.stopped) return 0;
      all_done = all_done && child->done();
    }
    if (!all_done) return 0;
    // The longest child ends the spawn; its leftover is the spawn's.
    done_ = true;
    return std::max<int64_t>(0, elapsed_ - def_.ticks);
  }
  void reset() override {
    Instance::reset();
    for (auto& child : children_) child->reset();
    elapsed_ = 0;
  }

 private:
  std::vector<std::unique_ptr<Instance>> children_;
  int64_t elapsed_ = 0;
};

class Repeat : public Instance {
 public:
  explicit Repeat(const ActionDef& def) : Instance(def), body_(instantiate(*def.children.front())) {}
  int64_t step(const StepContext& ctx, int64_t dt) override {
    const bool forever = def_.kind == Kind::repeat_forever;
    if (!forever && def_.count <= 0) {
      done_ = true;
      return dt;
    }
    for (;;) {
      dt = body_->step(ctx, dt);
      if (*ctx.stopped || !body_->done()) return 0;
      ++cycles_;
      if (!forever && cycles_ >= def_.count) {
        done_ = true;
        return dt;
      }
      body_->reset();  // the next cycle reads its start values afresh
      // A body that takes no time would loop for ever within one step: run
      // it once per frame instead.
      if (forever && def_.children.front()->ticks == 0) return 0;
    }
  }
  void reset() override {
    Instance::reset();
    body_->reset();
    cycles_ = 0;
  }

 private:
  std::unique_ptr<Instance> body_;
  int cycles_ = 0;
};

// Easing over an interval leaf (or over another such easing): the curve
// reshapes the progress handed to the leaf, so back and elastic curves may
// overshoot the target and come back.
class EaseTween : public Tween {
 public:
  explicit EaseTween(const ActionDef& def, std::unique_ptr<Instance> inner)
      : Tween(def), inner_(std::move(inner)), leaf_(static_cast<Tween*>(inner_.get())) {}
  void begin(Node* node) override { leaf_->begin(node); }
  void apply(Node* node, double p) override {
    leaf_->apply(node, p == 1.0 ? 1.0 : apply_curve(def_.curve, p, valid_period(def_.period)));
  }
  void reset() override {
    Tween::reset();
    inner_->reset();
  }

 private:
  std::unique_ptr<Instance> inner_;
  Tween* leaf_;
};

// Easing over a composite (sequence, spawn, repeat): the curve warps the
// composite's clock forward only (time never runs back into a finished child),
// and the last step hands over exactly the time that is left.
class EaseWarp : public Instance {
 public:
  explicit EaseWarp(const ActionDef& def, std::unique_ptr<Instance> inner)
      : Instance(def), inner_(std::move(inner)) {}
  int64_t step(const StepContext& ctx, int64_t dt) override {
    const int64_t total = def_.ticks;
    if (total == 0 || total == kForever) {  // nothing to reshape
      const int64_t left = inner_->step(ctx, dt);
      done_ = inner_->done();
      return left;
    }
    elapsed_ = add_ticks(elapsed_, dt);
    int64_t target = total;
    if (elapsed_ < total) {
      const double eased = apply_curve(def_.curve, static_cast<double>(elapsed_) / total,
                                       valid_period(def_.period));
      target = std::clamp<int64_t>(std::llround(std::clamp(eased, 0.0, 1.0) * total), 0, total);
    }
    if (target > inner_elapsed_ && !inner_->done()) {
      const int64_t advance = target - inner_elapsed_;
      inner_elapsed_ = target;
      inner_->step(ctx, advance);
      if (*ctx.stopped) return 0;
    }
    if (elapsed_ < total) return 0;
    done_ = true;
    return elapsed_ - total;
  }
  void reset() override {
    Instance::reset();
    inner_->reset();
    elapsed_ = inner_elapsed_ = 0;
  }

 private:
  std::unique_ptr<Instance> inner_;
  int64_t elapsed_ = 0, inner_elapsed_ = 0;
};

std::unique_ptr<Instance> instantiate(const ActionDef& def) {
  switch (def.kind) {
    case Kind::move_to:
    case Kind::move_by:
    case Kind::jump_to:
    case Kind::jump_by: return std::make_unique<Move>(def);
    case Kind::scale_to:
    case Kind::scale_by: return std::make_unique<Scale>(def);
    case Kind::rotate_to:
    case Kind::rotate_by: return std::make_unique<Rotate>(def);
    case Kind::fade_to: return std::make_unique<Fade>(def);
    case Kind::tint_to: return std::make_unique<Tint>(def);
    case Kind::progress_to:
    case Kind::progress_from_to: return std::make_unique<Progress>(def);
    case Kind::animate: return std::make_unique<Animate>(def);
    case Kind::delay: return std::make_unique<Delay>(def);
    case Kind::show:
    case Kind::hide:
    case Kind::call:
    case Kind::remove_self: return std::make_unique<Instant>(def);
    case Kind::sequence: return std::make_unique<Sequence>(def);
    case Kind::spawn: return std::make_unique<Spawn>(def);
    case Kind::repeat:
    case Kind::repeat_forever: return std::make_unique<Repeat>(def);
    case Kind::ease: {
      std::unique_ptr<Instance> inner = instantiate(*def.children.front());
      if (inner->is_tween()) return std::make_unique<EaseTween>(def, std::move(inner));
      return std::make_unique<EaseWarp>(def, std::move(inner));
    }
  }
  return std::make_unique<Delay>(def);
}

Action eased(const Action& action, Curve curve, float period) {
  ActionDef s;
  s.kind = Kind::ease;
  s.children.push_back(spec_or_empty(action));
  s.ticks = s.children.front()->ticks;
  s.curve = curve;
  s.period = period;
  return make(std::move(s));
}

Action instant(Kind kind) {
  ActionDef s;
  s.kind = kind;
  return make(std::move(s));
}

}  // namespace

float Action::duration_seconds() const {
  if (!def_) return 0;
  if (def_->ticks == kForever) return std::numeric_limits<float>::infinity();
  return static_cast<float>(ticks_to_seconds(def_->ticks));
}

namespace act {

Action move_to(float seconds, Vec2 target) {
  ActionDef s = interval(Kind::move_to, seconds);
  s.point = target;
  return make(std::move(s));
}
Action move_by(float seconds, Vec2 delta) {
  ActionDef s = interval(Kind::move_by, seconds);
  s.point = delta;
  return make(std::move(s));
}
Action scale_to(float seconds, float scale) { return scale_to(seconds, scale, scale); }
Action scale_to(float seconds, float scale_x, float scale_y) {
  ActionDef s = interval(Kind::scale_to, seconds);
  s.point = {scale_x, scale_y};
  return make(std::move(s));
}
Action scale_by(float seconds, float factor) { return scale_by(seconds, factor, factor); }
Action scale_by(float seconds, float factor_x, float factor_y) {
  ActionDef s = interval(Kind::scale_by, seconds);
  s.point = {factor_x, factor_y};
  return make(std::move(s));
}
Action rotate_to(float seconds, float degrees) {
  ActionDef s = interval(Kind::rotate_to, seconds);
  s.to = degrees;
  return make(std::move(s));
}
Action rotate_by(float seconds, float degrees) {
  ActionDef s = interval(Kind::rotate_by, seconds);
  s.to = degrees;
  return make(std::move(s));
}
Action fade_to(float seconds, int opacity) {
  ActionDef s = interval(Kind::fade_to, seconds);
  s.to = static_cast<float>(std::clamp(opacity, 0, 255));
  return make(std::move(s));
}
Action fade_in(float seconds) { return fade_to(seconds, 255); }
Action fade_out(float seconds) { return fade_to(seconds, 0); }
Action tint_to(float seconds, int r, int g, int b) {
  ActionDef s = interval(Kind::tint_to, seconds);
  s.tint = {static_cast<uint8_t>(std::clamp(r, 0, 255)), static_cast<uint8_t>(std::clamp(g, 0, 255)),
            static_cast<uint8_t>(std::clamp(b, 0, 255))};
  return make(std::move(s));
}
Action jump_to(float seconds, Vec2 target, float height, int jumps) {
  ActionDef s = interval(Kind::jump_to, seconds);
  s.point = target;
  s.height = height;
  s.count = std::max(jumps, 0);
  return make(std::move(s));
}
Action jump_by(float seconds, Vec2 delta, float height, int jumps) {
  ActionDef s = interval(Kind::jump_by, seconds);
  s.point = delta;
  s.height = height;
  s.count = std::max(jumps, 0);
  return make(std::move(s));
}
Action progress_to(float seconds, float percentage) {
  ActionDef s = interval(Kind::progress_to, seconds);
  s.to = std::clamp(percentage, 0.0f, 100.0f);
  return make(std::move(s));
}
Action progress_from_to(float seconds, float from_percentage, float to_percentage) {
  ActionDef s = interval(Kind::progress_from_to, seconds);
  s.from = std::clamp(from_percentage, 0.0f, 100.0f);
  s.to = std::clamp(to_percentage, 0.0f, 100.0f);
  return make(std::move(s));
}
Action animate(std::vector<std::string> pictures, float seconds_per_frame) {
  ActionDef s;
  s.kind = Kind::animate;
  s.frame_ticks = ticks_of(seconds_per_frame);
  s.ticks = times_ticks(s.frame_ticks, static_cast<int>(pictures.size()));
  s.pictures = std::move(pictures);
  return make(std::move(s));
}
Action delay(float seconds) { return make(interval(Kind::delay, seconds)); }

Action show() { return instant(Kind::show); }
Action hide() { return instant(Kind::hide); }
Action call(std::function<void()> callback) {
  ActionDef s;
  s.kind = Kind::call;
  s.callback = std::move(callback);
  return make(std::move(s));
}
Action remove_self() { return instant(Kind::remove_self); }

Action sequence(std::vector<Action> actions) {
  ActionDef s;
  s.kind = Kind::sequence;
  for (const Action& a : actions) {
    if (!a.def()) continue;
    s.children.push_back(a.def());
    s.ticks = add_ticks(s.ticks, a.def()->ticks);
  }
  return make(std::move(s));
}
Action spawn(std::vector<Action> actions) {
  ActionDef s;
  s.kind = Kind::spawn;
  for (const Action& a : actions) {
    if (!a.def()) continue;
    s.children.push_back(a.def());
    s.ticks = std::max(s.ticks, a.def()->ticks);
  }
  return make(std::move(s));
}
Action repeat(const Action& action, int times) {
  ActionDef s;
  s.kind = Kind::repeat;
  s.children.push_back(spec_or_empty(action));
  s.count = times;
  s.ticks = times_ticks(s.children.front()->ticks, times);
  return make(std::move(s));
}
Action repeat_forever(const Action& action) {
  ActionDef s;
  s.kind = Kind::repeat_forever;
  s.children.push_back(spec_or_empty(action));
  s.ticks = kForever;
  return make(std::move(s));
}

Action ease_back_in(const Action& action) { return eased(action, Curve::back_in, 0); }
Action ease_back_out(const Action& action) { return eased(action, Curve::back_out, 0); }
Action ease_back_in_out(const Action& action) { return eased(action, Curve::back_in_out, 0); }
Action ease_elastic_in(const Action& action, float period) {
  return eased(action, Curve::elastic_in, period);
}
Action ease_elastic_out(const Action& action, float period) {
  return eased(action, Curve::elastic_out, period);
}
Action ease_elastic_in_out(const Action& action, float period) {
  return eased(action, Curve::elastic_in_out, period);
}

}  // namespace act

namespace ease {
float back_in(float t) { return static_cast<float>(engine::back_in(t)); }
float back_out(float t) { return static_cast<float>(engine::back_out(t)); }
float back_in_out(float t) { return static_cast<float>(engine::back_in_out(t)); }
float elastic_in(float t, float period) {
  return static_cast<float>(engine::elastic_in(t, valid_period(period)));
}
float elastic_out(float t, float period) {
  return static_cast<float>(engine::elastic_out(t, valid_period(period)));
}
float elastic_in_out(float t, float period) {
  return static_cast<float>(engine::elastic_in_out(t, valid_period(period)));
}
}  // namespace ease

// ---- manager ----------------------------------------------------------------

namespace {

struct Entry {
  Node* target;
  DefPtr def;  // keeps the def tree the instance points into alive
  std::unique_ptr<Instance> instance;
  bool removed = false;
};

}  // namespace

struct ActionManager::Impl : EntryList<Entry> {

  void retire(Entry* e) {
    e->removed = true;
    ++removed_count;
    // A call-back may be running inside this very instance: inside a pass
    // the instance is destroyed only once the pass is over.
    if (!in_pass) e->instance.reset();
  }

};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

void ActionManager::add(Node* target, const Action& action) {
  if (target == nullptr || !action.def()) return;
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->def = action.def();
  entry->instance = instantiate(*entry->def);
  impl_->by_target[target].push_back(entry.get());
  impl_->entries.push_back(std::move(entry));
}

void ActionManager::remove_all(Node* target) {
  auto it = impl_->by_target.find(target);
  if (it == impl_->by_target.end()) return;
  for (Entry* e : it->second) impl_->retire(e);
  impl_->by_target.erase(it);
  // Outside a pass, keep the lingering shells from piling up between frames.
  if (!impl_->in_pass && impl_->removed_count > 64 && impl_->removed_count * 2 > impl_->entries.size()) {
    impl_->compact();
  }
}

int ActionManager::count(const Node* target) const {
  auto it = impl_->by_target.find(target);
  return it == impl_->by_target.end() ? 0 : static_cast<int>(it->second.size());
}

bool ActionManager::runs(const Node* target, const Action& action) const {
  auto it = impl_->by_target.find(target);
  if (it == impl_->by_target.end() || !action.def()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const Entry* e) { return e->def == action.def(); });
}

void ActionManager::update(int64_t delta_ticks) {
  Impl& m = *impl_;
  if (m.in_pass) {
    log_warning("actions", "update called from inside an action; ignored");
    return;
  }
  if (delta_ticks < 0) delta_ticks = 0;
  m.compact();
  struct PassGuard {
    Impl& m;
    explicit PassGuard(Impl& impl) : m(impl) { m.in_pass = true; }
    ~PassGuard() {
      m.in_pass = false;
      m.compact();
    }
  } guard(m);
  // Only entries that exist now take part; those run during the pass take
  // their first step next frame.
  const size_t count = m.entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry* e = m.entries[i].get();
    if (e->removed || !e->target->is_running()) continue;
    const StepContext ctx{e->target, &e->removed};
    e->instance->step(ctx, delta_ticks);
    if (!e->removed && e->instance->done()) {
      m.forget(e);
      m.retire(e);
    }
  }
}

// ---- Node's action methods --------------------------------------------------

void Node::run_action(const Action& action) {
  if (!action.def()) return;
  // A removed node's actions were stopped for good; it is destroyed at the end
  // of the frame, so an action started now could never run.
  if (is_removed()) return;
  if (!Stage::has_current()) {
    log_warning("actions", "no stage: action not run");
    return;
  }
  Stage::current().actions().add(this, action);
}

void Node::stop_all_actions() {
  if (Stage::has_current()) Stage::current().actions().remove_all(this);
}

int Node::running_action_count() const {
  return Stage::has_current() ? Stage::current().actions().count(this) : 0;
}

bool Node::runs(const Action& action) const {
  return Stage::has_current() && Stage::current().actions().runs(this, action);
}

}  // namespace engine
