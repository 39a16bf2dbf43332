// The scene tree: nodes, sprites, layers and scenes.
//
// The tree owns its nodes; game code keeps non-owning pointers. Removing a
// node stops the actions, timers and listeners of its whole subtree at once
// but destroys it only at the end of the frame, so a handler may remove the
// node that is running it. Opacity and colour do not cascade to children.
// Actions live in action.h, timers in timer.h, listeners in input.h; the
// Node methods that start them are declared here and defined beside them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Stage;
struct TouchListener;
struct TimerOptions;
using KeyHandler = std::function<void(int key_code)>;
using TimerCallback = std::function<void(float seconds)>;

struct Color3 {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3&) const = default;
};

// With alpha: drawing primitives and particle colours.
struct Color4 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4&) const = default;
};

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Kind for dumps and draw dispatch: "node", "sprite", "layer", "scene", ...
  virtual std::string_view kind() const { return "node"; }

  // ---- properties -------------------------------------------------------
  // Every setter of a property the transform reads marks it for rebuilding.
  Vec2 position() const { return position_; }
  void set_position(Vec2 p_position) { position_ = p_position; local_dirty_ = true; }
  Vec2 anchor() const { return anchor_; }  // normalised
  void set_anchor(Vec2 p_anchor) { anchor_ = p_anchor; local_dirty_ = true; }
  Size content_size() const { return content_size_; }
  // Changes the box only, never the picture or scale.
  virtual void set_content_size(Size p_size) { content_size_ = p_size; local_dirty_ = true; }
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  // The uniform scale reads back as scale_x.
  float scale() const { return scale_x_; }
  void set_scale(float s) { scale_x_ = scale_y_ = s; local_dirty_ = true; }
  void set_scale_x(float s) { scale_x_ = s; local_dirty_ = true; }
  void set_scale_y(float s) { scale_y_ = s; local_dirty_ = true; }
  float rotation() const { return rotation_; }  // degrees, clockwise
  void set_rotation(float degrees) { rotation_ = degrees; local_dirty_ = true; }
  int opacity() const { return opacity_; }  // 0..255
  void set_opacity(int value);               // clamped to 0..255
  Color3 color() const { return color_; }
  void set_color(int r, int g, int b);  // each clamped to 0..255
  void set_color(Color3 c) { color_ = c; }
  bool is_visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  int tag() const { return tag_; }
  void set_tag(int t) { tag_ = t; }
  int local_z() const { return local_z_; }
  // A different value makes this the latest arrival of its new z among its
  // siblings; the same value changes nothing.
  void set_local_z(int z);
  float global_z() const { return global_z_; }
  void set_global_z(float z);

  // ---- tree ---------------------------------------------------------------
  Node* parent() const { return parent_; }
  // Children in (local z, arrival) order.
  const std::vector<Node*>& children() const;
  // Adds `child` (which must have no parent) and returns it, typed. A null
  // child (a build that failed) adds nothing, warns and returns null.
  template <class T>
  T* add_child(std::unique_ptr<T> child, int z = 0, int p_tag = -1) {
    T* raw = child.get();
    add_child_node(std::unique_ptr<Node>(std::move(child)), z, p_tag);
    return raw;
  }
  void add_child_node(std::unique_ptr<Node> child, int z, int p_tag);
  // Stops the subtree's actions, timers and listeners now; destroys it at
  // the end of the frame. Safe from inside the subtree's own handlers.
  void remove_from_parent();
  void remove_all_children();
  // Moves this node under `new_parent` alive, actions/timers/listeners kept.
  // Refused with a warning (nothing moves) for a null parent, a node with no
  // parent or already removed, and a new parent inside this node's subtree.
  void move_to_parent(Node* new_parent, int z);
  // First direct child with `p_tag` in child order; -1 never matches.
  Node* child_by_tag(int p_tag) const;
  // True while the node is part of a scene that is on stage.
  bool is_running() const { return running_; }
  // Removed and waiting for end-of-frame destruction.
  bool is_removed() const { return removed_; }

  // ---- space ------------------------------------------------------------
  // Transform from this node's space to its parent's; kept until one of the
  // properties it is made of changes.
  Affine node_to_parent() const {
    if (local_dirty_) {
      local_ = make_node_to_parent();
      local_dirty_ = false;
    }
    return local_;
  }
  Affine node_to_world() const;
  Vec2 to_node_space(Vec2 world) const;
  Vec2 to_world_space(Vec2 local) const;
  // Axis-aligned box of the content rectangle in the parent's space.
  Rect bounding_box() const;
  // Same box in world space.
  Rect world_bounding_box() const;

  // ---- actions (action.cpp) ---------------------------------------------
  // Starts `action` on this node; it takes its first step next frame.
  void run_action(const Action& action);
  void stop_all_actions();
  // Running actions (a repeat-forever counts; finished ones do not).
  int running_action_count() const;
  // Whether `action` (this value, or a copy of it) runs here: run on this
  // node and neither finished nor stopped.
  bool runs(const Action& action) const;

  // ---- timers (timer.cpp) -----------------------------------------------
  // Each call adds an entry under `key`; see timer.h for the rules.
  void schedule(const std::string& key, TimerCallback callback, const TimerOptions& options);
  void schedule_once(const std::string& key, TimerCallback callback, float delay_seconds);
  // Removes every entry under `key`; allowed from inside that call-back.
  void unschedule(const std::string& key);
  void unschedule_all();
  bool is_scheduled(const std::string& key) const;
  int pending_timer_count() const;

  // ---- input (input.cpp) ------------------------------------------------
  // Listeners are ordered by this node's draw order (topmost first).
  void add_touch_listener(TouchListener listener);
  void add_key_listener(KeyHandler on_released);

  // Called by the stage when the node enters / leaves the running scene.
  virtual void on_enter();
  virtual void on_exit();

 protected:
  // The transform to parent, built from the current properties.
  virtual Affine make_node_to_parent() const;

 private:
  friend class Stage;
  friend class SceneTree;
  void sort_children() const;
  void set_running_recursive(bool running);
  void detach_services_recursive();

  // What a walk of the tree reads, together.
  mutable Affine local_;
  mutable bool local_dirty_ = true;
  mutable bool order_dirty_ = false;
  bool visible_ = true;
  int local_z_ = 0;
  float global_z_ = 0;
  Node* parent_ = nullptr;
  Size content_size_;
  mutable std::vector<Node*> ordered_;
  Vec2 position_;
  Vec2 anchor_{0, 0};
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  int opacity_ = 255;
  Color3 color_;
  int tag_ = -1;
  uint64_t arrival_ = 0;
  bool running_ = false;
  bool removed_ = false;
  std::vector<std::unique_ptr<Node>> owned_;
  std::shared_ptr<bool> alive_token_;

  template <class T>
  friend class Handle;
};

// Counts, over all nodes, the changes that can move a node in draw order or
// on or off stage (children added, removed or moved, z changed, a subtree
// entering or leaving). Caches of draw order compare it.
uint64_t tree_changes();

// A non-owning pointer that reads as empty once the node is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* node) : node_(node), alive_(node ? node->alive_token_ : nullptr) {}
  T* get() const { return (alive_.lock() && *alive_.lock()) ? node_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* node_ = nullptr;
  std::weak_ptr<bool> alive_;
};

// Picture node. Its content size is the picture's catalogue size.
class Sprite : public Node {
 public:
  explicit Sprite(std::string picture);
  static std::unique_ptr<Sprite> create(std::string picture) {
    return std::make_unique<Sprite>(std::move(picture));
  }
  std::string_view kind() const override { return "sprite"; }
  const std::string& picture() const { return picture_; }
  // Swaps the picture and takes its size.
  void set_picture(std::string picture);
  bool is_flipped_x() const { return flip_x_; }
  bool is_flipped_y() const { return flip_y_; }
  void set_flipped_x(bool f) { flip_x_ = f; }  // drawing only, not the box
  void set_flipped_y(bool f) { flip_y_ = f; }

 private:
  std::string picture_;
  bool flip_x_ = false, flip_y_ = false;
};

// Window-sized node. Position names its bottom-left corner; the anchor is
// only the pivot for scale and rotation.
// NOTE: the size is the stage's window size when the layer is built, so a
// screen built before the design resolution is set keeps the frame size.
class Layer : public Node {
 public:
  Layer();
  std::string_view kind() const override { return "layer"; }
  // Screen layers name their class for dumps and the scenario runner.
  virtual std::string_view class_name() const { return {}; }

 protected:
  Affine make_node_to_parent() const override;
};

class Scene : public Layer {
 public:
  Scene() = default;
  static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
  std::string_view kind() const override { return "scene"; }
};

}  // namespace engine
