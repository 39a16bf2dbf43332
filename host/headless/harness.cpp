/*
 * Builds a headless stage, installs recording audio and a Java double as the current services, and
 * drives the game with simulated frames, touches and keys. Frames go through advance_frames, which
 * looks for a new running scene after each step; launch looks once as well. Input calls do not
 * look, so a scene switched by a touch is recorded at the next frame. Log lines and asset warnings
 * arrive through sinks that capture this object, which is why the destructor takes them down
 * again.
 */
#include "host/headless/harness.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/assets.h"
#include "engine/random.h"

namespace harness {

using engine::Stage;
using engine::TouchPhase;

Harness::Harness(engine::Size frame_size) {
  stage_ = std::make_unique<Stage>(frame_size);
  auto audio = std::make_unique<engine::RecordingAudio>();
  // The audio service takes ownership below; this raw pointer stays usable because the instance
  // remains current until the destructor replaces it. java_ works the same way.
  audio_ = audio.get();
  engine::Audio::set_current(std::move(audio));
  auto java = std::make_unique<engine::JavaDouble>();
  java_ = java.get();
  // The ads layer's usual state: an icon ad is loaded, no banner yet.
  java_->set_answer("isIconLoaded", "YES");
  java_->set_answer("bannerHeight", "0");
  engine::java::set_backend(std::move(java));
  engine::set_log_sink([this](engine::LogLevel level, const std::string& tag,
                              const std::string& text) { write_log({level, tag, text}); });
  auto& assets = engine::Assets::instance();
  // Set before the reload below, so that warnings raised while the tables load are recorded too.
  // Each warning is also written as a log line.
  assets.set_warning_sink([this](const std::string& text) {
    asset_warnings_.push_back(text);
    write_log({engine::LogLevel::warning, "assets", text});
    if (fail_on_asset_warning_) fail_on_asset_warning_(text);
  });
  assets.reset_warnings();
  assets.reload();
  engine::clear_scripted_random();
  // A fixed seed, with leftover scripted values cleared first, makes runs repeatable.
  engine::seed_random(20261227);
}

Harness::~Harness() {
  // Scenes die while the audio and Java doubles they may call still exist.
  stage_.reset();
  // The sinks hold a pointer to this object, so they are emptied before it goes.
  engine::Assets::instance().set_warning_sink({});
  engine::set_log_sink({});
  // Fresh doubles take over from the ones java_ and audio_ point to, so neither pointer may be
  // used from here on.
  engine::java::set_backend(std::make_unique<engine::JavaDouble>());
  engine::Audio::set_current(std::make_unique<engine::RecordingAudio>());
  engine::clear_scripted_random();
}

void Harness::write_log(LogLine line) {
  // The observer comes first, because the next step moves the line away.
  if (log_observer_) log_observer_(line);
  if (keeps_log_) log_.push_back(std::move(line));
}

void Harness::set_log_observer(std::function<void(const LogLine&)> fn) {
  log_observer_ = std::move(fn);
  if (!log_observer_) return;
  // Walks a copy: the observer is already in place and may cause new lines, which would grow log_
  // under the loop.
  for (const LogLine& l : std::vector<LogLine>(log_)) log_observer_(l);
}

// Covers the log and the two call lists; asset warnings and scene changes are kept either way.
void Harness::set_keeps_records(bool keep) {
  keeps_log_ = keep;
  if (!keep) log_.clear();
  audio_->set_keeps_calls(keep);
  java_->set_keeps_calls(keep);
}

void Harness::fail_on_asset_warnings(std::function<void(const std::string&)> fail) {
  fail_on_asset_warning_ = std::move(fail);
  if (!fail_on_asset_warning_) return;
  for (const std::string& w : asset_warnings_) fail_on_asset_warning_(w);
}

void Harness::launch_game() {
  application_main();
  // Without a current application after the entry function, nothing is launched.
  if (engine::Application* app = engine::Application::current()) launch(*app);
}

void Harness::launch(engine::Application& app) {
  app.did_finish_launching();
  // Records the first scene before any frame has run.
  watch_scene();
}

void Harness::advance(double seconds) {
  // The small slack keeps rounding errors from adding a frame. With frames of 1/60 s, 0.05 s gives
  // 3 even if the division lands a hair above 3, while 0.06 s is 3.6 and gives 4.
  const double frames = std::ceil(seconds / stage_->frame_interval() - 1e-6);
  // Converting NaN or a count beyond int to int is undefined.
  if (!(frames > 0)) return;
  advance_frames(static_cast<int>(std::min(frames, static_cast<double>(INT_MAX))));
}

void Harness::advance_frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    stage_->step_frame();
    // Looked at after every frame, so a scene that runs for a single frame is still recorded.
    watch_scene();
  }
}

void Harness::watch_scene() {
  engine::Scene* now = stage_->running_scene();
  // The pointer alone is not enough: a new scene may be allocated at the address of a dead one.
  // The handle covers that case. A moment without a scene changes nothing here.
  if (now && (now != last_scene_ || !last_handle_)) {
    last_scene_ = now;
    last_handle_ = engine::Handle<engine::Scene>(now);
    scene_changes_.push_back(screen_name());
  }
}

// ---- input ------------------------------------------------------------------------

void Harness::touch_down(Vec2 p, int id) { stage_->touch_in_world(TouchPhase::began, id, p); }
void Harness::touch_move(Vec2 p, int id) { stage_->touch_in_world(TouchPhase::moved, id, p); }
void Harness::touch_up(Vec2 p, int id) { stage_->touch_in_world(TouchPhase::ended, id, p); }
void Harness::touch_cancel(Vec2 p, int id) { stage_->touch_in_world(TouchPhase::cancelled, id, p); }

// No frame runs between down and up, so both happen at the same simulated time.
void Harness::tap(Vec2 p, int id) {
  touch_down(p, id);
  touch_up(p, id);
}

void Harness::drag(Vec2 from, Vec2 to, int moves, int id) {
  touch_down(from, id);
  for (int i = 1; i <= moves; ++i) {
    // With 4 moves, k is 0.25, 0.5, 0.75 and 1, so the last move lands on `to`. With 0 moves the
    // touch goes straight from down to up.
    const float k = static_cast<float>(i) / static_cast<float>(moves);
    touch_move(from + (to - from) * k, id);
  }
  touch_up(to, id);
}

void Harness::touch_down_view(Vec2 px, int id) { stage_->touch_in_view(TouchPhase::began, id, px); }
void Harness::touch_move_view(Vec2 px, int id) { stage_->touch_in_view(TouchPhase::moved, id, px); }
void Harness::touch_up_view(Vec2 px, int id) { stage_->touch_in_view(TouchPhase::ended, id, px); }
void Harness::touch_cancel_view(Vec2 px, int id) {
  stage_->touch_in_view(TouchPhase::cancelled, id, px);
}
void Harness::tap_view(Vec2 px, int id) { tap(stage_->view_to_world(px), id); }
void Harness::drag_view(Vec2 from_px, Vec2 to_px, int moves, int id) {
  // The view-to-world map is affine: even steps in pixels are even in units.
  drag(stage_->view_to_world(from_px), stage_->view_to_world(to_px), moves, id);
}
void Harness::key(int key_code) { stage_->key_released(key_code); }

// ---- looking -----------------------------------------------------------------------

engine::Layer* Harness::screen() const {
  engine::Scene* s = scene();
  if (!s) return nullptr;
  // Takes the first child that is a Layer, passing over children of other kinds.
  for (Node* c : s->children())
    if (auto* layer = dynamic_cast<engine::Layer*>(c)) return layer;
  return nullptr;
}

std::string Harness::screen_name() const {
  engine::Layer* l = screen();
  return l ? std::string(l->class_name()) : std::string();
}

std::vector<Node*> Harness::nodes() const { return Stage::draw_order(scene(), true); }

// The match is exact and uses describe_picture, so labels with this text and particle systems with
// this file name are found too.
std::vector<Node*> Harness::find_by_picture(const std::string& picture) const {
  std::vector<Node*> out;
  for (Node* n : nodes())
    if (describe_picture(n) == picture) out.push_back(n);
  return out;
}

// First in draw order means drawn beneath any later match.
Node* Harness::first_by_picture(const std::string& picture) const {
  auto all = find_by_picture(picture);
  return all.empty() ? nullptr : all.front();
}

Vec2 Harness::center_of(const Node* node) {
  const engine::Rect r = node->world_bounding_box();
  return {r.mid_x(), r.mid_y()};
}

std::string describe_picture(const Node* node) {
  if (auto* s = dynamic_cast<const engine::Sprite*>(node)) return s->picture();
  if (auto* b = dynamic_cast<const engine::ImageButton*>(node)) return b->picture();
  if (auto* p = dynamic_cast<const engine::ProgressBar*>(node)) return p->picture();
  if (auto* l = dynamic_cast<const engine::Label*>(node)) return l->text();
  if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(node)) return ps->file();
  return {};
}

namespace {
void dump_node(const Node* n, int depth, std::ostringstream& out) {
  // Holds just the numeric fields; names and texts of unknown length go straight to the stream.
  char buf[256];
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->kind();
  if (auto* l = dynamic_cast<const engine::Layer*>(n); l && !l->class_name().empty())
    out << " <" << l->class_name() << ">";
  const std::string pic = describe_picture(n);
  if (!pic.empty()) out << " \"" << pic << "\"";
  std::snprintf(buf, sizeof buf,
                " pos=(%g,%g) scale=(%g,%g) rot=%g opacity=%d color=(%d,%d,%d) z=%d gz=%g tag=%d%s",
                n->position().x, n->position().y, n->scale_x(), n->scale_y(), n->rotation(),
                n->opacity(), n->color().r, n->color().g, n->color().b, n->local_z(), n->global_z(),
                n->tag(), n->is_visible() ? "" : " hidden");
  out << buf << "\n";
  for (const Node* c : n->children()) dump_node(c, depth + 1, out);
}
}  // namespace

std::string Harness::dump() const {
  std::ostringstream out;
  if (scene()) dump_node(scene(), 0, out);
  return out.str();
}

}  // namespace harness
