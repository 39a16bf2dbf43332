/*
 * Declares a screen layer that createScene can build and initialise.
 */
#pragma once

#include "game/app/Screen.h"

class Loading_AD : public Screen {
 public:
  SCREEN_CLASS(Loading_AD)
  bool init() override;
};
