#pragma once

#include "game/app/Screen.h"

class TAtooPartFinalDoll : public Screen {
 public:
  SCREEN_CLASS(TAtooPartFinalDoll)
  bool init() override;
};
