// The manicure and pedicure screens: the player treats a hand (or a foot)
// with a fixed row of tools offered one at a time on a tray: clipper, file,
// cuticle cream, a soak in a bowl with shampoo and a clock wait (the foot
// bath also gets two spoonfuls of salt and hydrogen), pusher, remover,
// shampoo drops, nail brush, pumice, scrub and the rubbing hand, wax,
// shower, towel and the massage cream, then leaves through Next.
// HandManicure and LegPedicure are this one code with a table each
// (ManicureData). The scene is built in ManicureScreen.cpp; the tools' rows
// are in manicure_data.cpp, their steps in manicure_arrivals, _picks,
// _moves, _steps and _hints.cpp.
#pragma once

#include <array>
#include <optional>

#include "game/salon/SalonScreen.h"

// What differs between the hand and the foot.
struct ManicureData {
  using Place = SalonScreen::Place;
  struct Picture {
    const char* file;
    Place at;
  };
  // The wax tool's glide over one strip.
  struct WaxGlide {
    Place from, to;
    float glide_seconds = 1;  // seconds, from `from` to `to`
    float fill_seconds = 1;   // seconds for the strip to fill
  };

  // ---- scene ----------------------------------------------------------------
  const char* background;
  const char* pillow;
  Picture bowl_bottom;
  const char* bowl_foam = nullptr;  // foot only: the foamy water behind the foot
  const char* limb;
  const char* long_nail_pattern;  // "%d" is the nail's number
  const char* short_nail_pattern;
  std::array<Place, 5> long_nails;
  float short_nail_drop;  // the short nail stands this far below the long one
  std::array<Place, 5> nail_creams;
  std::array<float, 5> nail_cream_scales;
  float first_cream_rotation;
  const char* cuticle_bit;
  std::array<Place, 5> cuticle_bits;
  const char* hair_pattern;
  const char* wax_pattern;
  std::array<Place, 6> hairs;  // the foot's sixth is parked
  std::array<Place, 6> wax_strips;
  Picture scrub_overlay, massage_overlay;
  Picture bowl_water;
  float bowl_water_scale;  // 0 on the foot: it never shows
  const char* bowl_top;
  const char* next_screen;  // Next leads there through Loading_AD

  // ---- steps ----------------------------------------------------------------
  Place clipper_offset, first_clipper_offset;  // from the long nail, during a cut
  bool water_foams_on_top = false;  // the pour foams bowl_top (foot) rather than bowl_water
  bool has_salt_and_hydrogen = false;
  // Clock block: the whoosh, the opening and the tick start this late.
  float clock_whoosh, clock_open, clock_tick;
  bool bar_stays_for_clock = false;
  int wax_count;         // strips waxed, washed (6 hand, 5 foot)
  double wax_bar_step;   // per laid strip
  double wash_bar_step;  // per washing move
  std::array<WaxGlide, 6> wax_glides;

  // ---- hints ----------------------------------------------------------------
  Place shower_path_a, shower_path_b;   // the path gesture at the shower
  bool fixed_pusher_spots = false;      // the foot's pusher spots stand at fixed points
  std::array<Place, 5> pusher_markers{};  // offsets from the nail (fixed-spot variant)
  std::array<Place, 5> pusher_spots{};
  std::array<float, 5> pusher_spot_scales;
  Place pusher_marker_offset;      // the hand's, from the nail
  Place remover_marker_offset;     // from the nail
  std::array<Place, 6> wax_marks;  // the foot's sixth is unused
};

extern const ManicureData kHandManicure;
extern const ManicureData kLegPedicure;

// Values of step_no, four or more a tool (see ManicureScreen::Tool): waiting
// values are answered by touch began, held values (a tool in the finger) by
// touch moved and ended, home values by ToolCompleted, done values by
// ToolsCome; every other value is busy.
namespace manicure_step {
inline constexpr int kStart = 0;  // also: a dropped tool flying home
inline constexpr int kClipper = 1;
inline constexpr int kClipperHeld = 2;
inline constexpr int kCutting = 3;
inline constexpr int kClipperDone = 4;
inline constexpr int kFile = 5;
inline constexpr int kFileHeld = 6;
inline constexpr int kFileHome = 7;
inline constexpr int kFileDone = 8;
inline constexpr int kCreamPanel = 9;  // tap to squeeze cream onto the pusher
inline constexpr int kCreamSqueeze = 10;
inline constexpr int kCreamPusher = 11;
inline constexpr int kCreamPusherHeld = 12;
inline constexpr int kCreamHome = 13;
inline constexpr int kCreamDone = 14;
inline constexpr int kMidNext = 15;  // tap the Next button to fill the bowl
inline constexpr int kBowlFills = 16;
inline constexpr int kShampoo = 17;
inline constexpr int kShampooHeld = 18;
inline constexpr int kPouring = 19;
inline constexpr int kPoured = 20;
inline constexpr int kClock = 21;
inline constexpr int kSoaked = 22;
inline constexpr int kPusher = 23;
inline constexpr int kPusherHeld = 24;
inline constexpr int kPusherHome = 25;
inline constexpr int kPusherDone = 26;
inline constexpr int kRemover = 27;
inline constexpr int kRemoverHeld = 28;
inline constexpr int kLifting = 29;
inline constexpr int kRemoverDone = 30;
inline constexpr int kDrops = 31;
inline constexpr int kDropsHeld = 32;
inline constexpr int kDropFalling = 33;
inline constexpr int kDropsDone = 34;
inline constexpr int kBrush = 35;
inline constexpr int kBrushHeld = 36;
inline constexpr int kBrushHome = 37;
inline constexpr int kBrushDone = 38;
inline constexpr int kPumice = 39;
inline constexpr int kPumiceHeld = 40;
inline constexpr int kPumiceHome = 41;
inline constexpr int kPumiceDone = 42;
inline constexpr int kScrubPanel = 43;
inline constexpr int kScrubSqueeze = 44;
inline constexpr int kScrubBrush = 45;
inline constexpr int kScrubBrushHeld = 46;
inline constexpr int kScrubHome = 47;
inline constexpr int kScrubDone = 48;
inline constexpr int kRubHand = 49;
inline constexpr int kRubHandHeld = 50;
inline constexpr int kRubHandAway = 51;
inline constexpr int kRubDone = 52;
inline constexpr int kWax = 53;
inline constexpr int kWaxHeld = 54;
inline constexpr int kWaxLaying = 55;
inline constexpr int kWaxDone = 56;
inline constexpr int kShower = 57;
inline constexpr int kShowerHeld = 58;
inline constexpr int kShowerAway = 59;
inline constexpr int kShowerDone = 60;
inline constexpr int kTowel = 61;
inline constexpr int kTowelHeld = 62;
inline constexpr int kTowelAway = 63;
inline constexpr int kTowelDone = 64;
inline constexpr int kMassagePanel = 65;
inline constexpr int kMassageSqueeze = 66;
inline constexpr int kMassageBrush = 67;
inline constexpr int kMassageBrushHeld = 68;
inline constexpr int kMassageHome = 69;
inline constexpr int kMassageDone = 70;
inline constexpr int kMassageHand = 71;
inline constexpr int kMassageHandHeld = 72;
inline constexpr int kMassageHandAway = 73;
inline constexpr int kFinished = 74;
inline constexpr int hold_step = 500;  // foot: the salt and hydrogen run on sub_step

}  // namespace manicure_step

// sub_step values of the foot bath's salt and hydrogen.
namespace bath_step {
inline constexpr int kIdle = 0;  // also: a dropped spoon or bottle flying home
inline constexpr int kSaltComes = 1;
inline constexpr int kSpoon = 2;
inline constexpr int kSpoonHeld = 3;
inline constexpr int kSpooning = 4;
inline constexpr int kHydrogenComes = 5;
inline constexpr int kHydrogen = 6;
inline constexpr int kHydrogenHeld = 7;
inline constexpr int kHydrogenPouring = 8;
inline constexpr int kDone = 9;
inline constexpr int salt_spoonfuls = 2;
}  // namespace bath_step

class ManicureScreen : public SalonScreen {
 public:
  explicit ManicureScreen(const ManicureData& data) : data_(data) {}

  bool init() override;
  void list_state(PlayState& state) const override;
  const ManicureData& data() const { return data_; }

  // ---- names fixed from outside (game/app/Screen.h) ---------------------------
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  // Member steps; the argument is ignored (call-backs pass 0).
  // Brings the next tool for the finished value in step_no.
  void ToolsCome(float);
  // Finishes one target or a whole tool for the value in step_no.
  void ToolCompleted(float);
  // The hint arrow for step_no (and sub_step); also ends a squeeze.
  void GeneralToolHint(float);
  // Markers (and rub spots) on the targets a picked tool has left.
  void HintManage(float);
  int sub_step = 0;  // foot bath only (bath_step); dumped by this name beside step_no

  // ---- nodes ------------------------------------------------------------------
  engine::Sprite* background = nullptr;
  engine::Sprite* pillow = nullptr;
  engine::Sprite* bowl_bottom = nullptr;
  engine::Sprite* bowl_foam = nullptr;  // foot only
  engine::Sprite* limb = nullptr;
  std::array<engine::Sprite*, 5> long_nails{};
  std::array<engine::Sprite*, 5> short_nails{};
  std::array<engine::Sprite*, 5> nail_creams{};
  std::array<engine::Sprite*, 5> cuticle_spreads{};
  std::array<engine::Sprite*, 5> cuticle_bits{};
  std::array<engine::Sprite*, 6> hairs{};
  std::array<engine::ProgressBar*, 6> wax_strips{};
  engine::Sprite* scrub_overlay = nullptr;
  engine::Sprite* massage_overlay = nullptr;
  engine::Sprite* bowl_water = nullptr;
  engine::Sprite* bowl_top = nullptr;
  std::array<engine::Sprite*, 6> target_marker{};
  std::array<engine::Sprite*, 6> rub_spots{};
  engine::Sprite* limb_spot = nullptr;  // rub_spots[5]
  engine::Sprite* clipper_panel = nullptr;
  engine::Sprite* clipper_tool = nullptr;
  engine::Sprite* file_panel = nullptr;
  engine::Sprite* file_tool = nullptr;
  engine::Sprite* cream_panel = nullptr;
  engine::Sprite* pusher_panel = nullptr;
  engine::Sprite* pusher_tool = nullptr;
  engine::Sprite* shampoo_panel = nullptr;
  engine::Sprite* shampoo_tool = nullptr;
  engine::Sprite* shampoo_drop = nullptr;
  engine::Sprite* salt_panel = nullptr;      // foot only
  engine::Sprite* salt_panel_top = nullptr;  // foot only
  engine::Sprite* spoon_tool = nullptr;      // foot only
  engine::Sprite* hydrogen_panel = nullptr;  // foot only
  engine::Sprite* hydrogen_drop = nullptr;   // foot only
  engine::Sprite* hydrogen_tool = nullptr;   // foot only
  engine::Sprite* remover_panel = nullptr;
  engine::Sprite* remover_tool = nullptr;
  engine::Sprite* brush_panel = nullptr;
  engine::Sprite* brush_tool = nullptr;
  engine::Sprite* pumice_panel = nullptr;
  engine::Sprite* pumice_tool = nullptr;
  engine::Sprite* scrub_panel = nullptr;
  engine::Sprite* scrub_brush_panel = nullptr;
  engine::Sprite* scrub_brush_tool = nullptr;
  engine::Sprite* rub_hand_tool = nullptr;
  engine::Sprite* wax_panel = nullptr;
  engine::Sprite* wax_tool_panel = nullptr;
  engine::Sprite* shower_tool = nullptr;
  engine::Sprite* towel_tool = nullptr;
  engine::Sprite* massage_panel = nullptr;
  engine::Sprite* massage_brush_panel = nullptr;
  engine::Sprite* massage_brush_tool = nullptr;
  engine::Sprite* mid_next_button = nullptr;  // the soak's Next; the final one is next_button
  engine::Layer* clock_layer = nullptr;
  engine::Sprite* clock_hand_1 = nullptr;
  engine::ParticleSystem* dust_particle = nullptr;
  engine::ParticleSystem* bubbles_particle = nullptr;
  engine::ParticleSystem* towel_sparkle = nullptr;
  engine::ParticleSystem* shower_particle = nullptr;
  engine::ParticleSystem* soap_burst = nullptr;
  engine::ParticleSystem* drops_particle = nullptr;

 protected:
  void on_step_touch(engine::Vec2 point) override;

 private:
  void build_scene();
  // A tool taken from its panel (or a tool that is its own handle when
  // `panel` is null): working value, pick sound, arrow off, pick_point.
  void pick(engine::Sprite* panel, engine::Sprite* tool, int working);
  void squeeze(engine::Sprite* panel, engine::Sprite* tool, int busy, float x, float dx_out,
               float dx_back, const char* loaded);
  // Sends the held tool home and offers it again at `waiting`.
  void drop(int held);
  void bath_drop();
  // All effects stopped, "magic_jump_pum.mp3" and a praise voice.
  void reward();
  // The tool end: whoosh, bar out (then ToolsCome) and the full-screen burst.
  void tool_end(float whoosh_seconds = 0.5f);
  void bar_in(float wait = 0.5f);
  void bar_out();
  void full_burst();
  // One counted rub: the bar gains `increment`, the target loses 2.
  void rub(engine::Node* target, double increment);
  void pour_fall(engine::Node* drop, engine::Vec2 from, engine::Vec2 to);
  void park(engine::Node* node) { node->set_position(kParked); }
  void park_follower(engine::Node* follower);
  void hide_nail_markers();
  engine::Vec2 nail(int i) const { return short_nails[i]->position(); }
  void arrow(bool path, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c = {}, float rotation = -90);

  // ---- the tools ------------------------------------------------------------------
  // A tool's row: the values step_no walks through with it, its nodes, how
  // its tools come, its hints and the handlers of its touch work and of its
  // end. Touch began, moved and ended, ToolsCome, ToolCompleted and the
  // hints find the row by the value in step_no (kTools, manicure_data.cpp).
  struct Tool;
  using Sprite = engine::Sprite* ManicureScreen::*;
  using Particles = engine::ParticleSystem* ManicureScreen::*;
  // The hint arrow's gesture.
  enum class Hint { none, tray, low, low_raised, pusher_tip, over_bowl, path, wax, shower };
  // The targets HintManage marks as the tool is picked up.
  enum class Marks {
    none,
    long_nails,    // the uncut nails
    worn_nails,    // the rub spots on the nails, still to be worked
    bare_nails,    // the nails without their cream
    pusher_spots,  // the rub spots, moved over the cuticles
    cuticle_bits,  // the cuticle bits still on
    dry_cuticles,  // the cuticles still without shampoo
    wet_cuticles,  // the shampooed cuticles, still to be brushed
    wax_areas,     // the areas still to be waxed
  };
  // A tool loaded on its panel first: a tap at `tap` squeezes it (busy at
  // `busy`), then the loaded tool waits to be picked up; dropped, it comes
  // home unloaded and waits at `tap` again.
  struct Squeeze {
    int tap = 0;  // 0: no squeeze
    int busy = 0;
    Sprite panel = nullptr;                // the tool's panel, tapped
    Sprite source = nullptr;               // what it is loaded from: sparkles when loaded
    float x = 0, dx_out = 0, dx_back = 0;  // the jiggle: start x and its swings
    const char* loaded = nullptr;
    const char* unloaded = nullptr;
    Hint hint = Hint::none;  // at `tap`; the tool's own hint follows the squeeze
  };
  // A tool rubbing the five nails (move_nail_rub).
  struct NailRub {
    engine::Vec2 tip{};  // the probe, from the finger
    Particles follower = nullptr;
    engine::Vec2 follower_at{};       // from the finger
    bool on_cuticles = false;         // its targets are the cuticles, else the rub spots
    std::optional<float> rotation{};  // kept while it rubs
    int finished_opacity = 0;         // a finished target's
    bool walks_home = false;          // home in 0.5 s, else it hurries in 0.3 s with a whoosh
  };
  // A tool rubbing the whole limb (move_limb_rub): its overlay builds up
  // (a positive step a move) or comes off (negative).
  struct LimbRub {
    enum class Exit { home, up, left };  // home with its panel, off the top, off to the left
    engine::Vec2 tip{};
    Particles follower = nullptr;  // null: none
    engine::Vec2 follower_at{};
    const char* sound = nullptr;
    Sprite overlay = nullptr;  // null: none
    int overlay_step = 0;
    Exit exit = Exit::home;
    bool parks_spot = false;     // the limb spot leaves with the tool
    bool burst_on_spot = false;  // the burst over the limb spot, else over the overlay
  };
  struct Tool {
    int waiting = 0;         // offered: a touch on its panel picks it up
    int held = 0;            // in the finger: moves work it, the end of the touch drops it
    int home = 0;            // its work is over: ToolCompleted answers
    int done = 0;            // finished; the next tool's arrival answers it
    Sprite panel = nullptr;  // null: the tool is its own handle, seen at home
    Sprite tool = nullptr;
    // How its tools come: once the row before is done (`comes_after` when
    // something else runs between), step_no becomes its first value (the
    // squeeze's tap, else `waiting`) and what the row before `departs` leaves
    // with what `arrival` sends away, in its free `leaving` slots. No two
    // rows share a step value, and the slots hold what leaves: both are
    // checked as the table compiles.
    ToolArrival<ManicureScreen> arrival{};
    std::optional<int> comes_after{};
    std::array<Sprite, 2> departs{};  // its nodes, sent to the waiting line as the next tool comes
    Hint hint = Hint::none;                 // at `waiting`
    Hint held_hint = Hint::none;            // shown once it is picked up
    Squeeze squeeze{};
    Marks marks = Marks::none;
    bool nail_tool = false;      // its markers are the nails' (hidden on a drop)
    bool stops_on_pick = false;  // the tool's actions end as it is picked up
    std::optional<float> pick_rotation{};
    bool stops_on_drop = true;     // the tool's actions end as it is dropped
    bool upright_on_drop = false;  // turned back to 0 as it is dropped
    void (ManicureScreen::*move)(const Tool&, engine::Vec2) = nullptr;
    void (ManicureScreen::*complete)(const Tool&) = nullptr;
    NailRub nail_rub{};
    LimbRub limb_rub{};
  };
  static const Tool kTools[];
  // The row whose `value` is `step`; null when none.
  static const Tool* tool_where(int Tool::*value, int step);
  // The tool change answering the finished value `step`, if a row's tools come then.
  static std::optional<ToolArrival<ManicureScreen>> arrival_after(int step);
  // The row whose squeeze has `tap` or `busy` at `step`.
  static const Tool* squeeze_where(int Squeeze::*value, int step);

  void move_clipper(const Tool& t, engine::Vec2 p);
  void move_nail_rub(const Tool& t, engine::Vec2 p);  // file, pusher, brush, pumice
  void move_cream(const Tool& t, engine::Vec2 p);
  void move_pour(const Tool& t, engine::Vec2 p);
  void move_remover(const Tool& t, engine::Vec2 p);
  void move_drops(const Tool& t, engine::Vec2 p);
  void move_limb_rub(const Tool& t, engine::Vec2 p);  // scrub brush, hands, towel, massage brush
  void send_limb_tool_off(const Tool& t, engine::Vec2 p);
  void move_wax(const Tool& t, engine::Vec2 p);
  void move_shower(const Tool& t, engine::Vec2 p);
  void move_bath(engine::Vec2 p);
  // What an arrival sets up before its tools come.
  void ready_drops();
  void ready_wax();
  void ready_towel();

  // The bottle follows the touch at `p`; over the bowl it pours from
  // `pour_at` and the answer is true.
  bool pour_over_bowl(engine::Sprite* bottle, engine::Sprite* drop, engine::Vec2 p,
                      Place pour_at);
  // One target done: the tool flies home, its panel shows again and the hint
  // comes back for the next one.
  void offer_again(engine::Sprite* panel, engine::Sprite* tool);
  // The last target done: the counter cleared, step_no `done`, the arrow
  // off after 0.5 s and the tool end.
  void end_tool(int done);
  void show_hint(Hint hint);
  void mark_targets(Marks marks);
  // ToolCompleted's handlers, one per finished target or tool.
  void complete_spoonful();
  void complete_hydrogen();
  void complete_cut(const Tool& t);
  // A nail tool home: step_no becomes its `done`.
  void complete_nail_rub(const Tool& t);
  void complete_pour(const Tool& t);
  void complete_soak();
  void complete_lift(const Tool& t);
  void complete_drop(const Tool& t);
  // A limb tool away: step_no becomes its `done`.
  void complete_limb_rub(const Tool& t);
  void complete_wax_strip(const Tool& t);
  void complete_screen(const Tool& t);

  const ManicureData& data_;
  engine::Vec2 last_touch_;
};
