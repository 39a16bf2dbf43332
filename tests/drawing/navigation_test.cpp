// More, home, Next and the back key on a drawing screen.
#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

class Navigation : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    open(kAnimal, 1);
    h.advance(1.0);
  }
  bool icon_hidden_last() {
    const auto& calls = h.java().calls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->method == "showIconAd") return it->args[2] == 0 && it->args[3] == 0;
    }
    return false;
  }
};

TEST_F(Navigation, MoreOpensThePageOfMoreApps) {
  h.tap(world(screen->more_button));
  EXPECT_EQ(h.java().methods_called().back(), "moreApps");
  EXPECT_EQ(h.audio().played_effects().back(), kNavigationSound);
  EXPECT_EQ(screen->step_no, ds::kPaperWaits);
}

// Home opens the salon pop-up whatever open_check says, hiding the icon ad
// and freezing the screen; while it is up its button takes every touch.
TEST_F(Navigation, HomeOpensTheExitPopUp) {
  SharedState::open_check = 1;
  h.tap(world(screen->home_button));
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), kNavigationSound);
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_TRUE(icon_hidden_last());
  h.touch_down(world(screen->paper_button));
  EXPECT_EQ(screen->step_no, ds::kPaperWaits);
}

// The back key opens the same pop-up only while none is open.
TEST_F(Navigation, BackKeyOpensTheExitPopUpUnlessOneIsOpen) {
  SharedState::open_check = 1;
  h.key();
  EXPECT_EQ(popups(), 0);
  EXPECT_FALSE(h.stage().is_paused());
  SharedState::open_check = 0;
  h.key(42);  // any key is the back key
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "coloring_selected.mp3");
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_EQ(SharedState::open_check, 1);
  EXPECT_TRUE(icon_hidden_last());
}

// The pop-up can open in the middle of a phase; No gives the screen back
// where it was.
TEST_F(Navigation, PopUpMidCutAndBack) {
  lay_paper();
  trace();
  h.touch_down(world(screen->box_top));
  h.touch_move(aim(screen->cut_start_marker, kScissorsTip));
  h.touch_up(world(screen->scissors));
  h.advance(1.0);
  h.key();
  ASSERT_EQ(popups(), 1);
  const Vec2 frozen = screen->scissors->position();
  h.advance(1.0);
  EXPECT_EQ(screen->scissors->position(), frozen);
  auto* no = h.first_by_picture("feno_butoon.png");
  ASSERT_NE(no, nullptr);
  h.tap(world(no));
  EXPECT_FALSE(h.stage().is_paused());
  h.advance(1.0 + kFrameSlack);
  EXPECT_EQ(screen->cut_count, 1);
  EXPECT_EQ(screen->step_no, ds::kScissorsWait);
}

// Next waits outside the window until the glue is done.
TEST_F(Navigation, NextIsOutOfReachUntilTheEnd) {
  EXPECT_GT(screen->next_button->world_bounding_box().min_x(), 768);
}

}  // namespace
}  // namespace drawing_test
