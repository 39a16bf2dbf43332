#pragma once

#include "game/app/Screen.h"

class Tatoo_selectionSCr : public Screen {
 public:
  SCREEN_CLASS(Tatoo_selectionSCr)
  bool init() override;
};
