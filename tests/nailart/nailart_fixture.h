// A nail-art screen opened headless, with a player who goes through its
// sections by touches aimed at the nodes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/app/SharedState.h"
#include "game/salon/HandNailArtView.h"
#include "game/salon/LegNailArtView.h"
#include "host/headless/harness.h"
#include "tests/support/family_fixture.h"

namespace nailart_test {

using engine::Node;
using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using N = NailArtScreen;
namespace as = art_stage_no;

using family_test::near;

class NailArtTest : public family_test::FamilyTest<NailArtScreen>,
                    public ::testing::WithParamInterface<bool> {
 protected:
  bool leg() const { return GetParam(); }
  const NailArtData& data() const { return leg() ? kLegNailArt : kHandNailArt; }

  NailArtScreen* open() {
    h.stage().set_design_resolution({768, 1024});
    if (leg()) {
      h.stage().run_with_scene(LegNailArtView::createScene());
    } else {
      h.stage().run_with_scene(HandNailArtView::createScene());
    }
    screen = h.screen_as<NailArtScreen>();
    return screen;
  }

  int plays_since(size_t from, const std::string& file) {
    int n = 0;
    const auto& calls = h.audio().calls();
    for (size_t i = from; i < calls.size(); ++i) {
      if (calls[i].method == "play_effect" && calls[i].file == file) ++n;
    }
    return n;
  }
  static Vec2 v(SalonScreen::Place p) { return {p.x, p.y}; }
  Vec2 nail_point(int k) const { return v(data().nail_points[k - 1]); }
  // Where the finger goes (world) so that the working point lies on `p`
  // (the screen's space, which a top banner squashes).
  Vec2 coat_finger(Vec2 p) const { return screen->to_world_space(p - v(data().coat_tip_offset)); }
  Vec2 paint_finger(Vec2 p) const { return screen->to_world_space(p - v(data().paint_tip_offset)); }

  // ---- a player: one call per section ----------------------------------------
  void wait_for_skins() { h.advance(0.1 + 0.3 + 0.8 + 2 * kFrameSlack); }
  void tap_done() { h.tap(world(screen->done_button)); }
  void pick_skin(int button) {
    h.tap(world(screen->skin_buttons[button - 1]));
    h.advance(0.8 + 2 * kFrameSlack);  // Done in
  }
  void skin_done() {
    tap_done();
    h.advance(0.5 + 0.3 + 0.8 + 3 * kFrameSlack);  // skins out, shapes in
  }
  void pick_shape(int shape) {
    h.tap(world(screen->shape_buttons[shape - 1]));
    h.advance(0.8 + 2 * kFrameSlack);
  }
  void shape_done() {
    tap_done();
    h.advance(0.5 + 0.1 + 0.8 + 3 * kFrameSlack);  // the bar and the bottle in
  }
  // Rubs nail k's spot until it is done.
  void coat_nail(int k) {
    const Vec2 finger = coat_finger(screen->rub_spots[k - 1]->position());
    for (int i = 0; i < 200 && screen->rub_spots[k - 1]->position() != SalonScreen::kParked; ++i) {
      h.touch_move(finger);
    }
  }
  void coat_all() {
    h.touch_down(world(screen->base_coat));
    for (int k = 1; k <= 5; ++k) coat_nail(k);
    h.touch_up(coat_finger(nail_point(5)));
    h.advance(0.6 + 0.8 + 0.3 + 0.8 + 4 * kFrameSlack);  // bottle away, bar out, paint buttons in
  }
  void open_paint(int kind) {
    h.tap(world(screen->paint_buttons[kind - 1]));
    h.advance(1.2 + 2 * kFrameSlack);
  }
  // Picks item j of the open painting pop-up; the painting nodes are built.
  void pick_paint(int kind, int j) {
    const auto& items = kind == N::kPattern ? screen->pattern_items : screen->colour_items;
    h.tap(world(items[j - 1]));
    h.advance(0.4 + 2 * kFrameSlack);
  }
  // One stroke over the five nails and its release.
  void stroke_all() {
    h.touch_down(paint_finger(nail_point(1)) + Vec2{0, 200});
    for (int k = 1; k <= 5; ++k) h.touch_move(paint_finger(nail_point(k)));
    h.touch_up(paint_finger(nail_point(5)));
  }
  void paint(int kind, int j) {
    open_paint(kind);
    pick_paint(kind, j);
    h.advance(0.2 + kFrameSlack);
    stroke_all();
    h.advance(0.8 + kFrameSlack);  // the pop-up has closed
  }
  void paint_done() {
    tap_done();
    h.advance(0.5 + 0.2 + 0.8 + 3 * kFrameSlack);  // paint buttons out, decor buttons in
  }
  void open_diamonds() {
    h.tap(world(screen->decor_buttons[0]));
    h.advance(1.2 + 2 * kFrameSlack);
  }
  void pick_diamond(int j) {
    h.tap(world(screen->diamond_items[j - 1]));
    h.advance(1.2 + 2 * kFrameSlack);
  }
  void open_sticker_categories() {
    h.tap(world(screen->decor_buttons[1]));
    h.advance(0.5 + 0.2 + 0.8 + 3 * kFrameSlack);
  }
  void open_stickers(int c) {
    h.tap(world(screen->sticker_buttons[c - 1]));
    h.advance(1.2 + 2 * kFrameSlack);
  }
  void pick_sticker(int c, int n) {
    h.tap(world(screen->sticker_items[c - 1][n - 1]));
    h.advance(1.2 + 2 * kFrameSlack);
  }
  void stickers_done() {
    tap_done();
    h.advance(0.2 + 0.5 + 0.2 + 0.8 + 3 * kFrameSlack);  // sticker buttons out, decor in
  }
  // Through the sections to the decoration buttons.
  void play_to_decoration() {
    wait_for_skins();
    pick_skin(1);
    skin_done();
    pick_shape(2);
    shape_done();
    coat_all();
    paint(N::kColour, 3);
    paint_done();
  }
};

inline std::string side_name(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Leg" : "Hand";
}

}  // namespace nailart_test
