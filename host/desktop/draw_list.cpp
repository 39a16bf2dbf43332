/*
 * Flattens a node tree into the flat lists that drawing works from. Stage::draw_order supplies the
 * sequence, kind_of sorts out the nodes that draw something, and each of those is stored with its
 * world transform and its clips. Stencils get a list of their own because they hang outside the
 * scene tree.
 */
#include "host/desktop/draw_list.h"

#include <optional>

#include "engine/input.h"
#include "engine/stage.h"

namespace desktop {
namespace {

// The first matching cast wins, so a class derived from another one tested here must come before
// its base.
std::optional<ItemKind> kind_of(const engine::Node* node) {
  if (dynamic_cast<const engine::Sprite*>(node)) return ItemKind::sprite;
  if (dynamic_cast<const engine::ImageButton*>(node)) return ItemKind::button;
  if (dynamic_cast<const engine::ProgressBar*>(node)) return ItemKind::progress;
  if (dynamic_cast<const engine::Label*>(node)) return ItemKind::label;
  if (dynamic_cast<const engine::DrawNode*>(node)) return ItemKind::draw;
  if (dynamic_cast<const engine::ParticleSystem*>(node)) return ItemKind::particles;
  return std::nullopt;
}

std::vector<const engine::ClippingNode*> clips_above(const engine::Node* node) {
  std::vector<const engine::ClippingNode*> chain;
  for (const engine::Node* p = node->parent(); p; p = p->parent()) {
    // The walk goes from the parent up to the root, and inserting at the front turns it round: a
    // sprite in clip B inside clip A gets {A, B}.
    if (auto* clip = dynamic_cast<const engine::ClippingNode*>(p)) chain.insert(chain.begin(), clip);
  }
  return chain;
}

}  // namespace

const std::string* picture_of(const DrawItem& item) {
  // The unchecked casts hold because kind_of set the kind from the node's real type; an item built
  // elsewhere must keep kind and node in step.
  switch (item.kind) {
    case ItemKind::sprite:
      return &static_cast<const engine::Sprite*>(item.node)->picture();
    case ItemKind::button:
      return &static_cast<const engine::ImageButton*>(item.node)->picture();
    case ItemKind::progress:
      return &static_cast<const engine::ProgressBar*>(item.node)->picture();
    default:
      return nullptr;
  }
}

std::vector<DrawItem> build_draw_list(engine::Node* root) {
  std::vector<DrawItem> items;
  for (engine::Node* node : engine::Stage::draw_order(root, false)) {
    if (auto kind = kind_of(node)) items.push_back({*kind, node, node->node_to_world(), clips_above(node)});
  }
  return items;
}

std::vector<DrawItem> build_stencil_list(const engine::ClippingNode* clip) {
  std::vector<DrawItem> items;
  if (!clip->stencil()) return items;
  // The stencil is no scene child: its chain ends at itself, so put the
  // clip's world transform in front of it.
  const engine::Affine clip_world = clip->node_to_world();
  for (engine::Node* node : engine::Stage::draw_order(clip->stencil(), false)) {
    // The right-hand transform applies first: a part at (5, 0) in the stencil of a clip shifted by
    // (100, 0) lands at (105, 0). The clip list stays empty, as these items form the mask
    // themselves.
    if (auto kind = kind_of(node)) items.push_back({*kind, node, clip_world * node->node_to_world(), {}});
  }
  return items;
}

std::vector<engine::ParticleSystem*> particle_systems(engine::Node* root) {
  std::vector<engine::ParticleSystem*> systems;
  for (engine::Node* node : engine::Stage::draw_order(root, true)) {
    if (auto* p = dynamic_cast<engine::ParticleSystem*>(node)) systems.push_back(p);
  }
  return systems;
}

}  // namespace desktop
