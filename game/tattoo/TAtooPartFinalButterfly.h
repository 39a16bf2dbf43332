// The butterfly category's finishing screen: transfer, rubbing, inking and
// colouring of the butterfly design picked in the design menu, on the body part
// picked in the body-part menu (the shared code is FinishingScreen, the
// values kButterflyFinishing).
#pragma once

#include "game/tattoo/FinishingScreen.h"

class TAtooPartFinalButterfly : public FinishingScreen {
 public:
  SCREEN_CLASS(TAtooPartFinalButterfly)
  TAtooPartFinalButterfly() : FinishingScreen(kButterflyFinishing) {}
};
