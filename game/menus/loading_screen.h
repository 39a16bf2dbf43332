/*
 * Declares a Screen subclass that supplies its own init override.
 */
#pragma once

#include "game/app/Screen.h"

class loading_screen : public Screen {
 public:
  SCREEN_CLASS(loading_screen)
  bool init() override;
};
