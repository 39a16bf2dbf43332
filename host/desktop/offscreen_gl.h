// A hidden window with a current OpenGL 3.3 core context and a stencil, for
// frames that no one looks at: the render tests, the render benchmark and
// the replay checker's reference frames.
#pragma once

#include <SDL.h>

namespace desktop {

class OffscreenGl {
 public:
  OffscreenGl() = default;
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;
  ~OffscreenGl();

  // Opens the window at width × height on SDL's offscreen driver (unless
  // SDL_VIDEODRIVER names another) and makes its context current; a later
  // call resizes it. False, with SDL_GetError() saying why, when there is no
  // such context here.
  bool open(int width, int height);

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace desktop
