// The area choice: the spa girl leads to the spa menu, the tattoo girl to the
// salon menu (each through a 0.5 s fade); Home and any key go back to the
// title menu.
#pragma once

#include "game/app/Screen.h"

class SubLevelScreen : public Screen {
 public:
  SCREEN_CLASS(SubLevelScreen)
  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  bool init() override;
  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;

  // ---- the project's own -------------------------------------------------------
  static constexpr int kSpaGirl = 1;
  static constexpr int kTattooGirl = 2;
  static constexpr float kFadeSeconds = 0.5f;

  engine::Sprite* background = nullptr;
  // Slot 0 is never set; a girl's opacity is her pick flag (255 free, 254 picked).
  engine::Sprite* girls[3] = {};
  engine::Sprite* ad_frame = nullptr;
  engine::Sprite* home_button = nullptr;
  engine::Sprite* more_button = nullptr;
  int girl_index = 0;
};
