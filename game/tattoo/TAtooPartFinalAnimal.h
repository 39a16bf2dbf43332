#pragma once

#include "game/app/Screen.h"

class TAtooPartFinalAnimal : public Screen {
 public:
  SCREEN_CLASS(TAtooPartFinalAnimal)
  bool init() override;
};
