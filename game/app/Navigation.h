// What the screens' touch handlers share: where a touch lands in a screen's
// layer, whether it meets a sprite, the button sound and Next's latch (the
// move itself is scenes::go_to, game/app/Scenes.h). Menus and play screens
// call these instead of writing their own.
#pragma once

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/stage.h"

// Sprite opacity doubling as a pick state: free, picked up (or picked),
// used up. The menus latch a picked item by moving it off 255.
inline constexpr int OPACITY_FREE = 255;
inline constexpr int OPACITY_HELD = 254;
inline constexpr int OPACITY_DONE = 253;

// The pick state set by name; the opacity stays the stored value, so dumps
// and tests read it as before. Screens ask it with Screen::is_free and the
// like, which know when a tool is on its way and its opacity says nothing.
inline void mark_free(engine::Node* node) { node->set_opacity(OPACITY_FREE); }
inline void mark_held(engine::Node* node) { node->set_opacity(OPACITY_HELD); }
inline void mark_done(engine::Node* node) { node->set_opacity(OPACITY_DONE); }

namespace nav {

// The touch's location in `layer`'s own space (a squashed layer included).
inline engine::Vec2 touch_point(const engine::Node* layer, const engine::Touch& touch) {
  return layer->to_node_space(touch.location);
}

// Whether `point`, in the screen layer's space (as touch_point gives it),
// lies in the node's bounding box (edges included; a null node is never hit).
// A node inside a moved layer is tested in its own parent's space: tested in
// the screen's, a knob in a sliding panel answered where it is not drawn.
inline bool hits(const engine::Node* node, engine::Vec2 point) {
  if (!node) return false;
  const engine::Node* parent = node->parent();
  const engine::Node* screen = parent;  // the screen: the ancestor just under the scene
  while (screen && screen->parent() && screen->parent()->parent()) screen = screen->parent();
  if (parent != screen) point = parent->to_node_space(screen->to_world_space(point));
  return node->bounding_box().contains(point);
}

// An effect at pitch 1, pan 0, gain 1; returns its id.
inline int play(const char* file) { return engine::audio().play_effect(file); }

// Next's latch, one rule on every screen that has a Next: it leads on only
// while the screen has not yet asked to be replaced. A second touch in the
// same frame finds the change pending and does nothing, so no second scene
// is built with its own banner and icon-ad calls.
inline bool next_is_free() { return !engine::stage().is_replacement_pending(); }

// Scales to `first` then to `second`, `seconds` each, forever.
inline engine::Action scale_loop(float seconds, float first, float second) {
  using namespace engine::act;
  return repeat_forever(sequence({scale_to(seconds, first), scale_to(seconds, second)}));
}

// Turns to `first_degrees` then to `second_degrees`, `seconds` each, forever.
inline engine::Action swing_loop(float seconds, float first_degrees, float second_degrees) {
  using namespace engine::act;
  return repeat_forever(
      sequence({rotate_to(seconds, first_degrees), rotate_to(seconds, second_degrees)}));
}

}  // namespace nav
