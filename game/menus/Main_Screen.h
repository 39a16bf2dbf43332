#pragma once

#include "game/app/Screen.h"

class Main_Screen : public Screen {
 public:
  SCREEN_CLASS(Main_Screen)
  bool init() override;
};
