#pragma once

#include "game/app/Screen.h"

class Lvel_Scr : public Screen {
 public:
  SCREEN_CLASS(Lvel_Scr)
  bool init() override;
};
