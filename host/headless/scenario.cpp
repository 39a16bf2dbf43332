/*
 * Reads scenario scripts line by line, runs them against the headless game and prints a JSON line
 * per event. run_main feeds each line to Runner::run_line, where Parser checks it and fills a
 * Command that Runner::run carries out before the next line is read. Parser keeps the rules of
 * order and range, so run indexes and converts its numbers without checking again. The harness is
 * made at the first command that needs it, which lets a frame line set the size beforehand. Sound,
 * ads and log events are printed from observers as they happen, while scene changes and the end
 * are polled by flush_events.
 */
#include "host/headless/scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/random.h"
#include "game/app/Plomero.h"
#include "game/app/Screen.h"
#include "game/app/SharedState.h"

namespace scenario {
namespace {

// Six significant digits: 0.1 stays 0.1, and 1234567 becomes 1.23457e+06, which is still a JSON
// number.
std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 -O3 sees an overlap in `literal + std::string` that cannot happen
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string vec(engine::Vec2 v) { return "[" + num(v.x) + "," + num(v.y) + "]"; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::string int_list(const std::vector<int>& values) {
  std::string out = "[";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// as in vec() above
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  return out + "]";
}

// Splits at any white space, a carriage return included, so lines ending in CR LF give the same
// words.
std::vector<std::string> split_words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// strtod alone would also take "1e3", ".5", "+3", "0x10", "inf" and "nan".
bool is_decimal(const std::string& s) {
  size_t i = s.starts_with('-') ? 1 : 0;
  // Moves i past a run of digits and tells whether there was at least one.
  const auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i > from;
  };
  if (!digits()) return false;
  // Steps over the point first, then asks for digits after it: "1.5" passes, "1." does not.
  if (i < s.size() && s[i] == '.' && (++i, !digits())) return false;
  // Anything left over rejects the word: in "1e3" the scan stops at the e.
  return i == s.size();
}

// The ads layer's questions a script may answer, as a list for people.
std::string answered_methods() {
  std::string list;
  for (const char* m : Plomero::kAnsweredMethods) list += std::string(list.empty() ? "" : ", ") + m;
  return list;
}

// Writes the node as one JSON object with its children nested inside. Class, picture, percent,
// text and state appear just for nodes that have them, so a reader must not count on those keys.
void dump_node(const engine::Node* n, std::ostringstream& o) {
  o << "{\"kind\":" << json_string(std::string(n->kind()));
  if (auto* l = dynamic_cast<const engine::Layer*>(n); l && !l->class_name().empty())
    o << ",\"class\":" << json_string(std::string(l->class_name()));
  const std::string pic = harness::describe_picture(n);
  if (!pic.empty()) o << ",\"picture\":" << json_string(pic);
  if (auto* bar = dynamic_cast<const engine::ProgressBar*>(n))
    o << ",\"percent\":" << num(bar->percentage());
  if (auto* label = dynamic_cast<const engine::Label*>(n)) o << ",\"text\":" << json_string(label->text());
  // Screens add their own values by name, which lets a script's output show game state that no
  // node displays.
  if (auto* screen = dynamic_cast<const Screen*>(n)) {
    PlayState state;
    screen->list_state(state);
    o << ",\"state\":{";
    for (size_t i = 0; i < state.entries.size(); ++i)
      o << (i ? "," : "") << json_string(state.entries[i].name) << ":" << num(state.entries[i].value);
    o << "}";
  }
  const engine::Rect box = n->world_bounding_box();
  const engine::Color3 c = n->color();
  // The colour parts are cast to int because a stream would print byte-sized values as characters.
  o << ",\"position\":" << vec(n->position()) << ",\"anchor\":" << vec(n->anchor())
    << ",\"size\":[" << num(n->content_size().width) << "," << num(n->content_size().height)
    << "],\"scale\":[" << num(n->scale_x()) << "," << num(n->scale_y())
    << "],\"rotation\":" << num(n->rotation()) << ",\"opacity\":" << n->opacity()
    << ",\"color\":[" << int(c.r) << "," << int(c.g) << "," << int(c.b)
    << "],\"visible\":" << (n->is_visible() ? "true" : "false") << ",\"z\":" << n->local_z()
    << ",\"global_z\":" << num(n->global_z()) << ",\"tag\":" << n->tag() << ",\"box\":["
    << num(box.min_x()) << "," << num(box.min_y()) << "," << num(box.size.width) << ","
    << num(box.size.height) << "],\"children\":[";
  bool first = true;
  for (const engine::Node* child : n->children()) {
    if (!first) o << ",";
    first = false;
    dump_node(child, o);
  }
  o << "]}";
}

// The keys repeat the member names letter for letter, so output can be matched to the code by
// search.
std::string shared_state_json() {
  std::ostringstream o;
  o << "{\"Select_bodyPart\":" << SharedState::Select_bodyPart
    << ",\"Select_SublvlCategory\":" << SharedState::Select_SublvlCategory
    << ",\"Select_Tatoo\":" << SharedState::Select_Tatoo
    << ",\"open_check\":" << SharedState::open_check << ",\"LEVELNO\":" << SharedState::LEVELNO
    << ",\"level_count\":" << SharedState::level_count
    << ",\"ManageLvlscrNWL\":" << SharedState::ManageLvlscrNWL
    << ",\"Device_Resosultion_Height\":" << num(SharedState::Device_Resosultion_Height)
    << ",\"StoreiconadX\":" << num(SharedState::StoreiconadX)
    << ",\"StoreiconadY\":" << num(SharedState::StoreiconadY) << "}";
  return o.str();
}

}  // namespace

namespace {
// Length of the well-formed UTF-8 sequence at `i`, or 0 (overlong forms,
// surrogates and code points beyond U+10FFFF are not well formed).
size_t utf8_length(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  size_t len = 0;
  // The first byte narrows this range. After 0xe0 the second byte starts at 0xa0 and after 0xf0 at
  // 0x90, since lower values would be overlong. After 0xed it ends at 0x9f, before the surrogates,
  // and after 0xf4 at 0x8f, which is U+10FFFF.
  unsigned char lo = 0x80, hi = 0xbf;  // range of the second byte
  // Starts at 0xc2 because 0xc0 and 0xc1 could only begin overlong forms of ASCII.
  if (b >= 0xc2 && b <= 0xdf) {
    len = 2;
  } else if (b >= 0xe0 && b <= 0xef) {
    len = 3;
    if (b == 0xe0) lo = 0xa0;
    if (b == 0xed) hi = 0x9f;
  } else if (b >= 0xf0 && b <= 0xf4) {
    len = 4;
    if (b == 0xf0) lo = 0x90;
    if (b == 0xf4) hi = 0x8f;
  } else {
    // ASCII, a stray continuation byte, or a byte that cannot start a sequence.
    return 0;
  }
  // The length test comes first, so a sequence cut off by the end of the text is refused before
  // its missing bytes are looked at.
  if (i + len > s.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < len; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  return len;
}
}  // namespace

// Leaves `out` alone when the text is not a plain decimal. A decimal too large for a double
// becomes infinity and is refused as well.
bool to_double(const std::string& s, double& out) {
  if (!is_decimal(s)) return false;
  out = std::strtod(s.c_str(), nullptr);
  return std::isfinite(out);
}

// Both bounds are included and NaN fails every comparison. The test is on the value, not the
// spelling, so "5.0" counts as whole.
bool is_whole(double v, double lo, double hi) { return v >= lo && v <= hi && v == std::floor(v); }

std::string grouped(double bound) {
  std::string digits = std::to_string(static_cast<long long>(bound));
  // Works from the right: 1234567 has 7 digits, so commas go in at 4 and then at 1, giving
  // 1,234,567. The index is signed because it drops below zero to end the loop. Bounds are
  // expected not to be negative, as a minus sign would count as a digit.
  for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

// Pads the first column to `width`: at width 8, "--view" gets two blanks. A longer entry still
// gets one, so the columns never run together.
std::string help_lines(const std::vector<std::pair<std::string, std::string>>& rows, size_t width) {
  std::string out;
  for (const auto& [what, does] : rows)
    out +=
        "  " + what + std::string(what.size() < width ? width - what.size() : 1, ' ') + does + "\n";
  return out;
}

std::string help() {
  const std::vector<std::pair<std::string, std::string>> options = {
      {"--view", "coordinates are view pixels, from the frame's top-left with y down"},
      {"", "(else design units of 768 x 1024, y up)"},
      {"--help", "this text"},
  };
  // The bounds are printed from the constants Parser checks against, so text and checks change
  // together. A row with an empty first column continues the row above it.
  const std::vector<std::pair<std::string, std::string>> commands = {
      {"frame W H", "frame size, before anything else: 1 to " + grouped(kMaxFrameSide) +
                        " pixels a side (default 768 1024)"},
      {"launch", "start the game (once)"},
      {"wait S",
       "0 to " + grouped(kMaxWaitSeconds) + " seconds, in the nearest whole frames (1/60 s)"},
      {"down X Y", "a touch begins; coordinates are within ±" + grouped(kMaxCoordinate)},
      {"move X Y", "the touch moves"},
      {"up X Y", "the touch ends"},
      {"tap X Y", "down and up"},
      {"cancel X Y", "the touch is cancelled, as by a system gesture"},
      {"drag X1 Y1 X2 Y2 N", "down, N moves (1 to " + grouped(kMaxMoves) + "), up"},
      {"key [CODE]", "a released key, 0 to " + grouped(kMaxKeyCode) + " (any key is the back key)"},
      {"answer METHOD TEXT", "what the ads layer's METHOD returns from now on, one of"},
      {"", answered_methods()},
      {"", "(by default isIconLoaded YES, bannerHeight 0); a bannerHeight answer is"},
      {"", "a whole number of pixels, 0 to " + grouped(kMaxFrameSide)},
      {"random N ...", "the next values of the random source, 0 to " + grouped(kMaxRandom)},
      {"dump", "the running scene's node tree and the shared state"},
      {"shot FILE", "a screenshot in salon --script's window; passed over here"},
  };
  // The widths passed below leave two blanks after the longest entries: 8 for the 6 characters of
  // "--view", and 20 for the 18 of "drag X1 Y1 X2 Y2 N".
  return "usage: salon-run [--view] [SCRIPT]\n\n"
         "Runs the game headless on a simulated clock and prints one JSON line per event\n"
         "(scene, sound, ads, log, end, dump). Without SCRIPT it reads standard input\n"
         "line by line, printing each line's events before it reads the next.\n\n" +
         help_lines(options, 8) +
         "\nCommands, one a line ('#' starts a comment). Numbers are plain decimals: an\n"
         "optional minus sign, digits, and optionally a point with digits. Bounds include\n"
         "their ends.\n" +
         help_lines(commands, 20) +
         "\nExit codes: 0 the script ran; 2 a bad argument, a script it cannot read, or a\n"
         "line it cannot read (named by its number).\n"
         "Assets are read from SALON_ASSETS when set, else from the source tree's assets/.\n";
}

// Quotes any bytes as a JSON string. Well-formed UTF-8 is copied as it is and stray bytes are
// escaped, so the output line stays valid UTF-8 whatever the game logs.
std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because a plain char may be negative from 0x80 up and would then fail the range
    // tests below.
    const auto ch = static_cast<unsigned char>(text[i]);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch >= 0x20 && ch < 0x80) {
          out += static_cast<char>(ch);
        } else if (const size_t len = ch >= 0x80 ? utf8_length(text, i) : 0) {
          out.append(text, i, len);
          // The loop's own step covers the last byte of the sequence.
          i += len - 1;
        } else {
          // A control character, or a byte that is not UTF-8: shown by its value.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out += buf;
        }
    }
  }
  return out + "\"";
}

Runner::Runner(std::ostream& out, bool view_pixels) : out_(out), view_pixels_(view_pixels) {}
Runner::~Runner() = default;

// The harness takes frame_ as it stands at the first call, and later changes to it have no effect.
// Parser therefore refuses a frame line once another command has been accepted.
harness::Harness& Runner::ensure_harness() {
  if (h_) return *h_;
  h_ = std::make_unique<harness::Harness>(frame_);
  // The observers capture this Runner and are set after h_ is assigned, since emit reads the clock
  // through h_.
  h_->audio().set_observer([this](const engine::RecordingAudio::Call& c) {
    std::string f = ",\"method\":" + json_string(c.method);
    if (!c.file.empty()) f += ",\"file\":" + json_string(c.file);
    if (c.method == "play_effect" || c.method == "play_music")
      f += std::string(",\"loop\":") + (c.loop ? "true" : "false");
    if (c.id) f += ",\"id\":" + std::to_string(c.id);
    // Written even when the list is empty, so that a call on all effects with none playing can be
    // told apart from one on a single effect.
    if (c.method.ends_with("_all_effects")) f += ",\"ids\":" + int_list(c.ids);
    emit("sound", f);
  });
  h_->java().set_observer([this](const engine::JavaDouble::Call& c) {
    emit("ads", ",\"method\":" + json_string(c.method) + ",\"args\":" + int_list(c.args));
  });
  // Lines logged while the harness was being built are replayed here. This has to come before
  // records are turned off below, which clears them.
  h_->set_log_observer([this](const harness::LogLine& l) {
    emit("log", ",\"tag\":" + json_string(l.tag) + ",\"text\":" + json_string(l.text));
  });
  // Every record has gone out as an event; keeping them would grow forever.
  h_->set_keeps_records(false);
  // One-shots end as in the window, so the all-effects events name what was
  // playing, not every effect since the last stop-all.
  h_->audio().set_ends_one_shots(true);
  return *h_;
}

// Time covered by the frames that wait commands have run, or 0 before there is a harness.
double Runner::run_seconds() const {
  return h_ ? static_cast<double>(frames_run_) * h_->stage().frame_interval() : 0.0;
}

// `fields` is either empty or starts with a comma, as it is pasted in after the event name. The
// name itself is not escaped and must be a plain word.
void Runner::emit(const std::string& event, const std::string& fields) {
  const double t = h_ ? h_->now() : 0.0;
  out_ << "{\"t\":" << num(t) << ",\"run_t\":" << num(run_seconds()) << ",\"event\":\""
       << event << "\"" << fields << "}\n";
  // Whoever drives the runner through a pipe sees a line's events before sending the next line.
  out_.flush();
}

void Runner::flush_events() {
  if (!h_) return;
  // The harness list just grows, and scenes_seen_ is the index of the first scene not yet
  // reported.
  const auto& scenes = h_->scene_changes();
  for (; scenes_seen_ < scenes.size(); ++scenes_seen_)
    emit("scene", ",\"screen\":" + json_string(scenes[scenes_seen_]) +
                      (was_fading_ && scenes_seen_ > 0 ? ",\"fade\":true" : ""));
  // Updated after the loop, so a scene is marked as a fade when the stage was fading at the
  // previous look. The first scene never gets the mark.
  was_fading_ = h_->stage().is_fading();
  if (h_->stage().has_ended() && !ended_reported_) {
    ended_reported_ = true;
    emit("end", "");
  }
}

// Stops early once the stage has ended, so a long wait does not run on after the game quits.
void Runner::step(double seconds) {
  harness::Harness& h = ensure_harness();
  const int64_t frames = frames_for(seconds, h.stage().frame_interval());
  for (int64_t i = 0; i < frames && !h.stage().has_ended(); ++i) {
    // Counted first, as the stage counts its clock, so that what the frame
    // plays carries the frame's run time.
    ++frames_run_;
    h.advance_frames(1);
    // Flushed after each frame, so a scene event carries the time of the frame it appeared in
    // rather than the end of the wait.
    flush_events();
  }
}

// In view pixels the conversion needs the stage, so this may be called only when the harness
// exists.
engine::Vec2 Runner::point(double x, double y) const {
  const engine::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
  return view_pixels_ ? h_->stage().view_to_world(p) : p;
}

// Returns an error text, or "" when the line is fine. A blank or comment line is fine too and
// leaves c.name empty. started_ and launched_ carry the order rules from line to line, so one
// Parser must see a script from its first line on, and a refused line changes neither.
std::string Parser::read(const std::string& raw, Command& c) {
  c = Command{};
  // getline keeps a NUL; strtod and the words would stop at it.
  if (raw.find('\0') != std::string::npos) return "the line holds a NUL byte";
  // The comment sign counts anywhere, so the text of an answer cannot contain it. Without one,
  // find gives npos and the whole line is kept.
  std::string line = raw.substr(0, raw.find('#'));
  const std::vector<std::string> w = split_words(line);
  if (w.empty()) return {};
  const std::string& cmd = w[0];
  std::vector<double>& n = c.n;
  // Reads the arguments into n and fails on a wrong count or a word that is no plain decimal.
  // Callers test it first in their conditions, because n[0] and the rest exist only after it
  // succeeds.
  auto numbers = [&](size_t count, bool exact = true) -> bool {
    if (exact ? w.size() != count + 1 : w.size() < count + 1) return false;
    n.clear();
    for (size_t i = 1; i < w.size(); ++i) {
      double v;
      if (!to_double(w[i], v)) return false;
      n.push_back(v);
    }
    return true;
  };

  // Touch coordinates, bounded so that they convert to float.
  auto coordinates = [&](size_t count) -> bool {
    return std::all_of(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(count),
                       [](double v) { return std::fabs(v) <= kMaxCoordinate; });
  };

  if (cmd == "frame") {
    if (!numbers(2) || !is_whole(n[0], 1, kMaxFrameSide) || !is_whole(n[1], 1, kMaxFrameSide))
      return "frame takes a width and a height from 1 to " + grouped(kMaxFrameSide) + " pixels";
    // Frame lines do not set started_, so several may follow each other and the last one counts.
    if (started_) return "frame must come before anything else";
  } else if (cmd == "launch") {
    if (w.size() != 1) return "launch takes no arguments";
    if (launched_) return "the game is already launched";
    // Set while parsing rather than when the game starts, so read_script can check the order of a
    // script without running it.
    launched_ = true;
  } else if (cmd == "answer") {
    if (w.size() < 2) return "answer takes a method and a text";
    // Cuts the text out of the line instead of joining words, which keeps blanks inside it. In
    // "answer bannerHeight  90" the search starts at 6, past the command, and finds the method at
    // 7; its 12 letters put start at 19, and trimming leaves "90".
    const auto start = line.find(w[1], line.find("answer") + 6) + w[1].size();
    std::string text = start < line.size() ? line.substr(start) : std::string();
    const auto first = text.find_first_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first);
    // The carriage return of a CR LF line ending goes as well, or it would become part of the
    // answer.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
      text.pop_back();
    if (std::ranges::find(Plomero::kAnsweredMethods, w[1]) == Plomero::kAnsweredMethods.end())
      return "the ads layer answers no \"" + w[1] + "\" (only " + answered_methods() + ")";
    // The game reads a number out of any text ("1e3" as 1): a script's
    // number follows the script's rule.
    double height = 0;
    if (w[1] == Plomero::kBannerHeight &&
        (!to_double(text, height) || !is_whole(height, 0, kMaxFrameSide)))
      return "answer bannerHeight takes a whole number of pixels from 0 to " +
             grouped(kMaxFrameSide);
    // The text may be empty here, except for bannerHeight, whose check above requires a number.
    c.method = w[1];
    c.text = text;
  } else if (cmd == "random") {
    if (w.size() < 2) return "random takes one or more values";
    for (size_t i = 1; i < w.size(); ++i) {
      double v;
      // Checked before the cast below, because converting a double outside the range of uint32_t
      // is undefined.
      if (!to_double(w[i], v) || !is_whole(v, 0, kMaxRandom))
        return "random values are whole numbers from 0 to " + grouped(kMaxRandom);
      c.values.push_back(static_cast<uint32_t>(v));
    }
  } else {
    static const char* const kAfterLaunch[] = {"wait",  "down", "move", "up",   "tap",
                                               "cancel", "drag", "key",  "dump", "shot"};
    // Tested before launched_, so a misspelt command is reported as unknown even before the
    // launch.
    if (std::find(std::begin(kAfterLaunch), std::end(kAfterLaunch), cmd) == std::end(kAfterLaunch))
      return "unknown command \"" + cmd + "\"";
    if (!launched_) return "launch the game first";
    if (cmd == "wait") {
      if (!numbers(1) || n[0] < 0 || n[0] > kMaxWaitSeconds)
        return "wait takes a number of seconds from 0 to " + grouped(kMaxWaitSeconds);
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap" || cmd == "cancel") {
      if (!numbers(2) || !coordinates(2))
        return cmd + " takes X Y, each within ±" + grouped(kMaxCoordinate);
    } else if (cmd == "drag") {
      // The first four numbers are coordinates; the fifth is the count of moves and has its own
      // range.
      if (!numbers(5) || !coordinates(4) || !is_whole(n[4], 1, kMaxMoves))
        return "drag takes X1 Y1 X2 Y2 N, coordinates within ±" + grouped(kMaxCoordinate) +
               " and N from 1 to " + grouped(kMaxMoves);
    } else if (cmd == "key") {
      if (w.size() > 2 || (w.size() == 2 && (!numbers(1) || !is_whole(n[0], 0, kMaxKeyCode))))
        return "key takes an optional key code from 0 to " + grouped(kMaxKeyCode);
      // c was cleared at the top, so n is empty exactly when no code was given.
      if (n.empty()) n.push_back(harness::kBackKeyCode);
    } else if (cmd == "dump") {
      if (w.size() != 1) return "dump takes no arguments";
    } else if (cmd == "shot") {
      if (w.size() != 2) return "shot takes a file name (without blanks)";
      c.text = w[1];
    }
  }
  // Anything but a frame line makes the game's services.
  if (cmd != "frame") started_ = true;
  // Set last, so a name in c means that the line passed its checks.
  c.name = cmd;
  return {};
}

// A line with an error runs nothing, and its text goes back to the caller, which adds the line
// number.
std::string Runner::run_line(const std::string& line) {
  Command c;
  std::string error = parser_.read(line, c);
  if (error.empty()) run(c);
  return error;
}

// Expects a Command that Parser accepted: the numbers are indexed and cast here without further
// tests.
void Runner::run(const Command& c) {
  const std::string& cmd = c.name;
  const std::vector<double>& n = c.n;
  if (cmd.empty()) return;
  if (cmd == "frame") {
    // Just stored; ensure_harness uses it when it builds the stage.
    frame_ = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    return;
  }
  if (cmd == "launch") {
    // These values are static and outlive a Runner, so they are reset before the game can read
    // what an earlier run left.
    SharedState::reset();
    ensure_harness().launch_game();
    flush_events();
    return;
  }
  if (cmd == "answer") {
    // Works before launch too. The harness sets its default answers while it is built, so it has
    // to exist before a script's answer replaces one.
    ensure_harness().java().set_answer(c.method, c.text);
    return;
  }
  if (cmd == "random") {
    // Must come first: building the harness clears scripted random values and would throw these
    // away.
    ensure_harness();
    engine::script_random(c.values);
    return;
  }
  // Not null here, as Parser lets the commands below through only after launch, which made the
  // harness.
  harness::Harness& h = *h_;

  if (cmd == "wait") {
    step(n[0]);
  } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap" || cmd == "cancel") {
    const engine::Vec2 p = point(n[0], n[1]);
    if (cmd == "down") h.touch_down(p);
    if (cmd == "move") h.touch_move(p);
    if (cmd == "up") h.touch_up(p);
    if (cmd == "tap") h.tap(p);
    if (cmd == "cancel") h.touch_cancel(p);
    flush_events();
  } else if (cmd == "drag") {
    // Down, moves and up run without a frame between them; a script that wants time to pass during
    // a drag uses down, move, wait and up.
    h.drag(point(n[0], n[1]), point(n[2], n[3]), static_cast<int>(n[4]));
    flush_events();
  } else if (cmd == "key") {
    h.key(static_cast<int>(n[0]));
    flush_events();
  } else if (cmd == "dump") {
    emit("dump", dump_fields(h.scene()));
  } else if (cmd == "shot" && shot_observer_) {
    shot_observer_(c.text, h);
  }
  // Else `shot` needs a window: headless it is passed over, so one script plays in both.
}

// Returns fields in the form emit expects, with a leading comma. Without a scene the tree is null
// and the screen is an empty string, so the line is still valid JSON.
std::string dump_fields(engine::Scene* scene) {
  std::ostringstream tree;
  if (scene) {
    dump_node(scene, tree);
  } else {
    tree << "null";
  }
  const engine::Layer* screen = harness::screen_layer(scene);
  return ",\"screen\":" + json_string(screen ? std::string(screen->class_name()) : std::string()) +
         ",\"tree\":" + tree.str() + ",\"state\":" + shared_state_json();
}

// At 1/60 s, 0.0167 s is 1.002 frames and gives 1, while 0.008 s is 0.48 and gives none.
// Harness::advance rounds up instead and would run 2 frames for 0.0167.
int64_t frames_for(double seconds, double frame_interval) {
  // The nearest whole count: a wait written to a few digits (0.0167 for one
  // frame) means the frames it is closest to. `seconds` is bounded by
  // kMaxWaitSeconds, so the count fits.
  return std::llround(seconds / frame_interval);
}

std::string open_script(const std::string& path, std::ifstream& file) {
  // A directory opens as a stream that reads nothing.
  std::error_code ec;
  // With an error code this does not throw for a missing path; that case falls through to the open
  // below, which reports it.
  if (std::filesystem::is_directory(path, ec))
    return "cannot read " + path + ": it is a directory, not a script";
  // Cleared so that a value left by an earlier call is not taken for the reason; if the open sets
  // none, the message goes without.
  errno = 0;
  file.open(path, std::ios::binary);
  if (file) return {};
  if (!errno) return "cannot read " + path;
  std::string reason = std::strerror(errno);  // "No such file or directory"
  // The reason follows a colon, so its first letter is made small.
  if (!reason.empty())
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return "cannot read " + path + ": " + reason;
}

// Hands over one line at a time and stops at the first error. Blank and comment lines are counted,
// so the number matches what an editor shows.
std::string each_line(std::istream& script, const std::string& name,
                      const std::function<std::string(const std::string& line)>& take) {
  std::string line;
  int line_no = 0;
  while (std::getline(script, line)) {
    ++line_no;
    const std::string error = take(line);
    if (!error.empty()) return "line " + std::to_string(line_no) + ": " + error;
  }
  // getline stops at a read error as it does at the end: tell them apart.
  if (script.bad()) return "line " + std::to_string(line_no + 1) + ": cannot read " + name;
  return {};
}

// Checks a script without running it. One Parser spans all lines so that the order rules hold
// across them, and lines without a command are dropped. On an error the commands before the bad
// line stay in the list.
std::string read_script(std::istream& script, const std::string& name,
                        std::vector<Command>& commands) {
  Parser parser;
  return each_line(script, name, [&](const std::string& line) {
    Command c;
    std::string error = parser.read(line, c);
    if (error.empty() && !c.name.empty()) commands.push_back(std::move(c));
    return error;
  });
}

std::string read_script(const std::string& path, std::vector<Command>& commands) {
  std::ifstream file;
  if (std::string error = open_script(path, file); !error.empty()) return error;
  return read_script(file, path, commands);
}

// Arguments are taken in order: --help ends the run as soon as it is reached, but an unknown
// option before it is reported first. Errors go to `err`, which keeps `out` to JSON lines when a
// script runs.
int run_main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err) {
  bool view_pixels = false;
  const std::string* path = nullptr;
  for (const std::string& a : args) {
    if (a == "--view") {
      view_pixels = true;
    } else if (a == "--help") {
      out << help();
      return 0;
    } else if (a.size() > 1 && a[0] == '-') {
      err << "salon-run: unknown option " << a << "\nusage: salon-run [--view] [SCRIPT]\n";
      return 2;
    } else if (!path) {
      // Points into args, which outlives its use here. A lone "-" also ends up here and is taken
      // as a file name.
      path = &a;
    } else {
      err << "salon-run: unexpected argument " << a << "\n";
      return 2;
    }
  }
  // Declared outside the branch because `script` refers to it until the last line is read.
  std::ifstream file;
  if (path) {
    if (std::string error = open_script(*path, file); !error.empty()) {
      err << "salon-run: " << error << "\n";
      return 2;
    }
  }
  std::istream& script = path ? static_cast<std::istream&>(file) : in;
  Runner runner(out, view_pixels);
  // Lines run as they are read, so events from before a bad line have already been printed when
  // its error is reported.
  const std::string error = each_line(script, path ? *path : std::string("standard input"),
                                      [&](const std::string& line) { return runner.run_line(line); });
  if (!error.empty()) {
    err << "salon-run: " << error << "\n";
    return 2;
  }
  return 0;
}

}  // namespace scenario
