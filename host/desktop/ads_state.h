// The ads layer's state as the desktop host draws it, read from the jar's
// hostState() line ("banner=1;bannerHeight=61;...;front=none"), and where a
// click lands while it is shown. Pixels are frame pixels, origin top-left.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(int x, int y) const {
    return !empty() && x >= left && x < left + width && y >= top && y < top + height;
  }
};

struct AdsState {
  int banner = 0;  // 0 hidden, 1 top, 2 bottom
  int banner_height = 0;
  bool rect = false;
  int rect_position = 1;
  PixelRect icon;            // empty when hidden
  std::string front = "none";  // the full-window ad on top: interstitial, alert, more

  bool has_full_window_ad() const { return front != "none" && !front.empty(); }
};

// Unknown keys and malformed values are skipped; the defaults stand for them.
AdsState parse_ads_state(const std::string& line);

// What one of the game's calls to the jar changes in the state, by the
// jar's rules (for the checks that replay a game without the jar).
void apply_ads_call(AdsState& state, const std::string& method, const std::vector<int>& args);

// Where the ads are drawn in a frame of `width` × `height` pixels.
struct AdsLayout {
  PixelRect banner, rect, icon, page, close;
};
AdsLayout layout_ads(const AdsState& state, int width, int height);

}  // namespace desktop
