// What the nail-art screen's files share: its sounds, the button row and
// the places its tools and buttons move between. Only NailArtScreen's own
// files include this.
#pragma once

#include "engine/geometry.h"
#include "game/app/DesignLayout.h"

namespace nailart {

inline constexpr const char* kCategorySound = "category_selection_3.mp3";
inline constexpr const char* kPick = "tools_picked.mp3";
inline constexpr const char* kPopUpOpen = "pop_up_open.mp3";
inline constexpr const char* kRubLoop = "rubbing_soap.mp3";
inline constexpr const char* kMagicWand = "magic_wand.mp3";
inline constexpr const char* kJump = "magic_jump_pum.mp3";
inline constexpr const char* kChoiceBurst = "dressblink_final_room1.plist";
inline constexpr const char* kPaintBurst = "Full.plist";
inline constexpr int kBurstZ = 11;

// The button row.
inline constexpr float kRowY = 62.197441f;
inline constexpr float kParkY = -500;
inline constexpr float kX1 = 133.199295f, kX2 = 251.999237f, kX3 = 375.599182f;
inline constexpr float kParkX1 = 201.599289f, kParkX2 = 347.999207f, kParkX3 = 547.999207f;
inline constexpr float kStickerStep = 123.599945f;
inline constexpr float kStickerWaits[4] = {0.1f, 0.2f, 0.2f, 0.2f};  // each button's wait, seconds
// The row's slots, and where buttons leave to below slots 2 and 3.
inline constexpr Place kSlot1{kX1, kRowY}, kSlot2{kX2, kRowY}, kSlot3{kX3, kRowY};
inline constexpr Place kSlot2Away{kX2, kParkY}, kSlot3Away{kX3, kParkY};
inline constexpr Place kDoneShown{685.199036f, 69.408669f};
inline constexpr Place kDoneParked{685.199036f, -500};

inline constexpr Place kHomeAt{60.999363f, 939.999817f};
inline constexpr Place kMoreAt{60.999363f, 825.690002f};
inline constexpr Place kNextAt{59.999367f, 713.013977f};

inline constexpr Place kBottleParked{658.79895f, -500};
inline constexpr Place kBottleCoatRest{658.79895f, 141.521317f};
inline constexpr Place kBrushRest{659.999023f, 310.084656f};
inline constexpr Place kBottleGone{659.999023f, -500};
inline constexpr Place kBarShown{365.999176f, 951.887207f};
inline constexpr Place kBarAway{-600, 951.887207f};
inline constexpr Place kPopupNextShown{689.999023f, 67.605865f};
inline constexpr Place kPopupPrevShown{89.999329f, 67.605865f};
inline constexpr engine::Vec2 kPageButtonAway{2000, 20000};

}  // namespace nailart
