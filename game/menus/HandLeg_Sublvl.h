#pragma once

#include "game/app/Screen.h"

class HandLeg_Sublvl : public Screen {
 public:
  SCREEN_CLASS(HandLeg_Sublvl)
  bool init() override;
};
