// A BackTreatment opened on its own in the headless harness, with the
// helpers the spa tests share: bring a step's tools in, touch nodes, rub.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/app/SharedState.h"
#include "game/spa/BackTreatment.h"
#include "host/headless/harness.h"

namespace spa_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;

class BackTreatmentTest : public ::testing::Test {
 protected:
  BackTreatmentTest() : h({768, 1024}) {
    SharedState::reset();
    h.stage().set_design_resolution({768, 1024});
    h.stage().run_with_scene(BackTreatment::createScene());
    bt = h.screen_as<BackTreatment>();
  }

  // A new BackTreatment in place of the running one (table rows start fresh).
  void restart() {
    SharedState::reset();
    h.stage().replace_scene(BackTreatment::createScene());
    h.advance_frames(1);
    bt = h.screen_as<BackTreatment>();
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

  // Jumps to a ready step: the tools stand at their places, the tray too.
  void enter(int step, std::initializer_list<Node*> tools) {
    h.advance(1.1);  // the laser has arrived; step 1
    for (Node* n : tools) n->set_position(n->position() + Vec2{500, 0});
    bt->step_no = step;
    h.audio().clear_calls();
  }

  // The zoom layer open at once (for the steps inside the magnifier view).
  void open_view() { bt->zoom_layer->set_scale(1); }

  void down_on(const Node* n) { h.touch_down(Harness::center_of(n)); }
  void move_to(Vec2 p) { h.touch_move(p); }
  // Moves so that the probe, `probe` pixels from the finger, centres on `n`.
  void probe_on(const Node* n, Vec2 probe = {}) { h.touch_move(Harness::center_of(n) - probe); }
  void up() { h.touch_up(bt->touch_point); }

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

  Harness h;
  BackTreatment* bt = nullptr;
};

}  // namespace spa_test
