// The stage (scene manager): frame and window size, the simulated clock,
// the running scene, pause and the end flag.
//
// A frame (`step_frame`): apply a pending scene change; unless paused, step
// actions (in run order), then particles, then due timers; destroy what was
// removed. The host draws after it. Input arrives between frames and is
// dispatched at once. Replacing the running scene takes effect at the start
// of the next frame, never inside the caller; the last request in a frame
// wins, and a scene whose request lost is destroyed without ever running.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/timer.h"

namespace engine {

class ParticleSystem;

class Stage {
 public:
  // `frame_size` in device pixels; the window size equals it until a design
  // resolution is set.
  explicit Stage(Size frame_size);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // The stage the game talks to; set while a Stage exists (the newest one).
  static Stage& current();
  static bool has_current();

  // ---- view -------------------------------------------------------------
  Size frame_size() const { return frame_size_; }
  // Design units once the design resolution is set, else the frame size.
  Size window_size() const { return window_size_; }
  // Exact fit: each axis stretched on its own.
  void set_design_resolution(Size design_size);
  float scale_x() const { return frame_size_.width / window_size_.width; }  // pixels per unit
  float scale_y() const { return frame_size_.height / window_size_.height; }
  bool has_render_view() const { return !render_view_name_.empty(); }
  void create_render_view(const std::string& name) { render_view_name_ = name; }
  const std::string& render_view_name() const { return render_view_name_; }
  void set_display_stats(bool on) { display_stats_ = on; }
  bool display_stats() const { return display_stats_; }
  // View pixels (y down, frame size) to world design units (y up).
  Vec2 view_to_world(Vec2 view_pixels) const;
  Vec2 world_to_view(Vec2 world) const;

  // ---- clock ------------------------------------------------------------
  void set_frame_interval(double seconds) { frame_ticks_ = seconds_to_ticks(seconds); }
  double frame_interval() const { return ticks_to_seconds(frame_ticks_); }
  int64_t frame_ticks() const { return frame_ticks_; }
  int64_t now_ticks() const { return now_ticks_; }  // advances only unpaused
  double now_seconds() const { return ticks_to_seconds(now_ticks_); }
  int64_t frame_count() const { return frame_count_; }

  // ---- scenes -----------------------------------------------------------
  // The first scene; runs at once (no frame wait).
  void run_with_scene(std::unique_ptr<Scene> scene);
  // A null scene is ignored with a warning (here and in the fade twin).
  void replace_scene(std::unique_ptr<Scene> scene);
  // Fade through black: old darkens over d/2, new brightens over d/2. Both
  // scenes run during it, the new one's clock starting with the fade; input
  // reaches the old one until it ends. The fade runs on stage time, so a
  // pause freezes it along with both scenes.
  void replace_scene_with_fade(float seconds, std::unique_ptr<Scene> scene);
  bool is_replacement_pending() const;
  bool is_fading() const { return fade_.active; }
  // 0 (clear) .. 1 (black): the black veil the host draws during a fade.
  float fade_veil() const;
  Scene* running_scene() const { return running_.get(); }
  // The scene to draw now (during a fade's second half, the incoming one).
  Scene* drawn_scene() const;

  // ---- pause, loop, end -------------------------------------------------
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool is_paused() const { return paused_; }
  // The app in the background: the host stops stepping frames.
  void stop_animation() { animating_ = false; }
  void start_animation() { animating_ = true; }
  bool is_animating() const { return animating_; }
  void end() { ended_ = true; }
  bool has_ended() const { return ended_; }

  // ---- frame --------------------------------------------------------------
  // One fixed frame of `frame_interval`. Does nothing while not animating.
  void step_frame();

  // ---- input (from hosts) -------------------------------------------------
  void touch_in_world(TouchPhase phase, int id, Vec2 world);
  void touch_in_view(TouchPhase phase, int id, Vec2 view_pixels) {
    touch_in_world(phase, id, view_to_world(view_pixels));
  }
  void key_released(int key_code);

  // ---- walking ------------------------------------------------------------
  // Nodes of `root` in draw order: global z first, then tree order with
  // negative-z children before their parent. Hidden subtrees are skipped
  // unless `include_hidden`.
  static std::vector<Node*> draw_order(Node* root, bool include_hidden);

  // ---- services (engine internals) ----------------------------------------
  ActionManager& actions() { return *actions_; }
  Scheduler& scheduler() { return *scheduler_; }
  EventDispatcher& events() { return *events_; }
  // Particle systems register themselves to be stepped each frame.
  void add_particle_system(ParticleSystem* system);
  void remove_particle_system(ParticleSystem* system);
  // Takes ownership of a removed subtree until the end of the frame.
  void defer_destroy(std::unique_ptr<Node> node);
  // Called when a subtree is removed: stops its actions, timers, listeners.
  void forget_subtree(Node* root);

  // Runs `fn` after each frame's update (hosts and test harnesses).
  void set_after_frame(std::function<void()> fn) { after_frame_ = std::move(fn); }

 private:
  void apply_pending_scene();
  void enter_scene(Scene* scene);
  void exit_scene(Scene* scene);
  void destroy_scene(std::unique_ptr<Scene> scene);

  Size frame_size_;
  Size window_size_;
  std::string render_view_name_;
  bool display_stats_ = true;
  int64_t frame_ticks_ = kTicksPerSecond / 60;
  int64_t now_ticks_ = 0;
  int64_t frame_count_ = 0;
  bool paused_ = false;
  bool animating_ = true;
  bool ended_ = false;

  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> pending_;
  bool pending_fade_ = false;
  float pending_fade_seconds_ = 0;
  struct Fade {
    bool active = false;
    int64_t duration_ticks = 0;
    int64_t elapsed_ticks = 0;
    std::unique_ptr<Scene> incoming;
  } fade_;

  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<EventDispatcher> events_;
  // Systems on stage in the order they came; one that leaves while the
  // systems are being stepped is only marked, and dropped after the pass.
  struct ParticleEntry {
    ParticleSystem* system;
    bool removed;
  };
  std::vector<ParticleEntry> particles_;
  bool stepping_particles_ = false;
  std::vector<std::unique_ptr<Node>> graveyard_;
  std::function<void()> after_frame_;
  Stage* previous_current_ = nullptr;
};

// Shorthand for Stage::current().
inline Stage& stage() { return Stage::current(); }

}  // namespace engine
