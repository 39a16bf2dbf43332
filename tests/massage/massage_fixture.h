// A Backmassageview opened on its own in the headless harness, with the
// helpers its tests share: touch nodes, sweep the massage knob, rub.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/Navigation.h"
#include "game/app/SharedState.h"
#include "game/spa/Backmassageview.h"
#include "host/headless/harness.h"
#include "tests/support/screen_fixture.h"

namespace massage_test {

using engine::Node;
using engine::RecordingAudio;
using engine::Sprite;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using M = Backmassageview;

using screen_test::near;

class MassageTest : public screen_test::ScreenTest<Backmassageview> {
 protected:
  // The slider in sight and armed on `pass_step`, as a product's finish leaves it.
  void arm_pass(int pass_step) {
    h.advance(1.1);
    bm->step_no = pass_step;
    bm->sliderbar_Come(0);
    bm->progressbar_Come(0);
    bm->massage_hands[0]->set_visible(true);
    h.advance(1 + kFrameSlack);
    bm->slider_state = M::kSliderArmed;
    h.audio().clear_calls();
  }

  // Brings parked tools into place and jumps to a ready step.
  void enter(int step, std::initializer_list<Node*> parked_left) {
    h.advance(1.1);
    for (Node* n : parked_left) n->set_position(n->position() + Vec2{500, 0});
    bm->step_no = step;
    h.audio().clear_calls();
  }

  // A pop-up open at once, its first tool in place.
  void open(engine::Layer* popup) { popup->set_scale(1); }

  // The knob held, the finger at design x `x` (the knob's own y).
  void knob_to(float x) { h.touch_move({x, Harness::center_of(bm->slider_knob).y}); }

  // Knob picked up and swept right and back until the pass's step moves
  // on; returns the number of moves (0 when it never finished).
  int sweep_pass() {
    const int step = bm->step_no;
    down_on(bm->slider_knob);
    int moves = 0;
    for (int round = 0; round < 20 && bm->step_no == step; ++round) {
      for (float x = 420; x <= 760 && bm->step_no == step; x += 5, ++moves) knob_to(x);
      for (float x = 760; x >= 420 && bm->step_no == step; x -= 5, ++moves) knob_to(x);
    }
    up();
    return bm->step_no == step ? 0 : moves;
  }

  // Rubs the loaded brush over the five rub spots until its step moves on.
  void rub_brush(Sprite* loaded) {
    const int step = bm->step_no;
    down_on(loaded);
    for (int i = 0; i < 400 && bm->step_no == step; ++i)
      h.touch_move(Harness::center_of(bm->rub_spots[i % 5]));
    up();
  }

  Backmassageview*& bm = screen;
};

}  // namespace massage_test
