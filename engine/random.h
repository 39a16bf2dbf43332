// The process-wide uniform 32-bit random source, in place of the system's.
// Seeded from the OS by default; tests script the next values.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Next value: a scripted one while any are queued, else the generator's.
uint32_t random_u32();
// Queues values that the next random_u32 calls return, in order.
void script_random(const std::vector<uint32_t>& values);
void clear_scripted_random();
// Reseeds the generator (deterministic runs).
void seed_random(uint64_t seed);

}  // namespace engine
