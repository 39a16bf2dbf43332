#pragma once

#include "game/app/Screen.h"

class Facespaview : public Screen {
 public:
  SCREEN_CLASS(Facespaview)
  bool init() override;
};
