#pragma once

#include "game/app/Screen.h"

class Tatoo_Draw_Animal : public Screen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Animal)
  bool init() override;
};
