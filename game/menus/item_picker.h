// The item picker: the menu shape of the salon and tattoo choices. A few
// item pictures arrive from the middle of the screen, then wobble and wait
// for one touch; the touched item bounces, every item is latched, and 1.2 s
// later the screen moves on. MainLvl, HandLeg_Sublvl, Lvel_Scr, sub_LevelScr
// and Tatoo_selectionSCr are this one ItemPicker with their own PickerMenu.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/leaf.h"
#include "game/app/Screen.h"

enum class PickerArrival {
  fly,     // scale up from 0 while moving to the target (and turning)
  unroll,  // stand at the target and grow downwards from near the top edge
};

// Where a pick's item number is stored, and when.
enum class PickerStore { nowhere, first, after_latch };

struct PickerItem {
  engine::Vec2 target;      // design point
  float turn_degrees = 0;   // turned by while flying
};

struct PickerMenu {
  // ---- items ----------------------------------------------------------------
  const char* item_pattern{};  // "%d" stands for the item number (1-based)
  int item_count{};
  std::array<PickerItem, 5> items{};
  engine::Vec2 item_start{};
  engine::Vec2 item_anchor{};
  engine::Vec2 target_pixels{};  // added after the design scaling
  PickerArrival arrival{};
  float rest_scale{};                // × s once arrived
  std::vector<float> arrival_sounds{};  // seconds after the build

  // ---- title and buttons --------------------------------------------------
  const char* title_picture{};
  engine::Vec2 title_point{};
  engine::Vec2 title_pixels{};
  float title_scale{};    // × s; 0 keeps the title out of sight
  float title_swing{};    // degrees each way, 1 s per swing
  const char* home_picture{};  // the Home or Back button
  engine::Vec2 icon{};
  int frame_z{};
  bool frame_pulses{};

  // ---- what a pick and the way out do ---------------------------------------
  bool resets_tattoo_choice{};  // body part, category and design to 0 on build
  int32_t* pick_store{};
  PickerStore store_when{};
  bool locks_on_pick{};         // touch_state 2: later touches test no items
  bool interstitial_on_change{};
  // The screen a pick opens (after any side effect it has); null: none.
  const char* (*next_screen)(int picked_item){};
  bool back_clears_activity{};
  const char* back_to{};  // the screen Home or Back opens
  bool key_clears_body_part{};
  bool key_sound{};
  const char* key_to{};  // the screen a key opens
};

class ItemPicker : public Screen {
 public:
  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  // End of the last arrival: the items answer touches and wobble.
  void scene_effect(float);
  // End of the picked item's bounce: opens the next screen.
  void scene_change(float);

  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;
  void list_links(std::vector<Link>& links) const override;
  int32_t touch_state = 0;  // 0 arriving, 1 pickable, 2 locked by a pick
  int32_t picked_item = 0;  // 1-based, 0 until a pick

  // ---- the project's own -------------------------------------------------------
  engine::Sprite* ad_frame = nullptr;
  engine::Sprite* background = nullptr;
  std::vector<engine::Sprite*> menu_items;
  engine::Sprite* menu_title = nullptr;
  engine::ParticleSystem* cover_particle = nullptr;
  engine::ParticleSystem* pick_burst = nullptr;  // the latest; not read afterwards
  engine::Sprite* more_button = nullptr;
  engine::Sprite* home_button = nullptr;

 protected:
  // `item_pattern` overrides the menu's own (null: the menu's; the menu
  // shows no items when both are null).
  bool build(const PickerMenu& menu, const char* item_pattern = nullptr);

 private:
  void pick(size_t index);
  const PickerMenu* menu_ = nullptr;
};
