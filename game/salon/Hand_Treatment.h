// The hand's treatment screen: the girl's hand on a pillow, cleaned and
// treated tool by tool (the shared code is TreatmentScreen).
#pragma once

#include "game/salon/TreatmentScreen.h"

class Hand_Treatment : public TreatmentScreen {
 public:
  SCREEN_CLASS(Hand_Treatment)
  Hand_Treatment() : TreatmentScreen(kHandTreatment) {}
};
