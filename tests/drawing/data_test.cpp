// Each category's own values, as the player meets them: the design
// pictures and their dots, where the paper lands, the border strips and the
// glue, and the scissors' cuts and hints.
#include "tests/drawing/drawing_fixture.h"

namespace drawing_test {
namespace {

// One row pins one design. The test below opens each row's screen in turn and compares it field by
// field, so a new design needs its own row here to be covered.
struct DesignRow {
  const Category* category;
  int design;
  const char* picture;
  Vec2 at;
  float scale;
  // One more than the dots the player traces, because numbering starts at 1 and one spare slot
  // follows the last dot: 19 means dots 1 to 18.
  int dot_count;
  Vec2 first_dot, last_dot;
};

// Catches a transcription slip in any design's picture, place, size or dot
// list (its length, its first and its last dot).
const DesignRow kDesigns[] = {
    {&kAnimal, 1, "Draw_Tattoo_animal_use_1.png", {396, 576}, 1, 19, {459, 725}, {463, 677}},
    {&kAnimal, 2, "Draw_Tattoo_animal_use_2.png", {396, 576}, 0.99f, 20, {506, 589}, {528, 558}},
    {&kAnimal, 3, "Draw_Tattoo_animal_use_3.png", {396, 576}, 0.99f, 16, {543, 639}, {522, 555}},
    {&kAnimal, 4, "Draw_Tattoo_animal_use_4.png", {396, 576}, 0.9f, 17, {462, 531}, {493, 474}},
    {&kAnimal, 5, "Draw_Tattoo_animal_use_5.png", {396, 576}, 0.85f, 15, {458, 483}, {409, 422}},
    {&kButterfly, 1, "Draw_Tattoo_Butterfly_use_1.png", {396, 576}, 1, 20, {359, 707}, {253, 634}},
    {&kButterfly, 2, "Draw_Tattoo_Butterfly_use_2.png", {396, 576}, 1, 20, {464, 738}, {334, 734}},
    {&kButterfly, 3, "Draw_Tattoo_Butterfly_use_3.png", {396, 576}, 1, 18, {421, 500}, {577, 533}},
    {&kButterfly, 4, "Draw_Tattoo_Butterfly_use_4.png", {396, 576}, 1, 11, {398, 578}, {469, 668}},
    {&kButterfly, 5, "Draw_Tattoo_Butterfly_use_5.png", {396, 576}, 1, 17, {416, 566}, {405, 607}},
    {&kDoll, 1, "Draw_Tattoo_Doll_use_1.png", {385, 587}, 0.89f, 19, {462, 519}, {436, 497}},
    {&kDoll, 2, "Draw_Tattoo_Doll_use_2.png", {385, 587}, 0.9f, 24, {428, 606}, {483, 571}},
    {&kDoll, 3, "Draw_Tattoo_Doll_use_3.png", {385, 587}, 0.9f, 29, {447, 551}, {429, 519}},
    {&kDoll, 4, "Draw_Tattoo_Doll_use_4.png", {385, 587}, 0.9f, 21, {421, 637}, {449, 548}},
    {&kDoll, 5, "Draw_Tattoo_Doll_use_5.png", {385, 587}, 0.9f, 26, {500, 591}, {516, 542}},
    {&kFish, 1, "Draw_Tattoo_Fish_use_1.png", {396, 576}, 0.9f, 20, {567, 568}, {525, 522}},
    {&kFish, 2, "Draw_Tattoo_Fish_use_2.png", {396, 576}, 1, 18, {208, 586}, {210, 543}},
    {&kFish, 3, "Draw_Tattoo_Fish_use_3.png", {396, 576}, 1, 19, {274, 546}, {190, 508}},
    {&kFish, 4, "Draw_Tattoo_Fish_use_4.png", {396, 576}, 0.9f, 25, {235, 554}, {223, 520}},
    {&kFish, 5, "Draw_Tattoo_Fish_use_5.png", {396, 576}, 0.9f, 24, {273, 555}, {241, 523}},
    {&kFlower, 1, "Draw_Tattoo_Flower_use_1.png", {395, 580}, 1, 17, {465, 690}, {453, 753}},
    {&kFlower, 2, "Draw_Tattoo_Flower_use_2.png", {395, 590}, 0.85f, 15, {473, 547}, {492, 491}},
    {&kFlower, 3, "Draw_Tattoo_Flower_use_3.png", {395, 570}, 0.95f, 20, {458, 554}, {539, 500}},
    {&kFlower, 4, "Draw_Tattoo_Flower_use_4.png", {395, 580}, 1, 22, {415, 592}, {566, 556}},
    {&kFlower, 5, "Draw_Tattoo_Flower_use_5.png", {395, 580}, 1, 18, {486, 594}, {471, 566}},
};

// All rows share one test and one harness, and each open() replaces the previous screen. The
// traced category name and design number tell which row a failure belongs to.
TEST_F(DrawingTest, EveryDesignShowsItsPictureAndDots) {
  for (const DesignRow& row : kDesigns) {
    SCOPED_TRACE(std::string(row.category->name) + " design " + std::to_string(row.design));
    open(*row.category, row.design);
    // Fatal, unlike the checks after it, because they dereference this pointer.
    ASSERT_NE(design_picture(), nullptr);
    EXPECT_EQ(design_picture()->picture(), row.picture);
    EXPECT_TRUE(near(design_picture()->position(), row.at));
    EXPECT_FLOAT_EQ(design_picture()->scale(), row.scale);
    EXPECT_EQ(screen->dot_count, row.dot_count);
    EXPECT_TRUE(near(dot(1)->position(), row.first_dot));
    EXPECT_TRUE(near(dot(row.dot_count - 1)->position(), row.last_dot));
    // The spare slot after the last dot is parked at (2000, 2000), outside the 768 by 1024 design
    // area. With a count of 19 this reads dot 19, while the last dot above was 18.
    EXPECT_EQ(dot(row.dot_count)->position(), (Vec2{2000, 2000}));
  }
}

struct CategoryRow {
  const Category* category;
  Vec2 paper_landing;
  float paper_scale;
  float strip_scale;
  // Percentage of each border strip before the paper is laid: 0 for a border not yet drawn, 100
  // for one drawn in full.
  float strips_at_start;
  float glue_scale;
  Vec2 cut_start;
  // Indexed from 0 while cuts are numbered from 1, so cut 1 runs from cut_from[0] to cut_to[0].
  // The hint arrays below follow the same rule: index 0 is the gesture shown before cut 1.
  Vec2 cut_from[4], cut_to[4];
  Vec2 hint_from[4], hint_to[4];
};

// The cuts go round the paper. In the first, x stays at 139 while y goes from 379 to 729; the
// second runs along y 768, the third brings y back from 757 to 450, and the fourth returns along y
// near 410.
const CategoryRow kAnimalRow{&kAnimal, {392, 594}, 1.1f, 1, 0, 1.1f, {142, 453},
                             {{139, 379}, {171, 768}, {632, 757}, {619, 410}},
                             {{139, 729}, {612, 768}, {632, 450}, {181, 411}},
                             {{130, 232}, {149, 689}, {609, 726}, {641, 392}},
                             {{154, 410}, {149, 698}, {626, 720}, {635, 410}}};
// The four other screens share the scissors' paths and hints.
CategoryRow others(const Category* category, float paper_y, float strips_at_start) {
  // Only the landing height and the starting strip percentage vary between these screens, so a
  // category with its own cut path needs a full row like kAnimalRow.
  return {category, {392, paper_y}, 1.2f, 1.1f, strips_at_start, 1.15f, {120, 430},
          {{115, 388}, {148, 787}, {664, 777}, {629, 392}},
          {{115, 756}, {607, 787}, {664, 433}, {160, 392}},
          {{130, 232}, {127, 690}, {623, 739}, {674, 366}},
          {{126, 404}, {130, 723}, {639, 739}, {676, 397}}};
}

// Catches a screen that lands its paper, shows its border or runs its cuts
// and their hints from another screen's values.
TEST_F(DrawingTest, EachCategoryLaysCutsAndGluesWithItsOwnValues) {
  const CategoryRow rows[] = {
      kAnimalRow,
      others(&kButterfly, 594, 0),
      others(&kDoll, 584, 100),
      others(&kFish, 594, 0),
      others(&kFlower, 584, 100),
  };
  for (const CategoryRow& row : rows) {
    SCOPED_TRACE(row.category->name);
    open(*row.category, 1);
    h.advance(kFrameSlack);
    // Read before trace(), since closing the outline sets all four strips to 100 and would hide a
    // wrong starting value.
    for (int k = 1; k <= 4; ++k) {
      EXPECT_FLOAT_EQ(screen->cut_strips[k]->scale(), row.strip_scale);
      EXPECT_EQ(screen->cut_strips[k]->percentage(), row.strips_at_start);
    }
    EXPECT_FLOAT_EQ(screen->glue_layer->scale(), row.glue_scale);

    lay_paper();
    EXPECT_TRUE(near(screen->paper->position(), row.paper_landing));
    EXPECT_FLOAT_EQ(screen->paper->scale(), row.paper_scale);
    trace();
    // The hand is already moving when trace() returns, so the check accepts a position anywhere
    // between the gesture's two ends.
    EXPECT_TRUE(hint_between(row.hint_from[0], row.hint_to[0]));

    // The first cut is spelled out instead of calling first_cut(), which would let the two seconds
    // pass before the starting positions could be checked.
    h.touch_down(world(screen->scissor_button));
    EXPECT_TRUE(near(screen->cut_start_marker->position(), row.cut_start));
    // The finger stays off the marker by the tip's offset: for Animal, (142, 453) less (5, 30)
    // gives layer point (137, 423), which aim() turns into world space.
    h.touch_move(aim(screen->cut_start_marker, kScissorsTip));
    h.touch_up(world(screen->scissors));
    for (int cut = 1; cut <= 4; ++cut) {
      SCOPED_TRACE(cut);
      // The drag above has already started cut 1; each later cut starts with a tap on the scissors
      // where the previous one left them.
      if (cut > 1) h.tap(world(screen->scissors));
      EXPECT_EQ(screen->step_no, ds::kCutting);
      // Checked before time advances, while the scissors are still at the start. Animal's cut 1
      // ends at (139, 729) but cut 2 starts at (171, 768), so the tap itself must move them.
      EXPECT_TRUE(near(screen->scissors->position(), row.cut_from[cut - 1]));
      h.advance(2.0 + kFrameSlack);
      // Index cut is the next cut's hint: after cut 1, entry 1 belongs to cut 2. After cut 4 no
      // scissors' hint follows, and index 4 would be past the end of the arrays.
      if (cut < 4) {
        EXPECT_TRUE(near(screen->scissors->position(), row.cut_to[cut - 1]));
        EXPECT_TRUE(hint_between(row.hint_from[cut], row.hint_to[cut]));
      }
    }
    // The strips were at 100 from the closed outline on, even where they started at 0, so reading
    // 0 here shows that finishing the last cut clears the border.
    h.advance(0.1 + kFrameSlack);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(screen->cut_strips[k]->percentage(), 0) << k;
  }
}

}  // namespace
}  // namespace drawing_test
