// `salon`: the game in a desktop window. See host/desktop/options.h for the
// command line.
#include <cstdio>
#include <string>
#include <vector>

#include "host/desktop/host.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = desktop::parse_options(args, error);
  if (!options) {
    std::fprintf(stderr, "salon: %s\n%s\n", error.c_str(), desktop::usage().c_str());
    return desktop::kExitUsage;
  }
  if (options->help) {
    std::printf("%s\n", desktop::help().c_str());
    return desktop::kExitOk;
  }
  return desktop::run_desktop(*options);
}
