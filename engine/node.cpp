#include "engine/node.h"

#include <algorithm>
#include <cassert>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace engine {
namespace {

// Arrival counter shared by all nodes: orders siblings of equal z.
uint64_t g_next_arrival = 1;

uint64_t g_tree_changes = 0;

int clamp_byte(int v) { return std::clamp(v, 0, 255); }

// True when `node` is `root` or lies below it. A parent placed inside its
// own subtree would own itself: the subtree would leak and every walk up the
// parent chain would loop for ever.
bool is_within(const Node* node, const Node* root) {
  for (const Node* n = node; n; n = n->parent())
    if (n == root) return true;
  return false;
}

}  // namespace

uint64_t tree_changes() { return g_tree_changes; }

Node::Node() : alive_token_(std::make_shared<bool>(true)) {}

Node::~Node() {
  *alive_token_ = false;
  // A node destroyed without being removed (a screen whose init failed, a
  // scene that never ran) must not leave actions, timers or listeners behind.
  if (Stage::has_current()) {
    Stage& st = Stage::current();
    st.actions().remove_all(this);
    st.scheduler().unschedule_all(this);
    st.events().remove_listeners(this);
  }
  // Children go first so that their destructors still see a valid parent.
  owned_.clear();
}

void Node::set_opacity(int value) { opacity_ = clamp_byte(value); }

void Node::set_color(int r, int g, int b) {
  color_ = {static_cast<uint8_t>(clamp_byte(r)), static_cast<uint8_t>(clamp_byte(g)),
            static_cast<uint8_t>(clamp_byte(b))};
}

void Node::set_local_z(int z) {
  if (z == local_z_) return;
  local_z_ = z;
  arrival_ = g_next_arrival++;
  if (parent_) parent_->order_dirty_ = true;
  ++g_tree_changes;
}

void Node::set_global_z(float z) {
  if (z != global_z_) ++g_tree_changes;
  global_z_ = z;
}

// ---- tree ---------------------------------------------------------------

void Node::sort_children() const {
  if (!order_dirty_) return;
  ordered_.clear();
  ordered_.reserve(owned_.size());
  for (const auto& c : owned_) ordered_.push_back(c.get());
  std::stable_sort(ordered_.begin(), ordered_.end(), [](const Node* a, const Node* b) {
    if (a->local_z_ != b->local_z_) return a->local_z_ < b->local_z_;
    return a->arrival_ < b->arrival_;
  });
  order_dirty_ = false;
}

const std::vector<Node*>& Node::children() const {
  sort_children();
  return ordered_;
}

void Node::add_child_node(std::unique_ptr<Node> child, int z, int p_tag) {
  if (!child) {
    log_warning("tree", "add_child: no node given; nothing added");
    return;
  }
  assert(!child->parent_);
  Node* raw = child.get();
  raw->parent_ = this;
  raw->local_z_ = z;
  raw->tag_ = p_tag;
  raw->arrival_ = g_next_arrival++;
  owned_.push_back(std::move(child));
  order_dirty_ = true;
  ++g_tree_changes;
  if (running_) raw->set_running_recursive(true);
}

void Node::set_running_recursive(bool running) {
  running_ = running;
  ++g_tree_changes;
  if (running) on_enter();
  // Copy: on_enter / on_exit may not change the tree, but be safe.
  const std::vector<Node*> kids = children();
  for (Node* c : kids) c->set_running_recursive(running);
  if (!running) on_exit();
}

void Node::remove_from_parent() {
  if (!parent_ || removed_) return;
  Node* old_parent = parent_;
  if (Stage::has_current()) Stage::current().forget_subtree(this);
  if (running_) set_running_recursive(false);
  // Every node of the subtree reads as removed from now on.
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    n->removed_ = true;
    for (const auto& c : n->owned_) stack.push_back(c.get());
  }
  auto it = std::find_if(old_parent->owned_.begin(), old_parent->owned_.end(),
                         [this](const std::unique_ptr<Node>& p) { return p.get() == this; });
  assert(it != old_parent->owned_.end());
  std::unique_ptr<Node> self = std::move(*it);
  old_parent->owned_.erase(it);
  old_parent->order_dirty_ = true;
  ++g_tree_changes;
  parent_ = nullptr;
  if (Stage::has_current()) {
    Stage::current().defer_destroy(std::move(self));
  } else {
    self.reset();
  }
}

void Node::remove_all_children() {
  const std::vector<Node*> kids = children();
  for (Node* c : kids) c->remove_from_parent();
}

void Node::move_to_parent(Node* new_parent, int z) {
  const char* refused = nullptr;
  if (!new_parent) {
    refused = "no new parent given";
  } else if (!parent_) {
    refused = "the node has no parent to take it from";
  } else if (removed_) {
    refused = "the node was removed and is destroyed at the end of the frame";
  } else if (is_within(new_parent, this)) {
    refused = "a node cannot go under itself or its own children";
  }
  if (refused) {
    log_warning("tree", std::string("move_to_parent ignored: ") + refused);
    return;
  }
  Node* old_parent = parent_;
  auto it = std::find_if(old_parent->owned_.begin(), old_parent->owned_.end(),
                         [this](const std::unique_ptr<Node>& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  old_parent->owned_.erase(it);
  old_parent->order_dirty_ = true;
  parent_ = new_parent;
  local_z_ = z;
  arrival_ = g_next_arrival++;
  new_parent->owned_.push_back(std::move(self));
  new_parent->order_dirty_ = true;
  ++g_tree_changes;
  // Actions, timers and listeners stay; only the on-stage state follows.
  if (running_ == new_parent->running_) return;
  const bool leaving = running_;
  set_running_recursive(new_parent->running_);
  // Off stage a listener hears nothing; the touches it held are dropped so
  // that back on stage it does not pick up the rest of an old touch.
  if (leaving && Stage::has_current()) {
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      Stage::current().events().drop_claims(n);
      for (const auto& c : n->owned_) stack.push_back(c.get());
    }
  }
}

Node* Node::child_by_tag(int p_tag) const {
  if (p_tag == -1) return nullptr;
  for (Node* c : children())
    if (c->tag_ == p_tag) return c;
  return nullptr;
}

void Node::on_enter() {}
void Node::on_exit() {}

// ---- space --------------------------------------------------------------

Affine Node::make_node_to_parent() const {
  const Vec2 pivot{anchor_.x * content_size_.width, anchor_.y * content_size_.height};
  return Affine::translation(position_) * Affine::rotation(rotation_) *
         Affine::scaling(scale_x_, scale_y_) * Affine::translation(Vec2{} - pivot);
}

Affine Node::node_to_world() const {
  Affine t = node_to_parent();
  for (const Node* p = parent_; p; p = p->parent_) t = p->node_to_parent() * t;
  return t;
}

Vec2 Node::to_node_space(Vec2 world) const { return node_to_world().inverse().apply(world); }
Vec2 Node::to_world_space(Vec2 local) const { return node_to_world().apply(local); }

Rect Node::bounding_box() const { return node_to_parent().apply(Rect{{0, 0}, content_size_}); }
Rect Node::world_bounding_box() const {
  return node_to_world().apply(Rect{{0, 0}, content_size_});
}

// ---- sprite ---------------------------------------------------------------

Sprite::Sprite(std::string picture) : picture_(std::move(picture)) {
  set_anchor({0.5f, 0.5f});
  Node::set_content_size(Assets::instance().picture_size(picture_));
}

void Sprite::set_picture(std::string picture) {
  picture_ = std::move(picture);
  Node::set_content_size(Assets::instance().picture_size(picture_));
}

// ---- layer ----------------------------------------------------------------

Layer::Layer() {
  set_anchor({0.5f, 0.5f});
  Node::set_content_size(Stage::has_current() ? Stage::current().window_size() : Size{768, 1024});
}

Affine Layer::make_node_to_parent() const {
  const Vec2 a = anchor();
  const Size size = content_size();
  const Vec2 pivot{a.x * size.width, a.y * size.height};
  return Affine::translation(position() + pivot) * Affine::rotation(rotation()) *
         Affine::scaling(scale_x(), scale_y()) * Affine::translation(Vec2{} - pivot);
}

}  // namespace engine
