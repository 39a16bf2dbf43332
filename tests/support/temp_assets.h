// A throw-away asset folder with the few real files a test writes into it;
// the catalogue goes back to its own folder afterwards. One folder per
// process: CTest runs the cases of one program side by side.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets.h"

class TempAssets {
 public:
  explicit TempAssets(const std::string& name)
      : previous_(engine::Assets::instance().folder()),
        dir_(std::filesystem::path(::testing::TempDir()) / ("salon_assets_" + name + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "pictures.tsv") << "# name\twidth\theight\n";
    engine::Assets::instance().set_folder(dir_.string());
  }
  ~TempAssets() {
    engine::Assets::instance().set_folder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  const std::filesystem::path& dir() const { return dir_; }

  void write(const std::string& file, const std::string& bytes) {
    std::ofstream(dir_ / file, std::ios::binary) << bytes;
  }

  // A mono 16-bit WAV of `seconds` of a quiet tone.
  void write_wav(const std::string& file, double seconds) {
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
    std::string b;
    auto u32 = [&b](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&b](uint16_t v) { b.push_back(static_cast<char>(v)); b.push_back(static_cast<char>(v >> 8)); };
    b += "RIFF";
    u32(36 + samples * 2);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 300 : -300));
    write(file, b);
  }

 private:
  std::string previous_;
  std::filesystem::path dir_;
};
