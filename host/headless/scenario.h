// The scenario runner behind `salon-run`: launches the game headless on the
// simulated clock, runs script lines and prints one JSON object per event.
//
// Script, one command a line ('#' starts a comment):
//   frame W H            frame size before launch (default 768 1024)
//   launch               start the game as the desktop host would
//   wait S               advance the whole frames nearest to S seconds
//   down X Y | move X Y | up X Y | tap X Y
//   cancel X Y           the touch is cancelled, as by a system gesture
//   drag X1 Y1 X2 Y2 N   down, N moves, up
//   key [CODE]           a released key (any key is the back key)
//   answer METHOD TEXT   what the ads layer's METHOD (one the bridge asks for a
//                        text) returns from now on; for bannerHeight a whole
//                        number of pixels
//   random N ...         the next values of the random source
//   dump                 the running scene's node tree and the shared state
//   shot FILE            a screenshot of the window as it stands (`salon
//                        --script`; headless there is no window: passed over)
// Coordinates are design units (y up), or view pixels with `view_pixels`.
// Numbers are plain decimals: an optional minus sign, digits, and optionally a
// point with digits ("1e3", ".5", "5.", "+3", hexadecimal and "inf" are
// refused). A line holding a NUL byte, or a number beyond the bounds below
// (each inclusive), is refused.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/harness.h"

namespace scenario {

// Bounds on what a script may ask for. A longer wait or drag is cut into
// several lines; nothing a tester replays needs more.
inline constexpr double kMaxWaitSeconds = 1e7;      // about 116 days
inline constexpr double kMaxMoves = 100000;         // moves of one drag
inline constexpr double kMaxCoordinate = 1e6;       // |X|, |Y| in units or pixels
// Frame W, H in pixels, here and for `salon --frame`: the largest frame a GL
// 3.3 driver is sure to allocate.
inline constexpr double kMaxFrameSide = 8192;
inline constexpr double kMaxKeyCode = 65535;
inline constexpr double kMaxRandom = 4294967295;  // the random source's 32 bits

// One script line as read.
struct Command {
  std::string name;              // empty: a blank or comment line
  std::vector<double> n;         // its numbers (key: the code, the back key's by default)
  std::string method, text;      // answer METHOD TEXT; shot FILE in `text`
  std::vector<uint32_t> values;  // random
};

// Reads script lines in order and checks the order too (frame before
// anything else, one launch, play after it). The headless runner and the
// window's replay (`salon --script`) both read through it, and differ only
// in what they do with a command.
class Parser {
 public:
  // Returns an empty string, or the reason the line cannot be read.
  std::string read(const std::string& line, Command& out);

 private:
  bool started_ = false;  // a line other than frame came
  bool launched_ = false;
};

class Runner {
 public:
  Runner(std::ostream& out, bool view_pixels);
  ~Runner();

  // Runs one script line. Returns an empty string, or the reason the line
  // cannot be read.
  std::string run_line(const std::string& line);

  // Called at each `shot FILE` line with the game as it stands (the window's
  // checker and benchmark look at the same moments headless).
  void set_shot_observer(std::function<void(const std::string& file, harness::Harness& h)> fn) {
    shot_observer_ = std::move(fn);
  }

 private:
  void run(const Command& command);
  harness::Harness& ensure_harness();
  void step(double seconds);
  void flush_events();
  void emit(const std::string& event, const std::string& fields);
  engine::Vec2 point(double x, double y) const;
  double run_seconds() const;

  std::ostream& out_;
  bool view_pixels_;
  Parser parser_;
  std::function<void(const std::string&, harness::Harness&)> shot_observer_;
  engine::Size frame_{768, 1024};
  std::unique_ptr<harness::Harness> h_;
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

// Reads the whole of `script` (called `name`). Returns an empty string, or
// "line N: " and why that line cannot be read.
std::string read_script(std::istream& script, const std::string& name,
                        std::vector<Command>& commands);
// The same for the file at `path`, or open_script's reason it cannot be opened.
std::string read_script(const std::string& path, std::vector<Command>& commands);
// Opens the script at `path`: an empty string, or "cannot read PATH: " and
// why (no such file, a directory, no permission).
std::string open_script(const std::string& path, std::ifstream& file);
// Hands `take` each line of `script` (called `name`) until one is refused.
// Returns an empty string, or "line N: " and the reason.
std::string each_line(std::istream& script, const std::string& name,
                      const std::function<std::string(const std::string& line)>& take);

// A number by the scripts' rule, the plain decimal (also for `salon`'s
// options): an optional minus sign, digits, and optionally a point with
// digits. False for anything else.
bool to_double(const std::string& text, double& out);
// Whether `v` is a whole number from `lo` to `hi`.
bool is_whole(double v, double lo, double hi);

// Whole frames a `wait` of `seconds` steps: the nearest count.
int64_t frames_for(double seconds, double frame_interval);

// The fields of a dump event: screen, node tree of `scene` (may be null)
// and the shared state, each starting with a comma.
std::string dump_fields(engine::Scene* scene);

// A whole bound as the help and the README write it: 10,000,000.
std::string grouped(double bound);
// All of `salon-run --help`: options, every command with its bounds, exit codes.
std::string help();
// Rows of a --help table: each "what" padded to `width`, then what it does.
std::string help_lines(const std::vector<std::pair<std::string, std::string>>& rows, size_t width);

// A JSON string literal for `text`.
std::string json_string(const std::string& text);

}  // namespace scenario
