#pragma once

#include "game/app/Screen.h"

class Tatoo_Draw_Flower : public Screen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Flower)
  bool init() override;
};
