// SDL events to the game: the left mouse button is the single touch (id 0),
// Escape or Backspace the back key, minimising or losing focus the
// background, restoring or regaining it the foreground, closing the window
// the end. A press the ads layer takes (an open full-window ad) never
// reaches the game, nor does the rest of that press.
#pragma once

#include <functional>

#include "engine/app.h"
#include "engine/geometry.h"
#include "engine/stage.h"

union SDL_Event;

namespace desktop {

// The code the game gets for the back key; the game treats any released
// key as back, and the headless harness sends the same code.
inline constexpr int kBackKeyCode = 6;

class InputRouter {
 public:
  // Window coordinates to frame pixels.
  using ToFrame = std::function<engine::Vec2(int x, int y)>;
  // Whether the ads take a press at frame pixel (x, y).
  using AdsPress = std::function<bool(int x, int y)>;

  InputRouter(engine::Stage& stage, engine::Application& app, ToFrame to_frame, AdsPress ads_press)
      : stage_(stage), app_(app), to_frame_(std::move(to_frame)), ads_press_(std::move(ads_press)) {}

  void handle(const SDL_Event& event);
  // The touch in progress is cancelled at frame pixel `p`, as when the
  // system takes it away (a replayed script's cancel); the rest of the press
  // is ignored.
  void cancel(engine::Vec2 p);
  bool quit_requested() const { return quit_; }
  // A press the game has (the touch is down).
  bool pressing() const { return press_ == Press::game; }
  bool in_background() const { return in_background_; }

 private:
  enum class Press { none, game, ads, ignored };  // ignored: a cancelled touch's press
  void enter_background();
  void enter_foreground();

  engine::Stage& stage_;
  engine::Application& app_;
  ToFrame to_frame_;
  AdsPress ads_press_;
  Press press_ = Press::none;
  bool quit_ = false;
  bool in_background_ = false;
};

}  // namespace desktop
