// The animal category's drawing screen: paper, tracing, cutting and glue for
// the animal design picked in the design menu (the shared code is
// DrawingScreen, the values kAnimalDrawing).
#pragma once

#include "game/tattoo/DrawingScreen.h"

class Tatoo_Draw_Animal : public DrawingScreen {
 public:
  SCREEN_CLASS(Tatoo_Draw_Animal)
  Tatoo_Draw_Animal() : DrawingScreen(kAnimalDrawing) {}
};
