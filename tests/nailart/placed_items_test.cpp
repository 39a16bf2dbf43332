// Diamonds and stickers: placing them, selecting, dragging, turning and
// resizing them, putting their frames away, and the sticker pages.
#include "tests/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

class Placed : public NailArtTest {
 protected:
  void SetUp() override {
    NailArtTest::SetUp();
    open();
    play_to_decoration();
    ASSERT_EQ(screen->art_stage, as::kDecorating);
  }
  engine::Node* piece(int tag, int frame_tag) {
    return screen->placed_item(tag)->child_by_tag(frame_tag);
  }
  // Holds a handle for `seconds` and lets go.
  void hold(engine::Node* handle, double seconds) {
    const Vec2 p = world(handle);
    h.touch_down(p);
    h.advance(seconds);
    h.touch_up(p);
  }
};

// Tags run per kind in their own block; the frame pieces carry the kind's
// small tags: diamonds 1-4, sticker category c 4c+1..4c+4.
TEST_P(Placed, TagsOfItemsAndFramePieces) {
  open_diamonds();
  pick_diamond(5);
  engine::Sprite* diamond = screen->placed_item(8001);
  ASSERT_NE(diamond, nullptr);
  EXPECT_EQ(diamond->picture(), "Leg_diamond_use_5.png");
  EXPECT_EQ(diamond->local_z(), 111);
  EXPECT_TRUE(near(diamond->position(), {362.39917f, 831.09845f}));
  const char* pieces[4] = {"Box_use.png", "Close_.png", "Reset_effect.png", "Scale_effect.png"};
  for (int k = 1; k <= 4; ++k) {
    auto* s = dynamic_cast<engine::Sprite*>(diamond->child_by_tag(k));
    ASSERT_NE(s, nullptr) << k;
    EXPECT_EQ(s->picture(), pieces[k - 1]);
    EXPECT_TRUE(s->is_visible());
  }
  EXPECT_EQ(screen->diamond_state, 2);

  open_sticker_categories();
  open_stickers(3);
  pick_sticker(3, 4);
  engine::Sprite* sticker = screen->placed_item(32001);
  ASSERT_NE(sticker, nullptr);
  EXPECT_EQ(sticker->picture(), "Leg_Sticker_title_3_use_4.png");
  for (int k = 13; k <= 16; ++k) EXPECT_NE(sticker->child_by_tag(k), nullptr) << k;
  EXPECT_EQ(screen->art_stage, as::kStickers);
  EXPECT_EQ(screen->sticker_state[2], 3);
}

// Two diamonds at the start point: a touch there selects the newer, and a
// drag moves only it.
TEST_P(Placed, NewerItemIsSelectedAndDragged) {
  open_diamonds();
  pick_diamond(1);
  open_diamonds();
  pick_diamond(2);
  const Vec2 start = world(screen->placed_item(8001));
  h.touch_down(start);
  EXPECT_EQ(screen->selected_tag, 8002);
  EXPECT_EQ(screen->diamond_state, 3);
  h.touch_move({300, 500});
  h.touch_up({300, 500});
  EXPECT_TRUE(near(screen->placed_item(8002)->position(), {300, 500}));
  EXPECT_TRUE(near(screen->placed_item(8001)->position(), {362.39917f, 831.09845f}));
  EXPECT_EQ(screen->diamond_state, 2);
}

// The close handle puts the frame away and keeps the item; touching the
// item shows the frame again; a hidden rotate handle still turns it.
TEST_P(Placed, CloseHandleHidesTheFrameOnly) {
  open_diamonds();
  pick_diamond(3);
  h.tap(world(piece(8001, 2)));
  EXPECT_TRUE(screen->placed_item(8001)->is_visible());
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(piece(8001, k)->is_visible()) << k;
  hold(piece(8001, 3), 0.3 + kFrameSlack / 2);
  EXPECT_EQ(screen->placed_item(8001)->rotation(), 6);  // 1 + 2 + 3
  h.tap(world(screen->placed_item(8001)));
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(piece(8001, k)->is_visible()) << k;
}

// Held for a second the item turns 55 degrees; the next hold starts again
// at one degree a tick; moving the finger meanwhile moves nothing.
TEST_P(Placed, RotateHandleSpeedsUpAndStartsOverEachHold) {
  open_diamonds();
  pick_diamond(3);
  engine::Sprite* item = screen->placed_item(8001);
  const Vec2 home = item->position();
  const Vec2 p = world(piece(8001, 3));
  h.touch_down(p);
  h.advance(1.0 + kFrameSlack / 2);
  h.touch_move({200, 300});
  h.touch_up({200, 300});
  EXPECT_EQ(item->rotation(), 55);
  EXPECT_EQ(item->position(), home);
  h.advance(0.5);
  EXPECT_EQ(item->rotation(), 55);  // the timer ended with the touch
  hold(piece(8001, 3), 0.2 + kFrameSlack / 2);
  EXPECT_EQ(item->rotation(), 58);
}

// The scale handle shrinks to 0.5 in five ticks, then grows back to 1; a
// second item's handle goes on in the direction the first one left.
TEST_P(Placed, ScaleHandleBreathesAndSharesItsDirection) {
  open_diamonds();
  pick_diamond(3);
  engine::Sprite* item = screen->placed_item(8001);
  const float expected[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f, 0.9f};
  const Vec2 p = world(piece(8001, 4));
  h.touch_down(p);
  h.advance(kFrameSlack / 2);
  for (int tick = 0; tick < 11; ++tick) {
    h.advance(0.1);
    EXPECT_NEAR(item->scale(), expected[tick], 1e-4) << "tick " << tick + 1;
  }
  h.touch_up(p);

  // Three ticks from 1.0 down, then a second item: it keeps shrinking.
  h.touch_down(p);
  h.advance(0.3 + kFrameSlack / 2);
  h.touch_up(p);
  EXPECT_NEAR(item->scale(), 0.6f, 1e-4);
  EXPECT_EQ(screen->scale_dir, 0);
  h.touch_move({0, 0});
  open_diamonds();
  pick_diamond(4);
  hold(piece(8002, 4), 0.1 + kFrameSlack / 2);
  EXPECT_NEAR(screen->placed_item(8002)->scale(), 0.9f, 1e-4);
}

// While the pop-up is open no placed item reacts; after the sticker button
// none reacts until the first sticker pick, then every kind does.
TEST_P(Placed, WhoReactsWhile) {
  open_diamonds();
  pick_diamond(1);
  h.tap(world(screen->decor_buttons[0]));  // the diamonds pop-up again
  h.advance(1.2 + 2 * kFrameSlack);
  ASSERT_EQ(screen->diamond_state, 1);
  h.tap(world(screen->placed_item(8001)) + Vec2{0, 80});  // above the grid's first row
  EXPECT_EQ(screen->selected_tag, 0);
  pick_diamond(2);

  open_sticker_categories();
  EXPECT_EQ(screen->diamond_state, 0);
  h.tap(world(screen->placed_item(8002)));
  EXPECT_EQ(screen->selected_tag, 0);
  open_stickers(1);
  pick_sticker(1, 2);
  // The diamond under the new sticker reacts again, and diamonds come first.
  const Vec2 start = world(screen->placed_item(16001));
  h.drag(start, {200, 400}, 3);
  EXPECT_EQ(screen->selected_tag, 8002);
  EXPECT_TRUE(near(screen->placed_item(8002)->position(), {200, 400}));
  h.drag(start, {550, 400}, 3);
  EXPECT_EQ(screen->selected_tag, 8001);
  h.tap(start);
  EXPECT_EQ(screen->selected_tag, 16001);
  h.touch_down(world(piece(8002, 2)));  // a diamond's close handle
  h.touch_up(world(piece(8002, 2)));
  EXPECT_EQ(screen->selected_tag, 8002);
  EXPECT_FALSE(piece(8002, 1)->is_visible());
}

// Page 2 shows items 21-30 in cells 1-10; page 1 shows items 1-20 again;
// a pick from page 2 places that item.
TEST_P(Placed, StickerPages) {
  open_sticker_categories();
  open_stickers(4);
  ASSERT_EQ(screen->art_stage, as::kStickerPage1);
  EXPECT_TRUE(near(screen->popup_next->position(), {689.999023f, 67.605865f}));
  h.tap(world(screen->popup_next));
  EXPECT_EQ(screen->art_stage, as::kStickerPage2);
  EXPECT_EQ(screen->sticker_state[3], 2);
  EXPECT_EQ(screen->popup_panel->picture(), "Leg_Nail_Sticker_Pop_Panel_2.png");
  for (int n = 1; n <= 30; ++n) {
    EXPECT_EQ(screen->sticker_items[3][n - 1]->is_visible(), n > 20) << n;
  }
  EXPECT_EQ(screen->sticker_items[3][20]->position(), screen->colour_items[0]->position());
  h.tap(world(screen->popup_prev));
  EXPECT_EQ(screen->art_stage, as::kStickerPage1);
  EXPECT_TRUE(screen->sticker_items[3][19]->is_visible());
  EXPECT_FALSE(screen->sticker_items[3][20]->is_visible());
  h.tap(world(screen->popup_next));
  pick_sticker(4, 25);
  EXPECT_EQ(screen->placed_item(40001)->picture(), "Leg_Sticker_title_4_use_25.png");
  EXPECT_EQ(screen->art_stage, as::kStickers);
}

INSTANTIATE_TEST_SUITE_P(NailArt, Placed, ::testing::Bool(), side_name);

}  // namespace
}  // namespace nailart_test
