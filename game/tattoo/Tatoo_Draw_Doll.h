// The doll category's drawing screen: paper, tracing, cutting and glue for
// the doll design picked in the design menu (the shared code is
// DrawingScreen, the values kDollDrawing).
#pragma once

#include "game/tattoo/DrawingScreen.h"

class Tatoo_Draw_Doll : public DrawingScreen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Doll)
  Tatoo_Draw_Doll() : DrawingScreen(kDollDrawing) {}
};
