// The bookkeeping the action manager and the scheduler share: entries in
// the order they were made, an index of the live ones per target, and lazy
// removal. A pass over the entries may run call-backs that stop entries, so
// removing only marks an entry; compact() destroys the marked ones once no
// pass is running. Internal to the engine.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// `E` has a `const Node* target` (or `Node*`) and a `bool removed`.
template <class E>
struct EntryList {
  std::vector<std::unique_ptr<E>> entries;  // making order; removed ones linger until compacted
  std::unordered_map<const Node*, std::vector<E*>> by_target;  // live entries only
  bool in_pass = false;
  size_t removed_count = 0;

  // Drops `e` from its target's index.
  void forget(E* e) {
    auto it = by_target.find(e->target);
    if (it == by_target.end()) return;
    std::erase(it->second, e);
    if (it->second.empty()) by_target.erase(it);
  }

  // Destroys the removed entries; their closures go after the list is
  // consistent again, since destroying one may reach the engine.
  void compact() {
    if (removed_count == 0) return;
    std::vector<std::unique_ptr<E>> dead;
    dead.reserve(removed_count);
    std::erase_if(entries, [&](std::unique_ptr<E>& e) {
      if (!e->removed) return false;
      dead.push_back(std::move(e));
      return true;
    });
    removed_count = 0;
    dead.clear();
  }
};

}  // namespace engine
