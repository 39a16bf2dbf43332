// Helpers shared by the shell tests: a bare screen layer on stage and
// lookups in the ads and audio records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "game/app/SharedState.h"
#include "host/headless/harness.h"

namespace shell_test {

// A plain layer standing in for a screen, in a scene that is already running.
inline engine::Layer* running_layer(harness::Harness& h) {
  auto scene = engine::Scene::create();
  auto* layer = scene->add_child(std::make_unique<engine::Layer>());
  h.stage().run_with_scene(std::move(scene));
  return layer;
}

// The calls to `method` in the Java double's log, in order.
inline std::vector<engine::JavaDouble::Call> calls_of(harness::Harness& h, const std::string& method) {
  std::vector<engine::JavaDouble::Call> out;
  for (const auto& c : h.java().calls())
    if (c.method == method) out.push_back(c);
  return out;
}

// The argument lists of every showIconAd call.
inline std::vector<std::vector<int>> icon_boxes(harness::Harness& h) {
  std::vector<std::vector<int>> out;
  for (const auto& c : calls_of(h, "showIconAd")) out.push_back(c.args);
  return out;
}

inline int count_music_starts(harness::Harness& h) {
  const auto& calls = h.audio().calls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [](const auto& c) { return c.method == "play_music"; }));
}

}  // namespace shell_test
