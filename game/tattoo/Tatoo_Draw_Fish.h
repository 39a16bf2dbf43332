// The fish category's drawing screen: paper, tracing, cutting and glue for
// the fish design picked in the design menu (the shared code is
// DrawingScreen, the values kFishDrawing).
#pragma once

#include "game/tattoo/DrawingScreen.h"

class Tatoo_Draw_Fish : public DrawingScreen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Fish)
  Tatoo_Draw_Fish() : DrawingScreen(kFishDrawing) {}
};
