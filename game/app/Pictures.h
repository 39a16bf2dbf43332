// Picture and sound names built from a numbered pattern, as the screens'
// files are named ("Nail_%d.png", "Tatoo_%d_%d.png").
#pragma once

#include <cstdio>
#include <string>

// `pattern` with its %d fields filled by `a`, then `b` (a pattern with one
// field ignores `b`). Names are short: the result is cut at 159 bytes.
inline std::string numbered(const char* pattern, int a, int b = 0) {
  char name[160];
  std::snprintf(name, sizeof name, pattern, a, b);
  return name;
}
