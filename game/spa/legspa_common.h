// What LegSpaview's files share: the ways tools slide and the bursts.
#pragma once

#include "game/spa/LegSpaview.h"
#include "game/spa/spa_names.h"

namespace legspa_parts {

using namespace spa::names;
using namespace legspa;

inline const Vec2 kLeft{-spa::kPark, 0};
inline const Vec2 kRight{spa::kPark, 0};

// A completion burst of 1 s that removes itself.
inline Burst burst_of(const char* sound, const char* file, Vec2 at, float scale) {
  return {.sound = sound,
          .file = file,
          .at = at,
          .scale = scale,
          .seconds = 1,
          .remove_when_done = true};
}

inline const Burst kMaskDone =
    burst_of("coloring_selected.mp3", "progressDone.plist", {355.20f, 416.45f}, 0.8f);
inline const Burst kRinseDone =
    burst_of("coloring_selected.mp3", "newParticles_3.plist", kLegAt, 1.5f);

}  // namespace legspa_parts
