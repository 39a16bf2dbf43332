#include "host/desktop/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "host/headless/scenario.h"

namespace desktop {
namespace {

// A script's `frame` line has the same bound.
constexpr int kMaxFrameSide = static_cast<int>(scenario::kMaxFrameSide);

bool parse_frame(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  char* end = nullptr;
  errno = 0;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x || errno) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || errno) return false;
  if (w < 1 || h < 1 || w > kMaxFrameSide || h > kMaxFrameSide) return false;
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
  const std::vector<std::pair<std::string, std::string>> options = {
      {"--frame WxH", "frame size in pixels, 1 to " + scenario::grouped(kMaxFrameSide) +
                          " a side (default 576x768)"},
      {"", "with --script: its frame line, else this, else 768x1024"},
      {"--screenshot FILE", "save the frame shown after --time seconds as PNG, then exit"},
      {"--time SECONDS", "simulated seconds before the screenshot, 0 to 86,400 (default 3)"},
      {"--frames N", "run N frames of 1/60 s without pacing (then the screenshot), exit"},
      {"--script FILE", "replay a salon-run scenario in the window, then play on"},
      {"  --fast", "... drawing frames as fast as they come, not at game speed"},
      {"  --quit", "... and exit at its end"},
      {"  --view", "... its coordinates in view pixels (from the top-left, y down)"},
      {"--help", "this text"},
  };
  return usage() +
         "\n\nThe game in a window. It needs a display: without one, run it under xvfb-run.\n\n" +
         scenario::help_lines(options, 19) +
         "\nExit codes: 0 done; 1 the game did not start; 2 no display; 3 no OpenGL 3.3;\n"
         "4 the screenshot could not be saved; 5 a script it cannot read; 64 a bad argument.\n"
         "Assets are read from SALON_ASSETS when set, else from the source tree's assets/.";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg == "--fast" || arg == "--quit" || arg == "--view") {
      (arg == "--fast" ? options.fast : arg == "--quit" ? options.quit : options.view_pixels) = true;
      continue;
    }
    if (arg != "--frame" && arg != "--screenshot" && arg != "--time" && arg != "--frames" &&
        arg != "--script") {
      error = "unknown argument \"" + arg + "\"";
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    char* end = nullptr;
    if (arg == "--frame") {
      if (!parse_frame(value, options.frame_width, options.frame_height)) {
        error = "--frame wants WIDTHxHEIGHT in pixels (1.." + std::to_string(kMaxFrameSide) +
                "), not \"" + value + "\"";
        return std::nullopt;
      }
      options.frame_given = true;
    } else if (arg == "--script") {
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
      const double t = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !std::isfinite(t) || t < 0 || t > 24 * 3600) {
        error = "--time wants seconds of simulated time, not \"" + value + "\"";
        return std::nullopt;
      }
      options.time_seconds = t;
    } else {
      errno = 0;
      const long n = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno || n < 0) {
        error = "--frames wants a whole number of frames, not \"" + value + "\"";
        return std::nullopt;
      }
      options.frames = n;
    }
  }
  // A replay takes its screenshots with `shot` and ends with its script.
  if (!options.script.empty() && (!options.screenshot.empty() || options.frames)) {
    error = "--script takes no --screenshot or --frames (use shot FILE in the script, and --quit)";
    return std::nullopt;
  }
  if (options.script.empty() && (options.fast || options.quit || options.view_pixels)) {
    error = "--fast, --quit and --view go with --script";
    return std::nullopt;
  }
  return options;
}

std::optional<long> frames_to_run(const Options& options) {
  if (options.frames) return options.frames;
  if (!options.screenshot.empty()) {
    return std::max(1L, std::lround(options.time_seconds * 60));
  }
  return std::nullopt;
}

}  // namespace desktop
