/*
 * Carries the play of a touch-driven screen whose progress is one number, step_no: a touch counts
 * when the current step and the opacity of the tool allow it. Opacity doubles as state here, so
 * pick_up, send_home, rub and take_target read and write it as a marker as well as a look. A
 * finished step sets a busy value first, then tool_finish turns a Handoff into timed cues that
 * swap tools, show the next hint and at last set the next ready step. handaction is the hub for
 * numbered requests: hint gestures, hint off, spot reset, and otherwise the derived screen's
 * followup. init builds the scene before it listens for input and starts play.
 */
#include "game/spa/SpaScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio.h"
#include "engine/random.h"
#include "engine/stage.h"
#include "game/app/AppShell.h"
#include "game/app/Navigation.h"
#include "game/app/Pictures.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"
#include "game/app/SharedState.h"
#include "game/shell/exit_popup.h"

namespace spa {

using engine::Action;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
namespace act = engine::act;

namespace {
constexpr int kScreenTag = 300;
// take_target moves a used marker here besides hiding it, since the overlap tests below compare
// bounding boxes and do not look at visibility.
constexpr Vec2 kOutOfSight{2000, 2000};

}  // namespace

// The sound comes first and the action follows in the same sequence; either may be absent. The
// call keeps the pointer and not the text, so the name must outlive the action, as a string
// literal does.
Action voiced(const char* sound, Action action) {
  std::vector<Action> steps;
  if (sound) steps.push_back(act::call([sound] { engine::audio().play_effect(sound); }));
  if (action.def()) steps.push_back(std::move(action));
  return act::sequence(std::move(steps));
}

// Rows may come in any order, but n rows must carry the hints 1 to n once each. Hints 3, 1, 2 fill
// slots 2, 0, 1; a hint 4 among three rows, or a second 1, aborts. As there are as many slots as
// rows, passing these tests also proves that no slot is left empty.
std::vector<Gesture> by_hint(std::initializer_list<HintGesture> rows) {
  std::vector<Gesture> gestures(rows.size());
  std::vector<bool> given(rows.size(), false);
  for (const HintGesture& row : rows) {
    // Hint 0 wraps round to a huge index here; the tests below run from left to right, so given is
    // not read with it.
    const size_t i = static_cast<size_t>(row.hint - 1);
    if (row.hint < 1 || i >= rows.size() || given[i]) {
      std::fprintf(stderr, "spa hint gestures: %d given twice or past the last\n", row.hint);
      std::abort();
    }
    given[i] = true;
    gestures[i] = row.gesture;
  }
  return gestures;
}

// ---- initialisation -----------------------------------------------------------

bool SpaScreen::init() {
  banner_watch(this);  // adjusts now, then every second
  set_tag(kScreenTag);
  Plomero::hideRectangleBanner();
  Plomero::showBannerAdsTop();
  for (const auto& file : config_.preload) engine::audio().preload_effect(file);
  build_scene();
  ad_frame = icon_ad_block(this, config_.icon_point.x, config_.icon_point.y, "Frame.png");
  listen_touches(/*swallow=*/true, WhileLeaving::ignored);
  listen_keys(WhileLeaving::ignored);
  // Comes last, so that the scene, the icon frame and the listeners are in place before play
  // begins.
  start_play();
  return true;
}

// The design point is converted the same way whatever the parent, so a child of a layer lands at
// its design place when that layer stands at the origin. The tree owns the sprite; the returned
// pointer only refers to it.
Sprite* SpaScreen::place_sprite(const std::string& picture, Vec2 design, int z, Node* parent) {
  auto sprite = Sprite::create(picture);
  sprite->set_position(at_point(design));
  sprite->set_scale(layout().s);
  return (parent ? parent : this)->add_child(std::move(sprite), z);
}

// Parks the sprite one config_.park away from its design place. tool_finish brings arriving tools
// in by the opposite of the same vector, so a parked tool lands exactly on its design point.
Sprite* SpaScreen::add_parked(const std::string& picture, Vec2 design, int z) {
  Sprite* s = place_sprite(picture, design, z);
  s->set_position(s->position() + config_.park);
  return s;
}

// Unlike place_sprite, a given parent makes the point a local position in that parent, used
// without conversion. The system starts hidden and has no set end, so whoever uses it must show
// and hide it.
engine::ParticleSystem* SpaScreen::add_particles(const std::string& file, Vec2 design, int z,
                                                 Node* parent) {
  auto ps = engine::ParticleSystem::create(file);
  ps->set_position(parent ? design : at_point(design));
  ps->set_scale(layout().s);
  ps->set_duration(-1);
  ps->set_visible(false);
  return (parent ? parent : this)->add_child(std::move(ps), z);
}

std::vector<std::string> SpaScreen::numbered_frames(const char* pattern,
                                                    std::initializer_list<int> numbers) {
  std::vector<std::string> names;
  for (int k : numbers) names.push_back(::numbered(pattern, k));
  return names;
}

void SpaScreen::build_clock(Vec2 offset_pixels) {
  auto layer = std::make_unique<engine::Layer>();
  // Waits 1000 to the left; clock_wait slides the layer right by 1000 to x 0 and later sends it
  // back to -1000. The clock's parts are children of the layer and travel with it.
  layer->set_position({-1000, 0});
  clock_layer = add_child(std::move(layer), 0);
  auto clock_sprite = [&](const char* picture, Vec2 design, Vec2 anchor) {
    Sprite* s = place_sprite(picture, design, 4, clock_layer);
    s->set_position(s->position() + offset_pixels);
    s->set_anchor(anchor);
    return s;
  };
  clock_face = clock_sprite("Clock_Body.png", {110.39933f, 427.267639f}, {0.5f, 0.5f});
  // The hands are anchored at a lower corner because clock_wait rotates them, and a node turns
  // about its anchor.
  clock_hand_big = clock_sprite("Clock_Arrow_Big.png", {116.399345f, 420.957825f}, {1, 0});
  clock_hand_small = clock_sprite("Clock_Arrow_Small.png", {111.599312f, 420.056396f}, {0, 0});
  clock_ring = clock_sprite("Clock_Body_Circal.png", {110.39933f, 415.549377f}, {0.5f, 0.1f});
}

void SpaScreen::build_zoom_layer() {
  zoom_layer = add_child(std::make_unique<engine::Layer>(), 0);
  zoom_layer->set_scale(0);  // closed
}

void SpaScreen::build_progress_bar() {
  bar_frame = place_sprite("Progress_Bar_Down_Part.png", config_.bar_place);
  auto node = engine::ProgressBar::create("Progress_Bar_Up_Part.png");
  node->set_type(engine::ProgressBar::Type::bar);
  node->set_position({3.59939f, 0.000264f});
  node->set_anchor({0.1f, 0});
  // The midpoint's y of 0 holds the bottom edge still, while the change rate below lets the height
  // and not the width follow the percentage.
  node->set_midpoint({1, 0});
  node->set_bar_change_rate({0, 1});  // fills upward
  node->set_percentage(0);
  bar = bar_frame->add_child(std::move(node), 2);
  // progressbar_Come moves the frame by -300 and progressbar_go by +300. Both are relative, so
  // they must alternate: two arrivals in a row would leave the bar 300 too far left.
  bar_frame->set_position(bar_frame->position() + Vec2{300, 0});  // out of sight
}

void SpaScreen::build_hint_and_tip() {
  hint_hand = place_sprite("Hand.png", {248.788635f, 230.400208f}, 10);
  hint_hand->set_visible(false);
  // Stays invisible: its bounding box is the probe that rub, wet and take_target test against
  // spots and targets. The scale of 1.5 therefore sets how far a tool reaches.
  tool_tip = place_sprite("CloseNormal.png", {523, 563});
  tool_tip->set_scale(1.5f * layout().s);
  tool_tip->set_visible(false);
}

void SpaScreen::build_navigation() {
  home_button = place_sprite("Level_Screen_Button.png", {80, 940}, 3);
  more_button = place_sprite("More_Games_Button.png", {80, 940}, 3);
  more_button->set_position(more_button->position() + Vec2{0, -120});
  next_button = place_sprite("Next_Button.png", {80, 940}, 3);
  next_button->set_position(next_button->position() + Vec2{0, -240});
  next_button->set_visible(false);
  keep_pulsing(next_button, 1);
  keep_pulsing(more_button, 1);
}

void SpaScreen::animate_girl(Sprite* body, Sprite* blink) {
  // The frames run from 1 to 6 and back to 2, so the loop joins 2 to 1 and shows no frame twice in
  // a row.
  body->run_action(act::repeat_forever(act::animate(
      numbered_frames("Girl_Body_Animation_0%d.png", {1, 2, 3, 4, 5, 6, 5, 4, 3, 2}), 0.5f)));
  blink->set_visible(false);
  blink->run_action(act::repeat_forever(act::sequence(
      {act::delay(5), act::show(),
       act::animate(numbered_frames("Eye_Blink_Animation_0%d.png", {1, 2, 1}), 0.3f), act::hide()})));
}

void SpaScreen::keep_pulsing(Node* node, float seconds) {
  const float s = layout().s;
  node->run_action(nav::scale_loop(seconds, 0.9f * s, s));
}

// ---- timing -------------------------------------------------------------------

void SpaScreen::run_cues(const std::vector<Cue>& cues) {
  for (const Cue& c : cues) {
    std::vector<Action> steps{act::delay(c.seconds)};
    if (c.sound || c.action.def()) steps.push_back(voiced(c.sound, c.action));
    if (c.call) steps.push_back(act::call(c.call));
    (c.node ? c.node : this)->run_action(act::sequence(std::move(steps)));
  }
}

// Writes the value when the time is up without checking what step_no has become meanwhile, so a
// pending change overrides any made in between.
void SpaScreen::set_step_after(float seconds, int value) {
  after(seconds, [this, value] { step_no = value; });
}

void SpaScreen::handaction_after(float seconds, int n) {
  after(seconds, [this, n] { handaction(n); });
}

void SpaScreen::praise_after(float seconds) {
  schedule_once("appreciate_sound", [this](float dt) { appreciate_sound(dt); }, seconds);
}

void SpaScreen::bar_come_after(float seconds) {
  schedule_once("progressbar_Come", [this](float dt) { progressbar_Come(dt); }, seconds);
}

void SpaScreen::bar_go_after(float seconds) {
  schedule_once("progressbar_go", [this](float dt) { progressbar_go(dt); }, seconds);
}

// ---- handaction -------------------------------------------------------------------

void SpaScreen::handaction(int n) {
  if (n >= 1 && n <= static_cast<int>(config_.gestures.size())) {
    const Gesture& g = config_.gestures[n - 1];
    // One gesture at a time: a loop left running would drag the hand along
    // its own route and hide it at its own times.
    hint_hand->stop_all_actions();
    if (g.rotation) hint_hand->set_rotation(*g.rotation);
    const Vec2 start = at_point(g.start) + g.start_pixels;
    hint_hand->set_position(start);
    hint_hand->set_visible(true);
    if (g.kind == Gesture::Kind::drag) {
      // The hand glides to the end, hides, travels back unseen for half a second and shows again,
      // so the player sees movement in one direction only.
      hint_hand->run_action(act::repeat_forever(
          act::sequence({act::move_to(g.drag_seconds, at_point(g.end)), act::hide(),
                         act::move_to(0.5f, start), act::show()})));
    } else {
      hint_hand->run_action(act::repeat_forever(act::jump_to(1, start, 10, 1)));
    }
  } else if (n == kHintOff) {
    hint_hand->stop_all_actions();
    hint_hand->set_visible(false);
  } else if (n == kResetSpots) {
    // Rubbing wears the spots' opacity down; full opacity makes the same spots usable for the next
    // rubbing step.
    for (Sprite* spot : rub_spots) spot->set_opacity(255);
  } else {
    followup(n);
  }
}

void SpaScreen::progressbar_Come(float) {
  bar->set_percentage(0);
  if (config_.bar_come_sound) engine::audio().play_effect(config_.bar_come_sound);
  bar_frame->run_action(act::move_by(0.5f, {-300, 0}));
}

void SpaScreen::progressbar_go(float) {
  bar_frame->run_action(act::spawn(
      {act::move_by(0.5f, {300, 0}), act::call([] { engine::audio().play_effect(kToolBack); })}));
  // Waits out the half-second slide, so the bar empties after it has left and not before the
  // player's eyes.
  after(0.5f, [this] { bar->set_percentage(0); });
}

void SpaScreen::appreciate_sound(float) {
  // Eleven outcomes for ten sounds: a 10 plays nothing, so about one call in eleven stays silent.
  const uint32_t r = engine::random_u32() % 11;
  if (r < 10) engine::audio().play_effect(kPraise[r]);
}

// ---- shared steps -------------------------------------------------------------------

int SpaScreen::start_loop(const char* file) {
  const int id = engine::audio().play_effect(file, true);
  engine::audio().pause_effect(id);
  return id;
}

engine::ParticleSystem* SpaScreen::make_burst(const Burst& b, int z) {
  auto ps = engine::ParticleSystem::create(b.file);
  ps->set_position(at_point(b.at));
  ps->set_scale(b.scale * layout().s);
  ps->set_duration(b.seconds);
  ps->set_auto_remove(b.remove_when_done);
  return add_child(std::move(ps), z);
}

// raw_at replaces the burst's design point with a node position that needs no conversion, such as
// that of a target or a button.
void SpaScreen::done_burst(const Burst& b, std::optional<Vec2> raw_at) {
  if (b.sound) engine::audio().play_effect(b.sound);
  auto* ps = make_burst(b);
  if (raw_at) ps->set_position(*raw_at);
  burst = engine::Handle<engine::ParticleSystem>(ps);
}

// Collects the whole change of tools as cues, with times counted from this call. The tool in hand
// either goes to a rest point and then out, or flies onto its button and hides. Leaving tools move
// by config_.park and arriving ones by its opposite, with the tray alongside if tray_follows is
// set. A group's sound hangs on its first member, so it plays once however many tools move.
void SpaScreen::tool_finish(const Handoff& h) {
  const Vec2 out_way = config_.park, in_way{-config_.park.x, -config_.park.y};
  std::vector<Cue> cues;
  if (h.in_hand) {
    if (h.rest_point) {
      // Worked out before the tool moves: the last leg ends at the release position plus the park
      // vector, not at the rest point plus it.
      const Vec2 out = h.in_hand->position() + out_way;
      cues.push_back(
          {.node = h.in_hand,
           .action = act::sequence({act::move_to(h.return_seconds, at_point(*h.rest_point)),
                                    act::delay(0.5f), act::move_to(1, out)}),
           .sound = h.return_sound});
    } else if (h.return_onto) {
      cues.push_back({.node = h.in_hand,
                      .action = act::sequence(
                          {act::move_to(h.return_seconds, h.return_onto->position()), act::hide()}),
                      .sound = h.return_sound});
    }
  }
  if (h.button_shows) cues.push_back({.seconds = 0.5f, .node = h.button_shows, .action = act::show()});
  if (h.burst) {
    const Burst b = *h.burst;
    cues.push_back(Cue::then(h.burst_at, [this, b] { done_burst(b); }));
  }
  if (h.bar_goes) bar_go_after(1);
  praise_after(h.praise_at);
  for (size_t i = 0; i < h.leaving.size(); ++i) {
    cues.push_back({.seconds = h.leave_at, .node = h.leaving[i],
                    .action = act::move_by(h.leave_seconds, out_way),
                    .sound = i == 0 ? kToolBack : nullptr});
  }
  if (!h.leaving.empty() && h.tray_follows)
    cues.push_back(
        {.seconds = h.leave_at, .node = tool_tray, .action = act::move_by(h.leave_seconds, out_way)});
  for (size_t i = 0; i < h.arriving.size(); ++i) {
    cues.push_back({.seconds = h.arrive_at, .node = h.arriving[i],
                    .action = act::move_by(h.arrive_seconds, in_way),
                    .sound = i == 0 ? kPanelCome : nullptr});
  }
  if (!h.arriving.empty() && h.tray_follows)
    cues.push_back(
        {.seconds = h.arrive_at, .node = tool_tray, .action = act::move_by(h.arrive_seconds, in_way)});
  // A negative time means that no bar comes.
  if (h.bar_comes_at >= 0) bar_come_after(h.bar_comes_at);
  if (h.hint) {
    const int n = h.hint;
    cues.push_back(Cue::then(h.hint_at, [this, n] { handaction(n); }));
  }
  if (h.next_step) {
    // Copied because the cue runs later, when the Handoff may be gone. A next_step of 0 means no
    // change, so a handoff cannot lead to step 0.
    const int v = h.next_step;
    cues.push_back(Cue::then(h.next_at, [this, v] { step_no = v; }));
  }
  cues.insert(cues.end(), h.extra.begin(), h.extra.end());
  run_cues(cues);
}

// Decides by the count that take_target has already raised. With a limit of 3, counts 1 and 2 send
// the tool home and make the step ready again, 3 becomes 4 and runs the finish, and a later call
// with 4 does nothing.
void SpaScreen::counted_followup(const CountedTool& t) {
  if (*t.count < t.limit) {
    if (t.sound_id) engine::audio().stop_effect(*t.sound_id);
    if (t.in_hand) {
      t.in_hand->run_action(
          voiced(kToolBack, act::sequence({act::move_to(0.3f, t.button->position()),
                                               act::hide()})));
    }
    send_on_way(t.button, act::sequence({act::fade_to(0.3f, OPACITY_FREE), act::show()}));
    if (t.short_hint) handaction_after(t.short_after, t.short_hint);
    set_step_after(t.short_after, t.ready);
  } else if (*t.count == t.limit) {
    *t.count = t.limit + 1;  // the finish runs once
    if (t.sound_id) engine::audio().stop_effect(*t.sound_id);
    tool_finish(t.done);
  }
}

// Slides the clock in, turns the hands for six seconds (the small one by 2 x 35 = 70 degrees, the
// big one by two full turns), hops the layer, then clears it away and passes next_followup to
// handaction. The times come from config_.clock.
void SpaScreen::clock_wait(int next_followup) {
  const ClockTiming& c = config_.clock;
  run_cues({
      {.seconds = c.in_at, .node = clock_layer,
       .action = act::ease_back_out(act::move_by(0.7f, {1000, 0})), .sound = kPanelCome},
      {.seconds = c.hands_at, .node = clock_hand_small, .action = act::repeat(act::rotate_by(3, 35), 2)},
      {.seconds = c.hands_at, .node = clock_hand_big, .action = act::repeat(act::rotate_by(3, 360), 2)},
      Cue::then(c.hands_at, [this] { clock_sound_id = engine::audio().play_effect("clocksound.mp3", true); }),
      {.seconds = c.hop_at, .node = clock_layer, .action = act::repeat_forever(act::jump_to(0.3f, {0, 50}, 30, 1))},
      Cue::then(c.stop_at, [this] {
         engine::audio().stop_all_effects();
         // The hop repeats for ever and would fight the slide out, so it has to be stopped first.
         // The slide then ends at x -1000 exactly, which lets the next wait's relative move of
         // 1000 land right again.
         clock_layer->stop_all_actions();
         engine::audio().stop_effect(clock_sound_id);
         clock_layer->run_action(act::sequence(
             {act::delay(0.3f), act::move_to(0.8f, {-1000, clock_layer->position().y})}));
       }),
      Cue::then(c.next_at, [this, next_followup] { handaction(next_followup); }),
  });
}

// A null layer means the screen's own zoom layer; a screen with a pop-up of its own passes that.
// The same holds for close_zoom, which shrinks the layer to 0 and leaves it in the tree to be
// opened again.
void SpaScreen::open_zoom(Node* layer) {
  (layer ? layer : zoom_layer)->run_action(act::spawn({act::scale_to(0.5f, layout().s),
                                     act::call([] { engine::audio().play_effect("pop_up_open.mp3"); })}));
}

void SpaScreen::close_zoom(Node* layer) {
  (layer ? layer : zoom_layer)->run_action(act::spawn({act::scale_to(0.5f, 0),
                                     act::call([] { engine::audio().play_effect("close_popup.mp3"); })}));
}

void SpaScreen::finale() {
  engine::audio().play_effect("coloring_selected.mp3");
  finale_particle = engine::Handle<engine::ParticleSystem>(
      make_burst({.file = "paperparticle.plist", .at = {384, 1024}, .seconds = 2}, 0));
  if (!config_.next_screen.empty()) next_button->set_visible(true);  // no next screen, no Next
  // The button's position places the second burst even where the button itself stays hidden for
  // want of a next screen.
  after(1, [this] {
    done_burst({.sound = "Change_Sound.mp3", .file = "plimsor.plist"}, next_button->position());
  });
  after(1, [] { engine::audio().play_effect("cheer_Zephrin_Moxelle.mp3"); });
}

// ---- touch ------------------------------------------------------------------------

void SpaScreen::list_links(std::vector<Link>& links) const {
  links.push_back({"loading_screen"});
  if (!config_.next_screen.empty()) links.push_back({config_.next_screen, &scenes::spa_chain});
}

bool SpaScreen::onTouchBegan(const engine::Touch& touch) {
  touch_point = nav::touch_point(this, touch);
  if (is_free(next_button) && next_button->is_visible() && nav::next_is_free() &&
      nav::hits(next_button, touch_point)) {
    nav::play(kButtonTouch);
    // Set before the screen change, so the number is in place when the loading screen takes over.
    SharedState::LEVELNO = scenes::link_of(scenes::spa_chain(), config_.next_screen);
    scenes::go_to("loading_screen");
    mark_held(next_button);
  }
  if (nav::hits(more_button, touch_point)) {
    nav::play(kButtonTouch);
    Plomero::showMoreApps();
  }
  if (nav::hits(home_button, touch_point)) {
    nav::play(kButtonTouch);
    if (SharedState::open_check == 0) exit_popup::open_spa(this);
  }
  // Runs even if one of the buttons above took the touch. Returning true claims the touch, so that
  // its moves and its end reach this screen too.
  step_began();
  return true;
}

void SpaScreen::onTouchMoved(const engine::Touch& touch) {
  touch_point = nav::touch_point(this, touch);
  // Rub rows go first, so step_moved already sees the busy step_no when this very move finished a
  // rub.
  move_rub_steps();
  step_moved();
}

void SpaScreen::onTouchEnded(const engine::Touch& touch) {
  touch_point = nav::touch_point(this, touch);
  step_ended();
}

// The key's code is ignored: releasing any key asks to leave, unless open_check is set.
void SpaScreen::onKeyReleased(int) {
  if (SharedState::open_check == 0) exit_popup::open_spa(this);
}

// Takes hold of a tool that lies free under the touch and returns true, or changes nothing and
// returns false. The held opacity set here is what send_home later tests, so a tool's PickUp and
// ReturnHome must agree on both opacities.
bool SpaScreen::pick_up(const PickUp& p) {
  if (!rests_at(p.tool, p.free_opacity) || !nav::hits(p.tool, touch_point)) return false;
  handaction(kHintOff);
  engine::audio().play_effect(p.sound);
  p.tool->set_opacity(p.held_opacity);
  if (p.hides_tool) p.tool->set_visible(false);
  if (p.in_hand) {
    if (p.in_hand_to_tool) p.in_hand->set_position(p.tool->position());
    p.in_hand->set_visible(true);
  }
  for (Node* n : p.shown) n->set_visible(true);
  end_way(p.tool);  // a flight from before a state set by hand is over
  if (p.loop) {
    *p.loop_id = start_loop(p.loop);
    // Remembered by tool, so that send_home can stop the loop even when its own row names none.
    held_loops_[p.tool] = p.loop_id;
  }
  return true;
}

void SpaScreen::send_home(const ReturnHome& r) {
  // On its way home a tool is not held: a second release sends nothing home.
  if (!rests_at(r.tested, r.held_opacity)) return;
  for (Node* n : r.hidden) n->set_visible(false);
  // Every release stops the loop its pick-up started, whether the row names
  // it or not: a loop left paused would leak one more with each pick-up.
  if (r.loop_id) engine::audio().stop_effect(*r.loop_id);
  if (auto it = held_loops_.find(r.tested); it != held_loops_.end()) {
    // A loop the row names was stopped just above; the comparison avoids stopping it twice.
    if (it->second != r.loop_id) engine::audio().stop_effect(*it->second);
    held_loops_.erase(it);
  }
  // With a home, the tested tool itself flies back. With a flier, the separate in-hand sprite
  // flies to the tool's place and hides there, and the tool reappears on landing.
  if (r.home) {
    r.tested->run_action(voiced(kToolBack, act::move_to(0.3f, at_point(*r.home))));
  } else if (r.flier) {
    r.flier->run_action(voiced(
        kToolBack, act::sequence({act::move_to(0.3f, r.tested->position()), act::hide()})));
  }
  // The tool keeps its held opacity on the way and lands free, unless a
  // state was set by hand since the release.
  Sprite* tool = r.tested;
  const int held = r.held_opacity, freed = r.free_opacity;
  // The hint is chosen at the moment of release, though it is shown only on landing; 0 means none.
  const int n = r.hint ? r.hint() : 0;
  send_on_way(tool, act::delay(0.3f), {.keeps = held, .landed = [this, tool, held, freed, n] {
                                         if (tool->opacity() != held) return;
                                         tool->set_opacity(freed);
                                         tool->set_visible(true);
                                         if (n) handaction(n);
                                       }});
}

void SpaScreen::place_tip(Vec2 pixels) { tool_tip->set_position(touch_point + pixels); }

// Each spot under the probe whose opacity is still at the floor or above loses take and adds gain
// to the bar, so staying in one place stops paying. With floor 100 and take 50 a spot goes 255,
// 205, 155, 105, 55: four hits, then nothing. A floor no lower than take keeps the opacity from
// going below 0. Returns true once the bar passes kRubDone.
bool SpaScreen::rub(const RubRule& rule) {
  Sprite* tip = rule.probe ? rule.probe : tool_tip;
  tip->set_position(touch_point + rule.probe_pixels);
  const engine::Rect probe = tip->bounding_box();
  for (size_t i = 0; i < rule.spots.size(); ++i) {
    Sprite* spot = rule.spots[i];
    if (!probe.intersects(spot->bounding_box()) || spot->opacity() < rule.floor) continue;
    if (rule.sound_id) engine::audio().resume_effect(*rule.sound_id);
    if (rule.on_hit) rule.on_hit(static_cast<int>(i));
    bar->set_percentage(static_cast<float>(static_cast<double>(bar->percentage()) + rule.gain));
    spot->set_opacity(spot->opacity() - rule.take);
  }
  return bar->percentage() > kRubDone;
}

// Looks for the row of the current step whose tool is being dragged, moves the tool and rubs. On
// completion step_no turns busy before tool_finish runs, so further moves of the same drag cannot
// finish the step again.
void SpaScreen::move_rub_steps() {
  for (const RubStep& r : rub_steps) {
    if (r.step != step_no || !is_dragged(r.held)) continue;
    if (r.place) {
      r.place();
    } else {
      (r.moved ? r.moved : r.held)->set_position(touch_point);
    }
    const bool done = rub(r.rule);
    if (r.every_move) r.every_move();
    if (!done) return;
    if (!r.keeps_spots) handaction(kResetSpots);
    if (r.rule.sound_id) engine::audio().stop_effect(*r.rule.sound_id);
    bar->set_percentage(100);
    // Without a busy value the next number serves, as 18 (sponge) gives 19 (sponge done). A step
    // whose next number is already a ready step must name one: the leg spa's third towel is 28 and
    // 29 is the clay bowl, hence its 50.
    step_no = r.busy ? r.busy : r.step + 1;
    mark_done(r.held);
    if (r.done) r.done();
    tool_finish(r.handoff);
    return;  // one row a move: its busy value answers none
  }
}

// A positive delta raises opacity up to the bound and a negative one lowers it down to the bound.
// The test comes before the change, so a sprite exactly at the bound still gets one more step.
// Without a probe the tool tip is used where it last stood, so it must have been placed for this
// move.
void SpaScreen::wet(std::span<Sprite* const> set, int delta, int bound, const Sprite* probe) {
  const engine::Rect tip = (probe ? probe : tool_tip)->bounding_box();
  for (Sprite* s : set) {
    if (!tip.intersects(s->bounding_box())) continue;
    if (delta > 0 ? s->opacity() <= bound : s->opacity() >= bound) step_opacity(s, delta);
  }
}

// Overlap of the two boxes is enough; the touch point plays no part. The busy step is set here,
// while the pouring or dipping that follows is left to the caller when this returns true.
bool SpaScreen::drop(Sprite* button, const DropRule& rule) {
  if (!button->bounding_box().intersects(rule.target->bounding_box())) return false;
  mark_done(button);
  step_no = rule.busy;
  button->set_visible(false);
  return true;
}

// Returns the index of the target taken, or -1. The markers run parallel to the targets, so there
// must be one for each.
int SpaScreen::take_target(Sprite* button, const TargetRule& rule) {
  place_tip(rule.probe_pixels);
  const engine::Rect probe = tool_tip->bounding_box();
  for (size_t i = 0; i < rule.targets.size(); ++i) {
    Sprite* target = rule.targets[i];
    if (!probe.intersects(target->bounding_box()) || target->opacity() != rule.mark) continue;
    if (rule.sound_id) engine::audio().resume_effect(*rule.sound_id);
    // One below the mark looks much the same but no longer equals it, so this target cannot be
    // taken a second time.
    target->set_opacity(rule.mark - 1);
    mark_done(button);
    step_no = rule.busy;
    ++*rule.count;
    praise_after(rule.praise_after);
    Sprite* marker = rule.markers[i];
    marker->set_visible(false);
    marker->set_position(kOutOfSight);
    // Burst and position are copied, because the delayed call runs after this method has returned.
    const Burst b = rule.burst;
    const Vec2 where = target->position();
    after(rule.burst_after, [this, b, where] { done_burst(b, where); });
    handaction_after(rule.followup_after, rule.followup);
    if (rule.at_target) rule.at_target(static_cast<int>(i));
    // One target per move: a second one would count twice and schedule two
    // follow-ups for a single pick-up.
    return static_cast<int>(i);
  }
  return -1;
}

void SpaScreen::list_state(PlayState& state) const { state.add("step_no", step_no); }

void SpaScreen::list_probes(std::vector<const engine::Node*>& probes) const {
  if (tool_tip) probes.push_back(tool_tip);
}

}  // namespace spa
