// Simulated time. The stage keeps time in whole ticks so that sums of frames
// and timer intervals never drift: 60 frames of 1/60 s are exactly 1 s.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr int64_t kTicksPerSecond = 60000;  // 1 frame at 60 Hz = 1000 ticks

// Nearest whole tick.
inline int64_t seconds_to_ticks(double seconds) {
  return static_cast<int64_t>(std::llround(seconds * kTicksPerSecond));
}
inline double ticks_to_seconds(int64_t ticks) {
  return static_cast<double>(ticks) / kTicksPerSecond;
}

}  // namespace engine
