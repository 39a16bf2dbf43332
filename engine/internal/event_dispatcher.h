// The stage's touch and key dispatcher. Game code never names it: it listens
// through Node (add_touch_listener, add_key_listener) and ImageButton; input.h
// gives the dispatch rules.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/node.h"

namespace engine {

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  void add_touch_listener(Node* node, TouchListener listener);
  void add_key_listener(Node* node, KeyHandler handler);
  void remove_listeners(Node* node);
  // The node's listeners let go of the touches they hold (it left the stage).
  void drop_claims(Node* node);
  // `location` in world design units.
  void dispatch_touch(TouchPhase phase, int id, Vec2 location);
  void dispatch_key(int key_code);
  int listener_count(const Node* node) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
