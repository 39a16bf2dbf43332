// Touch moved: the counting arithmetic of the rubbing and spraying tools,
// their looping sounds, and the one-target rules of the spray and bandages.
#include "tests/treatment/treatment_fixture.h"

namespace salon_test {
namespace {

constexpr double kCottonGain = 0.08547008547;
constexpr double kIceGain = 0.4255319149;
constexpr double kGermGain = 0.5813953488;

class TouchWork : public BothTreatments {
 protected:
  // A tool panel put on its tray point with its waiting value stored.
  void offer(Node* panel, Vec2 at, int waiting) {
    h.advance(1.0);  // the first arrival is over
    panel->set_position(at);
    panel->set_visible(true);
    screen->step_no = waiting;
  }
  int resumes_of(int id) {
    int n = 0;
    for (const auto& c : h.audio().calls()) n += c.method == "resume_effect" && c.id == id;
    return n;
  }
};

// From 255 a wound takes 236 counting moves (each -1 and a bar step) and is
// cleaned on the 237th; a wound at 20 still counts.
TEST_P(TouchWork, CottonCountsAWoundDownOneAMoveAndCleansItBelowTwenty) {
  open(leg());
  offer(screen->cotton_panel, {622.8f, 130.7f}, st::kCotton);
  Node* wound = screen->wounds[1];  // alone under the cotton
  const Vec2 at = world(wound);
  h.touch_down(world(screen->cotton_panel));
  h.touch_move(at);
  EXPECT_EQ(wound->opacity(), 254);
  EXPECT_NEAR(screen->progress_fill->percentage(), kCottonGain, 1e-6);
  for (int i = 1; i < 235; ++i) h.touch_move(at);
  EXPECT_EQ(wound->opacity(), 20);
  h.touch_move(at);  // 20 still counts
  EXPECT_EQ(wound->opacity(), 19);
  EXPECT_NEAR(screen->progress_fill->percentage(), 236 * kCottonGain, 1e-3);
  EXPECT_EQ(count_plays("magic_wand.mp3"), 0);
  h.touch_move(at);
  EXPECT_EQ(wound->opacity(), 0);
  EXPECT_EQ(wound->position(), TreatmentScreen::kParked);
  EXPECT_EQ(screen->target_index, 1);
  EXPECT_EQ(count_plays("magic_wand.mp3"), 1);
  EXPECT_NEAR(screen->progress_fill->percentage(), 236 * kCottonGain, 1e-3);
}

// The cotton rubs every wound under it in one move.
TEST_P(TouchWork, CottonOverSeveralWoundsCountsThemAll) {
  open(leg());
  offer(screen->cotton_panel, {622.8f, 130.7f}, st::kCotton);
  h.touch_down(world(screen->cotton_panel));
  h.touch_move(world(screen->wounds[0]));
  for (int k : {0, 2, 3}) EXPECT_EQ(screen->wounds[k]->opacity(), 254) << k;
  EXPECT_EQ(screen->wounds[1]->opacity(), 255);
  EXPECT_NEAR(screen->progress_fill->percentage(), 3 * kCottonGain, 1e-5);
}

// The fifth cleaned wound ends the step whatever the bar shows.
TEST_P(TouchWork, FifthCleanWoundEndsTheCottonStep) {
  open(leg());
  offer(screen->cotton_panel, {622.8f, 130.7f}, st::kCotton);
  for (int k = 0; k < 4; ++k) screen->wounds[k]->set_position(TreatmentScreen::kParked);
  screen->target_index = 4;
  screen->wounds[4]->set_opacity(19);
  screen->progress_fill->set_percentage(10);
  h.touch_down(world(screen->cotton_panel));
  const size_t before = mark();
  h.touch_move(world(screen->wounds[4]));
  EXPECT_EQ(screen->step_no, st::kCottonDone);
  EXPECT_FLOAT_EQ(screen->progress_fill->percentage(), 10);
  bool stopped = false;
  for (size_t i = before; i < h.audio().calls().size(); ++i) {
    stopped = stopped || h.audio().calls()[i].method == "stop_all_effects";
  }
  EXPECT_TRUE(stopped);
  h.touch_up({100, 600});
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(screen->cotton_panel->position(), {622.799011f, 130.704422f}));
  EXPECT_EQ(screen->step_no, st::kRashSprayComes);
}

// The rubbing loop starts at the first overlap and not again while the
// cotton runs its marker; a fresh pick-up starts it afresh.
TEST_P(TouchWork, RubbingSoundStartsOncePerPickUp) {
  open(leg());
  offer(screen->cotton_panel, {622.8f, 130.7f}, st::kCotton);
  const Vec2 wound = world(screen->wounds[1]);
  h.touch_down(world(screen->cotton_panel));
  h.touch_move({100, 600});
  EXPECT_EQ(count_plays("rubbing_soap.mp3"), 0);
  for (int i = 0; i < 10; ++i) h.touch_move(wound);
  h.advance(3);  // past a cycle of the 2 s marker
  h.touch_move(wound);
  EXPECT_EQ(count_plays("rubbing_soap.mp3"), 1);
  for (const auto& c : h.audio().calls()) {
    if (c.file == "rubbing_soap.mp3") {
      EXPECT_TRUE(c.loop);
    }
  }
  h.touch_up(wound);
  h.advance(0.5 + kFrameSlack);
  h.touch_down(world(screen->cotton_panel));
  for (int i = 0; i < 10; ++i) h.touch_move(wound);
  EXPECT_EQ(count_plays("rubbing_soap.mp3"), 2);
}

// From 255 the bruise takes 235 counting moves, which together fill the
// bar; the next move ends the step and the ice flies home.
TEST_P(TouchWork, IceMeltsTheBruiseInTwoHundredThirtyFiveMoves) {
  open(leg());
  offer(screen->ice_panel, {675.6f, 133.4f}, st::kIce);
  const Vec2 bruise = world(screen->bruise);
  h.touch_down(world(screen->ice_panel));
  for (int i = 0; i < 235; ++i) h.touch_move(bruise);
  EXPECT_EQ(screen->bruise->opacity(), 20);
  EXPECT_NEAR(screen->progress_fill->percentage(), 235 * kIceGain, 1e-3);
  EXPECT_FLOAT_EQ(screen->ice_use->scale(), 0.6f);
  EXPECT_EQ(count_plays("licking.mp3"), 1);
  h.touch_move(bruise);
  EXPECT_EQ(screen->step_no, st::kIceDone);
  EXPECT_EQ(screen->bruise->position(), TreatmentScreen::kParked);
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(screen->ice_panel->picture(), "ice_cube_panel_1.png");
  EXPECT_FALSE(screen->ice_use->is_visible());
  EXPECT_EQ(screen->step_no, st::kSyringeComes);
}

// A germ takes 44 counting hits (-5 each, each resuming the spray's loop)
// and dies on the 45th; a dead germ is never hit again, and the last kill
// fills the bar whatever it showed.
TEST_P(TouchWork, GermDiesOnTheFortyFifthHitAndTheLastKillFillsTheBar) {
  open(leg());
  screen->zoom_layer->set_scale(1);
  screen->germ_spray_panel->set_position({674.4f, 207.3f});
  screen->germ_spray_panel->set_visible(true);
  screen->step_no = st::kGermSpray;  // no frame has run: the germs stand at their starts
  h.touch_down(world(screen->germ_spray_panel));
  const int loop = screen->spray_sound;
  Node* germ = screen->germs[0];
  const Vec2 aim = world(germ) + Vec2{60, -80};  // the probe is 60 left, 80 up
  h.touch_move(aim);
  EXPECT_EQ(germ->opacity(), 250);
  EXPECT_EQ(h.audio().effect(loop)->state, engine::RecordingAudio::State::playing);
  h.touch_move({100, 600});  // off the germs the loop plays on
  EXPECT_EQ(h.audio().effect(loop)->state, engine::RecordingAudio::State::playing);
  for (int i = 1; i < 44; ++i) h.touch_move(aim);
  EXPECT_EQ(germ->opacity(), 35);
  EXPECT_EQ(resumes_of(loop), 44);
  EXPECT_NEAR(screen->progress_fill->percentage(), 44 * kGermGain, 1e-3);
  EXPECT_EQ(count_plays("kill_blue.mp3"), 0);
  h.touch_move(aim);
  EXPECT_EQ(germ->opacity(), 0);
  EXPECT_EQ(germ->scale(), 0);
  EXPECT_EQ(germ->running_action_count(), 0);  // no more wandering
  EXPECT_EQ(count_plays("kill_blue.mp3"), 1);
  h.touch_move(aim);
  EXPECT_EQ(resumes_of(loop), 44);

  screen->progress_fill->set_percentage(30);
  for (int k = 1; k < 4; ++k) screen->germs[k]->set_opacity(35);
  for (int k = 1; k < 4; ++k) h.touch_move(world(screen->germs[k]) + Vec2{60, -80});
  EXPECT_EQ(screen->progress_fill->percentage(), 100);
  EXPECT_EQ(screen->step_no, st::kGermsGone);
  EXPECT_EQ(count_plays("kill_blue.mp3"), 5);  // three kills and the closing one
  EXPECT_EQ(h.audio().effect(loop)->state, engine::RecordingAudio::State::stopped);
  h.touch_up({100, 600});
  h.advance(0.3 + kFrameSlack);
  EXPECT_EQ(screen->germ_spray_use->position(), screen->pick_point);
  EXPECT_EQ(screen->step_no, st::kCreamComes);
}

// The rash spray's loop starts on the hit, without a marker, and lasts until
// the completion stops every effect.
TEST_P(TouchWork, RashSprayLoopsFromTheHitToTheCompletion) {
  open(leg());
  offer(screen->rash_spray_panel, {682.8f, 193.8f}, st::kRashSpray);
  h.touch_down(world(screen->rash_spray_panel));
  h.touch_move(world(screen->rashes[0]) + Vec2{8, -60});
  ASSERT_EQ(screen->step_no, st::kRashSprayed);
  const auto call = h.audio().calls().back();
  EXPECT_EQ(call.file, "spraygg.mp3");
  EXPECT_TRUE(call.loop);
  EXPECT_TRUE(screen->rash_spray_mist->is_visible());
  EXPECT_FLOAT_EQ(screen->progress_fill->percentage(), 25);
  EXPECT_TRUE(near(screen->rash_spray_use->position(),
                   leg() ? Vec2{242.399261f, 379.493073f} : Vec2{542.399048f, 433.577515f}));
  h.touch_up(world(screen->rashes[0]));
  h.advance(1.2 - kFrameSlack);
  EXPECT_EQ(h.audio().effect(call.id)->state, engine::RecordingAudio::State::playing);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(h.audio().effect(call.id)->state, engine::RecordingAudio::State::stopped);
  EXPECT_EQ(screen->rashes[0]->opacity(), 0);
}

// Two rashes under the probe: only the lower-numbered one is sprayed.
TEST_P(TouchWork, RashSprayTreatsOneRashPerMove) {
  open(leg());
  offer(screen->rash_spray_panel, {682.8f, 193.8f}, st::kRashSpray);
  screen->rashes[1]->set_position(screen->rashes[0]->position());
  h.touch_down(world(screen->rash_spray_panel));
  h.touch_move(world(screen->rashes[0]) + Vec2{8, -60});
  EXPECT_EQ(screen->target_index, 1);
  h.advance(0.7);
  EXPECT_EQ(screen->rashes[0]->opacity(), 0);
  EXPECT_EQ(screen->rashes[1]->opacity(), 255);
}

// One bandage covers one cut even where two cuts overlap, so the fifth
// bandage still finds a cut and the screen goes on to the ice.
TEST_P(TouchWork, BandageCoversOneCutEvenOverTwoOverlappingCuts) {
  open(leg());
  h.advance(1.0);
  screen->spot_count = 1;
  screen->step_no = st::kBandagesCome;
  screen->ToolsCome(0);
  h.advance(1.4);
  const Vec2 cut_2_home = screen->cuts[1]->position();
  screen->cuts[1]->set_position(screen->cuts[0]->position() + Vec2{10, 0});
  lay_bandage(1);
  EXPECT_EQ(screen->cuts[0]->position(), TreatmentScreen::kParked);
  EXPECT_NE(screen->cuts[1]->position(), TreatmentScreen::kParked);
  EXPECT_FLOAT_EQ(screen->progress_fill->percentage(), 20);
  screen->cuts[1]->set_position(cut_2_home);
  for (int k = 2; k <= 5; ++k) lay_bandage(k);
  h.advance(2.0);
  EXPECT_EQ(screen->step_no, st::kIce);
}

// The hand's X-ray aims at marker 1, the leg's at the probe the pick placed.
TEST_P(TouchWork, XrayAimsAtTheMarkerOnTheHandAndAtTheProbeOnTheLeg) {
  open(leg());
  offer(screen->xray_panel, leg() ? Vec2{634.8f, 308.3f} : Vec2{202.8f, 308.3f}, st::kXray);
  screen->HintManage(0);  // marker 1 over the X-ray point
  h.touch_down(world(screen->xray_panel));
  h.touch_move({198, 521.92f});
  EXPECT_EQ(screen->step_no, leg() ? st::kObjects : st::kXrayHeld);
  h.touch_move(world(screen->target_marker[0]));
  EXPECT_EQ(screen->step_no, st::kObjects);
}

// A move while no tool is held leaves every tool where it is.
TEST_P(TouchWork, MovesWithoutAHeldToolMoveNothing) {
  open(leg());
  offer(screen->cotton_panel, {622.8f, 130.7f}, st::kCotton);
  for (int value : {st::kCotton, st::kCottonDone, 0}) {
    screen->step_no = value;
    h.touch_move(world(screen->wounds[1]));
    EXPECT_TRUE(near(screen->cotton_panel->position(), {622.8f, 130.7f})) << value;
    EXPECT_EQ(screen->wounds[1]->opacity(), 255);
  }
}

INSTANTIATE_TEST_SUITE_P(Treatment, TouchWork, ::testing::Bool(), side_name);

}  // namespace
}  // namespace salon_test
