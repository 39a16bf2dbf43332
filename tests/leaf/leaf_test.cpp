// Leaf nodes: progress bar, label, drawing node, clipping node, particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets.h"
#include "engine/leaf.h"
#include "engine/stage.h"
#include "host/headless/harness.h"

using namespace engine;

namespace {

class LeafTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.stage().set_design_resolution({768, 1024});
    original_folder = Assets::instance().folder();
    Assets::instance().set_folder(SALON_TEST_DIR "/fixtures");
    auto scene = Scene::create();
    screen = scene->add_child(std::make_unique<Layer>());
    h.stage().run_with_scene(std::move(scene));
  }
  void TearDown() override { Assets::instance().set_folder(original_folder); }

  int warnings_naming(const std::string& name) const {
    return static_cast<int>(std::count_if(
        h.asset_warnings().begin(), h.asset_warnings().end(),
        [&](const std::string& w) { return w.find(name) != std::string::npos; }));
  }

  harness::Harness h;
  std::string original_folder;
  Layer* screen = nullptr;
};

void expect_rect(const Rect& r, float x0, float y0, float x1, float y1) {
  EXPECT_FLOAT_EQ(r.min_x(), x0);
  EXPECT_FLOAT_EQ(r.min_y(), y0);
  EXPECT_FLOAT_EQ(r.max_x(), x1);
  EXPECT_FLOAT_EQ(r.max_y(), y1);
}

}  // namespace

// ---- progress bar ------------------------------------------------------------

TEST_F(LeafTest, ProgressBarClampsMidpointAndPercentage) {
  auto bar = ProgressBar::create("bar.png");
  bar->set_midpoint({-1, -1});
  EXPECT_EQ(bar->midpoint(), (Vec2{0, 0}));
  bar->set_midpoint({2, 0.25f});
  EXPECT_EQ(bar->midpoint(), (Vec2{1, 0.25f}));
  bar->set_percentage(140);
  EXPECT_EQ(bar->percentage(), 100);
  bar->set_percentage(-3);
  EXPECT_EQ(bar->percentage(), 0);
}

// The visible part follows midpoint and rate; the box never shrinks.
TEST_F(LeafTest, ProgressBarShowsThePartItsMidpointAndRateName) {
  struct Case {
    const char* label;
    Vec2 midpoint, rate;
    float x0, y0, x1, y1;
  } cases[] = {
      {"fills upward", {1, 0}, {0, 1}, 0, 0, 1, 0.4f},
      {"fills from the left", {0, 0.5f}, {1, 0}, 0, 0, 0.4f, 1},
      {"fills from the right", {1, 0.5f}, {1, 0}, 0.6f, 0, 1, 1},
      {"grows from the centre", {0.5f, 0.5f}, {1, 1}, 0.3f, 0.3f, 0.7f, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto* bar = screen->add_child(ProgressBar::create("bar.png"));
    bar->set_type(ProgressBar::Type::bar);
    bar->set_midpoint(c.midpoint);
    bar->set_bar_change_rate(c.rate);
    bar->set_percentage(40);
    expect_rect(bar->visible_fraction(), c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(bar->content_size(), (Size{40, 300}));
    EXPECT_EQ(bar->anchor(), (Vec2{0.5f, 0.5f}));
  }
}

TEST_F(LeafTest, EmptyBarShowsNothingAlongItsRateAxis) {
  auto bar = ProgressBar::create("bar.png");
  bar->set_type(ProgressBar::Type::bar);
  bar->set_midpoint({0, 0.5f});
  bar->set_bar_change_rate({1, 0});
  expect_rect(bar->visible_fraction(), 0, 0, 0, 1);
}

// ---- label ---------------------------------------------------------------------

// A missing font warns once, however many labels use it, and draws with
// the substitute.
TEST_F(LeafTest, MissingFontWarnsOnceAndFallsBackToTheSubstitute) {
  auto a = Label::create("0", "arial.ttf", 40);
  auto b = Label::create("100", "arial.ttf", 40);
  EXPECT_EQ(warnings_naming("arial.ttf"), 1);
  EXPECT_EQ(a->font_file(), "arial.ttf");
  EXPECT_NE(b->font_path().find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_EQ(a->anchor(), (Vec2{0.5f, 0.5f}));
}

TEST_F(LeafTest, LabelBoxFollowsItsText) {
  auto label = Label::create("2", "arial.ttf", 40);
  const Size one = label->content_size();
  EXPECT_GT(one.width, 0);
  EXPECT_GT(one.height, 0);
  label->set_text("100");
  EXPECT_FLOAT_EQ(label->content_size().width, 3 * one.width);
  EXPECT_FLOAT_EQ(label->content_size().height, one.height);
  label->set_text("é\né");  // code points, not bytes; two lines
  EXPECT_FLOAT_EQ(label->content_size().width, one.width);
  EXPECT_FLOAT_EQ(label->content_size().height, 2 * one.height);
}

// ---- drawing node --------------------------------------------------------------

// Squares, discs and capsules are closed; transparent shapes count only
// while the alpha test is off (threshold 1).
TEST_F(LeafTest, DrawNodeCoversItsClosedShapes) {
  DrawNode node;
  node.draw_point({100, 100}, 30, {255, 255, 255, 255});
  node.draw_dot({300, 300}, 10, {0, 0, 0, 255});
  node.draw_segment({500, 100}, {600, 100}, 4, {0, 0, 0, 255});
  node.draw_point({700, 700}, 10, {255, 255, 255, 0});
  struct Case {
    const char* label;
    Vec2 p;
    float threshold;
    bool covered;
  } cases[] = {
      {"square corner", {115, 85}, 0, true},
      {"beside the square", {115.5f, 100}, 0, false},
      {"disc inside", {307, 307}, 0, true},
      {"disc's box corner", {309, 309}, 0, false},
      {"segment side", {550, 104}, 0, true},
      {"segment round cap", {602, 102}, 0, true},
      {"past the cap", {604.5f, 100}, 0, false},
      {"transparent, alpha test on", {700, 700}, 0, false},
      {"transparent, alpha test off", {700, 700}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(node.covers(c.p, c.threshold), c.covered);
  }
  node.clear();
  EXPECT_TRUE(node.points().empty() && node.dots().empty() && node.segments().empty());
  EXPECT_FALSE(node.covers({100, 100}, 0));
}

// ---- clipping node -------------------------------------------------------------

// The nail painting: a clip at the origin, sized like its paint sprite,
// shows paint only under the 30-unit points drawn into its stencil.
TEST_F(LeafTest, ClipRevealsPaintOnlyUnderItsStencilPoints) {
  auto stencil = DrawNode::create();
  stencil->set_line_width(2);
  DrawNode* dabs = stencil.get();
  auto* clip = screen->add_child(ClippingNode::create(std::move(stencil)));
  clip->set_alpha_threshold(0);
  auto* paint = clip->add_child(Sprite::create("nail.png"));
  paint->set_position({300, 400});
  clip->set_content_size(paint->content_size());

  EXPECT_FALSE(clip->is_revealed({300, 400})) << "an empty stencil shows nothing";
  dabs->draw_point({300, 400}, 30, {255, 255, 255, 255});
  EXPECT_TRUE(clip->is_revealed({300, 400}));
  EXPECT_TRUE(clip->is_revealed({314, 386}));
  EXPECT_FALSE(clip->is_revealed({316, 400}));
  EXPECT_FALSE(clip->is_revealed({340, 400}));
  clip->set_inverted(true);
  EXPECT_FALSE(clip->is_revealed({300, 400}));
  EXPECT_TRUE(clip->is_revealed({340, 400}));
}

// The stencil sits under the clip's transform and its own.
TEST_F(LeafTest, ClipTestsItsStencilUnderBothTransforms) {
  auto stencil = DrawNode::create();
  stencil->set_position({10, 0});
  stencil->draw_point({0, 10}, 10, {255, 255, 255, 255});  // stencil space -5..5 x 5..15
  auto* holder = screen->add_child(std::make_unique<Node>());
  holder->set_position({100, 0});
  auto* clip = holder->add_child(ClippingNode::create(std::move(stencil)));
  clip->set_scale(2);
  // Clip space 5..15 x 5..15; world 110..130 x 10..30.
  EXPECT_TRUE(clip->is_revealed({120, 20}));
  EXPECT_TRUE(clip->is_revealed({130, 30}));
  EXPECT_FALSE(clip->is_revealed({108, 20}));
  EXPECT_FALSE(clip->is_revealed({132, 20}));
  EXPECT_FALSE(clip->is_revealed({120, 32}));
  clip->stencil()->set_visible(false);
  EXPECT_FALSE(clip->is_revealed({120, 20})) << "a hidden stencil draws nothing";
}

TEST_F(LeafTest, SpriteStencilRevealsItsBox) {
  auto* clip = screen->add_child(ClippingNode::create(Sprite::create("nail.png")));
  clip->stencil()->set_position({100, 100});  // box 60..140 x 40..160
  EXPECT_TRUE(clip->is_revealed({60, 160}));
  EXPECT_FALSE(clip->is_revealed({59, 100}));
  EXPECT_FALSE(ClippingNode().is_revealed({0, 0})) << "no stencil, nothing shows";
}

// ---- particle definitions ------------------------------------------------------

// Integers, reals and numbers written as strings all read; negative
// integers keep their sign; colours map 0..1 onto 0..255.
TEST_F(LeafTest, ParticleDefinitionFileIsParsed) {
  const ParticleDefinition d = load_particle_definition("burst.plist");
  EXPECT_EQ(d.max_particles, 250);
  EXPECT_FLOAT_EQ(d.duration, 1);
  EXPECT_FLOAT_EQ(d.lifespan, 0.5f);
  EXPECT_FLOAT_EQ(d.lifespan_variance, 0.25f);
  EXPECT_FLOAT_EQ(d.angle, 270);
  EXPECT_FLOAT_EQ(d.angle_variance, 45);
  EXPECT_FLOAT_EQ(d.speed, 320.5f);
  EXPECT_FLOAT_EQ(d.gravity_x, -40);
  EXPECT_FLOAT_EQ(d.gravity_y, -600);
  EXPECT_FLOAT_EQ(d.source_variance_x, 384);
  EXPECT_FLOAT_EQ(d.start_size, 24);
  EXPECT_EQ(d.start_color, (Color4{255, 128, 0, 255}));
  EXPECT_EQ(d.finish_color.a, 0);
  EXPECT_EQ(d.texture, "paper piece.png");
  EXPECT_TRUE(h.asset_warnings().empty());
}

// A broken, wrong-shaped or missing file gives the default emitter and one
// warning naming it, however often it is loaded.
TEST_F(LeafTest, BadDefinitionFallsBackToTheDefaultEmitterWithOneWarning) {
  const ParticleDefinition fallback;
  for (const char* file : {"broken.plist", "not_a_dict.plist", "missing.plist"}) {
    SCOPED_TRACE(file);
    for (int i = 0; i < 2; ++i) {
      auto system = ParticleSystem::create(file);
      EXPECT_EQ(system->definition().max_particles, fallback.max_particles);
      EXPECT_FLOAT_EQ(system->duration(), fallback.duration);
      EXPECT_FLOAT_EQ(system->definition().lifespan, fallback.lifespan);
    }
    EXPECT_EQ(warnings_naming(file), 1);
  }
}

// The shipped default definition must itself load cleanly.
TEST_F(LeafTest, ShippedDefaultDefinitionMatchesTheBuiltInEmitter) {
  Assets::instance().set_folder(original_folder);
  const ParticleDefinition shipped = load_particle_definition("default.plist");
  const ParticleDefinition built_in;
  EXPECT_TRUE(h.asset_warnings().empty());
  EXPECT_EQ(shipped.max_particles, built_in.max_particles);
  EXPECT_FLOAT_EQ(shipped.duration, built_in.duration);
  EXPECT_FLOAT_EQ(shipped.lifespan, built_in.lifespan);
  EXPECT_FLOAT_EQ(shipped.speed, built_in.speed);
  EXPECT_EQ(shipped.finish_color, built_in.finish_color);
}

// ---- particle systems on stage --------------------------------------------------

// The spa bursts: a 1 s burst stops emitting after 1 s, is finished once
// its longest particle life (0.5 + 0.25 s) has passed, and stays put.
TEST_F(LeafTest, OneSecondBurstFinishesAndStaysInItsParent) {
  auto* burst = screen->add_child(ParticleSystem::create("burst.plist"), 100);
  burst->set_duration(1);
  EXPECT_EQ(burst->anchor(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(burst->position_variance(), (Vec2{384, 0}));
  h.advance(1 - 2 * harness::kFrameSlack);
  EXPECT_TRUE(burst->is_emitting());
  h.advance(3 * harness::kFrameSlack);
  EXPECT_FALSE(burst->is_emitting());
  EXPECT_FALSE(burst->is_finished());
  h.advance(0.75 - 3 * harness::kFrameSlack);
  EXPECT_FALSE(burst->is_finished());
  h.advance(2 * harness::kFrameSlack);
  EXPECT_TRUE(burst->is_finished());
  h.advance(1);
  EXPECT_EQ(burst->parent(), screen);
  EXPECT_FALSE(burst->is_removed());
}

TEST_F(LeafTest, AutoRemovingBurstLeavesOnceFinished) {
  auto* burst = screen->add_child(ParticleSystem::create("burst.plist"));
  burst->set_auto_remove(true);
  Handle<ParticleSystem> handle(burst);
  h.advance(1.75 - 2 * harness::kFrameSlack);
  EXPECT_TRUE(handle);
  h.advance(3 * harness::kFrameSlack);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(screen->children().empty());
}

// A burst that removes itself takes the systems under it off stage in the
// same pass: they are stepped no more, and the ones after it still are.
TEST_F(LeafTest, SystemsTakenOffStageMidPassAreNotStepped) {
  auto* burst = screen->add_child(ParticleSystem::create("burst.plist"));
  burst->set_auto_remove(true);  // 1 s of emission, 0.75 s of life: gone on frame 105
  auto* inner = burst->add_child(ParticleSystem::create("burst.plist"));
  inner->set_duration(-1);
  auto* after = screen->add_child(ParticleSystem::create("burst.plist"));
  after->set_duration(-1);
  // Timers run after the particles and before the removed go, so this reads
  // the inner system's clock on its last frame too.
  Handle<ParticleSystem> inner_handle(inner);
  double inner_seconds = 0;
  screen->schedule("peek", [&](float) {
    if (inner_handle) inner_seconds = inner_handle->elapsed_seconds();
  }, TimerOptions{});  // every frame
  h.advance_frames(120);
  EXPECT_FALSE(inner_handle);
  EXPECT_EQ(inner_seconds, 104.0 / 60) << "stepped in the pass that took it off stage";
  EXPECT_EQ(after->elapsed_seconds(), 2);
}

// Emission time starts on stage, freezes with the stage, runs while hidden,
// and a new duration is judged against the time already counted.
TEST_F(LeafTest, EmissionClockAndDurationChanges) {
  auto system = ParticleSystem::create("burst.plist");
  system->set_duration(-1);
  h.advance(1);
  EXPECT_EQ(system->elapsed_seconds(), 0) << "counted before it was on stage";
  auto* endless = screen->add_child(std::move(system));
  endless->set_visible(false);
  h.advance(2);
  EXPECT_NEAR(endless->elapsed_seconds(), 2, harness::kFrameSlack);
  EXPECT_TRUE(endless->is_emitting());
  h.stage().pause();
  h.advance(1);
  EXPECT_NEAR(endless->elapsed_seconds(), 2, harness::kFrameSlack);
  h.stage().resume();

  endless->set_duration(0.1f);
  EXPECT_FALSE(endless->is_emitting()) << "a short duration stops a long run at once";
  h.advance(0.75 + harness::kFrameSlack);
  EXPECT_TRUE(endless->is_finished());
  endless->set_duration(-1);
  EXPECT_TRUE(endless->is_emitting());
  EXPECT_FALSE(endless->is_finished());
}

TEST_F(LeafTest, StopAndResetSystem) {
  auto* system = screen->add_child(ParticleSystem::create("burst.plist"));
  system->set_duration(-1);
  h.advance(0.5);
  system->stop_system();
  EXPECT_FALSE(system->is_emitting());
  h.advance(0.75 + harness::kFrameSlack);
  EXPECT_TRUE(system->is_finished());
  system->reset_system();
  EXPECT_TRUE(system->is_emitting());
  EXPECT_EQ(system->elapsed_seconds(), 0);
}
