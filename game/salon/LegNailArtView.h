#pragma once

#include "game/app/Screen.h"

class LegNailArtView : public Screen {
 public:
  SCREEN_CLASS(LegNailArtView)
  bool init() override;
};
