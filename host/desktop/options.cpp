/*
 * Turns the command line into a checked Options value and makes the usage and help texts, which it
 * hands back to the caller without printing them. parse_options reads the arguments in one pass,
 * testing each value as it comes, and only then tests which options may go together, since they
 * can come in any order. frames_to_run works on the finished Options. The limits at the top feed
 * the checks, the error texts and the help alike, so a changed limit shows in all three.
 */
#include "host/desktop/options.h"

#include <algorithm>
#include <cmath>

#include "host/headless/scenario.h"

namespace desktop {
namespace {

// A script's `frame` line has the same bound.
constexpr int kMaxFrameSide = static_cast<int>(scenario::kMaxFrameSide);
// One day, 86400 s. At 60 frames a second that makes 5,184,000 frames, well under kMaxFrames.
constexpr double kMaxTimeSeconds = 24 * 3600;
// Ten days of frames: plenty, and a count that fits a long everywhere.
constexpr double kMaxFrames = 60.0 * 3600 * 24 * 10;

// Numbers follow the scripts' rule, plain decimals, so that `--frame` and a
// `frame` line take the same sizes.
bool parse_frame(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  double w = 0, h = 0;
  if (!scenario::to_double(text.substr(0, x), w) || !scenario::to_double(text.substr(x + 1), h))
    return false;
  // Both sides are checked before either output is written, so a refused size leaves width and
  // height as they were.
  if (!scenario::is_whole(w, 1, kMaxFrameSide) || !scenario::is_whole(h, 1, kMaxFrameSide))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

std::string usage() {
  return "usage: salon [--frame WxH] [--screenshot FILE [--time SECONDS]] [--frames N]\n"
         "       salon [--frame WxH] --script FILE [--fast] [--quit] [--view]";
}

std::string help() {
  // An entry with an empty name carries on the text of the entry above it.
  const std::vector<std::pair<std::string, std::string>> options = {
      {"--frame WxH", "frame size in pixels, 1 to " + scenario::grouped(kMaxFrameSide) +
                          " a side (default 576x768)"},
      {"", "with --script: its frame line, else this, else 768x1024"},
      {"--screenshot FILE", "save the frame shown after --time seconds as PNG, then exit"},
      {"--time SECONDS", "simulated seconds before the screenshot, 0 to " +
                             scenario::grouped(kMaxTimeSeconds) + " (default 3)"},
      {"--frames N", "run N frames of 1/60 s without pacing (then the screenshot), exit;"},
      {"", "0 to " + scenario::grouped(kMaxFrames)},
      {"--script FILE", "replay a salon-run scenario in the window, then play on"},
      {"  --fast", "... drawing frames as fast as they come, not at game speed"},
      {"  --quit", "... and exit at its end"},
      {"  --view", "... its coordinates in view pixels (from the top-left, y down)"},
      {"--help", "this text"},
  };
  return usage() +
         "\n\nThe game in a window. Play needs a display: without one, run it under xvfb-run.\n"
         "A run that ends by itself (--screenshot, --frames, --script with --quit) needs\n"
         "none: without a display it draws the same frames offscreen.\n\n" +
         scenario::help_lines(options, 19) +
         "\nExit codes: 0 done; 1 the game did not start; 2 no display; 3 no OpenGL 3.3;\n"
         "4 the screenshot could not be saved; 5 a script it cannot read; 64 a bad argument.\n"
         "Assets are read from SALON_ASSETS when set, else from the source tree's assets/.";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options options;
  bool time_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // The walk goes on after --help, so a bad argument beside it is still reported as an error.
      options.help = true;
      continue;
    }
    if (arg == "--fast" || arg == "--quit" || arg == "--view") {
      (arg == "--fast" ? options.fast : arg == "--quit" ? options.quit : options.view_pixels) = true;
      continue;
    }
    // Names are checked before a value is fetched, so an unknown option in last place is called
    // unknown, not short of a value.
    if (arg != "--frame" && arg != "--screenshot" && arg != "--time" && arg != "--frames" &&
        arg != "--script") {
      error = (arg.starts_with('-') ? "unknown option \"" : "unexpected argument \"") + arg + "\"";
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    // Stepping i onto the value here lets the loop's own step move on to the next option.
    const std::string& value = args[++i];
    double number = 0;
    if (arg == "--frame") {
      if (!parse_frame(value, options.frame_width, options.frame_height)) {
        error = "--frame wants WIDTHxHEIGHT in pixels (1.." + std::to_string(kMaxFrameSide) +
                "), not \"" + value + "\"";
        return std::nullopt;
      }
      options.frame_given = true;
    } else if (arg == "--script") {
      // An empty name would mean "no replay" in Options, so it is refused rather than silently
      // ignored.
      if (value.empty()) {
        error = "--script needs a file name";
        return std::nullopt;
      }
      options.script = value;
    } else if (arg == "--screenshot") {
      if (value.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      options.screenshot = value;
    } else if (arg == "--time") {
      if (!scenario::to_double(value, number) || number < 0 || number > kMaxTimeSeconds) {
        error = "--time wants seconds of simulated time, 0 to " +
                scenario::grouped(kMaxTimeSeconds) + ", not \"" + value + "\"";
        return std::nullopt;
      }
      options.time_seconds = number;
      // time_seconds starts at 3, so its value alone cannot tell whether --time was given.
      time_given = true;
    } else {
      if (!scenario::to_double(value, number) || !scenario::is_whole(number, 0, kMaxFrames)) {
        error = "--frames wants a whole number of frames, 0 to " + scenario::grouped(kMaxFrames) +
                ", not \"" + value + "\"";
        return std::nullopt;
      }
      // The cast is exact because the number is whole and in range. A value of 0 still sets the
      // optional, which differs from no --frames at all.
      options.frames = static_cast<long>(number);
    }
  }
  // A replay takes its screenshots with `shot` and ends with its script.
  if (!options.script.empty() && (!options.screenshot.empty() || options.frames)) {
    // The test asks whether frames is set, not whether it is above 0, so --script with --frames 0
    // ends here too.
    error = "--script takes no --screenshot or --frames (use shot FILE in the script, and --quit)";
    return std::nullopt;
  }
  if (time_given && options.screenshot.empty()) {
    error = "--time goes with --screenshot (it says when to take it)";
    return std::nullopt;
  }
  if (options.script.empty() && (options.fast || options.quit || options.view_pixels)) {
    error = "--fast, --quit and --view go with --script";
    return std::nullopt;
  }
  return options;
}

// --frames wins over the screenshot's time, even when it is 0. Without it, 0.51 s gives 30.6,
// rounded to 31 frames, and 0 s is raised to 1.
std::optional<long> frames_to_run(const Options& options) {
  if (options.frames) return options.frames;
  if (!options.screenshot.empty()) {
    return std::max(1L, std::lround(options.time_seconds * 60));
  }
  return std::nullopt;
}

}  // namespace desktop
