// The SDL_mixer audio backend: one music stream and effects on mixer
// channels, with the engine's id rules.
//
// Ids start at 1 and are never reused. An effect that finds every channel
// busy, or whose file is missing or unreadable, still gets an id; it is
// silent and counts as finished. Only effects playing or paused keep a
// record, so a long session does not grow; an ended id is ignored as an
// unknown one is. With no sound device the mixer is opened again on SDL's
// "dummy" driver (silent, real time); if even that fails the backend keeps
// its bookkeeping and plays nothing. Each of these is said once on the log.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class SdlMixerAudio : public engine::Audio {
 public:
  enum class State { playing, paused, stopped, finished };

  SdlMixerAudio();
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void play_music(const std::string& file, bool loop) override;
  void stop_music() override;
  void pause_music() override;
  void resume_music() override;
  bool is_music_playing() const override;
  void set_music_volume(float volume) override;
  float music_volume() const override { return music_volume_; }

  void preload_effect(const std::string& file) override;
  int play_effect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void pause_effect(int id) override;
  void resume_effect(int id) override;
  void stop_effect(int id) override;
  void pause_all_effects() override;
  void resume_all_effects() override;
  void stop_all_effects() override;
  void set_effects_volume(float volume) override;
  float effects_volume() const override { return effects_volume_; }

  // The state of an effect id now: stopped for the last channel_count() ids
  // stopped (all that one stop_all can stop), finished for any other that
  // has ended and for unknown ids.
  State effect_state(int id) const;
  // False when not even the dummy driver opened: everything is silent.
  bool has_mixer() const { return open_; }
  // Mixer channels (effects beyond these at once get silent ids).
  int channel_count() const { return channels_; }
  // Effect records held now: those playing or paused, and any one-shot that
  // has run out since the last play_effect.
  size_t kept_effects() const { return effects_.size(); }

 private:
  struct Effect {
    int channel = 0;
    State state = State::playing;  // or paused
    float gain = 1;
  };
  Mix_Chunk* chunk(const std::string& file);
  // Whether the effect's channel still plays it (or holds it paused).
  bool plays(int id, const Effect& e) const;
  // The effect's record if it plays, else null.
  Effect* live_effect(int id);
  // Forgets an effect that has ended, freeing its channel's bookkeeping.
  void drop(int id);
  // Forgets the one-shots that have run out.
  void forget_finished();
  void apply_channel_volume(int channel, float gain);

  bool open_ = false;
  int channels_ = 0;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable
  int last_id_ = 0;
  // By id, so the all-effects calls go in the order the effects started.
  std::map<int, Effect> effects_;
  std::vector<int> channel_owner_;  // effect id per channel, 0 none
  std::vector<int> paused_by_all_;
  std::vector<int> stopped_;  // the last channel_count() ids stopped, a ring
  size_t next_stopped_ = 0;
  Mix_Music* music_ = nullptr;
  enum class MusicState { stopped, playing, paused } music_state_ = MusicState::stopped;
  float music_volume_ = 1, effects_volume_ = 1;
};

}  // namespace desktop
