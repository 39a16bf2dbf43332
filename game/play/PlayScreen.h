// The play machinery of the salon and tattoo screens: what the treatment,
// manicure, pedicure, nail-art and decoration screens and the tattoo
// drawing and finishing screens share. The player picks a tool, drags it
// onto the girl while a hint hand or pulsing markers show the way, and
// leaves through a Next button that slides in when the screen is done.
//
// This class holds the shared parts: the navigation buttons and the back
// key, the icon ad, placing sprites by the layout rule, the hint arrow and
// markers, the progress bar, closed layers (zoomed view, pop-up, clock),
// timed sounds and bursts, the rubbing-sound marker and the arrival of a
// tool panel. A screen builds its own scene in its own order with these
// helpers and keeps its step machine in `step_no`. Each area's screens
// have their own base above it (PlayScreen, the tattoo screens).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/leaf.h"
#include "game/app/DesignLayout.h"
#include "game/app/Screen.h"

namespace play {

// A play screen's bar: its pictures and places.
struct BarLook {
  const char* frame = "ProgressBar_Use_Bottom.png";
  const char* fill = "ProgressBar_Use_Top.png";
  Place start{-600, 951.9f};     // the frame, out of sight
  Place fill_at{241.2f, 50.5f};  // the fill, in the frame's own space
};
// The tattoo screens' bar (each gives where its frame starts).
inline constexpr BarLook kTattooBar{.frame = "Bottom.png", .fill = "Top.png", .fill_at = {188, 32}};

class PlayScreen : public Screen {
 public:
  using Place = ::Place;  // design point + pixels added after the scaling
  // Out of sight, set as it stands (no layout scaling).
  static constexpr engine::Vec2 kParked{2000, 2000};

  // ---- names fixed from outside (see Screen.h) ----------------------------------
  // Navigation first (Next, More, home), then the screen's step blocks.
  // Always claims the touch so that its moves and end arrive.
  bool onTouchBegan(const engine::Touch& touch) override;
  // Any released key: the salon exit pop-up, unless one is open.
  void onKeyReleased(int key_code) override;
  // The play state every such screen keeps; a dump lists it by these names.
  int step_no = 0;       // the step machine; a value no block answers is busy
  int spot_count = 0;    // per-tool counter (each screen gives its meaning)
  int target_index = 0;  // per-tool target number (each screen gives its meaning)

  // ---- the machinery's own ---------------------------------------------------------
  void list_state(PlayState& state) const override;
  void list_links(std::vector<Link>& links) const override;
  void list_probes(std::vector<const engine::Node*>& probes) const override;
  engine::Vec2 pick_point;  // where the held tool was picked up; it flies back there

  engine::Sprite* hint_hand = nullptr;      // "Treatment_Arrow.png", parked at kParked
  engine::Sprite* tool_tip = nullptr;       // invisible probe of the held tool
  engine::Sprite* tool_tray = nullptr;      // "Panel_dish.png" under the current panels
  engine::Sprite* progress_bar = nullptr;   // bar frame; slides in and out
  engine::ProgressBar* progress_fill = nullptr;  // the bar inside progress_bar
  engine::Sprite* home_button = nullptr;
  engine::Sprite* more_button = nullptr;
  engine::Sprite* next_button = nullptr;
  engine::Sprite* ad_frame = nullptr;       // null when the icon ad is hidden

 protected:
  struct Navigation {
    // Where Next leads through Loading_AD; level_count gets its number in
    // the salon chain (game/app/Scenes.h).
    const char* next_screen = nullptr;
    int button_z = 10;             // home and More (decoration screens: 400)
    int next_z = 0;
    Place home{61.0f, 940};
    Place more{61.0f, 825.7f};
    Place next{-1200, 925};        // out of sight until the screen slides it in
    float button_low = 0.7f;       // home and More pulse between these × s
    float button_high = 0.8f;
    // The drawing screens' own ways, kept as they stand: Next opens its
    // screen itself (no loader) and is tested after More and home, ending
    // the touch; More opens its page before its sound.
    bool next_through_loader = true;
    bool next_last = false;
    bool more_page_first = false;
    // Next is added later in the build (add_next_button), where it stands
    // in the draw order (the drawing and finishing screens).
    bool next_added_later = false;
  };

  // ---- building -----------------------------------------------------------
  // Reads the layout and starts the banner adjustment; first in init().
  void begin_screen();
  engine::Vec2 at(Place p) const { return layout_.at_place(p); }
  // A design point (the data's paths and hints) placed on the window.
  engine::Vec2 at_point(engine::Vec2 p) const { return layout_.at(p.x, p.y); }
  // Design offset (probe offsets), scaled per axis.
  engine::Vec2 offset(float dx, float dy) const { return {layout_.sx * dx, layout_.sy * dy}; }
  float s() const { return layout_.s; }
  float sy() const { return layout_.sy; }
  // A sprite at `p` under `parent`, at `scale_factor` × s.
  engine::Sprite* add_sprite(engine::Node* parent, const std::string& picture, Place p, int z = 0,
                             float scale_factor = 1);
  // The same at a position set as it stands (parked, or another node's).
  engine::Sprite* add_sprite_at(engine::Node* parent, const std::string& picture,
                                engine::Vec2 position, int z = 0, float scale_factor = 1);
  // An empty window-sized layer at scale 0 (closed); opened by scaling to s.
  engine::Layer* add_closed_layer(int z);
  // Bar frame out of sight (x -600 unless `look` says) with its bar, which
  // fills from its left end.
  void add_progress_bar(engine::Vec2 change_rate, const BarLook& look = {});
  // The bar frame slides to `to` in 0.5 s; `interrupts` stops a slide still
  // running first.
  void slide_bar(Place to, bool interrupts);
  // home, More and Next, pulsing (Next later when the navigation says so).
  void add_navigation(const Navigation& nav);
  void add_next_button();
  // The icon ad centred at (x, y) and its frame "FrameAd.png", which
  // icon_ad_block stands 10 below the icon; `frame` puts it elsewhere.
  void add_icon_ad(float x, float y, std::optional<Place> frame = {});
  // Listeners, after the scene is built.
  void listen();

  // ---- touch --------------------------------------------------------------
  // The touch in this layer's own space (the banner squash included).
  engine::Vec2 touch_point(const engine::Touch& touch) const;
  static bool meets(const engine::Node* a, const engine::Node* b) {
    return a && b && a->bounding_box().intersects(b->bounding_box());
  }
  // Next, when it is touched and free: true when it led on.
  bool touch_next(engine::Vec2 p);
  // The screen's step blocks of touch began, after the navigation buttons.
  virtual void on_step_touch(engine::Vec2 point) = 0;

  // ---- timing and sound ---------------------------------------------------
  static int play(const std::string& file, bool loop = false);
  void play_after(float seconds, const std::string& file);
  // "general_tools_back_to_place.mp3" after `seconds`.
  void whoosh(float seconds);
  // A particle burst lasting `seconds` (without them, as its file says),
  // added to `parent` (this layer when null); `removes_itself` once done.
  engine::ParticleSystem* burst(const std::string& file, engine::Vec2 position,
                                std::optional<float> seconds, engine::Node* parent = nullptr,
                                int z = 0, float scale = 1, bool removes_itself = false);
  // Starts a rubbing tool's looping sound only while the tool runs no
  // action, and marks it as playing with a repeating delay on the tool
  // (`marker_seconds` long, 2 s unless a screen's tool says otherwise).
  void start_rub_loop(engine::Node* tool, const std::string& sound, float marker_seconds = 2);
  // The bar gains `amount` percent (the node keeps it within 0..100).
  void add_progress(double amount);
  // The bar fills in `seconds` to `done` targets' worth, `share` percent
  // each: a target met while the last one's fill still runs would add its
  // share to a value the bar has not reached yet.
  void fill_to_targets(float seconds, int done, double share);

  // ---- hints ----------------------------------------------------------------
  // The hint arrow's actions stopped and hidden (a tool was picked up).
  void arrow_off();
  // Marker over a target: stopped, placed, shown and pulsing forever
  // between low × s and high × s, `seconds` each way.
  void pulse_marker(engine::Node* marker, engine::Vec2 place, float low, float high,
                    float seconds);
  // A scaling pulse repeated forever between low × s and high × s.
  engine::Action pulse(float low, float high, float seconds) const;
  // The hint arrow shown, turned to point down, and swinging from `from` to
  // `to` and back forever, 0.7 s each way (a brush waiting beside the nails).
  void swing_hint(Place from, Place to);

  // ---- tool panels ------------------------------------------------------------
  // Moves `node` to `target` after `wait`, then runs `then`. Until it lands
  // the node counts as arriving (see take_up).
  void arrive(engine::Node* node, float wait, float seconds, engine::Vec2 target,
              std::function<void()> then = {});
  // A panel is being picked up: if it is still flying in, its arrival stops
  // and it stands at the arrival's target, so it neither fights the finger
  // nor flies home to a mid-flight point; what was to follow the landing
  // (the hint, which may place the tool's target) runs now. Call it before
  // the pick changes step_no. Returns the panel's home.
  engine::Vec2 take_up(engine::Node* node);

  DesignLayout layout_;

 private:
  struct Arrival {
    engine::Node* node;
    engine::Vec2 target;
    std::function<void()> then;
  };
  std::vector<Arrival> arrivals_;
  Navigation nav_{};
};

}  // namespace play
