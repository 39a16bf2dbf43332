// What Backmassageview's files share: the tools' places and the products' done burst.
#pragma once

#include "game/spa/Backmassageview.h"
#include "game/spa/spa_names.h"

namespace massage_parts {

using namespace spa::names;

inline constexpr Vec2 kTubeHome{114.00f, 298.37f};
inline constexpr Vec2 kBottleHome{116.40f, 348.85f};
inline constexpr Vec2 kBrushHome{105.60f, 526.42f};
inline constexpr Vec2 kPotHome{112.80f, 314.59f};
// A loaded brush let go in mid-rub goes back here; p_brush and g_brush themselves go back to
// kBrushHome.
inline constexpr Vec2 kLoadedBrushRest{187.20f, 418.25f};
inline constexpr Vec2 kBrushDone{139.20f, 370.48f};
inline constexpr Vec2 kTrayHome{115.20f, 259.61f};

// Both brush rubs put this in their Handoff, so a change here shows at the end of either one.
inline const Burst kProductDone{.sound = "coloring_selected.mp3",
                                .file = "progressDone.plist",
                                .at = {355.20f, 416.45f},
                                .scale = 0.8f};

}  // namespace massage_parts
