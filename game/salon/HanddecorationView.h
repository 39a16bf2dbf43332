#pragma once

#include "game/app/Screen.h"

class HanddecorationView : public Screen {
 public:
  SCREEN_CLASS(HanddecorationView)
  bool init() override;
};
