#pragma once

#include "game/app/Screen.h"

class Leg_Treatment : public Screen {
 public:
  SCREEN_CLASS(Leg_Treatment)
  bool init() override;
};
