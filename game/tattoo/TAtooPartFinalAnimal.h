// The animal category's finishing screen: transfer, rubbing, inking and
// colouring of the animal design picked in the design menu, on the body part
// picked in the body-part menu (the shared code is FinishingScreen, the
// values kAnimalFinishing).
#pragma once

#include "game/tattoo/FinishingScreen.h"

class TAtooPartFinalAnimal : public FinishingScreen {
 public:
  SCREEN_CLASS(TAtooPartFinalAnimal)
  TAtooPartFinalAnimal() : FinishingScreen(kAnimalFinishing) {}
};
