// HintManage: the arrow's gestures per waiting step, the pulsing markers on
// untreated targets, and the plaster-tap branch.
#include <optional>

#include "tests/treatment/treatment_fixture.h"

namespace salon_test {
namespace {

// Picks the timeline in samples(). bob goes to b, rests and returns; the strokes go through b to c
// and fly back hidden; shown_point has no c and flies back from b.
enum class Shape { bob, stroke, shown_stroke, shown_point };

// The rows are filled by position, so a new or moved field shifts every value in the table. Points
// that a shape does not use are left as {}.
struct ArrowRow {
  int step;
  int taps;  // spot_count before the call (plaster taps)
  Shape shape;
  // Read only for Shape::stroke; the other shapes have fixed times and carry 0 here.
  float t;                                           // stroke time
  // Optional because 0 is a real expectation: step 24 must turn the arrow to 0, while steps 1 and
  // 2 must not touch its rotation.
  std::optional<float> hand_rotation, leg_rotation;  // empty: left as it was
  std::optional<int> z;
  Vec2 hand_a, hand_b, hand_c, leg_a, leg_b, leg_c;
};

// clang-format off
const ArrowRow kArrowRows[] = {
    {1, 0, Shape::bob, 0, {}, {}, {}, {691.2f, 307.38f}, {691.2f, 289.35f}, {}, {691.2f, 307.38f}, {691.2f, 289.35f}, {}},
    {2, 0, Shape::bob, 0, {}, {}, {}, {585.6f, 313.69f}, {584.4f, 307.38f}, {}, {585.6f, 313.69f}, {584.4f, 307.38f}, {}},
    {4, 0, Shape::stroke, 0.7f, -90, -90, {}, {550.8f, 142.42f}, {528, 346.14f}, {547.2f, 261.41f}, {559.2f, 130.7f}, {196.8f, 415.55f}, {180, 278.54f}},
    {16, 0, Shape::stroke, 0.5f, -90, 0, {}, {567.6f, 144.23f}, {513.6f, 228.96f}, {520.8f, 228.96f}, {654, 211.83f}, {183.6f, 302.87f}, {183.6f, 306.48f}},
    {24, 0, Shape::shown_stroke, 0, 0, 0, {}, {201.6f, 489.46f}, {543.6f, 370.48f}, {543.6f, 355.15f}, {570, 548.06f}, {190.8f, 443.49f}, {190.8f, 430.87f}},
    {27, 0, Shape::shown_stroke, 0, -90, -90, 10, {576, 191.1f}, {314.4f, 511.1f}, {336, 377.69f}, {576, 191.1f}, {240, 511.1f}, {214.8f, 377.69f}},
    {31, 0, Shape::shown_stroke, 0, -90, -90, 10, {576, 141.1f}, {366, 448.9f}, {360, 448.9f}, {576, 141.1f}, {240, 511.1f}, {214.8f, 377.69f}},
    {42, 0, Shape::shown_point, 0, -90, -90, 10, {597.6f, 162.25f}, {528, 296.56f}, {}, {595.2f, 156.85f}, {111.6f, 296.56f}, {}},
    {44, 0, Shape::shown_point, 0, -90, -90, 25, {459.6f, 288.45f}, {475.2f, 292.96f}, {}, {85.2f, 304.68f}, {96, 304.68f}, {}},
    {45, 1, Shape::shown_point, 0, -90, -90, 25, {429.6f, 405.63f}, {438, 411.04f}, {}, {67.2f, 412.85f}, {75.6f, 412.85f}, {}},
};
// clang-format on

class Hints : public BothTreatments {
 protected:
  // Samples the arrow along its gesture: seconds from the call, place (none
  // while it flies back hidden), shown. A new cycle shows it again.
  struct Sample {
    double seconds;
    std::optional<Vec2> at;
    bool shown;
  };
  // Times are absolute, counted from the HintManage call, and must rise, because the test advances
  // by their differences.
  static std::vector<Sample> samples(const ArrowRow& r, Vec2 a, Vec2 b, Vec2 c) {
    const double t = r.t;
    switch (r.shape) {
      case Shape::bob:
        // Reaches b after 0.7 s, rests there for 0.5 s and is back at a after another 0.7 s, at
        // 1.9 s.
        return {{0, a, true}, {0.7, b, true}, {1.2, b, true}, {1.9, a, true}};
      case Shape::stroke:
        // With t = 0.7 the arrow is at b at 0.7 s, at c at 1.4 s, hidden at 1.65 s and shown at a
        // again at 1.7 s.
        return {{t, b, true}, {2 * t, c, true}, {2 * t + 0.25, {}, false}, {2 * t + 0.3, a, true}};
      case Shape::shown_stroke:
        // The legs are 0.7 s each as in step 4, but the next cycle is sampled at 1.8 s, 0.1 s
        // later than there.
        return {{0.7, b, true}, {1.4, c, true}, {1.65, {}, false}, {1.8, a, true}};
      case Shape::shown_point:
        return {{0.7, b, true}, {0.95, {}, false}, {1.1, a, true}};
    }
    return {};
  }
};

TEST_P(Hints, ArrowLoopsTheGestureOfEachStep) {
  open(leg());
  for (const ArrowRow& row : kArrowRows) {
    SCOPED_TRACE(testing::Message() << "step " << row.step);
    engine::Sprite* arrow = screen->hint_hand;
    // All three values are reset for each row, since the rows share one arrow. 33 and 7 occur
    // nowhere as expected values, so a leftover from the row before cannot pass for a right
    // result.
    arrow->set_rotation(33);  // a blank rotation keeps whatever was there
    arrow->set_local_z(7);
    arrow->set_visible(false);
    screen->step_no = row.step;
    screen->spot_count = row.taps;
    const size_t before = mark();
    screen->HintManage(0);
    const auto rotation = leg() ? row.leg_rotation : row.hand_rotation;
    EXPECT_EQ(arrow->rotation(), rotation.value_or(33));
    EXPECT_EQ(arrow->local_z(), row.z.value_or(7));
    // Exactly one action: the gesture of the previous row must be replaced, since two running at
    // once would pull the arrow apart.
    EXPECT_EQ(arrow->running_action_count(), 1);
    const Vec2 a = leg() ? row.leg_a : row.hand_a;
    const Vec2 b = leg() ? row.leg_b : row.hand_b;
    const Vec2 c = leg() ? row.leg_c : row.hand_c;
    EXPECT_TRUE(near(arrow->position(), a));
    double now = 0;
    for (const Sample& s : samples(row, a, b, c)) {
      // Turns the absolute sample time into a step: for bob, 0.7 s and then 1.2 - 0.7 = 0.5 s.
      h.advance(s.seconds - now);
      now = s.seconds;
      // During the hidden flight back only the visibility is checked, as the place has no expected
      // value.
      if (s.at) {
        EXPECT_TRUE(near(arrow->position(), *s.at, 0.5f))
            << "at " << s.seconds << " s: " << arrow->position().x << ", " << arrow->position().y;
      }
      EXPECT_EQ(arrow->is_visible(), s.shown) << "at " << s.seconds << " s";
    }
    // The plaster taps praise on each hint; the other steps are silent.
    const bool praises = row.step >= 44;
    EXPECT_EQ(played_since(before).size(), praises ? 1u : 0u);
    if (praises) {
      // Rows 44 and 45 must both end on the same waiting value, whichever was stored before the
      // call.
      EXPECT_EQ(screen->step_no, st::kPlasterTaps);
    }
  }
}

// Only untreated targets (opacity 255) get a marker; the markers of treated
// ones are left as they were.
TEST_P(Hints, MarkersPulseOnlyOverUntreatedRashesAndCuts) {
  open(leg());
  screen->rashes[1]->set_opacity(0);
  // Partly faded is enough to count as treated, so both 0 and 100 must keep their markers away.
  screen->rashes[3]->set_opacity(100);
  screen->step_no = st::kRashSpray;
  screen->HintManage(0);
  for (int k : {0, 2}) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(near(screen->target_marker[k]->position(), screen->rashes[k]->position()));
    EXPECT_EQ(screen->target_marker[k]->running_action_count(), 1);
  }
  for (int k : {1, 3}) {
    EXPECT_EQ(screen->target_marker[k]->position(), TreatmentScreen::kParked);
    EXPECT_EQ(screen->target_marker[k]->running_action_count(), 0);
  }
  // One full pulse takes 1 s: down to 0.9 in the first half and back to 1.0 in the second.
  h.advance(0.5);
  EXPECT_FLOAT_EQ(screen->target_marker[0]->scale(), 0.9f);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(screen->target_marker[0]->scale(), 1.0f);

  // One below full already marks the cut as treated.
  screen->cuts[2]->set_opacity(254);
  screen->step_no = st::kBandage;
  screen->HintManage(0);
  for (int k : {0, 1, 3, 4}) {
    EXPECT_TRUE(near(screen->target_marker[k]->position(), screen->cuts[k]->position())) << k;
  }
  // Marker 2 still stands on the rash from the first half of the test, which shows that a skipped
  // marker is neither moved nor parked.
  EXPECT_TRUE(near(screen->target_marker[2]->position(), screen->rashes[2]->position()));
}

TEST_P(Hints, SyringeAndXrayMarkersPulseFasterOverTheirPoints) {
  open(leg());
  // Both steps use marker 0 on the same screen, so the second pass also shows that the new pulse
  // and place take over from the old ones.
  for (int step : {st::kSyringe, st::kXray}) {
    SCOPED_TRACE(step);
    screen->step_no = step;
    screen->HintManage(0);
    const Vec2 expected = step == st::kSyringe ? Vec2{279.6f, 619.27f}
                          : leg()              ? Vec2{192, 517.41f}
                                               : Vec2{502.8f, 512};
    Node* marker = screen->target_marker[0];
    EXPECT_TRUE(near(marker->position(), expected));
    EXPECT_TRUE(marker->is_visible());
    // Each half of the pulse takes 0.2 s instead of 0.5 s, and it swings between 0.9 and 1.1
    // instead of returning to 1.0.
    h.advance(0.2);
    EXPECT_FLOAT_EQ(marker->scale(), 0.9f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(marker->scale(), 1.1f);
  }
}

// Step 1 keeps the bottle panel's place; step 2 arms the bottle at 254 from
// whatever it was, so the revealing touch cannot pour.
TEST_P(Hints, BottleStepsKeepThePanelPlaceAndArmTheBottle) {
  open(leg());
  // Moved by hand to a place of the test's choosing, so pick_point can match only if it is read
  // from the panel at the call.
  screen->bottle_panel->set_position({700, 190});
  screen->step_no = st::kBottlePanel;
  screen->HintManage(0);
  EXPECT_EQ(screen->pick_point, (Vec2{700, 190}));
  // One start lies above 254 and one below, so the hint must set the value outright and not just
  // lower it.
  for (int before : {255, 100}) {
    screen->bottle_use->set_opacity(before);
    screen->step_no = st::kBottle;
    screen->HintManage(0);
    EXPECT_EQ(screen->bottle_use->opacity(), 254);
  }
}

// Values without a block change nothing on screen; a third plaster hint
// (two taps done) only keeps the waiting value.
TEST_P(Hints, OtherValuesLeaveTheHintAlone) {
  open(leg());
  for (int value : {0, 3, 5, 38, 48}) {
    SCOPED_TRACE(value);
    screen->step_no = value;
    const size_t before = mark();
    screen->HintManage(0);
    EXPECT_EQ(screen->step_no, value);
    // No time passes after open, so no earlier hint has started an action and a count of zero is
    // meaningful.
    EXPECT_EQ(screen->hint_hand->running_action_count(), 0);
    EXPECT_EQ(screen->target_marker[0]->running_action_count(), 0);
    EXPECT_EQ(mark(), before);
  }
  screen->step_no = st::kPlasterTaps;
  // The arrow rows cover 0 and 1 taps; at 2 there must be no gesture and no call to the audio.
  screen->spot_count = 2;
  const size_t before = mark();
  screen->HintManage(0);
  EXPECT_EQ(screen->step_no, st::kPlasterTaps);
  EXPECT_EQ(screen->hint_hand->running_action_count(), 0);
  EXPECT_EQ(mark(), before);
}

INSTANTIATE_TEST_SUITE_P(Treatment, Hints, ::testing::Bool(), side_name);

}  // namespace
}  // namespace salon_test
