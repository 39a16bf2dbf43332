// NailArtScreen's sections in their row: each section's buttons arriving
// (BtnCome), the Done button closing it, and the skin tone and nail shape
// choices.
#include "game/app/Pictures.h"
#include "game/salon/NailArtScreen.h"
#include "game/salon/nailart_parts.h"

using engine::Action;
using engine::Vec2;
using namespace engine::act;
using namespace art_stage_no;
using namespace nailart;



void NailArtScreen::Soundplay(float) { play("general_tools_back_to_place.mp3"); }

// Plays the tick once per run, timed to the moving buttons: with 2, 0.1 and 0.3 the ticks fall at
// about 0.3 and 0.4 seconds.
void NailArtScreen::tick_timer(int runs, float interval, float first_delay) {
  schedule("Soundplay", [this](float) { Soundplay(0); },
           {.interval = interval, .runs = runs, .first_delay = first_delay});
}

void NailArtScreen::slide_in(engine::Node* button, float wait, Place target, bool pulsing) {
  button->run_action(sequence({delay(wait), ease_back_out(move_to(0.8f, at(target)))}));
  // The pulse runs alongside the slide as a second action, and the scale is set back first so that
  // it starts from the normal size.
  if (pulsing) {
    button->set_scale(s());
    button->run_action(pulse(1.1f, 1.0f, 0.2f));
  }
}

// The hub between sections. The closing animation of one section ends by calling this, and
// art_stage decides what arrives next, so a caller must set the stage before it calls. A stage not
// listed brings nothing in but still reaches the flag test below.
void NailArtScreen::BtnCome(float) {
  switch (art_stage) {
    case kStart: come_skin(); break;
    case kSkinLeaving: come_shapes(); break;
    // This case and kCoated return at once and skip the paint flags.
    case kShapeLeaving: come_coat(); return;
    case kCoatWaiting: coat_hint(); break;
    case kCoated: end_coat(); return;
    case kCoatLeaving: come_paint(); break;
    case kPaintLeaving: come_decoration(); break;
    case kStickersCome: come_stickers(); break;
    default: break;
  }
  for (int flag : paint_flags) {
    // A picked item waits here: close_popup(true) calls in while the stage is still kPainting,
    // which matches no case above. One build handles every flag at 2, so the loop can stop.
    if (flag == 2) {
      build_paint_nodes();
      break;
    }
  }
}

void NailArtScreen::come_skin() {
  // The stage changes when the buttons start to move, not when they arrive, so a second BtnCome
  // during the slide does not start them again.
  art_stage = kSkin;
  tick_timer(2, 0.1f, 0.3f);
  slide_in(skin_buttons[0], 0.2f, kSlot2, false);
  slide_in(skin_buttons[1], 0.3f, kSlot3, false);
}

void NailArtScreen::come_shapes() {
  art_stage = kShape;
  tick_timer(3, 0.1f, 0.3f);
  slide_in(shape_buttons[0], 0.1f, kSlot1, false);
  slide_in(shape_buttons[1], 0.2f, kSlot2, false);
  slide_in(shape_buttons[2], 0.3f, kSlot3, false);
}

void NailArtScreen::come_coat() {
  // Set before the bottle arrives, so that the call at the end of its flight goes to coat_hint.
  art_stage = kCoatWaiting;
  tick_timer(2, 0.1f, 0.5f);
  progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarShown))));
  // Through the machinery's arrival, so that a bottle caught in flight
  // stands at its place instead of fighting the finger.
  arrive(base_coat, 0.1f, 0.8f, at(kBottleCoatRest), [this] { BtnCome(0); });
}

void NailArtScreen::come_paint() {
  art_stage = kPainting;
  tick_timer(3, 0.1f, 0.3f);
  slide_in(paint_buttons[0], 0.1f, kSlot1, true);
  slide_in(paint_buttons[1], 0.2f, kSlot2, true);
  slide_in(paint_buttons[2], 0.3f, kSlot3, true);
}

void NailArtScreen::come_decoration() {
  art_stage = kDecorating;
  tick_timer(2, 0.1f, 0.3f);
  slide_in(decor_buttons[0], 0.1f, kSlot2, true);
  slide_in(decor_buttons[1], 0.2f, kSlot3, true);
}

void NailArtScreen::come_stickers() {
  art_stage = kStickers;
  tick_timer(4, 0.1f, 0.3f);
  for (int c = 0; c < 4; ++c) {
    // The four buttons are evenly spaced from x 162.0 to about 532.8, which is kX2 - 90 plus three
    // steps. complete_stickers uses the same x values on the way out.
    slide_in(sticker_buttons[c], kStickerWaits[c], {kX2 - 90 + kStickerStep * c, kRowY}, true);
  }
}

// Returns true when the touch closed a section. The complete methods change art_stage immediately,
// so a second touch while the buttons leave falls to the default and does not close the section
// twice.
bool NailArtScreen::touch_done(Vec2 p) {
  if (!nav::hits(done_button, p) || !popup_closed()) return false;
  switch (art_stage) {
    case kSkin: complete_skin(); return true;
    case kShape: complete_shape(); return true;
    case kPainting: complete_painting(); return true;
    case kDecorating: complete_decoration(); return true;
    case kStickers: complete_stickers(); return true;
    default: return false;
  }
}

void NailArtScreen::complete_skin() {
  play(kCategorySound);
  art_stage = kSkinLeaving;
  tick_timer(2, 0.2f, 0.5f);
  done_out(0.5f);
  skin_buttons[0]->run_action(ease_back_in(move_to(0.5f, at(kSlot2Away))));
  // BtnCome hangs on the last button, so the shapes start to arrive only when this row has left.
  skin_buttons[1]->run_action(
      sequence({ease_back_in(move_to(0.5f, at(kSlot3Away))), call([this] { BtnCome(0); })}));
}

void NailArtScreen::complete_shape() {
  play(kCategorySound);
  art_stage = kShapeLeaving;
  tick_timer(3, 0.2f, 0.5f);
  done_out(0.5f);
  // The three buttons use two exits: the first goes below slot 2, the other two below slot 3.
  shape_buttons[0]->run_action(ease_back_in(move_to(0.5f, at(kSlot2Away))));
  shape_buttons[1]->run_action(ease_back_in(move_to(0.5f, at(kSlot3Away))));
  shape_buttons[2]->run_action(
      sequence({ease_back_in(move_to(0.5f, at(kSlot3Away))), call([this] { BtnCome(0); })}));
}

void NailArtScreen::complete_painting() {
  play(kCategorySound);
  art_stage = kPaintLeaving;
  paint_tool = kPaintToolClosed;
  // Clearing the flags also matters for the BtnCome call below: a flag left at 2 would make it
  // build new painted copies while the section is closing.
  paint_flags = {0, 0, 0};
  tick_timer(4, 0.2f, 0.5f);
  hint_hand->stop_all_actions();
  hint_hand->run_action(ease_back_out(move_to(0.1f, at(kDoneParked))));
  base_coat->run_action(move_to(data_.painting_done_bottle_seconds, at(kBottleGone)));
  done_out(0.1f);
  paint_buttons[0]->run_action(ease_back_in(move_to(0.5f, at(kSlot2Away))));
  paint_buttons[1]->run_action(ease_back_in(move_to(0.5f, at(kSlot3Away))));
  paint_buttons[2]->run_action(
      sequence({ease_back_in(move_to(0.5f, at(kSlot3Away))), call([this] { BtnCome(0); })}));
}

void NailArtScreen::complete_decoration() {
  play(kCategorySound);
  art_stage = kFinished;
  tick_timer(4, 0.1f, 0.2f);
  done_out(0.5f);
  decor_buttons[0]->run_action(ease_back_in(move_to(0.5f, at(kSlot2Away))));
  decor_buttons[1]->run_action(ease_back_in(move_to(0.5f, at(kSlot3Away))));
  // No BtnCome follows here, since this is the last section. The wait leaves the buttons their
  // half second to go before the final sparkle.
  after(0.8f, [this] { finale(); });
}

// The sticker buttons leave and the decoration buttons come back.
void NailArtScreen::complete_stickers() {
  play(kCategorySound);
  // The stage of a finished painting is used again on purpose of its effect: BtnCome answers it
  // with come_decoration, which brings the two decoration buttons back.
  art_stage = kPaintLeaving;
  tick_timer(5, 0.1f, 0.2f);
  done_out(0.5f);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 -O3 checks the growth of `steps` against its first two-element buffer
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
  for (int c = 0; c < 4; ++c) {
    std::vector<Action> steps{
        delay(kStickerWaits[c]),
        ease_back_out(move_to(0.5f, at({kX2 - 90 + kStickerStep * c, kParkY})))};
    // The last button waits 0.2 seconds and moves for 0.5, and no other takes longer, so the call
    // comes when the row is gone.
    if (c == 3) steps.push_back(call([this] { BtnCome(0); }));
    sticker_buttons[c]->run_action(sequence(std::move(steps)));
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

void NailArtScreen::done_in() {
  // A player may choose several times in one section; stopping the old actions keeps moves and
  // pulses from piling up.
  done_button->stop_all_actions();
  done_button->run_action(ease_back_out(move_to(0.8f, at(kDoneShown))));
  done_button->run_action(pulse(1.1f, 1.0f, 0.2f));
}

void NailArtScreen::done_out(float seconds) {
  done_button->run_action(ease_back_out(move_to(seconds, at(kDoneParked))));
}

void NailArtScreen::sparkle(float seconds) {
  // seconds is captured by value because the lambda runs after this method has returned.
  after(0.2f, [this, seconds] {
    burst = SalonScreen::burst(kChoiceBurst, at({384, 512}), seconds, nullptr, kBurstZ);
    setRandom_Sound(0);
    play("star.wav");
  });
}

void NailArtScreen::finale() {
  // A duration of -1 lets the sparkle go on without an end.
  burst =
      SalonScreen::burst("successSparkle_fullScreen.plist", at({384, 512}), -1, nullptr, kBurstZ);
  play("win_stage_music.mp3");
}

void NailArtScreen::touch_skin(Vec2 p) {
  for (int k = 1; k <= 2; ++k) {
    if (!nav::hits(skin_buttons[k - 1], p)) continue;
    play(kCategorySound);
    // Picture 1 is the skin the scene starts with, so button 1 chooses picture 2 and button 2
    // picture 3. The back of the hand has to follow with the same number.
    skin()->set_picture(numbered(data_.skin_pattern, k + 1));
    if (hand_back) hand_back->set_picture(numbered(data_.back_pattern, k + 1));
    done_in();
    sparkle(0.6f);
    return;  // one button per touch
  }
}

void NailArtScreen::touch_shape(Vec2 p) {
  for (int k = 1; k <= 3; ++k) {
    if (!nav::hits(shape_buttons[k - 1], p)) continue;
    play(kCategorySound);
    // Remembered for build_paint_nodes, which picks the paint pictures by shape.
    nail_shape = k;
    for (int i = 1; i <= 5; ++i) {
      nails[i - 1]->set_picture(colour_art(k, i));
      // The hit copies change with the visible nails, so that the brush is tested against the
      // chosen shape.
      nail_hit_copy[i - 1]->set_picture(colour_art(k, i));
      nail_shines[i - 1]->set_picture(art_stem(k, i) + "shining_Use.png");
    }
    sparkle(0.5f);
    done_in();
  }
}
