#pragma once

#include "game/app/Screen.h"

class SubLevelScreen : public Screen {
 public:
  SCREEN_CLASS(SubLevelScreen)
  bool init() override;
};
