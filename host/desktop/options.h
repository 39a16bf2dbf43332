// The `salon` command line.
//
//   --frame WxH        frame size in pixels (default 576x768, portrait)
//   --screenshot FILE  save the frame shown after --time seconds as PNG, exit
//   --time S           simulated seconds before the screenshot (default 3)
//   --frames N         run N frames without pacing, then exit
//   --script FILE      replay a salon-run scenario in the window, then play on
//     --fast           ... drawing frames as fast as they come, not at game speed
//     --quit           ... and exit at its end
//     --view           ... its coordinates in view pixels (as salon-run --view)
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
  bool frame_given = false;  // --frame was on the command line
  std::string script;        // empty: no replay
  bool fast = false, quit = false, view_pixels = false;
  bool help = false;
};

// Parses `args` (without the program name). On a bad argument returns
// nothing and puts one line naming it in `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);

// The synopsis (after a bad argument), and all of --help: every option,
// the exit codes and the environment.
std::string usage();
std::string help();

// Frames to run before exiting: --frames, else the screenshot's time in
// whole 1/60 s frames (at least one, so there is a frame to save), else
// none (run until the player quits).
std::optional<long> frames_to_run(const Options& options);

}  // namespace desktop
