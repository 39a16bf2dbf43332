// The SDL_mixer backend keeps the engine's id rules with real channels.
// Runs on SDL's dummy driver (CI sets SDL_AUDIODRIVER=dummy): silent, but a
// real mixer with real channels.
#include "host/desktop/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "tests/support/temp_assets.h"

namespace {

using State = desktop::SdlMixerAudio::State;

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_.write_wav("tone.wav", 1.0);
    assets_.write("broken.wav", "RIFF not really");
    engine::Assets::instance().set_warning_sink([this](const std::string& t) { warnings_.push_back(t); });
    engine::Assets::instance().reset_warnings();
    audio_ = std::make_unique<desktop::SdlMixerAudio>();
    if (!audio_->has_mixer()) GTEST_SKIP() << "not even the dummy audio driver opens here";
  }
  void TearDown() override {
    audio_.reset();
    engine::Assets::instance().set_warning_sink({});
  }

  TempAssets assets_{"audio"};
  std::vector<std::string> warnings_;
  std::unique_ptr<desktop::SdlMixerAudio> audio_;
};

// Ids stay unique when every channel is busy, and a silent id never reaches
// into the channel of another effect.
TEST_F(SdlAudioTest, IdsAreNeverReusedEvenWithEveryChannelBusy) {
  std::vector<int> ids;
  const int n = audio_->channel_count() + 3;
  for (int i = 0; i < n; ++i) ids.push_back(audio_->play_effect("tone.wav", true, 1, 0, 1));
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i) + 1);
  EXPECT_EQ(audio_->effect_state(ids.front()), State::playing);
  EXPECT_EQ(audio_->effect_state(ids.back()), State::finished);  // no channel left

  audio_->stop_effect(ids.back());
  audio_->pause_effect(ids.back());
  EXPECT_EQ(audio_->effect_state(ids.front()), State::playing);

  // A freed channel goes to a new id; the old one stays stopped.
  audio_->stop_effect(ids.front());
  const int next = audio_->play_effect("tone.wav", true, 1, 0, 1);
  EXPECT_EQ(next, n + 1);
  EXPECT_EQ(audio_->effect_state(next), State::playing);
  audio_->resume_effect(ids.front());
  EXPECT_EQ(audio_->effect_state(ids.front()), State::stopped);
}

TEST_F(SdlAudioTest, PauseAllResumesExactlyWhatItPaused) {
  const int by_id = audio_->play_effect("tone.wav", true, 1, 0, 1);
  const int by_all = audio_->play_effect("tone.wav", true, 1, 0, 1);
  audio_->pause_effect(by_id);
  audio_->pause_effect(by_id);  // twice does nothing more
  audio_->pause_all_effects();
  const int after = audio_->play_effect("tone.wav", true, 1, 0, 1);
  EXPECT_EQ(audio_->effect_state(by_all), State::paused);
  EXPECT_EQ(audio_->effect_state(after), State::playing);

  audio_->resume_all_effects();
  EXPECT_EQ(audio_->effect_state(by_id), State::paused);
  EXPECT_EQ(audio_->effect_state(by_all), State::playing);
  EXPECT_EQ(audio_->effect_state(after), State::playing);

  audio_->resume_effect(by_id);
  audio_->resume_effect(by_id);
  EXPECT_EQ(audio_->effect_state(by_id), State::playing);

  audio_->pause_effect(by_all);
  audio_->stop_all_effects();  // paused ones too
  for (int id : {by_id, by_all, after}) EXPECT_EQ(audio_->effect_state(id), State::stopped) << id;
  audio_->resume_all_effects();
  EXPECT_EQ(audio_->effect_state(by_all), State::stopped);
}

// However long a session runs, only effects still playing or paused keep a
// record; an ended id stays a no-op, and the all-effects calls still reach
// exactly the live ones.
TEST_F(SdlAudioTest, KeepsRecordsOnlyOfEffectsThatHaveNotEnded) {
  const int loop = audio_->play_effect("tone.wav", true, 1, 0, 1);
  const int held = audio_->play_effect("tone.wav", false, 1, 0, 1);
  audio_->pause_effect(held);  // a paused one-shot does not run out
  std::vector<int> ended;
  for (int i = 0; i < 2000; ++i) {
    ended.push_back(audio_->play_effect("nowhere.wav", false, 1, 0, 1));  // silent: over at once
    ended.push_back(audio_->play_effect("tone.wav", true, 1, 0, 1));
    audio_->stop_effect(ended.back());
  }
  const int playing = audio_->play_effect("tone.wav", true, 1, 0, 1);
  EXPECT_EQ(audio_->kept_effects(), 3u);

  for (int id : {ended.front(), ended[1], ended.back(), playing + 1}) {
    audio_->pause_effect(id);
    audio_->resume_effect(id);
    audio_->stop_effect(id);
  }
  EXPECT_EQ(audio_->effect_state(ended.back()), State::stopped);
  EXPECT_EQ(audio_->effect_state(ended[1]), State::finished) << "stopped long ago, so forgotten";
  EXPECT_EQ(audio_->effect_state(loop), State::playing);
  EXPECT_EQ(audio_->effect_state(held), State::paused);

  audio_->pause_all_effects();
  EXPECT_EQ(audio_->effect_state(loop), State::paused);
  EXPECT_EQ(audio_->effect_state(playing), State::paused);
  audio_->resume_all_effects();
  EXPECT_EQ(audio_->effect_state(held), State::paused);
  EXPECT_EQ(audio_->effect_state(playing), State::playing);
  audio_->stop_all_effects();
  for (int id : {loop, held, playing}) EXPECT_EQ(audio_->effect_state(id), State::stopped) << id;
  EXPECT_EQ(audio_->kept_effects(), 0u);
}

// A missing or unreadable file is silence with an id, said once per file.
TEST_F(SdlAudioTest, MissingOrBrokenFilesGetSilentIds) {
  const int a = audio_->play_effect("nowhere.wav", false, 1, 0, 1);
  const int b = audio_->play_effect("nowhere.wav", true, 1, 0, 1);
  const int c = audio_->play_effect("broken.wav", false, 1, 0, 1);
  EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1, 2, 3}));
  for (int id : {a, b, c}) EXPECT_EQ(audio_->effect_state(id), State::finished);
  audio_->pause_effect(b);
  audio_->resume_effect(b);
  audio_->stop_effect(b);
  EXPECT_EQ(warnings_.size(), 2u);

  // Music without its file counts as playing, so the game does not restart
  // it every second, and follows the pause rules.
  audio_->play_music("nowhere.mp3", true);
  EXPECT_TRUE(audio_->is_music_playing());
  audio_->pause_music();
  EXPECT_FALSE(audio_->is_music_playing());
  audio_->resume_music();
  EXPECT_TRUE(audio_->is_music_playing());
  audio_->stop_music();
  audio_->resume_music();
  EXPECT_FALSE(audio_->is_music_playing());
}

TEST_F(SdlAudioTest, RealMusicPausesAndResumes) {
  audio_->play_music("tone.wav", true);
  EXPECT_TRUE(audio_->is_music_playing());
  audio_->pause_music();
  EXPECT_FALSE(audio_->is_music_playing());
  audio_->resume_music();
  EXPECT_TRUE(audio_->is_music_playing());
  audio_->set_music_volume(0.4f);
  EXPECT_FLOAT_EQ(audio_->music_volume(), 0.4f);
  audio_->stop_music();
  EXPECT_FALSE(audio_->is_music_playing());
}

}  // namespace
