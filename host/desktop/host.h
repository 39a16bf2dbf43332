// The desktop host: the game in an SDL2 window with OpenGL drawing,
// SDL_mixer sound, the mouse as the single touch and Escape or Backspace as
// the back key. Steps the stage in fixed 1/60 s frames; only the frame
// pacing of a run with a person reads the wall clock.
#pragma once

#include "host/desktop/options.h"

namespace desktop {

// Exit codes of `salon`.
inline constexpr int kExitOk = 0;
inline constexpr int kExitGameFailed = 1;  // no application, or its launch failed
inline constexpr int kExitNoDisplay = 2;
inline constexpr int kExitNoOpenGl = 3;
inline constexpr int kExitScreenshotFailed = 4;
inline constexpr int kExitBadScript = 5;  // --script names a file or a line it cannot read
inline constexpr int kExitUsage = 64;

// Runs the game until the player quits, the game ends, or the frames that
// `options` asks for have run. Returns the exit code.
int run_desktop(const Options& options);

}  // namespace desktop
