/*
 * Works out which drawn items lie hidden under a solid placeholder box. The item list, taken in
 * draw order, is first reduced to the ascending indices of its solid cards, and each search then
 * looks only at the cards drawn after the item in question and compares world boxes. The one-node
 * and whole-list queries share that search, so they agree on what counts as a cover.
 */
#include "host/desktop/cover.h"

#include <algorithm>
#include <string>

#include "engine/assets.h"
#include "engine/input.h"
#include "host/desktop/placeholder.h"

namespace desktop {
namespace {

float overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.max_x(), b.max_x()) - std::max(a.min_x(), b.min_x());
  const float h = std::min(a.max_y(), b.max_y()) - std::max(a.min_y(), b.min_y());
  // Both sides are tested before multiplying: boxes apart on both axes, say by 2 and 3, give -2 *
  // -3 = 6, which would pass for a real overlap.
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

bool draws_solid_card(const DrawItem& item) {
  const std::string* picture = picture_of(item);
  if (!picture || picture->empty() || item.node->opacity() <= 127) return false;
  engine::Assets& assets = engine::Assets::instance();
  if (assets.picture_file(*picture)) return false;
  return placeholder_look(*picture).fill_alpha == 255;
}

namespace {

// The first card of `cards` (items drawn as solid cards, by index) drawn
// after item `at` that covers at least `share` of its node's world box.
const engine::Node* cover_of(const std::vector<DrawItem>& items, const std::vector<size_t>& cards,
                             size_t at, float share) {
  const engine::Node* node = items[at].node;
  const engine::Rect box = node->world_bounding_box();
  const float area = box.size.width * box.size.height;
  // The negated test refuses a NaN area as well as a zero one; with no area, 0 >= share * 0 would
  // let any later card count as a cover.
  if (!(area > 0)) return nullptr;
  // The indices ascend, so upper_bound skips the item itself and all cards beneath it: with cards
  // {2, 5, 9} and at = 5, the search starts at 9.
  for (auto c = std::upper_bound(cards.begin(), cards.end(), at); c != cards.end(); ++c) {
    const engine::Node* card = items[*c].node;
    // A node's own children are part of what it shows.
    bool own = false;
    for (const engine::Node* up = card; up && !own; up = up->parent()) own = up == node;
    if (own) continue;
    // Each card is measured alone: two cards that hide 30 % each do not add up to a share of 0.5.
    if (overlap(box, card->world_bounding_box()) >= share * area) return card;
  }
  return nullptr;
}

std::vector<size_t> solid_cards(const std::vector<DrawItem>& items) {
  std::vector<size_t> cards;
  for (size_t i = 0; i < items.size(); ++i) {
    if (draws_solid_card(items[i])) cards.push_back(i);
  }
  return cards;
}

}  // namespace

const engine::Node* solid_cover(const std::vector<DrawItem>& items, const engine::Node* node,
                                float share) {
  auto it = std::find_if(items.begin(), items.end(),
                         [node](const DrawItem& i) { return i.node == node; });
  if (it == items.end()) return nullptr;
  return cover_of(items, solid_cards(items), static_cast<size_t>(it - items.begin()), share);
}

std::vector<const engine::Node*> solid_covers(const std::vector<DrawItem>& items, float share) {
  const std::vector<size_t> cards = solid_cards(items);
  std::vector<const engine::Node*> covers(items.size());
  for (size_t i = 0; i < items.size(); ++i) covers[i] = cover_of(items, cards, i, share);
  return covers;
}

}  // namespace desktop
