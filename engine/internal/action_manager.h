// The stage's list of running actions. Game code never names it: it runs and
// stops actions through Node (run_action, stop_all_actions,
// running_action_count). The code is in action.cpp, beside the running
// instances it steps.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/action.h"

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  void add(Node* target, const Action& action);
  void remove_all(Node* target);
  int count(const Node* target) const;
  bool runs(const Node* target, const Action& action) const;
  // Steps every action in run order by `delta_ticks` (see clock.h). Actions
  // of nodes not on stage wait. Safe against call-backs that add, stop or
  // remove nodes and actions.
  void update(int64_t delta_ticks);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
