// salon-run's command line: an unknown option is refused as one, a script
// that cannot be opened says why, and a script's numbers, the ads answers'
// too, follow the one rule of plain decimals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/scenario.h"

namespace {

struct Outcome {
  int code;
  std::string out, err;
};

Outcome salon_run(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = scenario::run_main(args, in, out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLine, AnUnknownOptionIsRefusedAsAnOption) {
  for (const char* option : {"--bogus", "-v", "--view=1", "--HELP"}) {
    SCOPED_TRACE(option);
    const Outcome r = salon_run({option}, "launch\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(std::string("unknown option ") + option), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: salon-run"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing ran";
  }
}

// A file the test cannot read: mode 000, or, for root, whom modes do not
// stop, a kernel file that only takes writes. Empty when there is none.
std::string unreadable_file() {
  const auto path = std::filesystem::temp_directory_path() / "salon_command_line_000.txt";
  std::ofstream(path) << "launch\n";
  chmod(path.c_str(), 0);
  for (const std::string& candidate : {path.string(), std::string("/proc/sys/vm/drop_caches")}) {
    const int fd = open(candidate.c_str(), O_RDONLY);
    if (fd >= 0) {
      close(fd);
    } else if (errno == EACCES) {
      return candidate;
    }
  }
  return {};
}

TEST(CommandLine, AScriptThatCannotBeOpenedSaysWhy) {
  const std::string missing = SALON_TEST_DIR "/no such script.txt";
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {missing, "no such file or directory"},
      {SALON_TEST_DIR, "it is a directory, not a script"},
      {SALON_TEST_DIR "/command_line_test.cpp/x", "not a directory"},
      {unreadable_file(), "permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    if (c.path.empty()) {
      ADD_FAILURE() << "no unreadable file to try here";
      continue;
    }
    const Outcome r = salon_run({c.path});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot read " + c.path + ": " + c.reason), std::string::npos) << r.err;
  }
}

// The game reads a number out of any text the ads layer gives ("1e3" as 1);
// a script's answer is a number by the script's rule, or refused.
TEST(CommandLine, ABannerHeightAnswerIsAPlainWholeNumber) {
  struct Case {
    const char* text;
    bool taken;
  } cases[] = {
      {"0", true},     {"48", true},   {"48.0", true}, {"8192", true},   {"1e3", false},
      {".5", false},   {"5.", false},  {"+3", false},  {"0x10", false},  {"-1", false},
      {"8193", false}, {"1.5", false}, {"abc", false}, {"48 px", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    scenario::Parser parser;
    scenario::Command command;
    const std::string error = parser.read(std::string("answer bannerHeight ") + c.text, command);
    EXPECT_EQ(error.empty(), c.taken) << error;
    if (c.taken) {
      EXPECT_EQ(command.text, c.text);
    } else {
      EXPECT_NE(error.find("whole number of pixels from 0 to 8,192"), std::string::npos);
    }
  }
  // Texts for the other answers are the ads layer's own words.
  scenario::Parser parser;
  scenario::Command command;
  EXPECT_EQ(parser.read("answer isIconLoaded maybe so", command), "");
  EXPECT_EQ(command.text, "maybe so");
}

}  // namespace
