// The title menu: the girl at her table, the title swinging in, Play (to the
// area choice) and More (page of more apps) rising from below. No key
// listener: a key does nothing here.
#pragma once

#include "engine/leaf.h"
#include "game/app/Screen.h"

class Main_Screen : public Screen {
 public:
  SCREEN_CLASS(Main_Screen)
  // ---- names fixed from outside (see game/app/Screen.h) --------------------
  bool init() override;
  bool onTouchBegan(const engine::Touch& touch) override;

  // ---- the project's own -------------------------------------------------------
  engine::Sprite* background = nullptr;
  engine::Sprite* title = nullptr;
  engine::Sprite* play_button = nullptr;
  engine::Sprite* more_button = nullptr;
  engine::Sprite* girl = nullptr;
  engine::Sprite* table = nullptr;
  engine::ParticleSystem* cover_particle = nullptr;
  engine::Sprite* ad_frame = nullptr;  // null while the icon ad is hidden
};
