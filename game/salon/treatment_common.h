// What the treatment screen's files share: places of the hand and the leg
// alike, the sounds and bursts several steps use, and the bar's gains.
#pragma once

#include "engine/geometry.h"
#include "game/app/DesignLayout.h"

namespace treatment_parts {

inline constexpr const char* kPickSound = "button_touch.mp3";
inline constexpr const char* kJump = "magic_jump_pum.mp3";
inline constexpr const char* kPopUpOpen = "pop_up_open.mp3";
inline constexpr const char* kOkBurst = "okicon(2017-11-15T11.45.221).plist";
inline constexpr const char* kCleanBurst = "cleanParticles.plist";

// Targets a tool works one by one before its step ends.
inline constexpr int kWounds = 5;      // the cotton's
inline constexpr int kRashes = 4;      // the rash spray's
inline constexpr int kBandages = 5;    // laid one after another
inline constexpr int kPopObjects = 3;  // the x-ray's pop-up objects

// Places shared by the hand and the leg.
inline constexpr Place kInHand{554.4f, 205.5f};
inline constexpr Place kZoomInHand{674.4f, 213.6f};
inline constexpr Place kProbeStart{112, 108.2f};
inline constexpr Place kBandageOnTray{675.6f, 133.4f};
inline constexpr Place kCottonHome{622.799011f, 130.704422f};
inline constexpr Place kInjectionPoint{285.599243f, 495.774689f};
inline constexpr Place kSyringeMarker{279.6f, 619.27f};
inline constexpr Place kXrayTip{198, 521.92f};
inline constexpr Place kNextShown{60, 713};
inline constexpr engine::Vec2 kMagnifierGone{20000, 20000};
inline constexpr Place kObjectStarts[kPopObjects] = {
    {178.8f, 125.3f}, {388.8f, 127.1f}, {627.6f, 118.1f}};
inline constexpr Place kObjectTargets[kPopObjects] = {
    {223.2f, 703.1f}, {226.8f, 534.54f}, {224.4f, 400.23f}};
inline constexpr Place kObjectRests[kPopObjects] = {
    {225.6f, 688.68f}, {229.2f, 520.11f}, {228, 397.52f}};

// Bar arithmetic per counting move.
inline constexpr double kCottonGain = 0.08547008547;
inline constexpr double kIceGain = 0.4255319149;
inline constexpr double kGermGain = 0.5813953488;
// A wound takes the cotton, a germ the spray, while its opacity is at least this.
inline constexpr int kWoundCounted = 20;
inline constexpr int kGermCounted = 40;
inline constexpr int kBruiseCounted = 21;  // the ice's, likewise

}  // namespace treatment_parts
