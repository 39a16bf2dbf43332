// The fish category's finishing screen: transfer, rubbing, inking and
// colouring of the fish design picked in the design menu, on the body part
// picked in the body-part menu (the shared code is FinishingScreen, the
// values kFishFinishing).
#pragma once

#include "game/tattoo/FinishingScreen.h"

class TAtooPartFinalFish : public FinishingScreen {
 public:
  SCREEN_CLASS(TAtooPartFinalFish)
  TAtooPartFinalFish() : FinishingScreen(kFishFinishing) {}
};
