/*
 * Builds the video subsystem, window and context in that order, recording each as it succeeds, so
 * a repeated open() resumes after a failure and the destructor releases just what exists.
 */
#include "host/desktop/offscreen_gl.h"

#include <cstdlib>

namespace desktop {

bool OffscreenGl::open(int width, int height) {
  if (context_) {
    if (width != width_ || height != height_) SDL_SetWindowSize(window_, width, height);
    width_ = width, height_ = height;
    return true;
  }
  if (!video_) {
    // Must precede the video start, which reads the variable.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    video_ = true;
  }
  // SDL applies these attributes when it creates the window and context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  if (!window_) window_ = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) return false;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return false;
  width_ = width, height_ = height;
  return true;
}

OffscreenGl::~OffscreenGl() {
  // Reverse order of creation: the context goes before its window.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace desktop
