// The launched game on a 576 × 768 frame, with helpers to open a menu
// directly, run the clock to a moment, and count what the player heard and
// what the ads layer was asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/app/SharedState.h"
#include "host/headless/harness.h"

namespace title_test {

using harness::kFrameSlack;

class Title : public ::testing::Test {
 public:
  void SetUp() override {
    SharedState::reset();
    h.reset();  // one harness at a time: SetUp also starts a case afresh
    h = std::make_unique<harness::Harness>(engine::Size{576, 768});
    h->launch_game();
  }

  // Replaces the splash with a new `T` and returns the moment its clock
  // starts (its actions take their first step in the next frame).
  template <class T>
  T* open() {
    h->java().clear_calls();
    h->audio().clear_calls();
    h->stage().replace_scene(T::createScene());
    start = h->now();
    h->advance_frames(1);
    T* screen = h->screen_as<T>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }

  // Runs the clock to `seconds` after the screen's start.
  void at(double seconds) {
    const double to = start + seconds;
    if (to > h->now()) h->advance(to - h->now());
  }

  void tap(const engine::Node* node) { h->tap(harness::Harness::center_of(node)); }

  int heard(const std::string& file) const {
    const auto played = h->audio().played_effects();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
  }

  int asked(const std::string& method) const {
    const auto names = h->java().methods_called();
    return static_cast<int>(std::count(names.begin(), names.end(), method));
  }

  std::unique_ptr<harness::Harness> h;
  double start = 0;
};

}  // namespace title_test
