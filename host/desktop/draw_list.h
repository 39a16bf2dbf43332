// What the renderer draws for a scene, in order, without touching OpenGL.
//
// The order is the engine's own (Stage::draw_order: global z first, then tree
// order, hidden subtrees skipped), so what the window shows stacks exactly as
// the headless harness lists it. Each item carries its world transform and
// the clipping nodes it sits under, outermost first.
#pragma once

#include <string>
#include <vector>

#include "engine/leaf.h"
#include "engine/node.h"

namespace desktop {

enum class ItemKind { sprite, button, progress, label, draw, particles };

struct DrawItem {
  ItemKind kind;
  const engine::Node* node;
  engine::Affine world;  // node space to world design units
  std::vector<const engine::ClippingNode*> clips;  // outermost first
};

// The drawable nodes of `root` in draw order. Plain nodes, layers, scenes
// and clipping nodes draw nothing themselves and are left out.
std::vector<DrawItem> build_draw_list(engine::Node* root);

// The picture a sprite, button or progress item is drawn from (a button's
// normal one); null for the other kinds.
const std::string* picture_of(const DrawItem& item);

// The visible nodes of a clipping node's stencil, in draw order, under the
// clip's own transform. Empty without a stencil.
std::vector<DrawItem> build_stencil_list(const engine::ClippingNode* clip);

// The particle systems of `root`, hidden ones included: particles go on
// moving while their system is hidden.
std::vector<engine::ParticleSystem*> particle_systems(engine::Node* root);

}  // namespace desktop
