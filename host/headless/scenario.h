// The scenario runner behind `salon-run`: launches the game headless on the
// simulated clock, runs script lines and prints one JSON object per event.
//
// Script, one command a line ('#' starts a comment):
//   frame W H            frame size before launch (default 768 1024)
//   launch               start the game as the desktop host would
//   wait S               advance S seconds in fixed frames
//   down X Y | move X Y | up X Y | tap X Y
//   cancel X Y           the touch is cancelled, as by a system gesture
//   drag X1 Y1 X2 Y2 N   down, N moves, up
//   key [CODE]           a released key (any key is the back key)
//   answer METHOD TEXT   what the ads layer's METHOD returns from now on
//   random N ...         the next values of the random source
//   dump                 the running scene's node tree and the shared state
// Coordinates are design units (y up), or view pixels with `view_pixels`.
// Numbers are plain decimals (no hexadecimal, no "inf"); a line holding a
// NUL byte, or a number beyond the bounds below, is refused.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/headless/harness.h"

namespace scenario {

// Bounds on what a script may ask for. A longer wait or drag is cut into
// several lines; nothing a tester replays needs more.
inline constexpr double kMaxWaitSeconds = 1e7;      // about 116 days
inline constexpr double kMaxMoves = 100000;         // moves of one drag
inline constexpr double kMaxCoordinate = 1e6;       // |X|, |Y| in units or pixels
inline constexpr double kMaxFrameSide = 16384;      // frame W, H in pixels
inline constexpr double kMaxKeyCode = 65535;

class Runner {
 public:
  Runner(std::ostream& out, bool view_pixels);
  ~Runner();

  // Runs one script line. Returns an empty string, or the reason the line
  // cannot be read.
  std::string run_line(const std::string& line);

 private:
  harness::Harness& ensure_harness();
  void step(double seconds);
  void flush_events();
  void emit(const std::string& event, const std::string& fields);
  engine::Vec2 point(double x, double y) const;
  double run_seconds() const;

  std::ostream& out_;
  bool view_pixels_;
  engine::Size frame_{768, 1024};
  std::unique_ptr<harness::Harness> h_;
  bool launched_ = false;
  size_t scenes_seen_ = 0;
  bool was_fading_ = false;
  bool ended_reported_ = false;
  int64_t frames_run_ = 0;  // frames stepped so far, paused or not: `run_t`
};

// The whole of `salon-run`: `args` as after the program name, the script
// from the named file or else from `in`. Returns the exit code: 0, or 2
// with a message on `err` for a bad argument, an unreadable script or a
// line it cannot read (named by its number).
int run_main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);

// A JSON string literal for `text`.
std::string json_string(const std::string& text);

}  // namespace scenario
