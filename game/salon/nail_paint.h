// Painting a nail by revealing it: a painted copy of the nail sits in a
// stencil-clipping node whose stencil starts as an empty drawing node, so
// nothing of it shows; each dab draws an opaque white point into the stencil
// and the paint shows exactly where points were drawn. The nail-art and the
// decoration screens paint their nails this way.
#pragma once

#include <optional>
#include <string>

#include "engine/leaf.h"

namespace nail_paint {

inline constexpr float kDabSize = 30;   // side of one dab, design units
inline constexpr float kLineWidth = 2;  // the stencil's default line width

// One painted nail. Non-owning: the screen owns the clip, the clip owns its
// stencil and the paint sprite.
struct Nail {
  engine::DrawNode* stencil = nullptr;
  engine::ClippingNode* clip = nullptr;
  engine::Sprite* paint = nullptr;
};

// A new painted nail on `screen` at z 0: the clip stays at the screen's
// origin unscaled, so a dab given in the screen's space lands over the paint
// sprite at `at`. The paint is tinted with `tint` when one is given. Earlier
// nails stay where they are, under this one.
Nail add(engine::Node* screen, const std::string& picture, engine::Vec2 at, float scale,
         std::optional<engine::Color3> tint);

// One dab at `point` in the screen's space.
void dab(const Nail& nail, engine::Vec2 point);

}  // namespace nail_paint
