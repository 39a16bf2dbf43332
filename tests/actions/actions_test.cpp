// Timed actions on the simulated clock: exact timing, start values, easing,
// bookkeeping, and call-backs that change the tree under the running update.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/leaf.h"
#include "engine/stage.h"
#include "host/headless/harness.h"

using namespace engine;

namespace {

// A running scene with plain nodes on it; one frame is 1/60 s = 1000 ticks.
class Actions : public ::testing::Test {
 protected:
  Actions() { h.stage().run_with_scene(Scene::create()); }
  Node* node(Vec2 at = {0, 0}) {
    Node* n = h.scene()->add_child(std::make_unique<Node>());
    n->set_position(at);
    return n;
  }
  void frames(int n) { h.advance_frames(n); }

  harness::Harness h;
};

}  // namespace

// ---- timing ----------------------------------------------------------------

// Catches drift: leftover time must carry across children and cycles so the
// call-back fires in exactly the frame its total time names.
TEST_F(Actions, CallAfterTimedChildrenFiresInTheExactFrame) {
  auto delays = [](int n, float seconds) {
    std::vector<Action> v;
    for (int i = 0; i < n; ++i) v.push_back(act::delay(seconds));
    return v;
  };
  struct Case {
    const char* label;
    std::function<Action(Action)> make;  // wraps the call-back
    int frame;
  };
  const Case cases[] = {
      {"delay 1 s, call", [](Action c) { return act::sequence({act::delay(1), c}); }, 60},
      {"three thirds of a second",
       [&](Action c) {
         auto v = delays(3, 1.0f / 3);
         v.push_back(c);
         return act::sequence(v);
       },
       60},
      {"a hundred 0.01 s delays",
       [&](Action c) {
         auto v = delays(100, 0.01f);
         v.push_back(c);
         return act::sequence(v);
       },
       60},
      {"repeat 4 of 0.25 s", [](Action c) { return act::sequence({act::repeat(act::delay(0.25f), 4), c}); }, 60},
      {"spawn lasts its longest child",
       [](Action c) { return act::sequence({act::spawn({act::delay(0.5f), act::delay(1)}), c}); }, 60},
      {"eased delay keeps its length",
       [](Action c) { return act::sequence({act::ease_back_out(act::delay(1)), c}); }, 60},
      {"nested sequences",
       [](Action c) {
         return act::sequence({act::sequence({act::delay(0.3f), act::delay(0.2f)}), act::delay(0.5f), c});
       },
       60},
      {"delay 0 is the next frame", [](Action c) { return act::sequence({act::delay(0), c}); }, 1},
      {"a lone call-back: the next frame", [](Action c) { return c; }, 1},
      {"a call inside a spawn at its start", [](Action c) { return act::spawn({act::delay(2), c}); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int fired = 0;
    int64_t at_ticks = -1;
    Node* n = node();
    n->run_action(c.make(act::call([&] {
      ++fired;
      at_ticks = h.stage().now_ticks();
    })));
    const int64_t start = h.stage().now_ticks();
    frames(c.frame - 1);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(at_ticks - start, c.frame * 1000);
    n->stop_all_actions();
  }
}

TEST_F(Actions, DurationSumsChildrenAndRepeatForeverIsEndless) {
  EXPECT_FLOAT_EQ(act::sequence({act::delay(0.5f), act::move_by(1, {1, 1}), act::show()}).duration_seconds(), 1.5f);
  EXPECT_FLOAT_EQ(act::spawn({act::delay(0.5f), act::fade_out(2)}).duration_seconds(), 2);
  EXPECT_FLOAT_EQ(act::repeat(act::delay(0.25f), 3).duration_seconds(), 0.75f);
  EXPECT_FLOAT_EQ(act::animate({"a", "b", "c"}, 0.5f).duration_seconds(), 1.5f);
  EXPECT_EQ(act::repeat_forever(act::delay(1)).duration_seconds(), std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(Action().duration_seconds(), 0);
}

// ---- property values ---------------------------------------------------------

// Fades and tints truncate every step toward zero and land exactly on the end.
TEST_F(Actions, FadesAndTintsTruncateAndEndExactly) {
  struct Case {
    const char* label;
    int start;
    Action action;
    int frames;
    int opacity;
  };
  const Case cases[] = {
      {"fade out, first frame: 250.75", 255, act::fade_out(1), 1, 250},
      {"fade out, half way: 127.5", 255, act::fade_out(1), 30, 127},
      {"fade out, last frame but one: 4.25", 255, act::fade_out(1), 59, 4},
      {"fade out, end", 255, act::fade_out(1), 60, 0},
      {"fade in, first frame: 4.25", 0, act::fade_in(1), 1, 4},
      {"fade in, last frame but one: 250.75", 0, act::fade_in(1), 59, 250},
      {"fade in, end", 0, act::fade_in(1), 60, 255},
      {"fade to 100 in 0.5 s, first frame: 249.83", 255, act::fade_to(0.5f, 100), 1, 249},
      {"fade to 100, end and after", 255, act::fade_to(0.5f, 100), 45, 100},
      {"fade to a value above 255 is clamped", 0, act::fade_to(1, 300), 60, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Node* n = node();
    n->set_opacity(c.start);
    n->run_action(c.action);
    frames(c.frames);
    EXPECT_EQ(n->opacity(), c.opacity);
  }

  Node* tinted = node();
  tinted->run_action(act::tint_to(1, 0, 128, 255));
  frames(30);
  EXPECT_EQ(tinted->color(), (Color3{127, 191, 255}));
  frames(30);
  EXPECT_EQ(tinted->color(), (Color3{0, 128, 255}));
}

// A direct set while a move runs is overwritten at its next step, and the
// move still ends on its target.
TEST_F(Actions, MoveOverridesADirectSetAndEndsOnTarget) {
  Node* n = node({0, 0});
  n->run_action(act::move_to(1, {100, 0}));
  frames(30);
  n->set_position({500, 500});
  frames(1);
  EXPECT_NEAR(n->position().x, 100.0f * 31 / 60, 1e-3);
  EXPECT_EQ(n->position().y, 0);
  frames(29);
  EXPECT_EQ(n->position(), (Vec2{100, 0}));
}

TEST_F(Actions, OfTwoMovesTheLaterRunWinsEachFrame) {
  Node* n = node({0, 0});
  n->run_action(act::move_to(1, {100, 0}));
  n->run_action(act::move_to(1, {0, 100}));
  frames(30);
  // The later one read its start after the earlier one's first step: x from
  // 100/60 toward 0, y from 0 toward 100.
  EXPECT_NEAR(n->position().x, 100.0f / 60 / 2, 1e-4);
  EXPECT_EQ(n->position().y, 50);
  frames(30);
  EXPECT_EQ(n->position(), (Vec2{0, 100}));
}

// Start values are read at the first step, not when the action is run.
TEST_F(Actions, StartValuesAreReadAtTheFirstStep) {
  Node* n = node({0, 0});
  n->run_action(act::move_by(1, {60, 0}));
  n->set_position({1000, 0});  // before the first step: becomes the start
  frames(60);
  EXPECT_EQ(n->position(), (Vec2{1060, 0}));
}

// Each child of a sequence reads its start where the one before it ended.
TEST_F(Actions, SequenceChildrenStartWhereThePreviousEnded) {
  Node* n = node({0, 0});
  n->run_action(act::sequence({act::move_by(0.5f, {10, 0}), act::move_to(0.5f, {10, 40}), act::scale_to(0.5f, 2)}));
  frames(45);
  EXPECT_EQ(n->position(), (Vec2{10, 20}));
  frames(45);
  EXPECT_EQ(n->position(), (Vec2{10, 40}));
  EXPECT_EQ(n->scale_x(), 2);
  EXPECT_EQ(n->scale_y(), 2);
}

TEST_F(Actions, ScaleRotateAndProgressKinds) {
  struct Case {
    const char* label;
    Action action;
    std::function<void(Node*)> setup;
    std::function<float(Node*)> read;
    float half, end;
  };
  auto sx = [](Node* n) { return n->scale_x(); };
  auto sy = [](Node* n) { return n->scale_y(); };
  auto rot = [](Node* n) { return n->rotation(); };
  const Case cases[] = {
      {"scale to, uniform", act::scale_to(1, 0.5f), nullptr, sy, 0.75f, 0.5f},
      {"scale to per axis: x", act::scale_to(1, 0, 3), nullptr, sx, 0.5f, 0},
      {"scale to per axis: y", act::scale_to(1, 0, 3), nullptr, sy, 2, 3},
      {"scale by from 1.5", act::scale_by(1, 2), [](Node* n) { n->set_scale(1.5f); }, sx, 2.25f, 3},
      {"scale by per axis", act::scale_by(1, 1, 4), nullptr, sy, 2.5f, 4},
      {"rotate to 720 from 0 makes one whole turn", act::rotate_to(1, 720), nullptr, rot, 180, 360},
      {"rotate to -8 from 10", act::rotate_to(1, -8), [](Node* n) { n->set_rotation(10); }, rot, 1, -8},
      {"rotate to 350 from 0 goes the short way", act::rotate_to(1, 350), nullptr, rot, -5, -10},
      {"rotate to 5 after a whole turn in turns 5", act::rotate_to(1, 5), [](Node* n) { n->set_rotation(360); },
       rot, 2.5f, 5},
      {"rotate to 0 from -370 keeps the start's sign", act::rotate_to(1, 0),
       [](Node* n) { n->set_rotation(-370); }, rot, -5, 0},
      {"rotate to 190 from 0 goes back 170", act::rotate_to(1, 190), nullptr, rot, -85, -170},
      {"rotate by adds", act::rotate_by(1, 90), [](Node* n) { n->set_rotation(45); }, rot, 90, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Node* n = node();
    if (c.setup) c.setup(n);
    n->run_action(c.action);
    frames(30);
    EXPECT_NEAR(c.read(n), c.half, 1e-4);
    frames(30);
    EXPECT_EQ(c.read(n), c.end);
  }
}

// The loading screens fill their bars with these.
TEST_F(Actions, ProgressActionsDriveABarAndOnlyTakeTimeElsewhere) {
  auto* bar = h.scene()->add_child(ProgressBar::create("bar.png"));
  bar->run_action(act::sequence({act::delay(0.5f), act::progress_to(2, 100)}));
  frames(30 + 60);
  EXPECT_NEAR(bar->percentage(), 50, 1e-3);
  frames(60);
  EXPECT_EQ(bar->percentage(), 100);

  bar->run_action(act::progress_from_to(1, 20, 80));
  frames(1);
  EXPECT_NEAR(bar->percentage(), 21, 1e-3);
  frames(59);
  EXPECT_EQ(bar->percentage(), 80);

  int fired = 0;
  node()->run_action(act::sequence({act::progress_to(1, 50), act::call([&] { ++fired; })}));
  frames(59);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
}

// The salon bars fill on from where they stand (a second fill from 50, a
// cut after the last one) and the tattoo strips empty from full: a progress
// action starts from the bar as it stands when the action takes its first
// step, not from 0 nor from the bar as it stood when the action was run.
TEST_F(Actions, ProgressToGoesOnFromTheBarAsItStandsWhenItStarts) {
  struct Case {
    const char* label;
    float at_run;   // the bar as the action is run
    float at_wait;  // set halfway through a 0.5 s wait before it; negative: no wait
    float to;
    float half, end;  // 0.5 s and 1 s into the 1 s action
  };
  const Case cases[] = {
      {"40 given 80", 40, -1, 80, 60, 80},
      {"full emptied", 100, -1, 0, 50, 0},
      {"50 given 100, as the second fill", 50, -1, 100, 75, 100},
      {"set to 40 during the wait", 0, 40, 80, 60, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto* bar = h.scene()->add_child(ProgressBar::create("bar.png"));
    bar->set_percentage(c.at_run);
    if (c.at_wait < 0) {
      bar->run_action(act::progress_to(1, c.to));
    } else {
      bar->run_action(act::sequence({act::delay(0.5f), act::progress_to(1, c.to)}));
      frames(15);
      bar->set_percentage(c.at_wait);
      frames(15);
    }
    frames(30);
    EXPECT_NEAR(bar->percentage(), c.half, 1e-3);
    frames(30);
    EXPECT_EQ(bar->percentage(), c.end);
  }
}

// Picture k of n shows from (k - 1) × seconds per frame; the last one stays.
TEST_F(Actions, FrameAnimationSwapsPicturesOnExactBoundaries) {
  auto* sprite = h.scene()->add_child(Sprite::create("blink_0.png"));
  sprite->run_action(act::animate({"blink_1.png", "blink_2.png", "blink_3.png"}, 0.5f));
  const std::pair<int, const char*> seen[] = {
      {1, "blink_1.png"}, {28, "blink_1.png"}, {1, "blink_2.png"}, {30, "blink_3.png"}, {30, "blink_3.png"}};
  for (const auto& [step, picture] : seen) {
    frames(step);
    EXPECT_EQ(sprite->picture(), picture) << "at frame " << h.stage().frame_count();
  }
  EXPECT_EQ(sprite->running_action_count(), 0);
}

TEST_F(Actions, ShowHideAndRemoveSelf) {
  Node* n = node();
  n->run_action(act::sequence({act::hide(), act::delay(0.5f), act::show(), act::delay(0.5f), act::remove_self()}));
  frames(1);
  EXPECT_FALSE(n->is_visible());
  frames(29);
  EXPECT_TRUE(n->is_visible());
  EXPECT_EQ(h.scene()->children().size(), 1u);
  frames(30);
  EXPECT_TRUE(h.scene()->children().empty());
}

// ---- jumps and repeats ----------------------------------------------------------

TEST_F(Actions, JumpArcsShareTheTimeAndRiseToTheHeight) {
  Node* n = node({0, 100});
  n->run_action(act::jump_by(1, {60, 0}, 50, 2));
  const Vec2 expected[] = {{15, 150}, {30, 100}, {45, 150}, {60, 100}};
  for (const Vec2& at : expected) {
    frames(15);
    EXPECT_NEAR(n->position().x, at.x, 1e-3);
    EXPECT_NEAR(n->position().y, at.y, 1e-3);
  }
  EXPECT_EQ(n->position(), (Vec2{60, 100}));
}

// Each cycle of a repeat reads its start values afresh.
TEST_F(Actions, EachCycleOfARepeatedJumpStartsWhereTheNodeStands) {
  Node* by = node({0, 0});
  by->run_action(act::repeat(act::jump_by(0.5f, {10, 0}, 20, 1), 3));
  frames(45);  // half way through the second cycle
  EXPECT_NEAR(by->position().x, 15, 1e-3);
  EXPECT_NEAR(by->position().y, 20, 1e-3);
  frames(45);
  EXPECT_EQ(by->position(), (Vec2{30, 0}));

  // The clock layer's hop: the first jump reaches the point, later ones hop in place.
  Node* to = node({0, 0});
  to->run_action(act::repeat_forever(act::jump_to(0.5f, {0, 50}, 30, 1)));
  frames(30);
  EXPECT_EQ(to->position(), (Vec2{0, 50}));
  frames(15);
  EXPECT_NEAR(to->position().y, 80, 1e-3);
  frames(15);
  EXPECT_EQ(to->position(), (Vec2{0, 50}));
}

TEST_F(Actions, RepeatRunsItsActionNTimesInAll) {
  struct Case {
    const char* label;
    int times;
    bool timed;
  };
  const Case cases[] = {{"timed body, 3", 3, true}, {"timed body, 1", 1, true}, {"timed body, 0", 0, true},
                        {"instant body, 3", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int runs = 0;
    Action body = act::call([&] { ++runs; });
    if (c.timed) body = act::sequence({act::delay(0.1f), body});
    Node* n = node();
    n->run_action(act::repeat(body, c.times));
    frames(6 * 10);
    EXPECT_EQ(runs, c.times);
    EXPECT_EQ(n->running_action_count(), 0);
  }
}

// A forever loop whose body takes no time runs once a frame instead of hanging.
TEST_F(Actions, RepeatForeverOfAnInstantRunsOncePerFrame) {
  int runs = 0;
  node()->run_action(act::repeat_forever(act::call([&] { ++runs; })));
  frames(5);
  EXPECT_EQ(runs, 5);
}

// ---- easing ---------------------------------------------------------------------------

TEST(Easing, EveryCurveAtZeroHalfAndOne) {
  struct Case {
    const char* label;
    std::function<float(float)> curve;
    float at_half;
  };
  const Case cases[] = {
      {"back in", ease::back_in, -0.0876975f},
      {"back out", ease::back_out, 1.0876975f},
      {"back in-out", ease::back_in_out, 0.5f},
      {"elastic in", [](float t) { return ease::elastic_in(t, 0.3f); }, -0.015625f},
      {"elastic out", [](float t) { return ease::elastic_out(t, 0.3f); }, 1.015625f},
      {"elastic in-out", [](float t) { return ease::elastic_in_out(t, 0.3f); }, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.curve(0), 0);
    EXPECT_NEAR(c.curve(0.5f), c.at_half, 1e-6);
    EXPECT_EQ(c.curve(1), 1);
  }
}

// An eased move follows its curve (overshooting where the curve does) and
// still ends exactly on its target.
TEST_F(Actions, EasedMovesFollowTheCurveAndEndOnTarget) {
  struct Case {
    const char* label;
    std::function<Action(const Action&)> wrap;
    float at_half;
  };
  const Case cases[] = {
      {"back in", act::ease_back_in, -8.76975f},
      {"back out", act::ease_back_out, 108.76975f},
      {"back in-out", act::ease_back_in_out, 50},
      {"elastic in", [](const Action& a) { return act::ease_elastic_in(a); }, -1.5625f},
      {"elastic out", [](const Action& a) { return act::ease_elastic_out(a); }, 101.5625f},
      {"elastic in-out", [](const Action& a) { return act::ease_elastic_in_out(a, 0.3f); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Node* n = node({0, 0});
    n->run_action(c.wrap(act::move_to(1, {100, 0})));
    frames(30);
    EXPECT_NEAR(n->position().x, c.at_half, 1e-3);
    frames(30);
    EXPECT_EQ(n->position(), (Vec2{100, 0}));
  }
}

// Easing a composite warps its clock; it still ends exactly and on time.
TEST_F(Actions, EasedSequenceEndsOnTimeAndOnTarget) {
  int fired = 0;
  Node* n = node({0, 0});
  n->run_action(act::sequence(
      {act::ease_back_out(act::sequence({act::move_to(0.5f, {50, 0}), act::move_to(0.5f, {50, 50})})),
       act::call([&] { ++fired; })}));
  frames(59);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(n->position(), (Vec2{50, 50}));
}

// ---- bookkeeping ---------------------------------------------------------------------

TEST_F(Actions, RunningCountStartsAtRunAndDropsWhenFinished) {
  Node* n = node();
  n->run_action(act::repeat_forever(act::delay(2)));
  EXPECT_EQ(n->running_action_count(), 1);  // before its first step
  frames(600);
  EXPECT_EQ(n->running_action_count(), 1);

  n->run_action(act::sequence({act::delay(0.5f), act::hide()}));
  n->run_action(act::show());
  EXPECT_EQ(n->running_action_count(), 3);
  frames(1);
  EXPECT_EQ(n->running_action_count(), 2);  // the instant one is done
  frames(29);
  EXPECT_EQ(n->running_action_count(), 1);
  n->stop_all_actions();
  EXPECT_EQ(n->running_action_count(), 0);
}

// Catches an action taken for running once it finished or was stopped, or
// one answered for another of the same shape.
TEST_F(Actions, RunsAnswersForThatActionUntilItEndsOrStops) {
  Node* n = node();
  const engine::Action short_one = act::delay(0.5f);
  const engine::Action long_one = act::delay(2);
  n->run_action(short_one);
  EXPECT_TRUE(n->runs(short_one));
  const engine::Action copy = short_one;
  EXPECT_TRUE(n->runs(copy));
  EXPECT_FALSE(n->runs(act::delay(0.5f)));
  EXPECT_FALSE(node()->runs(short_one));
  frames(30);
  EXPECT_FALSE(n->runs(short_one));

  n->run_action(long_one);
  n->stop_all_actions();
  n->run_action(act::repeat_forever(act::delay(1)));
  EXPECT_FALSE(n->runs(long_one));
  EXPECT_FALSE(n->runs(engine::Action{}));
}

// Actions stopped before their first step never take it.
TEST_F(Actions, StopAllBeforeTheFirstStepStopsEverything) {
  Node* n = node({0, 0});
  n->run_action(act::move_to(1, {100, 0}));
  n->stop_all_actions();
  frames(60);
  EXPECT_EQ(n->position(), (Vec2{0, 0}));
}

// ---- call-backs that change things under the running update -----------------------------

// A call-back that stops its own sequence and starts another: the rest of the
// old sequence never runs, the new action starts next frame.
TEST_F(Actions, CallBackStoppingItsOwnNodeAndStartingNewActions) {
  Node* n = node({0, 0});
  bool tail_ran = false;
  n->run_action(act::sequence({act::delay(0.5f), act::call([&] {
                                 n->stop_all_actions();
                                 n->run_action(act::move_by(1, {60, 0}));
                               }),
                               act::call([&] { tail_ran = true; })}));
  n->run_action(act::repeat_forever(act::delay(1)));
  frames(30);
  EXPECT_FALSE(tail_ran);
  EXPECT_EQ(n->running_action_count(), 1);
  EXPECT_EQ(n->position(), (Vec2{0, 0}));  // not stepped in the pass that ran it
  frames(1);
  EXPECT_EQ(n->position(), (Vec2{1, 0}));
  frames(59);
  EXPECT_EQ(n->position(), (Vec2{60, 0}));
  EXPECT_FALSE(tail_ran);
}

// A call-back that removes its own node, and one that removes a node whose
// actions come later in the run order: neither leaves the update invalid.
TEST_F(Actions, CallBackRemovingNodes) {
  Node* self = node();
  Node* later = node({0, 0});
  Node* bystander = node({0, 0});
  bool self_tail = false, later_ran = false;
  self->run_action(act::sequence({act::delay(0.5f), act::call([&] {
                                    later->remove_from_parent();
                                    self->remove_from_parent();
                                  }),
                                  act::call([&] { self_tail = true; })}));
  later->run_action(act::sequence({act::delay(0.5f), act::call([&] { later_ran = true; })}));
  bystander->run_action(act::move_by(1, {60, 0}));
  frames(30);
  EXPECT_FALSE(self_tail);
  EXPECT_FALSE(later_ran);
  EXPECT_EQ(bystander->position(), (Vec2{30, 0}));
  EXPECT_EQ(h.scene()->children().size(), 1u);
  frames(30);
  EXPECT_EQ(bystander->position(), (Vec2{60, 0}));
}

// A scene change requested from a call-back applies next frame; the rest of
// this frame's update still runs on the old screen.
TEST_F(Actions, CallBackRequestingASceneChange) {
  Scene* old_scene = h.scene();
  Node* n = node();
  Node* other = node();
  int after = 0, other_ran = 0;
  n->run_action(act::sequence({act::delay(0.5f), act::call([&] { h.stage().replace_scene(Scene::create()); }),
                               act::call([&] { ++after; })}));
  other->run_action(act::sequence({act::delay(0.5f), act::call([&] { ++other_ran; })}));
  frames(30);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(other_ran, 1);
  EXPECT_EQ(h.scene(), old_scene);
  frames(1);
  EXPECT_NE(h.scene(), old_scene);
  frames(60);
}

// A call-back that runs actions on other nodes: they count at once and take
// their first step next frame.
TEST_F(Actions, ActionsRunFromACallBackStepFromTheNextFrame) {
  Node* a = node();
  Node* b = node({0, 0});
  a->run_action(act::call([&] { b->run_action(act::move_by(1, {60, 0})); }));
  frames(1);
  EXPECT_EQ(b->running_action_count(), 1);
  EXPECT_EQ(b->position(), (Vec2{0, 0}));
  frames(1);
  EXPECT_EQ(b->position(), (Vec2{1, 0}));
}

// ---- freezing ------------------------------------------------------------------------------

TEST_F(Actions, PauseFreezesAndResumeContinuesWhereItFroze) {
  Node* n = node({0, 0});
  n->run_action(act::move_by(1, {60, 0}));
  frames(30);
  h.stage().pause();
  frames(120);
  EXPECT_EQ(n->position(), (Vec2{30, 0}));
  h.stage().resume();
  frames(30);
  EXPECT_EQ(n->position(), (Vec2{60, 0}));
}

// Actions started on a scene that is not yet on stage wait until it is, and
// then take their full time.
TEST_F(Actions, ActionsOnASceneNotYetOnStageWait) {
  auto next = Scene::create();
  Node* n = next->add_child(std::make_unique<Node>());
  int fired = 0;
  n->run_action(act::sequence({act::delay(1), act::call([&] { ++fired; })}));
  frames(120);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(n->running_action_count(), 1);

  h.stage().replace_scene(std::move(next));
  frames(59);  // the first of them puts the scene on stage and steps it
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
}

// Leaving the stage stops the old scene's actions for good.
TEST_F(Actions, ActionsOfAReplacedSceneStop) {
  Node* n = node();
  int fired = 0;
  n->run_action(act::sequence({act::delay(1), act::call([&] { ++fired; })}));
  h.stage().replace_scene(Scene::create());
  frames(120);
  EXPECT_EQ(fired, 0);
}

// A node destroyed without ever being removed (a screen whose set-up failed,
// a scene that never ran) must take its actions and timers with it.
TEST_F(Actions, NodeDestroyedWithoutRemovalLeavesNothingBehind) {
  int fired = 0;
  {
    auto orphan = std::make_unique<Node>();
    orphan->run_action(act::repeat_forever(act::sequence({act::delay(0.1f), act::call([&] { ++fired; })})));
    TimerOptions every;
    every.interval = 0.1f;
    orphan->schedule("tick", [&](float) { ++fired; }, every);
    auto never_shown = Scene::create();
    never_shown->add_child(std::make_unique<Node>())->run_action(act::delay(1));
  }
  frames(60);
  EXPECT_EQ(fired, 0);
}
