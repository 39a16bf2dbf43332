// A throw-away asset folder with the few real files a test writes into it;
// the catalogue goes back to its own folder afterwards. One folder per
// process: CTest runs the cases of one program side by side.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets.h"
#include "tests/support/wav.h"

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
  void write_wav(const std::string& file, double seconds) { write(file, wav_bytes(seconds)); }

 private:
  std::string previous_;
  std::filesystem::path dir_;
};
