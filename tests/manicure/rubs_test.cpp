// The four tools that rub the five nails one by one (file, pusher, nail
// brush, pumice): only the fifth finished nail sends the tool home, and a
// tool picked up again marks only the nails with work enough left.
#include "tests/manicure/manicure_fixture.h"

namespace manicure_test {
namespace {

struct NailTool {
  const char* label;
  engine::Sprite* ManicureScreen::*panel;
  engine::Sprite* ManicureScreen::*tool;
  bool on_cuticles;  // its targets are the cuticle spreads, else the rub spots
  Vec2 tip;          // the probe, from the finger
  int waiting, held, home, done;
  int next;             // the next tool's first value
  double home_seconds;  // the flight home after the fifth nail
};

const NailTool kNailTools[] = {
    {"file",
     &ManicureScreen::file_panel,
     &ManicureScreen::file_tool,
     false,
     {-20, 150},
     5,
     6,
     7,
     8,
     9,
     0.3},
    {"pusher",
     &ManicureScreen::pusher_panel,
     &ManicureScreen::pusher_tool,
     false,
     {-30, 130},
     23,
     24,
     25,
     26,
     27,
     0.5},
    {"brush",
     &ManicureScreen::brush_panel,
     &ManicureScreen::brush_tool,
     true,
     {-20, 9},
     35,
     36,
     37,
     38,
     39,
     0.3},
    {"pumice",
     &ManicureScreen::pumice_panel,
     &ManicureScreen::pumice_tool,
     false,
     {-20, 9},
     39,
     40,
     41,
     42,
     43,
     0.3},
};

class NailRubs : public BothScreens {
 protected:
  // A fresh screen played up to `t` offered.
  void open_at(const NailTool& t) {
    open(leg());
    h.advance_frames(1);  // a second row's screen replaces the first at the next frame
    screen = h.screen_as<ManicureScreen>();
    if (t.waiting == ms::kPumice) {
      play_to(ms::kBrush);
      rub_nails(screen->brush_panel, {-20, 9}, true);
    } else {
      play_to(t.waiting);
    }
  }
  engine::Sprite* target(const NailTool& t, int i) const {
    return t.on_cuticles ? screen->cuticle_spreads[i] : screen->rub_spots[i];
  }
  // Rubs nail `i` `moves` times with the probe on its target.
  void rub_times(const NailTool& t, int i, int moves) {
    for (int k = 0; k < moves; ++k) h.touch_move(finger_for(target(t, i), t.tip));
  }
};

// Four finished nails leave the tool in the hand with the fifth untouched;
// the fifth sends it home, and the tool's end and the next tool's arrival
// follow on time: home after its flight, the next tool 0.8 s later, when
// the bar has left.
TEST_P(NailRubs, OnlyTheFifthFinishedNailSendsTheToolHome) {
  for (const NailTool& t : kNailTools) {
    SCOPED_TRACE(t.label);
    open_at(t);
    ASSERT_EQ(screen->step_no, t.waiting);
    h.touch_down(world(screen->*t.panel));
    ASSERT_EQ(screen->step_no, t.held);
    const Vec2 fifth_at = target(t, 4)->position();
    for (int i = 0; i < 4; ++i) {
      rub_on(target(t, i), t.tip, parked(target(t, i)));
      ASSERT_EQ(target(t, i)->position(), SalonScreen::kParked) << "nail " << i + 1;
    }
    EXPECT_EQ(screen->step_no, t.held) << "four nails keep the tool in the hand";
    EXPECT_EQ(screen->spot_count, 4);
    EXPECT_EQ(target(t, 4)->position(), fifth_at);
    EXPECT_EQ(target(t, 4)->opacity(), 255);
    EXPECT_TRUE(screen->target_marker[4]->is_visible());
    EXPECT_TRUE((screen->*t.tool)->is_visible());

    rub_times(t, 4, 118);
    EXPECT_EQ(screen->step_no, t.held) << "the fifth nail still has its last hit to take";
    rub_times(t, 4, 1);
    EXPECT_EQ(screen->step_no, t.home);
    const double t0 = h.now();
    h.advance(t0 + t.home_seconds - kFrameSlack - h.now());
    EXPECT_EQ(screen->step_no, t.home) << "still flying home";
    h.advance(t0 + t.home_seconds + kFrameSlack - h.now());
    EXPECT_EQ(screen->step_no, t.done) << "home";
    EXPECT_FALSE((screen->*t.tool)->is_visible());
    EXPECT_TRUE((screen->*t.panel)->is_visible());
    h.advance(t0 + t.home_seconds + 0.8 - kFrameSlack - h.now());
    EXPECT_EQ(screen->step_no, t.done) << "the bar is still leaving";
    h.advance(t0 + t.home_seconds + 0.8 + kFrameSlack - h.now());
    EXPECT_EQ(screen->step_no, t.next) << "the next tool comes";
  }
}

// A nail rubbed down to 23 is marked again at the next pick-up; one at 21
// or 19 is not, yet still needs its last hits (two from 21, one from 19).
TEST_P(NailRubs, APickUpMarksOnlyNailsAtTwentyThreeOrMore) {
  // Counted moves on each nail before the drop: 255 - 2 a move.
  constexpr int kMoves[5] = {116, 0, 117, 118, 0};
  constexpr int kLeft[5] = {23, 255, 21, 19, 255};
  constexpr bool kMarked[5] = {true, true, false, false, true};
  for (const NailTool& t : kNailTools) {
    SCOPED_TRACE(t.label);
    open_at(t);
    ASSERT_EQ(screen->step_no, t.waiting);
    h.touch_down(world(screen->*t.panel));
    for (int i = 0; i < 5; ++i) rub_times(t, i, kMoves[i]);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(target(t, i)->opacity(), kLeft[i]) << "nail " << i + 1;
    h.touch_up({384, 512});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(screen->target_marker[i]->is_visible());
    h.advance(0.5 + 2 * kFrameSlack);
    ASSERT_EQ(screen->step_no, t.waiting);

    h.touch_down(world(screen->*t.panel));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(screen->target_marker[i]->is_visible(), kMarked[i]) << "nail " << i + 1;
    }
    rub_times(t, 3, 1);
    EXPECT_EQ(target(t, 3)->position(), SalonScreen::kParked) << "19: one hit";
    rub_times(t, 2, 1);
    EXPECT_NE(target(t, 2)->position(), SalonScreen::kParked) << "21: not yet";
    rub_times(t, 2, 1);
    EXPECT_EQ(target(t, 2)->position(), SalonScreen::kParked) << "21: two hits";
    EXPECT_EQ(screen->spot_count, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Manicure, NailRubs, ::testing::Bool(), side_name);

}  // namespace
}  // namespace manicure_test
