// The spa-screen machinery: what the six spa screens share, so that each
// screen is its scene, its tables and a few hooks.
//
// Shape of a spa screen (read this before adding the next one):
//   - Flow is one int `step_no`. A value some handler answers is a ready
//     value; any other is a busy value during which only the navigation
//     buttons work. A completion stores a busy value at once; a delayed
//     call-back stores the next ready value. Screens name their values.
//   - Tool buttons carry their state in their opacity: OPACITY_FREE (255),
//     OPACITY_HELD (254), OPACITY_DONE (253) from Navigation.h, at rest; a
//     tool flying home or fading back free is on its way and in none
//     (Screen::send_on_way). Rub spots, overlays and target marks are
//     opacity counters.
//   - Per-screen data, not code: the SpaConfig (Next's screen, icon point,
//     preloads, bar place and sound, clock timing, hint gestures) and the
//     screen's tables of PickUp, ReturnHome, RubStep (rub_steps: each
//     rubbing step whole, run by the machinery), TargetRule, DropRule,
//     Handoff and CountedTool rows, which the functions below read.
//   - Timed hand-offs are lists of Cue rows (seconds, node, action, sound),
//     each its own delayed sequence on the node it moves, all side by side,
//     timed from the event that started them.
//   - Hooks a screen overrides: build_scene (its nodes in its own order,
//     with the build_* helpers for the shared nodes), start_play (first
//     tool in, first hint), step_began / step_moved / step_ended (its step
//     blocks; touch_point, the navigation buttons and rub_steps are done
//     before them),
//     followup (handaction values other than the gestures, 100 and 1010).
//   - Known differences between the screens, all data or hooks: gesture
//     tables (a rotation or none), the clock's offset (build_clock) and
//     timetable (ClockTiming), hand-off times (Handoff), the bar's place
//     and its arrival sound (SpaConfig::bar_come_sound), Next or none (no
//     next_screen: no Next, in the finale too), which spots 1010 resets (the `rub_spots`
//     list), bursts kept or removed (Burst::remove_when_done),
//     where tools park (SpaConfig::park: left, or below on the face spa), the
//     bar's gain per rub hit (RubRule::gain).
//   - It stands on Screen, not on play::PlayScreen: its bar, navigation,
//     back key, exit pop-up, loader chain and dumped state are all its own,
//     so its helpers carry names of their own (place_sprite, keep_pulsing)
//     where the play machinery's take other arguments.
//   - Counted tools take at most one target per move (take_target), so a
//     pick-up never counts twice.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/leaf.h"
#include "engine/node.h"
#include "game/app/DesignLayout.h"
#include "game/app/Navigation.h"
#include "game/app/Screen.h"

namespace spa {

// Tool states are OPACITY_FREE (waiting), OPACITY_HELD (dragged; touch ended
// sends it home) and OPACITY_DONE (its work in this step is done); ask them
// with is_free and the like (Screen.h: a tool on its way home or fading back
// free is in none) and set them with mark_free and the like (Navigation.h).

inline constexpr float kPark = 500;        // pixels parked tools wait off their place
inline constexpr int kHintOff = 100;       // handaction: stop and hide the hint hand
inline constexpr int kResetSpots = 1010;   // handaction: every rub spot back to 255
// Opacity bounds of what a tool works 5 at a time: a spot or drop being
// wiped takes another step while at least kWipeFloor, one being filled
// (water drops, bubbles) while at most kFillCeiling.
inline constexpr int kWipeFloor = 56;
inline constexpr int kFillCeiling = 199;
// A towel or a soap wipes a drop or a bubble while it is at least this.
inline constexpr int kDryFloor = 51;
// A rub step is done once the bar is above this percent.
inline constexpr float kRubDone = 95;
// A falling counter (the steam's, a stirring's: an opacity from 255) works
// while it is at least kCountWorks and is done at exactly kCountDone.
inline constexpr int kCountWorks = 11;
inline constexpr int kCountDone = 9;
// The back and face spas' rub spots count down to this opacity (the others'
// to kWipeFloor).
inline constexpr int kRubFloor = 6;

// Whether each listed step value leaves its +1 free: it lies below the next
// one. Screens that compute a busy value as `kStep + 1` pin their step order
// with it in a static_assert, listing the values in ascending order.
template <std::size_t N>
constexpr bool busy_values_free(const int (&steps)[N]) {
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (steps[i] + 1 >= steps[i + 1]) return false;
  }
  return true;
}

inline constexpr const char* kPanelCome = "panel_come.mp3";
inline constexpr const char* kToolBack = "tool_back_to_place.mp3";
inline constexpr const char* kReturnTool = "return_tool.mp3";
inline constexpr const char* kPickUp = "button.mp3";
inline constexpr const char* kButtonTouch = "button_touch.mp3";

// The spoken praise, drawn with random % 11; the eleventh value is silence.
inline constexpr const char* kPraise[10] = {
    "Amazing.mp3",  "awesome.mp3",   "perfect.mp3",
    "Fantastic.mp3", "great.mp3",    "welldone.mp3",
    "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
    "Excellent.mp3"};

// `action` with `sound` played as it starts (either may be empty).
engine::Action voiced(const char* sound, engine::Action action);

// An overlay or counter sprite's opacity moved by `by`.
inline void step_opacity(engine::Node* node, int by) { node->set_opacity(node->opacity() + by); }

// One hint gesture of handaction(1..n).
struct Gesture {
  enum class Kind { drag, tap };
  Kind kind = Kind::drag;
  engine::Vec2 start{};                // design point
  engine::Vec2 end{};                  // design point (drag only)
  engine::Vec2 start_pixels{};         // added to start after scaling
  std::optional<float> rotation{};     // degrees set first; none keeps the hand's
  float drag_seconds = 2;              // the way to the end (drag only)
};

// A gesture first stops the one running. A drag loops: to the end in 2 s,
// hide, back in 0.5 s, show. A tap sets -150 degrees (never set back) and
// jumps in place, 1 s, height 10.
inline Gesture drag(engine::Vec2 from, engine::Vec2 to) {
  return {.kind = Gesture::Kind::drag, .start = from, .end = to};
}
inline Gesture tap(engine::Vec2 at, engine::Vec2 pixels = {}) {
  return {.kind = Gesture::Kind::tap, .start = at, .end = at, .start_pixels = pixels, .rotation = -150.0f};
}

// One hint gesture keyed by its handaction value (the screen's Hint).
struct HintGesture {
  int hint = 0;
  Gesture gesture{};
};
// SpaConfig::gestures from rows keyed by their hint, in any order; each
// value from 1 up is given once (a gap or a repeat stops the program).
std::vector<Gesture> by_hint(std::initializer_list<HintGesture> rows);

// The clock wait's timetable, seconds from its start.
struct ClockTiming {
  float in_at = 1.0f;     // panel sound, layer 1000 px right in 0.7 s (back-out)
  float hands_at = 1.2f;  // hands turn, tick starts
  float hop_at = 1.5f;    // the layer hops forever
  float stop_at = 7.1f;   // every effect stops, the clock leaves
  float next_at = 7.5f;   // the follow-up
};

struct SpaConfig {
  // The spa screen Next leads to through loading_screen (its LEVELNO is
  // the spa chain's, game/app/Scenes.h); empty: no Next.
  std::string_view next_screen{};
  engine::Vec2 icon_point{};            // icon_ad_block's point
  std::vector<std::string> preload{};   // effects preloaded by the initialisation
  engine::Vec2 bar_place{};             // design point of the bar frame in sight
  const char* bar_come_sound = nullptr;  // played as the bar slides in (null: silent)
  ClockTiming clock{};
  std::vector<Gesture> gestures{};      // gestures[n - 1] is handaction(n)
  engine::Vec2 park{-kPark, 0};       // where parked tools wait from their place, and the
                                      // way tools leave (arrivals go the opposite way)
};

// A done burst: a sound and a particle system of 1 s emission at z 100.
struct Burst {
  const char* sound = nullptr;
  const char* file = nullptr;
  engine::Vec2 at{};                    // design point
  float scale = 1;                    // times s
  float seconds = 1;                  // emission duration
  bool remove_when_done = false;      // this screen keeps its finished bursts
};

// One row of a timeline: after `seconds`, play `sound` and run `action` on
// `node` (null: the screen). `call` runs after the action, if given.
struct Cue {
  float seconds = 0;
  engine::Node* node = nullptr;
  engine::Action action{};
  const char* sound = nullptr;
  std::function<void()> call{};

  // A call-back on the screen after `seconds`.
  static Cue then(float seconds, std::function<void()> fn) {
    return {.seconds = seconds, .call = std::move(fn)};
  }
};

// The hand-off after a tool's work (tool_finish), times from the completion.
struct Handoff {
  // 0 s: the in-hand sprite goes back onto `return_onto` and hides, or (a
  // dipped brush) to `rest_point`, then after 0.5 s 500 px left in 1 s.
  engine::Sprite* in_hand = nullptr;
  engine::Sprite* return_onto = nullptr;
  std::optional<engine::Vec2> rest_point{};
  float return_seconds = 0.5f;
  const char* return_sound = kToolBack;
  engine::Sprite* button_shows = nullptr;  // shown at 0.5 s
  std::optional<Burst> burst{};
  float burst_at = 0.5f;
  bool bar_goes = false;                   // progressbar_go at 1 s
  float praise_at = 1;
  std::vector<engine::Node*> leaving{};      // 500 px left; the first with kToolBack
  float leave_at = 2, leave_seconds = 1;
  std::vector<engine::Node*> arriving{};     // 500 px right in arrive_seconds; the first with kPanelCome
  float arrive_at = 3.5f;
  float arrive_seconds = 0.5f;             // the arrival moves' time
  bool tray_follows = true;                // the tray leaves and arrives with them
  float bar_comes_at = -1;                 // progressbar_Come; -1 none
  int hint = 0;                            // handaction(hint) at hint_at; 0 none
  float hint_at = 4;
  int next_step = 0;                       // stored at next_at; 0 none
  float next_at = 4;
  std::vector<Cue> extra{};
};

// A tool used once per target: its follow-up (handaction 101..) data.
struct CountedTool {
  int* count = nullptr;
  int limit = 0;
  int* sound_id = nullptr;           // loop stopped (null: none)
  engine::Sprite* button = nullptr;
  engine::Sprite* in_hand = nullptr; // flies back in 0.3 s (null: stays where it is)
  int short_hint = 0;                // 0: no hint on the short path
  float short_after = 1;
  int ready = 0;                     // stored again on the short path
  Handoff done{};                      // the counted-tool hand-off
};

// What touch began does to the step's tool besides the common pick-up.
struct PickUp {
  int step = 0;
  engine::Sprite* tool = nullptr;          // touched; goes to 254
  bool hides_tool = true;
  engine::Sprite* in_hand = nullptr;       // shown (null: none)
  bool in_hand_to_tool = false;            // placed on the tool first
  std::vector<engine::Node*> shown{};        // markers, particles
  const char* loop = nullptr;              // looping effect started and paused
  int* loop_id = nullptr;
  const char* sound = kPickUp;             // played at the pick-up
  int free_opacity = OPACITY_FREE;         // taken only at rest at this opacity
  int held_opacity = OPACITY_HELD;         // set when taken
};

// One row of touch ended: a held tool sent home.
struct ReturnHome {
  engine::Sprite* tested = nullptr;        // the sprite at 254
  std::vector<engine::Node*> hidden{};
  int* loop_id = nullptr;                  // stopped (null: none)
  engine::Sprite* flier = nullptr;         // in-hand sprite onto the tested one, then hides
  std::optional<engine::Vec2> home{};        // else the tested sprite flies here, stays visible
  std::function<int()> hint{};               // gesture after the fade (0 or empty: none)
  int held_opacity = OPACITY_HELD;           // sent home only at rest at this opacity
  int free_opacity = OPACITY_FREE;           // set when it lands
};

// The rub rule of one step.
struct RubRule {
  engine::Vec2 probe_pixels{};               // added to the finger
  std::vector<engine::Sprite*> spots{};
  int floor = kWipeFloor, take = 5;
  int* sound_id = nullptr;
  std::function<void(int index)> on_hit{};   // overlay step and extras per hit
  engine::Sprite* probe = nullptr;         // hit box moved to the finger (null: tool_tip)
  double gain = 0.5;                       // bar percent per hit, added in double precision
};

// One rubbing step, one row of SpaScreen::rub_steps: while `step` is the
// step value and `held` is held, each move places the tool, runs the rule and
// then every_move; once the bar is above 95 the step completes (spots reset
// unless kept, loop stopped, bar 100, busy value, tool done, `done`) and hands
// off (tool_finish).
struct RubStep {
  int step = 0;                     // the ready value it answers
  int busy = 0;                     // stored at the completion; 0: step + 1
  engine::Sprite* held = nullptr;   // at OPACITY_HELD while it works, done at the end
  engine::Sprite* moved = nullptr;  // follows the finger (null: held)
  std::function<void()> place{};    // places the tool instead (a hand kept on a line)
  RubRule rule{};
  std::function<void()> every_move{};  // after the rule, hit or not: sprays, drops
  bool keeps_spots = false;            // the completion leaves the rub spots as they are
  std::function<void()> done{};        // the step's own final state
  Handoff handoff{};
};

// The target rule of a counted tool.
struct TargetRule {
  engine::Vec2 probe_pixels{};
  std::vector<engine::Sprite*> targets{};
  std::vector<engine::Sprite*> markers{};    // same index as targets
  int mark = 255;                          // taken only at exactly this; gets mark - 1
  int* sound_id = nullptr;                 // resumed at a hit (null: none)
  int busy = 0;
  int* count = nullptr;
  float praise_after = 3;
  Burst burst{};                             // at the target taken (its `at` is ignored)
  float burst_after = 3;
  float followup_after = 3;
  int followup = 0;
  std::function<void(int index)> at_target{};  // the tool's own work there
};

// The drop rule: a button dragged onto a bowl, jar or spot.
struct DropRule {
  engine::Sprite* target = nullptr;
  int busy = 0;
};

class SpaScreen : public Screen {
 public:
  // ==== Names fixed from outside ==========================================
  // The rule is at the top of game/app/Screen.h: dumps, the scenario runner
  // and tests read these by name, so they keep the game documents' spelling.
  // Each screen's createScene comes with its SCREEN_CLASS.

  // ---- values -------------------------------------------------------------
  int step_no = 0;
  engine::Vec2 touch_point;   // the current touch in the layer's space
  int clock_sound_id = 0;

  // ---- machinery nodes (non-owning) ----------------------------------------
  engine::Sprite* home_button = nullptr;
  engine::Sprite* more_button = nullptr;
  engine::Sprite* next_button = nullptr;
  engine::Sprite* hint_hand = nullptr;
  engine::Sprite* tool_tip = nullptr;
  engine::Sprite* tool_tray = nullptr;
  std::vector<engine::Sprite*> rub_spots;  // what handaction(1010) resets
  engine::Sprite* bar_frame = nullptr;
  engine::ProgressBar* bar = nullptr;
  engine::Layer* clock_layer = nullptr;
  engine::Sprite* clock_face = nullptr;
  engine::Sprite* clock_hand_big = nullptr;
  engine::Sprite* clock_hand_small = nullptr;
  engine::Sprite* clock_ring = nullptr;
  engine::Layer* zoom_layer = nullptr;
  engine::Sprite* ad_frame = nullptr;
  // Latest bursts; never read back once started.
  engine::Handle<engine::ParticleSystem> burst, zoom_burst, finale_particle;

  // ---- entry points ---------------------------------------------------------
  bool init() final;
  // Gestures 1..n, 100 hint off, 1010 spot reset, anything else: followup.
  void handaction(int n);
  void progressbar_Come(float);
  void progressbar_go(float);
  void appreciate_sound(float);
  bool onTouchBegan(const engine::Touch& touch) final;
  void onTouchMoved(const engine::Touch& touch) final;
  void onTouchEnded(const engine::Touch& touch) final;
  void onKeyReleased(int key_code) final;

  // ==== The project's own ===================================================
  void list_state(PlayState& state) const override;
  void list_links(std::vector<Link>& links) const override;
  void list_probes(std::vector<const engine::Node*>& probes) const override;
  const SpaConfig& config() const { return config_; }

 protected:
  explicit SpaScreen(SpaConfig config) : config_(std::move(config)) {}

  // ---- hooks ----------------------------------------------------------------
  virtual void build_scene() = 0;
  virtual void start_play() = 0;
  virtual void step_began() {}
  virtual void step_moved() {}
  virtual void step_ended() {}
  virtual void followup(int /*n*/) {}

  // ---- building ---------------------------------------------------------------
  // A sprite at design point `at`, scale s, added to `parent` (null: the layer).
  engine::Sprite* place_sprite(const std::string& picture, engine::Vec2 at, int z = 0,
                               engine::Node* parent = nullptr);
  // Same, parked off `at` by SpaConfig::park.
  engine::Sprite* add_parked(const std::string& picture, engine::Vec2 at, int z = 0);
  // An endless particle system, hidden.
  engine::ParticleSystem* add_particles(const std::string& file, engine::Vec2 at, int z,
                                        engine::Node* parent = nullptr);
  // Frame pictures: `pattern` numbered with each of `numbers` in turn.
  static std::vector<std::string> numbered_frames(const char* pattern,
                                                  std::initializer_list<int> numbers);
  void build_clock(engine::Vec2 offset_pixels = {});
  void build_zoom_layer();
  void build_progress_bar();
  void build_hint_and_tip();
  void build_navigation();
  // The girl breathing and the eyes blinking.
  void animate_girl(engine::Sprite* body, engine::Sprite* blink);
  // Pulses forever between 0.9 s and s, `seconds` each way.
  void keep_pulsing(engine::Node* node, float seconds);

  // ---- timing -------------------------------------------------------------------
  DesignLayout layout() const { return DesignLayout::current(); }
  engine::Vec2 at_point(engine::Vec2 design) const { return layout().at(design.x, design.y); }
  void run_cues(const std::vector<Cue>& cues);
  void set_step_after(float seconds, int value);
  void handaction_after(float seconds, int n);
  void praise_after(float seconds);
  void bar_come_after(float seconds);
  void bar_go_after(float seconds);

  // ---- shared steps -------------------------------------------------------------
  int start_loop(const char* file);  // started looping and paused at once; returns its id
  // The sound and the burst; `raw_at` (layer space) replaces the design point.
  void done_burst(const Burst& b, std::optional<engine::Vec2> raw_at = {});
  engine::ParticleSystem* make_burst(const Burst& b, int z = 100);
  void tool_finish(const Handoff& h);
  void counted_followup(const CountedTool& tool);
  void clock_wait(int next_followup);
  // Scales `layer` (null: zoom_layer) open or closed in 0.5 s with its sound.
  void open_zoom(engine::Node* layer = nullptr);
  void close_zoom(engine::Node* layer = nullptr);
  // Confetti, Next shown (where the config names a next screen), the second
  // burst and the cheer.
  void finale();
  // The common pick-up; true when the tool was taken.
  bool pick_up(const PickUp& p);
  void send_home(const ReturnHome& r);
  // The rub rule over one move; true when the bar is above 95 afterwards.
  bool rub(const RubRule& rule);
  // The row of rub_steps that answers this move, run (touch moved, before step_moved).
  void move_rub_steps();
  // Each of `set` under `probe` (null: tool_tip) moved by `delta` while at
  // most `bound` (a filling delta) or at least `bound` (a wiping one).
  void wet(std::span<engine::Sprite* const> set, int delta, int bound,
           const engine::Sprite* probe = nullptr);
  // The drop rule; true when the button met its target this move.
  bool drop(engine::Sprite* button, const DropRule& rule);
  // The target rule; takes at most one target per move.
  int take_target(engine::Sprite* button, const TargetRule& rule);
  void place_tip(engine::Vec2 pixels);
  // Dragged: held, so not on its way home from a release.
  bool is_dragged(const engine::Node* n) const { return is_held(n); }

  // The screen's rubbing steps, one row each (filled by its tables).
  std::vector<RubStep> rub_steps;

 private:
  SpaConfig config_;
  // The loop each tool's pick-up started, stopped when it is let go.
  std::map<const engine::Node*, int*> held_loops_;
};

}  // namespace spa
