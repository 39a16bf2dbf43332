// Particle systems and their definition files. Headless a system keeps only
// its emitter clock (whether it emits, whether it has finished), in whole stage
// ticks; simulating and drawing the particles is the desktop host's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

// Emitter settings read from an XML property-list file.
struct ParticleDefinition {
  int max_particles = 100;
  float duration = -1;  // seconds; -1 endless
  float lifespan = 1, lifespan_variance = 0;
  float angle = 90, angle_variance = 0;
  float speed = 100, speed_variance = 0;
  float gravity_x = 0, gravity_y = 0;
  float source_variance_x = 0, source_variance_y = 0;
  float start_size = 16, start_size_variance = 0, finish_size = 0;
  Color4 start_color{255, 255, 255, 255}, finish_color{255, 255, 255, 0};
  float emission_rate = 0;  // particles per second; 0 = max / lifespan
  std::string texture;      // "textureFileName"
};

// Loads a definition; a missing or broken file gives the default emitter and
// one warning naming it.
ParticleDefinition load_particle_definition(const std::string& file);

class ParticleSystem : public Node {
 public:
  enum class PositionType { free, relative, grouped };
  explicit ParticleSystem(std::string definition_file);
  ~ParticleSystem() override;
  static std::unique_ptr<ParticleSystem> create(std::string definition_file) {
    return std::make_unique<ParticleSystem>(std::move(definition_file));
  }
  std::string_view kind() const override { return "particles"; }
  const std::string& file() const { return file_; }
  const ParticleDefinition& definition() const { return def_; }
  Vec2 position_variance() const { return pos_var_; }
  void set_position_variance(Vec2 v) { pos_var_ = v; }
  // Seconds; -1 endless. Judged against the emission time already counted.
  float duration() const { return duration_; }
  void set_duration(float seconds);
  PositionType position_type() const { return position_type_; }
  void set_position_type(PositionType t) { position_type_ = t; }
  bool auto_remove() const { return auto_remove_; }
  void set_auto_remove(bool r) { auto_remove_ = r; }
  // Starts emitting again from time 0.
  void reset_system();
  // Stops emitting now; live particles die out.
  void stop_system();
  bool is_emitting() const;
  // Emission over and the longest particle life has passed.
  bool is_finished() const;
  double elapsed_seconds() const;

  // Stage hook: advance by one unpaused frame of `ticks` stage ticks.
  void step(int64_t ticks);
  void on_enter() override;
  void on_exit() override;

 private:
  std::string file_;
  ParticleDefinition def_;
  Vec2 pos_var_;
  float duration_;
  PositionType position_type_ = PositionType::free;
  bool auto_remove_ = false;
  bool stopped_ = false;
  // Clocks in whole stage ticks, like actions and timers.
  int64_t duration_ticks_;
  int64_t longest_life_ticks_;
  int64_t elapsed_ticks_ = 0;
  int64_t since_emission_end_ticks_ = -1;  // -1 while emitting
  bool registered_ = false;
};

}  // namespace engine
