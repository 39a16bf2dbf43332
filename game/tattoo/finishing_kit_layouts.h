// What the fish and flower screens share: their own screen points, and the
// two rows of colour boxes and part buttons their kits use. Boxes run along
// the bottom edge, buttons down the right edge; item k of a row is entry k - 1.
#pragma once

#include <vector>

#include "game/tattoo/FinishingScreen.h"

namespace finishing_kit {

// The fish and flower screens' own points, exact as they stand.
inline constexpr FinishingData::Points kFishFlowerPoints = {
    .cover = {305.999207f, 493.070465f},
    .body = {385.999176f, 552},
    .bar_start = {1500, 961.999756f},
    .bar_in = {457.999146f, 961.999756f},
    .bar_away = {1500, 884.999878f},
    .fill_in_frame = {187.999298f, 32.000267f},
    .thumb_start = {-500, 203.000168f},
    .thumb_rest = {173.999298f, 176.000198f},
    .card_start = {-400, 837.999817f},
    .card_point = {96.712639f, 300.997345f},
    .towel_start = {1200, 65.000237f},
    .towel_rest = {266.999237f, 65.000237f},
    .needle_start = {1200, 65.000237f},
    .needle_rest = {584.999023f, 65.000237f},
    .home = {60.999363f, 939.999817f},
    .more = {179.999298f, 939.999817f},
    .next_start = {1200, 924.999817f},
    .next_in = {600, 932.056152f},
    .opening_burst = {532.999084f, 503},
    .thumb_hint = {214.999268f, 155.000198f},
    .towel_hint = {260.999268f, 70},
    .needle_hint = {532.999084f, 40},
};

// Layout A: boxes 80 apart from x 80; buttons 100 px apart from y 900.
inline std::vector<Place> layout_a_boxes(int count) {
  std::vector<Place> row;
  for (int j = 1; j <= count; ++j) row.push_back({80.0f * j, 73.000237f});
  return row;
}
inline std::vector<Place> layout_a_buttons(int count) {
  std::vector<Place> row;
  for (int i = 1; i <= count; ++i) row.push_back({696, 1000, 0, -100.0f * i});
  return row;
}

// Layout B: boxes about 114 apart from x 125, the third on in pixels from
// the second; buttons 100 px apart from y 849.
inline std::vector<Place> layout_b_boxes(int count) {
  std::vector<Place> row;
  for (int j = 1; j <= count; ++j) {
    if (j == 1) {
      row.push_back({124.999336f, 73.000237f});
    } else {
      row.push_back({237.999252f, 73.000237f, 113.999252f * (j - 2), 0});
    }
  }
  return row;
}
inline std::vector<Place> layout_b_buttons(int count) {
  std::vector<Place> row;
  for (int i = 1; i <= count; ++i) row.push_back({692.999023f, 848.999878f, 0, -100.0f * (i - 1)});
  return row;
}

}  // namespace finishing_kit
