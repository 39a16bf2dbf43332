// The foot's nail-art screen: the hand's sections played on a foot (the
// shared code is NailArtScreen).
#pragma once

#include "game/salon/NailArtScreen.h"

class LegNailArtView : public NailArtScreen {
 public:
  SCREEN_CLASS(LegNailArtView)
  LegNailArtView() : NailArtScreen(kLegNailArt) {}
};
