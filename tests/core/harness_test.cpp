// The headless harness's own promises: the tree dump and missing-asset
// warnings as test failures.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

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
  const char* parts[] = {"scene",         "sprite \"dump probe.png\"", "pos=(12,34)",
                         "scale=(2,1)",   "rot=45",                    "opacity=128",
                         "color=(10,20,30)", "z=3",                    "gz=5",
                         "tag=42",        "hidden"};
  for (const char* part : parts) EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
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

}  // namespace
