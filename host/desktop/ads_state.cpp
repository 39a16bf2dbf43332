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

void apply_ads_call(AdsState& s, const std::string& method, const std::vector<int>& args) {
  if (method == "bannerAdTop") s.banner = 1;
  if (method == "bannerAdBottom") s.banner = 2;
  if (method == "hideBanner") s.banner = 0;
  if (method == "showRectangleBanner" && args.size() == 1) {
    s.rect = true;
    s.rect_position = args[0];
  }
  if (method == "rectangleBannerHide") s.rect = false;
  if (method == "showIconAd" && args.size() == 4) {
    s.icon = {args[0], args[1], args[2], args[3]};
    if (s.icon.empty()) s.icon = {};
  }
}

AdsLayout layout_ads(const AdsState& state, int width, int height) {
  AdsLayout out;
  const int strip = std::min(state.banner_height, height);
  if (state.banner == 1) out.banner = {0, 0, width, strip};
  if (state.banner == 2) out.banner = {0, height - strip, width, strip};
  if (state.rect) {
    // A medium rectangle (300 × 250 in its own units), as large as its room
    // allows and at most 3/4 of the frame wide. Position 1 is the one the
    // game asks for, on the two loaders and the two exit pop-ups; all four
    // keep their controls in the lower half (the pop-ups' question box ends
    // 45 %, the spa loader's title 54 % of the frame above its bottom), so
    // its room is the band from 1/32 to 7/16 of the frame down from the top.
    // Other positions take the middle of the frame.
    const bool top_band = state.rect_position == 1;
    const int room_top = top_band ? height / 32 : 0;
    const int room_height = top_band ? height * 7 / 16 - room_top : height;
    const int w = std::min(width * 3 / 4, room_height * 300 / 250), h = w * 250 / 300;
    out.rect = {(width - w) / 2, room_top + (room_height - h) / 2, w, h};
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
