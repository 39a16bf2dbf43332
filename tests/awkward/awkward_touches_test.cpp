// Touches at awkward moments, over every play screen they concern: a finger
// that is down when the exit pop-up opens, a touch while a spa tool flies
// home, two touches on Next in one frame, a tool dropped short of its work.
#include <algorithm>
#include <string>
#include <vector>

#include "play_screens.h"

namespace {

using namespace awkward;

// A finger down when the back key opens the pop-up does nothing under it;
// let go there, it lets go as it would have where the screen last saw it,
// and after No the play goes on from exactly there. Catches a move that
// takes a laser spot, rubs a wound, files a nail, lays a mask or raises the
// outline while the player sees only the pop-up.
TEST_F(AwkwardTouches, FingerDownUnderTheExitPopUpDoesNoWork) {
  for (const PlayScreen& s : play_screens()) {
    SCOPED_TRACE(s.name);
    // What letting go before the pop-up would have left.
    Layer* l = open(s);
    Vec2 at = s.ready(*h, l);
    const Vec2 first_move = at + Vec2{30, 30};
    h->touch_down(at);
    h->touch_move(first_move);
    h->touch_up(first_move);
    h->advance(1.5);
    const std::string let_go_then = h->dump();

    l = open(s);
    at = s.ready(*h, l);
    h->touch_down(at);
    h->touch_move(first_move);
    h->key();
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(SharedState::open_check, 1);
    const std::string frozen = h->dump();
    for (Vec2 p : sweep()) h->touch_move(p);
    EXPECT_EQ(h->dump(), frozen) << "work done under the pop-up";
    h->touch_up(sweep().back());
    h->tap(world(popup()->no_button));
    ASSERT_EQ(SharedState::open_check, 0);
    h->advance(1.5);
    EXPECT_EQ(h->dump(), let_go_then) << "the play after No is not where it stood";
  }
}

// Rule: a spa tool on its way home is not held, and a touch on it is
// ignored until it is home. Another touch's moves right after a release do
// no work with it, and the flight ends with the tool free and shown.
TEST_F(AwkwardTouches, SpaToolFlyingHomeIsNotHeld) {
  for (const PlayScreen& s : spa_screens()) {
    SCOPED_TRACE(s.name);
    Layer* l = open(s);
    const Vec2 at = s.ready(*h, l);
    auto* spa_screen = static_cast<spa::SpaScreen*>(l);
    h->tap(at);
    const int step = spa_screen->step_no;
    const std::string let_go = h->dump();
    h->touch_down({650, 150});
    for (Vec2 p : sweep()) h->touch_move(p);
    h->touch_up(sweep().back());
    EXPECT_EQ(h->dump(), let_go) << "a flying tool was worked with";
    h->touch_down(at);
    h->touch_up(at);
    EXPECT_EQ(h->dump(), let_go) << "a flying tool was taken up";
    h->advance(0.3 + kFrameSlack);
    EXPECT_EQ(spa_screen->step_no, step);
    h->audio().clear_calls();
    h->touch_down(at);
    const auto played = h->audio().played_effects();
    EXPECT_TRUE(!played.empty() && played.front() == spa::kPickUp) << "home and free again";
    h->touch_up(at);
  }
}

// A spa tool flying home is sent home once: another touch's release during
// the flight plays no second tool-back sound and the tool lands on time.
TEST_F(AwkwardTouches, SpaToolFlyingHomeIsSentHomeOnce) {
  for (const PlayScreen& s : spa_screens()) {
    SCOPED_TRACE(s.name);
    Layer* l = open(s);
    const Vec2 at = s.ready(*h, l);
    h->tap(at);
    const double let_go = h->now();
    h->advance(0.1);
    h->audio().clear_calls();
    h->tap({650, 150});
    h->advance(let_go + 0.3 + kFrameSlack - h->now());
    const auto since = h->audio().played_effects();
    EXPECT_EQ(std::count(since.begin(), since.end(), spa::kToolBack), 0) << "sent home again";
    h->touch_down(at);
    const auto played = h->audio().played_effects();
    EXPECT_TRUE(!played.empty() && played.front() == spa::kPickUp) << "home and free on time";
    h->touch_up(at);
  }
}

// Next, on every screen that has one: two touches in one frame build one
// next scene, with one set of its banner and icon-ad calls.
TEST_F(AwkwardTouches, NextTouchedTwiceInOneFrameLeadsOnOnce) {
  for (const PlayScreen& s : play_screens()) {
    SCOPED_TRACE(s.name);
    size_t calls[2] = {};
    for (int touches : {1, 2}) {
      Layer* l = open(s);
      h->advance(1.1);
      Sprite* next = next_of(l);
      ASSERT_NE(next, nullptr);
      auto* spa_screen = dynamic_cast<spa::SpaScreen*>(l);
      if (spa_screen && spa_screen->config().next_screen.empty()) break;  // no Next there
      next->stop_all_actions();
      next->set_position({384, 300});
      next->set_visible(true);
      h->java().clear_calls();
      for (int i = 0; i < touches; ++i) h->tap(world(next));
      h->advance_frames(2);
      calls[touches - 1] = h->java().calls().size();
    }
    EXPECT_EQ(calls[1], calls[0]) << "a second next scene was built";
  }
}

// Every release stops the loop its pick-up started: a tool dropped short of
// its work, again and again, leaves no paused loop behind.
TEST_F(AwkwardTouches, DroppedToolLeavesNoLoopPaused) {
  auto zoomed = [](BackTreatment* b) { b->zoom_layer->set_scale(1); };
  const std::vector<PlayScreen> tools = {
      {"BackTreatment cotton", maker<BackTreatment>(),
       spa_tool<BackTreatment>(BackTreatment::kCotton, &BackTreatment::cotton_button, 500, zoomed)},
      {"BackTreatment big-pimple remover", maker<BackTreatment>(),
       spa_tool<BackTreatment>(BackTreatment::kBigPimpleRemover,
                               &BackTreatment::big_pimple_remover_button, 500, zoomed)},
      {"BackTreatment white cream", maker<BackTreatment>(),
       spa_tool<BackTreatment>(BackTreatment::kWhiteCream, &BackTreatment::white_cream_button, 500)},
      {"LegSpaview powder", maker<LegSpaview>(),
       spa_tool<LegSpaview>(LegSpaview::kPowder, &LegSpaview::powder_button, -500,
                            [](LegSpaview* s) { s->mix_popup->set_scale(1); })},
      {"LegSpaview water bottle", maker<LegSpaview>(),
       spa_tool<LegSpaview>(LegSpaview::kWater, &LegSpaview::water_bottle_button, -500,
                            [](LegSpaview* s) { s->mix_popup->set_scale(1); })},
      {"Backspaview steam", maker<Backspaview>(),
       spa_tool<Backspaview>(Backspaview::kSteamButton, &Backspaview::steam_button)},
  };
  for (const PlayScreen& t : tools) {
    SCOPED_TRACE(t.name);
    Layer* l = open(t);
    const Vec2 at = t.ready(*h, l);
    for (int drop = 0; drop < 3; ++drop) {
      h->audio().clear_calls();
      h->touch_down(at);
      ASSERT_EQ(paused_loops(), 1) << "the pick-up starts its loop";
      h->touch_move({650, 150});
      h->touch_up({650, 150});
      EXPECT_EQ(paused_loops(), 0);
      h->advance(0.3 + 2 * kFrameSlack);
    }
  }
}

}  // namespace
