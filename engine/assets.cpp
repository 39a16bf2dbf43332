#include "engine/assets.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

#ifndef SALON_ASSET_DIR
#define SALON_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

constexpr Size kFallbackPictureSize{64, 64};

// Width and height from a PNG's header; nothing for other files.
std::optional<Size> png_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (h[i] != sig[i]) return std::nullopt;
  auto be32 = [&](int o) {
    return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) |
           uint32_t(h[o + 3]);
  };
  return Size{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

// A width or height column: a finite number of 0 or more, nothing after it
// but blanks. A typo such as "1o0" must not pass as 1, nor "nan" as a size.
std::optional<float> size_field(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(v) || v < 0) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  return v;
}

}  // namespace

Assets& Assets::instance() {
  static Assets assets;
  return assets;
}

Assets::Assets() {
  const char* env = std::getenv("SALON_ASSETS");
  folder_ = (env && *env) ? env : SALON_ASSET_DIR;
}

void Assets::set_folder(const std::string& folder) {
  folder_ = folder;
  loaded_ = false;
}

void Assets::reload() {
  loaded_ = false;
  ensure_loaded();
}

void Assets::ensure_loaded() {
  if (loaded_) return;
  loaded_ = true;
  placeholders_.clear();
  file_sizes_.clear();
  std::ifstream in(folder_ + "/pictures.tsv");
  if (!in) {
    warn_once("pictures.tsv", "no placeholder table at " + folder_ + "/pictures.tsv");
    return;
  }
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Names may hold spaces, so only tabs separate the columns.
    const auto t1 = line.find('\t');
    const auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) {
      warn_once("pictures.tsv:" + std::to_string(line_no),
                "pictures.tsv line " + std::to_string(line_no) + " is not name<TAB>width<TAB>height");
      continue;
    }
    // Columns after the height, if any, are left to other readers.
    const auto t3 = line.find('\t', t2 + 1);
    const std::string w = line.substr(t1 + 1, t2 - t1 - 1);
    const std::string h = line.substr(t2 + 1, t3 == std::string::npos ? t3 : t3 - t2 - 1);
    const std::optional<float> width = size_field(w), height = size_field(h);
    if (!width || !height) {
      warn_once("pictures.tsv:" + std::to_string(line_no),
                "pictures.tsv line " + std::to_string(line_no) + " has no valid size");
      continue;
    }
    placeholders_[line.substr(0, t1)] = {*width, *height};
  }
}

std::string Assets::resolve(const std::string& name) const {
  auto it = mapped_.find(name);
  return it == mapped_.end() ? name : it->second;
}

void Assets::map_name(const std::string& lookup, const std::string& file_name) {
  mapped_[lookup] = file_name;
  file_sizes_.erase(lookup);
}

std::optional<std::string> Assets::find_file(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  const std::string path = folder_ + "/" + resolve(name);
  if (std::filesystem::is_regular_file(path, ec)) return path;
  return std::nullopt;
}

Size Assets::picture_size(const std::string& name) {
  ensure_loaded();
  if (auto it = file_sizes_.find(name); it != file_sizes_.end()) return it->second;
  Size size = kFallbackPictureSize;
  const std::optional<std::string> path = find_file(name);
  const std::optional<Size> real = path ? png_size(*path) : std::nullopt;
  if (real) {
    size = *real;
  } else if (auto it = placeholders_.find(resolve(name)); it != placeholders_.end()) {
    size = it->second;
  } else if (auto it2 = placeholders_.find(name); it2 != placeholders_.end()) {
    size = it2->second;
  } else {
    // A file that is there but no PNG is not "missing": say which it is.
    warn_once("picture:" + name, std::string(path ? "unreadable" : "missing") + " picture \"" +
                                     name + "\": using 64 x 64");
  }
  file_sizes_[name] = size;
  return size;
}

bool Assets::has_file_or_warn(const std::string& name, const char* what) {
  if (find_file(name)) return true;
  warn_once(std::string(what) + ":" + name,
            "missing " + std::string(what) + " \"" + name + "\": using the fallback");
  return false;
}

bool Assets::has_sound(const std::string& name) { return has_file_or_warn(name, "sound"); }

const std::map<std::string, Size>& Assets::placeholders() {
  ensure_loaded();
  return placeholders_;
}

void Assets::warn_once(const std::string& key, const std::string& text) {
  if (!warned_.insert(key).second) return;
  if (warning_sink_) {
    warning_sink_(text);
  } else {
    log_warning("assets", text);
  }
}

}  // namespace engine
