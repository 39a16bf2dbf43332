// A Facespaview opened on its own in the headless harness, with the helpers
// the face spa tests share: jump to a step, touch nodes, rub spot sets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/app/SharedState.h"
#include "game/spa/Facespaview.h"
#include "host/headless/harness.h"

namespace facespa_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;

inline bool near(Vec2 a, Vec2 b, float tolerance = 0.01f) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance;
}

template <size_t N>
std::vector<Sprite*> all(const std::array<Sprite*, N>& a) {
  return {a.begin(), a.end()};
}

class FacespaTest : public ::testing::Test {
 protected:
  FacespaTest() : h({768, 1024}) {
    SharedState::reset();
    h.stage().set_design_resolution({768, 1024});
    h.stage().run_with_scene(Facespaview::createScene());
    fv = h.screen_as<Facespaview>();
  }

  // A new Facespaview in place of the running one (table rows start fresh).
  void restart() {
    SharedState::reset();
    h.stage().replace_scene(Facespaview::createScene());
    h.advance_frames(1);
    fv = h.screen_as<Facespaview>();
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

  // Jumps to a ready step with `tools` slid up into sight (the panel is
  // already up after the first second).
  void enter(int step, std::initializer_list<Node*> tools) {
    h.advance(1.1);  // past the first second
    for (Node* n : tools) n->set_position(n->position() + Vec2{0, 500});
    fv->step_no = step;
    h.audio().clear_calls();
  }

  void down_on(const Node* n) { h.touch_down(Harness::center_of(n)); }
  // Moves so that a probe `probe` pixels from the finger centres on `n`.
  void probe_on(const Node* n, Vec2 probe = {}) { h.touch_move(Harness::center_of(n) - probe); }
  void up() { h.touch_up(fv->touch_point); }

  // Rubs `spots` in turn until the step moves on; returns the moves made.
  int rub(int step, Vec2 probe = {}) {
    const auto& spots = fv->rub_spots;
    int moves = 0;
    for (; fv->step_no == step && moves < 2000; ++moves) probe_on(spots[moves % spots.size()], probe);
    return moves;
  }

  int count_played(const std::string& file) {
    const auto all_played = h.audio().played_effects();
    return static_cast<int>(std::count(all_played.begin(), all_played.end(), file));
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
  Facespaview* fv = nullptr;
};

}  // namespace facespa_test
