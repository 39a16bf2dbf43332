// The salon chain's loading screen (also the end of each tattoo): the bar
// fills, then the screen that level_count names opens at once.
#pragma once

#include "game/shell/loader.h"

class Loading_AD : public Loader {
 public:
  SCREEN_CLASS(Loading_AD)
  bool init() override;
};
