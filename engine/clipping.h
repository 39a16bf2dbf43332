// Clipping node: shows its children only where (or, inverted, only where not)
// its stencil drew. Headless it answers whether a world point shows them.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

// Children show only where the stencil drew with alpha above the threshold
// (or only where it did not, when inverted). The stencil is owned by the
// clip, is not a scene child, and is drawn under the clip's own transform.
class ClippingNode : public Node {
 public:
  explicit ClippingNode(std::unique_ptr<Node> stencil = nullptr);
  static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr) {
    return std::make_unique<ClippingNode>(std::move(stencil));
  }
  std::string_view kind() const override { return "clip"; }
  Node* stencil() const { return stencil_.get(); }
  void set_stencil(std::unique_ptr<Node> stencil) { stencil_ = std::move(stencil); }
  float alpha_threshold() const { return alpha_threshold_; }
  void set_alpha_threshold(float t) { alpha_threshold_ = t; }
  bool is_inverted() const { return inverted_; }
  void set_inverted(bool i) { inverted_ = i; }
  // Whether a world point shows the clip's children (headless answer from
  // the stencil's drawing primitives or, for a sprite stencil, its box).
  bool is_revealed(Vec2 world) const;

 private:
  std::unique_ptr<Node> stencil_;
  float alpha_threshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine
