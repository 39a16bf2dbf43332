// Clipping node: the headless answer to "does this point show the clip's
// children", from the stencil's shapes.
#include "engine/clipping.h"

#include "engine/draw_node.h"

namespace engine {
namespace {

// Whether `node` (a stencil or one of its children) drew at `in_parent`,
// a point in its parent's space.
bool stencil_covers(const Node* node, Vec2 in_parent, float alpha_threshold) {
  if (!node->is_visible()) return false;
  const Affine to_parent = node->node_to_parent();
  // A node squashed to nothing draws nothing (its inverse would map every
  // point onto its origin).
  if (to_parent.a * to_parent.d - to_parent.b * to_parent.c == 0) return false;
  const Vec2 local = to_parent.inverse().apply(in_parent);
  if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
    if (draw->covers(local, alpha_threshold)) return true;
  } else if (dynamic_cast<const Sprite*>(node)) {
    // Sprite stencils count by their box; picture alpha is the host's.
    if (Rect{{0, 0}, node->content_size()}.contains(local)) return true;
  }
  for (const Node* child : node->children()) {
    if (stencil_covers(child, local, alpha_threshold)) return true;
  }
  return false;
}

}  // namespace

ClippingNode::ClippingNode(std::unique_ptr<Node> stencil) : stencil_(std::move(stencil)) {}

bool ClippingNode::is_revealed(Vec2 world) const {
  // The stencil hangs under the clip's own transform, so the clip's node
  // space is the stencil's parent space.
  const Vec2 in_clip = to_node_space(world);
  const bool covered = stencil_ && stencil_covers(stencil_.get(), in_clip, alpha_threshold_);
  return covered != inverted_;
}

}  // namespace engine
