#include "engine/stage.h"

#include <algorithm>
#include <cassert>

#include "engine/internal/action_manager.h"
#include "engine/internal/event_dispatcher.h"
#include "engine/internal/scheduler.h"
#include "engine/log.h"
#include "engine/particles.h"

namespace engine {
namespace {
Stage* g_current_stage = nullptr;

void walk(Node* n, const std::function<void(Node*)>& fn) {
  fn(n);
  for (Node* c : n->children()) walk(c, fn);
}

// Tree order, each node with its global z (read once, while the node is at hand).
void collect_tree_order(Node* n, bool include_hidden, std::vector<std::pair<float, Node*>>& out) {
  if (!include_hidden && !n->is_visible()) return;
  const auto& kids = n->children();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->local_z() < 0; ++i) collect_tree_order(kids[i], include_hidden, out);
  out.emplace_back(n->global_z(), n);
  for (; i < kids.size(); ++i) collect_tree_order(kids[i], include_hidden, out);
}
}  // namespace

Stage::Stage(Size frame_size)
    : frame_size_(frame_size),
      window_size_(frame_size),
      actions_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      events_(std::make_unique<EventDispatcher>()) {
  previous_current_ = g_current_stage;
  g_current_stage = this;
}

Stage::~Stage() {
  // Scenes go while the services they unregister from still exist.
  if (fade_.incoming) exit_scene(fade_.incoming.get());
  if (running_) exit_scene(running_.get());
  if (pending_) forget_subtree(pending_.get());
  fade_.incoming.reset();
  running_.reset();
  pending_.reset();
  graveyard_.clear();
  particles_.clear();
  events_.reset();
  scheduler_.reset();
  actions_.reset();
  g_current_stage = previous_current_;
}

Stage& Stage::current() {
  assert(g_current_stage && "no stage");
  return *g_current_stage;
}
bool Stage::has_current() { return g_current_stage != nullptr; }

void Stage::set_design_resolution(Size design_size) { window_size_ = design_size; }

Vec2 Stage::view_to_world(Vec2 px) const {
  return {px.x / scale_x(), (frame_size_.height - px.y) / scale_y()};
}
Vec2 Stage::world_to_view(Vec2 w) const {
  return {w.x * scale_x(), frame_size_.height - w.y * scale_y()};
}

// ---- scenes -----------------------------------------------------------------

void Stage::run_with_scene(std::unique_ptr<Scene> scene) {
  if (!scene) {
    log_warning("stage", "run_with_scene: no scene given; nothing runs");
    return;
  }
  if (running_ || fade_.active) {
    replace_scene(std::move(scene));
    return;
  }
  running_ = std::move(scene);
  enter_scene(running_.get());
}

void Stage::replace_scene(std::unique_ptr<Scene> scene) {
  // No scene is no request: the running screen, or one already asked for,
  // stays the one that shows.
  if (!scene) {
    log_warning("stage", "replace_scene: no scene given; request ignored");
    return;
  }
  if (fade_.active) {
    log_debug("stage", "scene change ignored: a fade is running");
    forget_subtree(scene.get());
    return;
  }
  if (pending_) forget_subtree(pending_.get());  // the losing request never runs
  pending_ = std::move(scene);
  pending_fade_ = false;
}

void Stage::replace_scene_with_fade(float seconds, std::unique_ptr<Scene> scene) {
  // Only a request that was taken fades: an ignored one must not turn an
  // earlier plain request into a fade.
  const Scene* requested = scene.get();
  replace_scene(std::move(scene));
  if (requested && pending_.get() == requested) {
    pending_fade_ = true;
    pending_fade_seconds_ = seconds;
  }
}

bool Stage::is_replacement_pending() const { return pending_ != nullptr || fade_.active; }

float Stage::fade_veil() const {
  if (!fade_.active || fade_.duration_ticks <= 0) return 0;
  const double half = fade_.duration_ticks / 2.0;
  const double e = static_cast<double>(fade_.elapsed_ticks);
  return static_cast<float>(e < half ? e / half : std::max(0.0, 1.0 - (e - half) / half));
}

Scene* Stage::drawn_scene() const {
  if (fade_.active && fade_.elapsed_ticks * 2 >= fade_.duration_ticks) return fade_.incoming.get();
  return running_.get();
}

void Stage::enter_scene(Scene* scene) { scene->set_running_recursive(true); }

void Stage::exit_scene(Scene* scene) {
  forget_subtree(scene);
  scene->set_running_recursive(false);
}

void Stage::destroy_scene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  exit_scene(scene.get());
  // Destroy at the end of the frame like any removed node: a handler of the
  // old scene may still be on the call stack.
  graveyard_.push_back(std::move(scene));
}

void Stage::apply_pending_scene() {
  if (!pending_) return;
  if (pending_fade_ && running_ && pending_fade_seconds_ > 0) {
    fade_.active = true;
    fade_.duration_ticks = seconds_to_ticks(pending_fade_seconds_);
    fade_.elapsed_ticks = 0;
    fade_.incoming = std::move(pending_);
    enter_scene(fade_.incoming.get());
    return;
  }
  destroy_scene(std::move(running_));
  running_ = std::move(pending_);
  enter_scene(running_.get());
}

// ---- frame ----------------------------------------------------------------------

void Stage::step_frame() {
  if (!animating_) return;
  ++frame_count_;
  apply_pending_scene();
  if (!paused_) {
    now_ticks_ += frame_ticks_;
    actions_->update(frame_ticks_);
    // Systems that arrive during the pass start next frame.
    stepping_particles_ = true;
    const size_t count = particles_.size();
    for (size_t i = 0; i < count; ++i)
      if (!particles_[i].removed) particles_[i].system->step(frame_ticks_);
    stepping_particles_ = false;
    std::erase_if(particles_, [](const ParticleEntry& e) { return e.removed; });
    scheduler_->update(now_ticks_);
    if (fade_.active) {
      fade_.elapsed_ticks += frame_ticks_;
      if (fade_.elapsed_ticks >= fade_.duration_ticks) {
        fade_.active = false;
        destroy_scene(std::move(running_));
        running_ = std::move(fade_.incoming);
      }
    }
  }
  graveyard_.clear();
  if (after_frame_) after_frame_();
}

// ---- input ------------------------------------------------------------------------

void Stage::touch_in_world(TouchPhase phase, int id, Vec2 world) {
  events_->dispatch_touch(phase, id, world);
}

void Stage::key_released(int key_code) { events_->dispatch_key(key_code); }

// ---- walking ------------------------------------------------------------------------

std::vector<Node*> Stage::draw_order(Node* root, bool include_hidden) {
  std::vector<Node*> out;
  if (!root) return out;
  // Kept between calls: the host walks a whole screen every frame, and a
  // fresh list of that size costs more in allocation than the walk itself.
  thread_local std::vector<std::pair<float, Node*>> keyed;
  keyed.clear();
  collect_tree_order(root, include_hidden, keyed);
  out.reserve(keyed.size());
  // Stable by global z. Screens use a handful of values (most none), so
  // deal the nodes out per value, lowest first, in tree order; many values
  // (or a NaN, which orders like none) go through a stable sort.
  constexpr size_t kFewValues = 8;
  std::vector<float> values;
  for (const auto& [z, n] : keyed) {
    if (z != z) {
      values.assign(kFewValues + 1, 0);
      break;
    }
    if (std::find(values.begin(), values.end(), z) != values.end()) continue;
    values.push_back(z);
    if (values.size() > kFewValues) break;
  }
  if (values.size() <= kFewValues) {
    std::sort(values.begin(), values.end());
    for (const float value : values) {
      for (const auto& [z, n] : keyed)
        if (z == value) out.push_back(n);
    }
    return out;
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [z, n] : keyed) out.push_back(n);
  return out;
}

// ---- services -------------------------------------------------------------------------

void Stage::add_particle_system(ParticleSystem* system) {
  const bool known = std::any_of(particles_.begin(), particles_.end(), [system](const ParticleEntry& e) {
    return e.system == system && !e.removed;
  });
  if (!known) particles_.push_back({system, false});
}

void Stage::remove_particle_system(ParticleSystem* system) {
  for (ParticleEntry& e : particles_)
    if (e.system == system) e.removed = true;
  if (!stepping_particles_)
    std::erase_if(particles_, [](const ParticleEntry& e) { return e.removed; });
}

void Stage::defer_destroy(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }

void Stage::forget_subtree(Node* root) {
  if (!root) return;
  walk(root, [this](Node* n) {
    if (actions_) actions_->remove_all(n);
    if (scheduler_) scheduler_->unschedule_all(n);
    if (events_) events_->remove_listeners(n);
  });
}

}  // namespace engine
