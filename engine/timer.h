// Calls back on a target node after simulated time. Pauses with the stage,
// ends with its target, never reads the wall clock.
//
// Each schedule call makes its own entry under its key; re-scheduling a
// pending key adds another entry. A repeating timer without a first delay
// first fires one interval after it is scheduled; with a first delay d it
// first fires after d, then every interval. `runs` counts every firing, the
// first included. A frame that spans several intervals fires once per
// elapsed interval. Entries due in one frame fire by due time, then by order
// of scheduling. Due times are kept in whole ticks so nothing drifts.
// A timer's clock runs only while its target is on stage: time off stage
// (a scene built but not yet shown) moves its due time on, so it neither
// fires nor makes up for lost firings. An entry never fires in the update of
// the instant it was made (a delay of 0 set by an action's call-back fires in
// the next frame).
#pragma once

#include "engine/node.h"

namespace engine {

struct TimerOptions {
  float interval = 0;     // seconds between firings; 0 = every frame
  int runs = -1;          // firings in all; -1 = until unscheduled
  float first_delay = -1; // seconds to the first firing; -1 = one interval
};

}  // namespace engine
