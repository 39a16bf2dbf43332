// The hint after each towel: the hand stays hidden through the tool change
// and shows the next tool's gesture 5 s after the face is dried, not before.
#include <gtest/gtest.h>

#include <string>

#include "facespa_fixture.h"

namespace facespa_test {
namespace {

using F = Facespaview;

TEST_F(FacespaTest, TheHintAfterATowelComesAtFiveSeconds) {
  struct Row {
    const char* label;
    int step;
    Vec2 start;  // of the next tool's gesture
  };
  const Row rows[] = {
      {"the peel sponge after the first towel", F::kTowel, {516.00f, 87.44f}},
      {"the cream brush after the second towel", F::kTowel2, {637.20f, 109.07f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    restart();
    enter(r.step, {fv->towel_button});
    for (Sprite* d : fv->water_drops) d->set_opacity(255);
    down_on(fv->towel_button);
    rub(r.step);
    ASSERT_NE(fv->step_no, r.step) << "the face is dried";
    const double t0 = h.now();
    up();
    for (int f = 1; f < 5 * 60 - 1; ++f) {  // every frame to 5 s, but a frame of slack
      h.advance_frames(1);
      ASSERT_FALSE(fv->hint_hand->is_visible()) << "at " << h.now() - t0 << " s";
    }
    advance_to(t0 + 5 + kFrameSlack);
    EXPECT_TRUE(fv->hint_hand->is_visible());
    EXPECT_TRUE(near(fv->hint_hand->position(), r.start, 5))
        << fv->hint_hand->position().x << ", " << fv->hint_hand->position().y;
  }
}

}  // namespace
}  // namespace facespa_test
