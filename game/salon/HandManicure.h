#pragma once

#include "game/app/Screen.h"

class HandManicure : public Screen {
 public:
  SCREEN_CLASS(HandManicure)
  bool init() override;
};
