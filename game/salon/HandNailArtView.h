#pragma once

#include "game/app/Screen.h"

class HandNailArtView : public Screen {
 public:
  SCREEN_CLASS(HandNailArtView)
  bool init() override;
};
