/*
 * Checks the conversion of a box given by centre and size in design units, y up, into left, top,
 * width and height in frame pixels, y down, with each axis scaled separately.
 */
#include <gtest/gtest.h>

#include "engine/java.h"

namespace {

using engine::PixelBox;
using engine::Size;
using engine::Vec2;

constexpr Size kDesign{768, 1024};

struct Case {
  const char* label;
  Vec2 center;
  Size size;
  Size frame;
  // Top is measured down from the frame's upper edge: centre y 512 with height 100 gives 1024 -
  // 562 = 462 at scale 1.
  PixelBox expected;
};

TEST(DesignBoxToFramePixels, Cases) {
  const Case cases[] = {
      {"centred icon, frame = design", {384, 512}, {100, 100}, {768, 1024}, {334, 462, 100, 100}},
      {"centred icon, frame twice the design", {384, 512}, {100, 100}, {1536, 2048}, {668, 924, 200, 200}},
      {"empty box at the origin hides", {0, 0}, {0, 0}, {1080, 1920}, {0, 1920, 0, 0}},
      // left -56.25 and sizes 140.625 x 187.5: truncated toward zero, not floored or rounded
      {"off the left edge truncates toward zero", {10, 512}, {100, 100}, {1080, 1920}, {-56, 866, 140, 187}},
      {"desktop default frame", {384, 512}, {100, 100}, {576, 768}, {250, 346, 75, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const PixelBox got = engine::design_box_to_frame_pixels(c.center, c.size, c.frame, kDesign);
    EXPECT_EQ(got, c.expected) << got.left << "," << got.top << "," << got.width << "," << got.height;
  }
}

// Bad sizes must give a defined answer, not an undefined float-to-int cast.
TEST(DesignBoxToFramePixels, DegenerateInputStaysDefined) {
  // A zero design size leaves no scale to divide by, so the default box is expected.
  EXPECT_EQ(engine::design_box_to_frame_pixels({384, 512}, {100, 100}, {768, 1024}, {0, 0}),
            PixelBox{});
  // Frame equals design, so the scale is 1 and 1e30 stays far beyond int; both sizes must
  // saturate.
  const PixelBox huge =
      engine::design_box_to_frame_pixels({1e30f, -1e30f}, {1e30f, 1e30f}, {768, 1024}, kDesign);
  EXPECT_EQ(huge.width, INT_MAX);
  EXPECT_EQ(huge.height, INT_MAX);
}

}  // namespace
