// The hand's decoration screen, the first of the salon chain: nail paint,
// rings, bracelets and henna on a hand on a pillow (the shared code is
// DecorationScreen).
#pragma once

#include "game/salon/DecorationScreen.h"

class HanddecorationView : public DecorationScreen {
 public:
  SCREEN_CLASS(HanddecorationView)
  HanddecorationView() : DecorationScreen(kHandDecoration) {}
};
