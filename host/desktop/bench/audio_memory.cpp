// A long session in the window keeps no record of sounds that are over.
// Cycles of two effects, as a pop-up's open and close: a short tap that runs
// out by itself (or finds every channel busy and is silent) and a loop that
// is stopped, on the SDL_mixer backend (the dummy driver when there is no
// sound device). 50,000 cycles, then 500,000 in a fresh backend.
// Target: the long run's peak memory within 1 MB of the short one's
// (counters in MB).
//
//   SDL_AUDIODRIVER=dummy bench_audio_memory
#define SDL_MAIN_HANDLED
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/peak_memory.h"
#include "engine/assets.h"
#include "host/desktop/sdl_audio.h"
#include "tests/support/wav.h"

namespace {

void use_bench_sounds() {
  const auto dir = std::filesystem::temp_directory_path() / "salon_bench_audio";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "pictures.tsv") << "# name\twidth\theight\n";
  std::ofstream(dir / "tap.wav", std::ios::binary) << wav_bytes(0.02);
  std::ofstream(dir / "loop.wav", std::ios::binary) << wav_bytes(0.5);
  engine::Assets::instance().set_folder(dir.string());
}

// False when not even the dummy driver opens.
bool cycles(int n) {
  desktop::SdlMixerAudio audio;
  if (!audio.has_mixer()) return false;
  for (int i = 0; i < n; ++i) {
    audio.play_effect("tap.wav", false, 1, 0, 1);
    audio.stop_effect(audio.play_effect("loop.wav", true, 1, 0, 1));
  }
  return true;
}

}  // namespace

static void BM_WindowAudioPeakMemory(benchmark::State& state) {
  use_bench_sounds();
  double short_mb = 0, long_mb = 0;
  for (auto _ : state) {
    if (!cycles(50000)) {
      state.SkipWithError("no audio driver opens, not even SDL's dummy one");
      return;
    }
    short_mb = peak_mb();
    cycles(500000);
    long_mb = peak_mb();
  }
  state.counters["peak_50000_MB"] = short_mb;
  state.counters["peak_500000_MB"] = long_mb;
  state.counters["growth_MB"] = long_mb - short_mb;
}
BENCHMARK(BM_WindowAudioPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
