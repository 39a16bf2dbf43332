/*
 * Runs the hand and foot decoration scene from one data table each. Building creates all overlays
 * and thumbnails up front, hidden or at scale 0, and play then only swaps pictures, scales and
 * positions; painting is the exception and adds nodes. A touch sets deco_mode and starts a panel
 * animation, whose call-back enters LayerManage, and LayerManage takes the next step from the mode
 * it finds. The mode must therefore be set before the panel moves. brush_state runs beside
 * deco_mode, so the brush can be picked up again while the category buttons answer.
 */
#include "game/salon/DecorationScreen.h"

#include "engine/audio.h"
#include "game/app/AppShell.h"
#include "game/app/Navigation.h"
#include "game/app/Pictures.h"
#include "game/app/Plomero.h"
#include "game/shell/exit_popup.h"

using engine::Vec2;
using namespace engine::act;

// ============================================================================
// Tables
// ============================================================================

const DecorationData kHandDecoration{
    .background = "H_Decorate_bg.png",
    .pillow = "H_Pillow.png",
    .hand_back = "drHand_backside.png",
    .body = "drHand.png",
    .nail_pattern = "H_Decoration_Finger_Use_%d.png",
    .shine_pattern = "H_Decoration_Nail_Shining_Use_%d.png",
    .nail_points =
        {{{703.2f, 624.7f}, {571.2f, 247.9f}, {399.6f, 178.5f}, {211.2f, 183.9f}, {94.8f, 264.1f}}},
    .categories = {{
        {.thumbs = "L_Nail_Paint_Decoration_Panel_%d.png"},
        {.kind = DecoKind::ring,
         .thumbs = "H_Ring_Decoration_Panel_%d.png",
         .overlay = "Hand_Deco_Ring_use_%d.png",
         .overlay_at = {361.2f, 503.9f}},
        {.kind = DecoKind::band,
         .thumbs = "H_Bracelet_Decoration_Panel_%d.png",
         .overlay = "Hand_Deco_Bracelet_use_%d.png",
         .overlay_at = {276.0f, 920.3f}},
        {.kind = DecoKind::henna,
         .thumbs = "H_Heena_Decoration_Panel_%d.png",
         .overlay = "Hand_Deco_Heena_use_%d.png",
         .overlay_at = {384, 512}},
    }},
    .overlay_order = {4, 2, 3, 0},
    .overlay_count = 3,
    .thumb_order = {3, 4, 1, 2, 0},
    .brush_rotation = -40,
    .tip_offset = {-30, -125},
    .icon_frame_z = 100,
    .next_screen = "LegDecorationView",
};

// The sandal is split around the foot: its bottom half is built before the body, its top half
// comes last in overlay_order. That order (4, 2, 3, 5) builds henna first, so the ring and anklet
// lie over the skin design.
const DecorationData kLegDecoration{
    .background = "L_Decorate_bg.png",
    .body = "Leg_Deco_Use.png",
    .has_sandal = true,
    .nail_pattern = "L_Decoration_Finger_Use_%d.png",
    .shine_pattern = "L_Decoration_Nail_Shining_Use_%d.png",
    .nail_points = {{{244.8f, 178.5f},
                     {357.6f, 212.7f},
                     {446.4f, 238.0f},
                     {508.8f, 280.3f},
                     {553.2f, 357.9f}}},
    .category_count = 5,
    .categories = {{
        {.thumbs = "L_Nail_Paint_Decoration_Panel_%d.png"},
        {.kind = DecoKind::ring,
         .thumbs = "L_Ring_Decoration_Panel_%d.png",
         .overlay = "Leg_Deco_Ring_use_%d.png",
         .overlay_at = {352.8f, 347.9f}},
        {.kind = DecoKind::band,
         .thumbs = "L_Anklet_Decoration_Panel_%d.png",
         .overlay = "Leg_Deco_Anklet_use_%d.png",
         .overlay_at = {384, 512}},
        {.kind = DecoKind::henna,
         .thumbs = "L_Heena_Decoration_Panel_%d.png",
         .overlay = "Leg_Deco_Heena_use_%d.png",
         .overlay_at = {384, 512}},
        {.kind = DecoKind::sandal,
         .thumbs = "L_Sandal_Decoration_Panel_%d.png",
         .overlay = "Leg_Deco_Sandle_Bottom_use_%d.png",
         .overlay_top = "Leg_Deco_Sandle_Top_use_%d.png",
         .overlay_at = {384, 512}},
    }},
    .overlay_order = {4, 2, 3, 5},
    .overlay_count = 4,
    .thumb_order = {3, 4, 1, 2, 5},
    .hides_nails_for_paint = true,
    .tip_offset = {-110, -85},
    .next_screen = "HandNailArtView",
};

namespace {

constexpr const char* kPick = "tools_picked.mp3";
constexpr const char* kCategorySound = "category_selection_3.mp3";
constexpr const char* kPopUpOpen = "pop_up_open.mp3";
constexpr const char* kWhooshSound = "general_tools_back_to_place.mp3";
constexpr const char* kRubLoop = "rubbing_soap.mp3";
constexpr const char* kItemBurst = "dressblink_final_room1.plist";
constexpr const char* kPaintBurst = "Full.plist";
constexpr int kBurstZ = 11;

// Home and More repeat the default places in Navigation, because restore_screen puts the buttons
// back here after a panel. Change both together, or the buttons return to a different spot than
// they started from.
constexpr SalonScreen::Place kHomeAt{61.0f, 940.0f};
constexpr SalonScreen::Place kMoreAt{61.0f, 825.7f};
constexpr SalonScreen::Place kNextAt{60.0f, 713.0f};
// The brush leaves to and enters from points below the design's lower edge, so neither end of its
// slide shows.
constexpr SalonScreen::Place kBrushAway{654.0f, -900};
constexpr SalonScreen::Place kBrushEntry{658.8f, -500};
constexpr SalonScreen::Place kToolTipStart{112, 108.2f};
// The arrow swings beside the resting brush, 50 pixels below its design line.
constexpr SalonScreen::Place kArrowFrom{.x = 528.0f, .y = 341.6f, .py = -50};
constexpr SalonScreen::Place kArrowTo{.x = 547.2f, .y = 341.6f, .py = -50};

}  // namespace

// ============================================================================
// Scene
// ============================================================================

bool DecorationScreen::init() {
  // Must run first: at() and s() read the layout it loads, and every sprite below is placed
  // through them.
  begin_screen();
  build_scene();
  // next_added_later stays false, so next_button exists for the slide on the next line. The z of
  // 400 lifts home and More over the scene, yet the open panel still covers them, since its
  // sprites use global z 1.
  add_navigation({.next_screen = data_.next_screen, .button_z = 400});
  next_button->run_action(move_to(0.5f, at(kNextAt)));
  // The frame stands 10 below the icon, as icon_ad_block puts it.
  ad_frame = icon_ad_block(this, 675, 935, "FrameAd.png", data_.icon_frame_z);
  listen();
  schedule_once("BtnCome", [this](float) { BtnCome(0); }, 0.1f);
  return true;
}

// Nodes of equal z draw in the order they are added, so the order of these blocks is the layering
// of the picture. Moving a block changes what covers what.
void DecorationScreen::build_scene() {
  const DecorationData& d = data_;
  background = add_sprite(this, d.background, {384, 512});
  // Index 4 is category 5, the sandal, so a table that sets has_sandal needs its sandal entry in
  // fifth place.
  if (d.has_sandal) {
    sandal_bottom = add_sprite(this, numbered(d.categories[4].overlay, 1), {384, 512});
    sandal_bottom->set_visible(false);
  }
  if (d.pillow) pillow = add_sprite(this, d.pillow, {384, 512});
  if (d.hand_back) hand_back = add_sprite(this, d.hand_back, {384, 512});
  // The pillow also tells hand from foot: a table with one fills hand_body, a table without one
  // fills leg_body, and the other pointer stays null.
  if (d.pillow) {
    hand_body = add_sprite(this, d.body, {384, 512});
  } else {
    leg_body = add_sprite(this, d.body, {384, 512});
  }
  tool_tip = add_sprite(this, "CloseSelected.png", kToolTipStart);
  tool_tip->set_visible(false);
  hint_hand = add_sprite(this, "Treatment_Arrow.png", {});
  // kParked is a window position that must not be scaled, so it is set directly and not passed as
  // a Place.
  hint_hand->set_position(kParked);
  hint_hand->set_global_z(1);
  for (int k = 0; k < 5; ++k)
    nails[k] = add_sprite(this, numbered(d.nail_pattern, k + 1), d.nail_points[k]);
  // A second loop, so that all shines are added after all nails and none ends up under a
  // neighbouring nail.
  for (int k = 0; k < 5; ++k) {
    nail_shines[k] = add_sprite(this, numbered(d.shine_pattern, k + 1), d.nail_points[k]);
  }
  // Carries the chosen tint from pick_item to set_up_painting, which run at different times.
  colour_holder = add_sprite(this, "L_nail_color_Use_1.png", {});
  colour_holder->set_position({-20000, -20000});
  colour_holder->set_visible(false);
  for (int k = 0; k < d.category_count; ++k) {
    category_buttons[k] =
        add_sprite(this, numbered("Leg_Deco_Button_leg_h%d.png", k + 1), {kButtonX[k], -500});
  }
  // The order lists category numbers from 1, hence the -1. For the hand, 4, 2, 3 gives henna,
  // ring, bracelet; overlay_count is 3, so the trailing 0 is not read.
  for (int i = 0; i < d.overlay_count; ++i) {
    const int category = d.overlay_order[i];
    const DecorationData::Category& c = d.categories[category - 1];
    // For the sandal only the top half is made here; its bottom half already stands under the
    // foot.
    const char* first = c.kind == DecoKind::sandal ? c.overlay_top : c.overlay;
    engine::Sprite* overlay = add_sprite(this, numbered(first, 1), c.overlay_at);
    overlay->set_visible(false);
    switch (c.kind) {
      case DecoKind::ring:
        ring_overlay = overlay;
        break;
      case DecoKind::henna:
        henna_overlay = overlay;
        break;
      case DecoKind::band:
        (d.has_sandal ? anklet_overlay : bracelet_overlay) = overlay;
        break;
      case DecoKind::sandal:
        sandal_top = overlay;
        break;
      case DecoKind::nail_paint:
        break;
    }
  }
  deco_brush = add_sprite(this, "L_nail_color_Use_1.png", {});
  deco_brush->set_position(kParked);
  deco_brush->set_rotation(d.brush_rotation);

  // The pop-up panel grows and shrinks about the screen's centre and covers
  // every other node while open.
  item_panel = add_closed_layer(0);
  // at() places the children for a window-sized layer, so scaling about its middle opens the panel
  // from the centre.
  item_panel->set_anchor({0.5f, 0.5f});
  add_sprite(item_panel, "bg_tras.png", {384, 512})->set_global_z(1);
  add_sprite(item_panel, "Panel.png", {379.2f, 572.4f})->set_global_z(1);
  // thumb_order decides only the build order. The sprites are stored by category number, so
  // lookups don't depend on it.
  for (int i = 0; i < d.category_count; ++i) {
    const int category = d.thumb_order[i];
    const DecorationData::Category& c = d.categories[category - 1];
    for (int n = 0; n < 10; ++n) {
      Place place = kThumbGrid[n];
      // The henna's fifth design sits 10 pixels lower than its cell.
      if (c.kind == DecoKind::henna && n == 4) place.py = -10;
      // Built at scale 0: all categories share the same cells, and LayerManage grows just the ten
      // of the opened one.
      engine::Sprite* thumb = add_sprite(item_panel, numbered(c.thumbs, n + 1), place, 0, 0);
      thumb->set_global_z(1);
      panel_thumbs[category - 1][n] = thumb;
    }
  }
}

engine::Sprite* DecorationScreen::overlay_of(int category) const {
  if (category < 1 || category > data_.category_count) return nullptr;
  switch (data_.categories[category - 1].kind) {
    case DecoKind::ring:
      return ring_overlay;
    case DecoKind::band:
      // A scene builds only one of the two, so whichever is set is the band worn here.
      return bracelet_overlay ? bracelet_overlay : anklet_overlay;
    case DecoKind::henna:
      return henna_overlay;
    case DecoKind::sandal:
      return sandal_bottom;
    case DecoKind::nail_paint:
      return nullptr;
  }
  return nullptr;
}

// ============================================================================
// Arrivals and the panel
// ============================================================================

void DecorationScreen::BtnCome(float) {
  // Each whoosh trails its button's start by 0.2 s: on the hand the buttons start at 0.1, 0.2, 0.3
  // and 0.4 s, the sounds come at 0.3, 0.4, 0.5 and 0.6 s.
  schedule("Soundplay", [this](float) { Soundplay(0); },
           {.interval = 0.1f, .runs = data_.category_count, .first_delay = 0.3f});
  for (int k = 1; k <= data_.category_count; ++k) {
    category_buttons[k - 1]->run_action(sequence(
        {delay(0.1f * k), ease_back_out(move_to(0.8f, at({kButtonX[k - 1], kButtonRestY})))}));
  }
}

void DecorationScreen::Soundplay(float) {
  // Opening a category early silences the whooshes still to come.
  if (deco_mode == DECO_IDLE) play(kWhooshSound);
}

// Ends at s whatever the scale was before, so it suits only nodes whose normal scale is s.
void DecorationScreen::pop(engine::Node* node) {
  node->run_action(sequence({scale_to(0.2f, 1.1f * s()), scale_to(0.2f, s())}));
}

void DecorationScreen::open_category(int category) {
  play(kCategorySound);
  Plomero::hideIconAd();
  // The navigation buttons are tested before the step blocks, so they are moved away lest they
  // answer touches meant for the panel. restore_screen brings them back.
  for (auto* button : {home_button, more_button, next_button}) button->set_position(kParked);
  deco_mode = DECO_CATEGORY;
  deco_category = category;
  // The category opened last time still has its thumbnails at full size. Actions stop first, as a
  // running one would overwrite the 0.
  for (int c = 0; c < data_.category_count; ++c) {
    for (auto* thumb : panel_thumbs[c]) {
      thumb->stop_all_actions();
      thumb->set_scale(0);
    }
  }
  // From here the resting brush can't be picked up; only another round of painting brings it back.
  brush_state = BRUSH_NONE;
  deco_brush->run_action(move_to(0.2f, at(kBrushAway)));
  pop(category_buttons[category - 1]);
  play_after(0.7f, kPopUpOpen);
  // spawn starts both parts together, so LayerManage runs at 0.4 s, when the panel begins to grow,
  // and not when it is fully open.
  item_panel->run_action(sequence({delay(0.4f), spawn({ease_back_out(scale_to(0.8f, s())),
                                                       call([this] { LayerManage(0); })})}));
}

// Expects deco_category from open_category and an item from 1 to 10, since both index tables with
// -1.
void DecorationScreen::pick_item(int item) {
  const DecoKind kind = data_.categories[deco_category - 1].kind;
  play(kPick);
  deco_item = item;
  // Both modes leave the buttons and thumbnails unanswered until LayerManage moves on. The colour
  // and brush picture are set now because set_up_painting relies on them.
  if (kind == DecoKind::nail_paint) {
    deco_mode = DECO_COLOUR;
    colour_holder->set_color(kNailColours[item - 1]);
    deco_brush->set_picture(numbered("L_nail_color_Use_%d.png", item));
  } else {
    deco_mode = DECO_ITEM;
  }
  pop(panel_thumbs[deco_category - 1][item - 1]);
  play_after(0.7f, kPopUpOpen);
  // As on opening, LayerManage runs when the panel starts to shrink, so the result appears behind
  // the closing panel.
  item_panel->run_action(sequence(
      {delay(0.4f), spawn({ease_back_out(scale_to(0.8f, 0)), call([this] { LayerManage(0); })})}));
}

void DecorationScreen::LayerManage(float) {
  switch (deco_mode) {
    case DECO_CATEGORY:
      // Thumbnails answer from this moment, while they are still growing.
      deco_mode = DECO_PANEL;
      for (auto* thumb : panel_thumbs[deco_category - 1]) {
        thumb->run_action(sequence(
            {ease_back_out(scale_to(0.5f, 1.1f * s())), ease_back_in(scale_to(0.5f, s()))}));
      }
      break;
    case DECO_COLOUR:
      restore_screen();
      set_up_painting();
      break;
    case DECO_ITEM: {
      restore_screen();
      // Silences what still sounds before the reward sounds below; done after them, it would cut
      // them off too.
      engine::audio().stop_all_effects();
      const DecorationData::Category& c = data_.categories[deco_category - 1];
      // Not null here, because nail paint goes through DECO_COLOUR.
      engine::Sprite* overlay = overlay_of(deco_category);
      overlay->set_visible(true);
      // A new design replaces the one worn in its category, while other categories stay on. Ring
      // design 7 on the hand loads "Hand_Deco_Ring_use_7.png".
      overlay->set_picture(numbered(c.overlay, deco_item));
      if (c.kind == DecoKind::sandal) {
        sandal_top->set_visible(true);
        sandal_top->set_picture(numbered(c.overlay_top, deco_item));
      }
      burst = SalonScreen::burst(kItemBurst, at({384, 512}), 1.0f, nullptr, kBurstZ);
      setRandom_Sound(0);
      play("star.wav");
      deco_mode = DECO_IDLE;
      deco_category = 0;
      deco_item = 0;
      break;
    }
    default:
      break;
  }
}

void DecorationScreen::restore_screen() {
  exit_popup::show_icon_ad_again(this);
  home_button->set_position(at(kHomeAt));
  more_button->set_position(at(kMoreAt));
  next_button->set_position(at(kNextAt));
}

// ============================================================================
// Touch
// ============================================================================

void DecorationScreen::on_step_touch(Vec2 point) {
  // A hit leaves DECO_PANEL unset until the panel animation calls back, so the same touch can't
  // also pick a thumbnail.
  if (deco_mode == DECO_IDLE) {
    for (int k = 1; k <= data_.category_count; ++k) {
      if (nav::hits(category_buttons[k - 1], point)) open_category(k);
    }
  }
  if (deco_mode == DECO_PANEL) {
    // The thumbnails live in the panel, which scales about the centre:
    // nav::hits tests them there.
    for (int n = 1; n <= 10; ++n) {
      // The mode is tested again for each thumbnail because pick_item changes it: one touch picks
      // at most one design.
      if (deco_mode == DECO_PANEL && nav::hits(panel_thumbs[deco_category - 1][n - 1], point)) {
        pick_item(n);
      }
    }
  }
  // Reached after the first painting drag has ended, and lets the player add more of the same
  // colour.
  if (brush_state == BRUSH_PARKED && nav::hits(deco_brush, point)) {
    play(kPick);
    brush_state = BRUSH_HELD;
  }
}

// ============================================================================
// Nail painting
// ============================================================================

void DecorationScreen::set_up_painting() {
  const DecorationData& d = data_;
  play("magic_wand.mp3");
  tool_tip->stop_all_actions();
  // Keeps the probe off the nails until the first stroke places it.
  tool_tip->set_position(kParked);
  deco_brush->set_position(at(kBrushEntry));
  deco_brush->run_action(move_to(0.2f, at(kBrushRest)));
  swing_hint(kArrowFrom, kArrowTo);
  // Nothing moves these sprites back, so after the first painting the foot's nails are the painted
  // sets alone.
  if (d.hides_nails_for_paint) {
    for (auto* nail : nails) nail->set_position(kParked);
  }
  // Each round adds five new nodes and points the arrays at them, so later strokes reach only the
  // newest colour.
  for (int k = 0; k < 5; ++k) {
    const nail_paint::Nail nail = nail_paint::add(
        this, numbered(d.nail_pattern, k + 1), at(d.nail_points[k]), s(), colour_holder->color());
    nail_stencil[k] = nail.stencil;
    nail_clip[k] = nail.clip;
    nail_tints[k] = nail.paint;
  }
  // The shines over the paint, the brush (and a sandal) over both.
  for (int k = 0; k < 5; ++k) {
    // With paint at z p, the shine goes to p + 1 and the brush to p + 2. It is redone each round,
    // since the new paint would otherwise cover them.
    nail_shines[k]->set_local_z(nail_tints[k]->local_z() + 1);
    deco_brush->set_local_z(nail_shines[k]->local_z() + 1);
  }
  if (sandal_top) sandal_top->set_local_z(deco_brush->local_z());
  // Set last: from here a drag calls stroke, which needs the arrays filled above.
  deco_mode = DECO_PAINTING;
}

void DecorationScreen::stroke(Vec2 point) {
  hint_hand->set_visible(false);
  deco_brush->set_position(point);
  // The picture is centred on the finger but paints at its tip. With no scaling, a finger at (400,
  // 500) on the hand puts the tip at (370, 375).
  tool_tip->set_position(point + offset(data_.tip_offset.x, data_.tip_offset.y));
  for (int k = 0; k < 5; ++k) {
    // Tests the shines and not the nails, which are parked on the foot. A tip touching two boxes
    // dabs both nails.
    if (!meets(nail_shines[k], tool_tip)) continue;
    start_rub_loop(deco_brush, kRubLoop);
    nail_paint::dab({nail_stencil[k], nail_clip[k], nail_tints[k]}, tool_tip->position());
  }
}

void DecorationScreen::park_brush() {
  // Also removes the delay that marks the rubbing sound as playing, so the next stroke can start
  // the loop again.
  deco_brush->stop_all_actions();
  tool_tip->stop_all_actions();
  tool_tip->set_position(kParked);
  deco_brush->run_action(move_to(0.2f, at(kBrushRest)));
}

void DecorationScreen::onTouchMoved(const engine::Touch& touch) {
  // In the first round the brush jumps to the finger wherever the drag is; afterwards it has to be
  // touched first.
  if (deco_mode == DECO_PAINTING || brush_state == BRUSH_HELD)
    stroke(nav::touch_point(this, touch));
}

void DecorationScreen::onTouchEnded(const engine::Touch&) {
  // The first lifted finger ends the round, however much is painted. brush_state becomes
  // BRUSH_PARKED, so the block below is skipped for this touch.
  if (deco_mode == DECO_PAINTING) {
    deco_mode = DECO_IDLE;
    brush_state = BRUSH_PARKED;
    burst = SalonScreen::burst(kPaintBurst, at({384, 512}), 0.5f, nullptr, kBurstZ);
    // The rubbing sound loops until stopped, and it must stop before the closing sounds start.
    engine::audio().stop_all_effects();
    setRandom_Sound(0);
    play("magic_jump_pum.mp3");
    hint_hand->set_visible(false);
    park_brush();
  }
  // A touch-up with the picked-up brush ends quietly, without burst or reward sound.
  if (brush_state == BRUSH_HELD) {
    brush_state = BRUSH_PARKED;
    engine::audio().stop_all_effects();
    park_brush();
  }
}

void DecorationScreen::list_state(PlayState& state) const {
  SalonScreen::list_state(state);
  state.add("deco_mode", deco_mode);
  state.add("deco_category", deco_category);
  state.add("deco_item", deco_item);
  state.add("brush_state", brush_state);
}
