// What every menu of the title road does with the back key and the icon ad.
#include <functional>
#include <string>

#include "game/menus/Main_Screen.h"
#include "game/menus/SubLevelScreen.h"
#include "game/menus/level_screen.h"
#include "tests/titlemenus/titlemenus_fixture.h"

namespace {

using Road = title_test::Title;

// Each row starts from a freshly launched game. The splash row opens nothing because SetUp()
// already leaves the splash running, and its empty `after` makes the row expect the end of the
// application instead of a screen.
TEST_F(Road, BackKeyOfEachMenu) {
  struct Row {
    const char* screen;
    std::function<void(Road&)> open;
    const char* after;  // the screen after the key; "" when the app ends
  };
  const Row rows[] = {
      {"Loding_Screen_Quenvaro", [](Road&) {}, ""},
      {"Main_Screen", [](Road& r) { r.open<Main_Screen>(); }, "Main_Screen"},
      {"SubLevelScreen", [](Road& r) { r.open<SubLevelScreen>(); }, "Main_Screen"},
      {"level_screen", [](Road& r) { r.open<level_screen>(); }, "Main_Screen"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.screen);
    SetUp();
    r.open(*this);
    ASSERT_EQ(h->screen_name(), r.screen);
    // Drops the sounds of launching and opening, so that the silence checked below is that of the
    // key and the frame after it.
    h->audio().clear_calls();
    h->key(4);
    h->advance_frames(1);
    EXPECT_EQ(h->stage().has_ended(), std::string(r.after).empty());
    if (!std::string(r.after).empty()) {
      EXPECT_EQ(h->screen_name(), r.after);
    }
    EXPECT_TRUE(h->audio().played_effects().empty());
  }
}

TEST_F(Road, IconAdOfEachMenu) {
  struct Row {
    const char* screen;
    std::function<engine::Sprite*(Road&)> open;  // returns the screen's ad_frame
    float x, y;
    const char* frame;
  };
  const Row rows[] = {
      {"Main_Screen", [](Road& r) { return r.open<Main_Screen>()->ad_frame; }, 79, 940, "FrameAd.png"},
      {"SubLevelScreen", [](Road& r) { return r.open<SubLevelScreen>()->ad_frame; }, 86, 114,
       "FrameAd.png"},
      {"level_screen", [](Road& r) { return r.open<level_screen>()->ad_frame; }, 660, 935,
       "Frame.png"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.screen);
    SetUp();
    // Set after SetUp(), which replaces the harness, and before open(), which builds the screen.
    h->java().set_answer("bannerHeight", "50");
    engine::Sprite* frame = r.open(*this);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->picture(), r.frame);
    // With a banner height of 50 the frame stands 10 below the stored point: Main_Screen stores
    // (79, 940) and its frame is at (79, 930).
    EXPECT_EQ(frame->position(), (engine::Vec2{r.x, r.y - 10}));
    EXPECT_EQ(frame->local_z(), 100);
    EXPECT_EQ(SharedState::StoreiconadX, r.x);
    EXPECT_EQ(SharedState::StoreiconadY, r.y);

    SetUp();
    h->java().set_answer("isIconLoaded", "NO");
    h->java().set_answer("bannerHeight", "50");
    EXPECT_EQ(r.open(*this), nullptr);
    // open() empties this log before it creates the screen, so the last call comes from this
    // opening; another call after showIconAd would fail here.
    EXPECT_EQ(h->java().calls().back().method, "showIconAd");
    EXPECT_EQ(h->java().calls().back().args, (std::vector<int>{0, 768, 0, 0}));
  }
}

// The splash decides no icon ad at all.
TEST_F(Road, SplashLeavesTheIconAdAlone) {
  // Without open() nothing clears the log, so the count reaches back to the launch.
  EXPECT_EQ(asked("showIconAd"), 0);
}

}  // namespace
