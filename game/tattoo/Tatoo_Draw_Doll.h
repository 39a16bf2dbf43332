#pragma once

#include "game/app/Screen.h"

class Tatoo_Draw_Doll : public Screen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Doll)
  bool init() override;
};
