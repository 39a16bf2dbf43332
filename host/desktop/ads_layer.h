// The ads layer's side of the window: starts the Java backend, reads the
// jar's state once per frame and takes the clicks that land on an open
// full-window ad.
#pragma once

#include <memory>
#include <thread>

#include "engine/java.h"
#include "host/desktop/ads_state.h"

namespace desktop {

class AdsLayer {
 public:
  AdsLayer() = default;
  AdsLayer(const AdsLayer&) = delete;
  AdsLayer& operator=(const AdsLayer&) = delete;
  ~AdsLayer();
  // Starts the JVM on a helper thread, so that the window and its drawing
  // are set up meanwhile; start() waits for it. Every Java call still runs
  // on the calling thread, after start().
  void prepare();
  // Sets the JNI backend with the ads jar when this build has one. Without
  // a JVM the game runs without ads (the default backend answers nothing);
  // the backend has then said why, once.
  void start(int frame_width, int frame_height);
  bool is_active() const { return active_; }
  // Reads the state the next frame draws.
  void poll();
  const AdsState& state() const { return state_; }
  // Whether a press at frame pixel (x, y) belongs to the ads (an open page
  // takes every press; its close control closes it).
  bool press(int x, int y);
  // Makes the jar report, and so the window draw, a banner `pixels` high:
  // a replayed script tells the game its own height, and the window shows
  // the banner the game makes room for.
  void fix_banner_height(int pixels);
  // Closes every open full-window ad: a replayed script has no touches for
  // them, and its own touches are meant for the game.
  void close_pages();

 private:
  std::unique_ptr<engine::JavaBackend> take_backend();

  std::thread starter_;
  std::unique_ptr<engine::JavaBackend> prepared_;
  bool active_ = false;
  int frame_width_ = 0, frame_height_ = 0;
  AdsState state_;
};

}  // namespace desktop
