// The leg's treatment screen: the same tools as the hand's on the girl's
// leg (the shared code is TreatmentScreen).
#pragma once

#include "game/salon/TreatmentScreen.h"

class Leg_Treatment : public TreatmentScreen {
 public:
  SCREEN_CLASS(Leg_Treatment)
  Leg_Treatment() : TreatmentScreen(kLegTreatment) {}
};
