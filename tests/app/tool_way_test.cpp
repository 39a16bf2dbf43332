// A tool on its way (Screen::send_on_way): in no state until its action
// ends, its landing run once at the end, and never once the way is over
// some other way (ended by hand, stopped, replaced by a later way).
#include <gtest/gtest.h>

#include "engine/action.h"
#include "game/app/Screen.h"
#include "host/headless/harness.h"

namespace {

using engine::Sprite;
using harness::Harness;
using harness::kFrameSlack;
namespace act = engine::act;

class WayScreen : public Screen {
 public:
  SCREEN_CLASS(WayScreen)
  bool init() override {
    tool = add_child(Sprite::create("tool.png"));
    mark_free(tool);
    return true;
  }
  // A flight of `seconds` that counts its landings in `landings`.
  void send(float seconds, int& landings, float wait = 0) {
    send_on_way(tool, act::move_to(seconds, {300, 300}),
                {.wait = wait, .landed = [&landings] { ++landings; }});
  }
  using Screen::end_way;
  using Screen::is_free;
  using Screen::on_its_way;
  Sprite* tool = nullptr;
};

class ToolWay : public ::testing::Test {
 protected:
  void SetUp() override {
    h.stage().run_with_scene(WayScreen::createScene());
    screen = h.screen_as<WayScreen>();
    ASSERT_NE(screen, nullptr);
  }
  bool at_rest() const {
    return !screen->on_its_way(screen->tool) && screen->is_free(screen->tool);
  }
  Harness h;
  WayScreen* screen = nullptr;
};

TEST_F(ToolWay, EndsAtItsLandingOnce) {
  int landings = 0;
  screen->send(0.5f, landings, 0.2f);
  EXPECT_TRUE(at_rest()) << "waiting to set out";
  h.advance(0.2 + kFrameSlack);
  EXPECT_FALSE(at_rest());
  h.advance(0.5);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(at_rest());
  h.advance(1);
  EXPECT_EQ(landings, 1);
}

TEST_F(ToolWay, EndedByHandRunsNoLanding) {
  int landings = 0;
  screen->send(0.5f, landings);
  h.advance(0.2);
  screen->end_way(screen->tool);
  EXPECT_TRUE(at_rest());
  h.advance(1);
  EXPECT_EQ(landings, 0);
  EXPECT_TRUE(at_rest());
}

// Catches a stopped way that comes back to life when the tool runs
// anything else (a pulse, a move): the tool could never be taken up again.
TEST_F(ToolWay, StoppedLeavesTheToolAtRestWhateverItRunsLater) {
  for (bool then_runs : {false, true}) {
    SCOPED_TRACE(then_runs ? "then a pulse" : "nothing after");
    int landings = 0;
    screen->send(0.5f, landings);
    h.advance(0.2);
    screen->tool->stop_all_actions();
    if (then_runs) {
      screen->tool->run_action(act::repeat_forever(
          act::sequence({act::scale_to(0.5f, 1.2f), act::scale_to(0.5f, 1.0f)})));
    }
    EXPECT_TRUE(at_rest());
    h.advance(1);
    EXPECT_TRUE(at_rest());
    EXPECT_EQ(landings, 0);
    screen->tool->stop_all_actions();
  }
}

TEST_F(ToolWay, ASecondWayReplacesTheFirstsLanding) {
  int first = 0, second = 0;
  screen->send(1, first);
  h.advance(0.2);
  screen->send(0.3f, second);
  h.advance(0.1);
  EXPECT_FALSE(at_rest());
  h.advance(0.2 + kFrameSlack);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(at_rest()) << "the first way's move still runs, but it is over";
  h.advance(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
