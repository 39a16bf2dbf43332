#pragma once

#include "game/app/Screen.h"

class MainLvl : public Screen {
 public:
  SCREEN_CLASS(MainLvl)
  bool init() override;
};
