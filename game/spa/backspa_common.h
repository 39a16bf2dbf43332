// What Backspaview's files share: the tools' places and the done bursts.
#pragma once

#include "game/spa/Backspaview.h"
#include "game/spa/spa_names.h"

namespace backspa_parts {

using namespace spa::names;

// Places of the tools once they have slid in (design points).
inline constexpr Vec2 kTrayPlace{115.199341f, 259.605804f};
inline constexpr Vec2 kTowelPlace{117.599304f, 265.01f};
inline constexpr Vec2 kRemoverPlace{109.199341f, 274.93f};
inline constexpr Vec2 kBowlPlace{111.599312f, 304.676208f};
inline constexpr Vec2 kBrushButtonPlace{122.39933f, 506.591583f};
inline constexpr Vec2 kShowerPlace{100.799347f, 283.042358f};
inline constexpr Vec2 kStonePlace{115.199341f, 277.633942f};
inline constexpr Vec2 kSteamButtonPlace{660, 340.73f};
inline constexpr Vec2 kPowderPlace{613.199036f, 482.253571f};
inline constexpr Vec2 kBottleInPopupPlace{614.398987f, 518.309875f};
inline constexpr Vec2 kSpoonButtonPlace{616.79895f, 477.74646f};
inline constexpr Vec2 kOnTheBack{355, 407.436707f};
inline constexpr Vec2 kLowOnTheBack{355, 430};
inline constexpr Vec2 kDropStart{357.599213f, 472.338043f};

// Bursts over the back go here; those with no point are placed where they happen.
inline constexpr Vec2 kBack{355.199188f, 416.450745f};
inline const Burst kToolDone{
    .sound = "coloring_selected.mp3", .file = "progressDone.plist", .at = kBack, .scale = 0.8f};
inline const Burst kHandDone{
    .sound = "coloring_selected.mp3", .file = "newParticles_1.plist", .at = kBack, .scale = 0.8f};

}  // namespace backspa_parts
