// The game keeps the frame chosen at start (its design layout and banner
// squash) whatever the window's size: the frame is drawn scaled to fit,
// centred, with black bars on the sides or top and bottom, and the mouse is
// mapped back through the same scaling.
#pragma once

#include "engine/geometry.h"
#include "host/desktop/ads_state.h"

namespace desktop {

// Where a frame of `frame_width` × `frame_height` goes in an area of
// `area_width` × `area_height` (window or drawable pixels, origin top-left).
PixelRect fit_frame(int frame_width, int frame_height, int area_width, int area_height);

// A point of that area to frame pixels (outside the frame in the bars).
engine::Vec2 area_to_frame(int x, int y, int frame_width, int frame_height, int area_width,
                           int area_height);

// Frame pixel (x, y) to that area: the inverse of area_to_frame.
engine::Vec2 frame_to_area(engine::Vec2 p, int frame_width, int frame_height, int area_width,
                           int area_height);

// The window size to open for a frame on a display of `dpi` dots per inch
// with `usable_width` × `usable_height` pixels free: the frame at a whole
// multiple of its size on a high-density display, so it is not tiny there,
// shrunk (keeping its shape) to what the display has free. A dpi or usable
// size of 0 means unknown.
struct WindowSize {
  int width = 0, height = 0;
};
WindowSize default_window_size(int frame_width, int frame_height, float dpi, int usable_width,
                               int usable_height);

}  // namespace desktop
