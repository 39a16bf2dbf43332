// salon-run: replays a scenario script against the game headless.
//   salon-run [--view] [SCRIPT]     (no SCRIPT: read standard input line by line)
#include <iostream>

#include "host/headless/scenario.h"

int main(int argc, char** argv) {
  return scenario::run_main(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                            std::cerr);
}
