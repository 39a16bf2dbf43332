#pragma once

#include "game/app/Screen.h"

class TAtooPartFinalButterfly : public Screen {
 public:
  SCREEN_CLASS(TAtooPartFinalButterfly)
  bool init() override;
};
