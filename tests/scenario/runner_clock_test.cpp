// The runner's two clocks through a pop-up, its frame bounds played to the
// end, and scripts saved with CRLF line ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/Scenes.h"
#include "host/headless/scenario.h"
#include "tests/scenario/event_lines.h"

namespace {

// The number after "name": in an event line.
double field(const std::string& line, const std::string& name) {
  const auto at = line.find("\"" + name + "\":");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << name << " in " << line;
    return -1;
  }
  return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

// The last line holding `what`.
std::string last_with(const std::string& out, const std::string& what) {
  std::string found;
  for (const auto& l : lines_of(out))
    if (l.find(what) != std::string::npos) found = l;
  return found;
}

}  // namespace

// While a pop-up pauses the screen, `t` stands and `run_t` goes on; after
// No both go on again.
TEST(RunnerClock, RunTimeGoesOnWhileAPopUpHoldsTheGameClock) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("launch"), "");
  scenes::go_to("Hand_Treatment");
  ASSERT_EQ(runner.run_line("wait 1"), "");
  // Until a pause the two are one: events made inside a frame, as the tools'
  // sounds are, carry that frame's time on both.
  for (const auto& l : lines_of(out.str())) EXPECT_EQ(field(l, "run_t"), field(l, "t")) << l;
  ASSERT_EQ(runner.run_line("key"), "");
  const std::string opened = last_with(out.str(), "\"method\":\"pause_all_effects\"");
  ASSERT_NE(opened, "") << "the back key opens the pop-up";
  const double t = field(opened, "t"), run_t = field(opened, "run_t");

  for (const char* line : {"wait 2", "dump"}) ASSERT_EQ(runner.run_line(line), "") << line;
  const std::string paused = lines_of(out.str()).back();
  EXPECT_NEAR(field(paused, "t"), t, 1e-4) << paused.substr(0, 80);
  EXPECT_NEAR(field(paused, "run_t"), run_t + 2, 1e-4) << paused.substr(0, 80);

  for (const char* line : {"tap 636 80", "wait 1", "dump"})  // No
    ASSERT_EQ(runner.run_line(line), "") << line;
  const std::string resumed = lines_of(out.str()).back();
  EXPECT_NEAR(field(resumed, "t"), t + 1, 1e-4) << resumed.substr(0, 80);
  EXPECT_NEAR(field(resumed, "run_t"), run_t + 3, 1e-4) << resumed.substr(0, 80);
}

// A frame side of 8,192 pixels is the largest: played to a dump of that
// frame, while one pixel more stops the run at its line.
TEST(RunnerClock, FrameSidesUpTo8192RunAndOneMoreIsRefused) {
  struct Case {
    const char* frame;
    int code;
    const char* found;  // in the output, or in the message for a refused line
  };
  const Case cases[] = {
      {"frame 768 8192", 0, "\"Device_Resosultion_Height\":8192"},
      {"frame 8192 768", 0, "\"Device_Resosultion_Height\":768"},
      {"frame 768 8193", 2, "line 1: frame takes a width and a height from 1 to 8,192 pixels"},
      {"frame 8193 768", 2, "line 1: frame takes a width and a height from 1 to 8,192 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    std::istringstream in(std::string(c.frame) + "\nlaunch\nwait 0.1\ndump\n");
    std::ostringstream out, err;
    EXPECT_EQ(scenario::run_main({}, in, out, err), c.code);
    if (c.code == 0) {
      EXPECT_EQ(err.str(), "");
      EXPECT_NE(last_with(out.str(), "\"event\":\"dump\"").find(c.found), std::string::npos);
    } else {
      EXPECT_NE(err.str().find(c.found), std::string::npos) << err.str();
      EXPECT_EQ(out.str(), "");
    }
  }
}

namespace {
// A script touching most of what a line can hold: a frame, a comment, an
// answer (whose text runs to the line's end), numbers, a dump.
const char* const kScript =
    "frame 576 768  # a small phone\n"
    "answer isIconLoaded NO\n"
    "answer isIconLoaded YES\n"
    "answer bannerHeight 48\n"
    "launch\n"
    "wait 9\n"
    "tap 367 118.2  # the loading screen's start: the title asks for its icon ad\n"
    "wait 1.5\n"
    "key 4\n"
    "wait 0.5\n"
    "dump\n";

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char ch : text) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return out;
}
}  // namespace

// A script saved on a system that ends lines with CR LF plays as with LF:
// the same events, so `answer isIconLoaded YES` still means loaded.
TEST(RunnerClock, AScriptWithCrlfLineEndsRunsAsWithLf) {
  const auto run = [](const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(scenario::run_main({}, in, out, err), 0) << err.str();
    return out.str();
  };
  const std::string lf = run(kScript), crlf = run(with_crlf(kScript));
  const std::string icon = last_with(lf, "\"method\":\"showIconAd\"");
  EXPECT_NE(icon, "");
  EXPECT_EQ(icon.find(",0,0]"), std::string::npos) << "loaded, so shown: " << icon;
  EXPECT_EQ(crlf, lf);

  // The window's replay reads a file through the same parser.
  const auto dir = std::filesystem::path(::testing::TempDir());
  const auto read = [&](const std::string& name, const std::string& script) {
    std::ofstream(dir / name, std::ios::binary) << script;
    std::vector<scenario::Command> commands;
    EXPECT_EQ(scenario::read_script((dir / name).string(), commands), "");
    std::filesystem::remove(dir / name);
    return commands;
  };
  const auto from_lf = read("lf_script.txt", kScript);
  const auto from_crlf = read("crlf_script.txt", with_crlf(kScript));
  ASSERT_EQ(from_crlf.size(), from_lf.size());
  for (size_t i = 0; i < from_lf.size(); ++i) {
    SCOPED_TRACE(from_lf[i].name);
    EXPECT_EQ(from_crlf[i].name, from_lf[i].name);
    EXPECT_EQ(from_crlf[i].n, from_lf[i].n);
    EXPECT_EQ(from_crlf[i].method, from_lf[i].method);
    EXPECT_EQ(from_crlf[i].text, from_lf[i].text);
  }
}
