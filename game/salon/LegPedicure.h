// The pedicure screen: the girl's foot, treated tool by tool, with salt and
// hydrogen in its foot bath (the shared code is ManicureScreen).
#pragma once

#include "game/salon/ManicureScreen.h"

class LegPedicure : public ManicureScreen {
 public:
  SCREEN_CLASS(LegPedicure)
  LegPedicure() : ManicureScreen(kLegPedicure) {}
};
