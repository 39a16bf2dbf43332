// The bytes of a small real sound file, for tests and benchmarks that need
// one on disk: no gtest here, so a benchmark can use it too.
#pragma once

#include <cstdint>
#include <string>

// A mono 16-bit 22,050 Hz WAV of `seconds` of a quiet square wave.
inline std::string wav_bytes(double seconds) {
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
  return b;
}
