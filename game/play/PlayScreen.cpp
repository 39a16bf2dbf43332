/*
 * Gives play screens their common parts: scaled sprites, navigation buttons, a progress bar,
 * hints, sounds and sliding tool panels. add_navigation keeps a copy of its settings in nav_,
 * which touch_next, onTouchBegan and list_links read later. onTouchBegan serves the buttons first
 * and hands what is left to on_step_touch. arrive and take_up share arrivals_, the list of nodes
 * still on their way, so that a tool can be grabbed before it has come to rest.
 */
#include "game/play/PlayScreen.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/stage.h"
#include "game/app/AppShell.h"
#include "game/app/Navigation.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"
#include "game/app/SharedState.h"
#include "game/shell/exit_popup.h"

namespace play {

namespace {

constexpr const char* kNavigationSound = "particals sound 2_FINAL.mp3";
constexpr const char* kWhoosh = "general_tools_back_to_place.mp3";

}  // namespace

// ---- building -----------------------------------------------------------------

void PlayScreen::begin_screen() {
  layout_ = DesignLayout::current();
  banner_watch(this);
}

engine::Sprite* PlayScreen::add_sprite(engine::Node* parent, const std::string& picture, Place p,
                                       int z, float scale_factor) {
  return add_sprite_at(parent, picture, at(p), z, scale_factor);
}

engine::Sprite* PlayScreen::add_sprite_at(engine::Node* parent, const std::string& picture,
                                          engine::Vec2 position, int z, float scale_factor) {
  auto* sprite = parent->add_child(engine::Sprite::create(picture), z);
  // The factor is relative to the design scale: 0.8 with an s() of 1.5 gives 1.2.
  sprite->set_scale(scale_factor * s());
  sprite->set_position(position);
  return sprite;
}

engine::Layer* PlayScreen::add_closed_layer(int z) {
  auto* layer = add_child(std::make_unique<engine::Layer>(), z);
  // At scale 0 the layer and its children stay out of sight until a caller scales it up.
  layer->set_scale(0);
  return layer;
}

void PlayScreen::add_progress_bar(engine::Vec2 change_rate, const BarLook& look) {
  progress_bar = add_sprite(this, look.frame, look.start);
  // As a child of the frame the fill travels along in slide_bar. Its position and scale are
  // therefore relative to the frame, whose own scale applies on top.
  progress_fill = progress_bar->add_child(engine::ProgressBar::create(look.fill));
  progress_fill->set_scale(s());
  progress_fill->set_position(at(look.fill_at));
  progress_fill->set_type(engine::ProgressBar::Type::bar);
  progress_fill->set_midpoint({-1, -1});  // clamped to (0, 0): grows from the left end
  progress_fill->set_bar_change_rate(change_rate);
  progress_fill->set_percentage(0);
}

void PlayScreen::slide_bar(Place to, bool interrupts) {
  // Without interrupts, a move that is still running carries on beside the new one.
  if (interrupts) progress_bar->stop_all_actions();
  progress_bar->run_action(engine::act::move_to(0.5f, at(to)));
}

void PlayScreen::add_navigation(const Navigation& nav) {
  nav_ = nav;
  home_button = add_sprite(this, "final_Level_sc_button.png", nav.home, nav.button_z);
  more_button = add_sprite(this, "final_More_button.png", nav.more, nav.button_z);
  for (auto* button : {home_button, more_button}) {
    button->run_action(pulse(nav.button_low, nav.button_high, 1));
  }
  // When Next comes later, next_button stays unset and touch_next turns touches down until
  // add_next_button is called. That call takes its place and z from nav_, so add_navigation has to
  // come first.
  if (!nav.next_added_later) add_next_button();
}

void PlayScreen::add_next_button() {
  next_button = add_sprite(this, "final_Next_button.png", nav_.next, nav_.next_z);
  next_button->run_action(pulse(0.7f, 0.8f, 1));
}

void PlayScreen::add_icon_ad(float x, float y, std::optional<Place> frame) {
  ad_frame = icon_ad_block(this, x, y, "FrameAd.png");
  // The block can be null, and without a frame place it keeps the position icon_ad_block gave it.
  if (ad_frame && frame) ad_frame->set_position(at(*frame));
}

void PlayScreen::listen() {
  listen_touches(false, WhileLeaving::ignored);
  listen_keys(WhileLeaving::ignored);
}

// ---- touch ------------------------------------------------------------------

engine::Vec2 PlayScreen::touch_point(const engine::Touch& touch) const {
  return to_node_space(touch.location);
}

bool PlayScreen::touch_next(engine::Vec2 p) {
  if (!next_button || !nav::next_is_free() || !nav::hits(next_button, p)) return false;
  const char* next = nav_.next_screen;
  // Through the loader, the link number goes into level_count before the move to Loading_AD. On
  // the direct way a null next_screen only plays the sound, yet the touch still counts as taken.
  if (nav_.next_through_loader) {
    SharedState::level_count = scenes::link_of(scenes::salon_chain(), next ? next : "");
    play(kNavigationSound);
    scenes::go_to("Loading_AD");
  } else {
    play(kNavigationSound);
    if (next) scenes::go_to(next);
  }
  return true;
}

bool PlayScreen::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 p = touch_point(touch);
  // On the salon screens Next does not end the handling: the same touch
  // still meets More, home and the step blocks (Next is only on screen once
  // nothing answers).
  if (!nav_.next_last) touch_next(p);
  if (more_button && nav::hits(more_button, p)) {
    if (nav_.more_page_first) Plomero::showMoreApps();
    play(kNavigationSound);
    if (!nav_.more_page_first) Plomero::showMoreApps();
    return true;
  }
  if (home_button && nav::hits(home_button, p)) {
    exit_popup::open_salon_from_home(this);
    return true;
  }
  // With next_last set, More and home win over Next where they overlap, and a hit on Next keeps
  // the touch from the step.
  if (nav_.next_last && touch_next(p)) return true;
  on_step_touch(p);
  return true;
}

void PlayScreen::list_links(std::vector<Link>& links) const {
  if (!nav_.next_screen) return;
  // Mirrors the two ways out in touch_next, so a change there has to be made here too.
  if (nav_.next_through_loader) {
    links.push_back({"Loading_AD"});
    links.push_back({nav_.next_screen, &scenes::salon_chain});
  } else {
    links.push_back({nav_.next_screen});
  }
}

void PlayScreen::onKeyReleased(int) { exit_popup::open_salon_from_key(this); }

// ---- timing and sound ----------------------------------------------------------

int PlayScreen::play(const std::string& file, bool loop) {
  return engine::audio().play_effect(file, loop, 1, 0, 1);
}

void PlayScreen::play_after(float seconds, const std::string& file) {
  // The file name is copied into the closure because the caller's string may be gone when the
  // delay ends. The closure does not capture this, so play has to stay static.
  after(seconds, [file] { play(file); });
}

void PlayScreen::whoosh(float seconds) { play_after(seconds, kWhoosh); }

engine::ParticleSystem* PlayScreen::burst(const std::string& file, engine::Vec2 position,
                                          std::optional<float> seconds, engine::Node* parent, int z,
                                          float scale, bool removes_itself) {
  auto system = engine::ParticleSystem::create(file);
  system->set_position(position);
  // Without a value the duration from the particle file stands.
  if (seconds) system->set_duration(*seconds);
  system->set_scale(scale);
  if (removes_itself) system->set_auto_remove(true);
  // A null parent means the screen itself; position is read in the space of whichever parent is
  // used. Unlike in add_sprite, scale is not multiplied by s().
  return (parent ? parent : this)->add_child(std::move(system), z);
}

void PlayScreen::start_rub_loop(engine::Node* tool, const std::string& sound,
                                float marker_seconds) {
  // A running action on the tool is the sign that the loop already plays, so calls on every finger
  // move start it once. The endless delay below is only that marker: stopping the tool's actions
  // lets the next call start the sound again, and any other action on the tool holds it back.
  if (tool->running_action_count() != 0) return;
  play(sound, true);
  tool->run_action(engine::act::repeat_forever(engine::act::delay(marker_seconds)));
}

void PlayScreen::add_progress(double amount) {
  progress_fill->set_percentage(static_cast<float>(progress_fill->percentage() + amount));
}

void PlayScreen::fill_to_targets(float seconds, int done, double share) {
  // The target is absolute: 3 done at a share of 12.5 runs to 37.5, whatever add_progress added
  // before.
  progress_fill->run_action(engine::act::progress_to(seconds, static_cast<float>(done * share)));
}

// ---- hints ------------------------------------------------------------------------

void PlayScreen::arrow_off() {
  hint_hand->stop_all_actions();
  hint_hand->set_visible(false);
}

engine::Action PlayScreen::pulse(float low, float high, float seconds) const {
  using namespace engine::act;
  // Shrinks to low first, then grows to high; a full cycle takes twice the given seconds.
  return repeat_forever(sequence({scale_to(seconds, low * s()), scale_to(seconds, high * s())}));
}

void PlayScreen::swing_hint(Place from, Place to) {
  using namespace engine::act;
  hint_hand->set_visible(true);
  hint_hand->set_rotation(-90);
  // Stopped before the hand is placed, or an older swing would pull it away from its new start.
  hint_hand->stop_all_actions();
  hint_hand->set_position(at(from));
  hint_hand->run_action(repeat_forever(sequence({move_to(0.7f, at(to)), move_to(0.7f, at(from))})));
}

void PlayScreen::pulse_marker(engine::Node* marker, engine::Vec2 place, float low, float high,
                              float seconds) {
  marker->stop_all_actions();
  // place is used as it is, without at(), so callers pass a converted position.
  marker->set_position(place);
  marker->set_visible(true);
  marker->run_action(pulse(low, high, seconds));
}

// ---- tool panels ----------------------------------------------------------------

void PlayScreen::arrive(engine::Node* node, float wait, float seconds, engine::Vec2 target,
                        std::function<void()> then) {
  using namespace engine::act;
  // Keeps one record per node, so take_up finds the latest target and follow-up.
  std::erase_if(arrivals_, [node](const Arrival& a) { return a.node == node; });
  arrivals_.push_back({node, target, then});
  std::vector<engine::Action> steps;
  if (wait > 0) steps.push_back(delay(wait));
  steps.push_back(move_to(seconds, target));
  steps.push_back(call([this, node] {
    // The record goes before then runs, so a then that sends the same node off again keeps its new
    // record.
    std::erase_if(arrivals_, [node](const Arrival& a) { return a.node == node; });
  }));
  if (then) steps.push_back(call(std::move(then)));
  node->run_action(sequence(std::move(steps)));
}

engine::Vec2 PlayScreen::take_up(engine::Node* node) {
  auto it = std::find_if(arrivals_.begin(), arrivals_.end(),
                         [node](const Arrival& a) { return a.node == node; });
  if (it == arrivals_.end()) return node->position();
  // Copied because the erase invalidates the iterator, and erased before then is called so that it
  // may start a new arrival.
  const Arrival arrival = *it;
  arrivals_.erase(it);
  if (node->running_action_count() > 0) {
    // Stopping also drops the queued follow-up, so then runs once, from here. A node caught
    // halfway to (200, 300) is put there at once. If no action runs any more, the record is
    // dropped without calling then.
    node->stop_all_actions();
    node->set_position(arrival.target);
    if (arrival.then) arrival.then();
  }
  // Read again at the end because then may have moved the node.
  return node->position();
}

void PlayScreen::list_probes(std::vector<const engine::Node*>& probes) const {
  if (tool_tip) probes.push_back(tool_tip);
}

void PlayScreen::list_state(PlayState& state) const {
  state.add("step_no", step_no);
  state.add("spot_count", spot_count);
  state.add("target_index", target_index);
}

}  // namespace play
