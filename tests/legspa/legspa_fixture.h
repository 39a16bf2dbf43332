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
#include "tests/support/screen_fixture.h"

namespace legspa_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using L = LegSpaview;

using screen_test::near;

class LegSpaTest : public screen_test::ScreenTest<LegSpaview> {
 protected:
  // Jumps to a ready step after the first second, with `slid` moved onto
  // their places (500 px right from the left edge, or left from the right).
  void enter(int step, std::initializer_list<Sprite*> slid = {}, float by = 500) {
    h.advance(1.1);
    for (Sprite* s : slid) s->set_position(s->position() + Vec2{by, 0});
    ls->step_no = step;
    h.audio().clear_calls();
  }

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

  LegSpaview*& ls = screen;
};

}  // namespace legspa_test
