// Particle systems: the definition loader and the headless emitter clock.
//
// Headless, a system tracks only whether it emits and whether it has
// finished; the desktop host simulates and draws the particles themselves.
// Its clock is kept in whole stage ticks so that a 1 s burst ends exactly
// on the frame that completes 1 s.
#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/leaf.h"
#include "engine/stage.h"

namespace engine {
namespace {

constexpr const char* kDefaultDefinition = "default.plist";
constexpr std::streamoff kMaxDefinitionBytes = 4 << 20;

struct PlistRoot {
  plist_t node = nullptr;
  ~PlistRoot() {
    if (node) plist_free(node);
  }
};

// A numeric key read leniently: <integer>, <real>, <true/>/<false/> or a
// string holding a number. Absent or unreadable keys give nothing.
std::optional<double> number(plist_t dict, const char* key) {
  plist_t item = plist_dict_get_item(dict, key);
  if (!item) return std::nullopt;
  switch (plist_get_node_type(item)) {
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(item, &v);
      // Stored unsigned: negative integers come back two's-complement.
      return static_cast<double>(static_cast<int64_t>(v));
    }
    case PLIST_REAL: {
      double v = 0;
      plist_get_real_val(item, &v);
      if (!std::isfinite(v)) return std::nullopt;
      return v;
    }
    case PLIST_BOOLEAN: {
      uint8_t v = 0;
      plist_get_bool_val(item, &v);
      return v ? 1.0 : 0.0;
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(item, &text);
      if (!text) return std::nullopt;
      char* end = nullptr;
      const double v = std::strtod(text, &end);
      const bool ok = end != text && *end == '\0' && std::isfinite(v);
      std::free(text);
      if (!ok) return std::nullopt;
      return v;
    }
    default:
      return std::nullopt;
  }
}

void read(plist_t dict, const char* key, float& out) {
  if (auto v = number(dict, key)) out = static_cast<float>(*v);
}

void read_channel(plist_t dict, const char* key, uint8_t& out) {
  if (auto v = number(dict, key)) {
    out = static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, *v)) * 255));
  }
}

void read_color(plist_t dict, const char* prefix, Color4& out) {
  const std::string p = prefix;
  read_channel(dict, (p + "Red").c_str(), out.r);
  read_channel(dict, (p + "Green").c_str(), out.g);
  read_channel(dict, (p + "Blue").c_str(), out.b);
  read_channel(dict, (p + "Alpha").c_str(), out.a);
}

// Parses a definition file; nothing when it cannot be read or is not a
// property-list dictionary.
std::optional<ParticleDefinition> parse_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxDefinitionBytes) return std::nullopt;
  in.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) return std::nullopt;

  PlistRoot root;
  // NOTE: this libplist returns nothing from the parser; failure shows only
  // as a null root.
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root.node);
  if (!root.node || plist_get_node_type(root.node) != PLIST_DICT) return std::nullopt;
  plist_t d = root.node;

  ParticleDefinition def;
  if (auto v = number(d, "maxParticles")) {
    def.max_particles = static_cast<int>(std::fmax(0.0, std::fmin(*v, 1e6)));
  }
  read(d, "duration", def.duration);
  read(d, "particleLifespan", def.lifespan);
  read(d, "particleLifespanVariance", def.lifespan_variance);
  read(d, "angle", def.angle);
  read(d, "angleVariance", def.angle_variance);
  read(d, "speed", def.speed);
  read(d, "speedVariance", def.speed_variance);
  read(d, "gravityx", def.gravity_x);
  read(d, "gravityy", def.gravity_y);
  read(d, "sourcePositionVariancex", def.source_variance_x);
  read(d, "sourcePositionVariancey", def.source_variance_y);
  read(d, "startParticleSize", def.start_size);
  read(d, "startParticleSizeVariance", def.start_size_variance);
  read(d, "finishParticleSize", def.finish_size);
  read(d, "emissionRate", def.emission_rate);
  read_color(d, "startColor", def.start_color);
  read_color(d, "finishColor", def.finish_color);
  if (plist_t t = plist_dict_get_item(d, "textureFileName");
      t && plist_get_node_type(t) == PLIST_STRING) {
    char* text = nullptr;
    plist_get_string_val(t, &text);
    if (text) {
      def.texture = text;
      std::free(text);
    }
  }
  // A negative life would make "finished" come before the emission ends.
  def.lifespan = std::fmax(0.0f, def.lifespan);
  def.lifespan_variance = std::fmax(0.0f, def.lifespan_variance);
  return def;
}

ParticleDefinition default_definition() {
  if (auto path = Assets::instance().find_file(kDefaultDefinition)) {
    if (auto def = parse_file(*path)) return *def;
  }
  return ParticleDefinition{};
}

int64_t to_ticks(double seconds) { return seconds_to_ticks(seconds); }

}  // namespace

ParticleDefinition load_particle_definition(const std::string& file) {
  Assets& assets = Assets::instance();
  if (!assets.has_file_or_warn(file, "particle definition")) return default_definition();
  const std::string path = *assets.find_file(file);
  if (auto def = parse_file(path)) return *def;
  assets.warn_once("particle definition:" + file,
                   "broken particle definition \"" + file + "\": using the default emitter");
  return default_definition();
}

// ---- ParticleSystem -----------------------------------------------------------

ParticleSystem::ParticleSystem(std::string definition_file)
    : file_(std::move(definition_file)), def_(load_particle_definition(file_)) {
  set_anchor({0.5f, 0.5f});
  pos_var_ = {def_.source_variance_x, def_.source_variance_y};
  set_duration(def_.duration);
  longest_life_ticks_ = to_ticks(static_cast<double>(def_.lifespan) + def_.lifespan_variance);
}

ParticleSystem::~ParticleSystem() {
  if (registered_ && Stage::has_current()) Stage::current().remove_particle_system(this);
}

void ParticleSystem::on_enter() {
  Node::on_enter();
  if (!registered_ && Stage::has_current()) {
    Stage::current().add_particle_system(this);
    registered_ = true;
  }
}

void ParticleSystem::on_exit() {
  if (registered_ && Stage::has_current()) Stage::current().remove_particle_system(this);
  registered_ = false;
  Node::on_exit();
}

void ParticleSystem::set_duration(float seconds) {
  duration_ = seconds;
  duration_ticks_ = to_ticks(seconds);
}

double ParticleSystem::elapsed_seconds() const { return ticks_to_seconds(elapsed_ticks_); }

void ParticleSystem::reset_system() {
  stopped_ = false;
  elapsed_ticks_ = 0;
  since_emission_end_ticks_ = -1;
}

void ParticleSystem::stop_system() {
  if (is_emitting()) since_emission_end_ticks_ = 0;
  stopped_ = true;
}

bool ParticleSystem::is_emitting() const {
  if (stopped_) return false;
  // Any negative duration is endless; a new duration is judged against the
  // time already counted.
  return duration_ < 0 || elapsed_ticks_ < duration_ticks_;
}

bool ParticleSystem::is_finished() const {
  if (is_emitting() || since_emission_end_ticks_ < 0) return false;
  return since_emission_end_ticks_ >= longest_life_ticks_;
}

void ParticleSystem::step(int64_t dt) {
  const bool emitting_before = is_emitting();
  elapsed_ticks_ += dt;
  if (is_emitting()) {
    since_emission_end_ticks_ = -1;
  } else if (since_emission_end_ticks_ < 0) {
    // Emission ended in this frame: at the duration if the clock crossed
    // it, else (duration lowered since the last frame) at the frame's start.
    since_emission_end_ticks_ = emitting_before ? elapsed_ticks_ - duration_ticks_ : dt;
  } else {
    since_emission_end_ticks_ += dt;
  }
  if (auto_remove_ && !is_removed() && is_finished()) remove_from_parent();
}

}  // namespace engine
