// The process-wide random source: a Mersenne Twister seeded from the OS,
// with a queue of scripted values in front of it for tests.
#include "engine/random.h"

#include <deque>
#include <random>

#include "engine/log.h"

namespace engine {
namespace {

struct Source {
  std::mt19937 generator{os_seed()};
  std::deque<uint32_t> scripted;

  static uint32_t os_seed() {
    try {
      std::random_device device;
      return device();
    } catch (...) {
      // No entropy source: still random-looking, just not unpredictable.
      log_warning("random", "no OS random device; using a fixed seed");
      return 5489u;
    }
  }
};

Source& source() {
  static Source s;
  return s;
}

}  // namespace

uint32_t random_u32() {
  Source& s = source();
  if (!s.scripted.empty()) {
    const uint32_t v = s.scripted.front();
    s.scripted.pop_front();
    return v;
  }
  return static_cast<uint32_t>(s.generator());
}

void script_random(const std::vector<uint32_t>& values) {
  Source& s = source();
  s.scripted.insert(s.scripted.end(), values.begin(), values.end());
}

void clear_scripted_random() { source().scripted.clear(); }

void seed_random(uint64_t seed) {
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  source().generator.seed(seq);
}

}  // namespace engine
