// The host's particles follow their system: free ones stay where they were
// emitted, relative ones move with the emitter, and they stop and die out
// with the system's own emitter clock.
#include "host/desktop/particle_sim.h"

#include <gtest/gtest.h>

#include "engine/stage.h"
#include "host/desktop/draw_list.h"
#include "host/headless/harness.h"
#include "tests/support/temp_assets.h"

namespace {

// One particle is emitted every 0.1 s and lives 1 s, so the pool of ten fills in about a second.
// It rises straight up, which keeps its x at the place it was emitted.
constexpr const char* kDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>10</integer>
<key>duration</key><real>-1</real>
<key>particleLifespan</key><real>1</real>
<key>angle</key><real>90</real>
<key>speed</key><real>60</real>
<key>emissionRate</key><real>10</real>
<key>startParticleSize</key><real>8</real>
</dict></plist>
)";

class ParticleSimTest : public ::testing::Test {
 protected:
  ParticleSimTest() { assets_.write("rise.plist", kDefinition); }

  // The first call creates the scene and hands it to the stage; later calls add to the same scene.
  // Both scene_ and the returned pointer are only borrowed, since the stage owns the scene and the
  // scene its children.
  engine::ParticleSystem* add_system(engine::Vec2 at, engine::ParticleSystem::PositionType type) {
    if (!scene_) {
      auto owner = engine::Scene::create();
      scene_ = owner.get();
      h_.stage().run_with_scene(std::move(owner));
    }
    auto* p = scene_->add_child(engine::ParticleSystem::create("rise.plist"));
    p->set_position(at);
    p->set_position_type(type);
    return p;
  }

  // Rounds to whole frames, so 1.0 / 60 is exactly one. The engine advances before the particles,
  // which then step by the same 1/60 s with the emitter already moved on. Needs an earlier
  // add_system, as scene_ is null until then.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      h_.advance_frames(1);
      sim_.step(desktop::particle_systems(scene_), 1.0 / 60);
    }
  }

  TempAssets assets_{"particles"};
  harness::Harness h_;
  engine::Scene* scene_ = nullptr;
  desktop::ParticleSim sim_;
};

TEST_F(ParticleSimTest, FreeParticlesStayRelativeOnesFollowTheEmitter) {
  using Type = engine::ParticleSystem::PositionType;
  auto* free_system = add_system({100, 100}, Type::free);
  auto* relative_system = add_system({100, 100}, Type::relative);
  run(0.5);
  // Half a second at ten a second emits about five; four allows for one falling on the boundary.
  ASSERT_GE(sim_.particles(free_system).size(), 4u);
  ASSERT_EQ(sim_.particles(relative_system).size(), sim_.particles(free_system).size());

  free_system->set_position({400, 100});
  relative_system->set_position({400, 100});
  run(1.0 / 60);
  for (const auto& p : sim_.particles(free_system)) {
    // Age is total life less what remains. Only one frame, about 0.017 s, has passed since the
    // move, so 0.1 s leaves out every newer particle and still keeps older ones to check.
    if (p.life_total - p.life < 0.1f) continue;  // emitted after the move
    EXPECT_NEAR(p.position.x, 100, 0.01);
    EXPECT_GT(p.position.y, 100);  // rising at the definition's angle
  }
  for (const auto& p : sim_.particles(relative_system)) {
    // Relative particles are stored in the system's own space, so their world x follows the
    // emitter to 400.
    EXPECT_NEAR(relative_system->to_world_space(p.position).x, 400, 0.01);
  }
}

TEST_F(ParticleSimTest, StoppedSystemsDieOutAndResetClearsThem) {
  auto* system = add_system({100, 100}, engine::ParticleSystem::PositionType::grouped);
  run(3);
  // Ten a second living a second each: the pool of ten stays about full.
  EXPECT_GE(sim_.particles(system).size(), 9u);
  EXPECT_LE(sim_.particles(system).size(), 10u);

  system->stop_system();
  // Nothing new is emitted, so about half of the ten outlive this half second; 0.6 s more makes
  // 1.1 s, past the last one's 1 s life.
  run(0.5);
  EXPECT_GT(sim_.particles(system).size(), 0u);
  EXPECT_LT(sim_.particles(system).size(), 10u);
  run(0.6);
  EXPECT_TRUE(sim_.particles(system).empty());

  system->reset_system();
  run(0.2);
  // Emission starts again from an empty pool: 0.2 s at ten a second is about two.
  EXPECT_LE(sim_.particles(system).size(), 3u);
  const size_t before = sim_.particles(system).size();
  run(3);
  EXPECT_GT(sim_.particles(system).size(), before);

  system->set_visible(false);
  run(0.5);
  EXPECT_GE(sim_.particles(system).size(), 9u);  // hidden systems keep going
}

}  // namespace
