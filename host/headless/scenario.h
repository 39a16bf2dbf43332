// The scenario runner behind `salon-run`: launches the game headless on the
// simulated clock, runs script lines and prints one JSON object per event.
//
// Script, one command a line ('#' starts a comment):
//   frame W H            frame size before launch (default 768 1024)
//   launch               start the game as the desktop host would
//   wait S               advance S seconds in fixed frames
//   down X Y | move X Y | up X Y | tap X Y
//   drag X1 Y1 X2 Y2 N   down, N moves, up
//   key [CODE]           a released key (any key is the back key)
//   answer METHOD TEXT   what the ads layer's METHOD returns from now on
//   random N ...         the next values of the random source
//   dump                 the running scene's node tree and the shared state
// Coordinates are design units (y up), or view pixels with `view_pixels`.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "host/headless/harness.h"

namespace scenario {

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

  std::ostream& out_;
  bool view_pixels_;
  engine::Size frame_{768, 1024};
  std::unique_ptr<harness::Harness> h_;
  bool launched_ = false;
  size_t scenes_seen_ = 0;
  bool was_fading_ = false;
  bool ended_reported_ = false;
};

// A JSON string literal for `text`.
std::string json_string(const std::string& text);

}  // namespace scenario
