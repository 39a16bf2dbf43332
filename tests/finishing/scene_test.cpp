// What a finishing screen shows when it opens, and the per-design and
// per-body-part data it builds from its family's table.
#include "engine/log.h"
#include "game/app/Pictures.h"
#include "tests/finishing/finishing_fixture.h"

namespace finishing_test {
namespace {

// Opens finishing screens for chosen families, body parts and designs and reads the nodes they
// were built with, mostly before a touch is played. Expected values come from two places: the
// screen is held against family_data(), and both the screen and the table against literal rows
// written out here, so a changed table entry shows up as well as a misread one. Loops that open
// one screen per row call SharedState::reset() first, because the choice travels to the screen
// through shared state. One test reads the tables without a screen, and the last one also plays
// its screen to the end.
class Scene : public FinishingTest, public ::testing::WithParamInterface<Pick> {};

// Catches a node built for the wrong design or body part, one left in view
// before its step, and a scene that is not laid out as the player expects.
TEST_P(Scene, OpensWithOnlyTheChosenPicturesAndNothingOfTheColouringInView) {
  const Pick pick = GetParam();
  open(pick.family, pick.body_part, pick.design);
  const FinishingData& data = family_data(pick.family);
  // Designs and body parts count from 1, and so do the screen's node arrays and the picture names;
  // the data tables count from 0, hence the d - 1 and body_part - 1 further down.
  const int d = pick.design;

  EXPECT_TRUE(near(screen->backdrop->position(), {384, 512}));
  // Exactly one slot may be filled: the comparison of two booleans fails both for a missing
  // picture and for one built for another body part.
  for (int b = 1; b <= 4; ++b) {
    EXPECT_EQ(screen->body_pictures[b] != nullptr, b == pick.body_part) << b;
  }
  EXPECT_EQ(screen->body_pictures[pick.body_part]->picture(),
            numbered("big_Girl_Hand%d.png", pick.body_part));
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(screen->design_outline[k] != nullptr, k == d) << k;
    EXPECT_EQ(screen->transfer_thumb[k] != nullptr, k == d) << k;
    EXPECT_EQ(screen->hint_card[k] != nullptr, k == d) << k;
  }
  EXPECT_EQ(outline()->picture(), numbered(data.outline_pattern, d));
  EXPECT_EQ(thumb()->picture(), numbered(data.thumb_pattern, d));
  EXPECT_EQ(screen->hint_card[d]->picture(), numbered(data.hint_card_pattern, d));
  // The outline starts fully transparent; rubbing with the towel raises its opacity one step per
  // move over the thumbnail.
  EXPECT_EQ(outline()->opacity(), 0);
  // Compared exactly, without near(): the marker has to stand on the very point of the outline,
  // whatever that point is.
  EXPECT_EQ(screen->target_marker->position(), outline()->position());
  EXPECT_TRUE(near(screen->hint_card[d]->position(), {-400, 838}));
  EXPECT_TRUE(near(screen->hint_card[d]->anchor(), {0.5f, 0.9f}));
  EXPECT_TRUE(near(thumb()->position(), {-500, 203}));

  // The tools and the bar wait off-screen; Next too, pulsing.
  EXPECT_TRUE(near(screen->towel_button->position(), {1200, 65}));
  // Both tool buttons wait at the same point off the right edge of the 768-wide layout; their
  // places in the row, x 267 and x 585, are taken when each tool's turn comes.
  EXPECT_TRUE(near(screen->needle_button->position(), {1200, 65}));
  // The towel and the needle are the tools as held in the hand. They stay hidden until a pick-up
  // swaps them in for their buttons.
  EXPECT_FALSE(screen->towel->is_visible());
  EXPECT_FALSE(screen->needle->is_visible());
  EXPECT_FALSE(screen->tool_tip->is_visible());
  EXPECT_TRUE(near(screen->progress_bar->position(), {1500, 962}));
  EXPECT_EQ(bar(), 0);
  EXPECT_TRUE(near(screen->next_button->position(), {1200, 925}));
  EXPECT_EQ(screen->next_button->local_z(), 0);
  EXPECT_EQ(screen->home_button->local_z(), 10);
  EXPECT_TRUE(near(screen->home_button->position(), {61, 940}));
  EXPECT_TRUE(near(screen->more_button->position(), {180, 940}));
  // The hand's 20 is above the 10 of the home and needle buttons and the 11 of the sparks; the
  // sparks in turn sit one above the needle button.
  EXPECT_EQ(screen->hint_hand->local_z(), 20);
  EXPECT_EQ(screen->needle_button->local_z(), 10);
  EXPECT_EQ(screen->needle_sparks->local_z(), 11);

  // Nothing of the colouring can be seen yet.
  ASSERT_GT(screen->part_count, 0);
  // Boxes and buttons are kept out of sight by scale 0, from which they later grow, while the
  // tattoo parts are hidden by visibility. The part_count check above keeps these loops from
  // passing with nothing to look at.
  for (int i = 1; i <= screen->box_count; ++i) EXPECT_EQ(screen->colour_boxes[i]->scale(), 0);
  for (int i = 1; i <= screen->part_count; ++i) {
    EXPECT_EQ(screen->part_buttons[i]->scale(), 0);
    EXPECT_FALSE(screen->tattoo_parts[i]->is_visible());
    // The draw-order test below finds the parts by walking the outline's children, so a part hung
    // elsewhere would be lost to it.
    EXPECT_EQ(screen->tattoo_parts[i]->parent(), outline());
    EXPECT_EQ(screen->tattoo_parts[i]->picture(), numbered(data.part_pattern, d, i));
    EXPECT_NE(screen->tattoo_parts[i]->tag(), FinishingScreen::COLOURED_TAG);
  }
  // The dots sit at their points at scale 0; no others exist.
  const auto& placement = data.body_parts[pick.body_part - 1].designs[d - 1];
  // dot_count is one more than the number of dots: 16 dots give 17, with the dots in slots 1 to 16
  // and slot 17 null. This is an ASSERT because the loop below indexes placement.dots by k - 1 and
  // would run past its end on a larger count.
  ASSERT_EQ(screen->dot_count, static_cast<int>(placement.dots.size()) + 1);
  for (int k = 1; k < screen->dot_count; ++k) {
    EXPECT_TRUE(near(screen->trace_dots[k]->position(), placement.dots[k - 1])) << k;
    EXPECT_EQ(screen->trace_dots[k]->scale(), 0) << k;
  }
  EXPECT_EQ(screen->trace_dots[screen->dot_count], nullptr);
  // Searching by picture also finds a dot that was built but not stored in trace_dots. Dot 1 is
  // counted too, as it changes to "dote_2.png" only once the needle's turn comes.
  EXPECT_EQ(static_cast<int>(h.find_by_picture("dote_3.png").size()), screen->dot_count - 1);
  EXPECT_EQ(screen->step_no, fs::kThumbWaits);
  // Dot 1 is the current one from the start, long before inking; the index goes to 0 when the last
  // dot is done.
  EXPECT_EQ(screen->dot_index, 1);

  // The thumbnail slides in and the hint starts at its end.
  h.advance(0.7 + kFrameSlack);
  EXPECT_TRUE(near(thumb()->position(), {174, 176}));
  EXPECT_TRUE(screen->hint_hand->is_visible());
  // Visible is not enough: a running action shows that the hand is playing its gesture and not
  // merely standing there.
  EXPECT_GT(screen->hint_hand->running_action_count(), 0);
}

// Six picks, two per family, chosen so that each body part and each design number occurs at least
// once.
INSTANTIATE_TEST_SUITE_P(Finishing, Scene,
                         ::testing::Values(Pick{Family::animal, 1, 1}, Pick{Family::animal, 2, 4},
                                           Pick{Family::butterfly, 3, 5},
                                           Pick{Family::butterfly, 4, 2},
                                           Pick{Family::doll, 2, 1}, Pick{Family::doll, 3, 3}),
                         pick_name);

// ---- the families' data --------------------------------------------------------

// Catches a table row that lost or gained a dot, a part, a box or a button.
TEST_F(FinishingTest, CountsPerDesignAndBodyPart) {
  // step is the bar's share per coloured part, for example 100 / 9 = 11.111111 for nine parts. It
  // is a literal of its own in each row, so it has to be checked together with parts when a design
  // changes.
  struct Row {
    Family family;
    int design;
    int parts, boxes;
    float step;
    int dots[4];  // on body parts 1-4
  };
  // In the animal and butterfly rows the dot count is the same on the four body parts; the doll
  // rows differ, so a dot list taken from the wrong body part can show there by count alone.
  const Row rows[] = {
      {Family::animal, 1, 9, 5, 11.111111f, {16, 16, 16, 16}},
      {Family::animal, 3, 5, 3, 20, {16, 16, 16, 16}},
      {Family::animal, 4, 6, 4, 16.666666f, {18, 18, 18, 18}},
      {Family::butterfly, 1, 6, 6, 16.666666f, {12, 12, 12, 12}},
      {Family::butterfly, 2, 6, 6, 16.666666f, {13, 13, 13, 13}},
      {Family::butterfly, 4, 4, 4, 25, {9, 9, 9, 9}},
      {Family::butterfly, 5, 8, 5, 11.111111f, {14, 14, 14, 14}},
      {Family::doll, 1, 12, 6, 8.333333f, {14, 15, 14, 13}},
      {Family::doll, 2, 10, 7, 10, {16, 15, 15, 14}},
      {Family::doll, 3, 9, 7, 11.111111f, {16, 17, 20, 18}},
      {Family::doll, 4, 8, 6, 12.5f, {12, 12, 11, 11}},
      {Family::doll, 5, 7, 8, 14.285714f, {15, 14, 15, 15}},
  };
  for (const Row& row : rows) {
    for (int body = 1; body <= 4; ++body) {
      SCOPED_TRACE(std::string(family_name(row.family)) + " design " +
                   std::to_string(row.design) + " body part " + std::to_string(body));
      // Twelve rows on four body parts open 48 screens in one test; the reset keeps what one
      // screen left in the shared state from reaching the next.
      SharedState::reset();
      open(row.family, body, row.design);
      EXPECT_EQ(screen->part_count, row.parts);
      EXPECT_EQ(screen->box_count, row.boxes);
      EXPECT_FLOAT_EQ(screen->progress_step, row.step);
      EXPECT_EQ(screen->dot_count - 1, row.dots[body - 1]);
    }
  }
}

// The thumbnail lands on body_target, a few units from the marker, which
// stands on the outline's place; catches the two swapped or an offset lost.
TEST_F(FinishingTest, LandingPointAndMarkerPerBodyPart) {
  struct Row {
    Family family;
    int body_part, design;
    Vec2 marker, landing;
  };
  // Butterfly on body part 4 appears with designs 1 and 5: the marker is {295, 550} both times,
  // but the landing moves from {281, 545} to {266, 505}. The landing point therefore depends on
  // the design even where the marker does not.
  const Row rows[] = {
      {Family::animal, 1, 2, {388, 579}, {376, 580}},
      {Family::animal, 2, 5, {532, 502}, {516, 501}},
      {Family::animal, 3, 1, {323, 534}, {308, 535}},
      {Family::animal, 4, 3, {295, 550}, {281, 547}},
      {Family::butterfly, 1, 1, {388, 579}, {376, 570}},
      {Family::butterfly, 2, 1, {532, 482}, {521, 476}},
      {Family::butterfly, 3, 4, {323, 534}, {298, 489}},
      {Family::butterfly, 4, 1, {295, 550}, {281, 545}},
      {Family::butterfly, 4, 5, {295, 550}, {266, 505}},
      {Family::doll, 1, 1, {388, 579}, {376, 580}},
      {Family::doll, 2, 4, {532, 482}, {536, 476}},
      {Family::doll, 3, 3, {323, 534}, {323, 535}},
      {Family::doll, 4, 2, {295, 550}, {296, 537}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(family_name(row.family)) + " body part " +
                 std::to_string(row.body_part) + " design " + std::to_string(row.design));
    SharedState::reset();
    open(row.family, row.body_part, row.design);
    EXPECT_TRUE(near(screen->target_marker->position(), row.marker));
    EXPECT_TRUE(near(outline()->position(), row.marker));
    // body_target is already set at opening; the thumbnail is put there when it is dragged onto
    // the marker, not on the marker itself.
    EXPECT_TRUE(near(screen->body_target, row.landing));
    // The hint card's resting point is one literal for every row, independent of family, body part
    // and design.
    EXPECT_TRUE(near(screen->hint_card_point, {96.712639f, 301}));
  }
}

// Catches a dot row read in the wrong order or from another body part.
TEST_F(FinishingTest, DotRowsRunFromTheirFirstToTheirLastPoint) {
  struct Row {
    Family family;
    int body_part, design;
    Vec2 first, second, last;
  };
  const Row rows[] = {
      {Family::animal, 1, 3, {480, 624}, {476, 557}, {467, 640}},
      {Family::animal, 2, 3, {621, 475}, {623, 542}, {586, 440}},
      {Family::animal, 4, 4, {327, 505}, {363, 516}, {321, 469}},
      {Family::butterfly, 2, 4, {513, 468}, {516, 514}, {623, 458}},
      {Family::butterfly, 3, 5, {308, 520}, {406, 554}, {301, 539}},
      {Family::doll, 3, 3, {397, 506}, {354, 547}, {359, 510}},
      {Family::doll, 4, 4, {373, 625}, {331, 650}, {354, 578}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(family_name(row.family)) + " body part " +
                 std::to_string(row.body_part) + " design " + std::to_string(row.design));
    SharedState::reset();
    open(row.family, row.body_part, row.design);
    EXPECT_TRUE(near(screen->trace_dots[1]->position(), row.first));
    EXPECT_TRUE(near(screen->trace_dots[2]->position(), row.second));
    // The last dot is at dot_count - 1: doll design 3 on body part 3 has 20 dots, so dot_count is
    // 21 and the last is trace_dots[20].
    EXPECT_TRUE(near(screen->trace_dots[screen->dot_count - 1]->position(), row.last));
  }
}

// Parts of one z draw in the order their z was set; catches z set in the
// wrong order or on the wrong part, and a kit at the wrong scale.
TEST_F(FinishingTest, PartsDrawBottomToTopAsTheirDesignSetsThem) {
  struct Row {
    Family family;
    int design;
    // Part numbers, not z values: {4, 5, 3, 1, 2} means part 4 lies at the bottom and part 2 on
    // top.
    std::vector<int> bottom_to_top;
    float part_scale;
  };
  const Row rows[] = {
      {Family::animal, 1, {1, 7, 6, 8, 9, 4, 5, 2, 3}, 0.99f},
      {Family::animal, 2, {4, 5, 3, 1, 2}, 0.99f},
      {Family::animal, 4, {5, 6, 4, 3, 1, 2}, 0.99f},
      {Family::butterfly, 2, {1, 5, 6, 3, 4, 2}, 1},
      {Family::butterfly, 3, {6, 4, 5, 3, 2, 1}, 1},
      {Family::butterfly, 5, {8, 6, 4, 2, 7, 5, 3, 1}, 1},
      {Family::doll, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.99f},
      {Family::doll, 4, {3, 4, 6, 8, 5, 2, 7, 1}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(family_name(row.family)) + " design " + std::to_string(row.design));
    SharedState::reset();
    open(row.family, 1, row.design);
    std::vector<int> drawn;
    // Relies on children() listing nodes in draw order. Each child is translated back to its part
    // number, and children that are not parts are passed over; a part missing from the outline
    // makes the lists differ in length.
    for (Node* child : outline()->children()) {
      for (int i = 1; i <= screen->part_count; ++i) {
        if (child == screen->tattoo_parts[i]) drawn.push_back(i);
      }
    }
    EXPECT_EQ(drawn, row.bottom_to_top);
    EXPECT_FLOAT_EQ(screen->tattoo_parts[1]->scale(), row.part_scale);
  }
}

// Catches boxes or buttons placed off their row or column.
TEST_F(FinishingTest, BoxRowsAndButtonColumns) {
  struct Row {
    Family family;
    int design;
    int index;
    bool box;  // else a part button
    Vec2 place;
  };
  // Animal boxes stand 114 apart: box 2 at x 238, box 3 at 352, box 5 at 238 + 3 * 114 = 580.
  // Buttons go down in steps of 100, and doll design 1 runs out of column after button 9 at y 100,
  // so button 10 opens a second column at x 590.
  const Row rows[] = {
      {Family::animal, 1, 2, true, {238, 73}},     {Family::animal, 3, 3, true, {352, 73}},
      {Family::animal, 1, 5, true, {580, 73}},     {Family::animal, 1, 1, false, {693, 849}},
      {Family::animal, 1, 9, false, {693, 49}},    {Family::butterfly, 4, 4, true, {320, 73}},
      {Family::butterfly, 5, 8, false, {696, 200}}, {Family::butterfly, 1, 1, false, {696, 900}},
      {Family::doll, 5, 6, true, {480, 73}},       {Family::doll, 5, 7, true, {480, 73}},
      {Family::doll, 5, 8, true, {560, 73}},       {Family::doll, 1, 9, false, {696, 100}},
      {Family::doll, 1, 10, false, {590, 300}},    {Family::doll, 1, 12, false, {590, 100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(family_name(row.family)) + " design " + std::to_string(row.design) +
                 (row.box ? " box " : " button ") + std::to_string(row.index));
    SharedState::reset();
    open(row.family, 2, row.design);
    const Node* node = row.box ? screen->colour_boxes[row.index] : screen->part_buttons[row.index];
    EXPECT_TRUE(near(node->position(), row.place));
  }
}

// Every family table is whole: one button and one target per part, one
// colour per box, every target a box of the design, dots on every body part.
TEST(FinishingData, EveryDesignTableIsWhole) {
  for (Family f : {Family::animal, Family::butterfly, Family::doll}) {
    const FinishingData& data = family_data(f);
    for (int d = 1; d <= 5; ++d) {
      SCOPED_TRACE(std::string(family_name(f)) + " design " + std::to_string(d));
      const auto& k = data.designs[d - 1];
      // Buttons and targets are parallel to the parts, and the palette to the boxes, so lists of
      // unequal length would pair entries wrongly or leave some without a partner.
      EXPECT_EQ(k.buttons.size(), k.parts.size());
      EXPECT_EQ(k.targets.size(), k.parts.size());
      EXPECT_EQ(k.palette.size(), k.boxes.size());
      // A target is a box number counted from 1, not an index: with 5 boxes, 5 is valid, while 0
      // and 6 are not.
      for (int target : k.targets) {
        EXPECT_GE(target, 1);
        EXPECT_LE(target, static_cast<int>(k.boxes.size()));
      }
      // Only the range is checked here; an empty list or a repeated part passes. The actual order
      // is pinned by the draw-order test for the designs it lists.
      for (int i : k.z_order) {
        EXPECT_GE(i, 1);
        EXPECT_LE(i, static_cast<int>(k.parts.size()));
      }
      for (int body = 1; body <= 4; ++body) {
        const auto& dots = data.body_parts[body - 1].designs[d - 1].dots;
        // The dot-row test reads the first and second dots, so two is the least it can work with;
        // the upper bound is the screen's fixed number of slots.
        EXPECT_GE(dots.size(), 2u) << "body part " << body;
        EXPECT_LE(dots.size(), static_cast<size_t>(FinishingScreen::kDotSlots));
      }
    }
  }
}

// ---- ads and odd input ----------------------------------------------------------

TEST_F(FinishingTest, IconAdFramedTenBelowItsPointUnderABanner) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  open(Family::butterfly, 1, 1);
  const auto frames = h.find_by_picture("FrameAd.png");
  // An ASSERT, since frames[0] is read next and must exist.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(near(frames[0]->position(), {79, 795}));
  EXPECT_EQ(frames[0]->local_z(), 100);
  EXPECT_EQ(SharedState::StoreiconadX, 79);
  // The stored point is 805 and the frame is drawn at 805 - 10 = 795; x is the same for both.
  EXPECT_EQ(SharedState::StoreiconadY, 805);
}

// A banner height of 20 brings no ad, where 50 does in the test above. The stored place is preset
// to 11 and 22, values unlike the ad's 79 and 805, so that any write to it would show.
TEST_F(FinishingTest, NoIconAdUnderALowBannerKeepsTheStoredPlace) {
  SharedState::Device_Resosultion_Height = 1024;
  SharedState::StoreiconadX = 11;
  SharedState::StoreiconadY = 22;
  h.java().set_answer("bannerHeight", "20");
  open(Family::doll, 1, 1);
  EXPECT_TRUE(h.find_by_picture("FrameAd.png").empty());
  EXPECT_EQ(SharedState::StoreiconadX, 11);
  EXPECT_EQ(SharedState::StoreiconadY, 22);
}

// The menus store only designs 1-5 and body parts 1-4. Anything else would
// leave the marker and the dots nowhere and the player stuck: the screen
// says so once and shows design 1 on body part 1 instead.
TEST_F(FinishingTest, OutOfRangeChoicesAreSaidAndShownAsTheFirst) {
  const struct {
    int body_part, design;
  } rows[] = {{0, 1}, {2, 0}, {5, 9}, {-1, -3}};
  for (const auto& row : rows) {
    SCOPED_TRACE("body part " + std::to_string(row.body_part) + " design " +
                 std::to_string(row.design));
    SharedState::reset();
    // The log is not emptied between rows, so its length before open() marks where this row's
    // lines begin.
    const size_t lines = h.log().size();
    open(Family::animal, row.body_part, row.design);
    ASSERT_NE(screen, nullptr);
    // One warning per bad value, by adding two booleans: {0, 1} and {2, 0} expect 1, {5, 9} and
    // {-1, -3} expect 2.
    const int expected_warnings = (row.body_part < 1 || row.body_part > 4) +
                                  (row.design < 1 || row.design > 5);
    int warnings = 0;
    for (size_t i = lines; i < h.log().size(); ++i) {
      warnings += h.log()[i].level == engine::LogLevel::warning && h.log()[i].tag == "finishing";
    }
    EXPECT_EQ(warnings, expected_warnings);
    // Each value is replaced on its own: {2, 0} keeps body part 2 and falls back to design 1 only.
    EXPECT_EQ(screen->design(), row.design >= 1 && row.design <= 5 ? row.design : 1);
    EXPECT_EQ(screen->body_part(), row.body_part >= 1 && row.body_part <= 4 ? row.body_part : 1);
    EXPECT_NE(screen->body_pictures[screen->body_part()], nullptr);
    EXPECT_LT(outline()->position().x, 768);
    EXPECT_EQ(screen->target_marker->position(), outline()->position());
    EXPECT_GT(screen->dot_count, 1);
  }
  // And it plays through.
  reach_colouring();
  // This plays the screen left open by the last row, {-1, -3}, which is shown as body part 1 with
  // design 1.
  colour_all();
  EXPECT_EQ(screen->step_no, fs::kFinished);
}

}  // namespace
}  // namespace finishing_test
