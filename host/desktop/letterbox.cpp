/*
 * Computes where the frame sits in a window and converts points both ways. Both conversions take
 * their rectangle from fit_frame, so mouse positions agree with the drawn picture, and
 * default_window_size uses it to shrink a window that would not fit.
 */
#include "host/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// The density desktops draw at 100 %.
constexpr float kBaseDpi = 96;

}  // namespace

PixelRect fit_frame(int frame_width, int frame_height, int area_width, int area_height) {
  if (frame_width <= 0 || frame_height <= 0 || area_width <= 0 || area_height <= 0) return {};
  // The smaller ratio makes both sides fit: a 320 × 480 frame in 800 × 600 gives min(2.5, 1.25) =
  // 1.25, so 400 × 600 with left at 200.
  const double scale = std::min(static_cast<double>(area_width) / frame_width,
                                static_cast<double>(area_height) / frame_height);
  // Rounding could take a very thin frame to 0; at least 1 keeps the divisions in area_to_frame
  // valid.
  const int w = std::clamp(static_cast<int>(std::lround(frame_width * scale)), 1, area_width);
  const int h = std::clamp(static_cast<int>(std::lround(frame_height * scale)), 1, area_height);
  return {(area_width - w) / 2, (area_height - h) / 2, w, h};
}

engine::Vec2 area_to_frame(int x, int y, int frame_width, int frame_height, int area_width,
                           int area_height) {
  const PixelRect r = fit_frame(frame_width, frame_height, area_width, area_height);
  if (r.empty()) return {static_cast<float>(x), static_cast<float>(y)};
  // Bar offset off first, then scale: in that 800 × 600 area, x = 300 gives (300 - 200) * 320 /
  // 400 = 80.
  return {static_cast<float>(x - r.left) * static_cast<float>(frame_width) / static_cast<float>(r.width),
          static_cast<float>(y - r.top) * static_cast<float>(frame_height) / static_cast<float>(r.height)};
}

engine::Vec2 frame_to_area(engine::Vec2 p, int frame_width, int frame_height, int area_width,
                           int area_height) {
  const PixelRect r = fit_frame(frame_width, frame_height, area_width, area_height);
  if (r.empty()) return p;
  return {static_cast<float>(r.left) + p.x * static_cast<float>(r.width) / static_cast<float>(frame_width),
          static_cast<float>(r.top) + p.y * static_cast<float>(r.height) / static_cast<float>(frame_height)};
}

WindowSize default_window_size(int frame_width, int frame_height, float dpi, int usable_width,
                               int usable_height) {
  // 1.5 × the base density and up counts as high density; round to a whole
  // multiple so the picture stays sharp at the size it opens at.
  const int multiple = std::isfinite(dpi) && dpi >= 1.5f * kBaseDpi
                           ? std::max(1, static_cast<int>(std::lround(dpi / kBaseDpi)))
                           : 1;
  WindowSize size{frame_width * multiple, frame_height * multiple};
  // One side too large is enough to shrink. At 192 dpi a 320 × 480 frame asks for 640 × 960; with
  // 1000 × 720 usable it becomes 480 × 720.
  if (usable_width > 0 && usable_height > 0 &&
      (size.width > usable_width || size.height > usable_height)) {
    const PixelRect r = fit_frame(frame_width, frame_height, usable_width, usable_height);
    size = {r.width, r.height};
  }
  return size;
}

}  // namespace desktop
