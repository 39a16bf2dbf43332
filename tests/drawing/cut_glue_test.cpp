// The last two phases: four scissor cuts (the first dragged, the others
// tapped) and the glue, up to Next sliding in.
#include "tests/drawing/drawing_fixture.h"

#include <functional>
#include <set>
#include <string>

namespace drawing_test {
namespace {

class CutGlue : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    open(kAnimal, 1);
    h.advance(kFrameSlack);
    lay_paper();
    trace();
  }
  float bar() const { return screen->progress_fill->percentage(); }
  bool scissors_sound_on() const {
    for (int id : h.audio().audible_effects()) {
      if (h.audio().effect(id)->file == "Scissors.mp3") return true;
    }
    return false;
  }
};

// Scissors let go before the cut's start fly home; dragged onto it they cut
// the left side in 2 s, snipping, and park there.
TEST_F(CutGlue, FirstCutIsDraggedToItsStart) {
  h.touch_down(world(screen->box_top));
  EXPECT_EQ(screen->step_no, ds::kScissorsHeld);
  EXPECT_TRUE(near(screen->cut_start_marker->position(), {142, 453}));
  EXPECT_FALSE(screen->scissor_button->is_visible());
  h.touch_move({400, 300});
  EXPECT_TRUE(near(screen->scissors->position(), {400, 300}));
  h.touch_up({400, 300});
  EXPECT_EQ(screen->step_no, ds::kScissorsWait);
  h.advance(0.7 + kFrameSlack);
  EXPECT_FALSE(screen->scissors->is_visible());
  EXPECT_TRUE(near(screen->scissors->position(), {119, 224}));
  EXPECT_TRUE(screen->scissor_button->is_visible());

  h.touch_down(world(screen->scissor_button));
  h.touch_move(aim(screen->cut_start_marker, kScissorsTip));
  EXPECT_EQ(screen->step_no, ds::kCutting);
  EXPECT_TRUE(looping("Scissors.mp3"));
  EXPECT_TRUE(near(screen->scissors->position(), {139, 379}));
  EXPECT_EQ(screen->scissors->rotation(), 0);
  h.touch_up(world(screen->scissors));  // busy: nothing flies back
  std::set<std::string> pictures;
  for (int i = 0; i < 60; ++i) {
    h.advance_frames(1);
    pictures.insert(screen->scissors->picture());
  }
  EXPECT_EQ(pictures, (std::set<std::string>{"scissor_Use_1.png", "scissor_Use_2.png"}));

  engine::script_random({7});
  const size_t before = mark();
  h.advance(1.0 + kFrameSlack);
  EXPECT_EQ(screen->step_no, ds::kScissorsWait);
  EXPECT_EQ(screen->cut_count, 1);
  EXPECT_EQ(screen->scissors->opacity(), 254);
  EXPECT_TRUE(near(screen->scissors->position(), {139, 729}));
  EXPECT_EQ(screen->scissors->running_action_count(), 0);  // the snipping too
  EXPECT_FALSE(scissors_sound_on());
  EXPECT_EQ(played_since(before), (std::vector<std::string>{"magic_jump_pum.mp3", "perfect.mp3"}));
  EXPECT_EQ(bar(), 25);
  ASSERT_TRUE(screen->last_burst);
  EXPECT_EQ(screen->last_burst->file(), "All_tool_final_pa.plist");
  EXPECT_TRUE(near(screen->last_burst->position(), {144, 745}));
  EXPECT_TRUE(hint_between({149, 689}, {149, 698}));
  h.advance(0.1);
  EXPECT_EQ(screen->cut_strips[1]->percentage(), 0);
  EXPECT_EQ(screen->cut_strips[2]->percentage(), 100);
}

struct TapRow {
  int cut;
  float rotation;
  Vec2 from, to, burst;
  float bar_after;
};

// Cuts 2-4 start with a tap on the parked scissors; a tap while a cut runs
// does nothing. The fourth ends the phase with the bar at 75.
TEST_F(CutGlue, TapsCutTheOtherThreeSides) {
  first_cut();
  const TapRow rows[] = {
      {2, 90, {171, 768}, {612, 768}, {610, 770}, 50},
      {3, -180, {632, 757}, {632, 450}, {622, 430}, 75},
      {4, -90, {619, 410}, {181, 411}, {399, 594}, 75},
  };
  for (const TapRow& row : rows) {
    SCOPED_TRACE(row.cut);
    // A touch on the box does not take parked scissors.
    h.tap(world(screen->box_top));
    EXPECT_EQ(screen->step_no, ds::kScissorsWait);
    h.tap(world(screen->scissors));
    EXPECT_EQ(screen->step_no, ds::kCutting);
    EXPECT_FALSE(screen->hint_hand->is_visible());
    EXPECT_EQ(screen->scissors->rotation(), row.rotation);
    EXPECT_TRUE(near(screen->scissors->position(), row.from));
    const int loops = looping_plays("Scissors.mp3");
    h.advance(1.0);
    h.tap(world(screen->scissors));
    EXPECT_EQ(looping_plays("Scissors.mp3"), loops);
    h.advance(1.0 + kFrameSlack);
    EXPECT_EQ(screen->cut_count, row.cut);
    EXPECT_EQ(bar(), row.bar_after);
    EXPECT_TRUE(near(screen->last_burst->position(), row.burst));
    if (row.cut < 4) {
      EXPECT_TRUE(near(screen->scissors->position(), row.to));
    }
  }
  EXPECT_EQ(screen->step_no, ds::kGlueWaits);
  EXPECT_EQ(screen->last_burst->file(), "star_blink_star.plist");
  h.advance(0.5 + kFrameSlack);
  EXPECT_FALSE(screen->scissors->is_visible());
  EXPECT_TRUE(near(screen->scissors->position(), {119, 224}));
  EXPECT_TRUE(near(screen->progress_bar->position(), {1500, 885}));
  EXPECT_FALSE(screen->scissor_button->is_visible());
  h.advance(0.2 + kFrameSlack);
  EXPECT_TRUE(screen->scissor_button->is_visible());
  EXPECT_EQ(screen->glue_bar_shown, 1);
  EXPECT_EQ(bar(), 0);
  EXPECT_TRUE(hint_between({453, 156}, {208, 553}));
}

// Each glue move over the design adds 1 to the glue layer and 100/245 to
// the bar; the rubbing sound starts once per drag; a lifted glue keeps its
// work, and the drag after it goes on from there.
TEST_F(CutGlue, GlueCountsMovesOverTheDesign) {
  cut();
  h.tap(world(screen->box_top));  // only the glue's own button takes it
  EXPECT_EQ(screen->step_no, ds::kGlueWaits);

  h.touch_down(world(screen->glue_button));
  EXPECT_EQ(screen->step_no, ds::kGlueHeld);
  h.touch_move({700, 120});  // off the design
  EXPECT_EQ(screen->glue_layer->opacity(), 0);
  const Vec2 on = aim(design_picture(), kGlueTip);
  for (int i = 0; i < 10; ++i) h.touch_move(on);
  EXPECT_EQ(screen->glue_layer->opacity(), 10);
  EXPECT_NEAR(bar(), 10 * 100.0 / 245, 1e-3);
  EXPECT_EQ(looping_plays("licking.mp3"), 1);
  h.touch_up(on);
  EXPECT_EQ(screen->step_no, ds::kGlueWaits);
  EXPECT_TRUE(h.audio().audible_effects().empty());
  h.advance(0.7 + kFrameSlack);
  EXPECT_FALSE(screen->glue_tool->is_visible());
  EXPECT_TRUE(near(screen->glue_tool->position(), {435, 186}));
  EXPECT_EQ(screen->glue_layer->opacity(), 10);
  EXPECT_NEAR(bar(), 10 * 100.0 / 245, 1e-3);  // the second hint leaves the bar alone

  glue(5);
  EXPECT_EQ(looping_plays("licking.mp3"), 2);
  EXPECT_EQ(screen->glue_layer->opacity(), 15);
  h.advance(0.7 + kFrameSlack);

  glue();
  EXPECT_EQ(screen->step_no, ds::kGlueDone);
  EXPECT_EQ(screen->glue_layer->opacity(), 245);
  EXPECT_NEAR(bar(), 100, 0.01);
  h.advance_frames(1);
  EXPECT_EQ(screen->step_no, ds::kFinished);
  EXPECT_EQ(screen->last_burst->file(), "successSparkle_fullScreen.plist");
  h.advance(0.7 + kFrameSlack);
  EXPECT_TRUE(near(screen->next_button->position(), {694, 925}));
  EXPECT_FALSE(screen->glue_tool->is_visible());
  EXPECT_TRUE(screen->glue_button->is_visible());
  EXPECT_TRUE(near(screen->progress_bar->position(), {1500, 885}));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  h.advance(1.3 + kFrameSlack);
  EXPECT_EQ(screen->glue_layer->opacity(), 0);
  // Finished: only the navigation buttons answer.
  h.tap(world(screen->glue_button));
  EXPECT_EQ(screen->step_no, ds::kFinished);
}

// Scissors picked before the paper's fade ends, or the glue before its hint,
// left the bar off screen for the whole phase (and a later glue drop brought
// it in at 0 % while the glue kept its count).
TEST_F(DrawingTest, AToolPickedBeforeItsHintBringsTheBarIn) {
  struct Row {
    const char* label;
    std::function<void()> reach;  // up to the moment the phase opens
    std::function<Node*()> button;
    std::function<void()> work;   // some of the phase's work, then the drop
    float bar_after;
  };
  const Vec2 kBarIn{432, 885};
  const Row rows[] = {
      {"scissors right after the outline closes",
       [&] {
         trace_to();
         h.touch_move(aim(dot(1), kPencilTip));
         h.touch_up(aim(dot(1), kPencilTip));
         for (int i = 0; i < 60 && screen->step_no != ds::kScissorsWait; ++i) h.advance_frames(1);
       },
       [&] { return screen->scissor_button; },
       [&] {
         h.touch_move(aim(screen->cut_start_marker, kScissorsTip));
         h.touch_up(world(screen->scissors));
         h.advance(2.0 + kFrameSlack);
       },
       25},
      {"glue right after cut 4",
       [&] {
         trace();
         first_cut();
         for (int k = 2; k <= 4; ++k) tap_cut();
       },
       [&] { return screen->glue_button; },
       [&] {
         for (int i = 0; i < 10; ++i) h.touch_move(aim(design_picture(), kGlueTip));
         h.touch_up(aim(design_picture(), kGlueTip));
         h.advance(0.7 + kFrameSlack);
       },
       10 * 100.0f / 245},
  };
  for (const Category* category : {&kAnimal, &kButterfly, &kDoll, &kFish, &kFlower}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(category->name) + ": " + row.label);
      open(*category, 1);
      h.advance(kFrameSlack);
      lay_paper();
      row.reach();
      h.touch_down(world(row.button()));
      h.advance(1.0);  // past the bar's leaving and the hint's time
      EXPECT_TRUE(near(screen->progress_bar->position(), kBarIn));
      EXPECT_EQ(screen->progress_fill->percentage(), 0);
      row.work();
      EXPECT_TRUE(near(screen->progress_bar->position(), kBarIn));
      EXPECT_NEAR(screen->progress_fill->percentage(), row.bar_after, 1e-3);
    }
  }
}

}  // namespace
}  // namespace drawing_test
