// Node's listener hooks and the image button. Dispatch itself is the stage's
// (engine/internal/event_dispatcher.cpp).
#include "engine/input.h"

#include <utility>

#include "engine/assets.h"
#include "engine/internal/event_dispatcher.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace engine {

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
