// What a placeholder card hides: the real art lets what lies under a
// picture show through its clear parts, a placeholder card is a solid box.
// A node a player must take or work on must not lie under one.
#pragma once

#include <vector>

#include "host/desktop/draw_list.h"

namespace desktop {

// Whether `item` is drawn as a solid box: a picture with no file of its
// own, not marked `overlay` in the catalogue, shown at more than half
// opacity.
bool draws_solid_card(const DrawItem& item);

// The first solid card (draws_solid_card) drawn after `node` in `items`
// that covers at least `share` of `node`'s world box; null when none does
// or `node` is not in the list.
const engine::Node* solid_cover(const std::vector<DrawItem>& items, const engine::Node* node,
                                float share = 0.5f);

// solid_cover for every item of `items` at once, by index (the cards found once).
std::vector<const engine::Node*> solid_covers(const std::vector<DrawItem>& items,
                                              float share = 0.5f);

}  // namespace desktop
