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
#include "tests/support/screen_fixture.h"

namespace facespa_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;

using screen_test::all;
using screen_test::near;

class FacespaTest : public screen_test::ScreenTest<Facespaview> {
 protected:
  // Jumps to a ready step with `tools` slid up into sight (the panel is
  // already up after the first second).
  void enter(int step, std::initializer_list<Node*> tools) {
    h.advance(1.1);  // past the first second
    for (Node* n : tools) n->set_position(n->position() + Vec2{0, 500});
    fv->step_no = step;
    h.audio().clear_calls();
  }

  // Rubs `spots` in turn until the step moves on; returns the moves made.
  int rub(int step, Vec2 probe = {}) {
    const auto& spots = fv->rub_spots;
    int moves = 0;
    for (; fv->step_no == step && moves < 2000; ++moves) probe_on(spots[moves % spots.size()], probe);
    return moves;
  }

  Facespaview*& fv = screen;
};

}  // namespace facespa_test
