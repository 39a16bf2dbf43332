#include "host/desktop/placeholder.h"

#include <cmath>

#include "engine/assets.h"

namespace desktop {

Rgb placeholder_fill(const std::string& name) {
  // FNV-1a spreads similar names ("Tool_1.png", "Tool_2.png") over the wheel.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360);
  const float s = 0.35f + static_cast<float>((h >> 9) % 30) / 100.0f;
  const float v = 0.75f + static_cast<float>((h >> 17) % 20) / 100.0f;
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue / 60) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  auto byte = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
  return {byte(r), byte(g), byte(b)};
}

std::string without_frame_number(const std::string& name) {
  const auto dot = name.rfind('.');
  size_t end = dot == std::string::npos ? name.size() : dot, start = end;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  if (start == 0) return name;  // all digits: nothing would be left to tell it apart
  return name.substr(0, start) + name.substr(end);
}

namespace {

bool has_mark(const std::string& marks, const std::string& mark) {
  size_t from = 0;
  while (from <= marks.size()) {
    const auto comma = marks.find(',', from);
    const auto end = comma == std::string::npos ? marks.size() : comma;
    if (marks.compare(from, end - from, mark) == 0) return true;
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return false;
}

}  // namespace

PlaceholderLook placeholder_look(const std::string& name) {
  const std::string marks = engine::Assets::instance().picture_marks(name);
  PlaceholderLook look;
  look.fill = placeholder_fill(has_mark(marks, "frame") ? without_frame_number(name) : name);
  look.outline = placeholder_outline(look.fill);
  look.ink = placeholder_ink(look.fill);
  if (has_mark(marks, "overlay")) look.fill_alpha = kOverlayFillAlpha;
  return look;
}

Rgb placeholder_outline(Rgb f) {
  return {static_cast<uint8_t>(f.r / 2), static_cast<uint8_t>(f.g / 2), static_cast<uint8_t>(f.b / 2)};
}

Rgb placeholder_ink(Rgb f) {
  const int luma = (299 * f.r + 587 * f.g + 114 * f.b) / 1000;
  return luma > 140 ? Rgb{20, 20, 20} : Rgb{250, 250, 250};
}

std::string placeholder_label(const std::string& name) {
  const std::string ext = ".png";
  if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
    return name.substr(0, name.size() - ext.size());
  return name;
}

std::vector<std::string> label_parts(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    part += c;
    if (c == '_' || c == '-' || c == '.' || c == ' ') {
      parts.push_back(part);
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::vector<std::string> wrap_label(const std::string& text, int max_width,
                                    const std::function<int(const std::string&)>& width_of) {
  const std::vector<std::string> parts = label_parts(text);

  std::vector<std::string> lines;
  std::string line;
  auto put = [&](const std::string& piece) {
    if (!line.empty() && width_of(line + piece) > max_width) {
      lines.push_back(line);
      line.clear();
    }
    line += piece;
  };
  for (const std::string& p : parts) {
    if (width_of(p) <= max_width) {
      put(p);
      continue;
    }
    // Too wide for any line: as many characters a line as fit (one at least).
    for (char c : p) put(std::string(1, c));
  }
  if (!line.empty()) lines.push_back(line);
  // A space that ends a line takes room it does not show.
  for (std::string& l : lines)
    while (l.size() > 1 && l.back() == ' ') l.pop_back();
  return lines;
}

}  // namespace desktop
