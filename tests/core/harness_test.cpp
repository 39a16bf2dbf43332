// The headless harness's own promises: the tree dump and missing-asset
// warnings as test failures.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/stage.h"
#include "host/headless/harness.h"

using namespace engine;

namespace {

// Catches a dump that drops a property a scenario reader needs.
TEST(Harness, DumpNamesEveryPropertyOfANode) {
  harness::Harness h;
  h.stage().run_with_scene(Scene::create());
  auto* s = h.scene()->add_child(Sprite::create("dump probe.png"), 3, 42);
  s->set_position({12, 34});
  s->set_scale_x(2);
  s->set_rotation(45);
  s->set_opacity(128);
  s->set_color(10, 20, 30);
  s->set_global_z(5);
  s->set_visible(false);
  const std::string dump = h.dump();
  const char* parts[] = {"scene",  "sprite \"dump probe.png\"", "pos=(12,34)", "scale=(2,1)",
                         "rot=45", "opacity=128", "color=(10,20,30)", "z=3", "gz=5", "tag=42",
                         "hidden"};
  for (const char* part : parts)
    EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
}

// Catches an opt-in that misses warnings given before it was made or after.
TEST(Harness, MissingAssetWarningsBecomeFailuresOnRequest) {
  EXPECT_NONFATAL_FAILURE(
      {
        harness::Harness h;
        Sprite before("missing before opt-in.png");
        h.fail_on_asset_warnings([](const std::string& w) { ADD_FAILURE() << w; });
      },
      "missing before opt-in.png");
  EXPECT_NONFATAL_FAILURE(
      {
        harness::Harness h;
        h.fail_on_asset_warnings([](const std::string& w) { ADD_FAILURE() << w; });
        Sprite after("missing after opt-in.png");
      },
      "missing after opt-in.png");
  harness::Harness h;
  int reported = 0;
  h.fail_on_asset_warnings([&](const std::string&) { ++reported; });
  h.fail_on_asset_warnings({});
  Sprite quiet("missing once turned off.png");
  EXPECT_EQ(reported, 0);
  EXPECT_EQ(h.asset_warnings().size(), 1u);
}

// Catches view-pixel gestures aimed with the design units' y axis, and an
// undefined conversion when a test advances by a time that names no frames.
TEST(Harness, ViewPixelGesturesAndTimesThatStepNoFrames) {
  harness::Harness h({576, 768});
  h.stage().set_design_resolution({768, 1024});
  h.stage().run_with_scene(Scene::create());
  std::vector<Vec2> began, ended;
  TouchListener l;
  l.on_began = [&](const Touch& t) { return began.push_back(t.location), true; };
  l.on_ended = [&](const Touch& t) { ended.push_back(t.location); };
  h.scene()->add_touch_listener(std::move(l));
  h.tap_view({288, 0});
  h.drag_view({0, 768}, {576, 384}, 4);
  ASSERT_EQ(began.size(), 2u);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(began[0], (Vec2{384, 1024}));
  EXPECT_EQ(began[1], (Vec2{0, 0}));
  EXPECT_EQ(ended[1], (Vec2{768, 512}));

  for (double seconds : {-1.0, 0.0, std::nan("")}) {
    SCOPED_TRACE(seconds);
    const int64_t before = h.stage().frame_count();
    h.advance(seconds);
    EXPECT_EQ(h.stage().frame_count(), before);
  }
}

}  // namespace
