#pragma once

#include "game/app/Screen.h"

class Tatoo_Draw_Butterfly : public Screen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Butterfly)
  bool init() override;
};
