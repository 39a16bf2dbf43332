// A BathView opened on its own in the headless harness, with the helpers
// the bath tests share: jump to a step, touch nodes, rub spot sets.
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
#include "game/spa/BathView.h"
#include "host/headless/harness.h"
#include "tests/support/screen_fixture.h"

namespace bath_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;

using screen_test::all;
using screen_test::near;

class BathTest : public screen_test::ScreenTest<BathView> {
 protected:
  // Jumps to a ready step with `tools` (and the tray) slid into sight.
  void enter(int step, std::initializer_list<Node*> tools) {
    h.advance(1.1);  // past the first second
    for (Node* n : tools) n->set_position(n->position() + Vec2{500, 0});
    bv->tool_tray->set_position(bv->tool_tray->position() + Vec2{500, 0});
    bv->step_no = step;
    h.audio().clear_calls();
  }

  // Rubs `spots` in turn until the step moves on; returns the moves made.
  int rub(int step, const std::vector<Sprite*>& spots, Vec2 probe = {}) {
    int moves = 0;
    for (; bv->step_no == step && moves < 2000; ++moves) probe_on(spots[moves % spots.size()], probe);
    return moves;
  }

  BathView*& bv = screen;
};

}  // namespace bath_test
