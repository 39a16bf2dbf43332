// The manicure screen: the girl's hand on a pillow, treated tool by tool
// (the shared code is ManicureScreen).
#pragma once

#include "game/salon/ManicureScreen.h"

class HandManicure : public ManicureScreen {
 public:
  SCREEN_CLASS(HandManicure)
  HandManicure() : ManicureScreen(kHandManicure) {}
};
