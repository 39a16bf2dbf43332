// The audio interface: one music channel and sound effects by id.
//
// Effect ids are above 0 and never reused, even when every channel is busy.
// Unknown or stopped ids are ignored; pausing a paused id or resuming a
// playing one does nothing. resume_all resumes exactly what pause_all paused.
// Paused music reports not playing; resume after a stop does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;

  // The backend the game talks to (a recording one until a host sets one).
  static Audio& current();
  static void set_current(std::unique_ptr<Audio> audio);

  // ---- music ------------------------------------------------------------
  virtual void play_music(const std::string& file, bool loop) = 0;  // from its start
  virtual void stop_music() = 0;
  virtual void pause_music() = 0;
  virtual void resume_music() = 0;
  virtual bool is_music_playing() const = 0;
  virtual void set_music_volume(float volume) = 0;  // 0..1
  virtual float music_volume() const = 0;

  // ---- effects ----------------------------------------------------------
  virtual void preload_effect(const std::string& file) = 0;
  virtual int play_effect(const std::string& file, bool loop = false, float pitch = 1,
                          float pan = 0, float gain = 1) = 0;
  virtual void pause_effect(int id) = 0;
  virtual void resume_effect(int id) = 0;
  virtual void stop_effect(int id) = 0;
  virtual void pause_all_effects() = 0;
  virtual void resume_all_effects() = 0;
  virtual void stop_all_effects() = 0;  // paused ones too
  virtual void set_effects_volume(float volume) = 0;
  virtual float effects_volume() const = 0;
};

// The recording backend (tests, headless runs): a time-stamped call log and
// the state of every id (without the log, of those not ended yet).
class RecordingAudio : public Audio {
 public:
  enum class State { playing, paused, stopped, finished };
  struct Call {
    double seconds;      // stage time of the call (0 without a stage)
    std::string method;  // "play_music", "play_effect", "pause_effect", ...
    std::string file;    // file, where the call has one
    int id = 0;          // effect id, where the call has one
    bool loop = false;
    std::vector<int> ids;  // pause/resume/stop_all_effects: the effects it changed
  };
  struct Effect {
    std::string file;
    bool loop = false;
    State state = State::playing;
    // With ends_one_shots, in whole ticks so that pauses add no drift: the
    // run time a playing one-shot ends at, or what is left of a paused one.
    int64_t ends_at = 0, ticks_left = 0;
  };

  void play_music(const std::string& file, bool loop) override;
  void stop_music() override;
  void pause_music() override;
  void resume_music() override;
  bool is_music_playing() const override;
  void set_music_volume(float volume) override;
  float music_volume() const override { return music_volume_; }
  void preload_effect(const std::string& file) override;
  int play_effect(const std::string& file, bool loop, float pitch, float pan,
                  float gain) override;
  void pause_effect(int id) override;
  void resume_effect(int id) override;
  void stop_effect(int id) override;
  void pause_all_effects() override;
  void resume_all_effects() override;
  void stop_all_effects() override;
  void set_effects_volume(float volume) override;
  float effects_volume() const override { return effects_volume_; }

  // ---- inspection -------------------------------------------------------
  const std::vector<Call>& calls() const { return calls_; }
  void clear_calls() { calls_.clear(); }
  // Files of play_effect calls in order.
  std::vector<std::string> played_effects() const;
  // The record of effect `id`, or null for an id never given out or, without
  // the call history, one that has ended.
  const Effect* effect(int id) const;
  // Effects playing now (not paused, stopped or finished). One-shot effects
  // count as playing until stopped, unless ends_one_shots is on.
  std::vector<int> audible_effects() const;
  // Whether a one-shot effect finishes as it would in the window (default
  // off): at once when its file is missing or its length unreadable, else
  // after its length (WAV or MP3) of run time, which goes on while the stage
  // is paused and stands still while the effect is. The all-effects calls
  // then list only what was playing, and a long run keeps few live effects.
  void set_ends_one_shots(bool on) { ends_one_shots_ = on; }
  const std::string& music_file() const { return music_file_; }
  bool music_loops() const { return music_loop_; }
  bool is_music_paused() const { return music_state_ == State::paused; }
  const std::vector<std::string>& preloaded() const { return preloaded_; }
  // Called with each call as it is logged (the scenario runner prints them).
  void set_observer(std::function<void(const Call&)> fn) { observer_ = std::move(fn); }
  // Whether calls() keeps each call (default); off, calls go only to the
  // observer and an effect's record goes once it has ended (stopped or
  // finished), so a long run does not grow. An ended id is ignored either
  // way.
  void set_keeps_calls(bool keep);

 private:
  void log(std::string method, std::string file = {}, int id = 0, bool loop = false,
           std::vector<int> ids = {});
  std::vector<Call> calls_;
  bool keeps_calls_ = true;
  // Marks the one-shots whose time is up as finished. Ending is a matter of
  // time, so it happens whenever anyone looks, the const inspectors too.
  void finish_ended() const;
  // Sets an effect that has ended, dropping its record without the history.
  void end(int id, State state) const;
  Effect* live_effect(int id);
  int64_t run_ticks() const;
  int64_t one_shot_ticks(const std::string& file);
  mutable std::map<int, Effect> effects_;  // by id
  mutable std::vector<int> live_;          // ids playing or paused, in order
  int last_id_ = 0;
  bool ends_one_shots_ = false;
  std::map<std::string, int64_t> lengths_;  // of each file played, once read
  std::vector<int> paused_by_all_;
  std::vector<std::string> preloaded_;
  std::string music_file_;
  bool music_loop_ = false;
  State music_state_ = State::stopped;
  float music_volume_ = 1, effects_volume_ = 1;
  std::function<void(const Call&)> observer_;
};

// Seconds of sound in the WAV or MP3 file at `path`; nothing when it is
// neither or cannot be read.
std::optional<double> sound_file_seconds(const std::string& path);

// Shorthand for Audio::current().
inline Audio& audio() { return Audio::current(); }

}  // namespace engine
