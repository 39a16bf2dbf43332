// The scene tree and the stage: geometry, z-order, scene changes, pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/action.h"
#include "engine/assets.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "host/headless/harness.h"
#include "tests/support/temp_assets.h"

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

// Transforms are kept between queries: every change they are made of must
// show in the next one, as on a node built with the changed values.
TEST(Geometry, KeptTransformFollowsEveryChange) {
  harness::Harness h;
  const auto same = [](const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
  };
  struct Case {
    const char* label;
    std::function<void(Node&)> change;
  } cases[] = {
      {"position", [](Node& n) { n.set_position({7, -3}); }},
      {"rotation", [](Node& n) { n.set_rotation(33); }},
      {"scale", [](Node& n) { n.set_scale(1.5f); }},
      {"scale x", [](Node& n) { n.set_scale_x(2); }},
      {"scale y", [](Node& n) { n.set_scale_y(0.5f); }},
      {"anchor", [](Node& n) { n.set_anchor({0, 1}); }},
      {"content size", [](Node& n) { n.set_content_size({10, 90}); }},
      {"picture", [](Node& n) { static_cast<Sprite&>(n).set_picture("bbox-test-100x50.png"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto parent = std::make_unique<Node>();
    parent->set_position({100, 200});
    Sprite* kept = parent->add_child(Sprite::create("kept.png"));
    kept->set_rotation(10);
    (void)kept->node_to_world();
    c.change(*kept);
    Sprite fresh("kept.png");
    fresh.set_rotation(10);
    c.change(fresh);
    EXPECT_TRUE(same(kept->node_to_parent(), fresh.node_to_parent()));
    EXPECT_TRUE(same(kept->node_to_world(), Affine::translation({100, 200}) * fresh.node_to_parent()));
  }
  // A new parent, or a change above, moves the world transform too.
  auto root = std::make_unique<Node>();
  Node* left = root->add_child(std::make_unique<Node>());
  Node* right = root->add_child(std::make_unique<Node>());
  right->set_position({50, 0});
  Node* child = left->add_child(std::make_unique<Node>());
  EXPECT_EQ(child->to_world_space({0, 0}), (Vec2{0, 0}));
  child->move_to_parent(right, 0);
  EXPECT_EQ(child->to_world_space({0, 0}), (Vec2{50, 0}));
  right->set_position({60, 5});
  EXPECT_EQ(child->to_world_space({0, 0}), (Vec2{60, 5}));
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

  // Many different global z values: lowest first, ties in tree order.
  auto many = std::make_unique<Node>();
  std::vector<std::string> expected{""};
  for (int i = 0; i < 20; ++i) {
    std::string name = "z";  // appended, not "z" + ...: g++ -O3 warns falsely (-Wrestrict) on that
    name += std::to_string(i);
    many->add_child(Sprite::create(name))->set_global_z(static_cast<float>(i % 10));
  }
  for (int z = 0; z < 10; ++z) {
    for (int i : {z, z + 10}) expected.push_back(std::string("z").append(std::to_string(i)));
  }
  EXPECT_EQ(names(Stage::draw_order(many.get(), true)), expected);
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

// Catches a size column that passes a typo or a non-number: such a row is
// skipped with a warning naming its line, and the picture falls back.
TEST(Assets, PlaceholderRowsWithoutAValidSizeAreSkipped) {
  harness::Harness h;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("salon-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "pictures.tsv") << "good.png\t10\t20\n"
                                         "typo.png\t1o0\t20\n"
                                         "nan.png\tnan\t20\n"
                                         "inf.png\t10\tinf\n"
                                         "negative.png\t-5\t20\n"
                                         "extra column.png\t30\t40\tnote\n"
                                         "blank after.png\t50\t60 \n";
  Assets& assets = Assets::instance();
  const std::string original = assets.folder();
  assets.set_folder(dir.string());
  struct Row {
    const char* picture;
    Size size;
  };
  const Row rows[] = {{"good.png", {10, 20}},         {"typo.png", {64, 64}},
                      {"nan.png", {64, 64}},          {"inf.png", {64, 64}},
                      {"negative.png", {64, 64}},     {"extra column.png", {30, 40}},
                      {"blank after.png", {50, 60}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.picture);
    EXPECT_EQ(assets.picture_size(r.picture), r.size);
  }
  int bad_lines = 0;
  for (const std::string& w : h.asset_warnings())
    bad_lines += w.find("has no valid size") != std::string::npos;
  EXPECT_EQ(bad_lines, 4);
  assets.set_folder(original);
  std::filesystem::remove_all(dir);
}

namespace {
// A whole 3 x 2 PNG.
std::string red_png() {
  std::ifstream in(SALON_TEST_DIR "/../support/fixtures/red_3x2.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string with_header_size(std::string png, uint32_t w, uint32_t h) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  return png;
}
int warnings_naming(const harness::Harness& h, const std::string& text, const std::string& also = {}) {
  return static_cast<int>(std::count_if(
      h.asset_warnings().begin(), h.asset_warnings().end(), [&](const std::string& w) {
        return w.find(text) != std::string::npos && w.find(also) != std::string::npos;
      }));
}
}  // namespace

// Catches a picture file taken at whatever its header says: one that cannot
// be used warns once and takes its catalogue size (placeholder art).
TEST(Assets, UnusablePictureFilesTakeTheirCatalogueSize) {
  harness::Harness h;
  TempAssets assets("core_png");
  const std::string good = red_png();
  ASSERT_GT(good.size(), 60u);
  std::string flipped = good;
  flipped[good.size() - 20] ^= 1;  // inside the image data
  struct Case {
    const char* file;
    std::string bytes;
    Size size;
    const char* problem;  // "" when the file is used
  };
  const Case cases[] = {
      {"good.png", good, {3, 2}, ""},
      {"play.png", with_header_size(good, 0, 0), {220, 90}, "its header gives 0 x 0"},
      {"huge.png", with_header_size(good, 4294967295u, 4294967295u), {220, 90},
       "its header gives 4294967295 x 4294967295"},
      {"wide.png", with_header_size(good, 16385, 2), {220, 90}, "its header gives 16385 x 2"},
      {"cut.png", good.substr(0, good.size() - 20), {220, 90}, "cut short"},
      {"flipped.png", flipped, {220, 90}, "a checksum is wrong"},
      {"no end.png", good.substr(0, good.size() - 12), {220, 90}, "cut short"},
      {"text.png", "not a picture", {220, 90}, "not a PNG"},
      {"uncatalogued.png", with_header_size(good, 0, 0), {64, 64}, "using 64 x 64"},
  };
  std::string table;
  for (const Case& c : cases) {
    assets.write(c.file, c.bytes);
    if (std::string(c.file) != "uncatalogued.png") table += std::string(c.file) + "\t220\t90\n";
  }
  assets.write("pictures.tsv", table);
  Assets& catalogue = Assets::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(catalogue.picture_size(c.file), c.size);
    EXPECT_EQ(catalogue.picture_size(c.file), c.size);
    const std::string quoted = std::string("\"").append(c.file).append("\"");
    if (*c.problem) {
      EXPECT_EQ(warnings_naming(h, quoted), 1);
      EXPECT_EQ(warnings_naming(h, quoted, c.problem), 1);
      EXPECT_EQ(catalogue.picture_file(c.file), std::nullopt);
    } else {
      EXPECT_EQ(warnings_naming(h, quoted), 0);
      EXPECT_NE(catalogue.picture_file(c.file), std::nullopt);
    }
  }
}

// A table that is a directory, or one naming a picture twice, is said once.
TEST(Assets, ATableThatIsADirectoryOrRepeatsANameWarnsOnce) {
  harness::Harness h;
  TempAssets assets("core_table");
  assets.write("pictures.tsv", "a.png\t1\t2\nb.png\t7\t7\na.png\t3\t4\na.png\t5\t6\n");
  Assets& catalogue = Assets::instance();
  EXPECT_EQ(catalogue.picture_size("a.png"), (Size{5, 6}));  // the last row wins
  catalogue.picture_size("b.png");
  EXPECT_EQ(warnings_naming(h, "\"a.png\" again"), 1);
  EXPECT_EQ(warnings_naming(h, "pictures.tsv line 3 gives \"a.png\" again (first on line 1)"), 1);
  EXPECT_EQ(warnings_naming(h, "\"b.png\""), 0);

  std::filesystem::remove(assets.dir() / "pictures.tsv");
  std::filesystem::create_directory(assets.dir() / "pictures.tsv");
  catalogue.reload();
  catalogue.reload();
  EXPECT_TRUE(catalogue.placeholders().empty());
  EXPECT_EQ(warnings_naming(h, "pictures.tsv is a directory"), 1);
}

// Without the folder every name would be missing: one warning names the
// folder instead of one per picture, sound or font.
TEST(Assets, AMissingFolderIsOneWarningNamingIt) {
  harness::Harness h;
  Assets& catalogue = Assets::instance();
  const std::string previous = catalogue.folder();
  catalogue.set_folder("/no/such/salon-assets");
  EXPECT_EQ(catalogue.picture_size("a.png"), (Size{64, 64}));
  catalogue.picture_size("b.png");
  EXPECT_FALSE(catalogue.has_sound("a.mp3"));
  EXPECT_FALSE(catalogue.has_file_or_warn("a.ttf", "font"));
  catalogue.set_folder(previous);
  ASSERT_EQ(h.asset_warnings().size(), 1u);
  EXPECT_EQ(
      h.asset_warnings()[0].rfind("no asset folder at \"/no/such/salon-assets\" (SALON_ASSETS", 0),
      0u)
      << h.asset_warnings()[0];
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

// ---- moving nodes between parents ------------------------------------------

namespace {

bool logged(const harness::Harness& h, const std::string& tag, const std::string& part) {
  for (const harness::LogLine& l : h.log())
    if (l.tag == tag && l.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

// Catches a move that drops the running state or the services of the node:
// its action must end on target, its timer keep its cadence and its listener
// keep hearing; off stage all three wait and pick up where they were.
TEST(Tree, MovedNodeKeepsItsActionTimerAndListener) {
  harness::Harness h;
  h.stage().run_with_scene(Scene::create());
  Node* left = h.scene()->add_child(std::make_unique<Node>());
  Node* right = h.scene()->add_child(std::make_unique<Node>());
  Node offstage;  // a parent that is in no scene
  Node* tool = left->add_child(std::make_unique<Node>());
  tool->run_action(act::move_to(1.0f, {60, 0}));
  int ticks = 0, touches = 0;
  tool->schedule("tick", [&](float) { ++ticks; }, {.interval = 0.25f});
  TouchListener l;
  l.on_began = [&](const Touch&) { return ++touches, true; };
  tool->add_touch_listener(std::move(l));

  h.advance(0.5);
  tool->move_to_parent(right, 2);
  EXPECT_EQ(tool->parent(), right);
  EXPECT_TRUE(tool->is_running());
  EXPECT_EQ(tool->running_action_count(), 1);
  h.tap({1, 1});
  EXPECT_EQ(touches, 1);

  tool->move_to_parent(&offstage, 0);
  EXPECT_FALSE(tool->is_running());
  const Vec2 parked_at = tool->position();
  h.advance(1.0);
  h.tap({1, 1});
  EXPECT_EQ(tool->position(), parked_at);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(touches, 1);

  tool->move_to_parent(left, 0);
  h.advance(0.5);
  EXPECT_EQ(tool->position(), (Vec2{60, 0}));
  EXPECT_EQ(tool->running_action_count(), 0);
  EXPECT_EQ(ticks, 4);
  h.tap({1, 1});
  EXPECT_EQ(touches, 2);
}

// Catches a hang (a node under its own child loops every walk up the tree)
// and crashes on moves that cannot be made: each is refused with a warning
// and leaves the tree as it was.
TEST(Tree, ImpossibleMovesAreRefusedWithAWarning) {
  harness::Harness h;
  h.stage().run_with_scene(Scene::create());
  Node* root = h.scene();
  Node* a = root->add_child(std::make_unique<Node>());
  Node* child = a->add_child(std::make_unique<Node>());
  Node* grandchild = child->add_child(std::make_unique<Node>());
  Node* doomed = root->add_child(std::make_unique<Node>());
  Node loose;
  doomed->remove_from_parent();  // destroyed at the end of the frame
  struct Case {
    const char* label;
    Node* node;
    Node* new_parent;
    Node* parent_after;
  };
  const Case cases[] = {
      {"no new parent", a, nullptr, root},
      {"under itself", a, a, root},
      {"under its grandchild", a, grandchild, root},
      {"node without a parent", &loose, a, nullptr},
      {"removed node", doomed, a, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t lines = h.log().size();
    c.node->move_to_parent(c.new_parent, 0);
    EXPECT_EQ(c.node->parent(), c.parent_after);
    ASSERT_GT(h.log().size(), lines);
    EXPECT_EQ(h.log().back().tag, "tree");
  }
  EXPECT_EQ(a->to_world_space({1, 2}), (Vec2{1, 2}));  // the parent chain still ends
  EXPECT_EQ(grandchild->parent(), child);
  EXPECT_TRUE(a->children().size() == 1 && a->children().front() == child);
}

// ---- failed builds -----------------------------------------------------------

// Catches a null dereference: a failed build handed to the tree or the stage
// warns and changes nothing, and an earlier scene request still wins.
TEST(Stage, NullChildOrSceneIsIgnoredWithAWarning) {
  harness::Harness h;
  h.stage().run_with_scene(nullptr);
  EXPECT_EQ(h.scene(), nullptr);
  EXPECT_TRUE(logged(h, "stage", "no scene"));
  h.advance_frames(1);

  h.stage().run_with_scene(scene_with(std::make_unique<Probe>("first")));
  EXPECT_EQ(h.screen()->add_child(std::unique_ptr<Sprite>()), nullptr);
  EXPECT_TRUE(logged(h, "tree", "no node"));
  EXPECT_TRUE(h.screen()->children().empty());

  h.stage().replace_scene(scene_with(std::make_unique<Probe>("second")));
  h.stage().replace_scene(nullptr);
  h.stage().replace_scene_with_fade(0.5f, nullptr);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "second");
  EXPECT_FALSE(h.stage().is_fading());
}

// ---- fades -------------------------------------------------------------------

namespace {

// A named screen that records the keys it hears and ticks every frame.
class Clocked : public Layer {
 public:
  explicit Clocked(std::string name) : name_(std::move(name)) {
    add_key_listener([this](int key) { keys.push_back(key); });
    schedule("frame", [this](float) { ++frames; }, {.interval = 0});
  }
  std::string_view class_name() const override { return name_; }
  std::vector<int> keys;
  int frames = 0;

 private:
  std::string name_;
};

}  // namespace

// Catches a fade that freezes one of the two scenes, starts the new scene's
// clock at its build instead of at the fade, or hands keys over early.
TEST(Stage, FadeRunsBothScenesAndStartsTheNewClockWithIt) {
  harness::Harness h;
  auto first = std::make_unique<Clocked>("old");
  Clocked* old_screen = first.get();
  h.stage().run_with_scene(scene_with(std::move(first)));
  auto second = std::make_unique<Clocked>("new");
  Clocked* new_screen = second.get();
  double fired_at = -1;
  new_screen->schedule_once("half", [&](float) { fired_at = h.now(); }, 0.5f);
  new_screen->run_action(act::move_to(0.5f, {50, 0}));
  auto incoming = scene_with(std::move(second));
  h.advance(1.0);  // the new scene waits, built, off stage

  const double fade_start = h.now();
  h.stage().replace_scene_with_fade(1.0f, std::move(incoming));
  const int old_frames = old_screen->frames;
  h.advance(0.5);
  EXPECT_TRUE(h.stage().is_fading());
  EXPECT_EQ(old_screen->frames - old_frames, 30);
  EXPECT_EQ(new_screen->frames, 30);
  EXPECT_NEAR(fired_at - fade_start, 0.5, harness::kFrameSlack);
  EXPECT_EQ(new_screen->position(), (Vec2{50, 0}));
  h.key(6);
  EXPECT_EQ(old_screen->keys, std::vector<int>{6});
  EXPECT_TRUE(new_screen->keys.empty());

  h.advance(0.5 + harness::kFrameSlack);
  EXPECT_FALSE(h.stage().is_fading());
  h.key(7);
  EXPECT_EQ(new_screen->keys, std::vector<int>{7});
}

// Catches a fade that ends a frame late: the other fade tests allow a frame
// of slack, this one steps exactly the 30 frames of a 0.5 s fade.
TEST(Stage, FadeHandsOverOnItsLastFrame) {
  harness::Harness h;
  int old_touches = 0, new_touches = 0;
  h.stage().run_with_scene(scene_with(std::make_unique<Probe>("old", &old_touches)));
  h.advance_frames(1);
  h.stage().replace_scene_with_fade(0.5f, scene_with(std::make_unique<Probe>("new", &new_touches)));
  h.advance_frames(29);
  h.tap({10, 10});
  EXPECT_EQ(old_touches, 1) << "the old screen lost its touches before the fade ended";
  h.advance_frames(1);
  EXPECT_FALSE(h.stage().is_fading());
  EXPECT_EQ(h.screen_name(), "new");
  h.tap({10, 10});
  EXPECT_EQ(new_touches, 1);
  EXPECT_EQ(old_touches, 1);
}

// Catches a fade that runs on under a pause (the new scene would arrive with
// its own clock frozen) or stays stuck after resume.
TEST(Stage, PauseDuringAFadeFreezesItAndResumeFinishesIt) {
  harness::Harness h;
  int old_touches = 0;
  h.stage().run_with_scene(scene_with(std::make_unique<Probe>("old", &old_touches)));
  h.stage().replace_scene_with_fade(1.0f, scene_with(std::make_unique<Clocked>("new")));
  h.advance(0.75);
  const float veil = h.stage().fade_veil();
  h.stage().pause();
  h.advance(3);
  EXPECT_TRUE(h.stage().is_fading());
  EXPECT_EQ(h.stage().fade_veil(), veil);
  h.tap({1, 1});
  EXPECT_EQ(old_touches, 1);  // the old scene still has the input
  h.stage().resume();
  h.advance(0.25 + harness::kFrameSlack);
  EXPECT_FALSE(h.stage().is_fading());
  EXPECT_EQ(h.screen_name(), "new");
  EXPECT_NEAR(dynamic_cast<Clocked*>(h.screen())->frames, 60, 1);
}

// Catches a use after free when the stage goes with everything alive: a fade
// half-way, particles, timers, actions and listeners in both scenes, and a
// removed node still waiting for the end of its frame.
TEST(Stage, DestroyedMidFadeWithEverythingRunning) {
  auto h = std::make_unique<harness::Harness>();
  auto fill = [](Layer* screen) {
    auto* burst = screen->add_child(ParticleSystem::create("default.plist"));
    burst->set_auto_remove(true);
    burst->run_action(act::repeat_forever(act::rotate_by(1, 90)));
    burst->schedule("t", [](float) {}, {.interval = 0.1f});
    screen->add_key_listener([](int) {});
  };
  h->stage().run_with_scene(scene_with(std::make_unique<Probe>("old")));
  fill(h->screen());
  auto incoming = scene_with(std::make_unique<Probe>("new"));
  fill(dynamic_cast<Layer*>(incoming->children().front()));
  h->stage().replace_scene_with_fade(2.0f, std::move(incoming));
  h->advance(1.0);
  h->touch_down({1, 1});  // a claimed touch left open
  h->screen()->children().front()->remove_from_parent();
  h.reset();
  SUCCEED();
}

// ---- layers ------------------------------------------------------------------

// Catches screens sized to the device frame: the game sets the design
// resolution before it builds its first screen, whatever the frame.
TEST(Layer, LaunchedScreensAreDesignSizedOnAnyFrame) {
  harness::Harness h({576, 768});
  h.launch_game();
  ASSERT_NE(h.screen(), nullptr);
  EXPECT_EQ(h.scene()->content_size(), (Size{768, 1024}));
  EXPECT_EQ(h.screen()->content_size(), (Size{768, 1024}));
}

// A picture file that is there but no PNG gets the fallback size, and its
// warning says it is unreadable rather than missing.
TEST(Assets, UnreadablePictureIsNotReportedMissing) {
  harness::Harness h;
  auto& assets = Assets::instance();
  const std::string saved = assets.folder();
  const std::string dir = ::testing::TempDir() + "salon-unreadable-assets";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/broken.png") << "not a picture";
  std::ofstream(dir + "/pictures.tsv") << "# none\n";
  assets.set_folder(dir);
  assets.reset_warnings();
  EXPECT_EQ(assets.picture_size("broken.png"), (Size{64, 64}));
  assets.set_folder(saved);
  assets.reload();
  ASSERT_EQ(h.asset_warnings().size(), 1u);
  EXPECT_NE(h.asset_warnings()[0].find("unreadable picture \"broken.png\""), std::string::npos);
}
