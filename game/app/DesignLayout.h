// The layout rule of every screen: positions are written in a 768 × 1024
// design space and scaled by the window size the engine reports at the
// moment of use. With the design resolution in force sx = sy = s = 1.
#pragma once

#include "engine/geometry.h"

// A design point and a pixel offset added after the layout's scaling, as the
// screens' places are given ("(X, Y) moved by (px, py) pixels").
struct Place {
  float x = 0, y = 0;    // design units
  float px = 0, py = 0;  // pixels, not scaled
};

struct DesignLayout {
  float sx = 1;  // W / (W < H ? 768 : 1024)
  float sy = 1;  // H / (W > H ? 768 : 1024)
  float s = 1;   // (sx + sy) / 2, a sprite's uniform scale

  // Factors for the engine's window size now.
  static DesignLayout current();
  // Design point (X, Y) placed on the window.
  engine::Vec2 at(float x, float y) const { return {sx * x, sy * y}; }
  // A place on the window: its design point scaled, then its pixel offset.
  engine::Vec2 at_place(Place p) const { return at(p.x, p.y) + engine::Vec2{p.px, p.py}; }
};
