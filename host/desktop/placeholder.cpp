/*
 * Works out how a picture without a file looks, without drawing anything. placeholder_look puts it
 * together: the name is hashed to a fill, the catalogue marks may replace that fill, the shape or
 * the text, and outline and ink follow from the final fill. The rest deals with text on cards:
 * label_holders picks which of several overlapping cards keeps its label, and wrap_label breaks a
 * label into lines using a width function from the caller, so no font is needed here.
 */
#include "host/desktop/placeholder.h"

#include <cmath>
#include <string_view>

#include "engine/assets.h"

namespace desktop {

// The hash gives a hue of 0 to 359, a saturation of 0.35 to 0.64 and a value of 0.75 to 0.94, each
// from different bits, so fills stay fairly light and never garish.
Rgb placeholder_fill(const std::string& name) {
  // FNV-1a spreads similar names ("Tool_1.png", "Tool_2.png") over the wheel.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360);
  const float s = 0.35f + static_cast<float>((h >> 9) % 30) / 100.0f;
  const float v = 0.75f + static_cast<float>((h >> 17) % 20) / 100.0f;
  const float c = v * s;
  // The middle channel of the HSV conversion rises and falls within each 120 degrees: hue 90 gives
  // 1.5, then 0.5, so x is half of c.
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

// For "Tool_12.png" the walk back from the dot stops after the underscore, giving "Tool_.png". A
// stem that does not end in a digit comes back unchanged.
std::string without_frame_number(const std::string& name) {
  const auto dot = name.rfind('.');
  size_t end = dot == std::string::npos ? name.size() : dot, start = end;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  if (start == 0) return name;  // all digits: nothing would be left to tell it apart
  return name.substr(0, start) + name.substr(end);
}

namespace {

// Each comma-separated word of `marks` in turn, until `fn` says stop.
template <class Fn>
bool any_word(const std::string& marks, Fn fn) {
  size_t from = 0;
  // The bound includes the end, so an empty list or a trailing comma gives one empty word. Words
  // are not trimmed.
  while (from <= marks.size()) {
    const auto comma = marks.find(',', from);
    const auto end = comma == std::string::npos ? marks.size() : comma;
    if (fn(std::string_view(marks).substr(from, end - from))) return true;
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return false;
}

bool has_mark(const std::string& marks, const std::string& mark) {
  return any_word(marks, [&](std::string_view w) { return w == mark; });
}

std::optional<Rgb> hex_colour(const std::string& text) {
  if (text.size() != 6) return std::nullopt;
  uint8_t v[3] = {};
  for (int i = 0; i < 6; ++i) {
    const char c = text[static_cast<size_t>(i)];
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (d < 0) return std::nullopt;
    // Two digits go to each channel, the high one first: "FF8000" becomes 255, 128, 0.
    v[i / 2] = static_cast<uint8_t>(v[i / 2] * 16 + d);
  }
  return Rgb{v[0], v[1], v[2]};
}

}  // namespace

std::optional<std::string> mark_value(const std::string& marks, const std::string& key) {
  std::optional<std::string> value;
  any_word(marks, [&](std::string_view w) {
    // The length test comes first because it makes reading the character after the key valid. A
    // word "fill=" passes and gives an empty value, which is not the same as nothing.
    if (w.size() <= key.size() || w.compare(0, key.size(), key) != 0 || w[key.size()] != '=')
      return false;
    value = std::string(w.substr(key.size() + 1));
    return true;
  });
  return value;
}

PlaceholderLook placeholder_look(const std::string& name) {
  const std::string marks = engine::Assets::instance().picture_marks(name);
  PlaceholderLook look;
  look.fill = placeholder_fill(has_mark(marks, "frame") ? without_frame_number(name) : name);
  // A fill that is not six hexadecimal digits is ignored and the colour from the name stays.
  if (auto hex = mark_value(marks, "fill")) {
    if (auto c = hex_colour(*hex)) look.fill = *c;
  }
  look.outline = placeholder_outline(look.fill);
  look.ink = placeholder_ink(look.fill);
  if (has_mark(marks, "overlay")) look.fill_alpha = kOverlayFillAlpha;
  look.round = has_mark(marks, "round");
  const auto caption = mark_value(marks, "caption");
  look.label = caption && !caption->empty() ? *caption : placeholder_label(name);
  return look;
}

Rgb placeholder_outline(Rgb f) {
  return {static_cast<uint8_t>(f.r / 2), static_cast<uint8_t>(f.g / 2), static_cast<uint8_t>(f.b / 2)};
}

Rgb placeholder_ink(Rgb f) {
  // The weights add up to 1000, so luma stays in 0..255. A fill of 200, 100, 50 gives 124 and
  // takes the light ink.
  const int luma = (299 * f.r + 587 * f.g + 114 * f.b) / 1000;
  return luma > 140 ? Rgb{20, 20, 20} : Rgb{250, 250, 250};
}

bool at_one_place(const CardAtPlace& a, const CardAtPlace& b) {
  // Cards 100 and 60 wide count as one place when their centres are less than 30 apart across;
  // with heights 40 and 20, less than 14 apart up and down.
  const float dx = std::max(kSamePlace, std::min(a.width, b.width) / 2);
  const float dy = std::max(kSamePlace, std::min(a.height, b.height) / 2 + kSamePlace);
  return std::fabs(a.x - b.x) < dx && std::fabs(a.y - b.y) < dy;
}

std::vector<bool> label_holders(const std::vector<CardAtPlace>& cards) {
  // Later wins among equals: it is drawn on top.
  auto rank = [](const CardAtPlace& c) {
    // The weights 4, 2 and 1 put the tests in order: a shown card beats a hidden one whatever its
    // other marks, and being whole counts for more than being solid.
    return (c.shown ? 4 : 0) + (c.partial ? 0 : 2) + (c.solid ? 1 : 0);
  };
  std::vector<bool> keeps(cards.size(), true);
  for (size_t i = 0; i < cards.size(); ++i) {
    for (size_t j = 0; j < cards.size() && keeps[i]; ++j) {
      if (j == i || !at_one_place(cards[i], cards[j])) continue;
      const int ri = rank(cards[i]), rj = rank(cards[j]);
      if (rj > ri || (rj == ri && j > i)) keeps[i] = false;
    }
  }
  return keeps;
}

std::string placeholder_label(const std::string& name) {
  const std::string ext = ".png";
  // The name must be longer than the ending, so a bare ".png" keeps its text and the label is not
  // empty.
  if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
    return name.substr(0, name.size() - ext.size());
  return name;
}

// The separator stays with the part before it: "Tool_1.png" gives "Tool_", "1." and "png". Joined
// again, the parts give the text back.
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
    // An empty line takes its piece whatever the width, so even a width too small for one
    // character still moves forward.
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
