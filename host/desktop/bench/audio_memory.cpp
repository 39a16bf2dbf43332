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
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets.h"
#include "host/desktop/sdl_audio.h"

namespace {

double peak_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB
}

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void write_wav(const std::filesystem::path& path, double seconds) {
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
  std::string b;
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&b](uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  u32(36 + samples * 2);
  b += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 300 : -300));
  std::ofstream(path, std::ios::binary) << b;
}

void use_bench_sounds() {
  const auto dir = std::filesystem::temp_directory_path() / "salon_bench_audio";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "pictures.tsv") << "# name\twidth\theight\n";
  write_wav(dir / "tap.wav", 0.02);
  write_wav(dir / "loop.wav", 0.5);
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
