// Touch ended on the face spa: every tool let go away from its work goes
// home, its loop stops, its markers or particles hide, and its own hint
// starts again.
#include <gtest/gtest.h>

#include <optional>

#include "facespa_fixture.h"

namespace facespa_test {
namespace {

using State = RecordingAudio::State;
using SpritePtr = Sprite* Facespaview::*;
using ParticlesPtr = engine::ParticleSystem* Facespaview::*;
using F = Facespaview;

// Each row restarts the screen, enters its step, lifts the tool, carries it to an empty spot and
// lets go, then checks the state right after the release and again once the tool is home.
TEST_F(FacespaTest, EveryToolLetGoGoesHomeWithItsHint) {
  struct Row {
    int step;
    SpritePtr tool;
    // When set, a separate in-hand sprite follows the touch while the button stays as the place to
    // return to.
    SpritePtr moving;  // null: the tool itself
    std::optional<Vec2> home;  // none: onto the tool's button
    // Counted from 1: hint 11 reads gestures[10].
    int hint;
    const char* loop;          // null: none
    ParticlesPtr hidden;       // null: none
  };
  // The rows hold member pointers, not sprites, so each is resolved against fv only after that
  // row's restart().
  const Row rows[] = {
      {F::kFinalBrush, &F::final_brush_button, &F::final_brush_in_hand, {}, 11, "brush_brushing_hair.mp3", nullptr},
      {F::kSteamer, &F::steamer_button, &F::steamer_in_hand, {}, 10, "spa_steam.mp3", &F::steam_cloud},
      {F::kLeftLemon, &F::left_lemon, nullptr, Vec2{379.20f, 95.55f}, 9, nullptr, nullptr},
      {F::kRightLemon, &F::right_lemon, nullptr, Vec2{440.40f, 97.35f}, 8, nullptr, nullptr},
      {F::kCream, &F::cream_brush, nullptr, Vec2{435.60f, 225}, 7, "brush_brushing_hair.mp3", nullptr},
      {F::kCreamBrush, &F::cream_brush_button, nullptr, Vec2{637.20f, 112.68f}, 6, nullptr, nullptr},
      {F::kGreenMask, &F::green_brush, nullptr, Vec2{435.60f, 233.46f}, 7, "brush_brushing_hair.mp3", nullptr},
      {F::kGreenBrush, &F::green_brush_button, nullptr, Vec2{637.20f, 107.27f}, 6, nullptr, nullptr},
      {F::kStrip, &F::strip_button, nullptr, Vec2{405.60f, 75.72f}, 2, nullptr, nullptr},
      {F::kShower, &F::shower_button, &F::shower_in_hand, {}, 2, "spa_shower.mp3", &F::shower_spray},
      {F::kShower2, &F::shower_button, &F::shower_in_hand, {}, 2, "spa_shower.mp3", &F::shower_spray},
      {F::kTowel2, &F::towel_button, &F::towel_in_hand, {}, 2, "towel.mp3", nullptr},
      {F::kPeel, &F::peel_sponge, &F::peel_sponge_in_hand, {}, 1, "sponge.mp3", nullptr},
      {F::kCleanser, &F::cleanser_sponge, &F::cleanser_sponge_in_hand, {}, 1, "sponge.mp3", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    restart();
    Sprite* tool = fv->*r.tool;
    Sprite* moving = r.moving ? fv->*r.moving : tool;
    enter(r.step, {tool});
    down_on(tool);
    ASSERT_EQ(tool->opacity(), OPACITY_HELD);
    h.touch_move({650, 750});  // clear of every target
    EXPECT_TRUE(near(moving->position(), fv->touch_point));
    // The id is taken while the tool is held, so the check after up() looks at this very sound; 0
    // is a filler for rows without a loop and is never looked up.
    const int loop = r.loop ? last_id(r.loop) : 0;
    up();
    if (r.loop) {
      EXPECT_EQ(state_of(loop), State::stopped);
    }
    if (r.hidden) {
      // Read before any time is advanced, so the particles must hide on the release itself and not
      // when the tool arrives.
      EXPECT_FALSE((fv->*r.hidden)->is_visible());
    }
    // Lets the 0.3 s way home finish, with a little slack for frame rounding; the position,
    // opacity and hint checks below count on it.
    h.advance(0.3 + kFrameSlack);
    EXPECT_TRUE(played("tool_back_to_place.mp3"));
    // Without a home of its own the sprite must end on its button: shower_in_hand, for example, is
    // compared with the position of shower_button.
    EXPECT_TRUE(near(moving->position(), r.home ? *r.home : tool->position()));
    EXPECT_EQ(tool->opacity(), OPACITY_FREE);
    EXPECT_TRUE(tool->is_visible());
    // Only a separate in-hand sprite hides at the end; a tool that moved itself has to stay
    // visible, as checked just above.
    if (r.moving) {
      EXPECT_FALSE(moving->is_visible());
    }
    EXPECT_TRUE(fv->hint_hand->is_visible());
    EXPECT_TRUE(near(fv->hint_hand->position(), fv->config().gestures[r.hint - 1].start, 10))
        << "hint " << r.hint;
    EXPECT_EQ(fv->step_no, r.step) << "nothing else is undone";
  }
}

}  // namespace
}  // namespace facespa_test
