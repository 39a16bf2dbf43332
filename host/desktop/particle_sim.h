// The particles themselves: the engine keeps only each system's emitter
// clock (is it emitting, where is it, how are particles placed), and the
// desktop host moves and draws the particles from the system's definition.
//
// Free particles are kept in world units and stay where they were emitted;
// relative and grouped ones are kept in the system's node space and move
// with it. The host's own random source is used so that drawing never
// changes the game's random numbers.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/leaf.h"

namespace desktop {

struct Particle {
  engine::Vec2 position;  // world units (free) or node space (relative, grouped)
  engine::Vec2 velocity;  // units per second, same space
  float size_start, size_end;  // units
  float scale;                 // world scale of the emitter at emission (free only)
  float life, life_total;      // seconds left, seconds in all
  bool in_world;
};

class ParticleSim {
 public:
  // Advances every system in `systems` by one frame of `seconds`; systems no
  // longer listed are forgotten. Call once per stepped, unpaused frame.
  void step(const std::vector<engine::ParticleSystem*>& systems, double seconds);
  // Live particles of `system` (empty when unknown).
  const std::vector<Particle>& particles(const engine::ParticleSystem* system) const;

 private:
  struct Emitter {
    std::vector<Particle> particles;
    double pending = 0;      // fractional particles owed
    double last_elapsed = 0;  // to notice a reset
  };
  void emit(const engine::ParticleSystem& system, Emitter& emitter);
  float spread(float variance);  // uniform in [-variance, variance]

  std::map<const engine::ParticleSystem*, Emitter> emitters_;
  std::minstd_rand random_{20260101u};
};

// Colour of a particle `t` (0 new .. 1 dead) through its life.
engine::Color4 particle_color(const engine::ParticleDefinition& def, float t);

}  // namespace desktop
