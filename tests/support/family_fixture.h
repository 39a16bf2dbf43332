// The shared base of the fixtures whose test picks one of several screens
// of a family (hand or leg, one design category or another) and opens it
// itself. Nothing is on the stage until the fixture's own open() runs it;
// SharedState is reset first so that open() can set the picks it needs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/node.h"
#include "game/app/SharedState.h"
#include "host/headless/harness.h"
#include "tests/support/near.h"

namespace family_test {

using test_support::near;

template <class T>
class FamilyTest : public ::testing::Test {
 protected:
  using Harness = harness::Harness;
  using Node = engine::Node;
  using Vec2 = engine::Vec2;

  void SetUp() override { SharedState::reset(); }

  int count_plays(const std::string& file) {
    const auto played = h.audio().played_effects();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
  }
  // The length of the sound log now, for played_since.
  size_t mark() { return h.audio().calls().size(); }
  // Effects played after the log had `since` calls.
  std::vector<std::string> played_since(size_t since) {
    std::vector<std::string> out;
    const auto& calls = h.audio().calls();
    for (size_t i = since; i < calls.size(); ++i) {
      if (calls[i].method == "play_effect") out.push_back(calls[i].file);
    }
    return out;
  }
  static Vec2 world(const Node* node) { return Harness::center_of(node); }
  // The exit pop-ups open on the screen; each must sit at z 500, above the
  // screen's own nodes.
  int popups() { return popups(screen); }
  static int popups(const T* on) {
    int n = 0;
    for (Node* child : on->children()) {
      auto* layer = dynamic_cast<engine::Layer*>(child);
      if (layer && layer->class_name() == "Exit_PopUp_Ad_View_Tavik") {
        EXPECT_EQ(layer->local_z(), 500);
        ++n;
      }
    }
    return n;
  }

  Harness h{{768, 1024}};
  // Set by the fixture's open().
  T* screen = nullptr;
};

}  // namespace family_test
