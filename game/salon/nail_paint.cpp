/*
 * Creates the stencil, the clip and the paint sprite as one chain of ownership, then draws points
 * into that stencil through the raw pointers handed back in Nail.
 */
#include "game/salon/nail_paint.h"

namespace nail_paint {

Nail add(engine::Node* screen, const std::string& picture, engine::Vec2 at, float scale,
         std::optional<engine::Color3> tint) {
  Nail nail;
  auto stencil = engine::DrawNode::create();
  stencil->set_line_width(kLineWidth);
  // The raw pointer is taken first, because the next line moves the stencil into the clip.
  nail.stencil = stencil.get();
  nail.clip = screen->add_child(engine::ClippingNode::create(std::move(stencil)), 0);
  nail.clip->set_alpha_threshold(0);
  nail.paint = nail.clip->add_child(engine::Sprite::create(picture));
  nail.paint->set_position(at);
  nail.paint->set_scale(scale);
  nail.clip->set_content_size(nail.paint->content_size());
  if (tint) nail.paint->set_color(*tint);
  return nail;
}

void dab(const Nail& nail, engine::Vec2 point) {
  if (!nail.stencil) return;
  nail.stencil->draw_point(point, kDabSize, {255, 255, 255, 255});
}

}  // namespace nail_paint
