#pragma once

#include "game/app/Screen.h"

class BathView : public Screen {
 public:
  SCREEN_CLASS(BathView)
  bool init() override;
};
