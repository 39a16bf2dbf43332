// The command line: sizes, times and frame counts, and one clear line for
// each kind of mistake.
#include "host/desktop/options.h"

#include <gtest/gtest.h>

namespace {

using desktop::Options;
using desktop::parse_options;

TEST(OptionsTest, DefaultsArePortraitAndInteractive) {
  std::string error;
  const auto o = parse_options({}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frame_width, 576);
  EXPECT_EQ(o->frame_height, 768);
  EXPECT_FALSE(desktop::frames_to_run(*o));  // runs until the player quits
}

TEST(OptionsTest, ScreenshotRunsItsTimeInWholeFrames) {
  std::string error;
  struct Case {
    std::vector<std::string> args;
    long frames;
  } cases[] = {
      {{"--screenshot", "a.png"}, 180},  // 3 s by default
      {{"--screenshot", "a.png", "--time", "0.5"}, 30},
      {{"--screenshot", "a.png", "--time", "0"}, 1},  // still one frame to save
      {{"--frames", "7", "--screenshot", "a.png", "--time", "9"}, 7},
      {{"--frames", "0"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto o = parse_options(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(desktop::frames_to_run(*o), c.frames);
  }
  const auto o = parse_options({"--frame", "768x1024"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frame_width, 768);
  EXPECT_EQ(o->frame_height, 1024);
  // The largest frame a script's `frame` line allows too.
  const auto largest = parse_options({"--frame", "8192x8192"}, error);
  ASSERT_TRUE(largest) << error;
  EXPECT_EQ(largest->frame_width, 8192);
  const auto replay = parse_options({"--script", "s.txt", "--fast", "--quit"}, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->script, "s.txt");
  EXPECT_TRUE(replay->fast && replay->quit && !replay->view_pixels && !replay->frame_given);
  EXPECT_FALSE(desktop::frames_to_run(*replay));  // the script says how long
}

// --help says what each option does, and what the exit codes mean.
TEST(OptionsTest, HelpDescribesEveryOptionAndExitCode) {
  const std::string help = desktop::help();
  for (const char* word : {"--frame WxH ", "--screenshot FILE ", "--time SECONDS ", "--frames N ",
                           "--script FILE ", "--fast ", "--quit ", "--view ", "1 to 8,192 a side",
                           "xvfb-run", "SALON_ASSETS", "top-left, y down", "0 done", "2 no display",
                           "4 the screenshot", "5 a script", "64 a bad argument"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(OptionsTest, BadArgumentsAreNamed) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frame", "0x768"},  {"--frame", "576"},     {"--frame", "x768"},   {"--frame", "576x"},
      {"--frame", "5x5x5"},  {"--frame", "-5x768"},  {"--frame", "99999x768"},
      {"--time", "-1"},      {"--time", "soon"},     {"--time", "nan"},     {"--frames", "-2"},
      {"--frames", "1.5"},   {"--screenshot"},       {"--screenshot", ""},  {"--fullscreen"},
      {"--script"},          {"--script", ""},       {"--fast"},            {"--quit"},
      {"--script", "a", "--screenshot", "b.png"},    {"--script", "a", "--frames", "3"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(::testing::PrintToString(args));
    std::string error;
    EXPECT_FALSE(parse_options(args, error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(parse_options({"--frame", "8193x768"}, error));  // just past the largest frame
}

}  // namespace
