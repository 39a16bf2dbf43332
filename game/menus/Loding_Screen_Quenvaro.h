#pragma once

#include "game/app/Screen.h"

class Loding_Screen_Quenvaro : public Screen {
 public:
  SCREEN_CLASS(Loding_Screen_Quenvaro)
  bool init() override;
};
