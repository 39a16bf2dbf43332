// The window stacks nodes exactly as the headless harness lists them, and
// clipped nodes carry the clips they sit under.
#include "host/desktop/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/leaf.h"
#include "engine/stage.h"
#include "host/headless/harness.h"

namespace {

using engine::ClippingNode;
using engine::Node;
using engine::Sprite;

std::string name_of(const Node* n) {
  const std::string picture = harness::describe_picture(n);
  return picture.empty() ? std::string(n->kind()) : picture;
}

std::vector<std::string> names(const std::vector<desktop::DrawItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(name_of(i.node));
  return out;
}

bool shown(const Node* n) {
  for (; n; n = n->parent())
    if (!n->is_visible()) return false;
  return true;
}

// The harness's draw order (hidden nodes included) cut down to what draws.
std::vector<const Node*> headless_drawables(engine::Node* scene) {
  std::vector<const Node*> out;
  for (Node* n : engine::Stage::draw_order(scene, true)) {
    const std::string_view k = n->kind();
    if (shown(n) && k != "node" && k != "layer" && k != "scene" && k != "clip") out.push_back(n);
  }
  return out;
}

class DrawListTest : public ::testing::Test {
 protected:
  template <class T>
  T* add(Node* parent, std::unique_ptr<T> node, int z = 0) {
    return parent->add_child(std::move(node), z);
  }

  harness::Harness h;
};

// Guards against a renderer that walks the tree on its own and loses global
// z, negative-z children, hidden subtrees or the clip chains.
TEST_F(DrawListTest, FollowsTheEngineDrawOrderWithClipChains) {
  auto scene_owner = engine::Scene::create();
  engine::Scene* scene = scene_owner.get();
  auto* layer = add(scene, std::make_unique<engine::Layer>());
  auto* top = add(layer, Sprite::create("top.png"));
  top->set_global_z(5);
  add(layer, Sprite::create("back.png"), -1);
  add(layer, Sprite::create("a.png"));
  auto* hidden = add(layer, std::make_unique<Node>());
  hidden->set_visible(false);
  add(hidden, Sprite::create("hidden_child.png"));
  auto* b = add(layer, Sprite::create("b.png"), 2);
  add(b, Sprite::create("b_over.png"), 1);
  add(b, Sprite::create("b_under.png"), -1);

  auto stencil = engine::DrawNode::create();
  stencil->draw_dot({0, 0}, 50, {255, 255, 255, 255});
  stencil->set_position({10, 0});
  auto* clip = add(layer, ClippingNode::create(std::move(stencil)), 3);
  clip->set_position({100, 200});
  add(clip, Sprite::create("clipped.png"));
  auto* inner = add(clip, ClippingNode::create());
  inner->set_inverted(true);
  add(inner, Sprite::create("inner.png"));

  add(layer, engine::Label::create("label", "arial.ttf", 20), 4);
  add(layer, engine::ProgressBar::create("bar.png"), 4);
  add(layer, engine::DrawNode::create(), 4);
  add(layer, engine::ParticleSystem::create("sparkle.plist"), 4);

  h.stage().run_with_scene(std::move(scene_owner));
  const auto items = desktop::build_draw_list(scene);

  EXPECT_EQ(names(items),
            (std::vector<std::string>{"back.png", "a.png", "b_under.png", "b.png", "b_over.png",
                                      "clipped.png", "inner.png", "label", "bar.png", "draw",
                                      "sparkle.plist", "top.png"}));
  const auto headless = headless_drawables(scene);
  ASSERT_EQ(items.size(), headless.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(name_of(items[i].node));
    EXPECT_EQ(items[i].node, headless[i]);
    const engine::Vec2 p = items[i].world.apply(engine::Vec2{3, 4}), q = items[i].node->to_world_space({3, 4});
    EXPECT_FLOAT_EQ(p.x, q.x);
    EXPECT_FLOAT_EQ(p.y, q.y);
    const std::string n = name_of(items[i].node);
    const std::vector<const ClippingNode*> want =
        n == "clipped.png" ? std::vector<const ClippingNode*>{clip}
        : n == "inner.png" ? std::vector<const ClippingNode*>{clip, inner}
                           : std::vector<const ClippingNode*>{};
    EXPECT_EQ(items[i].clips, want);
  }

  // The stencil hangs under the clip's transform although it is no child.
  const auto stencil_items = desktop::build_stencil_list(clip);
  ASSERT_EQ(stencil_items.size(), 1u);
  EXPECT_EQ(stencil_items[0].world.apply(engine::Vec2{0, 0}), (engine::Vec2{110, 200}));
  EXPECT_TRUE(desktop::build_stencil_list(inner).empty());

  // Hidden particle systems still move; the hidden picture does not draw.
  hidden->add_child(engine::ParticleSystem::create("sparkle.plist"));
  EXPECT_EQ(desktop::particle_systems(scene).size(), 2u);
}

// The same check on the game itself: whatever screen runs, at a few moments
// of its opening, the window's order is the harness's.
TEST_F(DrawListTest, MatchesTheHeadlessOrderOfTheRunningGame) {
  h.launch_game();
  double at = 0;
  for (double t : {0.0, 0.5, 1.5, 3.0, 6.0}) {
    h.advance(t - at);
    at = t;
    SCOPED_TRACE("at " + std::to_string(t) + " s on " + h.screen_name());
    engine::Scene* scene = h.stage().drawn_scene();
    ASSERT_NE(scene, nullptr);
    const auto items = desktop::build_draw_list(scene);
    const auto headless = headless_drawables(scene);
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(items.size(), headless.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].node, headless[i]) << name_of(headless[i]);
  }
}

}  // namespace
