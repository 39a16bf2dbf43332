// Colouring the fish and flower designs: the bar's share per part, the
// decoy box, and the finish.
#include "tests/finishing/fishflower_fixture.h"

namespace fishflower_test {
namespace {

class FishFlowerColouring : public FishFlowerTest {
 protected:
  void reach(Kind k, int body_part, int design) {
    open(k, body_part, design);
    reach_colouring();
    ASSERT_EQ(screen->step_no, fs::kColouring);
  }
};

// Fish 4 and 5 count six parts as sevenths, flower 5 five parts as sixths:
// the bar stands short of the full count's share until the last right part
// finishes the screen and fills it. Catches a step of 100 / parts there, a
// finish gated on the bar, and a bar left short after the finish.
TEST_F(FishFlowerColouring, BarShareAndTheFinishPerDesign) {
  struct Case {
    Kind kind;
    int design;
    float before_last;  // the bar with every part but the last right
  };
  const Case cases[] = {
      {Kind::fish, 1, 80},           {Kind::fish, 4, 500.0f / 7},   {Kind::fish, 5, 500.0f / 7},
      {Kind::flower, 1, 75},         {Kind::flower, 2, 500.0f / 6}, {Kind::flower, 3, 600.0f / 7},
      {Kind::flower, 5, 400.0f / 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kind_name(c.kind)) + " design " + std::to_string(c.design));
    reach(c.kind, 1, c.design);
    const int last = screen->part_count;
    for (int i = 1; i < last; ++i) colour(i, kit().targets[i - 1]);
    EXPECT_NEAR(bar(), c.before_last, 0.01);
    EXPECT_EQ(screen->step_no, fs::kColouring);
    const size_t before = mark();
    colour(last, kit().targets[last - 1]);
    EXPECT_EQ(screen->step_no, fs::kFinished);
    EXPECT_EQ(bar(), 100);
    EXPECT_EQ(screen->selected_colour, 5);
    // The finishing touch plays its box sound, a praise and the cheer together.
    const auto sounds = played_since(before);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "last_cheer.mp3"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "add.mp3"), 1);
  }
}

// A decoy box (fish 3, box 2) tints and praises but counts nothing; on a
// counted part it takes that tattoo part out of the count.
TEST_F(FishFlowerColouring, DecoyBoxOnlyEverTakesAPartOut) {
  reach(Kind::fish, 2, 3);
  const engine::Color3 decoy = kit().palette[1];
  size_t before = mark();
  colour(1, 2);
  EXPECT_EQ(screen->tattoo_parts[1]->color(), decoy);
  EXPECT_EQ(screen->tattoo_parts[1]->tag(), FinishingScreen::COLOURED_TAG);
  EXPECT_EQ(bar(), 0);
  EXPECT_EQ(played_since(before).size(), 3u);  // part button, box, praise

  colour(1, 4);  // part 1's own colour
  EXPECT_FLOAT_EQ(bar(), 20);
  colour(4, 4);  // part 4 shares it
  EXPECT_FLOAT_EQ(bar(), 40);
  colour(4, 2);
  EXPECT_FLOAT_EQ(bar(), 20);
  EXPECT_EQ(screen->part_matches[4], 0);
  EXPECT_EQ(screen->part_matches[1], 1);
}

// After the finish the kit has shrunk away and the spots where it stood do
// nothing; Next has come in.
TEST_F(FishFlowerColouring, AfterTheFinishTheKitIsGoneAndNextIsIn) {
  reach(Kind::flower, 4, 2);
  colour_all();
  ASSERT_EQ(screen->step_no, fs::kFinished);
  h.advance(0.7 + 2 * kFrameSlack);
  EXPECT_TRUE(near(screen->next_button->position(), {600, 932.056152f}, 0.01f));
  const Vec2 box1 = world(screen->colour_boxes[1]);
  for (int j = 1; j <= screen->box_count; ++j) EXPECT_EQ(screen->colour_boxes[j]->scale(), 0);
  for (int i = 1; i <= screen->part_count; ++i) EXPECT_EQ(screen->part_buttons[i]->scale(), 0);
  const size_t before = mark();
  h.tap(world(screen->part_buttons[1]));
  h.tap(box1);
  EXPECT_TRUE(played_since(before).empty());
  EXPECT_EQ(screen->step_no, fs::kFinished);
}

}  // namespace
}  // namespace fishflower_test
