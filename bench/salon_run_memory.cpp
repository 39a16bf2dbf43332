// A long salon-run keeps no record of its own: the events stream out, and
// the audio forgets each sound once it is over.
// Idle: one run of 10 seconds, then one of 10^6 seconds on the loading
// screen's idle (an ads call every second).
// Pop-ups: 4,000 then 40,000 cycles of Home and No on Hand_Treatment, two
// sounds a cycle.
// Target for both: the long run's peak memory within a few MB of the short
// one's (counters in MB).
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "bench/peak_memory.h"
#include "game/app/Scenes.h"
#include "host/headless/scenario.h"

namespace {

// Counts what is written and keeps none of it.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type ch) override { return ch; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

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

namespace {

void popup_cycles(int cycles) {
  NullBuffer sink;
  std::ostream out(&sink);
  scenario::Runner runner(out, false);
  runner.run_line("launch");
  scenes::go_to("Hand_Treatment");
  runner.run_line("wait 1");
  for (int i = 0; i < cycles; ++i) {
    runner.run_line("tap 61 940");  // Home: the pop-up opens with its sound
    runner.run_line("wait 0.1");
    runner.run_line("tap 636 80");  // No, with its own
    runner.run_line("wait 0.1");
  }
}

}  // namespace

static void BM_PopUpCyclesPeakMemory(benchmark::State& state) {
  double short_mb = 0, long_mb = 0;
  for (auto _ : state) {
    popup_cycles(4000);
    short_mb = peak_mb();
    popup_cycles(40000);
    long_mb = peak_mb();
  }
  state.counters["peak_4000_MB"] = short_mb;
  state.counters["peak_40000_MB"] = long_mb;
  state.counters["growth_MB"] = long_mb - short_mb;
}
BENCHMARK(BM_PopUpCyclesPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
