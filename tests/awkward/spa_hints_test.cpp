// The spa screens' hint hand and bar arrival, over every spa screen: one
// hand shows one gesture at a time, and the bar comes in with the sound its
// screen gives it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/app/DesignLayout.h"
#include "play_screens.h"
#include "tests/support/near.h"

namespace {

using namespace awkward;

// Where gesture `g` has the hand `t` seconds after it started, and whether
// it shows; `tolerance` is how far it may be off by a frame's timing.
struct HandAt {
  Vec2 at;
  bool shown = true;
  bool sure_of_shown = true;  // false within a frame of a hide or show
  float tolerance = 0;
};

HandAt expected(const spa::Gesture& g, double t) {
  const DesignLayout l = DesignLayout::current();
  const Vec2 start = l.at(g.start.x, g.start.y) + g.start_pixels;
  const double slack = 1.5 * kFrameSlack;
  if (g.kind == spa::Gesture::Kind::tap) {
    // A 10-high hop in place, 1 s a hop.
    const double f = std::fmod(t, 1.0);
    const float hop = static_cast<float>(10 * 4 * f * (1 - f));
    return {start + Vec2{0, hop}, true, true, static_cast<float>(40 * slack) + 0.01f};
  }
  // To the end in drag_seconds, hidden on the 0.5 s way back, shown again.
  const Vec2 end = l.at(g.end.x, g.end.y);
  const double way = g.drag_seconds, period = way + 0.5;
  const double p = std::fmod(t, period);
  const float length = std::hypot(end.x - start.x, end.y - start.y);
  const float tolerance = static_cast<float>(length / std::min(way, 0.5) * slack) + 0.01f;
  const bool near_edge = std::abs(p - way) < slack || p < slack || period - p < slack;
  if (p <= way) {
    return {start + (end - start) * static_cast<float>(p / way), true, !near_edge, tolerance};
  }
  return {end + (start - end) * static_cast<float>((p - way) / 0.5), false, !near_edge, tolerance};
}

// Of the screen's other gestures, the one that starts farthest from
// gesture `n`'s start, so that a loop left running under it shows plainly.
int farthest_from(const std::vector<spa::Gesture>& gestures, int n) {
  int best = n;
  float best_d = -1;
  for (int m = 1; m <= static_cast<int>(gestures.size()); ++m) {
    if (m == n) continue;
    const Vec2 d = gestures[m - 1].start - gestures[n - 1].start;
    if (const float dd = std::hypot(d.x, d.y); dd > best_d) best_d = dd, best = m;
  }
  return best;
}

// Each gesture of each spa screen started 0.7 s into another one (the one
// starting farthest away): over two of its loops the hand follows its own
// route and shows and hides at its own times, as if it had started alone.
TEST_F(AwkwardTouches, SpaGestureStartedOverAnotherFollowsOnlyItsOwnRoute) {
  for (const PlayScreen& s : spa_screens()) {
    const int count =
        static_cast<int>(static_cast<spa::SpaScreen*>(open(s))->config().gestures.size());
    ASSERT_GT(count, 0) << s.name;
    for (int n = 1; n <= count; ++n) {
      auto* v = static_cast<spa::SpaScreen*>(open(s));
      const std::vector<spa::Gesture>& gestures = v->config().gestures;
      const spa::Gesture& g = gestures[n - 1];
      h->advance(1.1);
      // Only the hand's own loops run from here: no hint the screen has
      // planned comes in between.
      v->stop_all_actions();
      v->unschedule_all();
      const int before = farthest_from(gestures, n);
      v->handaction(before);
      h->advance(0.7);
      v->handaction(n);
      SCOPED_TRACE(s.name + ": gesture " + std::to_string(n) + " over gesture " +
                   std::to_string(before));
      EXPECT_EQ(v->hint_hand->running_action_count(), 1);
      const double t0 = h->now();
      const double loop = g.kind == spa::Gesture::Kind::tap ? 1.0 : g.drag_seconds + 0.5;
      int wrong = 0;
      for (int frame = 0; h->now() - t0 < 2 * loop && wrong < 3; ++frame) {
        const double t = h->now() - t0;
        const HandAt e = expected(g, t);
        const Vec2 at = v->hint_hand->position();
        const bool off =
            std::abs(at.x - e.at.x) > e.tolerance || std::abs(at.y - e.at.y) > e.tolerance;
        const bool shown_wrong = e.sure_of_shown && v->hint_hand->is_visible() != e.shown;
        if (off || shown_wrong) {
          ++wrong;
          ADD_FAILURE() << "at +" << t << " s the hand is at (" << at.x << ", " << at.y << ")"
                        << (v->hint_hand->is_visible() ? " shown" : " hidden") << ", not at ("
                        << e.at.x << ", " << e.at.y << ")" << (e.shown ? " shown" : " hidden");
        }
        h->advance_frames(1);
      }
    }
  }
}

// The bar's arrival: fill 0, 300 px left in 0.5 s, with the screen's own
// sound as it sets off (the back spa's panel sound; the others are silent).
TEST_F(AwkwardTouches, SpaBarArrivesWithItsScreensSound) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> sounds = {
      {"BackTreatment", {}},   {"Backspaview", {"panel_come.mp3"}},
      {"Backmassageview", {}}, {"Facespaview", {}},
      {"BathView", {}},        {"LegSpaview", {}},
  };
  const std::vector<PlayScreen> screens = spa_screens();
  ASSERT_EQ(screens.size(), sounds.size());
  for (size_t i = 0; i < screens.size(); ++i) {
    ASSERT_EQ(screens[i].name, sounds[i].first);
    SCOPED_TRACE(screens[i].name);
    auto* v = static_cast<spa::SpaScreen*>(open(screens[i]));
    h->advance(1.1);
    v->stop_all_actions();
    v->unschedule_all();
    v->bar_frame->stop_all_actions();  // an arrival of its own under way
    v->bar->set_percentage(40);
    const Vec2 from = v->bar_frame->position();
    h->audio().clear_calls();
    v->progressbar_Come(0);
    EXPECT_EQ(h->audio().played_effects(), sounds[i].second);
    EXPECT_FLOAT_EQ(v->bar->percentage(), 0);
    h->advance(0.5 + kFrameSlack);
    EXPECT_EQ(h->audio().played_effects(), sounds[i].second) << "one sound, at the start";
    EXPECT_TRUE(test_support::near(v->bar_frame->position(), from + Vec2{-300, 0}));
  }
}

}  // namespace
