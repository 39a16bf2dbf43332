// Timed actions: small immutable values built by factory functions and run
// by nodes (`node->run_action(a)`); one value can run on many nodes.
//
// An action counts as running from the moment it is run and takes its first
// step in the next frame's update, advancing by that frame's full time. Start
// values are read at the first step (each child of a sequence and each cycle
// of a repeat reads its own when it begins). Leftover time carries into the
// next child or cycle; instant children run in the same step. The final step
// writes the exact end value. Of two actions on one property the one run
// later wins each frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
struct ActionDef;  // opaque; defined in action.cpp

class Action {
 public:
  Action() = default;
  explicit Action(std::shared_ptr<const ActionDef> def) : def_(std::move(def)) {}
  const std::shared_ptr<const ActionDef>& def() const { return def_; }
  // Total duration in seconds (repeat-forever: infinity).
  float duration_seconds() const;

 private:
  std::shared_ptr<const ActionDef> def_;
};

namespace act {

// ---- interval actions (durations in seconds) ----------------------------
Action move_to(float seconds, Vec2 target);
Action move_by(float seconds, Vec2 delta);
Action scale_to(float seconds, float scale);
Action scale_to(float seconds, float scale_x, float scale_y);
Action scale_by(float seconds, float factor);
Action scale_by(float seconds, float factor_x, float factor_y);
// Linear the short way: the start is taken modulo 360 (sign kept) and the turn
// is at most 180 either way, so 0 -> 720 makes one whole turn and ends at 360.
Action rotate_to(float seconds, float degrees);
Action rotate_by(float seconds, float degrees);
// Each step truncates toward zero; the last step is exact.
Action fade_to(float seconds, int opacity);
Action fade_in(float seconds);   // to 255
Action fade_out(float seconds);  // to 0
Action tint_to(float seconds, int r, int g, int b);
// `jumps` arcs, each an equal share of the time, each rising `height` above
// the straight path.
Action jump_to(float seconds, Vec2 target, float height, int jumps);
Action jump_by(float seconds, Vec2 delta, float height, int jumps);
// Progress bars only (percentage 0..100); a no-op on other nodes.
Action progress_to(float seconds, float percentage);
Action progress_from_to(float seconds, float from_percentage, float to_percentage);
// Picture k of n shows from (k-1)·seconds_per_frame; lasts n·seconds_per_frame;
// each change acts as Sprite::set_picture; the last picture stays.
Action animate(std::vector<std::string> pictures, float seconds_per_frame);
// 0 is allowed and means the next frame.
Action delay(float seconds);

// ---- instant actions ----------------------------------------------------
Action show();
Action hide();
Action call(std::function<void()> callback);
// Removes the node it runs on (a common tail of bursts and fly-ins).
Action remove_self();

// ---- composition --------------------------------------------------------
Action sequence(std::vector<Action> actions);
// All at once; lasts as long as the longest child.
Action spawn(std::vector<Action> actions);
// Runs `action` `times` times in all.
Action repeat(const Action& action, int times);
Action repeat_forever(const Action& action);

// ---- easing (every curve is exactly 1 at the end) -----------------------
Action ease_back_in(const Action& action);      // overshoot 1.70158
Action ease_back_out(const Action& action);
Action ease_back_in_out(const Action& action);  // overshoot 1.70158 * 1.525
Action ease_elastic_in(const Action& action, float period = 0.3f);
Action ease_elastic_out(const Action& action, float period = 0.3f);
Action ease_elastic_in_out(const Action& action, float period = 0.3f);

}  // namespace act

// Easing curves on progress 0..1, exposed for tests and the renderer.
namespace ease {
float back_in(float t);
float back_out(float t);
float back_in_out(float t);
float elastic_in(float t, float period);
float elastic_out(float t, float period);
float elastic_in_out(float t, float period);
}  // namespace ease

}  // namespace engine
