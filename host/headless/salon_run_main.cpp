// salon-run: replays a scenario script against the game headless.
//   salon-run [--view] [SCRIPT]     (no SCRIPT: read standard input line by line)
#include <cstring>
#include <fstream>
#include <iostream>

#include "host/headless/scenario.h"

int main(int argc, char** argv) {
  bool view_pixels = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--view") == 0) {
      view_pixels = true;
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << "usage: salon-run [--view] [SCRIPT]\n";
      return 0;
    } else if (!path) {
      path = argv[i];
    } else {
      std::cerr << "salon-run: unexpected argument " << argv[i] << "\n";
      return 2;
    }
  }
  std::ifstream file;
  if (path) {
    file.open(path);
    if (!file) {
      std::cerr << "salon-run: cannot read " << path << "\n";
      return 2;
    }
  }
  std::istream& in = path ? static_cast<std::istream&>(file) : std::cin;
  scenario::Runner runner(std::cout, view_pixels);
  std::string line;
  for (int line_no = 1; std::getline(in, line); ++line_no) {
    const std::string error = runner.run_line(line);
    if (!error.empty()) {
      std::cerr << "salon-run: line " << line_no << ": " << error << "\n";
      return 2;
    }
  }
  return 0;
}
