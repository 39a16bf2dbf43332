// Timers on the simulated clock: exact due times, catch-up in long frames,
// ordering, unscheduling from inside, and freezing off stage and under pause.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "host/headless/harness.h"

using namespace engine;

namespace {

class Timers : public ::testing::Test {
 protected:
  Timers() {
    h.stage().run_with_scene(Scene::create());
    target = h.scene()->add_child(std::make_unique<Node>());
  }
  int64_t now() { return h.stage().now_ticks(); }
  TimerOptions every(float seconds, int runs = -1, float first_delay = -1) {
    TimerOptions o;
    o.interval = seconds;
    o.runs = runs;
    o.first_delay = first_delay;
    return o;
  }

  harness::Harness h;
  Node* target = nullptr;
};

}  // namespace

// The splash's counter: 50 ticks of 0.1 s end at exactly 5.0 s, each on its
// own whole tick, with nothing lost to rounding.
TEST_F(Timers, FiftyTicksOfATenthEndAtExactlyFiveSeconds) {
  std::vector<int64_t> fired_at;
  target->schedule("progress_done", [&](float) { fired_at.push_back(now()); }, every(0.1f, 50));
  h.advance(6);
  ASSERT_EQ(fired_at.size(), 50u);
  for (size_t k = 0; k < fired_at.size(); ++k) EXPECT_EQ(fired_at[k], 6000 * static_cast<int64_t>(k + 1));
  EXPECT_EQ(ticks_to_seconds(fired_at.back()), 5.0);
  EXPECT_FALSE(target->is_scheduled("progress_done"));
  EXPECT_EQ(target->pending_timer_count(), 0);
}

// A frame that spans several intervals fires once per elapsed interval, and
// entries due in one frame fire by due time, then by scheduling order.
TEST_F(Timers, LongFrameFiresEachElapsedTickInDueOrder) {
  h.stage().set_frame_interval(0.35);  // 21000 ticks
  std::string order;
  std::vector<float> seconds;
  target->schedule("a", [&](float s) { order += 'a'; seconds.push_back(s); }, every(0.1f));   // 6000
  target->schedule("b", [&](float) { order += 'b'; }, every(0.15f));                          // 9000
  h.advance_frames(1);  // due: a 6000, b 9000, a 12000, a 18000, b 18000
  EXPECT_EQ(order, "abaab");
  h.advance_frames(1);  // up to 42000: a 24000, b 27000, a 30000, a 36000, b 36000, a 42000
  EXPECT_EQ(order, "abaab" "abaaba");
  for (float s : seconds) EXPECT_FLOAT_EQ(s, 0.1f);
}

TEST_F(Timers, FirstDelayRunsAndOneShots) {
  struct Case {
    const char* label;
    TimerOptions options;
    std::vector<int64_t> fires;  // ticks
  };
  const Case cases[] = {
      {"no first delay: one interval, then every interval", every(0.5f, 3), {30000, 60000, 90000}},
      {"first delay 0.2 s, then every 0.5 s", every(0.5f, 3, 0.2f), {12000, 42000, 72000}},
      {"first delay 0: next frame, then on the grid of its due times", every(1, 2, 0), {1000, 60000}},
      {"every frame", every(0, 3), {1000, 2000, 3000}},
      {"one run", every(0.25f, 1), {15000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const int64_t start = now();
    std::vector<int64_t> fires;
    target->schedule("t", [&](float) { fires.push_back(now() - start); }, c.options);
    h.advance(3);
    EXPECT_EQ(fires, c.fires);
    EXPECT_EQ(target->pending_timer_count(), 0);
  }
}

// Each schedule call is its own entry: two one-shots of one call-back both fire.
TEST_F(Timers, TwoOneShotsOfTheSameCallBackBothFire) {
  int fired = 0;
  auto bump = [&](float) { ++fired; };
  target->schedule_once("appreciate_sound", bump, 1);
  target->schedule_once("appreciate_sound", bump, 1);
  target->schedule_once("appreciate_sound", bump, 2);
  EXPECT_EQ(target->pending_timer_count(), 3);
  EXPECT_TRUE(target->is_scheduled("appreciate_sound"));
  h.advance(1);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(target->pending_timer_count(), 1);
  h.advance(1);
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(target->is_scheduled("appreciate_sound"));
}

// The counters stop their own timer from inside it, even in a long frame
// that still owes it more firings.
TEST_F(Timers, UnscheduleFromInsideStopsEveryEntryOfTheKey) {
  h.stage().set_frame_interval(0.5);
  int ticks = 0, twin = 0, other = 0;
  target->schedule("count", [&](float) {
    if (++ticks == 3) target->unschedule("count");
  }, every(0.1f));
  target->schedule("count", [&](float) { ++twin; }, every(0.1f));
  target->schedule("other", [&](float) { ++other; }, every(0.1f));
  h.advance_frames(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(twin, 2);  // its third firing came after the unschedule
  EXPECT_EQ(other, 10);
  EXPECT_FALSE(target->is_scheduled("count"));
  EXPECT_TRUE(target->is_scheduled("other"));
}

// A one-shot that schedules its own key again gets a fresh entry.
TEST_F(Timers, OneShotReschedulingItselfFromInside) {
  std::vector<int64_t> fires;
  std::function<void(float)> again = [&](float) {
    fires.push_back(now());
    if (fires.size() < 3) target->schedule_once("again", again, 0.5f);
  };
  target->schedule_once("again", again, 0.5f);
  h.advance(3);
  EXPECT_EQ(fires, (std::vector<int64_t>{30000, 60000, 90000}));
}

// A timer started from an action's call-back counts from that frame's time.
TEST_F(Timers, TimerStartedFromAnActionCountsFromThatFrame) {
  int64_t fired_at = -1;
  target->run_action(act::sequence({act::delay(2.5f), act::call([&] {
                                      target->schedule_once("tick", [&](float) { fired_at = now(); }, 0.1f);
                                    })}));
  h.advance(3);
  EXPECT_EQ(fired_at, 156000);
}

// A zero delay set by an action's call-back, which runs before the timers
// in the same frame, waits for the next frame.
TEST_F(Timers, ZeroDelayFromAnActionFiresInTheNextFrame) {
  int64_t called_at = -1, fired_at = -1;
  target->run_action(act::sequence({act::delay(2.5f), act::call([&] {
                                      called_at = now();
                                      target->schedule_once(
                                          "tick", [&](float) { fired_at = now(); }, 0);
                                    })}));
  while (called_at < 0) h.advance_frames(1);
  EXPECT_EQ(called_at, 150000);
  EXPECT_EQ(fired_at, -1) << "not in the frame of the call-back";
  h.advance_frames(1);
  EXPECT_EQ(fired_at, 151000);
}

TEST_F(Timers, UnscheduleAllAndTimersDieWithTheirTarget) {
  int fired = 0;
  auto bump = [&](float) { ++fired; };
  target->schedule("a", bump, every(0.1f));
  target->schedule_once("b", bump, 0.1f);
  target->unschedule_all();
  EXPECT_EQ(target->pending_timer_count(), 0);

  Node* doomed = h.scene()->add_child(std::make_unique<Node>());
  doomed->schedule("a", bump, every(0.1f));
  doomed->remove_from_parent();
  doomed->schedule_once("late", bump, 0.1f);  // a removed node never fires
  h.advance(1);
  EXPECT_EQ(fired, 0);
}

// A timer call-back that removes its own node, with its twin due in the same
// frame: the twin does not fire and nothing dangles.
TEST_F(Timers, CallBackRemovingItsOwnNode) {
  int fired = 0;
  target->schedule_once("x", [&](float) {
    ++fired;
    target->remove_from_parent();
  }, 0.5f);
  target->schedule_once("x", [&](float) { ++fired; }, 0.5f);
  h.advance(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, PauseFreezesTimersAndResumeContinues) {
  std::vector<int64_t> fires;
  target->schedule("t", [&](float) { fires.push_back(h.stage().frame_count()); }, every(1, 2));
  h.advance(0.5);
  h.stage().pause();
  h.advance(10);
  EXPECT_TRUE(fires.empty());
  h.stage().resume();
  h.advance(2);
  EXPECT_EQ(fires, (std::vector<int64_t>{600 + 60, 600 + 120}));
}

// Timers of a scene not yet on stage neither fire nor make up for lost time:
// they count from the moment the scene arrives.
TEST_F(Timers, TimersOnASceneNotYetOnStageWait) {
  auto next = Scene::create();
  Node* n = next->add_child(std::make_unique<Node>());
  std::vector<int64_t> fires;
  n->schedule("t", [&](float) { fires.push_back(now()); }, every(0.5f, 2));
  h.advance(2);
  EXPECT_TRUE(fires.empty());
  EXPECT_EQ(n->pending_timer_count(), 1);

  h.stage().replace_scene(std::move(next));
  const int64_t arrival = now();  // the next frame puts it on stage and counts
  h.advance(2);
  EXPECT_EQ(fires, (std::vector<int64_t>{arrival + 30000, arrival + 60000}));
}

// A call-back is handed the time since its entry's last firing on its own
// clock, which stood while its target waited off stage: a timer on a scene
// shown 2 s after it was built gets its interval, not 2 s more.
TEST_F(Timers, ATimerWhoseTargetWaitedOffStageIsHandedItsInterval) {
  struct Case {
    const char* label;
    TimerOptions options;
    std::vector<float> seconds;
  };
  const Case cases[] = {
      {"every 0.5 s", every(0.5f, 2), {0.5f, 0.5f}},
      {"first after 0.2 s, then every 0.5 s", every(0.5f, 2, 0.2f), {0.2f, 0.5f}},
      {"once after 1 s", every(0, 1, 1), {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto next = Scene::create();
    Node* n = next->add_child(std::make_unique<Node>());
    std::vector<float> seconds;
    n->schedule(
        "t", [&](float s) { seconds.push_back(s); }, c.options);
    h.advance(2);
    h.stage().replace_scene(std::move(next));
    h.advance(3);
    ASSERT_EQ(seconds.size(), c.seconds.size());
    for (size_t i = 0; i < seconds.size(); ++i) EXPECT_FLOAT_EQ(seconds[i], c.seconds[i]) << i;
  }
}
