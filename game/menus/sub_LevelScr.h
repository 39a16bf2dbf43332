#pragma once

#include "game/app/Screen.h"

class sub_LevelScr : public Screen {
 public:
  SCREEN_CLASS(sub_LevelScr)
  bool init() override;
};
