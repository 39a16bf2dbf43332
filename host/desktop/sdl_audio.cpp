#include "host/desktop/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/log.h"

namespace desktop {
namespace {

constexpr const char* kTag = "audio";
constexpr int kChannels = 32;

int mixer_volume(float v) {
  if (!(v >= 0)) return 0;
  return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

float clamp01(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }

void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// libasound prints lines of its own when a machine has no sound card, before
// SDL can say anything. SDL loads it at run time, so reach it the same way;
// its handle stays open so the handler stays valid.
void quiet_alsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* lib = dlopen("libasound.so.2", RTLD_LAZY);
  if (!lib) return;
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) {
    set(ignore_alsa_error);
  }
}

bool open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

SdlMixerAudio::SdlMixerAudio() {
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  quiet_alsa();
  open_ = open_device();
  if (!open_) {
    // NOTE: a driver list such as "alsa,dummy" does not fall back by itself;
    // only a second start on the dummy driver does.
    const std::string reason = SDL_GetError();
    // Overrides SDL_AUDIODRIVER too, which would otherwise win over a hint.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = open_device();
    engine::log_warning(kTag, "no sound device (" + reason + "): " +
                                  (open_ ? "playing silently on the dummy driver"
                                         : "sound is off"));
  }
  if (open_) {
    channels_ = Mix_AllocateChannels(kChannels);
    channel_owner_.assign(static_cast<size_t>(channels_), 0);
    // One stop_all's worth: at most every channel at once.
    stopped_.assign(static_cast<size_t>(channels_), 0);
  }
}

SdlMixerAudio::~SdlMixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
}

// ---- music ------------------------------------------------------------------

void SdlMixerAudio::play_music(const std::string& file, bool loop) {
  if (open_) Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  // A missing file plays as silence: the music counts as playing all the
  // same, so the game does not keep restarting it.
  music_state_ = MusicState::playing;
  if (!open_ || !engine::Assets::instance().has_sound(file)) return;
  const std::string path = *engine::Assets::instance().find_file(file);
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    engine::Assets::instance().warn_once("sound:" + file, "cannot play music \"" + file +
                                                              "\" (" + Mix_GetError() + ")");
    return;
  }
  Mix_VolumeMusic(mixer_volume(music_volume_));
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlMixerAudio::stop_music() {
  if (open_) Mix_HaltMusic();
  music_state_ = MusicState::stopped;
}

void SdlMixerAudio::pause_music() {
  if (music_state_ != MusicState::playing) return;
  if (open_) Mix_PauseMusic();
  music_state_ = MusicState::paused;
}

void SdlMixerAudio::resume_music() {
  if (music_state_ != MusicState::paused) return;
  if (open_) Mix_ResumeMusic();
  music_state_ = MusicState::playing;
}

bool SdlMixerAudio::is_music_playing() const {
  if (music_state_ != MusicState::playing) return false;
  // Real music that ran out (not looping) has stopped.
  if (music_ && open_) return Mix_PlayingMusic() != 0;
  return true;
}

void SdlMixerAudio::set_music_volume(float volume) {
  music_volume_ = clamp01(volume);
  if (open_) Mix_VolumeMusic(mixer_volume(music_volume_));
}

// ---- effects ------------------------------------------------------------------

Mix_Chunk* SdlMixerAudio::chunk(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (open_ && engine::Assets::instance().has_sound(file)) {
    const std::string path = *engine::Assets::instance().find_file(file);
    c = Mix_LoadWAV(path.c_str());
    if (!c) {
      engine::Assets::instance().warn_once("sound:" + file, "cannot play sound \"" + file +
                                                                "\" (" + Mix_GetError() + ")");
    }
  }
  chunks_[file] = c;
  return c;
}

void SdlMixerAudio::preload_effect(const std::string& file) { chunk(file); }

void SdlMixerAudio::apply_channel_volume(int channel, float gain) {
  Mix_Volume(channel, mixer_volume(effects_volume_ * clamp01(gain)));
}

bool SdlMixerAudio::plays(int id, const Effect& e) const {
  // A paused channel reports as playing; one that has run out does not.
  return channel_owner_[static_cast<size_t>(e.channel)] == id && Mix_Playing(e.channel);
}

SdlMixerAudio::Effect* SdlMixerAudio::live_effect(int id) {
  auto it = effects_.find(id);
  return it != effects_.end() && plays(id, it->second) ? &it->second : nullptr;
}

void SdlMixerAudio::drop(int id) {
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  int& owner = channel_owner_[static_cast<size_t>(it->second.channel)];
  if (owner == id) owner = 0;
  effects_.erase(it);
  std::erase(paused_by_all_, id);
}

void SdlMixerAudio::forget_finished() {
  std::vector<int> over;
  for (const auto& [id, e] : effects_) {
    if (!plays(id, e)) over.push_back(id);
  }
  for (int id : over) drop(id);
}

int SdlMixerAudio::play_effect(const std::string& file, bool loop, float /*pitch*/, float pan,
                               float gain) {
  // SDL_mixer has no pitch control; every effect of the game plays at 1.
  // The one-shots that ran out go first: nothing can reach them any more.
  forget_finished();
  const int id = ++last_id_;
  Mix_Chunk* c = chunk(file);
  if (!c) return id;
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || channel >= channels_) return id;  // every channel busy
  effects_[id] = Effect{channel, State::playing, gain};
  channel_owner_[static_cast<size_t>(channel)] = id;
  apply_channel_volume(channel, gain);
  const float p = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
  Mix_SetPanning(channel, left, right);
  return id;
}

SdlMixerAudio::State SdlMixerAudio::effect_state(int id) const {
  if (auto it = effects_.find(id); it != effects_.end() && plays(id, it->second)) {
    return it->second.state;
  }
  if (id > 0 && std::find(stopped_.begin(), stopped_.end(), id) != stopped_.end()) {
    return State::stopped;
  }
  return State::finished;
}

void SdlMixerAudio::pause_effect(int id) {
  Effect* e = live_effect(id);
  if (!e || e->state != State::playing) return;
  Mix_Pause(e->channel);
  e->state = State::paused;
}

void SdlMixerAudio::resume_effect(int id) {
  Effect* e = live_effect(id);
  if (!e || e->state != State::paused) return;
  Mix_Resume(e->channel);
  e->state = State::playing;
  std::erase(paused_by_all_, id);
}

void SdlMixerAudio::stop_effect(int id) {
  if (const Effect* e = live_effect(id)) {
    Mix_HaltChannel(e->channel);
    stopped_[next_stopped_] = id;
    next_stopped_ = (next_stopped_ + 1) % stopped_.size();
  }
  drop(id);  // a one-shot that ran out ends here too, as finished
}

void SdlMixerAudio::pause_all_effects() {
  for (auto& [id, e] : effects_) {
    if (e.state != State::playing || !plays(id, e)) continue;
    Mix_Pause(e.channel);
    e.state = State::paused;
    paused_by_all_.push_back(id);
  }
}

void SdlMixerAudio::resume_all_effects() {
  // Exactly what pause_all paused: an effect paused by id stays paused.
  const std::vector<int> ids = std::move(paused_by_all_);
  paused_by_all_.clear();
  for (int id : ids) resume_effect(id);
}

void SdlMixerAudio::stop_all_effects() {
  while (!effects_.empty()) stop_effect(effects_.begin()->first);
  paused_by_all_.clear();
}

void SdlMixerAudio::set_effects_volume(float volume) {
  effects_volume_ = clamp01(volume);
  for (int ch = 0; ch < channels_; ++ch) {
    auto it = effects_.find(channel_owner_[static_cast<size_t>(ch)]);
    apply_channel_volume(ch, it != effects_.end() ? it->second.gain : 1.0f);
  }
}

}  // namespace desktop
