// ToolCompleted: each done value, stored by hand and completed, gives its
// reward, stores its values and hands on at its time.
#include <functional>

#include "tests/treatment/treatment_fixture.h"

namespace salon_test {
namespace {

constexpr const char* kPraiseVoice = "great.mp3";  // scripted random 2
constexpr const char* kJump = "magic_jump_pum.mp3";

// It is the default setup, so the test can call row.setup without a check; calling an empty
// std::function would throw.
void none(TreatmentScreen*) {}

// The rows use designated initializers, which must follow the order of these fields. A row that
// leaves out at_once, handoff or after still compiles and gets zero there, so a new row has to
// name all three.
struct DoneRow {
  const char* label;
  int done;
  std::function<void(TreatmentScreen*)> setup = none;
  // Expected step_no as soon as ToolCompleted returns, before any time has passed.
  int at_once;
  // Each flag is compared in both directions: a row that leaves one false asserts that the sound
  // or the stop did not happen.
  bool jump = false, stops = false, praises = false;
  // The test looks once, at the end of this time. Where at_once equals after, as in the poured
  // row, the wait shows only that the value still stands and gives the check its moment.
  double handoff;  // seconds until the next value stands
  int after;
  // Runs last, after the handoff time, so it sees the settled screen and not the state right after
  // the call.
  std::function<void(TreatmentScreen*, bool leg)> check = [](TreatmentScreen*, bool) {};
};

// The table is built on the first call and shared afterwards, so the suite's range, its test names
// and the test body all index the same rows.
const std::vector<DoneRow>& rows() {
  static const std::vector<DoneRow> table = {
      {.label = "poured",
       .done = st::kPoured,
       .at_once = st::kCotton,
       .jump = true,
       .stops = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kCotton,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_TRUE(t->bottle_panel->is_visible());
             EXPECT_FALSE(t->bottle_use->is_visible());
             EXPECT_EQ(t->cotton_panel->picture(), "liquid_drop_demo.png");
             EXPECT_TRUE(near(t->progress_bar->position(), {366, 951.9f}));
             EXPECT_EQ(t->hint_hand->running_action_count(), 1);  // the cotton's stroke
           }},
      {.label = "cotton",
       .done = st::kCottonDone,
       .setup = [](TreatmentScreen* t) { t->target_index = 5; },
       .at_once = st::kRashSprayComes,
       .jump = true,
       .stops = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kRashSpray,
       .check =
           [](TreatmentScreen* t, bool) {
             // Setup left 5 here, so a zero can only come from the completion or the step that
             // follows it.
             EXPECT_EQ(t->target_index, 0);
             EXPECT_EQ(t->progress_fill->percentage(), 0);
             // Same height as in the poured row, but x has gone from 366 to -600: the bar has
             // moved out sideways.
             EXPECT_TRUE(near(t->progress_bar->position(), {-600, 951.9f}));
           }},
      {.label = "first rash",
       .done = st::kRashSprayed,
       .setup = [](TreatmentScreen* t) { t->target_index = 1; },
       .at_once = st::kRashSpray,
       .jump = true,
       .stops = true,
       .praises = true,
       .handoff = 0.5,
       .after = st::kRashSpray,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_EQ(t->spot_count, 1);
             // target_index counts from one, so the 1 stored by setup means rashes[0]; in the next
             // row 4 means rashes[3].
             EXPECT_EQ(t->rashes[0]->position(), TreatmentScreen::kParked);
             EXPECT_FALSE(t->rash_spray_use->is_visible());
             EXPECT_TRUE(t->rash_spray_panel->is_visible());
             // The in-hand spray ends at the stored pick_point, hidden, while the panel is shown
             // again in its place.
             EXPECT_EQ(t->rash_spray_use->position(), t->pick_point);
           }},
      {.label = "fourth rash",
       .done = st::kRashSprayed,
       .setup =
           [](TreatmentScreen* t) {
             t->target_index = 4;
             // Three rashes are already counted, so this completion makes four and moves on to the
             // bandages instead of offering the spray again.
             t->spot_count = 3;
           },
       .at_once = st::kBandagesCome,
       .jump = true,
       .stops = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kBandage,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_EQ(t->spot_count, 1);  // the first bandage
             EXPECT_EQ(t->rashes[3]->position(), TreatmentScreen::kParked);
           }},
      {.label = "rash past the fourth",
       .done = st::kRashSprayed,
       .setup = [](TreatmentScreen* t) { t->spot_count = 4; },
       .at_once = st::kRashSprayed,
       .handoff = 1.0,
       .after = st::kRashSprayed,
       .check = [](TreatmentScreen* t, bool) { EXPECT_EQ(t->spot_count, 5); }},
      {.label = "first bandage",
       .done = st::kBandageLaid,
       .setup = [](TreatmentScreen* t) { t->spot_count = 1; },
       .at_once = st::kBandage,
       .jump = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kBandage,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_EQ(t->spot_count, 2);
             // spot_count numbers the current bandage from one, so after the count rises to 2 the
             // bandage brought in is bandages[1].
             EXPECT_TRUE(near(t->bandages[1]->position(), {675.6f, 133.4f}));
             EXPECT_EQ(t->target_marker[0]->running_action_count(), 1);  // markers on the cuts
           }},
      // The fifth of five bandages still comes: the step ends after it.
      {.label = "fourth bandage",
       .done = st::kBandageLaid,
       .setup = [](TreatmentScreen* t) { t->spot_count = 4; },
       .at_once = st::kBandage,
       .jump = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kBandage,
       .check =
           [](TreatmentScreen* t, bool) {
             // Setup stored 4 and the completion raised it to 5, which brings in bandages[4] at
             // the same place as the second one. Ending the step at a count of 5 here would lose
             // the last bandage.
             EXPECT_EQ(t->spot_count, 5);
             EXPECT_TRUE(near(t->bandages[4]->position(), {675.6f, 133.4f}));
           }},
      {.label = "fifth bandage",
       .done = st::kBandageLaid,
       .setup = [](TreatmentScreen* t) { t->spot_count = 5; },
       .at_once = st::kIceComes,
       .jump = true,
       .praises = true,
       .handoff = 2.0,
       .after = st::kIce,
       .check = [](TreatmentScreen* t, bool) { EXPECT_EQ(t->spot_count, 0); }},
      {.label = "ice",
       .done = st::kIceDone,
       .at_once = st::kSyringeComes,
       .jump = true,
       .stops = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kSyringe},
      {.label = "syringe",
       .done = st::kInjected,
       .at_once = st::kMagnifierComes,
       .praises = true,
       .handoff = 0.8,
       .after = st::kMagnifier},
      {.label = "germs",
       .done = st::kGermsGone,
       .setup = [](TreatmentScreen* t) { t->target_index = 3; },
       .at_once = st::kCreamComes,
       .jump = true,
       .stops = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kCream,
       .check = [](TreatmentScreen* t, bool) { EXPECT_EQ(t->target_index, 0); }},
      {.label = "cream",
       .done = st::kCreamDone,
       .at_once = st::kZoomCloses,
       .jump = true,
       .stops = true,
       .praises = true,
       .handoff = 0.8,
       .after = st::kXrayComes,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_FALSE(t->zoom_tray->is_visible());
             EXPECT_FALSE(t->cream_panel->is_visible());
           }},
      {.label = "zoomed view closes",
       .done = st::kZoomCloses,
       .at_once = st::kXrayComes,
       .handoff = 0.5,
       .after = st::kXray,
       .check =
           [](TreatmentScreen* t, bool leg) {
             // The zoomed view's result is carried over to the normal view: the nail's picture
             // changes to the creamed one of the side being played.
             EXPECT_EQ(t->nail_blood->picture(),
                       leg ? "Leg_Nail_Creme.png" : "Hand_Nail_Creme.png");
             EXPECT_EQ(t->magnifier_panel->position(), (Vec2{20000, 20000}));
             EXPECT_EQ(t->zoom_layer->scale(), 0);
           }},
      {.label = "first object",
       .done = st::kObjectPlaced,
       .setup = [](TreatmentScreen* t) { t->target_index = 1; },
       .at_once = st::kObjects,
       .praises = true,
       .handoff = 0,
       .after = st::kObjects,
       .check = [](TreatmentScreen* t, bool) { EXPECT_EQ(t->spot_count, 1); }},
      // Two of three objects placed: the pop-up stays for the third.
      {.label = "second object",
       .done = st::kObjectPlaced,
       .setup =
           [](TreatmentScreen* t) {
             t->target_index = 2;
             t->spot_count = 1;
             // The pop-up is opened by hand so that the check can tell that it stayed open after
             // the second object.
             t->pop_layer->set_scale(1);
           },
       .at_once = st::kObjects,
       .praises = true,
       .handoff = 1.0,
       .after = st::kObjects,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_EQ(t->spot_count, 2);
             EXPECT_EQ(t->pop_layer->scale(), 1);
           }},
      {.label = "third object",
       .done = st::kObjectPlaced,
       .setup =
           [](TreatmentScreen* t) {
             t->target_index = 3;
             t->spot_count = 2;
             // Opened first, so the zero scale in the check proves that the completion closed the
             // pop-up. With 2 objects counted, this third one also resets spot_count to 0.
             t->pop_layer->set_scale(1);
           },
       .at_once = st::kPlasterComes,
       .praises = true,
       .handoff = 1.0,
       .after = st::kPlasterPanel,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_EQ(t->spot_count, 0);
             EXPECT_EQ(t->xray_panel->position(), TreatmentScreen::kParked);
             EXPECT_EQ(t->pop_layer->scale(), 0);
           }},
      {.label = "clock",
       .done = st::kClockWait,
       .setup = [](TreatmentScreen* t) { t->clock_layer->set_scale(1); },
       .at_once = st::kClockClosed,
       .stops = true,
       .praises = true,
       .handoff = 1.0,
       .after = st::kFinished,
       .check = [](TreatmentScreen* t, bool) { EXPECT_EQ(t->clock_layer->scale(), 0); }},
      {.label = "finale",
       .done = st::kClockClosed,
       .at_once = st::kFinished,
       .handoff = 0.5,
       .after = st::kFinished,
       .check =
           [](TreatmentScreen* t, bool) {
             EXPECT_TRUE(near(t->next_button->position(), {60, 713}));
           }},
      {.label = "not a done value",
       .done = st::kCottonHeld,
       .at_once = st::kCottonHeld,
       .handoff = 1.0,
       .after = st::kCottonHeld},
  };
  return table;
}

// The tuple holds the row's index and the side, true for the leg.
class DoneRows : public TreatmentTest,
                 public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

// The state at the moment of the call and the state after the handoff are checked apart. A change
// that swaps the immediate value for a delayed one fails here even when both end on the same step.
TEST_P(DoneRows, DoneValueRewardsStoresAndHandsOn) {
  const DoneRow& row = rows()[std::get<0>(GetParam())];
  const bool leg = std::get<1>(GetParam());
  open(leg);
  h.advance(1.0);  // the first arrival and its hint are over
  row.setup(screen);
  // Stored after setup and right before the call, because ToolCompleted chooses its branch by this
  // value.
  screen->step_no = row.done;
  // Fixes the random choice before the call, since the praise voice is picked by it and the test
  // looks for one exact file.
  engine::script_random({2});
  // Taken after the arrival and the setup, so their sounds are not counted as part of the reward.
  const size_t before = mark();
  screen->ToolCompleted(0);
  EXPECT_EQ(screen->step_no, row.at_once);

  // Read before time advances, so sounds that come later during the handoff do not count towards
  // the flags.
  const auto played = played_since(before);
  auto has = [&](const char* file) {
    return std::find(played.begin(), played.end(), file) != played.end();
  };
  bool stopped = false;
  // Stopping effects is a method call and plays no file, so it is looked up in the raw call log.
  // The mark serves as the index of the first call to look at.
  for (size_t i = before; i < h.audio().calls().size(); ++i) {
    stopped = stopped || h.audio().calls()[i].method == "stop_all_effects";
  }
  EXPECT_EQ(has(kJump), row.jump);
  EXPECT_EQ(stopped, row.stops);
  EXPECT_EQ(has(kPraiseVoice), row.praises);

  // The slack lets the frame that is due at the handoff time run. For cotton, kRashSprayComes
  // stands at once and kRashSpray after 0.8 s plus the slack.
  h.advance(row.handoff + kFrameSlack);
  EXPECT_EQ(screen->step_no, row.after);
  row.check(screen, leg);
}

// Combines each of the 19 rows with both sides, which gives 38 tests; a row added to the table is
// picked up through rows().size().
INSTANTIATE_TEST_SUITE_P(Treatment, DoneRows,
                         ::testing::Combine(::testing::Range<size_t>(0, rows().size()),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
                           std::string name = rows()[std::get<0>(info.param)].label;
                           // GoogleTest does not accept spaces in test names, so "first rash" on
                           // the leg becomes "firstrashLeg". Labels must still differ once their
                           // spaces and signs are gone, since duplicate names are rejected.
                           std::erase_if(name, [](char c) {
                             // The cast is needed because std::isalnum is undefined for negative
                             // char values.
                             return !std::isalnum(static_cast<unsigned char>(c));
                           });
                           return name + (std::get<1>(info.param) ? "Leg" : "Hand");
                         });

class Completion : public BothTreatments {};

// After the fourth rash the spray flies home but is never offered again: a
// pick between its landing and the bars' departure would leave it on
// screen with no step to take it back.
TEST_P(Completion, SprayIsNotOfferedAgainAfterTheFourthRash) {
  open(leg());
  h.advance(1.0);
  // The arrival is skipped, so the spray is put in its tray place by hand, and pick_point is set
  // to the same place for the flight home.
  screen->rash_spray_panel->set_position({682.8f, 193.8f});
  screen->pick_point = screen->rash_spray_panel->position();
  screen->target_index = 4;
  screen->spot_count = 3;
  screen->step_no = st::kRashSprayed;
  screen->ToolCompleted(0);
  // The flight takes 0.5 s and the next step comes at 0.8 s, so this moment lies in the gap
  // between them.
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(screen->step_no, st::kBandagesCome);
  EXPECT_TRUE(screen->rash_spray_panel->is_visible());  // its own completion still runs
  const size_t before = mark();
  // The touch lands right on the visible panel; neither a changed step nor a sound may follow.
  h.touch_down(world(screen->rash_spray_panel));
  EXPECT_EQ(screen->step_no, st::kBandagesCome);
  EXPECT_TRUE(played_since(before).empty());
  h.touch_up(world(screen->rash_spray_panel));
  // Together with the first wait this makes 0.8 s, the handoff of the fourth rash, so the touch
  // has not delayed the bandages.
  h.advance(0.3);
  EXPECT_EQ(screen->step_no, st::kBandage);
  EXPECT_FALSE(screen->rash_spray_use->is_visible());
}

// The bursts of the step machine: where they go, in which parent, how long.
TEST_P(Completion, BurstsLandInTheirParentsAtTheirPlaces) {
  open(leg());
  h.advance(1.0);
  struct Case {
    int done;
    // The node the burst must be a child of; its position is compared as local to that parent.
    Node* parent;
    int z;
    const char* file;
    Vec2 hand_at, leg_at;
    float seconds;
  };
  const Case cases[] = {
      {st::kPoured, screen, 0, "cleanParticles.plist", {636, 128}, {636, 128}, 0.5f},
      {st::kCottonDone, screen, 0, "cleanParticles.plist", {566.4f, 311}, {229.2f, 347}, 1},
      {st::kIceDone, screen, 0, "cleanParticles.plist", {566.4f, 242.5f}, {190.8f, 259.6f}, 0.5f},
      {st::kInjected, screen, 0, "cleanParticles.plist", {282, 629.2f}, {279.6f, 609.4f}, 0.5f},
      {st::kGermsGone, screen->zoom_layer, 200, "cleanParticles.plist", {409.2f, 451.6f}, {244.8f, 440.8f}, 1},
  };
  // The cases share one screen and run in order, so each starts from what the previous one left
  // behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    screen->step_no = c.done;
    screen->ToolCompleted(0);
    engine::ParticleSystem* burst = nullptr;  // the newest one at its z
    for (Node* child : c.parent->children()) {
      auto* p = dynamic_cast<engine::ParticleSystem*>(child);
      // There is no break, so the last match wins. This finds the new burst as long as later
      // children come after earlier ones of the same z.
      if (p && p->local_z() == c.z) burst = p;
    }
    // An ASSERT, because the checks below would dereference a null pointer.
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->file(), c.file);
    EXPECT_EQ(burst->local_z(), c.z);
    EXPECT_TRUE(near(burst->position(), leg() ? c.leg_at : c.hand_at));
    EXPECT_FLOAT_EQ(burst->duration(), c.seconds);
    // Outlasts the 0.8 s handoff and the longest burst, 1 s. Without the wait, a pending handoff
    // could overwrite the done value stored for the next case.
    h.advance(3);
  }
}

// The finale: the never-ending sparkle over everything and the win music.
TEST_P(Completion, FinaleSparkleNeverStops) {
  open(leg());
  h.advance(1.0);
  screen->step_no = st::kClockClosed;
  const size_t before = mark();
  screen->ToolCompleted(0);
  // The whole list is compared, so the finale may add no jump sound or praise voice at the call.
  EXPECT_EQ(played_since(before), std::vector<std::string>{"win_stage_music.mp3"});
  engine::ParticleSystem* sparkle = nullptr;
  for (Node* child : screen->children()) {
    auto* p = dynamic_cast<engine::ParticleSystem*>(child);
    if (p && p->file() == "successSparkle_fullScreen.plist") sparkle = p;
  }
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->local_z(), 11);
  EXPECT_TRUE(near(sparkle->position(), {384, 512}));
  // Far longer than the step bursts of 0.5 to 1 s, so a sparkle with a limited duration of that
  // kind would have ended by now.
  h.advance(30);
  EXPECT_TRUE(sparkle->is_emitting());
  EXPECT_EQ(screen->step_no, st::kFinished);
}

INSTANTIATE_TEST_SUITE_P(Treatment, Completion, ::testing::Bool(), side_name);

}  // namespace
}  // namespace salon_test
