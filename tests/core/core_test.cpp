// The scene tree and the stage: geometry, z-order, scene changes, pause.
#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/assets.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "host/headless/harness.h"

using namespace engine;

namespace {

// A layer that counts the touches it hears and names itself.
class Probe : public Layer {
 public:
  explicit Probe(std::string name, int* touches = nullptr) : name_(std::move(name)) {
    TouchListener l;
    l.on_began = [this, touches](const Touch&) {
      if (touches) ++*touches;
      ++heard;
      return true;
    };
    add_touch_listener(std::move(l));
  }
  std::string_view class_name() const override { return name_; }
  int heard = 0;

 private:
  std::string name_;
};

std::unique_ptr<Scene> scene_with(std::unique_ptr<Layer> layer) {
  auto s = Scene::create();
  s->add_child(std::move(layer));
  return s;
}

std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (Node* n : nodes) out.push_back(harness::describe_picture(n));
  return out;
}

}  // namespace

// A squashed screen must map touches into its own space (banner room).
TEST(Geometry, SquashedLayerMapsWorldPointsAndKeepsItsBottomEdge) {
  harness::Harness h;
  h.stage().set_design_resolution({768, 1024});
  auto scene = Scene::create();
  auto* layer = scene->add_child(std::make_unique<Layer>());
  layer->set_anchor({0.5f, 0});
  layer->set_scale_y(0.953125f);
  const Vec2 local = layer->to_node_space({384, 237.33f});
  EXPECT_NEAR(local.x, 384, 0.01);
  EXPECT_NEAR(local.y, 249, 0.01);
  EXPECT_NEAR(layer->to_world_space({100, 0}).y, 0, 1e-4);
  EXPECT_NEAR(layer->to_world_space({0, 1024}).y, 976, 1e-3);
}

TEST(Geometry, BoundingBoxes) {
  harness::Harness h;
  struct Case {
    const char* label;
    float scale_x, scale_y, rotation;
    Rect expected;
  };
  // A 100 x 50 sprite at (200, 300).
  const Case cases[] = {
      {"plain", 1, 1, 0, {{150, 275}, {100, 50}}},
      {"scaled", 2, 0.5f, 0, {{100, 287.5f}, {200, 25}}},
      {"rotated 90", 1, 1, 90, {{175, 250}, {50, 100}}},
      {"zero scale", 0, 0, 0, {{200, 300}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Sprite s("bbox-test-100x50.png");
    s.set_content_size({100, 50});
    s.set_position({200, 300});
    s.set_scale_x(c.scale_x);
    s.set_scale_y(c.scale_y);
    s.set_rotation(c.rotation);
    const Rect b = s.bounding_box();
    EXPECT_NEAR(b.origin.x, c.expected.origin.x, 1e-3);
    EXPECT_NEAR(b.origin.y, c.expected.origin.y, 1e-3);
    EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
  }
  // Closed boxes: touching edges and a zero-size box on an edge both meet.
  const Rect a{{0, 0}, {10, 10}};
  EXPECT_TRUE(a.intersects({{10, 0}, {5, 5}}));
  EXPECT_TRUE(a.intersects({{10, 10}, {0, 0}}));
  EXPECT_TRUE(a.contains({10, 10}));
  EXPECT_FALSE(a.intersects({{10.01f, 0}, {5, 5}}));
}

TEST(Tree, ZOrderAndDrawOrder) {
  harness::Harness h;
  auto root = std::make_unique<Node>();
  Node* r = root.get();
  auto add = [&](Node* parent, const char* name, int z) {
    return parent->add_child(Sprite::create(name), z);
  };
  Node* a = add(r, "a", 0);
  Node* b = add(r, "b", 0);
  Node* c = add(r, "c", 1);
  add(a, "a-behind", -1);
  add(a, "a-front", 0);
  EXPECT_EQ(names(Stage::draw_order(r, true)),
            (std::vector<std::string>{"", "a-behind", "a", "a-front", "b", "c"}));

  // Same value: nothing moves. New value: latest arrival of its new z.
  a->set_local_z(0);
  EXPECT_EQ(r->children().front(), a);
  c->set_local_z(0);
  EXPECT_EQ(r->children(), (std::vector<Node*>{a, b, c}));
  a->set_local_z(1);
  a->set_local_z(0);
  EXPECT_EQ(r->children(), (std::vector<Node*>{b, c, a}));

  // Global z orders the node alone; its children keep their tree place.
  b->set_global_z(10);
  EXPECT_EQ(names(Stage::draw_order(r, true)),
            (std::vector<std::string>{"", "c", "a-behind", "a", "a-front", "b"}));
  // Hidden subtrees are skipped when drawing.
  a->set_visible(false);
  EXPECT_EQ(names(Stage::draw_order(r, false)), (std::vector<std::string>{"", "c", "b"}));
}

TEST(Tree, TagsPropertiesAndMoves) {
  harness::Harness h;
  Node root;
  Node* x = root.add_child(std::make_unique<Node>(), 0, 7);
  root.add_child(std::make_unique<Node>(), 0, -1);
  EXPECT_EQ(root.child_by_tag(7), x);
  EXPECT_EQ(root.child_by_tag(-1), nullptr);
  x->set_opacity(300);
  EXPECT_EQ(x->opacity(), 255);
  x->set_opacity(-4);
  EXPECT_EQ(x->opacity(), 0);
  x->set_color(-1, 128, 999);
  EXPECT_EQ(x->color(), (Color3{0, 128, 255}));

  Node* other = root.add_child(std::make_unique<Node>());
  x->move_to_parent(other, 3);
  EXPECT_EQ(x->parent(), other);
  EXPECT_EQ(x->local_z(), 3);
  EXPECT_EQ(x->tag(), 7);
}

// Missing pictures never stop the game: 64 x 64 and one warning.
TEST(Assets, MissingPictureGetsFallbackSizeAndOneWarning) {
  harness::Harness h;
  Sprite a("no-such-picture.png");
  Sprite b("no-such-picture.png");
  EXPECT_EQ(a.content_size(), (Size{64, 64}));
  EXPECT_EQ(h.asset_warnings().size(), 1u);
  a.set_content_size({5, 5});
  EXPECT_EQ(a.picture(), "no-such-picture.png");
}

// A screen that asks to leave keeps running until the next frame.
TEST(Stage, ReplaceInsideAHandlerIsDeferredAndStopsTheOldScene) {
  harness::Harness h;
  h.stage().run_with_scene(scene_with(std::make_unique<Probe>("old")));
  auto* old_layer = dynamic_cast<Probe*>(h.screen());
  int fired = 0;
  old_layer->schedule("tick", [&](float) { ++fired; }, {.interval = 0});
  Handle<Layer> old_handle(old_layer);

  TouchListener leave;
  leave.on_began = [&](const Touch&) {
    h.stage().replace_scene(scene_with(std::make_unique<Probe>("new")));
    EXPECT_EQ(h.screen_name(), "old");  // still the old screen after the request
    return true;
  };
  old_layer->add_touch_listener(std::move(leave));
  h.tap({10, 10});
  EXPECT_TRUE(h.stage().is_replacement_pending());
  EXPECT_TRUE(old_handle);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "new");
  EXPECT_FALSE(old_handle);
  EXPECT_EQ(fired, 0);  // its timer was stopped before its first frame ran
}

TEST(Stage, LastRequestInAFrameWins) {
  harness::Harness h;
  h.stage().run_with_scene(scene_with(std::make_unique<Probe>("first")));
  auto loser = scene_with(std::make_unique<Probe>("loser"));
  Handle<Scene> loser_handle(loser.get());
  h.stage().replace_scene(std::move(loser));
  h.stage().replace_scene(scene_with(std::make_unique<Probe>("winner")));
  EXPECT_FALSE(loser_handle);  // destroyed without ever running
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "winner");
  EXPECT_EQ(h.scene_changes(), (std::vector<std::string>{"winner"}));
}

TEST(Stage, FadeKeepsInputOnTheOldSceneUntilItEnds) {
  harness::Harness h;
  int old_touches = 0, new_touches = 0;
  h.stage().run_with_scene(scene_with(std::make_unique<Probe>("old", &old_touches)));
  h.stage().replace_scene_with_fade(0.5f, scene_with(std::make_unique<Probe>("new", &new_touches)));
  h.advance_frames(1);
  EXPECT_TRUE(h.stage().is_fading());
  // A second request during the fade is ignored.
  h.stage().replace_scene(scene_with(std::make_unique<Probe>("ignored")));
  h.advance(0.4);
  h.tap({10, 10});
  EXPECT_EQ(old_touches, 1);
  EXPECT_EQ(new_touches, 0);
  EXPECT_GT(h.stage().fade_veil(), 0.0f);
  h.advance(0.1 + harness::kFrameSlack);
  EXPECT_FALSE(h.stage().is_fading());
  EXPECT_EQ(h.screen_name(), "new");
  h.tap({10, 10});
  EXPECT_EQ(old_touches, 1);
  EXPECT_EQ(new_touches, 1);
}

TEST(Stage, PauseFreezesAndResumeContinues) {
  harness::Harness h;
  h.stage().run_with_scene(scene_with(std::make_unique<Probe>("s")));
  auto* sprite = h.screen()->add_child(Sprite::create("p.png"));
  sprite->run_action(act::move_to(1.0f, {100, 0}));
  int ticks = 0;
  sprite->schedule("t", [&](float) { ++ticks; }, {.interval = 0.1f});
  h.advance(0.5);
  const float x_at_pause = sprite->position().x;
  EXPECT_NEAR(x_at_pause, 50, 1e-3);
  EXPECT_EQ(ticks, 5);
  h.stage().pause();
  h.advance(2.0);
  EXPECT_EQ(sprite->position().x, x_at_pause);
  EXPECT_EQ(ticks, 5);
  int touched = dynamic_cast<Probe*>(h.screen())->heard;
  h.tap({1, 1});  // input goes on while paused
  EXPECT_EQ(dynamic_cast<Probe*>(h.screen())->heard, touched + 1);
  h.stage().resume();
  h.advance(0.5);
  EXPECT_EQ(sprite->position().x, 100);
  EXPECT_EQ(ticks, 10);
}

TEST(Stage, ViewPixelsMapToDesignUnits) {
  harness::Harness h({576, 768});
  h.stage().set_design_resolution({768, 1024});
  const Vec2 w = h.stage().view_to_world({288, 0});
  EXPECT_NEAR(w.x, 384, 1e-3);
  EXPECT_NEAR(w.y, 1024, 1e-3);
  const Vec2 back = h.stage().world_to_view({0, 0});
  EXPECT_NEAR(back.y, 768, 1e-3);
}
