// The back spa's hand-offs and timed follow-ups: when each next step is
// ready, where the bar stands, the praise voice, the clock wait, the finale.
#include <cmath>
#include <map>

#include "engine/random.h"
#include "backspa_fixture.h"

namespace backspa_test {
namespace {

using State = RecordingAudio::State;

// Seconds from finishing a step to its next ready value, and whether the
// bar stands in sight for the next step: catches a hand-off row with a
// wrong time or a bar brought to (or left on) a step without one.
TEST_F(BackspaTest, EveryHandOffSetsTheNextStepOnTimeWithTheBarWhereItBelongs) {
  const std::map<int, double> delay = {
      {S::kSteamButton, 1}, {S::kSteamer, 2},     {S::kCleanser, 5},    {S::kCleanserRub, 2},
      {S::kMaskBowl, 2},    {S::kMaskPowder, 4},  {S::kMaskWater, 4},   {S::kPinkLiquid, 4},
      {S::kMaskSpoonIn, 0}, {S::kMaskStir, 1},    {S::kMaskClose, 1.5}, {S::kMaskBrushDip, 0.5},
      {S::kMaskBrush, 2},   {S::kMaskRub, 2},     {S::kMaskTowel, 3},   {S::kAcne, 5},
      {S::kClayBowl, 2},    {S::kClayPowder, 4},  {S::kClayWater, 4},   {S::kClaySpoonIn, 0},
      {S::kClayStir, 1},    {S::kClayClose, 1.5}, {S::kClayBrushDip, 0.5}, {S::kClayBrush, 2},
      {S::kClayRub, 2},     {S::kShower, 3},      {S::kDropsTowel, 3},  {S::kStones, 1},
      {S::kLotion, 5},      {S::kLotionRub, 2},   {S::kLotionTowel, 3}, {S::kEmulsion, 5},
  };
  const std::vector<int> with_bar = {S::kCleanserRub, S::kMaskBrush, S::kMaskRub, S::kMaskTowel,
                                     S::kClayBrush, S::kClayRub, S::kShower, S::kDropsTowel,
                                     S::kLotionRub, S::kLotionTowel, S::kEmulsionRub};
  play_to(S::kSteamButton);
  while (v->step_no != S::kEmulsionRub && !HasFatalFailure()) {
    const int step = v->step_no;
    SCOPED_TRACE(testing::Message() << "after step " << step);
    play_step();
    ASSERT_TRUE(delay.count(step)) << "no row";
    EXPECT_NEAR(h.now() - done_at, delay.at(step), kFrameSlack);
    // A bar that comes with the step is in sight half a second later.
    const int next = v->step_no;
    if (next == S::kMaskStir || next == S::kClayStir) continue;  // stirring starts at once
    h.advance(0.6);
    const bool in_sight = near(v->progress_bar->position(), {662.4f, 435.38f});
    const bool wants_bar = std::find(with_bar.begin(), with_bar.end(), next) != with_bar.end();
    EXPECT_EQ(in_sight, wants_bar) << "bar at step " << next;
    if (wants_bar) {
      EXPECT_EQ(v->progress_fill->percentage(), 0) << "an empty bar at step " << next;
    }
  }
  play_step();
  EXPECT_EQ(v->step_no, S::kFinale);
}

// The praise voice: random % 11 picks one of ten voices; the eleventh plays nothing.
TEST_F(BackspaTest, PraiseVoiceIsOneOfTenOrSilence) {
  const struct {
    uint32_t random;
    const char* voice;  // null: nothing plays
  } cases[] = {{0, "Amazing.mp3"},
               {1, "awesome.mp3"},
               {2, "perfect.mp3"},
               {3, "Fantastic.mp3"},
               {4, "great.mp3"},
               {5, "welldone.mp3"},
               {6, "wonderful.mp3"},
               {7, "you_are_very_telented.mp3"},
               {8, "you_have_got_skills.mp3"},
               {9, "Excellent.mp3"},
               {10, nullptr},
               {11, "Amazing.mp3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.random);
    h.audio().clear_calls();
    engine::script_random({c.random});
    v->appreciate_sound(0);
    const auto played_now = h.audio().played_effects();
    if (!c.voice) {
      EXPECT_TRUE(played_now.empty());
    } else {
      EXPECT_EQ(played_now, std::vector<std::string>{c.voice});
    }
  }
}

// The clock wait: in at 1 s, hands and tick from 1.2 s, hopping from 1.5 s;
// at 7.1 s every effect stops and the clock leaves from 7.4 s.
TEST_F(BackspaTest, ClockWaitRunsItsTimetable) {
  h.advance(1.1);
  v->step_no = S::kLotion;
  const float small0 = v->clock_small_hand->rotation(), big0 = v->clock_big_hand->rotation();
  v->handaction(S::kClockWait);
  h.advance(1.0 + kFrameSlack);
  EXPECT_TRUE(played("panel_come.mp3"));
  EXPECT_GT(v->clock_layer->position().x, -1000);
  h.advance(0.2);
  EXPECT_EQ(state_of(v->clock_sound_id), State::playing);
  h.advance(7.1 - 1.2 - 2 * kFrameSlack);
  EXPECT_EQ(state_of(v->clock_sound_id), State::playing);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(state_of(v->clock_sound_id), State::stopped);
  EXPECT_TRUE(h.audio().audible_effects().empty());
  EXPECT_EQ(v->clock_layer->running_action_count(), 1) << "only the way out, after its pause";
  EXPECT_NEAR(v->clock_small_hand->rotation() - small0, 70, 1) << "hands near their second turn";
  h.advance(0.1);  // 7.2 s
  EXPECT_NEAR(v->clock_small_hand->rotation() - small0, 70, 0.01);
  EXPECT_NEAR(v->clock_big_hand->rotation() - big0, 720, 0.01);
  ASSERT_TRUE(advance_until([&] { return v->clock_layer->position().x == -1000; }, 2));
  EXPECT_NE(h.first_by_picture("newParticles_4.plist"), nullptr) << "the lotion's arrival ran at 7.5 s";
}

// The finale: confetti from the top centre for 2 s, Next shown, a burst at
// Next and the cheer 1 s later; the emulsion has faded off the back.
TEST_F(BackspaTest, FinaleShowsNextWithConfettiBurstAndCheer) {
  play_to(S::kEmulsionRub);
  settle(v->massage_hand);
  rub_with(v->massage_hand, spots(), [&] { return v->step_no != S::kEmulsionRub; });
  ASSERT_EQ(v->step_no, S::kFinale);
  EXPECT_EQ(v->emulsion_mask->opacity(), 255);
  h.advance(3 - 2 * kFrameSlack);
  EXPECT_FALSE(v->next_button->is_visible());
  h.audio().clear_calls();
  h.advance(2 * kFrameSlack);
  EXPECT_TRUE(v->next_button->is_visible());
  EXPECT_TRUE(played("coloring_selected.mp3"));
  EXPECT_EQ(v->emulsion_mask->opacity(), 0);
  ASSERT_TRUE(v->finale_burst);
  EXPECT_EQ(v->finale_burst->file(), "paperparticle.plist");
  EXPECT_TRUE(near(v->finale_burst->position(), {384, 1024}));
  EXPECT_EQ(v->finale_burst->duration(), 2);
  EXPECT_EQ(v->finale_burst->local_z(), 0);
  EXPECT_FALSE(played("cheer_Zephrin_Moxelle.mp3"));
  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  EXPECT_TRUE(played("Change_Sound.mp3"));
  ASSERT_TRUE(v->burst);
  EXPECT_EQ(v->burst->file(), "plimsor.plist");
  EXPECT_TRUE(near(v->burst->position(), v->next_button->position()));
  // Only the navigation answers now.
  h.audio().clear_calls();
  down_on(v->massage_hand);
  EXPECT_FALSE(played("button.mp3"));
  up();
}

}  // namespace
}  // namespace backspa_test
