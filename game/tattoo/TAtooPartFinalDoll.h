// The doll category's finishing screen: transfer, rubbing, inking and
// colouring of the doll design picked in the design menu, on the body part
// picked in the body-part menu (the shared code is FinishingScreen, the
// values kDollFinishing).
#pragma once

#include "game/tattoo/FinishingScreen.h"

class TAtooPartFinalDoll : public FinishingScreen {
 public:
  SCREEN_CLASS(TAtooPartFinalDoll)
  TAtooPartFinalDoll() : FinishingScreen(kDollFinishing) {}
};
