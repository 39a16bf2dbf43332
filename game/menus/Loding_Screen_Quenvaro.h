// The splash: the title turns, a bar and a counter fill to 100 %, then Play
// (alert ad, title menu) and More (page of more apps) slide in. Any key ends
// the application.
#pragma once

#include "engine/leaf.h"
#include "game/app/Screen.h"

class Loding_Screen_Quenvaro : public Screen {
 public:
  SCREEN_CLASS(Loding_Screen_Quenvaro)
  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  bool init() override;
  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;

  // The counter tick, every 0.1 s once the title has turned; the argument is ignored.
  void progress_done(float seconds);
  // Starts the counter ticks.
  void progressbar_fill_start();

  // ---- the project's own -------------------------------------------------------
  static constexpr const char* kTickKey = "progress_done";
  static constexpr float kTickSeconds = 0.1f;
  static constexpr int kCountStep = 2;  // per tick, on the counter and the bar
  static constexpr int kCountFull = 100;

  engine::Sprite* background = nullptr;
  engine::Sprite* title = nullptr;
  engine::Sprite* bar_back = nullptr;
  engine::Sprite* play_button = nullptr;
  engine::Sprite* more_button = nullptr;
  engine::ProgressBar* count_bar = nullptr;
  engine::Label* count_label = nullptr;
  int count = 0;
  engine::Sprite* loading_anim = nullptr;
};
