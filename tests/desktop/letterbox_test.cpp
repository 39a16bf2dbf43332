// The frame in a window of another size: fitted with bars, the mouse mapped
// back through the same fit, and the window a high-density display opens.
#include "host/desktop/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using desktop::fit_frame;

TEST(LetterboxTest, FitsTheFrameWithBarsAndMapsTheMouseBack) {
  struct Case {
    const char* label;
    int area_w, area_h;
    desktop::PixelRect want;
  } cases[] = {
      {"same size", 576, 768, {0, 0, 576, 768}},
      {"wider: bars left and right", 1200, 768, {312, 0, 576, 768}},
      {"taller: bars top and bottom", 576, 1000, {0, 116, 576, 768}},
      {"maximised, doubled", 1920, 1536, {384, 0, 1152, 1536}},
      {"shrunk", 288, 500, {0, 58, 288, 384}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const desktop::PixelRect r = fit_frame(576, 768, c.area_w, c.area_h);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.width, c.want.width);
    EXPECT_EQ(r.height, c.want.height);
    // The frame's corners and centre land on the frame's own pixels.
    const engine::Vec2 top_left = desktop::area_to_frame(r.left, r.top, 576, 768, c.area_w, c.area_h);
    const engine::Vec2 centre =
        desktop::area_to_frame(r.left + r.width / 2, r.top + r.height / 2, 576, 768, c.area_w, c.area_h);
    EXPECT_FLOAT_EQ(top_left.x, 0);
    EXPECT_FLOAT_EQ(top_left.y, 0);
    EXPECT_NEAR(centre.x, 288, 1);
    EXPECT_NEAR(centre.y, 384, 1);
    // A replayed touch goes the other way and comes back where it was aimed.
    const engine::Vec2 there = desktop::frame_to_area({100, 700}, 576, 768, c.area_w, c.area_h);
    const engine::Vec2 back = desktop::area_to_frame(static_cast<int>(std::lround(there.x)),
                                                     static_cast<int>(std::lround(there.y)), 576, 768,
                                                     c.area_w, c.area_h);
    EXPECT_NEAR(back.x, 100, 2.1);
    EXPECT_NEAR(back.y, 700, 2.1);
  }
  // A press in a bar is outside the frame, so it hits nothing.
  EXPECT_LT(desktop::area_to_frame(100, 300, 576, 768, 1200, 768).x, 0);
  EXPECT_TRUE(fit_frame(576, 768, 0, 0).empty());  // a window with no size yet
}

TEST(LetterboxTest, HighDensityDisplaysOpenAWholeMultipleThatFits) {
  struct Case {
    const char* label;
    float dpi;
    int usable_w, usable_h, want_w, want_h;
  } cases[] = {
      {"ordinary display", 96, 1920, 1050, 576, 768},
      {"unknown density", 0, 0, 0, 576, 768},
      {"just below high density", 140, 3840, 2100, 576, 768},
      {"twice the density", 192, 3840, 2100, 1152, 1536},
      {"three times", 288, 5760, 3200, 1728, 2304},
      {"twice, but little room", 192, 2560, 1400, 1050, 1400},
      {"ordinary, frame taller than the display", 96, 1366, 700, 525, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const desktop::WindowSize s = desktop::default_window_size(576, 768, c.dpi, c.usable_w, c.usable_h);
    EXPECT_EQ(s.width, c.want_w);
    EXPECT_EQ(s.height, c.want_h);
  }
}

}  // namespace
