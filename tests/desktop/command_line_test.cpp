// salon's numbers follow the scripts' rule (plain decimals), so `--frame`
// takes exactly the sizes a `frame` line takes; --time goes with
// --screenshot; an unknown option is named as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop/options.h"
#include "host/headless/scenario.h"

namespace {

using desktop::parse_options;

// Tells whether a script's `frame` line accepts `side` as its width, with the height held at 768;
// read() returning an empty string counts as accepted. The parser is new on each call, so no
// earlier line affects the answer.
bool frame_line_taken(const std::string& side) {
  scenario::Parser parser;
  scenario::Command command;
  return parser.read("frame " + side + " 768", command).empty();
}

// No expected result is listed per side: the script parser's own answer is the expectation, so a
// change to the number rule on one side alone fails here.
TEST(CommandLineTest, FrameSidesAreTakenAsAScriptsFrameLineTakesThem) {
  for (const char* side : {"576", "576.0", "1", "8192", "1e3", "+576", "0x10", ".5", "5.", "inf",
                           "nan", "-576", "0", "8193", "576.5", "5o"}) {
    SCOPED_TRACE(side);
    std::string error;
    const auto o = parse_options({"--frame", std::string(side) + "x768"}, error);
    EXPECT_EQ(o.has_value(), frame_line_taken(side)) << error;
    // The same text as the height; it is held to the answer the script gives for a width.
    const auto turned = parse_options({"--frame", "768x" + std::string(side)}, error);
    EXPECT_EQ(turned.has_value(), frame_line_taken(side)) << error;
  }
  // One argument holds no blanks to skip, unlike a script's line.
  for (const char* frame : {" 576x768", "576x 768", "576 x768", "576x768 ", "576xx768", "x", ""}) {
    std::string error;
    // The quotes in the message make leading and trailing blanks visible.
    EXPECT_FALSE(parse_options({"--frame", frame}, error)) << '"' << frame << '"';
  }
}

// The limit for --time is inclusive: 86400 is taken and 86400.5 is not. A frame count may carry a
// decimal point as long as it is whole, so 7.0 passes and 1.5 fails.
TEST(CommandLineTest, TimesAndFrameCountsArePlainDecimals) {
  struct Case {
    const char* option;
    const char* value;
    bool taken;
  } cases[] = {
      {"--time", "2.5", true},      {"--time", "0", true},       {"--time", "86400", true},
      {"--time", "86400.5", false}, {"--time", "1e3", false},    {"--time", ".5", false},
      {"--time", "5.", false},      {"--time", "+3", false},     {"--time", "0x10", false},
      {"--time", "inf", false},     {"--time", " 3", false},     {"--time", "-1", false},
      {"--frames", "0", true},      {"--frames", "7", true},     {"--frames", "7.0", true},
      {"--frames", "1e3", false},   {"--frames", "+3", false},   {"--frames", " 3", false},
      {"--frames", "1.5", false},   {"--frames", "0x10", false}, {"--frames", "-2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    std::string error;
    // --screenshot comes along because --time is refused without it; a refusal here is then down
    // to the value.
    const auto o = parse_options({c.option, c.value, "--screenshot", "a.png"}, error);
    EXPECT_EQ(o.has_value(), c.taken) << error;
    if (!c.taken) {
      EXPECT_NE(error.find(c.option), std::string::npos) << error;
    }
  }
}

TEST(CommandLineTest, TimeGoesWithAScreenshot) {
  std::string error;
  EXPECT_FALSE(parse_options({"--time", "2"}, error));
  EXPECT_NE(error.find("--time goes with --screenshot"), std::string::npos) << error;
  // --frames does not stand in for --screenshot.
  EXPECT_FALSE(parse_options({"--frames", "9", "--time", "2"}, error));
  const auto o = parse_options({"--time", "2", "--screenshot", "a.png"}, error);
  ASSERT_TRUE(o) << error;
  // Two seconds at 60 frames each make 120.
  EXPECT_EQ(desktop::frames_to_run(*o), 120);
}

// The leading dashes decide the wording: with them the argument is an option, without them a stray
// argument.
TEST(CommandLineTest, AnUnknownOptionIsNamedAsOne) {
  std::string error;
  EXPECT_FALSE(parse_options({"--bogus"}, error));
  EXPECT_EQ(error, "unknown option \"--bogus\"");
  EXPECT_FALSE(parse_options({"play"}, error));
  EXPECT_EQ(error, "unexpected argument \"play\"");
}

}  // namespace
