// The audio interface's current backend and the recording backend.
#include "engine/audio.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/stage.h"

namespace engine {
namespace {

// A local static is built on first use, so the slot is ready even when another static's
// initializer asks for it.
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

// Creates a recording backend when the slot is empty, on first use or after set_current was given
// null.
Audio& Audio::current() {
  auto& slot = current_slot();
  if (!slot) slot = std::make_unique<RecordingAudio>();
  return *slot;
}

// Destroys the previous backend, so a reference obtained earlier from current() must not be kept
// across this call.
void Audio::set_current(std::unique_ptr<Audio> audio) { current_slot() = std::move(audio); }

// ---- recording backend -----------------------------------------------------

void RecordingAudio::log(std::string method, std::string file, int id, bool loop,
                         std::vector<int> ids) {
  const double seconds = Stage::has_current() ? Stage::current().now_seconds() : 0.0;
  Call call{seconds, std::move(method), std::move(file), id, loop, std::move(ids)};
  if (keeps_calls_) calls_.push_back(call);
  // The observer gets the call even when no history is kept, and after it has been stored when it
  // is.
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
  // Only playing music can be paused, so a pause and resume after stop_music does not start it
  // again.
  if (music_state_ == State::playing) music_state_ = State::paused;
}

void RecordingAudio::resume_music() {
  log("resume_music");
  if (music_state_ == State::paused) music_state_ = State::playing;
}

bool RecordingAudio::is_music_playing() const { return music_state_ == State::playing; }

void RecordingAudio::set_music_volume(float volume) {
  music_volume_ = clamp_volume(volume);
  // Logged after the change, so the clamped volume is already in place when the observer runs.
  log("set_music_volume");
}

void RecordingAudio::preload_effect(const std::string& file) {
  log("preload_effect", file);
  // Every request is logged, but the list holds each file once, in order of first request.
  if (std::find(preloaded_.begin(), preloaded_.end(), file) == preloaded_.end()) {
    preloaded_.push_back(file);
  }
}

void RecordingAudio::set_keeps_calls(bool keep) {
  keeps_calls_ = keep;
  if (keep) return;
  calls_.clear();
  // Ended effects go with the history. Playing and paused ones must stay, because live_ still
  // names them and effects_.at would throw without their entries.
  std::erase_if(effects_, [](const auto& entry) {
    return entry.second.state == State::stopped || entry.second.state == State::finished;
  });
}

// Time comes from the stage's frame count, not a wall clock. Without a stage it stands at 0.
int64_t RecordingAudio::run_ticks() const {
  if (!Stage::has_current()) return 0;
  const Stage& stage = Stage::current();
  return stage.frame_count() * stage.frame_ticks();
}

int64_t RecordingAudio::one_shot_ticks(const std::string& file) {
  if (auto it = lengths_.find(file); it != lengths_.end()) return it->second;
  const std::optional<std::string> path = Assets::instance().find_file(file);
  // No file, or none the window could play: silence, over at once.
  const double seconds = path ? sound_file_seconds(*path).value_or(0) : 0;
  // Caches the length by name, zero included, so a missing or unreadable file is examined only
  // once.
  return lengths_[file] = seconds > 0 ? seconds_to_ticks(seconds) : 0;
}

// Records how an effect ended, or drops its entry when no history is kept. It leaves live_ alone,
// so the caller must take the id out of that list, and no reference to the effect may be used
// afterwards.
void RecordingAudio::end(int id, State state) const {
  // Without the history nothing asks after an ended effect again: its id
  // is ignored as an unknown one is.
  if (keeps_calls_) {
    effects_.at(id).state = state;
  } else {
    effects_.erase(id);
  }
}

// Gives null for unknown, stopped and finished ids alike, which is how the calls by id come to
// ignore them.
RecordingAudio::Effect* RecordingAudio::live_effect(int id) {
  auto it = effects_.find(id);
  if (it == effects_.end()) return nullptr;
  const State state = it->second.state;
  return state == State::playing || state == State::paused ? &it->second : nullptr;
}

// Ends one-shots lazily: no timer does it, so methods that read or change playing effects call
// this first. With ends_one_shots_ off, an effect lasts until it is stopped.
void RecordingAudio::finish_ended() const {
  if (!ends_one_shots_) return;
  const int64_t now = run_ticks();
  std::erase_if(live_, [&](int id) {
    const Effect& e = effects_.at(id);
    // Loops and paused effects do not run out. A 50-tick effect started at tick 100 still plays at
    // 149 and is finished at 150.
    if (e.loop || e.state != State::playing || now < e.ends_at) return false;
    end(id, State::finished);
    return true;
  });
}

// The three trailing floats are ignored. Ids count upwards and are not reused, so an old id cannot
// reach a newer effect.
int RecordingAudio::play_effect(const std::string& file, bool loop, float, float, float) {
  finish_ended();
  const int id = ++last_id_;
  Effect& effect = effects_[id];
  effect.file = file;
  effect.loop = loop;
  bool over = false;
  if (ends_one_shots_ && !loop) {
    const int64_t ticks = one_shot_ticks(file);
    effect.ends_at = run_ticks() + ticks;
    over = ticks <= 0;
  }
  // A one-shot of zero length ends at once and does not enter live_, yet it still gets an id and a
  // log entry. end may erase the entry, so `effect` is not used past this point.
  if (over) {
    end(id, State::finished);
  } else {
    live_.push_back(id);
  }
  log("play_effect", file, id, loop);
  return id;
}

void RecordingAudio::pause_effect(int id) {
  finish_ended();
  // Logged before the state check, so a request that changes nothing is recorded too.
  log("pause_effect", {}, id);
  Effect* e = live_effect(id);
  if (!e || e->state != State::playing) return;
  e->state = State::paused;
  // Keeps the remaining time: an effect due at 150 and paused at 120 has 30 ticks left, and
  // resumed at 500 it is due at 530.
  e->ticks_left = e->ends_at - run_ticks();
}

void RecordingAudio::resume_effect(int id) {
  finish_ended();
  log("resume_effect", {}, id);
  Effect* e = live_effect(id);
  if (!e || e->state != State::paused) return;
  e->state = State::playing;
  e->ends_at = run_ticks() + e->ticks_left;
  // Once resumed by id it no longer belongs to pause_all; otherwise a later pause by id would be
  // undone by resume_all_effects.
  std::erase(paused_by_all_, id);
}

void RecordingAudio::stop_effect(int id) {
  finish_ended();
  log("stop_effect", {}, id);
  if (!live_effect(id)) return;
  // The id leaves both lists before end may erase its entry, so later walks over them find an
  // entry for each id.
  std::erase(live_, id);
  std::erase(paused_by_all_, id);
  end(id, State::stopped);
}

void RecordingAudio::pause_all_effects() {
  finish_ended();
  std::vector<int> changed;
  const int64_t now = run_ticks();
  for (int id : live_) {
    Effect& e = effects_.at(id);
    if (e.state != State::playing) continue;
    e.state = State::paused;
    e.ticks_left = e.ends_at - now;
    changed.push_back(id);
  }
  // Appended, not replaced: if one effect is paused by a first call and another, started later, by
  // a second, resume_all_effects must wake both. This has to come before `changed` is moved into
  // the log.
  paused_by_all_.insert(paused_by_all_.end(), changed.begin(), changed.end());
  log("pause_all_effects", {}, 0, false, std::move(changed));
}

void RecordingAudio::resume_all_effects() {
  finish_ended();
  std::vector<int> changed;
  const int64_t now = run_ticks();
  // Only what pause_all paused: an effect paused by id stays paused.
  for (int id : paused_by_all_) {
    Effect* e = live_effect(id);
    if (!e || e->state != State::paused) continue;
    e->state = State::playing;
    e->ends_at = now + e->ticks_left;
    changed.push_back(id);
  }
  paused_by_all_.clear();
  log("resume_all_effects", {}, 0, false, std::move(changed));
}

void RecordingAudio::stop_all_effects() {
  finish_ended();
  // Takes paused effects as well as playing ones. The clear that follows puts the moved-from
  // vector into a known empty state.
  std::vector<int> changed = std::move(live_);
  live_.clear();
  for (int id : changed) end(id, State::stopped);
  paused_by_all_.clear();
  log("stop_all_effects", {}, 0, false, std::move(changed));
}

void RecordingAudio::set_effects_volume(float volume) {
  effects_volume_ = clamp_volume(volume);
  log("set_effects_volume");
}

// Built from the call history, so repeats are kept in play order and the result is empty when
// calls are not kept.
std::vector<std::string> RecordingAudio::played_effects() const {
  std::vector<std::string> files;
  for (const Call& c : calls_) {
    if (c.method == "play_effect") files.push_back(c.file);
  }
  return files;
}

// Null for an unknown id, and for an ended effect when no history is kept. A later call that ends
// the effect can invalidate the pointer.
const RecordingAudio::Effect* RecordingAudio::effect(int id) const {
  finish_ended();
  auto it = effects_.find(id);
  return it == effects_.end() ? nullptr : &it->second;
}

std::vector<int> RecordingAudio::audible_effects() const {
  finish_ended();
  std::vector<int> ids;
  for (int id : live_)
    if (effects_.at(id).state == State::playing) ids.push_back(id);
  return ids;
}

// ---- sound file lengths --------------------------------------------------------

namespace {

// Takes the last byte first, so 44 AC 00 00 (hex) gives 44100. The cast stops bytes of 0x80 and
// above from being sign-extended. The caller checks the range.
uint32_t little_endian(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// RIFF chunks: the data chunk's bytes over the format's bytes per second.
std::optional<double> wav_seconds(const std::string& b) {
  uint32_t byte_rate = 0;
  // The first 12 bytes are "RIFF", the overall size and "WAVE"; each chunk then has a 4-byte id
  // and a 4-byte size.
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const uint32_t size = little_endian(b, at + 4, 4);
    // The byte rate lies 8 bytes into the chunk's body, after its 8-byte header, hence at + 16.
    if (id == "fmt " && size >= 16 && at + 20 <= b.size()) byte_rate = little_endian(b, at + 16, 4);
    if (id == "data") {
      // The format chunk has to come before the data, or the length is unknown.
      if (byte_rate == 0) return std::nullopt;
      // A data chunk cut short (or sized "to the end" by a streaming writer)
      // plays what is there.
      const size_t bytes = std::min<size_t>(size, b.size() - (at + 8));
      // 176400 bytes at 88200 bytes per second give 2 seconds.
      return static_cast<double>(bytes) / byte_rate;
    }
    at += 8 + size + (size & 1);
  }
  return std::nullopt;
}

// MPEG audio frames one after another (after any ID3v2 tag): the sum of
// their samples over their rates.
std::optional<double> mp3_seconds(const std::string& b) {
  // Indexed by version group, layer and the header's bitrate index. Indexes 0 and 15 are refused
  // below, so the zeros are not used and 15 columns are enough.
  static const int kBitrates[2][3][15] = {
      // MPEG-1: layers I, II, III (kbit/s)
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      // MPEG-2 and 2.5
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3] = {44100, 48000, 32000};
  size_t at = 0;
  if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
    // Tag sizes carry seven bits per byte: 00 00 02 01 is 2 * 128 + 1 = 257. The size leaves out
    // the tag's own 10-byte header, so audio starts at 267.
    const auto syncsafe = [&](size_t i) { return static_cast<size_t>(b[i] & 0x7f); };
    at = 10 + (syncsafe(6) << 21 | syncsafe(7) << 14 | syncsafe(8) << 7 | syncsafe(9));
  }
  double seconds = 0;
  int frames = 0;
  while (at + 4 <= b.size()) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(b[at + i]); };
    // A frame starts with eleven set bits. Anything else, such as a tag at the end, stops the walk
    // and keeps the sum so far.
    if (byte(0) != 0xff || (byte(1) & 0xe0) != 0xe0) break;
    const int version = (byte(1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    // The two layer bits count down: 3 is layer I, 1 is layer III, and the reserved 0 becomes 4,
    // refused below.
    const int layer = 4 - ((byte(1) >> 1) & 3);
    const int bitrate_index = byte(2) >> 4, rate_index = (byte(2) >> 2) & 3;
    if (version == 1 || layer == 4 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3)
      break;
    const bool mpeg1 = version == 3;
    // The table holds MPEG-1 rates; MPEG-2 halves them and 2.5 quarters them, so 44100 becomes
    // 22050 or 11025.
    const int rate = kRates[rate_index] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrate_index] * 1000;
    const int padding = (byte(2) >> 1) & 1;
    const int samples = layer == 1 ? 384 : layer == 3 && !mpeg1 ? 576 : 1152;
    const size_t length = layer == 1 ? static_cast<size_t>((12 * bitrate / rate + padding) * 4)
                                     : static_cast<size_t>(samples / 8 * bitrate / rate + padding);
    if (length < 4) break;
    seconds += static_cast<double>(samples) / rate;
    ++frames;
    at += length;
  }
  // Without a single frame the length is unknown, not zero.
  if (frames == 0) return std::nullopt;
  return seconds;
}

}  // namespace

std::optional<double> sound_file_seconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The content decides, not the file extension; whatever is not RIFF/WAVE is tried as MPEG audio.
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    return wav_seconds(bytes);
  return mp3_seconds(bytes);
}

}  // namespace engine
