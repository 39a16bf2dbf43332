// The window leaves a frame on screen while its fingerprint stands: any
// change the renderer would show must change it, or the player sees a
// stale picture.
#include "host/desktop/frame_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/leaf.h"
#include "engine/stage.h"
#include "host/headless/harness.h"

namespace {

using engine::Node;
using engine::Sprite;

// One node of each kind the renderer draws, a clip with a stencil among them.
struct Scene {
  // Owns the whole tree. The raw pointers below borrow from it and are good only while this scene
  // lives and their nodes stay in it.
  std::unique_ptr<engine::Scene> owner = engine::Scene::create();
  Node* group;
  Sprite* sprite;
  engine::ImageButton* button;
  engine::ProgressBar* bar;
  engine::Label* label;
  engine::DrawNode* drawing;
  engine::ClippingNode* clip;
  // Held by the clip as its mask and not added as a child, so a walk over children alone does not
  // reach it.
  Sprite* stencil;
  Sprite* clipped;

  Scene() {
    group = owner->add_child(std::make_unique<Node>());
    sprite = group->add_child(Sprite::create("a.png"));
    button = group->add_child(std::make_unique<engine::ImageButton>("b.png", "b_down.png"));
    bar = group->add_child(engine::ProgressBar::create("bar.png"));
    // Set to a known value so that the case that moves it to 41 is a real change, and a small one.
    bar->set_percentage(40);
    label = group->add_child(engine::Label::create("text", "arial.ttf", 20));
    drawing = group->add_child(engine::DrawNode::create());
    // Gives the clearing case something to remove.
    drawing->draw_dot({10, 10}, 5, {255, 0, 0, 255});
    auto stencil_owner = Sprite::create("mask.png");
    // Taken before the move below, which leaves stencil_owner null.
    stencil = stencil_owner.get();
    clip = owner->add_child(engine::ClippingNode::create(std::move(stencil_owner)));
    clipped = clip->add_child(Sprite::create("under_mask.png"));
  }
};

// Each case takes the fingerprint twice on an untouched scene, makes one change and takes it
// again. A new property that the renderer shows needs a case of its own here.
TEST(FrameFingerprintTest, EveryChangeTheRendererShowsChangesIt) {
  // Declared ahead of the scenes, so it outlives each one built in the loop.
  harness::Harness h;
  const desktop::ParticleSim particles;
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
  } cases[] = {
      {"a sprite moves",
       [](Scene& s) {
         s.sprite->set_position({1, 0});
       }},
      {"its parent moves",
       [](Scene& s) {
         // The sprite's own position stays as it was; only its place in the window shifts, so the
         // fingerprint has to take in what a node inherits from its parents.
         s.group->set_position({0, 1});
       }},
      {"turns", [](Scene& s) { s.sprite->set_rotation(5); }},
      {"scales", [](Scene& s) { s.sprite->set_scale(1.5f); }},
      {"fades", [](Scene& s) { s.sprite->set_opacity(128); }},
      {"is tinted", [](Scene& s) { s.sprite->set_color(255, 0, 0); }},
      {"swaps its picture", [](Scene& s) { s.sprite->set_picture("b.png"); }},
      {"flips", [](Scene& s) { s.sprite->set_flipped_x(true); }},
      {"hides", [](Scene& s) { s.sprite->set_visible(false); }},
      {"goes on top", [](Scene& s) { s.sprite->set_global_z(3); }},
      {"a node is added", [](Scene& s) { s.group->add_child(Sprite::create("c.png")); }},
      {"a button is disabled", [](Scene& s) { s.button->set_enabled(false); }},
      {"a bar fills", [](Scene& s) { s.bar->set_percentage(41); }},
      {"a label's text", [](Scene& s) { s.label->set_text("other"); }},
      {"a label's alignment", [](Scene& s) { s.label->set_alignment(engine::Label::Align::left); }},
      {"a dot is drawn",
       [](Scene& s) {
         // Same radius and colour as the dot already there, ten units to the right.
         s.drawing->draw_dot({20, 10}, 5, {255, 0, 0, 255});
       }},
      {"the drawing is cleared", [](Scene& s) { s.drawing->clear(); }},
      {"the stencil moves",
       [](Scene& s) {
         s.stencil->set_position({4, 4});
       }},
      {"the clip inverts", [](Scene& s) { s.clip->set_inverted(true); }},
      {"the clip's threshold", [](Scene& s) { s.clip->set_alpha_threshold(0.5f); }},
      {"a clipped sprite moves",
       [](Scene& s) {
         s.clipped->set_position({2, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so changes do not pile up and one case cannot hide another's
    // failure.
    Scene s;
    const auto before = desktop::frame_fingerprint(s.owner.get(), particles);
    // Must hold before the comparisons: two absent fingerprints would compare equal and the
    // unchanged check would pass on nothing.
    ASSERT_TRUE(before);
    // Without this, a fingerprint that differed on every call would pass the check after the
    // change for the wrong reason.
    EXPECT_EQ(desktop::frame_fingerprint(s.owner.get(), particles), before) << "unchanged";
    c.change(s);
    EXPECT_NE(desktop::frame_fingerprint(s.owner.get(), particles), before);
  }
}

// Particles move on their own, so a screen with them is drawn every frame;
// a system that has stopped and emptied draws nothing and holds nothing up.
TEST(FrameFingerprintTest, MovingParticlesMakeEveryFrameNew) {
  // The result goes from absent to present on one scene: absent while a system runs, which means
  // the frame must be drawn, and present again once it has stopped with no particles left.
  harness::Harness h;
  desktop::ParticleSim particles;
  Scene s;
  auto* system = s.group->add_child(engine::ParticleSystem::create("sparkle.plist"));
  system->set_visible(false);  // hidden systems move too
  EXPECT_FALSE(desktop::frame_fingerprint(s.owner.get(), particles));
  // The simulation is never advanced in this test, so it holds no particles for this system and
  // stopping it is enough to bring the fingerprint back.
  system->stop_system();
  EXPECT_TRUE(desktop::frame_fingerprint(s.owner.get(), particles));
}

}  // namespace
