// The flower category's drawing screen: paper, tracing, cutting and glue for
// the flower design picked in the design menu (the shared code is
// DrawingScreen, the values kFlowerDrawing).
#pragma once

#include "game/tattoo/DrawingScreen.h"

class Tatoo_Draw_Flower : public DrawingScreen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Flower)
  Tatoo_Draw_Flower() : DrawingScreen(kFlowerDrawing) {}
};
