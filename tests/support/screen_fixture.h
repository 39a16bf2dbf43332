// One screen of type T opened on its own in the headless harness, with the
// helpers the single-screen fixtures share: wait on a condition, touch nodes,
// read the sound log. Each screen's fixture derives from ScreenTest<T> and
// adds the moves that only its screen knows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/SharedState.h"
#include "host/headless/harness.h"
#include "tests/support/near.h"

namespace screen_test {

using test_support::near;

template <size_t N>
std::vector<engine::Sprite*> all(const std::array<engine::Sprite*, N>& a) {
  return {a.begin(), a.end()};
}

template <class T>
class ScreenTest : public ::testing::Test {
 protected:
  using Harness = harness::Harness;
  using Node = engine::Node;
  using Vec2 = engine::Vec2;
  using RecordingAudio = engine::RecordingAudio;

  ScreenTest() : h({768, 1024}) {
    SharedState::reset();
    h.stage().set_design_resolution({768, 1024});
    h.stage().run_with_scene(T::createScene());
    screen = h.screen_as<T>();
  }

  // A new screen in place of the running one (table rows start fresh).
  void restart() {
    SharedState::reset();
    h.stage().replace_scene(T::createScene());
    h.advance_frames(1);
    screen = h.screen_as<T>();
  }

  // Frames until `done` holds; false if `seconds` pass first.
  bool advance_until(const std::function<bool()>& done, double seconds) {
    const double end = h.now() + seconds;
    while (!done()) {
      if (h.now() > end) return false;
      h.advance_frames(1);
    }
    return true;
  }

  // Steps frames until the clock has reached `seconds` (stage time).
  void advance_to(double seconds) { h.advance(seconds - h.now()); }

  void down_on(const Node* n) { h.touch_down(Harness::center_of(n)); }
  void move_to(Vec2 p) { h.touch_move(p); }
  // Moves so that the probe, `probe` pixels from the finger, centres on `n`.
  void probe_on(const Node* n, Vec2 probe = {}) { h.touch_move(Harness::center_of(n) - probe); }
  // Lifts where the screen last saw the finger.
  void up() { h.touch_up(screen->touch_point); }

  int count_played(const std::string& file) {
    const auto effects = h.audio().played_effects();
    return static_cast<int>(std::count(effects.begin(), effects.end(), file));
  }
  bool played(const std::string& file) { return count_played(file) > 0; }
  // The most recent play_effect id of `file` (0 when never played).
  int last_id(const std::string& file) {
    int id = 0;
    for (const auto& c : h.audio().calls())
      if (c.method == "play_effect" && c.file == file) id = c.id;
    return id;
  }
  RecordingAudio::State state_of(int id) {
    const auto* e = h.audio().effect(id);
    return e ? e->state : RecordingAudio::State::stopped;
  }

  Harness h;
  // Reassigned by restart(); fixtures alias it under their own short name.
  T* screen = nullptr;
};

}  // namespace screen_test
