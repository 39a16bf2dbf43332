#pragma once

#include "game/app/Screen.h"

class LegDecorationView : public Screen {
 public:
  SCREEN_CLASS(LegDecorationView)
  bool init() override;
};
