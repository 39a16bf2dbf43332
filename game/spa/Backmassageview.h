#pragma once

#include "game/app/Screen.h"

class Backmassageview : public Screen {
 public:
  SCREEN_CLASS(Backmassageview)
  bool init() override;
};
