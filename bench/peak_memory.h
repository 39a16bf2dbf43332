// The process's peak resident memory so far, for the memory benchmarks.
#pragma once

#include <sys/resource.h>

inline double peak_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB
}
