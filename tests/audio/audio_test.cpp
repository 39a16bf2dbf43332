// The recording audio backend's id rules and log, and the random source
// and log sink beside it.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "host/headless/harness.h"
#include "tests/support/temp_assets.h"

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

// A resume-all forgets what it resumed: paused by id afterwards, an effect
// stays paused through the next resume-all.
TEST_F(AudioTest, EffectPausedByIdAfterAResumeAllStaysPausedThroughTheNext) {
  const int id = audio().play_effect("towel.mp3", true);
  audio().pause_all_effects();
  audio().resume_all_effects();
  audio().pause_effect(id);
  audio().resume_all_effects();
  EXPECT_EQ(state(id), State::paused);
  EXPECT_EQ(a.calls().back().ids, std::vector<int>{});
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

namespace {
// `frames` MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz (417 bytes
// each, 1152 samples), after an ID3v2 tag of `tag` bytes. Padded, as an
// encoder keeps that rate: each frame but every 25th has the padding bit
// set and one byte more.
std::string mp3_of(int frames, size_t tag = 0, bool padded = false) {
  std::string b;
  if (tag) {
    b = std::string("ID3\x04\x00\x00", 6);
    b += static_cast<char>((tag >> 21) & 0x7f);
    b += static_cast<char>((tag >> 14) & 0x7f);
    b += static_cast<char>((tag >> 7) & 0x7f);
    b += static_cast<char>(tag & 0x7f);
    b += std::string(tag, '\0');
  }
  for (int i = 0; i < frames; ++i) {
    const bool pad = padded && i % 25 != 0;
    b += std::string(pad ? "\xff\xfb\x92\x00" : "\xff\xfb\x90\x00", 4) +
         std::string(pad ? 414 : 413, '\0');
  }
  return b;
}

// A RIFF WAVE file of the chunks given, each padded to an even size as RIFF
// asks (the pad is not in the chunk's size).
std::string riff_of(const std::vector<std::pair<std::string, std::string>>& chunks) {
  const auto u32 = [](size_t v) {
    std::string b;
    for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i) & 0xff);
    return b;
  };
  std::string body = "WAVE";
  for (const auto& [id, bytes] : chunks)
    body += id + u32(bytes.size()) + bytes + (bytes.size() % 2 ? std::string(1, '\0') : "");
  return "RIFF" + u32(body.size()) + body;
}

// PCM, mono, 16 bits at 22,050 Hz: 44,100 bytes a second.
const std::string kFormat("\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16);
}  // namespace

// Lengths are read from the file, as the window's mixer plays it.
TEST(SoundFile, LengthsOfWavAndMp3AndNoneForTheRest) {
  TempAssets assets("lengths");
  assets.write_wav("tone.wav", 1.5);
  assets.write("tagged.mp3", mp3_of(100, 300));
  assets.write("plain.mp3", mp3_of(441));
  assets.write("broken.wav", "RIFF not really");
  assets.write("noise.mp3", "not a frame in it");
  assets.write("cut.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac", 30));
  const auto seconds = [&](const char* file) {
    return sound_file_seconds((assets.dir() / file).string());
  };
  EXPECT_NEAR(*seconds("tone.wav"), 1.5, 1e-3);
  EXPECT_NEAR(*seconds("tagged.mp3"), 100 * 1152 / 44100.0, 1e-9);
  EXPECT_NEAR(*seconds("plain.mp3"), 441 * 1152 / 44100.0, 1e-9);
  EXPECT_FALSE(seconds("broken.wav"));
  EXPECT_FALSE(seconds("noise.mp3"));
  EXPECT_FALSE(seconds("cut.wav"));  // ends inside its format
  EXPECT_FALSE(seconds("none.wav"));
}

// Real files as encoders and editors write them: padded MP3 frames, and a
// RIFF chunk of odd size (a name, a cue list) padded to even before the
// next.
TEST(SoundFile, PaddedMp3FramesAndOddSizedRiffChunksAreReadToTheirEnd) {
  struct Case {
    const char* file;
    std::string bytes;
    double seconds;
  };
  const std::string half_second(22050, '\0');
  const Case cases[] = {
      {"padded.mp3", mp3_of(100, 0, true), 100 * 1152 / 44100.0},
      {"tagged_padded.mp3", mp3_of(441, 45, true), 441 * 1152 / 44100.0},
      {"named.wav", riff_of({{"fmt ", kFormat}, {"LIST", "INFOx"}, {"data", half_second}}), 0.5},
      {"junk_first.wav", riff_of({{"JUNK", "abc"}, {"fmt ", kFormat}, {"data", half_second}}), 0.5},
      {"odd_data.wav", riff_of({{"fmt ", kFormat}, {"data", std::string(4411, '\0')}}),
       4411 / 44100.0},
  };
  TempAssets assets("riff");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    assets.write(c.file, c.bytes);
    const auto seconds = sound_file_seconds((assets.dir() / c.file).string());
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, c.seconds, 1e-9);
  }
}

// With ends_one_shots, the frame a one-shot is over in: the first whose run
// time reaches its length of play. A pause by id or by pause-all holds what
// is left; a paused stage holds nothing, since run time goes on.
TEST_F(AudioTest, AOneShotIsOverInTheFrameItsLengthOfPlayIsReached) {
  struct Case {
    const char* label;
    double file_seconds;
    enum { none, by_id, by_all, stage } pause;
    int paused_from, paused_to;  // frames after the play
    int over_at;                 // the first frame it is finished in
  };
  const Case cases[] = {
      {"0.5 s", 0.5, Case::none, 0, 0, 30},
      {"1 s paused by id for 2 s", 1, Case::by_id, 30, 150, 180},
      {"1 s paused by pause-all for 2 s", 1, Case::by_all, 30, 150, 180},
      {"0.5 s under a paused stage", 0.5, Case::stage, 10, 100, 30},
  };
  TempAssets assets("over_at");
  a.set_ends_one_shots(true);
  h.advance_frames(7);  // not from the run's start
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A file's length is read once: one name per length.
    const std::string file = "tone_" + std::to_string(c.file_seconds) + ".wav";
    assets.write_wav(file, c.file_seconds);
    const int id = audio().play_effect(file);
    int over_at = -1;
    for (int frame = 1; frame <= 400 && over_at < 0; ++frame) {
      h.advance_frames(1);
      if (state(id) == State::finished) over_at = frame;
      if (c.pause != Case::none && frame == c.paused_from) {
        if (c.pause == Case::by_id) audio().pause_effect(id);
        if (c.pause == Case::by_all) audio().pause_all_effects();
        if (c.pause == Case::stage) h.stage().pause();
      }
      if (c.pause != Case::none && frame == c.paused_to) {
        if (c.pause == Case::by_id) audio().resume_effect(id);
        if (c.pause == Case::by_all) audio().resume_all_effects();
        if (c.pause == Case::stage) h.stage().resume();
      }
      if (frame > c.paused_from && frame < c.paused_to && c.pause != Case::stage) {
        EXPECT_EQ(state(id), State::paused) << frame;
      }
    }
    EXPECT_EQ(over_at, c.over_at);
  }
}

// With ends_one_shots (salon-run's): a one-shot ends as in the window, at
// once without its file and after its length with one; a pause holds what is
// left of it, and the all-effects calls list only what was playing.
TEST_F(AudioTest, OneShotsEndAtOnceWithoutTheirFileAndAfterTheirLengthWithIt) {
  TempAssets assets("one_shots");
  assets.write_wav("tone.wav", 1.0);
  a.set_ends_one_shots(true);
  const int missing = audio().play_effect("no_such.mp3");
  const int tone = audio().play_effect("tone.wav");
  const int loop = audio().play_effect("no_such_loop.mp3", true);
  EXPECT_EQ(state(missing), State::finished);
  EXPECT_EQ(a.audible_effects(), (std::vector<int>{tone, loop}));

  h.advance(0.5);
  audio().pause_all_effects();
  EXPECT_EQ(a.calls().back().ids, (std::vector<int>{tone, loop}));
  h.advance(2);  // paused: its half second left stays
  audio().resume_all_effects();
  EXPECT_EQ(a.calls().back().ids, (std::vector<int>{tone, loop}));
  h.advance(0.4);
  EXPECT_EQ(state(tone), State::playing);
  h.advance(0.2);
  EXPECT_EQ(state(tone), State::finished);
  audio().pause_all_effects();
  EXPECT_EQ(a.calls().back().ids, std::vector<int>{loop});
  audio().stop_effect(tone);  // over already: nothing to stop
  EXPECT_EQ(state(tone), State::finished);
  audio().stop_all_effects();
  EXPECT_EQ(a.calls().back().ids, std::vector<int>{loop});
}

// salon-run's long runs: without its call history the audio keeps no record
// of what has ended, so a run of many sounds stays flat, and the ids it
// still holds (a loop, a one-shot paused by id, one playing) act and are
// listed as ever. An ended id can still be passed: it does nothing.
TEST_F(AudioTest, WithoutItsHistoryTheAudioKeepsOnlyWhatHasNotEnded) {
  TempAssets assets("forgets");
  assets.write_wav("tone.wav", 1.0);
  a.set_ends_one_shots(true);
  a.set_keeps_calls(false);
  std::vector<RecordingAudio::Call> calls;
  a.set_observer([&](const RecordingAudio::Call& c) { calls.push_back(c); });

  const int over = audio().play_effect("tone.wav");
  h.advance(1.5);
  const int loop = audio().play_effect("towel.mp3", true);
  const int held = audio().play_effect("tone.wav");
  audio().pause_effect(held);
  std::vector<int> ended{over};
  for (int i = 0; i < 2000; ++i) {
    ended.push_back(audio().play_effect("button_touch.mp3"));  // no file: over at once
    ended.push_back(audio().play_effect("spray.mp3", true));
    audio().stop_effect(ended.back());
  }
  const int playing = audio().play_effect("tone.wav");

  std::vector<int> kept;
  for (int id = 1; id <= playing; ++id)
    if (a.effect(id)) kept.push_back(id);
  EXPECT_EQ(kept, (std::vector<int>{loop, held, playing}));

  for (int id : {ended.front(), ended[1], ended.back()}) {
    audio().pause_effect(id);
    audio().resume_effect(id);
    audio().stop_effect(id);
    EXPECT_EQ(calls.back().method, "stop_effect");
    EXPECT_EQ(calls.back().id, id);
  }
  audio().pause_all_effects();
  EXPECT_EQ(calls.back().ids, (std::vector<int>{loop, playing}));
  audio().resume_all_effects();
  EXPECT_EQ(calls.back().ids, (std::vector<int>{loop, playing}));
  audio().resume_effect(held);
  audio().pause_effect(loop);
  EXPECT_EQ(a.audible_effects(), (std::vector<int>{held, playing}));
  audio().stop_all_effects();
  EXPECT_EQ(calls.back().ids, (std::vector<int>{loop, held, playing}));
  EXPECT_EQ(a.effect(loop), nullptr) << "stopped, so over";
  EXPECT_TRUE(a.calls().empty());
}

// Without it (the default for screen tests), one-shots play until stopped.
TEST_F(AudioTest, OneShotsPlayUntilStoppedByDefault) {
  const int id = audio().play_effect("no_such.mp3");
  h.advance(60);
  EXPECT_EQ(state(id), State::playing);
  audio().pause_all_effects();
  EXPECT_EQ(a.calls().back().ids, std::vector<int>{id});
}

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
