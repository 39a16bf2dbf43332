// The scenario runner: what a person replaying a bug would see.
#include <gtest/gtest.h>

#include <sstream>

#include "host/headless/scenario.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

bool has_line_with(const std::vector<std::string>& lines, const std::string& a,
                   const std::string& b = {}) {
  for (const auto& l : lines)
    if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(Scenario, LaunchWaitAndDumpShowTheFirstScreenAndItsEvents) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  for (const char* line : {"# a first look", "frame 576 768", "launch", "wait 0.5", "dump"})
    ASSERT_EQ(runner.run_line(line), "") << line;
  const auto lines = lines_of(out.str());
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"scene\"", "\"screen\":\"Loding_Screen_Quenvaro\""));
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"sound\"", "background_new_baby.mp3"));
  EXPECT_TRUE(has_line_with(lines, "\"event\":\"log\"", "\"tag\":\"main\""));
  ASSERT_FALSE(lines.empty());
  const std::string& dump = lines.back();
  EXPECT_NE(dump.find("\"event\":\"dump\""), std::string::npos);
  EXPECT_NE(dump.find("\"class\":\"Loding_Screen_Quenvaro\""), std::string::npos);
  EXPECT_NE(dump.find("\"Device_Resosultion_Height\":768"), std::string::npos);
  // Every line is one JSON object stamped with the simulated time.
  for (const auto& l : lines) EXPECT_EQ(l.rfind("{\"t\":", 0), 0u) << l;
}

TEST(Scenario, BadLinesAreReportedNotRun) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"wait 1", "launch the game first"},
      {"jump 3", "unknown command"},
      {"frame 0 10", "frame takes"},
      {"random -1", "whole numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::ostringstream out;
    scenario::Runner runner(out, false);
    EXPECT_NE(runner.run_line(c.line).find(c.why), std::string::npos);
  }
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("launch"), "");
  EXPECT_NE(runner.run_line("tap 10").find("takes X Y"), std::string::npos);
  EXPECT_NE(runner.run_line("frame 10 10").find("before"), std::string::npos);
}

TEST(Scenario, AnswersReachTheAdsLayer) {
  std::ostringstream out;
  scenario::Runner runner(out, false);
  ASSERT_EQ(runner.run_line("answer bannerHeight   48  "), "");
  ASSERT_EQ(runner.run_line("launch"), "");
  ASSERT_EQ(runner.run_line("wait 1.1"), "");
  ASSERT_EQ(runner.run_line("dump"), "");
  // The splash squashed itself for a 48-pixel banner on a 1024-high frame.
  EXPECT_NE(out.str().find("\"scale\":[1,0.953125]"), std::string::npos);
}
