#pragma once

#include "game/app/Screen.h"

class Hand_Treatment : public Screen {
 public:
  SCREEN_CLASS(Hand_Treatment)
  bool init() override;
};
