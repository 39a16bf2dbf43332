// The audio interface's current backend and the recording backend.
#include "engine/audio.h"

#include <algorithm>
#include <utility>

#include "engine/stage.h"

namespace engine {
namespace {

std::unique_ptr<Audio>& current_slot() {
  static std::unique_ptr<Audio> slot;
  return slot;
}

float clamp_volume(float v) {
  // NaN reads as silence rather than poisoning the mixer.
  if (!(v >= 0)) return 0;
  return std::min(v, 1.0f);
}

}  // namespace

Audio& Audio::current() {
  auto& slot = current_slot();
  if (!slot) slot = std::make_unique<RecordingAudio>();
  return *slot;
}

void Audio::set_current(std::unique_ptr<Audio> audio) { current_slot() = std::move(audio); }

// ---- recording backend -----------------------------------------------------

void RecordingAudio::log(std::string method, std::string file, int id, bool loop,
                         std::vector<int> ids) {
  const double seconds = Stage::has_current() ? Stage::current().now_seconds() : 0.0;
  Call call{seconds, std::move(method), std::move(file), id, loop, std::move(ids)};
  if (keeps_calls_) calls_.push_back(call);
  if (observer_) observer_(call);
}

void RecordingAudio::play_music(const std::string& file, bool loop) {
  log("play_music", file, 0, loop);
  music_file_ = file;
  music_loop_ = loop;
  music_state_ = State::playing;
}

void RecordingAudio::stop_music() {
  log("stop_music");
  music_state_ = State::stopped;
}

void RecordingAudio::pause_music() {
  log("pause_music");
  if (music_state_ == State::playing) music_state_ = State::paused;
}

void RecordingAudio::resume_music() {
  log("resume_music");
  if (music_state_ == State::paused) music_state_ = State::playing;
}

bool RecordingAudio::is_music_playing() const { return music_state_ == State::playing; }

void RecordingAudio::set_music_volume(float volume) {
  music_volume_ = clamp_volume(volume);
  log("set_music_volume");
}

void RecordingAudio::preload_effect(const std::string& file) {
  log("preload_effect", file);
  if (std::find(preloaded_.begin(), preloaded_.end(), file) == preloaded_.end()) {
    preloaded_.push_back(file);
  }
}

int RecordingAudio::play_effect(const std::string& file, bool loop, float, float, float) {
  effects_.push_back(Effect{file, loop, State::playing});
  const int id = static_cast<int>(effects_.size());
  log("play_effect", file, id, loop);
  return id;
}

void RecordingAudio::pause_effect(int id) {
  log("pause_effect", {}, id);
  if (id < 1 || id > static_cast<int>(effects_.size())) return;
  Effect& e = effects_[id - 1];
  if (e.state == State::playing) e.state = State::paused;
}

void RecordingAudio::resume_effect(int id) {
  log("resume_effect", {}, id);
  if (id < 1 || id > static_cast<int>(effects_.size())) return;
  Effect& e = effects_[id - 1];
  if (e.state != State::paused) return;
  e.state = State::playing;
  std::erase(paused_by_all_, id);
}

void RecordingAudio::stop_effect(int id) {
  log("stop_effect", {}, id);
  if (id < 1 || id > static_cast<int>(effects_.size())) return;
  Effect& e = effects_[id - 1];
  if (e.state != State::playing && e.state != State::paused) return;
  e.state = State::stopped;
  std::erase(paused_by_all_, id);
}

void RecordingAudio::pause_all_effects() {
  std::vector<int> changed;
  for (size_t i = 0; i < effects_.size(); ++i) {
    if (effects_[i].state != State::playing) continue;
    effects_[i].state = State::paused;
    changed.push_back(static_cast<int>(i + 1));
  }
  paused_by_all_.insert(paused_by_all_.end(), changed.begin(), changed.end());
  log("pause_all_effects", {}, 0, false, std::move(changed));
}

void RecordingAudio::resume_all_effects() {
  std::vector<int> changed;
  // Only what pause_all paused: an effect paused by id stays paused.
  for (int id : paused_by_all_) {
    Effect& e = effects_[id - 1];
    if (e.state != State::paused) continue;
    e.state = State::playing;
    changed.push_back(id);
  }
  paused_by_all_.clear();
  log("resume_all_effects", {}, 0, false, std::move(changed));
}

void RecordingAudio::stop_all_effects() {
  std::vector<int> changed;
  for (size_t i = 0; i < effects_.size(); ++i) {
    Effect& e = effects_[i];
    if (e.state != State::playing && e.state != State::paused) continue;
    e.state = State::stopped;
    changed.push_back(static_cast<int>(i + 1));
  }
  paused_by_all_.clear();
  log("stop_all_effects", {}, 0, false, std::move(changed));
}

void RecordingAudio::set_effects_volume(float volume) {
  effects_volume_ = clamp_volume(volume);
  log("set_effects_volume");
}

std::vector<std::string> RecordingAudio::played_effects() const {
  std::vector<std::string> files;
  for (const Call& c : calls_) {
    if (c.method == "play_effect") files.push_back(c.file);
  }
  return files;
}

const RecordingAudio::Effect* RecordingAudio::effect(int id) const {
  if (id < 1 || id > static_cast<int>(effects_.size())) return nullptr;
  return &effects_[id - 1];
}

std::vector<int> RecordingAudio::audible_effects() const {
  std::vector<int> ids;
  for (size_t i = 0; i < effects_.size(); ++i) {
    if (effects_[i].state == State::playing) ids.push_back(static_cast<int>(i + 1));
  }
  return ids;
}

}  // namespace engine
