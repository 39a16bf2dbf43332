// The spa menu: six boxes pop in during the first six seconds; from then on
// a box plays a drop sound, shows an interstitial and opens its spa screen
// 0.5 s later. Home and any key go back to the title menu.
#pragma once

#include "game/app/Screen.h"

class level_screen : public Screen {
 public:
  SCREEN_CLASS(level_screen)
  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  bool init() override;
  bool onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;
  void list_links(std::vector<Link>& links) const override;

  // Opens the boxes to touches; the argument is ignored.
  void touch_manage(float seconds);

  // ---- the project's own -------------------------------------------------------
  static constexpr int kBoxCount = 6;
  static constexpr int kLocked = 10;            // touch_lock until touch_manage
  static constexpr float kLockSeconds = 6.0f;   // the last box has popped by then
  static constexpr float kOpenDelaySeconds = 0.5f;

  engine::Vec2 touch_point;
  engine::Sprite* more_button = nullptr;
  engine::Sprite* home_button = nullptr;
  engine::Sprite* background = nullptr;
  // Opacity is the pick flag: 255 free, 253 picked.
  engine::Sprite* spa_boxes[kBoxCount] = {};
  engine::Sprite* ad_frame = nullptr;  // null while the icon ad is hidden
  int touch_lock = 0;

 private:
  // The delayed move to box `index`'s spa screen.
  void open_box(int index);
  // Home and the back key: to the title menu, cancelling any pending pick.
  void leave_for_title();
  bool leaving_for_title_ = false;
};
