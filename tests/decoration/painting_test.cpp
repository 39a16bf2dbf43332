// Nail painting on the decoration screens, their navigation and a full
// play-through into the next screen of the salon chain.
#include "tests/decoration/decoration_fixture.h"

namespace decoration_test {
namespace {

class Painting : public DecorationTest {
 protected:
  // Picks nail colour `item` and waits until the brush rests.
  void pick_colour(int item) {
    choose(1, item);
    h.advance(0.2 + kFrameSlack);
  }
  int dabs(int nail) const {
    return static_cast<int>(screen->nail_stencil[nail - 1]->points().size());
  }
};

// The colour picked is the brush's picture and the paint's tint; a stroke's
// working point dabs the nail it passes over and that nail shows the paint
// there, and only there.
TEST_P(Painting, StrokeRevealsTheColourUnderTheWorkingPoint) {
  open();
  wait_for_buttons();
  pick_colour(3);
  EXPECT_EQ(screen->deco_mode, D::DECO_PAINTING);
  EXPECT_EQ(screen->brush_state, D::BRUSH_NONE);
  EXPECT_EQ(screen->deco_brush->picture(), "L_nail_color_Use_3.png");
  EXPECT_TRUE(near(screen->deco_brush->position(), {654.0f, 255.1f}));
  EXPECT_EQ(screen->deco_brush->rotation(), leg() ? 0 : -40);
  for (engine::Sprite* tint : screen->nail_tints) {
    EXPECT_EQ(tint->color(), (engine::Color3{211, 69, 50}));
  }
  EXPECT_EQ(screen->nail_shines[0]->local_z(), 1);
  EXPECT_EQ(screen->deco_brush->local_z(), 2);
  if (leg()) {
    EXPECT_EQ(screen->sandal_top->local_z(), 2);
    // Only the paint shows at the nails now.
    for (Node* nail : screen->nails) EXPECT_EQ(nail->position(), SalonScreen::kParked);
  } else {
    EXPECT_TRUE(near(screen->nails[0]->position(), nail_point(1)));
  }

  const Vec2 target = nail_point(2);
  h.touch_down(finger_for(target) + Vec2{200, 0});
  h.touch_move(finger_for(target));
  EXPECT_TRUE(near(screen->deco_brush->position(), finger_for(target)));
  EXPECT_TRUE(near(screen->tool_tip->position(), target));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  EXPECT_EQ(dabs(2), 1);
  EXPECT_EQ(dabs(1) + dabs(3) + dabs(4) + dabs(5), 0);
  EXPECT_EQ(screen->nail_stencil[1]->points()[0].size, 30);
  EXPECT_TRUE(screen->nail_clip[1]->is_revealed(target));
  EXPECT_FALSE(screen->nail_clip[1]->is_revealed(target + Vec2{20, 20}));
  EXPECT_FALSE(screen->nail_clip[2]->is_revealed(nail_point(3)));
}

// The brush slides in for 0.2 s: a stroke then paints but starts no
// rubbing loop; a later move does, once.
TEST_P(Painting, RubbingLoopWaitsForTheBrushToLand) {
  open();
  wait_for_buttons();
  open_category(1);
  h.tap(world(screen->panel_thumbs[0][0]));
  h.advance(0.4 + 2 * kFrameSlack);
  ASSERT_EQ(screen->deco_mode, D::DECO_PAINTING);
  ASSERT_GT(screen->deco_brush->running_action_count(), 0);
  const size_t from = mark();
  h.touch_down(finger_for(nail_point(1)));
  h.touch_move(finger_for(nail_point(1)));
  EXPECT_EQ(dabs(1), 1);
  auto played = played_since(from);
  EXPECT_EQ(std::count(played.begin(), played.end(), "rubbing_soap.mp3"), 0);
  h.advance(0.2 + kFrameSlack);
  h.touch_move(finger_for(nail_point(1)));
  h.touch_move(finger_for(nail_point(1)));
  played = played_since(from);
  EXPECT_EQ(std::count(played.begin(), played.end(), "rubbing_soap.mp3"), 1);
}

// The first release ends the painting with the sparkle and praise, even a
// tap that painted nothing; the parked brush then touches up with the
// rubbing sound and no praise.
TEST_P(Painting, ReleaseParksTheBrushAndTouchUpPaintsAgain) {
  open();
  wait_for_buttons();
  pick_colour(5);
  const size_t from = mark();
  h.tap({384, 600});
  EXPECT_EQ(screen->deco_mode, D::DECO_IDLE);
  EXPECT_EQ(screen->brush_state, D::BRUSH_PARKED);
  auto played = played_since(from);
  EXPECT_NE(std::find(played.begin(), played.end(), "magic_jump_pum.mp3"), played.end());
  EXPECT_EQ(h.audio().calls().back().method, "play_effect");  // the jingle is not cut off
  ASSERT_NE(screen->burst, nullptr);
  EXPECT_EQ(screen->burst->file(), "Full.plist");
  h.advance(0.2 + kFrameSlack);

  // A drag that does not start on the brush paints nothing.
  h.drag(finger_for(nail_point(4)) + Vec2{0, 300}, finger_for(nail_point(4)), 3);
  EXPECT_EQ(dabs(4), 0);

  const size_t touch_up = mark();
  h.touch_down(world(screen->deco_brush));
  EXPECT_EQ(screen->brush_state, D::BRUSH_HELD);
  h.advance(0.1);
  h.touch_move(finger_for(nail_point(4)));
  h.touch_move(finger_for(nail_point(4)));
  EXPECT_EQ(dabs(4), 2);
  h.touch_up(finger_for(nail_point(4)));
  EXPECT_EQ(screen->brush_state, D::BRUSH_PARKED);
  played = played_since(touch_up);
  EXPECT_EQ(std::count(played.begin(), played.end(), "rubbing_soap.mp3"), 1);
  EXPECT_EQ(std::count(played.begin(), played.end(), "magic_jump_pum.mp3"), 0);
  h.advance(0.2 + kFrameSlack);
  EXPECT_TRUE(near(screen->deco_brush->position(), {654.0f, 255.1f}));
  EXPECT_EQ(screen->tool_tip->position(), SalonScreen::kParked);
}

// A working point over two nails dabs both; the working point lies at the
// screen's offset from the finger.
TEST_P(Painting, OneDabCanPaintTwoNails) {
  open();
  wait_for_buttons();
  pick_colour(2);
  // Half way between nails 3 and 4: on the foot their shines touch there
  // only if the boxes overlap, so move nail 4's shine onto nail 3 instead.
  screen->nail_shines[3]->set_position(screen->nail_shines[2]->position());
  h.touch_down(finger_for(nail_point(3)));
  h.touch_move(finger_for(nail_point(3)));
  EXPECT_EQ(dabs(3), 1);
  EXPECT_EQ(dabs(4), 1);
}

// A second colour builds a new set over the first; the first colour stays
// where the new set has no dabs.
TEST_P(Painting, SecondColourLayersOverTheFirst) {
  open();
  wait_for_buttons();
  pick_colour(1);
  paint_all_nails();
  engine::ClippingNode* first = screen->nail_clip[0];
  open_category(1);
  EXPECT_EQ(screen->brush_state, D::BRUSH_NONE);
  pick(4);
  h.advance(0.2 + kFrameSlack);
  EXPECT_NE(screen->nail_clip[0], first);
  EXPECT_EQ(screen->nail_tints[0]->color(), (engine::Color3{50, 119, 211}));
  EXPECT_TRUE(first->is_revealed(nail_point(1)));
  EXPECT_FALSE(screen->nail_clip[0]->is_revealed(nail_point(1)));
  EXPECT_EQ(first->parent(), screen);
}

INSTANTIATE_TEST_SUITE_P(Decoration, Painting, ::testing::Bool(), side_name);

class Leaving : public DecorationTest {};

// Next works from the first moment and stores the screen's link.
TEST_P(Leaving, NextAtOnceStoresTheLink) {
  open();
  h.advance(0.5 + kFrameSlack);
  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, leg() ? 3 : 2);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
}

// The back key opens the salon pop-up unless one is open; home opens it
// regardless.
TEST_P(Leaving, BackKeyAndHomeOpenTheExitPopUp) {
  open();
  wait_for_buttons();
  SharedState::open_check = 1;
  h.key();
  EXPECT_EQ(popups(), 0);
  SharedState::open_check = 0;
  h.key();
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "coloring_selected.mp3");
  EXPECT_TRUE(h.stage().is_paused());
}

TEST_P(Leaving, HomeOpensItWithoutLookingAtOpenCheck) {
  open();
  wait_for_buttons();
  SharedState::open_check = 1;
  h.tap(world(screen->home_button));
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  EXPECT_TRUE(h.stage().is_paused());
}

// Every category used, the nails painted, then Next through the salon
// loading screen to the next screen of the chain.
TEST_P(Leaving, PlayThroughToTheNextScreen) {
  h.fail_on_asset_warnings([](const std::string& w) {
    if (w.find("missing picture") != std::string::npos) ADD_FAILURE() << w;
  });
  open();
  wait_for_buttons();
  const int count = leg() ? 5 : 4;
  for (int category = 2; category <= count; ++category) choose(category, category + 3);
  open_category(1);
  pick(6);
  h.advance(0.2 + kFrameSlack);
  paint_all_nails();
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(screen->nail_clip[k - 1]->is_revealed(nail_point(k))) << "nail " << k;
  }
  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, leg() ? 3 : 2);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
  h.advance(12);
  EXPECT_EQ(h.screen_name(), leg() ? "HandNailArtView" : "LegDecorationView");
}

// Under a top banner the layer is squashed; touches are taken in its own
// space, so the panel's thumbnails and the nails are still met.
TEST_P(Leaving, PlayUnderATopBanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "80");
  open();
  ASSERT_LT(screen->scale_y(), 1);
  wait_for_buttons();
  choose(2, 6);
  EXPECT_EQ(screen->ring_overlay->picture(),
            leg() ? "Leg_Deco_Ring_use_6.png" : "Hand_Deco_Ring_use_6.png");
  choose(1, 2);
  h.advance(0.2 + kFrameSlack);
  paint_all_nails();
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(screen->nail_clip[k - 1]->is_revealed(screen->to_world_space(nail_point(k))))
        << "nail " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Decoration, Leaving, ::testing::Bool(), side_name);

}  // namespace
}  // namespace decoration_test
