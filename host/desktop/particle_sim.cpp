/*
 * Moves and ages particles on the CPU so that the window can draw them. Once a frame, step takes
 * the listed systems, picks up the state kept under each one's address, moves its particles, drops
 * the dead and lets emit add those now due. particles then lends a system's list out for drawing,
 * and particle_color gives the colour for an age. The map is rebuilt on each step, which is how
 * systems no longer listed disappear.
 */
#include "host/desktop/particle_sim.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

// For t in 0..1 the result lies between a and b and so fits a byte: 200 to 100 at 0.25 gives 175.
// particle_color clamps t to keep this true.
uint8_t mix(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

}  // namespace

engine::Color4 particle_color(const engine::ParticleDefinition& def, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {mix(def.start_color.r, def.finish_color.r, t), mix(def.start_color.g, def.finish_color.g, t),
          mix(def.start_color.b, def.finish_color.b, t), mix(def.start_color.a, def.finish_color.a, t)};
}

float ParticleSim::spread(float variance) {
  if (variance == 0) return 0;
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  return d(random_) * variance;
}

void ParticleSim::emit(const engine::ParticleSystem& system, Emitter& emitter) {
  const engine::ParticleDefinition& def = system.definition();
  Particle p{};
  const engine::Vec2 var = system.position_variance();
  const engine::Size size = system.content_size();
  const engine::Vec2 origin{system.anchor().x * size.width, system.anchor().y * size.height};
  // Braces evaluate left to right, so x takes its random number before y.
  engine::Vec2 local{origin.x + spread(var.x), origin.y + spread(var.y)};
  const float angle = (def.angle + spread(def.angle_variance)) * kPi / 180;
  const float speed = def.speed + spread(def.speed_variance);
  engine::Vec2 velocity{std::cos(angle) * speed, std::sin(angle) * speed};
  // A large variance can push the lifespan below zero; it is cut to 0 here and the particle is
  // dropped at the end.
  p.life_total = p.life = std::max(0.0f, def.lifespan + spread(def.lifespan_variance));
  p.size_start = std::max(0.0f, def.start_size + spread(def.start_size_variance));
  // A negative finish size means "keep the start size" in these definitions.
  p.size_end = def.finish_size < 0 ? p.size_start : def.finish_size;
  p.scale = 1;
  p.in_world = system.position_type() == engine::ParticleSystem::PositionType::free;
  if (p.in_world) {
    const engine::Affine w = system.node_to_world();
    local = w.apply(local);
    // Velocity takes the matrix without its translation, as it is a direction, not a place. The
    // scale below is the root of the area factor: a stretch of 2 by 8 gives 4.
    velocity = {w.a * velocity.x + w.c * velocity.y, w.b * velocity.x + w.d * velocity.y};
    p.scale = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
  }
  p.position = local;
  p.velocity = velocity;
  if (p.life > 0) emitter.particles.push_back(p);
}

void ParticleSim::step(const std::vector<engine::ParticleSystem*>& systems, double seconds) {
  std::map<const engine::ParticleSystem*, Emitter> kept;
  const float dt = static_cast<float>(seconds);
  for (engine::ParticleSystem* system : systems) {
    Emitter emitter;
    if (auto it = emitters_.find(system); it != emitters_.end()) emitter = std::move(it->second);
    const engine::ParticleDefinition& def = system->definition();
    // A reset starts the system's clock again and clears the sky.
    if (system->elapsed_seconds() < emitter.last_elapsed) emitter = Emitter{};
    emitter.last_elapsed = system->elapsed_seconds();

    for (Particle& p : emitter.particles) {
      p.life -= dt;
      engine::Vec2 g{def.gravity_x, def.gravity_y};
      // Velocity changes before position, so gravity already acts on this frame's move.
      p.velocity = p.velocity + g * dt;
      p.position = p.position + p.velocity * dt;
    }
    // The dead go before the emission so that their places under max_particles are free in the
    // same frame.
    std::erase_if(emitter.particles, [](const Particle& p) { return p.life <= 0; });

    if (system->is_emitting() && def.max_particles > 0) {
      // Without a set rate, the one that keeps the system full is used: 100 particles living 2 s
      // make 50 a second.
      const double rate = def.emission_rate > 0 ? def.emission_rate
                          : def.lifespan > 0    ? def.max_particles / def.lifespan
                                                : 0;
      // The fraction is carried over: 50 a second at 1/60 s owes 0.83, so the first frame emits
      // none and the second emits one, with 0.67 left.
      emitter.pending += rate * seconds;
      while (emitter.pending >= 1) {
        emitter.pending -= 1;
        // A particle that falls due while the system is full is lost, not saved up, so no burst
        // follows when room appears.
        if (static_cast<int>(emitter.particles.size()) < def.max_particles) emit(*system, emitter);
      }
    } else {
      emitter.pending = 0;
    }
    kept[system] = std::move(emitter);
  }
  emitters_ = std::move(kept);
}

// The reference holds only until the next step, which replaces the lists.
const std::vector<Particle>& ParticleSim::particles(const engine::ParticleSystem* system) const {
  static const std::vector<Particle> none;
  auto it = emitters_.find(system);
  return it == emitters_.end() ? none : it->second.particles;
}

}  // namespace desktop
