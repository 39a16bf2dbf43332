// NailArtScreen's decoration section: the diamond and sticker buttons, and
// the placed items, which can be dragged, turned, resized and put away.
#include "game/app/Pictures.h"
#include "game/app/Plomero.h"
#include "game/salon/NailArtScreen.h"
#include "game/salon/nailart_parts.h"

using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;
using namespace nailart;

namespace {

// The edit frame of a placed item, in the item's own space.
struct FramePiece {
  const char* picture;
  Place at;
  float scale;
};
// Entry order is tied to FrameTag: place_item tags entry n as 4 * kind + n + 1, and touch_placed
// finds the handles by the enum. For kind 2 the rotate piece, entry 2, gets 4 * 2 + 2 + 1 = 11,
// which is 4 * 2 + kRotate.
constexpr std::array<FramePiece, 4> kFrame{{
    {.picture = "Box_use.png", .at = {93.599327f, 96.450905f}, .scale = 1},
    {.picture = "Close_.png", .at = {234.599274f, 212.408615f}, .scale = 1.2f},
    {.picture = "Reset_effect.png", .at = {-7.800613f, 213.310028f}, .scale = 1.2f},
    {.picture = "Scale_effect.png", .at = {240.599274f, -12.295522f}, .scale = 1.2f},
}};
enum FrameTag { kBox = 1, kClose = 2, kRotate = 3, kScale = 4 };

}  // namespace

// Returns true only when a sticker button or a page button took the touch. The decoration buttons
// are handled without reporting it, so a press on one still ends in false and the caller carries
// on with the same touch.
bool NailArtScreen::touch_decoration(Vec2 p) {
  if (art_stage == kDecorating) touch_decor_buttons(p);
  if (art_stage == kStickers && touch_sticker_buttons(p)) return true;
  if (art_stage == kStickerPage1 && popup_open() && nav::hits(popup_next, p)) {
    show_sticker_page(2);
    return true;
  }
  if (art_stage == kStickerPage2 && popup_open() && nav::hits(popup_prev, p)) {
    show_sticker_page(1);
    return true;
  }
  return false;
}

// Button 1 opens the diamond popup directly; button 2 sends both buttons away and leads to the
// sticker categories. The shared steps first clear what the other kind of work left behind.
void NailArtScreen::touch_decor_buttons(Vec2 p) {
  for (int k = 1; k <= 2; ++k) {
    if (!nav::hits(decor_buttons[k - 1], p) || !popup_closed()) continue;
    Plomero::hideIconAd();
    play(kCategorySound);
    popup_panel->set_picture("Leg_Nail_Sticker_Pop_Panel_1.png");
    reset_items();
    // With 0 in each slot, touch_stickers returns false for every category, so placed stickers
    // don't react while diamonds are being picked.
    sticker_state = {0, 0, 0, 0};
    popup_prev->set_position(kPageButtonAway);
    popup_next->set_position(kPageButtonAway);
    paint_flags = {0, 0, 0};
    if (k == 1) {
      // diamond_state: 0 ignores touches, 1 picks from the popup, 2 edits placed items, 3 drags
      // one until release_placed returns it to 2.
      diamond_state = 1;
      for (auto* item : diamond_items) item->set_visible(true);
      done_in();
      open_popup();
    } else {
      diamond_state = 0;
      // Leaving kDecorating at once keeps touch_decoration from offering the departing buttons
      // again. BtnCome follows only after the second button's 0.5 s move.
      art_stage = kStickersCome;
      tick_timer(2, 0.2f, 0.3f);
      done_out(0.5f);
      decor_buttons[0]->run_action(ease_back_in(move_to(0.5f, at(kSlot2Away))));
      decor_buttons[1]->run_action(sequence(
          {ease_back_in(move_to(0.5f, at(kSlot3Away))), call([this] { BtnCome(0); })}));
    }
  }
}

// Opens page 1 of a category: items 1 to 20 and the next button. touch_stickers accepts numbers up
// to 30, and the page buttons in touch_decoration reach the other page. Only the chosen slot
// becomes 1, so c = 3 gives {0, 0, 1, 0}.
bool NailArtScreen::touch_sticker_buttons(Vec2 p) {
  for (int c = 1; c <= 4; ++c) {
    if (!nav::hits(sticker_buttons[c - 1], p) || !popup_closed()) continue;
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
  return false;
}

// Kind 0 is a diamond, 1 to 4 a sticker category. item_tag_base[kind] holds the highest tag given
// out, and touch_placed walks from it down to kTagBase[kind], so tags must stay consecutive within
// a kind. The frame pieces are children of the item and so turn and scale with it.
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
      place_item(0, numbered("Leg_diamond_use_%d.png", j));
      close_popup(false);
      return true;
    }
  }
  if (diamond_state == 2) return touch_placed(p, 0);
  return false;
}

bool NailArtScreen::touch_stickers(Vec2 p, int c) {
  // A reference, so the assignment below changes the member. Returning right after the pick keeps
  // the same touch from also reaching touch_placed.
  int& state = sticker_state[c - 1];
  if (state == 1 || state == 2) {
    for (int n = 1; n <= 30; ++n) {
      if (!item_counts(sticker_items[c - 1][n - 1], p)) continue;
      show_icon_ad_again();
      state = 3;
      // Back to kStickers, the stage in which touch_decoration listens to the category buttons.
      art_stage = kStickers;
      play(kPick);
      pop(sticker_items[c - 1][n - 1]);
      place_item(c, numbered("Leg_Sticker_title_%d_use_%d.png", c, n));
      close_popup(true);
      return true;
    }
  }
  if (state == 3) return touch_placed(p, c);
  return false;
}

// Two passes, each from the newest tag to the oldest, so the latest of several overlapping items
// wins. Bodies come before handles: a point on both an item's body and a handle starts a drag.
bool NailArtScreen::touch_placed(Vec2 p, int kind) {
  const int base = kTagBase[kind];
  for (int tag = item_tag_base[kind]; tag > base; --tag) {
    engine::Sprite* item = placed_item(tag);
    if (!item || !nav::hits(item, p)) continue;
    play(kPick);
    if (kind == 0) {
      diamond_state = 3;
    } else {
      sticker_state[kind - 1] = 4;
    }
    selected_tag = tag;
    item->set_visible(true);
    // Brings back a frame that the close handle hid earlier.
    for (int piece = 1; piece <= 4; ++piece) {
      if (engine::Node* child = item->child_by_tag(4 * kind + piece)) child->set_visible(true);
    }
    return true;
  }
  for (int tag = item_tag_base[kind]; tag > base; --tag) {
    engine::Sprite* item = placed_item(tag);
    if (!item) continue;
    for (int piece : {kClose, kRotate, kScale}) {
      engine::Node* handle = item->child_by_tag(4 * kind + piece);
      if (!handle || !nav::hits(handle, p)) continue;  // tested in the item's own space
      selected_tag = tag;
      play(kPick);
      if (piece == kClose) {
        // Closing hides the four frame pieces and leaves the item itself in view.
        item->set_visible(true);
        for (int k = 1; k <= 4; ++k) {
          if (engine::Node* child = item->child_by_tag(4 * kind + k)) child->set_visible(false);
        }
      } else if (piece == kRotate) {
        // Repeats every 0.1 s until release_placed unschedules it. The state is left as it is
        // here, so the release still takes the editing branch that stops the timers.
        schedule("RotateOn", [this](float) { RotateOn(0); }, {.interval = 0.1f});
      } else {
        schedule("ScaleOn", [this](float) { ScaleOn(0); }, {.interval = 0.1f});
      }
      return true;
    }
  }
  return false;
}

// The step grows by one per tick, so the turn speeds up while the handle is held: after three
// ticks the item has turned 1 + 2 + 3 = 6, after ten 55. release_placed sets the counter back to
// 0.
void NailArtScreen::RotateOn(float) {
  if (selected_tag < 1) return;
  engine::Node* item = child_by_tag(selected_tag);
  if (!item) return;
  ++rotate_counter;
  item->set_rotation(item->rotation() + static_cast<float>(rotate_counter));
}

// Swings the scale between 0.4 and 1 times s() in steps of a tenth. The clamps at both ends absorb
// rounding drift. release_placed doesn't touch scale_dir, so the next hold goes on in the same
// direction.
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
  // Tests scale_dir afresh, so the tick that reaches the low end also takes the first step up:
  // with s() = 1 it ends at 0.5, not 0.4.
  if (scale_dir == 1) {
    if (item->scale() <= s()) item->set_scale(item->scale() + s() * 0.1f);
    if (item->scale() >= s() * 0.9f) {
      scale_dir = 0;
      item->set_scale(s());
    }
  }
}

void NailArtScreen::release_placed() {
  // Both flags are read before any state is written, because the editing branch overwrites the 3
  // and 4 that mark a drag.
  bool editing = diamond_state == 2, dragging = diamond_state == 3;
  for (int state : sticker_state) {
    editing = editing || state == 3;
    dragging = dragging || state == 4;
  }
  if (editing) {
    rotate_counter = 0;
    diamond_state = 2;
    // Opens every category's placed stickers to touch, not just the one in use; diamond_state = 2
    // does the same for diamonds. Later drags therefore find both flags true, and both branches
    // end in the same states.
    sticker_state = {3, 3, 3, 3};
    unschedule("ScaleOn");
    unschedule("RotateOn");
  }
  if (dragging) {
    diamond_state = 2;
    sticker_state = {3, 3, 3, 3};
  }
}
