// Painting the nails with colours, glitter and patterns from the pop-up grid.
#include "tests/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

class Painting : public NailArtTest {
 protected:
  void to_painting(int shape = 1) {
    open();
    wait_for_skins();
    pick_skin(1);
    skin_done();
    pick_shape(shape);
    shape_done();
    coat_all();
    ASSERT_EQ(screen->art_stage, as::kPainting);
  }
  int dabs(int kind, int nail) const {
    return static_cast<int>(screen->nail_stencil[kind - 1][nail - 1]->points().size());
  }
};

struct PaintCase {
  const char* label;
  int kind;
  int item;
  const char* hand_nail3;  // nail 3's art, shape 1
  const char* foot_nail3;
  bool tinted;
};

// Each kind builds its art at the nails from the shape and the pick, tinted
// with the picked colour for colour and glitter; a stroke reveals it.
TEST_P(Painting, EachKindBuildsItsArtAndAStrokeRevealsIt) {
  const PaintCase cases[] = {
      {"colour", N::kColour, 6, "N_shep_1_Fin_3_Use_3.png", "Leg_shep_1_Fin_3_Use_3.png", true},
      {"glitter", N::kGlitter, 6, "N_shep_1_glitter_fin_3.png", "Leg_shep_1_glitter_fin_3.png",
       true},
      {"pattern", N::kPattern, 7, "N_shep_1_Fin_3_pattern_use_7.png",
       "Leg_shep_1_Fin_3_pattern_use_7.png", false},
  };
  to_painting(1);
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.label);
    open_paint(c.kind);
    EXPECT_EQ(screen->paint_flags[c.kind - 1], 1);
    if (c.kind == N::kGlitter) {
      EXPECT_EQ(screen->colour_items[5]->picture(), "Leg_N_Glitter_Use_6.png");
    }
    pick_paint(c.kind, c.item);
    EXPECT_EQ(screen->paint_flags[c.kind - 1], 3);
    EXPECT_EQ(screen->paint_tool, c.kind);
    engine::Sprite* art = screen->nail_paint[c.kind - 1][2];
    EXPECT_EQ(art->picture(), leg() ? c.foot_nail3 : c.hand_nail3);
    EXPECT_TRUE(near(art->position(), nail_point(3)));
    EXPECT_EQ(art->color(), c.tinted ? (engine::Color3{152, 50, 211}) : (engine::Color3{}));
    EXPECT_EQ(screen->nail_shines[2]->local_z(), art->local_z() + 1);
    EXPECT_EQ(screen->base_coat->local_z(), screen->nail_shines[2]->local_z() + 1);
    for (Node* nail : screen->nails) EXPECT_EQ(nail->position(), SalonScreen::kParked);
    h.advance(0.2 + kFrameSlack);
    EXPECT_TRUE(near(screen->base_coat->position(), {659.999023f, 310.084656f}));
    stroke_all();
    for (int k = 1; k <= 5; ++k) {
      EXPECT_TRUE(screen->nail_clip[c.kind - 1][k - 1]->is_revealed(nail_point(k))) << k;
    }
    EXPECT_EQ(screen->paint_flags, (std::array<int, 3>{0, 0, 0}));
    h.advance(0.8 + kFrameSlack);
  }
}

// The foot's shape-2 colour art of nail 1 stands one lower than the nail;
// its glitter art does not.
TEST_P(Painting, FootShapeTwoColourNailOneStandsLower) {
  to_painting(2);
  open_paint(N::kColour);
  pick_paint(N::kColour, 1);
  const float drop = leg() ? 1.0f : 0.0f;
  EXPECT_TRUE(near(screen->nail_paint[0][0]->position(), nail_point(1) - Vec2{0, drop}));
  EXPECT_TRUE(near(screen->nail_hit_copy[0]->position(), nail_point(1)));
  h.advance(0.2 + kFrameSlack);
  stroke_all();
  h.advance(0.8 + kFrameSlack);
  open_paint(N::kGlitter);
  pick_paint(N::kGlitter, 1);
  EXPECT_TRUE(near(screen->nail_paint[1][0]->position(), nail_point(1)));
}

// While the pop-up moves neither its items nor the paint buttons answer;
// while it is open the navigation buttons are away and come back with a pick.
TEST_P(Painting, PopUpOnlyAnswersWhenFullyOpenOrClosed) {
  to_painting();
  h.tap(world(screen->paint_buttons[0]));
  for (Node* b : {screen->home_button, screen->more_button, screen->next_button}) {
    EXPECT_EQ(b->position(), SalonScreen::kParked);
  }
  h.advance(0.6);  // scaling in
  h.tap(world(screen->colour_items[0]));
  EXPECT_EQ(screen->paint_flags[0], 1);
  h.advance(0.6 + 2 * kFrameSlack);
  h.tap(world(screen->paint_buttons[1]));  // covered by the open pop-up
  EXPECT_EQ(screen->paint_flags, (std::array<int, 3>{1, 0, 0}));
  h.tap(world(screen->done_button));  // Done does nothing while it is open
  EXPECT_EQ(screen->art_stage, as::kPainting);
  h.tap(world(screen->colour_items[0]));
  EXPECT_EQ(screen->paint_flags[0], 2);
  EXPECT_TRUE(near(screen->next_button->position(), {59.999367f, 713.013977f}));
  EXPECT_EQ(screen->colour_holder->color(), (engine::Color3{212, 50, 117}));
}

// After the first stroke the bottle must be picked up to paint again; the
// touch-up paints into the same set, with the rubbing sound and no praise.
TEST_P(Painting, TouchUpNeedsTheBottle) {
  to_painting();
  open_paint(N::kColour);
  pick_paint(N::kColour, 4);
  h.advance(0.2 + kFrameSlack);
  const size_t first = mark();
  h.tap({384, 700});  // a release that painted nothing still ends the first stroke
  EXPECT_EQ(plays_since(first, "magic_jump_pum.mp3"), 1);
  EXPECT_EQ(screen->burst->file(), "Full.plist");
  h.drag(paint_finger(nail_point(2)) + Vec2{0, 100}, paint_finger(nail_point(2)), 3);
  EXPECT_EQ(dabs(N::kColour, 2), 0);

  const size_t touch_up = mark();
  h.touch_down(world(screen->base_coat));
  EXPECT_EQ(screen->paint_tool, N::kColour + 3);
  h.touch_move(paint_finger(nail_point(2)));
  h.touch_move(paint_finger(nail_point(2)));
  EXPECT_EQ(dabs(N::kColour, 2), 2);
  EXPECT_TRUE(near(screen->tool_tip->position(), nail_point(2)));
  h.touch_up(paint_finger(nail_point(2)));
  EXPECT_EQ(screen->paint_tool, N::kColour);
  EXPECT_EQ(plays_since(touch_up, "rubbing_soap.mp3"), 1);
  EXPECT_EQ(plays_since(touch_up, "magic_jump_pum.mp3"), 0);
  EXPECT_TRUE(near(screen->base_coat->position(), {659.999023f, 310.084656f}));
  EXPECT_EQ(screen->base_coat->rotation(), leg() ? 0 : -40);
}

// Two colour picks: the first colour stays where the second set has no dabs.
TEST_P(Painting, SecondPickLayersOverTheFirst) {
  to_painting();
  paint(N::kColour, 1);
  engine::ClippingNode* first = screen->nail_clip[0][0];
  open_paint(N::kColour);
  pick_paint(N::kColour, 2);
  EXPECT_NE(screen->nail_clip[0][0], first);
  EXPECT_TRUE(first->is_revealed(nail_point(1)));
  EXPECT_FALSE(screen->nail_clip[0][0]->is_revealed(nail_point(1)));
}

// A working point on two nails' hit copies dabs both.
TEST_P(Painting, OneDabCanPaintTwoNails) {
  to_painting();
  open_paint(N::kColour);
  pick_paint(N::kColour, 3);
  screen->nail_hit_copy[3]->set_position(screen->nail_hit_copy[2]->position());
  h.touch_down({384, 900});
  h.touch_move(paint_finger(nail_point(3)));
  EXPECT_EQ(dabs(N::kColour, 3), 1);
  EXPECT_EQ(dabs(N::kColour, 4), 1);
}

// Done closes the section: the bottle leaves (0.8 s on the foot, 0.5 s on
// the hand) and the decoration buttons come after the last paint button.
TEST_P(Painting, DoneClosesTheSection) {
  to_painting();
  paint(N::kPattern, 2);
  tap_done();
  EXPECT_EQ(screen->paint_tool, N::kPaintToolClosed);
  EXPECT_EQ(screen->art_stage, as::kPaintLeaving);
  const float exit = leg() ? 0.8f : 0.5f;
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(screen->art_stage, as::kDecorating);
  EXPECT_EQ(screen->base_coat->position().y == -500, !leg());
  h.advance(exit - 0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->base_coat->position(), {659.999023f, -500}));
  EXPECT_EQ(screen->base_coat->rotation(), leg() ? 0 : -40);
  // The bottle no longer paints.
  const int before = dabs(N::kPattern, 1);
  h.drag(paint_finger(nail_point(1)) + Vec2{0, 100}, paint_finger(nail_point(1)), 3);
  EXPECT_EQ(dabs(N::kPattern, 1), before);
}

INSTANTIATE_TEST_SUITE_P(NailArt, Painting, ::testing::Bool(), side_name);

}  // namespace
}  // namespace nailart_test
