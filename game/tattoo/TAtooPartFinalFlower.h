// The flower category's finishing screen: transfer, rubbing, inking and
// colouring of the flower design picked in the design menu, on the body part
// picked in the body-part menu (the shared code is FinishingScreen, the
// values kFlowerFinishing).
#pragma once

#include "game/tattoo/FinishingScreen.h"

class TAtooPartFinalFlower : public FinishingScreen {
 public:
  SCREEN_CLASS(TAtooPartFinalFlower)
  TAtooPartFinalFlower() : FinishingScreen(kFlowerFinishing) {}
};
