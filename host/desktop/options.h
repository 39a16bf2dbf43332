// The `salon` command line.
//
//   --frame WxH        frame size in pixels (default 576x768, portrait)
//   --screenshot FILE  save the frame shown after --time seconds as PNG, exit
//   --time S           simulated seconds before the screenshot (default 3)
//   --frames N         run N frames without pacing, then exit
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
  int frame_width = 576;   // pixels
  int frame_height = 768;  // pixels
  std::string screenshot;  // empty: no screenshot
  double time_seconds = 3;
  std::optional<long> frames;
  bool help = false;
};

// Parses `args` (without the program name). On a bad argument returns
// nothing and puts one line naming it in `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);

std::string usage();

// Frames to run before exiting: --frames, else the screenshot's time in
// whole 1/60 s frames (at least one, so there is a frame to save), else
// none (run until the player quits).
std::optional<long> frames_to_run(const Options& options);

}  // namespace desktop
