#pragma once

#include "game/app/Screen.h"

class LegPedicure : public Screen {
 public:
  SCREEN_CLASS(LegPedicure)
  bool init() override;
};
