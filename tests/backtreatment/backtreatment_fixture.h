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
#include "tests/support/screen_fixture.h"

namespace spa_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using screen_test::near;

class BackTreatmentTest : public screen_test::ScreenTest<BackTreatment> {
 protected:
  // Jumps to a ready step: the tools stand at their places, the tray too.
  void enter(int step, std::initializer_list<Node*> tools) {
    h.advance(1.1);  // the laser has arrived; step 1
    for (Node* n : tools) n->set_position(n->position() + Vec2{500, 0});
    bt->step_no = step;
    h.audio().clear_calls();
  }

  // The zoom layer open at once (for the steps inside the magnifier view).
  void open_view() { bt->zoom_layer->set_scale(1); }

  BackTreatment*& bt = screen;
};

}  // namespace spa_test
