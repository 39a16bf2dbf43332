// Touch and key dispatch, and the image button, driven through the harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "host/headless/harness.h"

using namespace engine;

namespace {

// A layer whose listener writes what it hears into a shared log as
// "<name> <phase> <id>".
class Ear : public Layer {
 public:
  Ear(std::string name, std::vector<std::string>* log, bool swallow = false,
      bool single_touch = true)
      : name_(std::move(name)), log_(log) {
    TouchListener l;
    l.swallow = swallow;
    l.single_touch = single_touch;
    l.on_began = [this](const Touch& t) {
      note("began", t);
      if (on_began_hook) on_began_hook(t);
      return claims;
    };
    l.on_moved = [this](const Touch& t) {
      note("moved", t);
      if (on_moved_hook) on_moved_hook(t);
    };
    l.on_ended = [this](const Touch& t) {
      note("ended", t);
      last_end = t.location;
    };
    add_touch_listener(std::move(l));
  }
  std::string_view class_name() const override { return name_; }

  bool claims = true;
  std::function<void(const Touch&)> on_began_hook, on_moved_hook;
  Vec2 last_end{-1, -1};

 private:
  void note(const char* phase, const Touch& t) {
    log_->push_back(name_ + " " + phase + " " + std::to_string(t.id));
  }
  std::string name_;
  std::vector<std::string>* log_;
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.stage().set_design_resolution({768, 1024});
    old_folder = Assets::instance().folder();
    Assets::instance().set_folder(SALON_TEST_DIR "/fixtures");
    auto scene = Scene::create();
    screen = scene->add_child(std::make_unique<Ear>("screen", &log));
    h.stage().run_with_scene(std::move(scene));
  }
  void TearDown() override { Assets::instance().set_folder(old_folder); }

  using Log = std::vector<std::string>;
  harness::Harness h;
  std::string old_folder;
  Log log;
  Ear* screen = nullptr;
};

}  // namespace

// ---- priority, swallowing, claiming ----------------------------------------

// A pop-up over a screen must hear a touch first; swallowing hides it from
// the screen, not swallowing lets the screen claim it too.
TEST_F(InputTest, PopupAboveScreenHearsFirstAndSwallowingHidesTheTouch) {
  struct Case {
    const char* label;
    bool swallow;
    Log expected;
  } cases[] = {
      {"swallowing", true, {"popup began 0", "popup ended 0"}},
      {"passing", false, {"popup began 0", "screen began 0", "popup ended 0", "screen ended 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto* popup = screen->add_child(std::make_unique<Ear>("popup", &log, c.swallow), 100);
    h.tap({384, 512});
    EXPECT_EQ(log, c.expected);
    popup->remove_from_parent();
    h.advance_frames(1);
  }
}

// A pop-up opened mid-touch must not steal the finger the screen holds.
TEST_F(InputTest, TouchClaimedBeforePopupOpensKeepsItsMovesAndEnd) {
  h.touch_down({100, 100});
  screen->add_child(std::make_unique<Ear>("popup", &log, /*swallow=*/true), 100);
  h.touch_move({120, 100});
  h.touch_up({130, 100});
  h.tap({200, 200}, 1);
  EXPECT_EQ(log, (Log{"screen began 0", "screen moved 0", "screen ended 0", "popup began 1",
                      "popup ended 1"}));
}

// An unclaimed touch must reach nobody after began.
TEST_F(InputTest, UnclaimedTouchGetsNoMovesOrEnd) {
  screen->claims = false;
  h.drag({10, 10}, {50, 50}, 3);
  EXPECT_EQ(log, (Log{"screen began 0"}));
}

// single_touch: a second finger passes a busy listener by; otherwise each
// finger is claimed on its own.
TEST_F(InputTest, SingleTouchListenerLetsSecondFingerPassEveryTouchListenerClaimsIt) {
  struct Case {
    const char* label;
    bool single_touch;
    Log expected;
  } cases[] = {
      {"single", true, {"top began 0", "screen began 1", "top ended 0", "screen ended 1"}},
      {"every", false, {"top began 0", "top began 1", "top ended 0", "top ended 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto* top = screen->add_child(
        std::make_unique<Ear>("top", &log, /*swallow=*/true, c.single_touch), 10);
    h.touch_down({10, 10}, 0);
    h.touch_down({20, 20}, 1);
    h.touch_up({10, 10}, 0);
    h.touch_up({20, 20}, 1);
    EXPECT_EQ(log, c.expected);
    top->remove_from_parent();
    h.advance_frames(1);
  }
}

// Global z outranks tree order in touch priority, as in drawing.
TEST_F(InputTest, GlobalZOrdersListenersLikeDrawing) {
  auto* late = screen->add_child(std::make_unique<Ear>("late", &log, true), 5);
  auto* early = screen->add_child(std::make_unique<Ear>("early", &log, true), 1);
  early->set_global_z(10);
  h.tap({1, 1});
  EXPECT_EQ(log, (Log{"early began 0", "early ended 0"}));
  (void)late;
}

// Priority is ranked once and kept: a change of order mid-touch must still
// reorder the claimers of the held touch, and the next touch and key too.
TEST_F(InputTest, ReorderMidTouchReachesHeldClaimersAndLaterEvents) {
  struct Case {
    const char* label;
    std::function<void(Node* lower, Node* upper)> lift;
  } cases[] = {
      {"local z", [](Node* lower, Node*) { lower->set_local_z(3); }},
      {"global z", [](Node* lower, Node*) { lower->set_global_z(1); }},
      {"reparent", [](Node* lower, Node* upper) { lower->move_to_parent(upper, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto* a = screen->add_child(std::make_unique<Ear>("a", &log), 1);
    auto* b = screen->add_child(std::make_unique<Ear>("b", &log), 2);
    std::vector<std::string> keys;
    a->add_key_listener([&](int) { keys.push_back("a"); });
    b->add_key_listener([&](int) { keys.push_back("b"); });
    screen->claims = false;
    h.touch_down({10, 10});
    c.lift(a, b);
    h.touch_move({20, 10});
    h.touch_up({30, 10});
    h.key(4);
    EXPECT_EQ(log, (Log{"b began 0", "a began 0", "screen began 0", "a moved 0", "b moved 0",
                        "a ended 0", "b ended 0"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    screen->claims = true;
    a->remove_from_parent();
    b->remove_from_parent();
    h.advance_frames(1);
  }
}

// A listener added or removed between touches counts from the next touch.
TEST_F(InputTest, ListenersAddedOrRemovedBetweenTouchesCountFromTheNextOne) {
  h.tap({1, 1});
  auto* popup = screen->add_child(std::make_unique<Ear>("popup", &log, /*swallow=*/true), 5);
  h.tap({1, 1});
  popup->remove_from_parent();
  h.tap({1, 1});
  EXPECT_EQ(log, (Log{"screen began 0", "screen ended 0", "popup began 0", "popup ended 0",
                      "screen began 0", "screen ended 0"}));
}

// A listener added to a node already on the stage, with nothing else
// changed since the last touch ranked the listeners, still hears the next one.
TEST_F(InputTest, ListenerAddedToANodeOnStageHearsTheNextTouch) {
  h.tap({1, 1});
  TouchListener l;
  l.on_began = [&](const Touch& t) {
    log.push_back("added began " + std::to_string(t.id));
    return true;
  };
  l.on_ended = [&](const Touch& t) { log.push_back("added ended " + std::to_string(t.id)); };
  screen->add_touch_listener(std::move(l));
  h.tap({1, 1});
  EXPECT_EQ(log, (Log{"screen began 0", "screen ended 0", "screen began 0", "added began 0",
                      "screen ended 0", "added ended 0"}));
}

// ---- cancel ---------------------------------------------------------------------

// Without a cancel handler a cancelled touch must still end the gesture,
// where the finger was last seen, not at the cancel's point.
TEST_F(InputTest, CancelledTouchArrivesAsEndedAtItsLastPoint) {
  h.touch_down({10, 10});
  h.touch_move({40, 30});
  h.touch_cancel({700, 700});
  EXPECT_EQ(log, (Log{"screen began 0", "screen moved 0", "screen ended 0"}));
  EXPECT_EQ(screen->last_end, (Vec2{40, 30}));
}

TEST_F(InputTest, CancelHandlerGetsTheCancelInsteadOfEnded) {
  std::vector<std::string> heard;
  TouchListener l;
  l.swallow = true;
  l.on_began = [](const Touch&) { return true; };
  l.on_ended = [&](const Touch&) { heard.push_back("ended"); };
  l.on_cancelled = [&](const Touch&) { heard.push_back("cancelled"); };
  screen->add_child(std::make_unique<Layer>(), 1)->add_touch_listener(std::move(l));
  h.touch_down({5, 5});
  h.touch_cancel({5, 5});
  EXPECT_EQ(heard, (std::vector<std::string>{"cancelled"}));
}

// A lost end (a second began for a finger still down) must not leave a
// single-touch listener holding a dead touch forever.
TEST_F(InputTest, RepeatedBeganClosesTheOldTouchFirst) {
  h.touch_down({10, 10});
  h.touch_down({20, 20});
  h.touch_up({20, 20});
  EXPECT_EQ(log, (Log{"screen began 0", "screen ended 0", "screen began 0", "screen ended 0"}));
}

// ---- changes during dispatch ---------------------------------------------------

// A listener added by a handler must start with the next event.
TEST_F(InputTest, ListenerAddedDuringDispatchStartsWithNextEvent) {
  screen->claims = false;
  screen->on_began_hook = [&](const Touch&) {
    if (!screen->child_by_tag(7)) screen->add_child(std::make_unique<Ear>("new", &log), 0, 7);
  };
  h.tap({1, 1});
  h.tap({1, 1});
  EXPECT_EQ(log, (Log{"screen began 0", "new began 0", "screen began 0", "new ended 0"}));
}

// A handler that removes another listener's node: that listener hears
// nothing more, not even the end of the touch it had claimed.
TEST_F(InputTest, ListenerWhoseNodeIsRemovedDuringDispatchHearsNothingMore) {
  auto* top = screen->add_child(std::make_unique<Ear>("top", &log), 10);
  auto* below = screen->add_child(std::make_unique<Ear>("below", &log), 5);
  top->claims = true;
  top->on_moved_hook = [&](const Touch&) {
    if (!below->is_removed()) below->remove_from_parent();
  };
  h.touch_down({1, 1});
  h.touch_move({2, 2});
  h.touch_up({3, 3});
  EXPECT_EQ(log, (Log{"top began 0", "below began 0", "screen began 0", "top moved 0",
                      "screen moved 0", "top ended 0", "screen ended 0"}));
}

// Catches a touch kept by a listener whose node was moved off stage while it
// held it: back on stage it must not hear the rest of that touch, and as a
// one-touch listener it must take the next touch.
TEST_F(InputTest, ListenerMovedOffStageDropsTheTouchItHeld) {
  Node holder;  // in no scene
  auto* tool = screen->add_child(std::make_unique<Ear>("tool", &log), 10);
  tool->on_moved_hook = [&](const Touch&) {
    if (tool->parent() == screen) tool->move_to_parent(&holder, 0);
  };
  h.touch_down({1, 1}, 0);
  h.touch_move({2, 2}, 0);
  tool->move_to_parent(screen, 10);
  h.touch_move({3, 3}, 0);
  h.touch_down({4, 4}, 1);
  h.touch_up({5, 5}, 0);
  EXPECT_EQ(log, (Log{"tool began 0", "screen began 0", "tool moved 0", "screen moved 0",
                      "screen moved 0", "tool began 1", "screen ended 0"}));
}

TEST_F(InputTest, BeganHandlerRemovingALowerNodeSkipsIt) {
  auto* top = screen->add_child(std::make_unique<Ear>("top", &log), 10);
  auto* below = screen->add_child(std::make_unique<Ear>("below", &log), 5);
  top->claims = false;
  top->on_began_hook = [&](const Touch&) { below->remove_from_parent(); };
  h.tap({1, 1});
  EXPECT_EQ(log, (Log{"top began 0", "screen began 0", "screen ended 0"}));
}

// ---- where listeners hear -------------------------------------------------------

// Pause freezes updates, never input.
TEST_F(InputTest, TouchesAndKeysArriveWhilePaused) {
  int keys = 0;
  screen->add_key_listener([&](int) { ++keys; });
  h.stage().pause();
  h.tap({1, 1});
  h.key();
  EXPECT_EQ(log, (Log{"screen began 0", "screen ended 0"}));
  EXPECT_EQ(keys, 1);
}

// Listeners off stage and those of a scene fading in hear nothing; the
// incoming scene takes over once the fade ends.
TEST_F(InputTest, OnlyTheRunningSceneHears) {
  auto loose = std::make_unique<Ear>("loose", &log);
  auto next = Scene::create();
  next->add_child(std::make_unique<Ear>("next", &log));
  h.stage().replace_scene_with_fade(0.5f, std::move(next));
  h.advance_frames(1);
  h.tap({1, 1});
  EXPECT_EQ(log, (Log{"screen began 0", "screen ended 0"}));
  log.clear();
  h.advance(0.5 + harness::kFrameSlack);
  h.tap({1, 1});
  EXPECT_EQ(log, (Log{"next began 0", "next ended 0"}));
}

TEST_F(InputTest, KeysGoTopmostFirstWithTheirCode) {
  std::vector<std::string> heard;
  screen->add_key_listener([&](int code) { heard.push_back("screen " + std::to_string(code)); });
  auto* popup = screen->add_child(std::make_unique<Layer>(), 100);
  popup->add_key_listener([&](int code) { heard.push_back("popup " + std::to_string(code)); });
  h.key(4);
  popup->remove_from_parent();
  h.key(6);
  EXPECT_EQ(heard, (std::vector<std::string>{"popup 4", "screen 4", "screen 6"}));
}

// View pixels are y-down frame pixels; the world is y-up design units.
TEST(Input, ViewPixelsConvertToDesignUnits) {
  harness::Harness small({576, 768});
  small.stage().set_design_resolution({768, 1024});
  auto scene = Scene::create();
  Vec2 seen;
  TouchListener l;
  l.on_began = [&](const Touch& t) {
    seen = t.location;
    return false;
  };
  scene->add_touch_listener(std::move(l));
  small.stage().run_with_scene(std::move(scene));
  small.touch_down_view({576, 0});
  EXPECT_EQ(seen, (Vec2{768, 1024}));
  small.touch_down_view({144, 576}, 1);
  EXPECT_EQ(seen, (Vec2{192, 256}));
}

// ---- image button ---------------------------------------------------------------

TEST_F(InputTest, ButtonTakesThePictureBoxCentredOnItsPosition) {
  auto* button = screen->add_child(ImageButton::create("button.png"));
  EXPECT_EQ(button->anchor(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(button->content_size(), (Size{100, 40}));
  EXPECT_EQ(button->pressed_picture(), "button.png");
}

// Hit-testing in the button's node space, closed edges, and only while it
// can be seen and is enabled; what it takes never reaches the screen. The
// edge rows catch a box grown or shrunk on any side, also once the button
// is scaled or turned.
TEST_F(InputTest, ButtonHitTestsItsOwnBoxWhileVisibleAndEnabled) {
  struct Case {
    std::string label;
    Vec2 touch;
    bool visible, enabled, parent_visible;
    bool taken;
    Vec2 scale{1, 1};
    float degrees = 0;
  };
  std::vector<Case> cases = {
      {"centre", {400, 300}, true, true, true, true},
      {"corner edge", {350, 280}, true, true, true, true},
      {"just outside", {349.9f, 300}, true, true, true, false},
      {"hidden", {400, 300}, false, true, true, false},
      {"disabled", {400, 300}, true, false, true, false},
      {"parent hidden", {400, 300}, true, true, false, false},
  };
  // The 100 x 40 picture centred on (400, 300), as drawn: its world box.
  const struct {
    const char* name;
    Vec2 scale;
    float degrees;
    float left, right, bottom, top;
  } shapes[] = {
      {"plain", {1, 1}, 0, 350, 450, 280, 320},
      {"scaled 1.5 x 0.5", {1.5f, 0.5f}, 0, 325, 475, 290, 310},
      {"turned 90", {1, 1}, 90, 380, 420, 250, 350},
  };
  constexpr float e = 0.1f;
  for (const auto& s : shapes) {
    const struct {
      const char* edge;
      Vec2 inside, outside;
    } edges[] = {
        {"left", {s.left + e, 300}, {s.left - e, 300}},
        {"right", {s.right - e, 300}, {s.right + e, 300}},
        {"bottom", {400, s.bottom + e}, {400, s.bottom - e}},
        {"top", {400, s.top - e}, {400, s.top + e}},
    };
    for (const auto& edge : edges) {
      const std::string at = std::string(s.name) + ", " + edge.edge + " edge, just ";
      cases.push_back({at + "inside", edge.inside, true, true, true, true, s.scale, s.degrees});
      cases.push_back({at + "outside", edge.outside, true, true, true, false, s.scale, s.degrees});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto* holder = screen->add_child(std::make_unique<Node>(), 10);
    auto* button = holder->add_child(ImageButton::create("button.png"));
    button->set_position({400, 300});
    button->set_scale_x(c.scale.x);
    button->set_scale_y(c.scale.y);
    button->set_rotation(c.degrees);
    button->set_visible(c.visible);
    button->set_enabled(c.enabled);
    holder->set_visible(c.parent_visible);
    int began = 0;
    button->set_handler([&](ImageButton*, ImageButton::Event e) {
      if (e == ImageButton::Event::began) ++began;
    });
    h.tap(c.touch);
    EXPECT_EQ(began, c.taken ? 1 : 0);
    EXPECT_EQ(log.empty(), c.taken) << "the screen heard a touch the button took";
    holder->remove_from_parent();
    h.advance_frames(1);
  }
}

// Catches a button squashed to nothing (closed, or in a closed layer) taking
// every touch on the screen: with no area, every point maps onto its corner.
TEST_F(InputTest, ButtonSquashedToNothingTakesNoTouch) {
  struct Case {
    const char* label;
    bool squash_holder;
    Vec2 touch;
  } cases[] = {
      {"button at scale 0, far away", false, {10, 900}},
      {"button at scale 0, on its point", false, {400, 300}},
      {"closed holder, far away", true, {10, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto* holder = screen->add_child(std::make_unique<Node>(), 10);
    auto* button = holder->add_child(ImageButton::create("button.png"));
    button->set_position({400, 300});
    (c.squash_holder ? static_cast<Node*>(holder) : button)->set_scale(0);
    int heard = 0;
    button->set_handler([&](ImageButton*, ImageButton::Event) { ++heard; });
    h.tap(c.touch);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(log.size(), 2u) << "the screen should hear the whole tap";
    holder->remove_from_parent();
    h.advance_frames(1);
  }
}

// A button under a scaled parent must test in its own space.
TEST_F(InputTest, ButtonInScaledParentHitsWhereItIsDrawn) {
  auto* holder = screen->add_child(std::make_unique<Node>());
  holder->set_scale(0.5f);
  auto* button = holder->add_child(ImageButton::create("button.png"));
  button->set_position({400, 300});  // drawn centred at (200, 150), 50 x 20
  int began = 0;
  button->set_handler([&](ImageButton*, ImageButton::Event) { ++began; });
  h.touch_down({400, 300});
  h.touch_up({400, 300});
  EXPECT_EQ(began, 0);
  h.touch_down({224, 159});
  EXPECT_EQ(began, 1);
}

TEST_F(InputTest, ButtonReportsEveryPhaseOfTheTouchItTook) {
  auto* button = screen->add_child(ImageButton::create("button.png"));
  button->set_position({400, 300});
  std::vector<ImageButton::Event> events;
  std::vector<bool> pressed;
  button->set_handler([&](ImageButton* sender, ImageButton::Event e) {
    events.push_back(e);
    pressed.push_back(sender->is_pressed());
  });
  using E = ImageButton::Event;
  h.touch_down({400, 300});
  h.touch_move({600, 600});  // dragged off: still its touch, no longer pressed
  h.touch_up({600, 600});
  h.touch_down({400, 300});
  h.touch_cancel({400, 300});
  EXPECT_EQ(events, (std::vector<E>{E::began, E::moved, E::ended, E::began, E::cancelled}));
  EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, true, false}));
  EXPECT_TRUE(log.empty());
}

// A button whose handler removes it (the pop-up's Yes and No) must neither
// crash nor hear the rest of the touch, and the touch stays taken.
TEST_F(InputTest, ButtonThatRemovesItselfInItsHandler) {
  auto* button = screen->add_child(ImageButton::create("button.png"), 10);
  button->set_position({400, 300});
  Handle<ImageButton> handle(button);
  std::vector<ImageButton::Event> events;
  button->set_handler([&](ImageButton* sender, ImageButton::Event e) {
    events.push_back(e);
    sender->remove_from_parent();
  });
  h.touch_down({400, 300});
  h.touch_move({401, 300});
  h.touch_up({401, 300});
  EXPECT_EQ(events, (std::vector<ImageButton::Event>{ImageButton::Event::began}));
  EXPECT_TRUE(log.empty());
  h.advance_frames(1);
  EXPECT_FALSE(handle);
  h.tap({400, 300});
  EXPECT_EQ(log, (Log{"screen began 0", "screen ended 0"}));
}
