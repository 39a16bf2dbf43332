// The headless harness: a stage on the simulated clock with the recording
// audio, the Java test double and a log sink, driven by touches and keys.
// Every screen test and the scenario runner stand on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/java.h"
#include "engine/leaf.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace harness {

using engine::Node;
using engine::Vec2;

// One frame of slack allowed on any timed event.
inline constexpr double kFrameSlack = 1.0 / 60.0;

struct LogLine {
  engine::LogLevel level;
  std::string tag, text;
};

class Harness {
 public:
  // A stage of `frame_size` device pixels, fresh services, deterministic
  // random seed. Only one Harness should live at a time. The Java double
  // starts with the ads layer's usual state: "isIconLoaded" answers "YES"
  // and "bannerHeight" answers "0" (change with java().set_answer).
  explicit Harness(engine::Size frame_size = {768, 1024});
  ~Harness();

  // Calls the game's entry function, then the application's launch.
  void launch_game();
  // Launches a given application (engine tests).
  void launch(engine::Application& app);

  engine::Stage& stage() { return *stage_; }
  const engine::Stage& stage() const { return *stage_; }
  engine::RecordingAudio& audio() { return *audio_; }
  const engine::RecordingAudio& audio() const { return *audio_; }
  engine::JavaDouble& java() { return *java_; }
  const engine::JavaDouble& java() const { return *java_; }

  // Steps whole frames covering `seconds` (rounded up to a frame); a
  // negative or NaN time steps none.
  void advance(double seconds);
  void advance_frames(int frames);
  double now() const { return stage_->now_seconds(); }

  // ---- input in world design units (y up) -------------------------------
  void touch_down(Vec2 p, int id = 0);
  void touch_move(Vec2 p, int id = 0);
  void touch_up(Vec2 p, int id = 0);
  void touch_cancel(Vec2 p, int id = 0);
  void tap(Vec2 p, int id = 0);
  // Down at `from`, `moves` evenly spaced moves ending at `to`, up at `to`.
  void drag(Vec2 from, Vec2 to, int moves = 10, int id = 0);
  // Same in view pixels (y down, frame size).
  void touch_down_view(Vec2 px, int id = 0);
  void touch_move_view(Vec2 px, int id = 0);
  void touch_up_view(Vec2 px, int id = 0);
  void touch_cancel_view(Vec2 px, int id = 0);
  void tap_view(Vec2 px, int id = 0);
  void drag_view(Vec2 from_px, Vec2 to_px, int moves = 10, int id = 0);
  void key(int key_code = 6);

  // ---- looking ------------------------------------------------------------
  engine::Scene* scene() const { return stage_->running_scene(); }
  // The running scene's screen layer (its first child), or null.
  engine::Layer* screen() const;
  template <class T>
  T* screen_as() const { return dynamic_cast<T*>(screen()); }
  // Class name of the running screen ("" when none).
  std::string screen_name() const;
  // Nodes of the running scene in draw order (hidden included).
  std::vector<Node*> nodes() const;
  // Sprites (and buttons, bars) showing `picture`, in draw order.
  std::vector<Node*> find_by_picture(const std::string& picture) const;
  Node* first_by_picture(const std::string& picture) const;
  // World-space centre of a node's box: where to aim a touch.
  static Vec2 center_of(const Node* node);
  // The running scene's tree as indented text: kind, picture, position,
  // scale, rotation, opacity, colour, z, global z, tag, and "hidden".
  std::string dump() const;

  // ---- records ------------------------------------------------------------
  const std::vector<LogLine>& log() const { return log_; }
  // Called with each log line as it is written (the scenario runner), those
  // written so far included: the first load of the picture table warns
  // before anyone can watch.
  void set_log_observer(std::function<void(const LogLine&)> fn);
  // Whether log(), audio().calls() and java().calls() keep what they see
  // (default). The scenario runner streams them to its observers instead,
  // so that a long run stays flat; turning it off forgets what was kept.
  void set_keeps_records(bool keep);
  // Missing-asset warnings seen so far.
  const std::vector<std::string>& asset_warnings() const { return asset_warnings_; }
  // Hands every missing-asset warning, those seen so far included, to `fail`
  // as well; a test that wants them as failures passes
  //   [](const std::string& w) { ADD_FAILURE() << w; }
  // An empty function stops it.
  void fail_on_asset_warnings(std::function<void(const std::string& warning)> fail);
  // Scenes that became running, by class name, in order.
  const std::vector<std::string>& scene_changes() const { return scene_changes_; }

 private:
  void watch_scene();
  std::unique_ptr<engine::Stage> stage_;
  engine::RecordingAudio* audio_ = nullptr;
  engine::JavaDouble* java_ = nullptr;
  std::vector<LogLine> log_;
  bool keeps_log_ = true;
  void write_log(LogLine line);
  std::function<void(const LogLine&)> log_observer_;
  std::vector<std::string> asset_warnings_;
  std::function<void(const std::string&)> fail_on_asset_warning_;
  std::vector<std::string> scene_changes_;
  engine::Scene* last_scene_ = nullptr;
  engine::Handle<engine::Scene> last_handle_;
};

// Picture name or label text of a node, for dumps ("" when none).
std::string describe_picture(const Node* node);

}  // namespace harness
