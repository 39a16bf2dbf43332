// The first two phases: laying the paper and tracing the design dot to dot.
#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

class PaperTrace : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    open(kAnimal, 1);  // 18 dots, dot_count 19
    h.advance(kFrameSlack);
  }
  float bar() const { return screen->progress_fill->percentage(); }
};

// A paper let go outside its zone turns home, hides, and the box offers it
// again with its hint; the whoosh comes 0.4 s after the release.
TEST_F(PaperTrace, PaperDroppedOutsideTheZoneFliesBack) {
  h.touch_down(world(screen->box_top));
  EXPECT_EQ(screen->step_no, ds::kPaperHeld);
  EXPECT_EQ(h.audio().played_effects().back(), "category_selection_3.mp3");
  EXPECT_TRUE(screen->paper->is_visible());
  EXPECT_FALSE(screen->paper_button->is_visible());
  EXPECT_FALSE(screen->hint_hand->is_visible());
  EXPECT_TRUE(near(screen->pick_point, {173, 272}));

  h.touch_move({600, 300});
  EXPECT_TRUE(near(screen->paper->position(), {600, 300}));
  EXPECT_FLOAT_EQ(screen->paper->scale(), 0.2f);  // kept while dragged
  h.touch_up({600, 300});
  EXPECT_EQ(screen->step_no, ds::kPaperWaits);

  h.advance(0.4 - kFrameSlack);
  EXPECT_EQ(count_plays(kWhoosh), 0);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(count_plays(kWhoosh), 1);
  h.advance(0.3 + kFrameSlack);
  EXPECT_FALSE(screen->paper->is_visible());
  EXPECT_TRUE(near(screen->paper->position(), {173, 272}));
  EXPECT_FLOAT_EQ(screen->paper->rotation(), 360);
  EXPECT_TRUE(screen->paper_button->is_visible());
  EXPECT_TRUE(hint_between({183, 247}, {400, 492}));
}

// The drop on the zone: the landing spin, then the bar comes in empty, the
// dots grow and the pencil's hint starts.
TEST_F(PaperTrace, PaperOnTheZoneLandsAndTheDotsAppear) {
  h.touch_down(world(screen->paper_button));
  h.touch_move(world(screen->paper_zone));
  EXPECT_EQ(screen->step_no, ds::kPaperLands);
  EXPECT_TRUE(near(screen->paper->position(), {392, 594}));
  EXPECT_EQ(count_plays("Flower_sound.mp3"), 0);
  h.advance_frames(1);
  EXPECT_EQ(count_plays("Flower_sound.mp3"), 1);
  h.touch_up(world(screen->paper_zone));  // busy: the paper stays
  EXPECT_EQ(screen->step_no, ds::kPaperLands);

  engine::script_random({5});  // "welldone.mp3"
  const size_t before = mark();
  h.advance(1.0);
  EXPECT_EQ(screen->step_no, ds::kPencilWaits);
  EXPECT_FLOAT_EQ(screen->paper->scale(), 1.1f);
  EXPECT_FLOAT_EQ(screen->paper->rotation(), 360);
  EXPECT_EQ(played_since(before), (std::vector<std::string>{"magic_jump_pum.mp3", "welldone.mp3"}));
  ASSERT_TRUE(screen->last_burst);
  EXPECT_EQ(screen->last_burst->file(), "successSparkle_fullScreen.plist");
  EXPECT_FLOAT_EQ(screen->last_burst->duration(), 0.7f);
  EXPECT_TRUE(near(screen->last_burst->position(), {399, 594}));

  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->progress_bar->position(), {432, 885}));
  EXPECT_EQ(bar(), 0);
  for (int k = 1; k <= 18; ++k) EXPECT_FLOAT_EQ(dot(k)->scale(), 1) << k;
  EXPECT_EQ(dot(19)->scale(), 0);
  EXPECT_EQ(count_plays(kWhoosh), 1);

  h.advance(0.2 + kFrameSlack);  // 0.7 s after the landing
  EXPECT_EQ(dot(1)->picture(), "dote_3.png");
  EXPECT_EQ(dot(1)->opacity(), DOT_REACHED);
  EXPECT_TRUE(hint_between({226, 225}, dot(1)->position() + Vec2{5, -50}));
}

// Taking the paper again while it flies home stops the flight and the
// button's return: the paper stays in hand and no hint comes over it.
TEST_F(PaperTrace, PaperTakenAgainWhileFlyingBackStaysInHand) {
  h.drag(world(screen->paper_button), {600, 300}, 3);
  h.advance(0.3);
  h.touch_down(world(screen->box_top));
  EXPECT_EQ(screen->step_no, ds::kPaperHeld);
  EXPECT_TRUE(near(screen->pick_point, {173, 272}));
  h.advance(1.0);
  EXPECT_TRUE(screen->paper->is_visible());
  EXPECT_FALSE(screen->paper_button->is_visible());
  EXPECT_FALSE(screen->hint_hand->is_visible());
  h.touch_move(world(screen->paper_zone));
  EXPECT_EQ(screen->step_no, ds::kPaperLands);
}

// Dot 1 gives nothing; each later dot adds 97/18 and draws its segment; the
// last dot turns the trace back toward dot 1, which closes it at 100 %.
TEST_F(PaperTrace, DotToDotFillsTheBarAndClosesAtDotOne) {
  lay_paper();
  h.touch_down(world(screen->pencil_button));
  EXPECT_EQ(screen->step_no, ds::kTracing);
  EXPECT_TRUE(screen->pencil->is_visible());
  EXPECT_FALSE(screen->pencil_button->is_visible());

  h.touch_move(aim(dot(1), kPencilTip));
  EXPECT_EQ(bar(), 0);
  EXPECT_EQ(h.audio().played_effects().back(), "Button_Drop_Sound.wav");
  EXPECT_EQ(dot(1)->picture(), "Dote_1.png");
  EXPECT_EQ(dot(1)->opacity(), DOT_REACHED);
  EXPECT_EQ(dot(2)->picture(), "dote_3.png");
  EXPECT_EQ(dot(2)->opacity(), DOT_TARGET);
  EXPECT_EQ(screen->last_dot, 1);
  EXPECT_EQ(screen->target_dot, 2);

  for (int k = 2; k <= 18; ++k) {
    SCOPED_TRACE(k);
    h.touch_move(aim(dot(k), kPencilTip));
    EXPECT_NEAR(bar(), (k - 1) * 97.0 / 18, 1e-3);
    EXPECT_EQ(dot(k)->opacity(), DOT_REACHED);
    EXPECT_EQ(screen->trace_lines->segments().size(), static_cast<size_t>(k - 1));
    if (k < 18) {
      EXPECT_EQ(dot(k)->picture(), "dote_2.png");
    }
  }
  EXPECT_NEAR(bar(), 91.6, 0.05);
  EXPECT_EQ(screen->trace_state, trace_phase::kClosing);
  EXPECT_EQ(screen->target_dot, 18);
  EXPECT_EQ(dot(18)->picture(), "dote_3.png");
  EXPECT_EQ(dot(1)->picture(), "dote_3.png");
  EXPECT_EQ(dot(1)->opacity(), DOT_TARGET);
  const auto& seg = screen->trace_lines->segments().back();
  EXPECT_TRUE(near(seg.from, dot(17)->position()) && near(seg.to, dot(18)->position()));
  EXPECT_EQ(seg.radius, 4);
  EXPECT_EQ(seg.color, (engine::Color4{0, 0, 0, 255}));

  h.touch_move(aim(dot(1), kPencilTip));
  EXPECT_EQ(bar(), 100);
  EXPECT_EQ(screen->step_no, ds::kOutlineClosed);
  EXPECT_EQ(screen->trace_state, trace_phase::kDone);
  EXPECT_EQ(dot(1)->picture(), "dote_2.png");
  EXPECT_EQ(dot(18)->picture(), "dote_2.png");
  EXPECT_EQ(screen->trace_lines->segments().size(), 18u);
  const auto& closing = screen->trace_lines->segments().back();
  EXPECT_TRUE(near(closing.from, dot(1)->position()) && near(closing.to, dot(18)->position()));
}

// The rubber band follows the pencil from the last reached dot; crossing a
// dot that is not the target changes nothing.
TEST_F(PaperTrace, OnlyTheTargetDotCounts) {
  lay_paper();
  trace_to(2);
  h.touch_move(aim(dot(7), kPencilTip));
  EXPECT_EQ(dot(7)->opacity(), DOT_PENDING);
  EXPECT_EQ(screen->last_dot, 2);
  EXPECT_NEAR(bar(), 97.0 / 18, 1e-3);
  ASSERT_EQ(screen->rubber_band->segments().size(), 1u);
  const auto& band = screen->rubber_band->segments()[0];
  EXPECT_TRUE(near(band.from, dot(2)->position()));
  EXPECT_TRUE(near(band.to, screen->tool_tip->position()));
  EXPECT_TRUE(near(screen->tool_tip->position(), dot(7)->position()));
  // Dot 1, reached, is no target either.
  h.touch_move(aim(dot(1), kPencilTip));
  EXPECT_EQ(screen->last_dot, 2);
}

// After dot 1 a lifted finger keeps the trace, and the next touch goes on
// from the last reached dot; before dot 1 the pencil goes home.
TEST_F(PaperTrace, LiftingThePencil) {
  lay_paper();
  h.touch_down(world(screen->pencil_button));
  h.touch_move({600, 300});
  h.touch_up({600, 300});
  EXPECT_EQ(screen->step_no, ds::kPencilWaits);
  h.advance(0.7 + kFrameSlack);
  EXPECT_FALSE(screen->pencil->is_visible());
  EXPECT_TRUE(near(screen->pencil->position(), {193, 220}));
  EXPECT_TRUE(screen->pencil_button->is_visible());
  EXPECT_TRUE(screen->hint_hand->is_visible());

  trace_to(3);
  h.touch_up({600, 300});
  EXPECT_EQ(screen->step_no, ds::kTracing);
  h.advance(1.0);
  EXPECT_TRUE(screen->pencil->is_visible());
  EXPECT_FALSE(screen->pencil_button->is_visible());
  // A touch that begins anywhere changes nothing; its moves trace on.
  h.touch_down({700, 100});
  h.touch_move({700, 100});
  EXPECT_TRUE(near(screen->pencil->position(), {700, 100}));
  EXPECT_TRUE(near(screen->rubber_band->segments()[0].from, dot(3)->position()));
  h.touch_move(aim(dot(4), kPencilTip));
  EXPECT_EQ(screen->last_dot, 4);
}

// The closed outline: the border shows, the pencil and the bar leave, the
// lines go, the paper fades, the dots shrink, and the scissors' hint brings
// the bar back empty.
TEST_F(PaperTrace, ClosedOutlineHandsOverToTheScissors) {
  lay_paper();
  trace_to();
  h.touch_move(aim(dot(1), kPencilTip));
  const size_t before = mark();
  h.advance(0.1 + kFrameSlack);
  EXPECT_EQ(screen->step_no, ds::kScissorsWait);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(screen->cut_strips[k]->percentage(), 100) << k;
  EXPECT_FALSE(screen->trace_lines->is_visible());
  EXPECT_FALSE(screen->rubber_band->is_visible());
  const auto played = played_since(before);
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[0], "change_background_button.mp3");
  EXPECT_EQ(played[1], "you_are_very_telented.mp3");
  ASSERT_TRUE(screen->last_burst);
  EXPECT_EQ(screen->last_burst->file(), "star_blink_star.plist");

  h.advance(0.5 + kFrameSlack);
  EXPECT_FALSE(screen->pencil->is_visible());
  EXPECT_TRUE(near(screen->pencil->position(), {193, 220}));
  EXPECT_TRUE(screen->pencil_button->is_visible());
  EXPECT_EQ(screen->paper->opacity(), 0);
  EXPECT_EQ(dot(1)->scale(), 0);
  EXPECT_TRUE(hint_between({130, 232}, {154, 410}));
  EXPECT_EQ(screen->progress_fill->percentage(), 0);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->progress_bar->position(), {432, 885}));
}

}  // namespace
}  // namespace drawing_test
