#pragma once

#include "game/app/Screen.h"

class BackTreatment : public Screen {
 public:
  SCREEN_CLASS(BackTreatment)
  bool init() override;
};
