// Mouse, keys and window events reach the game as the single touch, the
// back key and the life-cycle calls; presses on an open ad do not.
#include "host/desktop/input_router.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "host/headless/harness.h"

namespace {

using engine::Vec2;

// Stands in for the game and logs only the two life-cycle calls, in the order they arrive, so a
// repeated or missing call shows up when a test compares the whole list.
class CountingApp : public engine::Application {
 public:
  engine::SurfaceAttributes surface_attributes() const override { return {}; }
  bool did_finish_launching() override { return true; }
  void did_enter_background() override { calls.push_back("background"); }
  void will_enter_foreground() override { calls.push_back("foreground"); }
  std::vector<std::string> calls;
};

// Motion and button events fill different members of the SDL union, so the type decides which one
// is written; button is ignored for motion. Every motion claims the left button is held, even with
// no press before it, so a test can show that this mask alone does not start a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

SDL_Event key_up(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class InputRouterTest : public ::testing::Test {
 protected:
  // The scene has one node that listens for touches and keys and writes what it hears to heard.
  // The stage takes over the scene here, before any test sends an event.
  InputRouterTest() {
    // A 576 × 768 window over the 768 × 1024 design: touches arrive scaled.
    h_.stage().set_design_resolution({768, 1024});
    auto owner = engine::Scene::create();
    auto* catcher = owner->add_child(std::make_unique<engine::Node>());
    engine::TouchListener l;
    l.on_began = [this](const engine::Touch& t) { record("began", t); return true; };
    l.on_moved = [this](const engine::Touch& t) { record("moved", t); };
    l.on_ended = [this](const engine::Touch& t) { record("ended", t); };
    catcher->add_touch_listener(l);
    catcher->add_key_listener([this](int code) { heard.push_back("key " + std::to_string(code)); });
    h_.stage().run_with_scene(std::move(owner));
  }

  // Writes one entry as phase, touch id and whole design units, such as "began 0 384,512". The
  // casts drop fractions, so the tests press at points that scale to whole numbers.
  void record(const char* phase, const engine::Touch& t) {
    heard.push_back(std::string(phase) + " " + std::to_string(t.id) + " " +
                    std::to_string(static_cast<int>(t.location.x)) + "," +
                    std::to_string(static_cast<int>(t.location.y)));
  }

  harness::Harness h_{{576, 768}};
  CountingApp app_;
  bool ad_open_ = false;
  // Built from h_ and app_, so it must stay declared after them. Window points pass through
  // unchanged as frame pixels, and ad_open_ is read at each call, so a test can open or close the
  // ad between two events.
  desktop::InputRouter router_{h_.stage(), app_, [](int x, int y) { return Vec2{float(x), float(y)}; },
                               [this](int, int) { return ad_open_; }};
  std::vector<std::string> heard;
};

TEST_F(InputRouterTest, LeftButtonIsTheSingleTouchInDesignUnits) {
  router_.handle(mouse(SDL_MOUSEMOTION, 10, 10));  // no press yet: nothing
  router_.handle(mouse(SDL_MOUSEBUTTONDOWN, 288, 384));
  // A right press and release in the middle of the left drag must neither start a second touch nor
  // end the first.
  router_.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT));
  router_.handle(mouse(SDL_MOUSEMOTION, 0, 768));
  router_.handle(mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT));
  router_.handle(mouse(SDL_MOUSEBUTTONUP, 576, 0));
  router_.handle(mouse(SDL_MOUSEMOTION, 20, 20));  // released: nothing
  // The scale is 768 / 576 = 4/3 and y turns from down to up: (288, 384) gives 288 × 4/3 = 384 and
  // (768 - 384) × 4/3 = 512, while the window's bottom left becomes 0,0.
  EXPECT_EQ(heard, (std::vector<std::string>{"began 0 384,512", "moved 0 0,0", "ended 0 768,1024"}));
}

// A full-window ad takes the whole press; a press that began on the game
// ends on the game even when it opened the ad.
TEST_F(InputRouterTest, PressesOnAnOpenAdNeverReachTheGame) {
  ad_open_ = true;
  router_.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  router_.handle(mouse(SDL_MOUSEMOTION, 120, 100));
  router_.handle(mouse(SDL_MOUSEBUTTONUP, 120, 100));
  EXPECT_TRUE(heard.empty());

  ad_open_ = false;
  router_.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 768));
  ad_open_ = true;
  // The ad is open by now, yet the release must still arrive, or the game would hold a touch that
  // never ends.
  router_.handle(mouse(SDL_MOUSEBUTTONUP, 0, 768));
  EXPECT_EQ(heard, (std::vector<std::string>{"began 0 0,0", "ended 0 0,0"}));
}

TEST_F(InputRouterTest, EscapeAndBackspaceAreTheBackKey) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a, SDLK_RETURN}) router_.handle(key_up(k));
  // Both keys arrive as the same code, 6; the letter and Return add nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"key 6", "key 6"}));
}

// Minimising and losing focus often come together: the app hears each
// change of state once.
TEST_F(InputRouterTest, BackgroundAndForegroundOncePerChange) {
  // The app starts in the foreground, so gaining focus here changes nothing and must not log a
  // call.
  router_.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  router_.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  router_.handle(window_event(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(router_.in_background());
  router_.handle(window_event(SDL_WINDOWEVENT_RESTORED));
  router_.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(app_.calls, (std::vector<std::string>{"background", "foreground"}));
  EXPECT_FALSE(router_.quit_requested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  router_.handle(quit);
  EXPECT_TRUE(router_.quit_requested());
}

}  // namespace
