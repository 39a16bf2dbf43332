// NailArtScreen's item pop-up: opening and closing it, which items count
// under a touch, and the sticker pages.
#include "game/app/Pictures.h"
#include "game/shell/exit_popup.h"
#include "game/salon/NailArtScreen.h"
#include "game/salon/nailart_parts.h"

using engine::Action;
using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;
using namespace nailart;

void NailArtScreen::pop(engine::Node* node) {
  node->run_action(sequence({scale_to(0.2f, 1.1f * s()), scale_to(0.2f, s())}));
}

bool NailArtScreen::item_counts(const engine::Sprite* item, Vec2 point) const {
  // The visibility test matters because several sets share the same places: without it a touch
  // would also count for the hidden items below the finger.
  if (!popup_open() || !item->is_visible()) return false;
  return nav::hits(item, point);  // tested in the pop-up's own space
}

void NailArtScreen::reset_items() {
  for (auto* list : {&colour_items, &pattern_items, &diamond_items}) {
    for (auto* item : *list) {
      item->stop_all_actions();
      item->set_visible(false);
    }
  }
  // Undoes the glitter pictures that touch_paint_buttons puts on these same sprites.
  for (int j = 0; j < 20; ++j)
    colour_items[j]->set_picture(numbered("Leg_N_Color_Use_%d.png", j + 1));
  for (auto& category : sticker_items) {
    for (auto* item : category) {
      item->stop_all_actions();
      item->set_visible(false);
    }
  }
}

void NailArtScreen::open_popup() {
  play_after(0.7f, kPopUpOpen);
  // The layer rests at scale 0 when closed; after 0.4 seconds it grows to the layout scale,
  // running slightly past it and back.
  item_popup->run_action(sequence({delay(0.4f), ease_back_out(scale_to(0.8f, s()))}));
}

void NailArtScreen::close_popup(bool then_btn_come) {
  play_after(0.7f, kPopUpOpen);
  Action shrink = ease_back_out(scale_to(0.8f, 0));
  // The call runs beside the shrinking and not after it, so BtnCome comes 0.4 seconds after the
  // close, while the pop-up is still getting smaller.
  if (then_btn_come) shrink = spawn({shrink, call([this] { BtnCome(0); })});
  item_popup->run_action(sequence({delay(0.4f), shrink}));
}



void NailArtScreen::show_icon_ad_again() { exit_popup::show_icon_ad_again(this); }

// The pop-up's other page: page 2 holds items 21-30, page 1 the first 20.
void NailArtScreen::show_sticker_page(int page) {
  const bool second = page == 2;
  play(kPick);
  art_stage = second ? kStickerPage2 : kStickerPage1;
  // Only the button leading to the other page stays within reach.
  popup_prev->set_position(second ? at(kPopupPrevShown) : kPageButtonAway);
  popup_next->set_position(second ? kPageButtonAway : at(kPopupNextShown));
  popup_panel->set_picture(second ? "Leg_Nail_Sticker_Pop_Panel_2.png"
                                  : "Leg_Nail_Sticker_Pop_Panel_1.png");
  reset_items();
  const int from = second ? 1 : 2;  // the sticker_state of the page being left
  for (int c = 0; c < 4; ++c) {
    if (sticker_state[c] != from) continue;
    // The state doubles as the page number of the open category. Going to page 2 turns its 1 into
    // 2 and shows indexes 20 to 29; going back shows 0 to 19. Categories in another state stay
    // hidden.
    sticker_state[c] = page;
    for (int n = second ? 20 : 0; n < (second ? 30 : 20); ++n) {
      sticker_items[c][n]->set_visible(true);
    }
  }
}
