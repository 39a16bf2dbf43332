#pragma once

#include "game/app/Screen.h"

class Backspaview : public Screen {
 public:
  SCREEN_CLASS(Backspaview)
  bool init() override;
};
