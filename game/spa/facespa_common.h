// What Facespaview's files share: the face's offsets, the tools' homes and the
// targets' places.
#pragma once

#include "game/spa/Facespaview.h"
#include "game/spa/spa_names.h"

namespace facespa_parts {

using namespace spa::names;

inline constexpr float kLowered = 50;  // pixels the face's layers sit below their design points
// Bar percent a rub hit gives: the steamer's, every other tool's.
inline constexpr double kSteamGain = 2, kFaceGain = 0.4;
inline const Vec2 kUp{0, spa::kPark};
inline const Vec2 kDown{0, -spa::kPark};
inline constexpr Vec2 kOutOfSight{2000, 2000};

inline constexpr Vec2 kCleanserHome{508.80f, 78.42f}, kTubeHome{322.80f, 83.83f},
    kShowerHome{381.60f, 84.73f}, kTowelHome{388.80f, 70.31f}, kBrowRemoverHome{406.80f, 79.32f},
    kPimpleRemoverHome{408.00f, 78.42f}, kPatchHome{414.00f, 78.42f}, kStripHome{405.60f, 75.72f},
    kGreenBrushHome{637.20f, 107.27f}, kGreenRest{435.60f, 233.46f},
    kCreamBrushHome{637.20f, 112.68f}, kCreamRest{435.60f, 225}, kLeftLemonHome{379.20f, 95.55f},
    kRightLemonHome{440.40f, 97.35f}, kSteamerHome{578.40f, 128.00f},
    kFinalBrushHome{396.00f, 72.11f};
inline constexpr Vec2 kMaskBurstAt{408.00f, 409.24f};  // the bursts of the brushes and the steamer

inline constexpr Vec2 kPimpleAt[Facespaview::kPimpleCount] = {
    {277.20f, 355.15f}, {304.80f, 292.06f}, {405.60f, 202.82f},
    {511.20f, 297.46f}, {542.40f, 357.86f}, {400.80f, 438.99f},
    {480.00f, 549.86f}, {403.20f, 578.70f}, {296.40f, 559.77f}};
inline constexpr Vec2 kPimpleSnap[Facespaview::kPimpleCount] = {
    {313.20f, 279.44f}, {340.80f, 216.34f}, {441.60f, 127.10f},
    {550.80f, 220.85f}, {580.80f, 282.14f}, {436.80f, 360.56f},
    {517.20f, 475.94f}, {438.00f, 501.18f}, {332.40f, 482.25f}};
inline constexpr Vec2 kDropAt[20] = {
    {380.40f, 203.30f}, {446.40f, 218.62f}, {490.80f, 249.27f}, {516.00f, 310.56f},
    {524.40f, 362.85f}, {560.40f, 368.25f}, {474.00f, 359.24f}, {430.80f, 385.38f},
    {374.40f, 378.17f}, {340.80f, 357.44f}, {289.20f, 361.04f}, {243.60f, 368.25f},
    {282.00f, 328.59f}, {316.80f, 288.03f}, {403.20f, 471.01f}, {330.00f, 519.69f},
    {308.40f, 566.56f}, {391.20f, 546.73f}, {468.00f, 528.70f}, {478.80f, 566.56f}};

}  // namespace facespa_parts
