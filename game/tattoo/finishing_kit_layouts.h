// The two rows of colour boxes and part buttons that the fish and flower
// kits use. Boxes run along the bottom edge, buttons down the right edge;
// item k of a row is entry k - 1.
#pragma once

#include <vector>

#include "game/tattoo/FinishingScreen.h"

namespace finishing_kit {

using Place = FinishingData::Place;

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
