#pragma once

#include "game/app/Screen.h"

class Tatoo_Draw_Fish : public Screen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Fish)
  bool init() override;
};
