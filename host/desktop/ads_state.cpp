#include "host/desktop/ads_state.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace desktop {
namespace {

bool to_int(std::string_view text, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool to_rect(std::string_view text, PixelRect& out) {
  int v[4];
  for (int i = 0; i < 4; ++i) {
    const auto comma = text.find(',');
    if ((comma == std::string_view::npos) != (i == 3)) return false;
    if (!to_int(text.substr(0, comma), v[i])) return false;
    if (i < 3) text.remove_prefix(comma + 1);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace

AdsState parse_ads_state(const std::string& line) {
  AdsState s;
  bool has_front = false;
  std::string open_page;  // from the per-page flags, for a line without "front"
  std::string_view rest = line;
  while (!rest.empty()) {
    const auto semi = rest.find(';');
    const std::string_view pair = rest.substr(0, semi);
    rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = pair.substr(0, eq), value = pair.substr(eq + 1);
    int n = 0;
    if (key == "banner" && to_int(value, n)) {
      s.banner = n;
    } else if (key == "bannerHeight" && to_int(value, n)) {
      s.banner_height = std::max(0, n);
    } else if (key == "rect" && to_int(value, n)) {
      s.rect = n != 0;
    } else if (key == "rectPos" && to_int(value, n)) {
      s.rect_position = n;
    } else if (key == "icon") {
      to_rect(value, s.icon);
    } else if (key == "front") {
      s.front = std::string(value);
      has_front = true;
    } else if ((key == "interstitial" || key == "alert" || key == "more") && to_int(value, n) && n &&
               open_page.empty()) {
      open_page = std::string(key);
    }
  }
  if (!has_front && !open_page.empty()) s.front = open_page;
  return s;
}

AdsLayout layout_ads(const AdsState& state, int width, int height) {
  AdsLayout out;
  const int strip = std::min(state.banner_height, height);
  if (state.banner == 1) out.banner = {0, 0, width, strip};
  if (state.banner == 2) out.banner = {0, height - strip, width, strip};
  if (state.rect) {
    // A medium rectangle (300 × 250 in its own units) sized to the frame.
    const int w = width * 3 / 4, h = w * 250 / 300;
    const int top = state.rect_position == 1 ? height - h - height / 20 : (height - h) / 2;
    out.rect = {(width - w) / 2, top, w, h};
  }
  out.icon = state.icon;
  if (state.has_full_window_ad()) {
    out.page = {0, 0, width, height};
    const int side = std::max(24, std::min(width, height) / 10);
    out.close = {width - side - side / 4, side / 4, side, side};
  }
  return out;
}

}  // namespace desktop
