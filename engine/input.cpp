// Touch and key dispatch, and the image button.
//
// Listeners are kept in arrival order. Their priority (their node's place
// in the running scene's draw order, topmost first) is ranked once and kept
// until the tree or the listeners change, so a move does not walk the
// scene. A touch keeps the claimers it got when it began. Each event works
// on the ranking it starts with, so listeners added by a handler wait for
// the next event; entries removed by a handler are only marked dead and
// swept once no dispatch is in progress.
#include "engine/input.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace engine {

struct EventDispatcher::Impl {
  static constexpr size_t kUnranked = static_cast<size_t>(-1);

  struct Entry {
    Node* node = nullptr;
    Handle<Node> alive;  // guards against a node destroyed without removal
    bool is_key = false;
    TouchListener touch;
    KeyHandler key;
    std::set<int> claimed;  // touch ids this listener holds
    bool dead = false;
    size_t rank = kUnranked;  // place in the latest ranking of its kind
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  // Live listeners of one kind in the running scene, topmost first, and
  // what they were ranked against.
  struct Ranking {
    std::shared_ptr<const List> list = std::make_shared<const List>();
    bool built = false;
    uint64_t tree = 0, listeners = 0;
    const Scene* scene = nullptr;
    uint64_t generation = 0;  // counts rebuilds
  };

  // A finger that is down and the listeners that claimed it, in priority
  // order as of `generation`.
  struct Held {
    Touch touch;
    List claimers;
    uint64_t generation = 0;
  };

  List entries;
  std::map<int, Held> touches;  // fingers down, by id
  int depth = 0;  // nesting of dispatch calls in progress
  uint64_t listener_changes = 0;
  Ranking touch_ranking, key_ranking;

  static bool can_hear(const Entry& e) {
    if (e.dead || !e.alive.get()) return false;
    return e.node->is_running() && !e.node->is_removed();
  }

  // Tree order: negative-z children before their parent.
  static void number_tree(const Node* n, const std::vector<const Node*>& wanted,
                          std::vector<size_t>& place, size_t& counter) {
    const auto& kids = n->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->local_z() < 0; ++i) number_tree(kids[i], wanted, place, counter);
    auto it = std::lower_bound(wanted.begin(), wanted.end(), n);
    if (it != wanted.end() && *it == n) place[static_cast<size_t>(it - wanted.begin())] = counter;
    ++counter;
    for (; i < kids.size(); ++i) number_tree(kids[i], wanted, place, counter);
  }

  const Ranking& ranking(bool keys) {
    Ranking& r = keys ? key_ranking : touch_ranking;
    Scene* scene = Stage::has_current() ? Stage::current().running_scene() : nullptr;
    if (r.built && r.tree == tree_changes() && r.listeners == listener_changes && r.scene == scene)
      return r;
    r.built = true;
    r.tree = tree_changes();
    r.listeners = listener_changes;
    r.scene = scene;
    ++r.generation;
    for (auto& e : entries)
      if (e->is_key == keys) e->rank = kUnranked;
    auto list = std::make_shared<List>();
    if (scene) {
      std::vector<const Node*> nodes;
      for (const auto& e : entries)
        if (e->is_key == keys && can_hear(*e)) nodes.push_back(e->node);
      std::sort(nodes.begin(), nodes.end());
      nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
      std::vector<size_t> place(nodes.size(), kUnranked);
      size_t counter = 0;
      number_tree(scene, nodes, place, counter);
      struct Ranked {
        float global_z;
        size_t place;
        std::shared_ptr<Entry> entry;
      };
      std::vector<Ranked> ranked;
      for (const auto& e : entries) {
        if (e->is_key != keys || !can_hear(*e)) continue;
        const auto it = std::lower_bound(nodes.begin(), nodes.end(), e->node);
        const size_t at = place[static_cast<size_t>(it - nodes.begin())];
        if (at == kUnranked) continue;  // not in the running scene
        ranked.push_back({e->node->global_z(), at, e});
      }
      // Draw order is global z, then tree order; topmost first, and on one
      // node, earlier listeners first.
      std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.global_z != b.global_z) return a.global_z > b.global_z;
        return a.place > b.place;
      });
      list->reserve(ranked.size());
      for (auto& x : ranked) {
        x.entry->rank = list->size();
        list->push_back(std::move(x.entry));
      }
    }
    r.list = std::move(list);
    return r;
  }

  // The listeners holding `held`'s touch, in priority order.
  List claimers(int id, Held& held) {
    const Ranking& r = ranking(false);
    if (held.generation != r.generation) {
      // The tree or the listeners changed: drop those now out of the
      // running scene and order the rest afresh.
      std::erase_if(held.claimers, [](const auto& e) { return e->rank == kUnranked; });
      std::stable_sort(held.claimers.begin(), held.claimers.end(),
                       [](const auto& a, const auto& b) { return a->rank < b->rank; });
      held.generation = r.generation;
    }
    List out;
    for (const auto& e : held.claimers)
      if (e->claimed.count(id)) out.push_back(e);
    return out;
  }

  void sweep() {
    if (depth > 0) return;
    std::erase_if(entries, [](const std::shared_ptr<Entry>& e) {
      return e->dead || !e->alive.get();
    });
  }

  void began(int id, Vec2 location) {
    const Touch t{id, location, location, location};
    touches[id] = Held{t, {}, 0};
    const Ranking& r = ranking(false);
    const std::shared_ptr<const List> listeners = r.list;  // handlers may rebuild it
    const uint64_t generation = r.generation;
    List claimed;
    for (const auto& e : *listeners) {
      if (!can_hear(*e)) continue;  // removed by an earlier handler
      // A single-touch listener that holds a touch lets others pass by.
      if (e->touch.single_touch && !e->claimed.empty()) continue;
      const bool claims = e->touch.on_began && e->touch.on_began(t);
      if (!claims) continue;
      if (can_hear(*e)) {
        e->claimed.insert(id);
        claimed.push_back(e);
      }
      if (e->touch.swallow) break;
    }
    if (auto it = touches.find(id); it != touches.end()) {
      it->second.claimers = std::move(claimed);
      it->second.generation = generation;
    }
  }

  void moved(int id, Vec2 location) {
    auto it = touches.find(id);
    if (it == touches.end()) return;  // never began: nothing holds it
    Touch& t = it->second.touch;
    t.previous_location = t.location;
    t.location = location;
    const Touch copy = t;  // handlers may end other touches
    for (auto& e : claimers(id, it->second)) {
      if (!can_hear(*e) || !e->claimed.count(id)) continue;
      if (e->touch.on_moved) e->touch.on_moved(copy);
    }
  }

  void finished(int id, Vec2 location, bool cancelled) {
    auto it = touches.find(id);
    if (it == touches.end()) return;
    Touch t = it->second.touch;
    // A cancel keeps the last point: listeners without a cancel handler hear
    // an ended touch where the finger was last seen.
    if (!cancelled) {
      t.previous_location = t.location;
      t.location = location;
    }
    const List holders = claimers(id, it->second);
    touches.erase(it);
    // Claims of listeners that cannot hear now are dropped too.
    for (auto& e : entries) e->claimed.erase(id);
    for (auto& e : holders) {
      if (!can_hear(*e)) continue;
      if (cancelled && e->touch.on_cancelled) {
        e->touch.on_cancelled(t);
      } else if (e->touch.on_ended) {
        e->touch.on_ended(t);
      }
    }
  }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::add_touch_listener(Node* node, TouchListener listener) {
  if (!node) return;
  auto e = std::make_shared<Impl::Entry>();
  e->node = node;
  e->alive = Handle<Node>(node);
  e->touch = std::move(listener);
  impl_->entries.push_back(std::move(e));
  ++impl_->listener_changes;
}

void EventDispatcher::add_key_listener(Node* node, KeyHandler handler) {
  if (!node) return;
  auto e = std::make_shared<Impl::Entry>();
  e->node = node;
  e->alive = Handle<Node>(node);
  e->is_key = true;
  e->key = std::move(handler);
  impl_->entries.push_back(std::move(e));
  ++impl_->listener_changes;
}

void EventDispatcher::remove_listeners(Node* node) {
  for (auto& e : impl_->entries) {
    if (e->node != node) continue;
    e->dead = true;
    e->claimed.clear();
    ++impl_->listener_changes;
  }
  impl_->sweep();
}

void EventDispatcher::drop_claims(Node* node) {
  for (auto& e : impl_->entries)
    if (e->node == node) e->claimed.clear();
}

void EventDispatcher::dispatch_touch(TouchPhase phase, int id, Vec2 location) {
  ++impl_->depth;
  switch (phase) {
    case TouchPhase::began:
      // A second began for a finger still down means its end was lost:
      // close the old touch first so nobody keeps holding it.
      if (impl_->touches.count(id)) impl_->finished(id, location, /*cancelled=*/true);
      impl_->began(id, location);
      break;
    case TouchPhase::moved:
      impl_->moved(id, location);
      break;
    case TouchPhase::ended:
      impl_->finished(id, location, /*cancelled=*/false);
      break;
    case TouchPhase::cancelled:
      impl_->finished(id, location, /*cancelled=*/true);
      break;
  }
  --impl_->depth;
  impl_->sweep();
}

void EventDispatcher::dispatch_key(int key_code) {
  ++impl_->depth;
  const std::shared_ptr<const Impl::List> listeners = impl_->ranking(true).list;
  for (auto& e : *listeners) {
    if (!Impl::can_hear(*e)) continue;
    if (e->key) e->key(key_code);
  }
  --impl_->depth;
  impl_->sweep();
}

int EventDispatcher::listener_count(const Node* node) const {
  int n = 0;
  for (const auto& e : impl_->entries) {
    if (e->node == node && !e->dead) ++n;
  }
  return n;
}

// ---- Node hooks --------------------------------------------------------------

void Node::add_touch_listener(TouchListener listener) {
  if (!Stage::has_current()) {
    log_warning("input", "touch listener added with no stage; it will hear nothing");
    return;
  }
  Stage::current().events().add_touch_listener(this, std::move(listener));
}

void Node::add_key_listener(KeyHandler on_released) {
  if (!Stage::has_current()) {
    log_warning("input", "key listener added with no stage; it will hear nothing");
    return;
  }
  Stage::current().events().add_key_listener(this, std::move(on_released));
}

// ---- ImageButton -------------------------------------------------------------

namespace {

// Hidden anywhere up the tree means not drawn, so not touchable.
bool is_shown(const Node* node) {
  for (const Node* n = node; n; n = n->parent()) {
    if (!n->is_visible()) return false;
  }
  return true;
}

// Whether a world point lies on the button's normal-picture box. A button
// squashed to nothing (or under a node that is) has no area and shows
// nothing: the inverse of its transform would map every point onto its
// corner, so it is never hit.
bool is_on(const ImageButton& button, Vec2 world) {
  const Affine m = button.node_to_world();
  if (m.a * m.d - m.b * m.c == 0) return false;
  return Rect{{0, 0}, button.content_size()}.contains(m.inverse().apply(world));
}

}  // namespace

ImageButton::ImageButton(std::string normal_picture, std::string pressed_picture)
    : normal_(std::move(normal_picture)), pressed_(std::move(pressed_picture)) {
  set_anchor({0.5f, 0.5f});
  Node::set_content_size(Assets::instance().picture_size(normal_));

  TouchListener listener;
  listener.swallow = true;
  listener.single_touch = true;
  listener.on_began = [this](const Touch& t) {
    if (!enabled_ || !is_running() || !is_shown(this)) return false;
    if (!is_on(*this, t.location)) return false;
    pressed_now_ = true;
    if (handler_) handler_(this, Event::began);
    return true;
  };
  listener.on_moved = [this](const Touch& t) {
    pressed_now_ = is_on(*this, t.location);
    if (handler_) handler_(this, Event::moved);
  };
  listener.on_ended = [this](const Touch&) {
    pressed_now_ = false;
    if (handler_) handler_(this, Event::ended);
  };
  listener.on_cancelled = [this](const Touch&) {
    pressed_now_ = false;
    if (handler_) handler_(this, Event::cancelled);
  };
  add_touch_listener(std::move(listener));
}

std::unique_ptr<ImageButton> ImageButton::create(std::string normal_picture,
                                                 std::string pressed_picture) {
  if (pressed_picture.empty()) pressed_picture = normal_picture;
  return std::make_unique<ImageButton>(std::move(normal_picture), std::move(pressed_picture));
}

}  // namespace engine
