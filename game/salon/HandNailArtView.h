// The hand's nail-art screen: skin tone, nail shape, base coat, painting,
// diamonds and stickers on a hand on a pillow (the shared code is
// NailArtScreen).
#pragma once

#include "game/salon/NailArtScreen.h"

class HandNailArtView : public NailArtScreen {
 public:
  SCREEN_CLASS(HandNailArtView)
  HandNailArtView() : NailArtScreen(kHandNailArt) {}
};
