// Colouring part by part against the targets, and the finish.
#include "tests/finishing/finishing_fixture.h"

namespace finishing_test {
namespace {

class Colouring : public FinishingTest {
 protected:
  void reach(Family f, int body_part, int design) {
    open(f, body_part, design);
    reach_colouring();
    ASSERT_EQ(screen->step_no, fs::kColouring);
  }
  int wrong_box(int part) const {
    const auto& k = kit();
    const engine::Color3 target = k.palette[k.targets[part - 1] - 1];
    for (int b = 1; b <= screen->box_count; ++b) {
      if (k.palette[b - 1] != target) return b;
    }
    return 0;
  }
  engine::Color3 box_colour(int box) const { return kit().palette[box - 1]; }
  engine::Sprite* part(int i) const { return screen->tattoo_parts[i]; }
};

// Catches a colour box that acts with no part chosen.
TEST_F(Colouring, BoxBeforeAnyPartDoesNothing) {
  reach(Family::animal, 1, 1);
  const size_t before = mark();
  h.tap(world(screen->colour_boxes[1]));
  EXPECT_EQ(screen->selected_colour, 0);
  EXPECT_TRUE(played_since(before).empty());
  for (int i = 1; i <= screen->part_count; ++i) {
    EXPECT_EQ(part(i)->color(), (engine::Color3{255, 255, 255}));
    EXPECT_NE(part(i)->tag(), FinishingScreen::COLOURED_TAG);
  }
}

// Choosing a part dims the others, makes it blink and presses its button;
// the first choice sends the hand to colour box 1, later ones do not.
TEST_F(Colouring, ChoosingAPartDimsTheOthersAndBlinksIt) {
  reach(Family::butterfly, 1, 1);
  h.tap(world(screen->part_buttons[2]));
  EXPECT_EQ(screen->selected_part, 2);
  EXPECT_EQ(h.audio().played_effects().back(), "category_change3.mp3");
  EXPECT_EQ(part(1)->opacity(), FinishingScreen::kDimmedOpacity);
  EXPECT_GT(part(2)->running_action_count(), 0);
  EXPECT_EQ(screen->part_buttons[2]->scale(), 1);  // pressed from full size
  EXPECT_EQ(screen->box_hint_shown, 1);
  EXPECT_TRUE(screen->hint_hand->is_visible());
  h.advance(0.1);
  EXPECT_EQ(part(2)->opacity(), 60);
  h.advance(0.1);
  EXPECT_EQ(part(2)->opacity(), 255);
  h.advance(1.1);
  EXPECT_FLOAT_EQ(screen->part_buttons[2]->scale(), 1);

  // A colouring hides the hand for good; another part's choice keeps it hidden.
  h.tap(world(screen->colour_boxes[1]));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  h.tap(world(screen->part_buttons[3]));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  EXPECT_EQ(part(2)->opacity(), FinishingScreen::kColouredOpacity);  // coloured: 253, not 40
  EXPECT_EQ(part(2)->running_action_count(), 0);
  EXPECT_EQ(part(1)->opacity(), FinishingScreen::kDimmedOpacity);
}

// The bar holds progress_step per part at its target colour: a wrong colour
// marks a part coloured without counting it, a right one counts it once, a
// wrong one after that takes it off, and right again puts it back.
TEST_F(Colouring, RightAndWrongColoursCountAndUncount) {
  reach(Family::animal, 1, 1);
  const float step = screen->progress_step;
  const int right = kit().targets[0];
  const int wrong = wrong_box(1);
  struct Row {
    const char* label;
    int box;
    float bar;
    int matches;
    int opacity;  // a part rests at 253 once it was coloured before
  };
  const Row rows[] = {
      {"wrong first", wrong, 0, 0, 255},      {"right", right, step, 1, 253},
      {"right again", right, step, 1, 253},   {"wrong after right", wrong, 0, 0, 253},
      {"wrong again", wrong, 0, 0, 253},      {"right once more", right, step, 1, 253},
  };
  h.tap(world(screen->part_buttons[1]));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const size_t before = mark();
    h.tap(world(screen->colour_boxes[row.box]));  // the chosen tattoo part stays chosen
    EXPECT_EQ(part(1)->color(), box_colour(row.box));
    EXPECT_EQ(part(1)->tag(), FinishingScreen::COLOURED_TAG);
    EXPECT_EQ(part(1)->opacity(), row.opacity);
    EXPECT_NEAR(bar(), row.bar, 1e-4);
    EXPECT_EQ(screen->part_matches[1], row.matches);
    EXPECT_EQ(screen->selected_colour, 0);
    const auto played = played_since(before);
    ASSERT_EQ(played.size(), 2u);  // the box, then a praise voice every time
    EXPECT_EQ(played[0], "add.mp3");
  }
  EXPECT_EQ(screen->step_no, fs::kColouring);
}

// The last part at its target finishes the screen on the same touch:
// catches a finish that never comes, comes twice, or leaves the kit live.
TEST_F(Colouring, LastRightPartFinishesTheScreen) {
  reach(Family::doll, 1, 4);
  for (int i = 1; i < screen->part_count; ++i) colour(i, kit().targets[i - 1]);
  ASSERT_EQ(screen->step_no, fs::kColouring);
  EXPECT_NEAR(bar(), 12.5f * 7, 1e-3);
  const int last = screen->part_count;
  colour(last, kit().targets[last - 1]);
  EXPECT_EQ(screen->step_no, fs::kFinished);
  EXPECT_EQ(bar(), 100);
  EXPECT_EQ(screen->selected_colour, 5);
  EXPECT_EQ(count_plays("last_cheer.mp3"), 1);
  ASSERT_NE(screen->finish_sparkle, nullptr);
  EXPECT_EQ(screen->finish_sparkle->duration(), -1);
  EXPECT_EQ(screen->finish_sparkle->position(), outline()->position());
  h.advance(0.7 + kFrameSlack);
  for (int k = 1; k <= screen->box_count; ++k) EXPECT_EQ(screen->colour_boxes[k]->scale(), 0);
  for (int i = 1; i <= screen->part_count; ++i) EXPECT_EQ(screen->part_buttons[i]->scale(), 0);
  EXPECT_TRUE(near(screen->progress_bar->position(), {1500, 885}));
  EXPECT_TRUE(near(screen->next_button->position(), {600, 932.06f}));
  EXPECT_TRUE(near(screen->hint_card[4]->position(), {96.712639f - 500, 301}));

  // Nothing of the kit answers any more.
  const size_t before = mark();
  colour(1, wrong_box(1));
  EXPECT_TRUE(played_since(before).empty());
  EXPECT_EQ(screen->step_no, fs::kFinished);
  EXPECT_EQ(bar(), 100);
}

// Butterfly design 5: eight parts worth a ninth each, two target colours.
// Catches a finish gated on the bar (it only reaches 88.9) and a colour
// that matches no part being counted.
TEST_F(Colouring, ButterflyDesignFiveFinishesShortOfAFullBar) {
  reach(Family::butterfly, 2, 5);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(kit().targets[i - 1], i % 2 == 1 ? 1 : 2);
  for (int i = 1; i <= 7; ++i) colour(i, kit().targets[i - 1]);
  EXPECT_NEAR(bar(), 7 * 11.111111f, 1e-3);
  colour(1, 4);  // no part's colour: part 1 loses its count
  EXPECT_NEAR(bar(), 6 * 11.111111f, 1e-3);
  colour(8, 2);
  EXPECT_NEAR(bar(), 7 * 11.111111f, 1e-3);
  EXPECT_EQ(screen->step_no, fs::kColouring);
  colour(1, 1);
  EXPECT_EQ(screen->step_no, fs::kFinished);
  EXPECT_EQ(bar(), 100);
}

// Doll design 5 stands box 7 on box 6: one touch there applies both, box 7
// last, with a box sound and a praise for each.
TEST_F(Colouring, DollBoxSevenOverBoxSixAppliesBothInOrder) {
  reach(Family::doll, 1, 5);
  h.tap(world(screen->part_buttons[7]));  // its target is box 7
  const size_t before = mark();
  h.tap(world(screen->colour_boxes[6]));
  const auto played = played_since(before);
  EXPECT_EQ(std::count(played.begin(), played.end(), "add.mp3"), 2);
  EXPECT_EQ(played.size(), 4u);
  EXPECT_EQ(part(7)->color(), box_colour(7));
  EXPECT_EQ(screen->part_matches[7], 1);
}

// Recolouring a counted part right again never counts it twice, even over
// many touches, so the bar cannot run ahead of the parts.
TEST_F(Colouring, OnePartCountsOnceHoweverOftenItIsColoured) {
  reach(Family::animal, 4, 2);
  h.tap(world(screen->part_buttons[1]));
  for (int i = 0; i < 6; ++i) h.tap(world(screen->colour_boxes[kit().targets[0]]));
  EXPECT_NEAR(bar(), screen->progress_step, 1e-4);
  EXPECT_EQ(screen->step_no, fs::kColouring);
}

}  // namespace
}  // namespace finishing_test
