// A digest of everything the renderer reads from a scene, so the window can
// leave a still screen as it stands instead of drawing the same frame anew
// sixty times a second (which, on software GL, costs most of a core).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/node.h"
#include "host/desktop/particle_sim.h"

namespace desktop {

// The digest of `scene`'s drawn nodes (each one's place in the draw order,
// world transform, clips and stencils, colour, opacity and what it shows:
// picture, text, fill, drawn points). Nothing while a particle system under
// it emits or has particles in `particles`: they move on their own, so every
// frame is new.
std::optional<uint64_t> frame_fingerprint(engine::Node* scene, const ParticleSim& particles);

// Folds `bytes` into `digest` (FNV-1a), for what else a frame shows.
uint64_t fold_bytes(uint64_t digest, const void* bytes, size_t size);
template <typename T>
uint64_t fold(uint64_t digest, const T& value) {
  return fold_bytes(digest, &value, sizeof value);
}

}  // namespace desktop
