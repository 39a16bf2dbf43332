/*
 * Turns asset names into files, sizes and marks, and falls back with a warning when something is
 * absent or unusable. Lookups that need the table go through ensure_loaded, which reads it once
 * and drops the cached picture answers; set_folder and reload mark it stale. picture_size chooses
 * between the real file and the table and records files that failed the check, and picture_file
 * relies on that record, so the two agree. Names are mapped before they reach the disk, while
 * cached sizes and warnings are keyed by the name asked for.
 */
#include "engine/assets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>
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
// A side beyond this is no picture of this game, whatever the header says.
constexpr uint32_t kMaxPictureSide = 16384;

// Reflected CRC-32 as PNG uses it, one table step per byte; the register starts as all ones and is
// inverted at the end. The four bytes "IEND" alone give 0xae426082.
uint32_t crc32(const unsigned char* data, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// Reads a high-byte-first integer: 00 00 01 00 gives 256. The caller must have checked that four
// bytes are there.
uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A picture file's size, or why it cannot be used. A PNG is taken when its
// header gives a sane size and its chunks are whole (each checksum right,
// image data present, an end chunk), which is what a decoder needs; the
// desktop host decodes only what passes here, so both hosts agree.
struct PngCheck {
  std::optional<Size> size;
  std::string problem;
};

PngCheck check_png(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {std::nullopt, "cannot be read"};
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 33 bytes are the signature (8) plus a whole header chunk (4 length, 4 type, 13 data, 4
  // checksum), so the fixed offsets read below are in range.
  if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin())) return {std::nullopt, "not a PNG"};
  if (be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0)
    return {std::nullopt, "no PNG header"};
  const uint32_t w = be32(&b[16]), h = be32(&b[20]);
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide)
    return {std::nullopt, "its header gives " + std::to_string(w) + " x " + std::to_string(h)};
  bool has_data = false;
  // Walks chunk by chunk from just after the signature. `at` cannot pass the end of the buffer,
  // because a chunk that does not fit is refused first; the unsigned subtractions therefore cannot
  // wrap. A 13-byte header chunk moves it from 8 to 33.
  for (size_t at = 8;;) {
    if (b.size() - at < 12) return {std::nullopt, "it is cut short"};
    const uint32_t length = be32(&b[at]);
    if (length > b.size() - at - 12) return {std::nullopt, "it is cut short"};
    const unsigned char* type = &b[at + 4];
    // The checksum covers the type and the data but not the length field, hence length + 4 bytes
    // from `type`.
    if (crc32(type, length + 4) != be32(type + 4 + length))
      return {std::nullopt, "a checksum is wrong"};
    if (std::memcmp(type, "IDAT", 4) == 0) has_data = true;
    // The walk ends at the end chunk, so bytes after it are ignored.
    if (std::memcmp(type, "IEND", 4) == 0) break;
    at += 12 + length;
  }
  if (!has_data) return {std::nullopt, "it holds no image data"};
  return {Size{static_cast<float>(w), static_cast<float>(h)}, {}};
}

// A width or height column: a finite number of 0 or more, nothing after it
// but blanks. A typo such as "1o0" must not pass as 1, nor "nan" as a size.
std::optional<float> size_field(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // An unmoved `end` means no number was read, as with an empty column. A number too large for a
  // float, such as 1e99, comes back as infinity and is refused here too.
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
  // A variable that is set but empty counts as unset.
  folder_ = (env && *env) ? env : SALON_ASSET_DIR;
}

void Assets::set_folder(const std::string& folder) {
  folder_ = folder;
  // Only marks the table stale; the old sizes go at the next ensure_loaded. Name mappings and the
  // record of warnings already given survive the change.
  loaded_ = false;
}

void Assets::reload() {
  loaded_ = false;
  ensure_loaded();
}

void Assets::ensure_loaded() {
  if (loaded_) return;
  // Set before the work, so a missing folder or table also counts as loaded and is not tried again
  // on each lookup.
  loaded_ = true;
  placeholders_.clear();
  marks_.clear();
  file_sizes_.clear();
  unusable_files_.clear();
  const std::string table = folder_ + "/pictures.tsv";
  std::error_code ec;
  // Without the folder every name would be missing: one line says why.
  folder_missing_ = !std::filesystem::is_directory(folder_, ec);
  if (folder_missing_) {
    warn_once("folder:" + folder_,
              "no asset folder at \"" + folder_ +
                  "\" (SALON_ASSETS, else the source tree's assets/): pictures are drawn "
                  "as 64 x 64 placeholders, sounds are silent, fonts and particles fall "
                  "back");
    return;
  }
  // A directory opens as a stream that reads nothing.
  if (std::filesystem::is_directory(table, ec)) {
    warn_once("pictures.tsv", "no placeholder table: " + table + " is a directory");
    return;
  }
  std::ifstream in(table);
  if (!in) {
    warn_once("pictures.tsv", "no placeholder table at " + table);
    return;
  }
  std::map<std::string, int> first_line;  // of each name, for repeats
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    // A file with CRLF line ends leaves the '\r' in the line, where size_field would refuse it as
    // part of the height.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Names may hold spaces, so only tabs separate the columns.
    const auto t1 = line.find('\t');
    // A missing first tab is passed on as npos, since npos + 1 would wrap to 0 and search from the
    // start.
    const auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) {
      warn_once("pictures.tsv:" + std::to_string(line_no),
                "pictures.tsv line " + std::to_string(line_no) + " is not name<TAB>width<TAB>height");
      continue;
    }
    // Marks after the height, if any, are for the hosts' placeholder art.
    const auto t3 = line.find('\t', t2 + 1);
    // For "a<TAB>10<TAB>20<TAB>x" the tabs are at 1, 4 and 7, so the width is two characters from
    // 2 and the height two from 5.
    const std::string w = line.substr(t1 + 1, t2 - t1 - 1);
    const std::string h = line.substr(t2 + 1, t3 == std::string::npos ? t3 : t3 - t2 - 1);
    const std::optional<float> width = size_field(w), height = size_field(h);
    if (!width || !height) {
      warn_once("pictures.tsv:" + std::to_string(line_no),
                "pictures.tsv line " + std::to_string(line_no) + " has no valid size");
      continue;
    }
    const std::string name = line.substr(0, t1);
    // emplace keeps the first line number, and only rows with a valid size get this far.
    if (auto [it, fresh] = first_line.emplace(name, line_no); !fresh)
      warn_once("pictures.tsv repeat:" + name,
                "pictures.tsv line " + std::to_string(line_no) + " gives \"" + name +
                    "\" again (first on line " + std::to_string(it->second) +
                    "): the later size is used");
    placeholders_[name] = {*width, *height};
    if (t3 == std::string::npos) {
      // A repeated row replaces the earlier one whole: without this its size would be joined to
      // the old row's marks.
      marks_.erase(name);
    } else {
      const auto t4 = line.find('\t', t3 + 1);
      marks_[name] = line.substr(t3 + 1, t4 == std::string::npos ? t4 : t4 - t3 - 1);
    }
  }
  if (in.bad()) warn_once("pictures.tsv read", "cannot read " + table + " to its end");
}

// Maps one step only; the result is not looked up again.
std::string Assets::resolve(const std::string& name) const {
  auto it = mapped_.find(name);
  return it == mapped_.end() ? name : it->second;
}

void Assets::map_name(const std::string& lookup, const std::string& file_name) {
  mapped_[lookup] = file_name;
  // Forgets the answer for the old target, so the next picture_size judges the newly mapped file.
  file_sizes_.erase(lookup);
  unusable_files_.erase(lookup);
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
  // With no file the result has neither size nor problem, and the choice below moves on to the
  // table: first the mapped name's row, then the row of the name asked for.
  const PngCheck real = path ? check_png(*path) : PngCheck{};
  bool catalogued = true;
  if (real.size) {
    size = *real.size;
  } else if (auto it = placeholders_.find(resolve(name)); it != placeholders_.end()) {
    size = it->second;
  } else if (auto it2 = placeholders_.find(name); it2 != placeholders_.end()) {
    size = it2->second;
  } else {
    catalogued = false;
  }
  if (path && !real.size) {
    // A file that is there but cannot be used is not "missing": say why.
    unusable_files_.insert(name);
    char used[64];
    // A broken file with a 100 x 50 row reports "its catalogue size 100 x 50"; %g leaves out
    // trailing zeros.
    std::snprintf(used, sizeof used, "%g x %g", size.width, size.height);
    warn_once("picture:" + name, "unreadable picture \"" + name + "\" (" + real.problem +
                                     "): using " + (catalogued ? "its catalogue size " : "") + used);
  } else if (!path && !catalogued && !folder_missing_) {
    warn_once("picture:" + name, "missing picture \"" + name + "\": using 64 x 64");
  }
  // Fallback answers are cached as well, so each file is read and checked once per load or
  // mapping.
  file_sizes_[name] = size;
  return size;
}

std::optional<std::string> Assets::picture_file(const std::string& name) {
  // Called for its side effect: it fills unusable_files_, which the next line depends on.
  picture_size(name);
  if (unusable_files_.contains(name)) return std::nullopt;
  return find_file(name);
}

bool Assets::has_file_or_warn(const std::string& name, const char* what) {
  if (find_file(name)) return true;
  // find_file does not load the table, so folder_missing_ is only meaningful after this call.
  ensure_loaded();
  if (folder_missing_) return false;  // said once for the folder
  // The kind is part of the key, so one name can warn once as a sound and once as another kind.
  warn_once(std::string(what) + ":" + name,
            "missing " + std::string(what) + " \"" + name + "\": using the fallback");
  return false;
}

bool Assets::has_sound(const std::string& name) { return has_file_or_warn(name, "sound"); }

const std::map<std::string, Size>& Assets::placeholders() {
  ensure_loaded();
  return placeholders_;
}

std::string Assets::picture_marks(const std::string& name) {
  ensure_loaded();
  // The mapped name's row comes before the name's own, in the same order as picture_size uses.
  if (auto it = marks_.find(resolve(name)); it != marks_.end()) return it->second;
  if (auto it = marks_.find(name); it != marks_.end()) return it->second;
  return {};
}

void Assets::warn_once(const std::string& key, const std::string& text) {
  // The key is recorded before the sink runs, so a sink that warns again with the same key does
  // not recurse.
  if (!warned_.insert(key).second) return;
  if (warning_sink_) {
    warning_sink_(text);
  } else {
    log_warning("assets", text);
  }
}

}  // namespace engine
