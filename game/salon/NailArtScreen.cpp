/*
 * Builds the nail-art scene for a hand or a foot from a constant table and sends each touch to the
 * step that art_stage allows. After the scene is built, BtnCome follows 0.1 s later to bring in
 * the first buttons. A new touch runs through a fixed chain in which Done comes first and some
 * blocks can end it; moves and releases then serve what was picked up. Diamonds and stickers share
 * selected_tag, so one drag path moves both.
 */
#include "game/salon/NailArtScreen.h"

#include "game/app/AppShell.h"
#include "game/app/Navigation.h"
#include "game/salon/nailart_parts.h"

using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;
using namespace nailart;

// ============================================================================
// Tables
// ============================================================================

const NailArtData kHandNailArt{
    .background = "Hand_Manicure_Background.png",
    .pillow = "Pillow.png",
    .back_pattern = "Hand_back_side_h%d.png",
    .skin_pattern = "Hand_Color_%d.png",
    .skin_at = {389.999146f, 624.676025f},
    .shape_button_pattern = "handshapef0%d.png",
    .art_prefix = "N_shep_",
    .nail_points = {{{693.59906f, 662.535156f},
                     {566.399048f, 286.64801f},
                     {394.799194f, 212.73259f},
                     {202.799271f, 226.253693f},
                     {86.399361f, 305.577545f}}},
    .shine_points = {{{693.59906f, 662.535156f},
                      {563.399048f, 286.64801f},
                      {394.799194f, 212.73259f},
                      {202.799271f, 226.253693f},
                      {86.399361f, 305.577545f}}},
    .coat_tip_offset = {5, -130},
    .paint_tip_offset = {5, -130},
    .bottle_turns = true,
    .painting_done_bottle_seconds = 0.5f,
    .next_screen = "LegNailArtView",
};

// The foot leaves pillow and back_pattern null and bottle_turns false. shine_points stays a list
// of its own although it repeats nail_points here: on the hand the second shine sits 3 further
// left, at x 563.4 against 566.4.
const NailArtData kLegNailArt{
    .background = "Leg_Background.png",
    .skin_pattern = "Leg_Color_%d.png",
    .skin_at = {389.999146f, 624.676025f},
    .shape_button_pattern = "legshapebtn0%d.png",
    .art_prefix = "Leg_shep_",
    .nail_points = {{{201.599289f, 312.788849f},
                     {347.999207f, 351.549408f},
                     {458.399139f, 380.394409f},
                     {538.799072f, 441.690186f},
                     {597.59906f, 539.042236f}}},
    .shine_points = {{{201.599289f, 312.788849f},
                      {347.999207f, 351.549408f},
                      {458.399139f, 380.394409f},
                      {538.799072f, 441.690186f},
                      {597.59906f, 539.042236f}}},
    .shape2_nail1_colour_lower = true,
    .coat_tip_offset = {-70, -120},
    .paint_tip_offset = {-70, -110},
    .painting_done_bottle_seconds = 0.8f,
    .next_screen = "Hand_Treatment",
};

// ============================================================================
// Scene and touch: the entry points; each step's code is in the nailart_*.cpp
// file named for it.
// ============================================================================

bool NailArtScreen::init() {
  begin_screen();
  build_scene();
  ad_frame = icon_ad_block(this, 675, 935, "FrameAd.png");
  listen();
  // The counters start 8000 apart, so the tags of two kinds cannot meet while each kind gets fewer
  // than 8000: diamonds count from 8000, sticker category 1 from 16000.
  for (int k = 0; k < 5; ++k) item_tag_base[k] = kTagBase[k];
  schedule_once("BtnCome", [this](float) { BtnCome(0); }, 0.1f);
  return true;
}

void NailArtScreen::on_step_touch(Vec2 p) {
  if (touch_done(p)) return;
  // Each test reads art_stage afresh, so a block that changes it also decides which later tests
  // pass in the same touch.
  if (art_stage == kSkin) touch_skin(p);
  if (art_stage == kShape) touch_shape(p);
  if (art_stage == kCoatWaiting) touch_bottle(p);
  if (art_stage == kPainting) touch_paint_buttons(p);
  touch_paint_items(p);
  if (touch_decoration(p)) return;
  if (touch_diamonds(p)) return;
  // Categories start at 1 because kind 0 stands for the diamonds.
  for (int c = 1; c <= 4; ++c) {
    if (touch_stickers(p, c)) return;
  }
  touch_brush(p);
}

void NailArtScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = nav::touch_point(this, touch);
  // Dragging is 3 for a diamond but 4 for a sticker, whose values 1 and 2 are both pop-up pages.
  bool dragging = diamond_state == 3;
  for (int state : sticker_state) dragging = dragging || state == 4;
  // Tag 0 means nothing is selected; the lookup may also find no item, hence the null test.
  if (dragging && selected_tag >= 1) {
    if (engine::Node* item = child_by_tag(selected_tag)) item->set_position(p);
  }
  move_paint(p);
  if (art_stage == kCoating) move_coat(p);
}

void NailArtScreen::onTouchEnded(const engine::Touch&) {
  release_placed();
  release_brush();
  if (art_stage == kCoating) release_coat();
}

void NailArtScreen::list_state(PlayState& state) const {
  SalonScreen::list_state(state);
  state.add("art_stage", art_stage);
  state.add("coat_hint_mode", coat_hint_mode);
  state.add("coated_count", coated_count);
  state.add("nail_shape", nail_shape);
  state.add("paint_tool", paint_tool);
  state.add("pattern_no", pattern_no);
  state.add("diamond_state", diamond_state);
  state.add("selected_tag", selected_tag);
  state.add("rotate_counter", rotate_counter);
  state.add("scale_dir", scale_dir);
}
