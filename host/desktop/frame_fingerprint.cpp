/*
 * Reduces what a scene shows to one 64-bit number, so that two frames can be compared without
 * drawing them. Moving particles end the attempt at once; otherwise each drawn item is folded in
 * draw order, followed by the settings and stencil of any clip not met before. The digest depends
 * on the order of folding, so the same nodes stacked differently give another value. Whatever else
 * the renderer comes to read from a node must be folded here too, or a change in it would leave
 * the old picture on screen.
 */
#include "host/desktop/frame_fingerprint.h"

#include <algorithm>
#include <string>

#include "engine/clipping.h"
#include "engine/draw_node.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/progress.h"
#include "host/desktop/draw_list.h"

namespace desktop {
namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;

uint64_t fold_text(uint64_t digest, const std::string& text) {
  // The length goes in first, so that "ab" then "c" differs from "a" then "bc", whose characters
  // alone would fold alike.
  return fold_bytes(fold(digest, text.size()), text.data(), text.size());
}

template <typename T>
uint64_t fold_all(uint64_t digest, const std::vector<T>& items) {
  // Folds the elements' raw memory, so T must hold its values inline; a string or pointer member
  // would be digested by address instead of content.
  return fold_bytes(fold(digest, items.size()), items.data(), items.size() * sizeof(T));
}

// One drawn node (a particle system at rest draws nothing).
void fold_item(uint64_t& d, const DrawItem& item) {
  const engine::Node* n = item.node;
  d = fold(d, item.kind);
  // The address stands for the node's identity, which makes a digest meaningful only within the
  // running process.
  d = fold(d, n);
  d = fold(d, item.world);
  for (const engine::ClippingNode* clip : item.clips) d = fold(d, clip);
  d = fold(d, n->opacity());
  d = fold(d, n->color());
  d = fold(d, n->content_size());
  d = fold(d, n->anchor());
  if (auto* s = dynamic_cast<const engine::Sprite*>(n)) {
    d = fold_text(d, s->picture());
    d = fold(d, s->is_flipped_x());
    d = fold(d, s->is_flipped_y());
  } else if (auto* b = dynamic_cast<const engine::ImageButton*>(n)) {
    d = fold_text(fold_text(d, b->picture()), b->pressed_picture());
    d = fold(d, b->is_pressed());
    d = fold(d, b->is_enabled());
  } else if (auto* p = dynamic_cast<const engine::ProgressBar*>(n)) {
    d = fold_text(d, p->picture());
    d = fold(d, p->type());
    d = fold(d, p->percentage());
    d = fold(d, p->midpoint());
    d = fold(d, p->bar_change_rate());
  } else if (auto* l = dynamic_cast<const engine::Label*>(n)) {
    d = fold_text(fold_text(fold_text(d, l->text()), l->font_file()), l->font_path());
    d = fold(d, l->font_size());
    d = fold(d, l->alignment());
  } else if (auto* draw = dynamic_cast<const engine::DrawNode*>(n)) {
    d = fold_all(fold_all(fold_all(d, draw->points()), draw->dots()), draw->segments());
    d = fold(d, draw->line_width());
  }
}

}  // namespace

uint64_t fold_bytes(uint64_t digest, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // Unsigned overflow wraps modulo 2^64, which the hash relies on.
  for (size_t i = 0; i < size; ++i) digest = (digest ^ p[i]) * 1099511628211ull;
  return digest;
}

std::optional<uint64_t> frame_fingerprint(engine::Node* scene, const ParticleSim& particles) {
  uint64_t d = kFnvOffset;
  // No scene still yields a digest, the bare starting value, so an empty screen counts as a still
  // one.
  if (!scene) return d;
  // Hidden systems move their particles too.
  for (const engine::ParticleSystem* system : particle_systems(scene))
    if (system->is_emitting() || !particles.particles(system).empty()) return std::nullopt;
  std::vector<const engine::ClippingNode*> clips;
  for (const DrawItem& item : build_draw_list(scene)) {
    fold_item(d, item);
    for (const engine::ClippingNode* clip : item.clips) {
      // Many items may sit under one clip; its threshold, inversion and stencil are folded only at
      // the first of them, while fold_item still records the clip's address for each item.
      if (std::find(clips.begin(), clips.end(), clip) != clips.end()) continue;
      clips.push_back(clip);
      d = fold(fold(d, clip->alpha_threshold()), clip->is_inverted());
      for (const DrawItem& part : build_stencil_list(clip)) fold_item(d, part);
    }
  }
  return d;
}

}  // namespace desktop
