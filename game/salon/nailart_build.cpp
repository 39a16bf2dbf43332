// NailArtScreen's scene: the limb, the button row, the nails and their
// hit copies, the markers and rub spots, and the item pop-up with every grid.
#include "game/app/Pictures.h"
#include "game/salon/NailArtScreen.h"
#include "game/salon/nailart_parts.h"

using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;
using namespace nailart;

namespace {

// Puts the pop-up above the held bottle at z 5 and the bursts at kBurstZ.
constexpr int kPopupZ = 112;

// Five rows of four, filled row by row from the largest y to the smallest. Index 5, the sixth
// item, is the second place of the second row.
constexpr std::array<Place, 20> kPopupGrid{{
    {134.399338f, 863.549133f}, {305.999207f, 867.154724f}, {473.999115f, 865.351929f},
    {629.999023f, 865.351929f}, {142.799332f, 703.999939f}, {313.199188f, 706.704102f},
    {473.999115f, 713.013977f}, {639.59906f, 709.408325f},  {130.799332f, 557.971802f},
    {308.3992f, 557.971802f},   {471.599091f, 556.169006f}, {645.59906f, 557.070435f},
    {136.799316f, 402.02829f},  {301.199219f, 411.042297f}, {472.799133f, 406.535278f},
    {643.199036f, 407.436707f}, {136.799316f, 254.197342f}, {305.999207f, 259.605804f},
    {467.999146f, 256.901581f}, {646.799011f, 256.901581f},
}};

}  // namespace

void NailArtScreen::build_scene() {
  const NailArtData& d = data_;
  background = add_sprite(this, d.background, {384, 512});
  // A pillow marks the hand version, which has a separate back and skin. Without one just
  // foot_skin is made, which is why touch_skin tests hand_back before changing its picture.
  if (d.pillow) {
    pillow = add_sprite(this, d.pillow, {384, 512});
    hand_back = add_sprite(this, numbered(d.back_pattern, 1), {183.599274f, 874.366028f});
    hand_skin = add_sprite(this, numbered(d.skin_pattern, 1), d.skin_at);
  } else {
    foot_skin = add_sprite(this, numbered(d.skin_pattern, 1), d.skin_at);
  }
  done_button = add_sprite(this, "Done_buttonXKB.png", kDoneParked);
  done_button->run_action(pulse(1.1f, 1.0f, 0.2f));
  // Starting places below the screen; slide_in later moves the buttons to their slots, so they
  // also drift sideways, as from x 201.6 to 133.2 for the first shape button. The fourth entry
  // repeats the first and serves the fourth sticker button.
  const float park_x[4] = {kParkX1, kParkX2, kParkX3, kParkX1};
  for (int k = 0; k < 2; ++k) {
    skin_buttons[k] =
        add_sprite(this, numbered("Leg_2_panel_buttonF%d.png", k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 3; ++k) {
    shape_buttons[k] =
        add_sprite(this, numbered(d.shape_button_pattern, k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 3; ++k) {
    paint_buttons[k] =
        add_sprite(this, numbered("Nail_color_button_Panel%d.png", k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 2; ++k) {
    decor_buttons[k] =
        add_sprite(this, numbered("Leg_Diamond_buttonfinal_%d.png", k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 4; ++k) {
    sticker_buttons[k] =
        add_sprite(this, numbered("Leg_Sub_catgory_stic_0%d.png", k + 1), {park_x[k], kParkY});
  }
  // The scene starts with shape 1. touch_shape later changes the pictures of the nails, the shines
  // and the hit copies together.
  for (int k = 0; k < 5; ++k) nails[k] = add_sprite(this, colour_art(1, k + 1), d.nail_points[k]);
  for (int k = 0; k < 5; ++k) {
    nail_shines[k] = add_sprite(this, art_stem(1, k + 1) + "shining_Use.png", d.shine_points[k]);
  }
  base_coat = add_sprite(this, "Base_Coat.png", kBottleParked);
  hint_hand = add_sprite(this, "Treatment_Arrow.png", {});
  // kParked is set directly and does not go through at(), so the sprite is created at a dummy
  // place first.
  hint_hand->set_position(kParked);
  add_progress_bar({1, 0});
  for (int k = 0; k < 6; ++k) {
    target_marker[k] = add_sprite(this, "Leg_Ellipse_Use.png", k < 5 ? d.shine_points[k] : Place{});
    if (k == 5) target_marker[k]->set_position(kParked);
    target_marker[k]->set_visible(false);
  }
  for (int k = 0; k < 6; ++k) {
    engine::Sprite* spot =
        add_sprite(this, "Leg_Ellipse_Use.png", k < 5 ? d.shine_points[k] : Place{});
    if (k == 5) spot->set_position(kParked);
    spot->set_visible(false);
    if (k < 5) {
      rub_spots[k] = spot;
    } else {
      // The sixth spot stays parked and hidden and serves as a store for a colour:
      // touch_paint_items sets it and build_paint_nodes reads it back as the tint.
      colour_holder = spot;
    }
  }
  // The point of contact of the bottle and the brush. hold_bottle moves it with the finger, and
  // move_coat and move_paint test it against the spots and nails.
  tool_tip = add_sprite(this, "CloseSelected.png", {112, 108.169228f});
  tool_tip->set_visible(false);
  for (int k = 0; k < 5; ++k) {
    // These copies stay at the nail places when build_paint_nodes parks the real nails, so
    // move_paint still has something to test the brush against.
    nail_hit_copy[k] = add_sprite(this, colour_art(1, k + 1), d.nail_points[k]);
    nail_hit_copy[k]->set_visible(false);
    nail_hit_copy[k]->set_color(166, 166, 166);
  }
  build_popup();
  add_navigation({.next_screen = d.next_screen,
                  .home = kHomeAt,
                  .more = kMoreAt,
                  .next = {-1200, 924.999817f}});
  // The button was placed at x -1200, left of the screen, and slides in from there.
  next_button->run_action(move_to(0.5f, at(kNextAt)));
}

void NailArtScreen::build_popup() {
  item_popup = add_closed_layer(kPopupZ);
  item_popup->set_anchor({0.5f, 0.5f});  // it opens and closes about the centre
  popup_dim = add_sprite(item_popup, "bg_tras.png", {384, 512}, kPopupZ);
  popup_panel = add_sprite(item_popup, "Hand_Pop_Panel.png", {384, 512}, kPopupZ);
  popup_next = add_sprite(item_popup, "final_Next_button.png", {}, kPopupZ);
  popup_next->set_position(kParked);
  popup_prev = add_sprite(item_popup, "Prev_button.png", {}, kPopupZ);
  popup_prev->set_position(kParked);
  // Colour, pattern and diamond items stand on the same twenty places, so reset_items has to hide
  // them before one set is shown.
  for (int j = 0; j < 20; ++j) {
    colour_items[j] =
        add_sprite(item_popup, numbered("Leg_N_Color_Use_%d.png", j + 1), kPopupGrid[j], kPopupZ);
  }
  for (int j = 0; j < 20; ++j) {
    pattern_items[j] = add_sprite(item_popup, numbered("Hand_Pop_pattern_panel_%d.png", j + 1),
                                  kPopupGrid[j], kPopupZ);
  }
  for (int j = 0; j < 20; ++j) {
    diamond_items[j] =
        add_sprite(item_popup, numbered("Pop_diamond_panel_%d.png", j + 1), kPopupGrid[j], kPopupZ);
  }
  for (int c = 0; c < 4; ++c) {
    for (int n = 0; n < 30; ++n) {
      // Thirty stickers share twenty places. The first twenty fill the grid, and n 20 to 29 go
      // back to places 0 to 9, which works because show_sticker_page shows one page at a time.
      sticker_items[c][n] =
          add_sprite(item_popup, numbered("Sticker_title_%d_panel_%d.png", c + 1, n + 1),
                     kPopupGrid[n < 20 ? n : n - 20], kPopupZ);
    }
  }
}

engine::Sprite* NailArtScreen::placed_item(int tag) const {
  // The cast gives null when the child under this tag is not a sprite, so callers must check.
  return dynamic_cast<engine::Sprite*>(child_by_tag(tag));
}

std::string NailArtScreen::art_stem(int shape, int nail) const {
  // The prefix becomes part of a format string, so it must not hold a percent sign of its own.
  // Shape 2 and nail 3 give the prefix followed by 2_Fin_3_.
  return numbered((std::string(data_.art_prefix) + "%d_Fin_%d_").c_str(), shape, nail);
}

std::string NailArtScreen::colour_art(int shape, int nail) const {
  // The nail number goes in twice: shape 2 and nail 3 end in 2_Fin_3_Use_3.png.
  return art_stem(shape, nail) + numbered("Use_%d.png", nail);
}
