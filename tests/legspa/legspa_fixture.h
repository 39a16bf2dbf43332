// A LegSpaview opened on its own in the headless harness, with what the leg
// spa tests share: jump to a step with its tools in place, pick a tool up,
// rub it over its targets, read the sounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/app/SharedState.h"
#include "game/spa/LegSpaview.h"
#include "host/headless/harness.h"

namespace legspa_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using L = LegSpaview;

inline bool near(Vec2 a, Vec2 b, float tolerance = 0.01f) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance;
}

class LegSpaTest : public ::testing::Test {
 protected:
  LegSpaTest() : h({768, 1024}) {
    SharedState::reset();
    h.stage().set_design_resolution({768, 1024});
    h.stage().run_with_scene(LegSpaview::createScene());
    ls = h.screen_as<LegSpaview>();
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

  // Jumps to a ready step after the first second, with `slid` moved onto
  // their places (500 px right from the left edge, or left from the right).
  void enter(int step, std::initializer_list<Sprite*> slid = {}, float by = 500) {
    h.advance(1.1);
    for (Sprite* s : slid) s->set_position(s->position() + Vec2{by, 0});
    ls->step_no = step;
    h.audio().clear_calls();
  }

  void down_on(const Node* n) { h.touch_down(Harness::center_of(n)); }
  // Moves so that the probe, `probe` pixels from the finger, centres on `n`.
  void probe_on(const Node* n, Vec2 probe = {}) { h.touch_move(Harness::center_of(n) - probe); }
  void up() { h.touch_up(ls->touch_point); }

  // Rubs the held tool over `targets` in turn, each while it still counts,
  // until step_no leaves `step` (or every target is spent). Returns the
  // number of moves made.
  int rub_until_done(int step, const std::vector<Sprite*>& targets, Vec2 probe = {},
                     int floor = 56) {
    int moves = 0;
    for (Sprite* t : targets) {
      while (ls->step_no == step && t->opacity() >= floor && moves < 1000) {
        probe_on(t, probe);
        ++moves;
      }
    }
    return moves;
  }
  std::vector<Sprite*> spots() const { return ls->rub_spots; }
  std::vector<Sprite*> hairs() const { return {ls->front_hair, ls->back_hair_1, ls->back_hair_2}; }

  int count_played(const std::string& file) {
    const auto all = h.audio().played_effects();
    return static_cast<int>(std::count(all.begin(), all.end(), file));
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
  // Time of the first play_effect of `file` since the calls were cleared (-1: none).
  double played_at(const std::string& file) {
    for (const auto& c : h.audio().calls())
      if (c.method == "play_effect" && c.file == file) return c.seconds;
    return -1;
  }

  // Whether a particle system of `file` stands at design point `at` (z 100
  // for the bursts unless `z` says otherwise).
  bool burst_at(const std::string& file, Vec2 at, int z = 100) {
    for (Node* n : h.nodes()) {
      auto* ps = dynamic_cast<engine::ParticleSystem*>(n);
      if (ps && ps->file() == file && near(ps->position(), at) && ps->local_z() == z) return true;
    }
    return false;
  }

  Harness h;
  LegSpaview* ls = nullptr;
};

}  // namespace legspa_test
