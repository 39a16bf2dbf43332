#pragma once

#include "game/app/Screen.h"

class TAtooPartFinalFish : public Screen {
 public:
  SCREEN_CLASS(TAtooPartFinalFish)
  bool init() override;
};
