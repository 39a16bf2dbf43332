// A long idle salon-run keeps no record of its own: the events stream out.
// One run of 10 seconds, then one of 10^6 seconds on the loading screen's
// idle (an ads call every second). Target: the long run's peak memory
// within a few MB of the short one's (counters in MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ostream>
#include <streambuf>

#include "host/headless/scenario.h"

namespace {

// Counts what is written and keeps none of it.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type ch) override { return ch; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

double peak_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB
}

void idle_run(const char* wait_line) {
  NullBuffer sink;
  std::ostream out(&sink);
  scenario::Runner runner(out, false);
  runner.run_line("launch");
  runner.run_line(wait_line);
}

}  // namespace

static void BM_IdleRunPeakMemory(benchmark::State& state) {
  double short_mb = 0, long_mb = 0;
  for (auto _ : state) {
    idle_run("wait 10");
    short_mb = peak_mb();
    idle_run("wait 1000000");
    long_mb = peak_mb();
  }
  state.counters["peak_10s_MB"] = short_mb;
  state.counters["peak_1e6s_MB"] = long_mb;
  state.counters["growth_MB"] = long_mb - short_mb;
}
BENCHMARK(BM_IdleRunPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
