// The recording audio backend's id rules and log, and the random source
// and log sink beside it.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "host/headless/harness.h"

using namespace engine;

namespace {

using State = RecordingAudio::State;

class AudioTest : public ::testing::Test {
 protected:
  State state(int id) const { return a.effect(id)->state; }
  harness::Harness h;
  RecordingAudio& a = h.audio();
};

}  // namespace

// The spa tools' loop: started and paused at once, silent until the first
// rub resumes it by id.
TEST_F(AudioTest, LoopStartedAndPausedAtOnceIsSilentUntilResumedById) {
  const int id = audio().play_effect("laser2.mp3", true);
  audio().pause_effect(id);
  EXPECT_TRUE(a.audible_effects().empty());
  audio().resume_effect(id);
  EXPECT_EQ(a.audible_effects(), std::vector<int>{id});
  EXPECT_TRUE(a.effect(id)->loop);
}

// resume_all undoes pause_all only: an effect paused by id stays paused and
// one started after pause_all is left alone.
TEST_F(AudioTest, ResumeAllResumesExactlyWhatPauseAllPaused) {
  const int by_id = audio().play_effect("towel.mp3", true);
  const int playing = audio().play_effect("spray.mp3", true);
  audio().pause_effect(by_id);
  audio().pause_all_effects();
  const int later = audio().play_effect("great.mp3");
  audio().pause_all_effects();  // a second pause-all is no extra lock
  audio().resume_all_effects();
  EXPECT_EQ(state(by_id), State::paused);
  EXPECT_EQ(state(playing), State::playing);
  EXPECT_EQ(state(later), State::playing);
  audio().resume_effect(by_id);
  EXPECT_EQ(state(by_id), State::playing);
}

// The all-effects calls name the ids they changed, so a log shows what a
// resume-all brought back.
TEST_F(AudioTest, AllEffectsCallsListTheIdsTheyChanged) {
  const int by_id = audio().play_effect("towel.mp3", true);
  const int one = audio().play_effect("spray.mp3", true);
  const int two = audio().play_effect("great.mp3");
  audio().pause_effect(by_id);
  audio().pause_all_effects();
  EXPECT_EQ(a.calls().back().ids, (std::vector<int>{one, two}));
  audio().pause_all_effects();
  EXPECT_EQ(a.calls().back().ids, std::vector<int>{});
  audio().stop_effect(two);
  audio().resume_all_effects();
  EXPECT_EQ(a.calls().back().ids, std::vector<int>{one});
  audio().stop_all_effects();
  EXPECT_EQ(a.calls().back().method, "stop_all_effects");
  EXPECT_EQ(a.calls().back().ids, (std::vector<int>{by_id, one}));
}

TEST_F(AudioTest, ResumeAllAfterResumingOneByIdKeepsTheRestInStep) {
  const int one = audio().play_effect("a.mp3", true);
  const int two = audio().play_effect("b.mp3", true);
  audio().pause_all_effects();
  audio().resume_effect(one);
  audio().pause_effect(one);  // paused by id now, no longer pause-all's
  audio().resume_all_effects();
  EXPECT_EQ(state(one), State::paused);
  EXPECT_EQ(state(two), State::playing);
}

// Bad ids are ignored and never disturb real ones.
TEST_F(AudioTest, IdZeroUnknownAndStoppedIdsAreIgnored) {
  const int stopped = audio().play_effect("clocksound.mp3", true);
  const int live = audio().play_effect("cream.mp3", true);
  audio().stop_effect(stopped);
  for (int id : {0, -1, 99, stopped}) {
    SCOPED_TRACE(id);
    audio().pause_effect(id);
    audio().resume_effect(id);
    audio().stop_effect(id);
  }
  EXPECT_EQ(state(stopped), State::stopped);
  EXPECT_EQ(state(live), State::playing);
  EXPECT_EQ(a.effect(0), nullptr);
  EXPECT_EQ(a.effect(99), nullptr);
}

TEST_F(AudioTest, IdsStartAboveZeroAndAreNeverReused) {
  const int first = audio().play_effect("a.mp3");
  audio().stop_all_effects();
  const int second = audio().play_effect("a.mp3");
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first);
}

TEST_F(AudioTest, StopAllStopsPausedEffectsToo) {
  const int paused = audio().play_effect("a.mp3", true);
  audio().pause_effect(paused);
  audio().play_effect("b.mp3", true);
  audio().stop_all_effects();
  EXPECT_EQ(state(paused), State::stopped);
  EXPECT_TRUE(a.audible_effects().empty());
  audio().resume_all_effects();
  audio().resume_effect(paused);
  EXPECT_EQ(state(paused), State::stopped);
}

// The pop-ups rely on these: paused music is not playing, resume after a
// stop does not restart it.
TEST_F(AudioTest, MusicPauseResumeAndStop) {
  audio().play_music("background_new_baby.mp3", true);
  EXPECT_TRUE(audio().is_music_playing());
  audio().resume_music();
  EXPECT_TRUE(audio().is_music_playing());
  audio().pause_music();
  EXPECT_FALSE(audio().is_music_playing());
  EXPECT_TRUE(a.is_music_paused());
  audio().resume_music();
  EXPECT_TRUE(audio().is_music_playing());
  audio().stop_music();
  audio().resume_music();
  EXPECT_FALSE(audio().is_music_playing());
  audio().pause_music();
  EXPECT_FALSE(a.is_music_paused());
  EXPECT_EQ(a.music_file(), "background_new_baby.mp3");
  EXPECT_TRUE(a.music_loops());
}

TEST_F(AudioTest, VolumesClampToTheUnitRange) {
  audio().set_music_volume(1.5f);
  audio().set_effects_volume(-0.2f);
  EXPECT_EQ(audio().music_volume(), 1.0f);
  EXPECT_EQ(audio().effects_volume(), 0.0f);
  audio().set_music_volume(0.4f);
  EXPECT_EQ(audio().music_volume(), 0.4f);
}

// Calls carry the stage time they happened at, ignored ones included.
TEST_F(AudioTest, CallsAreLoggedWithStageTime) {
  audio().preload_effect("button.mp3");
  audio().preload_effect("button.mp3");
  h.advance(0.5);
  const int id = audio().play_effect("button.mp3");
  h.stage().pause();
  h.advance(1);
  audio().stop_effect(0);
  ASSERT_EQ(a.calls().size(), 4u);
  EXPECT_EQ(a.calls()[2].method, "play_effect");
  EXPECT_EQ(a.calls()[2].id, id);
  EXPECT_NEAR(a.calls()[2].seconds, 0.5, harness::kFrameSlack);
  EXPECT_NEAR(a.calls()[3].seconds, 0.5, harness::kFrameSlack) << "paused stage, no time";
  EXPECT_EQ(a.preloaded(), std::vector<std::string>{"button.mp3"});
  EXPECT_EQ(a.played_effects(), std::vector<std::string>{"button.mp3"});
}

// ---- random and log ----------------------------------------------------------

TEST(Random, ScriptedValuesComeFirstThenTheSeededGenerator) {
  seed_random(7);
  const uint32_t first = random_u32(), second = random_u32();
  seed_random(7);
  script_random({10, 3});
  EXPECT_EQ(random_u32(), 10u);
  EXPECT_EQ(random_u32(), 3u);
  EXPECT_EQ(random_u32(), first);
  EXPECT_EQ(random_u32(), second);
  script_random({1});
  clear_scripted_random();
  seed_random(7);
  EXPECT_EQ(random_u32(), first);
}

TEST(Log, SinkReceivesTaggedLinesUntilCleared) {
  std::vector<std::string> lines;
  set_log_sink([&](LogLevel level, const std::string& tag, const std::string& text) {
    lines.push_back((level == LogLevel::warning ? "W " : "D ") + tag + ": " + text);
  });
  log_debug("main", "loaded");
  log_warning("assets", "missing");
  set_log_sink({});
  log_debug("main", "to standard error");
  EXPECT_EQ(lines, (std::vector<std::string>{"D main: loaded", "W assets: missing"}));
}
