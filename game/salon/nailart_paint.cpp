// NailArtScreen's painting: the colour, glitter and pattern buttons, the
// pick from the pop-up, the painted copies of the nails, and the brush.
#include "engine/audio.h"
#include "game/app/Pictures.h"
#include "game/app/Plomero.h"
#include "game/salon/NailArtScreen.h"
#include "game/salon/nail_paint.h"
#include "game/salon/nailart_parts.h"

using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;
using namespace nailart;

namespace {

constexpr Place kPaintArrowFrom{527.999084f, 341.633881f};
constexpr Place kPaintArrowTo{547.199097f, 341.633881f};

// Listed in the order of the pop-up items: item j takes entry j - 1, for plain colour and glitter
// alike.
constexpr std::array<engine::Color3, 20> kNailArtColours{{
    {212, 50, 117}, {50, 211, 130}, {211, 69, 50},  {50, 119, 211}, {211, 189, 49},
    {152, 50, 211}, {211, 50, 168}, {50, 211, 58},  {211, 117, 50}, {103, 157, 157},
    {186, 211, 50}, {211, 49, 75},  {98, 49, 211},  {92, 90, 171},  {208, 50, 211},
    {49, 191, 211}, {119, 211, 50}, {179, 83, 115}, {50, 74, 211},  {151, 91, 175},
}};

}  // namespace

void NailArtScreen::touch_paint_buttons(Vec2 p) {
  for (int k = 1; k <= 3; ++k) {
    if (!nav::hits(paint_buttons[k - 1], p) || !popup_closed()) continue;
    play(kCategorySound);
    Plomero::hideIconAd();
    // These buttons are out of reach while the pop-up is open; touch_paint_items puts them back
    // after a pick.
    for (auto* button : {home_button, more_button, next_button}) button->set_position(kParked);
    done_in();
    // Must precede the showing of items below, since it hides every set and restores the plain
    // colour pictures.
    reset_items();
    // A flag goes through four values: 0 idle, 1 pop-up open and waiting for a pick, 2 picked, 3
    // painted copies ready for the first stroke. Pressing the glitter button gives {0, 1, 0}.
    paint_flags = {k == kColour ? 1 : 0, k == kGlitter ? 1 : 0, k == kPattern ? 1 : 0};
    diamond_state = 0;
    if (k == kColour) {
      for (auto* item : colour_items) item->set_visible(true);
    } else if (k == kGlitter) {
      for (int j = 0; j < 20; ++j) {
        colour_items[j]->stop_all_actions();
        colour_items[j]->set_visible(true);
        // Glitter has no items of its own; it borrows the colour items under other pictures until
        // reset_items changes them back.
        colour_items[j]->set_picture(numbered("Leg_N_Glitter_Use_%d.png", j + 1));
      }
    } else {
      for (auto* item : pattern_items) item->set_visible(true);
    }
    open_popup();
  }
}

void NailArtScreen::touch_paint_items(Vec2 p) {
  for (int kind = kColour; kind <= kPattern; ++kind) {
    if (paint_flags[kind - 1] != 1) continue;
    const auto& items = kind == kPattern ? pattern_items : colour_items;
    for (int j = 1; j <= 20; ++j) {
      if (!item_counts(items[j - 1], p)) continue;
      show_icon_ad_again();
      home_button->set_position(at(kHomeAt));
      more_button->set_position(at(kMoreAt));
      next_button->set_position(at(kNextAt));
      // The flag has to be 2 before the pop-up closes, because close_popup(true) calls BtnCome,
      // which builds the painted copies on seeing it.
      paint_flags[kind - 1] = 2;
      if (kind == kPattern) {
        pattern_no = j;
      } else {
        colour_holder->set_color(kNailArtColours[j - 1]);
      }
      play(kPick);
      pop(items[j - 1]);
      close_popup(true);
      break;
    }
  }
}

// Turns a picked item into five unpainted copies over the nails and loads the brush, which is the
// base coat's bottle sprite used again.
void NailArtScreen::build_paint_nodes() {
  const NailArtData& d = data_;
  for (auto* button : paint_buttons) {
    button->stop_all_actions();
    button->set_scale(s());
  }
  // The plain nails leave, so the limb shows bare there until dabs uncover the new copies.
  for (auto* nail : nails) nail->set_position(kParked);
  tool_tip->stop_all_actions();
  tool_tip->set_position(kParked);
  base_coat->set_position(at(kBottleParked));
  base_coat->run_action(move_to(0.2f, at(kBrushRest)));
  swing_hint(kPaintArrowFrom, kPaintArrowTo);
  const std::string prefix = d.art_prefix;
  for (int kind = kColour; kind <= kPattern; ++kind) {
    if (paint_flags[kind - 1] != 2) continue;
    for (int i = 1; i <= 5; ++i) {
      std::string picture;
      if (kind == kColour) {
        picture = colour_art(nail_shape, i);
      } else if (kind == kGlitter) {
        // With shape 2 and nail 3 the glitter name ends in 2_glitter_fin_3.png. For pattern 7 the
        // name below ends in 2_Fin_3_pattern_use_7.png.
        picture = numbered((prefix + "%d_glitter_fin_%d.png").c_str(), nail_shape, i);
      } else {
        picture = art_stem(nail_shape, i) + numbered("pattern_use_%d.png", pattern_no);
      }
      Vec2 point = at(d.nail_points[i - 1]);
      // The shift is made after at(), so it is one unit on the screen itself and does not scale
      // with the layout.
      if (kind == kColour && i == 1 && nail_shape == 2 && d.shape2_nail1_colour_lower) point.y -= 1;
      std::optional<engine::Color3> tint;
      // Patterns bring their own colours and stay untinted.
      if (kind != kPattern) tint = colour_holder->color();
      const nail_paint::Nail nail = nail_paint::add(this, picture, point, s(), tint);
      // The pointers of an earlier coat of this kind are replaced, so new dabs go to the newest
      // copy while the old one stays on the screen beneath.
      nail_stencil[kind - 1][i - 1] = nail.stencil;
      nail_clip[kind - 1][i - 1] = nail.clip;
      nail_paint[kind - 1][i - 1] = nail.paint;
      // Keeps the shine one level above the paint's z, and the brush and the hint hand one above
      // the shine.
      nail_shines[i - 1]->set_local_z(nail.paint->local_z() + 1);
      base_coat->set_local_z(nail_shines[i - 1]->local_z() + 1);
      hint_hand->set_local_z(nail_shines[i - 1]->local_z() + 1);
    }
    paint_tool = kind;
    paint_flags[kind - 1] = 3;
  }
}

void NailArtScreen::touch_brush(Vec2 p) {
  if (paint_tool >= kColour && paint_tool <= kPattern && nav::hits(base_coat, p)) {
    play(kPick);
    // Adding the offset marks the brush as held and still keeps which kind it carries;
    // release_brush subtracts it again.
    paint_tool += kBrushInHand;
  }
}

void NailArtScreen::move_paint(Vec2 finger) {
  for (int kind = kColour; kind <= kPattern; ++kind) {
    // While a flag is 3 a moving finger paints even if it never touched the brush. After that
    // first stroke the brush must be in hand.
    if (paint_flags[kind - 1] != 3 && paint_tool != kind + kBrushInHand) continue;
    hint_hand->set_visible(false);
    hold_bottle(finger, data_.paint_tip_offset);
    for (int i = 0; i < 5; ++i) {
      // The hidden hit copies are tested, but the dab lands at the tip's own position, so paint
      // follows the brush and not the nail's centre.
      if (!meets(nail_hit_copy[i], tool_tip)) continue;
      start_rub_loop(base_coat, kRubLoop);
      nail_paint::dab({nail_stencil[kind - 1][i], nail_clip[kind - 1][i], nail_paint[kind - 1][i]},
                      tool_tip->position());
    }
  }
}

void NailArtScreen::release_brush() {
  if (paint_tool >= kColour + kBrushInHand && paint_tool <= kPattern + kBrushInHand) {
    engine::audio().stop_all_effects();
    base_coat->stop_all_actions();
    tool_tip->stop_all_actions();
    tool_tip->set_position(kParked);
    base_coat->set_position(at(kBrushRest));
    paint_tool -= kBrushInHand;
  }
  bool first_stroke = false;
  // Flag 3 is still set only until the first release after the copies were built. That release
  // gets the burst and clears the flags; later strokes just put the brush down and return.
  for (int flag : paint_flags) first_stroke = first_stroke || flag == 3;
  if (!first_stroke) return;
  burst = SalonScreen::burst(kPaintBurst, at({384, 512}), 0.5f, nullptr, kBurstZ);
  engine::audio().stop_all_effects();
  setRandom_Sound(0);
  play(kJump);
  hint_hand->set_visible(false);
  paint_flags = {0, 0, 0};
  for (auto* button : paint_buttons) {
    button->stop_all_actions();
    button->set_scale(s());
    // Restarts the pulse that build_paint_nodes had stopped, showing that another paint can be
    // chosen.
    button->run_action(pulse(1.1f, 1.0f, 0.2f));
  }
  base_coat->stop_all_actions();
  tool_tip->stop_all_actions();
  tool_tip->set_position(kParked);
  base_coat->set_position(at(kBrushRest));
}
