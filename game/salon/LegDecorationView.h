// The foot's decoration screen: nail paint, toe rings, anklets, henna and
// sandals (the shared code is DecorationScreen).
#pragma once

#include "game/salon/DecorationScreen.h"

class LegDecorationView : public DecorationScreen {
 public:
  SCREEN_CLASS(LegDecorationView)
  LegDecorationView() : DecorationScreen(kLegDecoration) {}
};
