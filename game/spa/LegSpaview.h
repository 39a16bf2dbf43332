#pragma once

#include "game/app/Screen.h"

class LegSpaview : public Screen {
 public:
  SCREEN_CLASS(LegSpaview)
  bool init() override;
};
