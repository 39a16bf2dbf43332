// The hint hand: the looping gesture of each waiting step, and what its
// runs do to the dots and the bar.
#include "tests/drawing/drawing_fixture.h"

#include <optional>

namespace drawing_test {
namespace {

constexpr int kMoveFrames = 42;   // 0.7 s
constexpr int kPauseFrames = 18;  // 0.3 s
constexpr int kBackFrames = 6;    // 0.1 s

struct GestureRow {
  const char* label;
  const Category* category;
  int step;
  int cut_count;
  Vec2 from, to;
  std::optional<Vec2> then;  // the glue's second stretch
};

const GestureRow kGestures[] = {
    {"paper", &kAnimal, ds::kPaperWaits, 0, {183, 247}, {400, 492}, {}},
    {"dot 1", &kAnimal, ds::kPencilWaits, 0, {226, 225}, {464, 675}, {}},
    {"animal cut 1", &kAnimal, ds::kScissorsWait, 0, {130, 232}, {154, 410}, {}},
    {"animal cut 2", &kAnimal, ds::kScissorsWait, 1, {149, 689}, {149, 698}, {}},
    {"animal cut 3", &kAnimal, ds::kScissorsWait, 2, {609, 726}, {626, 720}, {}},
    {"animal cut 4", &kAnimal, ds::kScissorsWait, 3, {641, 392}, {635, 410}, {}},
    {"fish cut 1", &kFish, ds::kScissorsWait, 0, {130, 232}, {126, 404}, {}},
    {"fish cut 2", &kFish, ds::kScissorsWait, 1, {127, 690}, {130, 723}, {}},
    {"fish cut 3", &kFish, ds::kScissorsWait, 2, {623, 739}, {639, 739}, {}},
    {"fish cut 4", &kFish, ds::kScissorsWait, 3, {674, 366}, {676, 397}, {}},
    {"glue", &kAnimal, ds::kGlueWaits, 0, {453, 156}, {208, 553}, Vec2{572, 553}},
};

// Each gesture starts at its point, moves in 0.7 s (twice for the glue),
// waits 0.3 s, hides on its way back and shows again at the start.
TEST_F(DrawingTest, EachWaitingStepLoopsItsGesture) {
  for (const GestureRow& row : kGestures) {
    SCOPED_TRACE(row.label);
    open(*row.category, 1);
    h.advance(kFrameSlack);
    screen->step_no = row.step;
    screen->cut_count = row.cut_count;
    screen->HandIndicator(0);
    auto* hand = screen->hint_hand;
    EXPECT_TRUE(hand->is_visible());
    EXPECT_TRUE(near(hand->position(), row.from));
    EXPECT_EQ(hand->running_action_count(), 1);
    h.advance_frames(kMoveFrames);  // the loop steps from the next frame on
    EXPECT_TRUE(near(hand->position(), row.to));
    if (row.then) {
      h.advance_frames(kMoveFrames);
      EXPECT_TRUE(near(hand->position(), *row.then));
    }
    h.advance_frames(kPauseFrames + 1);
    EXPECT_FALSE(hand->is_visible());
    h.advance_frames(kBackFrames);
    EXPECT_TRUE(hint_between(row.from, row.to));  // the next loop has begun
  }
}

// A second run starts the gesture again from its start instead of adding a
// second loop.
TEST_F(DrawingTest, HintRunsNeverStack) {
  open();
  h.advance(0.5);
  screen->HandIndicator(0);
  screen->HandIndicator(0);
  EXPECT_EQ(screen->hint_hand->running_action_count(), 1);
  EXPECT_TRUE(near(screen->hint_hand->position(), {183, 247}));
}

// Dot 1 is marked as the first dot to touch, and the hand points just below
// it, wherever the design puts it.
TEST_F(DrawingTest, PencilHintMarksDotOneOfEachDesign) {
  const struct {
    int design;
    Vec2 to;
  } rows[] = {{1, {464, 675}}, {5, {463, 433}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.design);
    open(kAnimal, row.design);
    h.advance(kFrameSlack);  // past the first hint
    screen->step_no = ds::kPencilWaits;
    screen->HandIndicator(0);
    EXPECT_EQ(dot(1)->picture(), "dote_3.png");
    EXPECT_EQ(dot(1)->opacity(), DOT_REACHED);
    h.advance_frames(kMoveFrames + 1);
    EXPECT_TRUE(near(screen->hint_hand->position(), row.to));
  }
}

// Before the first cut every run brings the bar in empty; the glue's bar
// comes in only once, so a dropped glue keeps its progress.
TEST_F(DrawingTest, HintsBringTheBarIn) {
  open();
  h.advance(kFrameSlack);
  screen->step_no = ds::kScissorsWait;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    screen->progress_fill->set_percentage(40);
    screen->progress_bar->set_position({1500, 885});
    screen->HandIndicator(0);
    EXPECT_EQ(screen->progress_fill->percentage(), 0);
    h.advance(0.5 + kFrameSlack);
    EXPECT_TRUE(near(screen->progress_bar->position(), {432, 885}));
  }
  screen->cut_count = 1;
  screen->progress_fill->set_percentage(25);
  screen->HandIndicator(0);
  EXPECT_EQ(screen->progress_fill->percentage(), 25);

  screen->step_no = ds::kGlueWaits;
  screen->HandIndicator(0);
  EXPECT_EQ(screen->glue_bar_shown, 1);
  EXPECT_EQ(screen->progress_fill->percentage(), 0);
  screen->progress_fill->set_percentage(30);
  screen->HandIndicator(0);
  EXPECT_EQ(screen->progress_fill->percentage(), 30);
}

// A step with no gesture (a tool in hand, busy, finished) leaves the hand
// as it is.
TEST_F(DrawingTest, StepsWithoutAGestureShowNoHint) {
  open();
  for (int step : {ds::kTracing, ds::kCutting, ds::kFinished}) {
    SCOPED_TRACE(step);
    screen->hint_hand->stop_all_actions();
    screen->hint_hand->set_visible(false);
    screen->step_no = step;
    screen->HandIndicator(0);
    EXPECT_FALSE(screen->hint_hand->is_visible());
    EXPECT_EQ(screen->hint_hand->running_action_count(), 0);
  }
}

}  // namespace
}  // namespace drawing_test
