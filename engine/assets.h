// The asset catalogue: the stand-in for the app package.
//
// A picture's size comes from, in order: a real PNG under the asset folder
// (its own size; a file that cannot be used warns once); its placeholder row in "pictures.tsv"
// (name, width, height); else 64 × 64 and one warning naming the file. Sounds, particle definitions
// and fonts fall back the same way (silence, a default emitter, the substitute font) with one
// warning each. A missing asset folder is one warning naming it, in place of one for each name.
// Nothing missing is fatal.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Assets {
 public:
  // The process-wide catalogue.
  static Assets& instance();

  // Folder with real files and "pictures.tsv"; default: $SALON_ASSETS, else
  // the source tree's assets/ folder baked in at build time.
  void set_folder(const std::string& folder);
  const std::string& folder() const { return folder_; }
  // Reads "pictures.tsv" again (also done lazily on first use).
  void reload();

  // A real file's size when it is a whole PNG of 1 to 16,384 pixels a side;
  // else the catalogue size (warning once when a file is there but unusable).
  Size picture_size(const std::string& name);
  // Full path of the real file to draw for picture `name`: nothing when
  // there is none or picture_size found it unusable (placeholder art then).
  std::optional<std::string> picture_file(const std::string& name);
  // Full path of a real file for `name`, if one exists (after mapping).
  std::optional<std::string> find_file(const std::string& name);
  // Checks a sound, particle definition or font exists; warns once if not.
  bool has_sound(const std::string& name);
  bool has_file_or_warn(const std::string& name, const char* what);

  // Maps a lookup name (e.g. one holding a control character) to a file.
  void map_name(const std::string& lookup, const std::string& file_name);

  // Placeholder sizes loaded from the table (read-only view for hosts).
  const std::map<std::string, Size>& placeholders();
  // The marks of a picture's row: its fourth column, words separated by
  // commas ("overlay,frame"); empty when it has none. Headless nothing reads them.
  std::string picture_marks(const std::string& name);

  // Called with each warning text (once per missing name); default: log.
  void set_warning_sink(std::function<void(const std::string&)> sink) {
    warning_sink_ = std::move(sink);
  }
  // Forget which names were already warned about (tests).
  void reset_warnings() { warned_.clear(); }
  // Warns once per key through the same sink (a file that exists but is
  // broken, say).
  void warn_once(const std::string& key, const std::string& text);

 private:
  Assets();
  void ensure_loaded();
  std::string resolve(const std::string& name) const;

  std::string folder_;
  bool loaded_ = false;
  bool folder_missing_ = false;  // the folder itself is not there
  std::map<std::string, Size> placeholders_;
  std::map<std::string, std::string> marks_;
  std::map<std::string, Size> file_sizes_;
  std::set<std::string> unusable_files_;  // picture files that exist but cannot be used
  std::map<std::string, std::string> mapped_;
  std::set<std::string> warned_;
  std::function<void(const std::string&)> warning_sink_;
};

}  // namespace engine
