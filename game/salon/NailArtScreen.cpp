#include "game/salon/NailArtScreen.h"

#include <cstdio>

#include "engine/audio.h"
#include "game/app/AppShell.h"
#include "game/app/Plomero.h"
#include "game/shell/exit_popup.h"
#include "game/salon/nail_paint.h"

using engine::Action;
using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;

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
    .shape2_nail1_colour_lower = false,
    .coat_tip_offset = {5, -130},
    .paint_tip_offset = {5, -130},
    .bottle_turns = true,
    .painting_done_bottle_seconds = 0.5f,
    .next_level_count = 4,
};

const NailArtData kLegNailArt{
    .background = "Leg_Background.png",
    .pillow = nullptr,
    .back_pattern = nullptr,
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
    .bottle_turns = false,
    .painting_done_bottle_seconds = 0.8f,
    .next_level_count = 5,
};

namespace {

constexpr const char* kCategorySound = "category_selection_3.mp3";
constexpr const char* kPick = "tools_picked.mp3";
constexpr const char* kPopUpOpen = "pop_up_open.mp3";
constexpr const char* kRubLoop = "rubbing_soap.mp3";
constexpr const char* kMagicWand = "magic_wand.mp3";
constexpr const char* kJump = "magic_jump_pum.mp3";
constexpr const char* kChoiceBurst = "dressblink_final_room1.plist";
constexpr const char* kPaintBurst = "Full.plist";
constexpr int kBurstZ = 11;
constexpr int kPopupZ = 112;

// The button row.
constexpr float kRowY = 62.197441f;
constexpr float kParkY = -500;
constexpr float kX1 = 133.199295f, kX2 = 251.999237f, kX3 = 375.599182f;
constexpr float kParkX1 = 201.599289f, kParkX2 = 347.999207f, kParkX3 = 547.999207f;
constexpr float kStickerStep = 123.599945f;
constexpr Place kDoneShown{685.199036f, 69.408669f};
constexpr Place kDoneParked{685.199036f, -500};

constexpr Place kHomeAt{60.999363f, 939.999817f};
constexpr Place kMoreAt{60.999363f, 825.690002f};
constexpr Place kNextAt{59.999367f, 713.013977f};

constexpr Place kBottleParked{658.79895f, -500};
constexpr Place kBottleCoatRest{658.79895f, 141.521317f};
constexpr Place kBrushRest{659.999023f, 310.084656f};
constexpr Place kBottleGone{659.999023f, -500};
constexpr Place kBarShown{365.999176f, 951.887207f};
constexpr Place kBarAway{-600, 951.887207f};
constexpr Place kCoatArrowFrom{527.999084f, 136.112854f};
constexpr Place kCoatArrowTo{547.199097f, 136.112854f};
constexpr Place kPaintArrowFrom{527.999084f, 341.633881f};
constexpr Place kPaintArrowTo{547.199097f, 341.633881f};
constexpr Place kPopupNextShown{689.999023f, 67.605865f};
constexpr Place kPopupPrevShown{89.999329f, 67.605865f};
constexpr Vec2 kPageButtonAway{2000, 20000};

// Each coating move over a spot: 100 / 587.5 percent of the bar.
constexpr double kCoatGain = 0.170212766;
constexpr int kCoatFloor = 20;  // a spot below this is done at its next move
constexpr int kCoatStep = 2;
constexpr int kMarkerFloor = 23;  // spots from here up still get a marker

constexpr std::array<Place, 20> kPopupGrid{{
    {134.399338f, 863.549133f}, {305.999207f, 867.154724f}, {473.999115f, 865.351929f},
    {629.999023f, 865.351929f}, {142.799332f, 703.999939f}, {313.199188f, 706.704102f},
    {473.999115f, 713.013977f}, {639.59906f, 709.408325f},  {130.799332f, 557.971802f},
    {308.3992f, 557.971802f},   {471.599091f, 556.169006f}, {645.59906f, 557.070435f},
    {136.799316f, 402.02829f},  {301.199219f, 411.042297f}, {472.799133f, 406.535278f},
    {643.199036f, 407.436707f}, {136.799316f, 254.197342f}, {305.999207f, 259.605804f},
    {467.999146f, 256.901581f}, {646.799011f, 256.901581f},
}};

constexpr std::array<engine::Color3, 20> kNailArtColours{{
    {212, 50, 117}, {50, 211, 130}, {211, 69, 50},  {50, 119, 211}, {211, 189, 49},
    {152, 50, 211}, {211, 50, 168}, {50, 211, 58},  {211, 117, 50}, {103, 157, 157},
    {186, 211, 50}, {211, 49, 75},  {98, 49, 211},  {92, 90, 171},  {208, 50, 211},
    {49, 191, 211}, {119, 211, 50}, {179, 83, 115}, {50, 74, 211},  {151, 91, 175},
}};

// The edit frame of a placed item, in the item's own space.
struct FramePiece {
  const char* picture;
  Place at;
  float scale;
};
constexpr std::array<FramePiece, 4> kFrame{{
    {"Box_use.png", {93.599327f, 96.450905f}, 1},
    {"Close_.png", {234.599274f, 212.408615f}, 1.2f},
    {"Reset_effect.png", {-7.800613f, 213.310028f}, 1.2f},
    {"Scale_effect.png", {240.599274f, -12.295522f}, 1.2f},
}};
enum FrameTag { kBox = 1, kClose = 2, kRotate = 3, kScale = 4 };

std::string format(const char* pattern, int a, int b = 0, int c = 0) {
  char name[160];
  std::snprintf(name, sizeof name, pattern, a, b, c);
  return name;
}

}  // namespace

// ============================================================================
// Scene
// ============================================================================

bool NailArtScreen::init() {
  begin_screen();
  build_scene();
  ad_frame = icon_ad_block(this, 675, 935, "FrameAd.png");
  listen();
  for (int k = 0; k < 5; ++k) item_tag_base[k] = kTagBase[k];
  schedule_once("BtnCome", [this](float) { BtnCome(0); }, 0.1f);
  return true;
}

void NailArtScreen::build_scene() {
  const NailArtData& d = data_;
  const std::string prefix = d.art_prefix;
  background = add_sprite(this, d.background, {384, 512});
  if (d.pillow) {
    pillow = add_sprite(this, d.pillow, {384, 512});
    hand_back = add_sprite(this, format(d.back_pattern, 1), {183.599274f, 874.366028f});
    hand_skin = add_sprite(this, format(d.skin_pattern, 1), d.skin_at);
  } else {
    foot_skin = add_sprite(this, format(d.skin_pattern, 1), d.skin_at);
  }
  done_button = add_sprite(this, "Done_buttonXKB.png", kDoneParked);
  done_button->run_action(pulse(1.1f, 1.0f, 0.2f));
  const float park_x[4] = {kParkX1, kParkX2, kParkX3, kParkX1};
  for (int k = 0; k < 2; ++k) {
    skin_buttons[k] =
        add_sprite(this, format("Leg_2_panel_buttonF%d.png", k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 3; ++k) {
    shape_buttons[k] = add_sprite(this, format(d.shape_button_pattern, k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 3; ++k) {
    paint_buttons[k] =
        add_sprite(this, format("Nail_color_button_Panel%d.png", k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 2; ++k) {
    decor_buttons[k] =
        add_sprite(this, format("Leg_Diamond_buttonfinal_%d.png", k + 1), {park_x[k], kParkY});
  }
  for (int k = 0; k < 4; ++k) {
    sticker_buttons[k] =
        add_sprite(this, format("Leg_Sub_catgory_stic_0%d.png", k + 1), {park_x[k], kParkY});
  }
  const std::string nail_pattern = prefix + "1_Fin_%d_Use_%d.png";
  for (int k = 0; k < 5; ++k) {
    nails[k] = add_sprite(this, format(nail_pattern.c_str(), k + 1, k + 1), d.nail_points[k]);
  }
  const std::string shine_pattern = prefix + "1_Fin_%d_shining_Use.png";
  for (int k = 0; k < 5; ++k) {
    nail_shines[k] = add_sprite(this, format(shine_pattern.c_str(), k + 1), d.shine_points[k]);
  }
  base_coat = add_sprite(this, "Base_Coat.png", kBottleParked);
  hint_hand = add_sprite(this, "Treatment_Arrow.png", {});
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
      colour_holder = spot;
    }
  }
  tool_tip = add_sprite(this, "CloseSelected.png", {112, 108.169228f});
  tool_tip->set_visible(false);
  for (int k = 0; k < 5; ++k) {
    nail_hit_copy[k] =
        add_sprite(this, format(nail_pattern.c_str(), k + 1, k + 1), d.nail_points[k]);
    nail_hit_copy[k]->set_visible(false);
    nail_hit_copy[k]->set_color(166, 166, 166);
  }
  build_popup();
  add_navigation({.next_level_count = d.next_level_count,
                  .home = kHomeAt,
                  .more = kMoreAt,
                  .next = {-1200, 924.999817f}});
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
  for (int j = 0; j < 20; ++j) {
    colour_items[j] =
        add_sprite(item_popup, format("Leg_N_Color_Use_%d.png", j + 1), kPopupGrid[j], kPopupZ);
  }
  for (int j = 0; j < 20; ++j) {
    pattern_items[j] = add_sprite(item_popup, format("Hand_Pop_pattern_panel_%d.png", j + 1),
                                  kPopupGrid[j], kPopupZ);
  }
  for (int j = 0; j < 20; ++j) {
    diamond_items[j] =
        add_sprite(item_popup, format("Pop_diamond_panel_%d.png", j + 1), kPopupGrid[j], kPopupZ);
  }
  for (int c = 0; c < 4; ++c) {
    for (int n = 0; n < 30; ++n) {
      sticker_items[c][n] =
          add_sprite(item_popup, format("Sticker_title_%d_panel_%d.png", c + 1, n + 1),
                     kPopupGrid[n < 20 ? n : n - 20], kPopupZ);
    }
  }
}

engine::Sprite* NailArtScreen::placed_item(int tag) const {
  return dynamic_cast<engine::Sprite*>(child_by_tag(tag));
}

// ============================================================================
// Arrivals
// ============================================================================

void NailArtScreen::Soundplay(float) { play("general_tools_back_to_place.mp3"); }

void NailArtScreen::tick_timer(int runs, float interval, float first_delay) {
  schedule("Soundplay", [this](float) { Soundplay(0); },
           {.interval = interval, .runs = runs, .first_delay = first_delay});
}

void NailArtScreen::slide_in(engine::Node* button, float wait, Place target, bool pulsing) {
  button->run_action(sequence({delay(wait), ease_back_out(move_to(0.8f, at(target)))}));
  if (pulsing) {
    button->set_scale(s());
    button->run_action(pulse(1.1f, 1.0f, 0.2f));
  }
}

void NailArtScreen::BtnCome(float) {
  switch (art_stage) {
    case kStart:
      art_stage = kSkin;
      tick_timer(2, 0.1f, 0.3f);
      slide_in(skin_buttons[0], 0.2f, {kX2, kRowY}, false);
      slide_in(skin_buttons[1], 0.3f, {kX3, kRowY}, false);
      break;
    case kSkinLeaving:
      art_stage = kShape;
      tick_timer(3, 0.1f, 0.3f);
      slide_in(shape_buttons[0], 0.1f, {kX1, kRowY}, false);
      slide_in(shape_buttons[1], 0.2f, {kX2, kRowY}, false);
      slide_in(shape_buttons[2], 0.3f, {kX3, kRowY}, false);
      break;
    case kShapeLeaving:
      art_stage = kCoatWaiting;
      tick_timer(2, 0.1f, 0.5f);
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarShown))));
      // Through the machinery's arrival, so that a bottle caught in flight
      // stands at its place instead of fighting the finger.
      arrive(base_coat, 0.1f, 0.8f, at(kBottleCoatRest), [this] { BtnCome(0); });
      return;
    case kCoatWaiting:
      coat_hint();
      break;
    case kCoated:
      end_coat();
      return;
    case kCoatLeaving:
      art_stage = kPainting;
      tick_timer(3, 0.1f, 0.3f);
      slide_in(paint_buttons[0], 0.1f, {kX1, kRowY}, true);
      slide_in(paint_buttons[1], 0.2f, {kX2, kRowY}, true);
      slide_in(paint_buttons[2], 0.3f, {kX3, kRowY}, true);
      break;
    case kPaintLeaving:
      art_stage = kDecorating;
      tick_timer(2, 0.1f, 0.3f);
      slide_in(decor_buttons[0], 0.1f, {kX2, kRowY}, true);
      slide_in(decor_buttons[1], 0.2f, {kX3, kRowY}, true);
      break;
    case kStickersCome: {
      art_stage = kStickers;
      tick_timer(4, 0.1f, 0.3f);
      const float waits[4] = {0.1f, 0.2f, 0.2f, 0.2f};
      for (int c = 0; c < 4; ++c) {
        slide_in(sticker_buttons[c], waits[c], {kX2 - 90 + kStickerStep * c, kRowY}, true);
      }
      break;
    }
    default:
      break;
  }
  for (int flag : paint_flags) {
    if (flag == 2) {
      build_paint_nodes();
      break;
    }
  }
}

void NailArtScreen::coat_hint() {
  if (coat_hint_mode == 0) {
    hint_hand->set_visible(true);
    hint_hand->set_rotation(-90);
    hint_hand->stop_all_actions();
    hint_hand->set_position(at(kCoatArrowFrom));
    hint_hand->run_action(repeat_forever(sequence({move_to(0.7f, at(kCoatArrowTo)), delay(0.5f),
                                                   move_to(0.7f, at(kCoatArrowFrom)), show()})));
    return;
  }
  coat_hint_mode = 0;
  for (int k = 0; k < 5; ++k) {
    if (rub_spots[k]->opacity() >= kMarkerFloor) {
      pulse_marker(target_marker[k], nail_shines[k]->position(), 1.4f, 1.5f, 0.5f);
    }
  }
}

void NailArtScreen::end_coat() {
  art_stage = kCoatLeaving;
  base_coat->stop_all_actions();
  coated_count = 0;
  engine::audio().stop_all_effects();
  play(kJump);
  setRandom_Sound(0);
  whoosh(0.5f);
  progress_bar->run_action(
      sequence({delay(0.3f), ease_back_in(move_to(0.5f, at(kBarAway))),
                call([this] { progress_fill->set_percentage(0); }), call([this] { BtnCome(0); })}));
  burst = SalonScreen::burst(kPaintBurst, at({384, 512}), 2, nullptr, kBurstZ);
}

void NailArtScreen::done_in() {
  done_button->stop_all_actions();
  done_button->run_action(ease_back_out(move_to(0.8f, at(kDoneShown))));
  done_button->run_action(pulse(1.1f, 1.0f, 0.2f));
}

void NailArtScreen::done_out(float seconds) {
  done_button->run_action(ease_back_out(move_to(seconds, at(kDoneParked))));
}

void NailArtScreen::sparkle(float seconds) {
  after(0.2f, [this, seconds] {
    burst = SalonScreen::burst(kChoiceBurst, at({384, 512}), seconds, nullptr, kBurstZ);
    setRandom_Sound(0);
    play("star.wav");
  });
}

void NailArtScreen::finale() {
  burst =
      SalonScreen::burst("successSparkle_fullScreen.plist", at({384, 512}), -1, nullptr, kBurstZ);
  play("win_stage_music.mp3");
}

// ============================================================================
// The pop-up
// ============================================================================

void NailArtScreen::pop(engine::Node* node) {
  node->run_action(sequence({scale_to(0.2f, 1.1f * s()), scale_to(0.2f, s())}));
}

bool NailArtScreen::item_counts(const engine::Sprite* item, Vec2 point) const {
  if (!popup_open() || !item->is_visible()) return false;
  return hits(item, item_popup->to_node_space(to_world_space(point)));
}

void NailArtScreen::reset_items() {
  for (auto* list : {&colour_items, &pattern_items, &diamond_items}) {
    for (auto* item : *list) {
      item->stop_all_actions();
      item->set_visible(false);
    }
  }
  for (int j = 0; j < 20; ++j)
    colour_items[j]->set_picture(format("Leg_N_Color_Use_%d.png", j + 1));
  for (auto& category : sticker_items) {
    for (auto* item : category) {
      item->stop_all_actions();
      item->set_visible(false);
    }
  }
}

void NailArtScreen::open_popup() {
  play_after(0.7f, kPopUpOpen);
  item_popup->run_action(sequence({delay(0.4f), ease_back_out(scale_to(0.8f, s()))}));
}

void NailArtScreen::close_popup(bool then_btn_come) {
  play_after(0.7f, kPopUpOpen);
  Action shrink = ease_back_out(scale_to(0.8f, 0));
  if (then_btn_come) shrink = spawn({shrink, call([this] { BtnCome(0); })});
  item_popup->run_action(sequence({delay(0.4f), shrink}));
}

void NailArtScreen::show_icon_ad_again() { exit_popup::show_icon_ad_again(this); }

// ============================================================================
// Touch began
// ============================================================================

void NailArtScreen::on_step_touch(Vec2 p) {
  if (touch_done(p)) return;
  if (art_stage == kSkin) touch_skin(p);
  if (art_stage == kShape) touch_shape(p);
  if (art_stage == kCoatWaiting) touch_bottle(p);
  if (art_stage == kPainting) touch_paint_buttons(p);
  touch_paint_items(p);
  if (touch_decoration(p)) return;
  if (touch_diamonds(p)) return;
  for (int c = 1; c <= 4; ++c) {
    if (touch_stickers(p, c)) return;
  }
  touch_brush(p);
}

bool NailArtScreen::touch_done(Vec2 p) {
  if (!hits(done_button, p) || !popup_closed()) return false;
  switch (art_stage) {
    case kSkin:
      play(kCategorySound);
      art_stage = kSkinLeaving;
      tick_timer(2, 0.2f, 0.5f);
      done_out(0.5f);
      skin_buttons[0]->run_action(ease_back_in(move_to(0.5f, at({kX2, kParkY}))));
      skin_buttons[1]->run_action(
          sequence({ease_back_in(move_to(0.5f, at({kX3, kParkY}))), call([this] { BtnCome(0); })}));
      return true;
    case kShape:
      play(kCategorySound);
      art_stage = kShapeLeaving;
      tick_timer(3, 0.2f, 0.5f);
      done_out(0.5f);
      shape_buttons[0]->run_action(ease_back_in(move_to(0.5f, at({kX2, kParkY}))));
      shape_buttons[1]->run_action(ease_back_in(move_to(0.5f, at({kX3, kParkY}))));
      shape_buttons[2]->run_action(
          sequence({ease_back_in(move_to(0.5f, at({kX3, kParkY}))), call([this] { BtnCome(0); })}));
      return true;
    case kPainting:
      play(kCategorySound);
      art_stage = kPaintLeaving;
      paint_tool = kPaintToolClosed;
      paint_flags = {0, 0, 0};
      tick_timer(4, 0.2f, 0.5f);
      hint_hand->stop_all_actions();
      hint_hand->run_action(ease_back_out(move_to(0.1f, at(kDoneParked))));
      base_coat->run_action(move_to(data_.painting_done_bottle_seconds, at(kBottleGone)));
      done_out(0.1f);
      paint_buttons[0]->run_action(ease_back_in(move_to(0.5f, at({kX2, kParkY}))));
      paint_buttons[1]->run_action(ease_back_in(move_to(0.5f, at({kX3, kParkY}))));
      paint_buttons[2]->run_action(
          sequence({ease_back_in(move_to(0.5f, at({kX3, kParkY}))), call([this] { BtnCome(0); })}));
      return true;
    case kDecorating:
      play(kCategorySound);
      art_stage = kFinished;
      tick_timer(4, 0.1f, 0.2f);
      done_out(0.5f);
      decor_buttons[0]->run_action(ease_back_in(move_to(0.5f, at({kX2, kParkY}))));
      decor_buttons[1]->run_action(ease_back_in(move_to(0.5f, at({kX3, kParkY}))));
      after(0.8f, [this] { finale(); });
      return true;
    case kStickers: {
      play(kCategorySound);
      art_stage = kPaintLeaving;
      tick_timer(5, 0.1f, 0.2f);
      done_out(0.5f);
      const float waits[4] = {0.1f, 0.2f, 0.2f, 0.2f};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 -O3 checks the growth of `steps` against its first two-element buffer
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
      for (int c = 0; c < 4; ++c) {
        std::vector<Action> steps{
            delay(waits[c]),
            ease_back_out(move_to(0.5f, at({kX2 - 90 + kStickerStep * c, kParkY})))};
        if (c == 3) steps.push_back(call([this] { BtnCome(0); }));
        sticker_buttons[c]->run_action(sequence(std::move(steps)));
      }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
      return true;
    }
    default:
      return false;
  }
}

void NailArtScreen::touch_skin(Vec2 p) {
  for (int k = 1; k <= 2; ++k) {
    if (!hits(skin_buttons[k - 1], p)) continue;
    play(kCategorySound);
    skin()->set_picture(format(data_.skin_pattern, k + 1));
    if (hand_back) hand_back->set_picture(format(data_.back_pattern, k + 1));
    done_in();
    sparkle(0.6f);
    return;  // one button per touch
  }
}

void NailArtScreen::touch_shape(Vec2 p) {
  const std::string prefix = data_.art_prefix;
  for (int k = 1; k <= 3; ++k) {
    if (!hits(shape_buttons[k - 1], p)) continue;
    play(kCategorySound);
    nail_shape = k;
    const std::string nail = prefix + "%d_Fin_%d_Use_%d.png";
    const std::string shine = prefix + "%d_Fin_%d_shining_Use.png";
    for (int i = 1; i <= 5; ++i) {
      nails[i - 1]->set_picture(format(nail.c_str(), k, i, i));
      nail_hit_copy[i - 1]->set_picture(format(nail.c_str(), k, i, i));
      nail_shines[i - 1]->set_picture(format(shine.c_str(), k, i));
    }
    sparkle(0.5f);
    done_in();
  }
}

// ============================================================================
// Base coat
// ============================================================================

void NailArtScreen::touch_bottle(Vec2 p) {
  if (!hits(base_coat, p)) return;
  take_up(base_coat);
  coat_hint_mode = 1;
  BtnCome(0);
  art_stage = kCoating;
  play("button_touch.mp3");
  arrow_off();
  pick_point = base_coat->position();
  base_coat->set_local_z(5);
}

void NailArtScreen::hold_bottle(Vec2 finger, Place tip_offset) {
  if (data_.bottle_turns) base_coat->set_rotation(-40);
  base_coat->set_position(finger);
  tool_tip->set_position(finger + offset(tip_offset.x, tip_offset.y));
}

void NailArtScreen::move_coat(Vec2 finger) {
  hold_bottle(finger, data_.coat_tip_offset);
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* spot = rub_spots[i];
    if (!meets(tool_tip, spot)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(base_coat, kRubLoop);
    if (static_cast<uint8_t>(spot->opacity()) >= kCoatFloor) {
      add_progress(kCoatGain);
      spot->set_opacity(spot->opacity() - kCoatStep);
      continue;
    }
    setRandom_Sound(0);
    play(kMagicWand);
    spot->set_opacity(0);
    burst = SalonScreen::burst("pizza_particle.plist", spot->position(), 1, nullptr, 0, s());
    spot->set_position(kParked);
    const int before = coated_count++;
    if (before != 4) continue;
    engine::audio().stop_all_effects();
    play(kMagicWand);
    art_stage = kCoated;
    coated_count = 6;
    whoosh(0.1f);
    const Vec2 now = base_coat->position();
    base_coat->run_action(
        sequence({move_to(0.3f, pick_point), move_to(0.3f, {now.x + 1400 * layout_.sx, now.y}),
                  call([this] { BtnCome(0); })}));
  }
}

// ============================================================================
// Painting
// ============================================================================

void NailArtScreen::touch_paint_buttons(Vec2 p) {
  for (int k = 1; k <= 3; ++k) {
    if (!hits(paint_buttons[k - 1], p) || !popup_closed()) continue;
    play(kCategorySound);
    Plomero::hideIconAd();
    for (auto* button : {home_button, more_button, next_button}) button->set_position(kParked);
    done_in();
    reset_items();
    paint_flags = {k == kColour ? 1 : 0, k == kGlitter ? 1 : 0, k == kPattern ? 1 : 0};
    diamond_state = 0;
    if (k == kColour) {
      for (auto* item : colour_items) item->set_visible(true);
    } else if (k == kGlitter) {
      for (int j = 0; j < 20; ++j) {
        colour_items[j]->stop_all_actions();
        colour_items[j]->set_visible(true);
        colour_items[j]->set_picture(format("Leg_N_Glitter_Use_%d.png", j + 1));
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

void NailArtScreen::build_paint_nodes() {
  const NailArtData& d = data_;
  for (auto* button : paint_buttons) {
    button->stop_all_actions();
    button->set_scale(s());
  }
  for (auto* nail : nails) nail->set_position(kParked);
  tool_tip->stop_all_actions();
  tool_tip->set_position(kParked);
  base_coat->set_position(at(kBottleParked));
  base_coat->run_action(move_to(0.2f, at(kBrushRest)));
  hint_hand->set_visible(true);
  hint_hand->set_rotation(-90);
  hint_hand->stop_all_actions();
  hint_hand->set_position(at(kPaintArrowFrom));
  hint_hand->run_action(repeat_forever(
      sequence({move_to(0.7f, at(kPaintArrowTo)), move_to(0.7f, at(kPaintArrowFrom))})));
  const std::string prefix = d.art_prefix;
  for (int kind = kColour; kind <= kPattern; ++kind) {
    if (paint_flags[kind - 1] != 2) continue;
    for (int i = 1; i <= 5; ++i) {
      std::string picture;
      if (kind == kColour) {
        picture = format((prefix + "%d_Fin_%d_Use_%d.png").c_str(), nail_shape, i, i);
      } else if (kind == kGlitter) {
        picture = format((prefix + "%d_glitter_fin_%d.png").c_str(), nail_shape, i);
      } else {
        picture =
            format((prefix + "%d_Fin_%d_pattern_use_%d.png").c_str(), nail_shape, i, pattern_no);
      }
      Vec2 point = at(d.nail_points[i - 1]);
      if (kind == kColour && i == 1 && nail_shape == 2 && d.shape2_nail1_colour_lower) point.y -= 1;
      std::optional<engine::Color3> tint;
      if (kind != kPattern) tint = colour_holder->color();
      const nail_paint::Nail nail = nail_paint::add(this, picture, point, s(), tint);
      nail_stencil[kind - 1][i - 1] = nail.stencil;
      nail_clip[kind - 1][i - 1] = nail.clip;
      nail_paint[kind - 1][i - 1] = nail.paint;
      nail_shines[i - 1]->set_local_z(nail.paint->local_z() + 1);
      base_coat->set_local_z(nail_shines[i - 1]->local_z() + 1);
      hint_hand->set_local_z(nail_shines[i - 1]->local_z() + 1);
    }
    paint_tool = kind;
    paint_flags[kind - 1] = 3;
  }
}

void NailArtScreen::touch_brush(Vec2 p) {
  if (paint_tool >= kColour && paint_tool <= kPattern && hits(base_coat, p)) {
    play(kPick);
    paint_tool += 3;
  }
}

void NailArtScreen::move_paint(Vec2 finger) {
  for (int kind = kColour; kind <= kPattern; ++kind) {
    if (paint_flags[kind - 1] != 3 && paint_tool != kind + 3) continue;
    hint_hand->set_visible(false);
    hold_bottle(finger, data_.paint_tip_offset);
    for (int i = 0; i < 5; ++i) {
      if (!meets(nail_hit_copy[i], tool_tip)) continue;
      start_rub_loop(base_coat, kRubLoop);
      nail_paint::dab({nail_stencil[kind - 1][i], nail_clip[kind - 1][i], nail_paint[kind - 1][i]},
                      tool_tip->position());
    }
  }
}

// ============================================================================
// Decoration section
// ============================================================================

bool NailArtScreen::touch_decoration(Vec2 p) {
  if (art_stage == kDecorating) {
    for (int k = 1; k <= 2; ++k) {
      if (!hits(decor_buttons[k - 1], p) || !popup_closed()) continue;
      Plomero::hideIconAd();
      play(kCategorySound);
      popup_panel->set_picture("Leg_Nail_Sticker_Pop_Panel_1.png");
      reset_items();
      sticker_state = {0, 0, 0, 0};
      popup_prev->set_position(kPageButtonAway);
      popup_next->set_position(kPageButtonAway);
      paint_flags = {0, 0, 0};
      if (k == 1) {
        diamond_state = 1;
        for (auto* item : diamond_items) item->set_visible(true);
        done_in();
        open_popup();
      } else {
        diamond_state = 0;
        art_stage = kStickersCome;
        tick_timer(2, 0.2f, 0.3f);
        done_out(0.5f);
        decor_buttons[0]->run_action(ease_back_in(move_to(0.5f, at({kX2, kParkY}))));
        decor_buttons[1]->run_action(sequence(
            {ease_back_in(move_to(0.5f, at({kX3, kParkY}))), call([this] { BtnCome(0); })}));
      }
    }
  }
  if (art_stage == kStickers) {
    for (int c = 1; c <= 4; ++c) {
      if (!hits(sticker_buttons[c - 1], p) || !popup_closed()) continue;
      Plomero::hideIconAd();
      art_stage = kStickerPage1;
      play(kCategorySound);
      done_in();
      paint_flags = {0, 0, 0};
      diamond_state = 0;
      popup_panel->set_picture("Leg_Nail_Sticker_Pop_Panel_1.png");
      reset_items();
      popup_prev->set_position(kPageButtonAway);
      popup_next->set_position(at(kPopupNextShown));
      sticker_state = {0, 0, 0, 0};
      sticker_state[c - 1] = 1;
      for (int n = 0; n < 20; ++n) sticker_items[c - 1][n]->set_visible(true);
      open_popup();
      return true;
    }
  }
  const Vec2 in_popup = item_popup->to_node_space(to_world_space(p));
  if (art_stage == kStickerPage1 && popup_open() && hits(popup_next, in_popup)) {
    play(kPick);
    art_stage = kStickerPage2;
    popup_prev->set_position(at(kPopupPrevShown));
    popup_next->set_position(kPageButtonAway);
    popup_panel->set_picture("Leg_Nail_Sticker_Pop_Panel_2.png");
    reset_items();
    for (int c = 0; c < 4; ++c) {
      if (sticker_state[c] != 1) continue;
      sticker_state[c] = 2;
      for (int n = 20; n < 30; ++n) sticker_items[c][n]->set_visible(true);
    }
    return true;
  }
  if (art_stage == kStickerPage2 && popup_open() && hits(popup_prev, in_popup)) {
    play(kPick);
    art_stage = kStickerPage1;
    popup_prev->set_position(kPageButtonAway);
    popup_next->set_position(at(kPopupNextShown));
    popup_panel->set_picture("Leg_Nail_Sticker_Pop_Panel_1.png");
    reset_items();
    for (int c = 0; c < 4; ++c) {
      if (sticker_state[c] != 2) continue;
      sticker_state[c] = 1;
      for (int n = 0; n < 20; ++n) sticker_items[c][n]->set_visible(true);
    }
    return true;
  }
  return false;
}

// ============================================================================
// Placed items
// ============================================================================

void NailArtScreen::place_item(int kind, const std::string& picture) {
  const int tag = ++item_tag_base[kind];
  engine::Sprite* item = add_sprite(this, picture, kPlacedStart, kPlacedZ);
  item->set_tag(tag);
  for (int piece = 0; piece < 4; ++piece) {
    const FramePiece& f = kFrame[piece];
    engine::Sprite* child = add_sprite(item, f.picture, f.at, 0, f.scale);
    child->set_tag(4 * kind + piece + 1);
  }
}

bool NailArtScreen::touch_diamonds(Vec2 p) {
  if (diamond_state == 1) {
    for (int j = 1; j <= 20; ++j) {
      if (!item_counts(diamond_items[j - 1], p)) continue;
      show_icon_ad_again();
      diamond_state = 2;
      play(kPick);
      pop(diamond_items[j - 1]);
      place_item(0, format("Leg_diamond_use_%d.png", j));
      close_popup(false);
      return true;
    }
  }
  if (diamond_state == 2) return touch_placed(p, 0);
  return false;
}

bool NailArtScreen::touch_stickers(Vec2 p, int c) {
  int& state = sticker_state[c - 1];
  if (state == 1 || state == 2) {
    for (int n = 1; n <= 30; ++n) {
      if (!item_counts(sticker_items[c - 1][n - 1], p)) continue;
      show_icon_ad_again();
      state = 3;
      art_stage = kStickers;
      play(kPick);
      pop(sticker_items[c - 1][n - 1]);
      place_item(c, format("Leg_Sticker_title_%d_use_%d.png", c, n));
      close_popup(true);
      return true;
    }
  }
  if (state == 3) return touch_placed(p, c);
  return false;
}

bool NailArtScreen::touch_placed(Vec2 p, int kind) {
  const int base = kTagBase[kind];
  for (int tag = item_tag_base[kind]; tag > base; --tag) {
    engine::Sprite* item = placed_item(tag);
    if (!item || !hits(item, p)) continue;
    play(kPick);
    if (kind == 0) {
      diamond_state = 3;
    } else {
      sticker_state[kind - 1] = 4;
    }
    selected_tag = tag;
    item->set_visible(true);
    for (int piece = 1; piece <= 4; ++piece) {
      if (engine::Node* child = item->child_by_tag(4 * kind + piece)) child->set_visible(true);
    }
    return true;
  }
  const Vec2 world = to_world_space(p);
  for (int tag = item_tag_base[kind]; tag > base; --tag) {
    engine::Sprite* item = placed_item(tag);
    if (!item) continue;
    const Vec2 local = item->to_node_space(world);
    for (int piece : {kClose, kRotate, kScale}) {
      engine::Node* handle = item->child_by_tag(4 * kind + piece);
      if (!handle || !hits(handle, local)) continue;
      selected_tag = tag;
      play(kPick);
      if (piece == kClose) {
        item->set_visible(true);
        for (int k = 1; k <= 4; ++k) {
          if (engine::Node* child = item->child_by_tag(4 * kind + k)) child->set_visible(false);
        }
      } else if (piece == kRotate) {
        schedule("RotateOn", [this](float) { RotateOn(0); }, {.interval = 0.1f});
      } else {
        schedule("ScaleOn", [this](float) { ScaleOn(0); }, {.interval = 0.1f});
      }
      return true;
    }
  }
  return false;
}

void NailArtScreen::RotateOn(float) {
  if (selected_tag < 1) return;
  engine::Node* item = child_by_tag(selected_tag);
  if (!item) return;
  ++rotate_counter;
  item->set_rotation(item->rotation() + static_cast<float>(rotate_counter));
}

void NailArtScreen::ScaleOn(float) {
  if (selected_tag < 1) return;
  engine::Node* item = child_by_tag(selected_tag);
  if (!item) return;
  const float low = s() * 0.4f;
  if (scale_dir == 0) {
    if (item->scale() >= low) item->set_scale(item->scale() + s() * -0.1f);
    if (item->scale() <= low) {
      scale_dir = 1;
      item->set_scale(low);
    }
  }
  if (scale_dir == 1) {
    if (item->scale() <= s()) item->set_scale(item->scale() + s() * 0.1f);
    if (item->scale() >= s() * 0.9f) {
      scale_dir = 0;
      item->set_scale(s());
    }
  }
}

// ============================================================================
// Touch moved and ended
// ============================================================================

void NailArtScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch_point(touch);
  bool dragging = diamond_state == 3;
  for (int state : sticker_state) dragging = dragging || state == 4;
  if (dragging && selected_tag >= 1) {
    if (engine::Node* item = child_by_tag(selected_tag)) item->set_position(p);
  }
  move_paint(p);
  if (art_stage == kCoating) move_coat(p);
}

void NailArtScreen::onTouchEnded(const engine::Touch&) {
  bool editing = diamond_state == 2, dragging = diamond_state == 3;
  for (int state : sticker_state) {
    editing = editing || state == 3;
    dragging = dragging || state == 4;
  }
  if (editing) {
    rotate_counter = 0;
    diamond_state = 2;
    sticker_state = {3, 3, 3, 3};
    unschedule("ScaleOn");
    unschedule("RotateOn");
  }
  if (dragging) {
    diamond_state = 2;
    sticker_state = {3, 3, 3, 3};
  }

  if (paint_tool >= kColour + 3 && paint_tool <= kPattern + 3) {
    engine::audio().stop_all_effects();
    base_coat->stop_all_actions();
    tool_tip->stop_all_actions();
    tool_tip->set_position(kParked);
    base_coat->set_position(at(kBrushRest));
    paint_tool -= 3;
  }
  bool first_stroke = false;
  for (int flag : paint_flags) first_stroke = first_stroke || flag == 3;
  if (first_stroke) {
    burst = SalonScreen::burst(kPaintBurst, at({384, 512}), 0.5f, nullptr, kBurstZ);
    engine::audio().stop_all_effects();
    setRandom_Sound(0);
    play(kJump);
    hint_hand->set_visible(false);
    paint_flags = {0, 0, 0};
    for (auto* button : paint_buttons) {
      button->stop_all_actions();
      button->set_scale(s());
      button->run_action(pulse(1.1f, 1.0f, 0.2f));
    }
    base_coat->stop_all_actions();
    tool_tip->stop_all_actions();
    tool_tip->set_position(kParked);
    base_coat->set_position(at(kBrushRest));
  }

  if (art_stage == kCoating) {
    art_stage = kStart;
    for (int k = 0; k < 5; ++k) target_marker[k]->set_visible(false);
    base_coat->stop_all_actions();
    engine::audio().stop_all_effects();
    whoosh(0.5f);
    base_coat->run_action(
        sequence({move_to(0.5f, pick_point), call([this] { art_stage = kCoatWaiting; }),
                  call([this] { BtnCome(0); })}));
  }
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
