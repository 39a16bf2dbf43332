// The spa chain's loading screen: the bar fills, then a fade through black
// to the spa screen that LEVELNO names.
#pragma once

#include "game/shell/loader.h"

class loading_screen : public Loader {
 public:
  SCREEN_CLASS(loading_screen)
  bool init() override;
};
