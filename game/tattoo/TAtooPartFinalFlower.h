#pragma once

#include "game/app/Screen.h"

class TAtooPartFinalFlower : public Screen {
 public:
  SCREEN_CLASS(TAtooPartFinalFlower)
  bool init() override;
};
