// The butterfly category's drawing screen: paper, tracing, cutting and glue for
// the butterfly design picked in the design menu (the shared code is
// DrawingScreen, the values kButterflyDrawing).
#pragma once

#include "game/tattoo/DrawingScreen.h"

class Tatoo_Draw_Butterfly : public DrawingScreen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Butterfly)
  Tatoo_Draw_Butterfly() : DrawingScreen(kButterflyDrawing) {}
};
