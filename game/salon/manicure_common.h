// What the manicure screen's files share: the tray's and the bar's places,
// the bar's gain per rub, and the sounds and pictures several steps use.
#pragma once

#include "engine/audio.h"
#include "engine/geometry.h"
#include "game/app/DesignLayout.h"

namespace manicure_parts {

inline constexpr float kTrayX = 666;
inline constexpr float kPanelX = 670.8f;
inline constexpr float kAway = -500;  // tray and panels wait above the screen
inline constexpr Place kLimbSpot{324, 713.9f};
inline constexpr Place kArrowOverBowl{369.6f, 660.7f};
inline constexpr Place kArrowOverBowlLow{369.6f, 640.7f};
inline constexpr Place kMidNextIn{220.8f, 911.3f};
inline constexpr Place kMidNextOut{1200, 911.3f};
inline constexpr Place kPourDropFrom{362.4f, 681.5f};
inline constexpr Place kPourDropTo{376.8f, 498.5f};
inline constexpr Place kSaltPanel{651.6f, 168.4f};
inline constexpr Place kSpoonHome{684, 263.2f};
inline constexpr engine::Vec2 kSqueezePusher{704.4f, 52.3f};
inline constexpr float kSqueezeBrushX = 660;
inline constexpr float kSqueezeY = 52.3f;

inline constexpr double kNailRubStep = 0.170212766;   // 100 / 587.5
inline constexpr double kLimbRubStep = 0.8510638298;  // 100 / 117.5
inline constexpr float kSlowLoop = 1.333333f;         // loop marker of the limb rubs
inline constexpr int kCounted = 20;                   // a target below this is finished
inline constexpr int kMarked = 23;  // a rubbed target at this or more still gets a marker
// A nail cream counts up from 0 in twos: at this or below it takes one more
// rub, at this or above it gets no marker (its last rub lifts it from 234
// to 236, so it never stands here).
inline constexpr int kCreamCovered = 235;
inline constexpr int kNails = 5;  // the nails each nail tool works, one by one

inline constexpr const char* kPick = "button_touch.mp3";
inline constexpr const char* kJump = "magic_jump_pum.mp3";
inline constexpr const char* kWand = "magic_wand.mp3";
inline constexpr const char* kRubSound = "rubbing_soap.mp3";
inline constexpr const char* kCleanser = "spa_facial_cleanser.mp3";
inline constexpr const char* kPizza = "pizza_particle.plist";
inline constexpr const char* kClean = "cleanParticles.plist";
inline constexpr const char* kSparkle = "okicon(2017-11-15T11.45.221).plist";
inline constexpr const char* kPusherBare = "Cutical_pusher_use_2.png";
inline constexpr const char* kBrushBare = "Brush_2_use.png";
inline constexpr const char* kBrushLoaded = "Brush_1_use.png";

inline void stop_effects() { engine::audio().stop_all_effects(); }

}  // namespace manicure_parts
