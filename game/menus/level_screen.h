#pragma once

#include "game/app/Screen.h"

class level_screen : public Screen {
 public:
  SCREEN_CLASS(level_screen)
  bool init() override;
};
