// The treatment screens: the player cleans and treats a hand or a leg with
// ten tools in a fixed order (liquid and cotton on five wounds, a rash
// spray on four rashes, five bandages on five cuts, ice on a bruise, a
// syringe, a magnifier opening an enlarged finger where a germ spray kills
// four germs and a cream goes on the nail, an X-ray pop-up with three
// objects to place, a finger plaster), then waits out a clock and leaves
// through Next. Hand_Treatment and Leg_Treatment are this one code with a
// table each (TreatmentData). The scene is built in TreatmentScreen.cpp; the
// steps lie in treatment_arrivals, _hints, _picks, _moves and _steps.cpp.
#pragma once

#include <array>
#include <string>

#include "game/salon/SalonScreen.h"

// What differs between the hand and the leg.
struct TreatmentData {
  using Place = SalonScreen::Place;
  struct Picture {
    const char* file;
    Place at;
  };
  // Start, middle and end point of a hint arrow's gesture.
  struct ArrowPath {
    Place a, b;
    Place c{};  // none for a tap
  };

  // ---- scene ------------------------------------------------------------
  const char* background;
  bool has_pillow = false;  // pillow and the back of the hand
  Picture limb, nail_blood, top_nail, bruise;
  const char* wound_pattern;  // "%d" is the wound's number
  std::array<Place, 5> wounds, cuts;
  std::array<Place, 4> rashes, germs;
  float side_panel_x;  // the magnifier and the X-ray wait beyond this edge
  const char* zoom_lens;
  Picture zoom_finger;
  const char* zoom_blood;
  const char* zoom_green;
  const char* zoom_nail;
  Place zoom_spot;  // where the blood, the green and the nail lie
  Place cream_drop;
  float plaster_panel_x;
  Picture plaster_use;
  const char* plaster_second;  // after the first tap
  const char* plaster_third;   // after the second tap
  float icon_y;
  const char* next_screen;  // Next leads there through Loading_AD

  // ---- arrivals -------------------------------------------------------------
  bool early_bar_back_out = false;  // the bar's easing at the rash spray and bandages
  Place magnifier_home, xray_home;

  // ---- hints ------------------------------------------------------------------
  ArrowPath cotton_hint, ice_hint, magnifier_hint, germ_hint, cream_hint, plaster_hint,
      first_tap_hint, second_tap_hint;
  float ice_hint_rotation;
  Place xray_marker;

  // ---- touch work -------------------------------------------------------------
  Place magnifier_tip, plaster_tip;
  std::array<Place, 4> rash_spray_points;
  Place magnifier_rest, cream_rest, xray_rest;
  bool xray_aims_at_tip = false;  // else at marker 1

  // ---- completion ---------------------------------------------------------------
  Place cotton_burst, last_rash_burst, bandage_burst, ice_burst, syringe_burst, zoom_burst;
  const char* nail_creme;
};

extern const TreatmentData kHandTreatment;
extern const TreatmentData kLegTreatment;

// Values of step_no. The numbers are the screen's protocol: tests and
// call-backs store them. Arrival values are answered by ToolsCome, waiting
// values by touch began, drag values by touch moved and ended, done values
// by ToolCompleted; any other value is busy.
namespace treatment_step {
inline constexpr int kStart = 0;            // arrival: tray, bottle and cotton
inline constexpr int kBottlePanel = 1;      // waiting: tap the bottle panel
inline constexpr int kBottle = 2;           // waiting: tap the bottle to pour
inline constexpr int kPoured = 3;           // done
inline constexpr int kCotton = 4;           // waiting
inline constexpr int kCottonHeld = 5;
inline constexpr int kCottonDone = 6;
inline constexpr int kRashSprayComes = 7;   // arrival
inline constexpr int kRashSpray = 8;
inline constexpr int kRashSprayHeld = 9;
inline constexpr int kRashSprayed = 10;
inline constexpr int kBandagesCome = 11;
inline constexpr int kBandage = 12;
inline constexpr int kBandageHeld = 13;
inline constexpr int kBandageLaid = 14;
inline constexpr int kIceComes = 15;
inline constexpr int kIce = 16;
inline constexpr int kIceHeld = 17;
inline constexpr int kIceDone = 18;
inline constexpr int kSyringeComes = 19;
inline constexpr int kSyringe = 20;
inline constexpr int kSyringeHeld = 21;
inline constexpr int kInjected = 22;
inline constexpr int kMagnifierComes = 23;
inline constexpr int kMagnifier = 24;
inline constexpr int kMagnifierHeld = 25;
inline constexpr int kZoomOpened = 26;      // arrival: the germ spray in the zoomed view
inline constexpr int kGermSpray = 27;
inline constexpr int kGermSprayHeld = 28;
inline constexpr int kGermsGone = 29;
inline constexpr int kCreamComes = 30;
inline constexpr int kCream = 31;
inline constexpr int kCreamHeld = 32;
inline constexpr int kCreamDone = 33;
inline constexpr int kZoomCloses = 34;      // done: closes the zoomed view
inline constexpr int kXrayComes = 35;
inline constexpr int kXray = 36;
inline constexpr int kXrayHeld = 37;
inline constexpr int kObjects = 38;         // waiting: pick a pop-up object
inline constexpr int kObjectHeld = 39;
inline constexpr int kObjectPlaced = 40;
inline constexpr int kPlasterComes = 41;
inline constexpr int kPlasterPanel = 42;
inline constexpr int kPlasterHeld = 43;
inline constexpr int kPlasterLaid = 44;
inline constexpr int kPlasterTaps = 45;     // waiting: two taps on the plaster
inline constexpr int kClockWait = 46;       // done when the clock hand has turned
inline constexpr int kClockClosed = 47;     // done: the finale
inline constexpr int kFinished = 48;
// A pop-up object dropped beside its place is flying home.
inline constexpr int kObjectFlyingHome = 139;
}  // namespace treatment_step

class TreatmentScreen : public SalonScreen {
 public:
  explicit TreatmentScreen(const TreatmentData& data) : data_(data) {}

  bool init() override;
  const TreatmentData& data() const { return data_; }
  void list_probes(std::vector<const engine::Node*>& probes) const override;

  // ---- names fixed from outside (game/app/Screen.h) ---------------------------
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  // Member steps; the argument is ignored (call-backs pass 0).
  // Brings the next tool in for the arrival value in step_no.
  void ToolsCome(float);
  // The hint for the waiting value in step_no.
  void HintManage(float);
  // Ends a tool or one target for the done value in step_no.
  void ToolCompleted(float);

  // ---- values --------------------------------------------------------------
  int spray_sound = 0;  // id of the germ spray's looping "cleaningSpray.mp3"
  engine::Handle<engine::ParticleSystem> plaster_burst, wound_burst;  // latest bursts

  // ---- nodes, in the order the scene is built -------------------------------
  engine::Sprite* background = nullptr;
  engine::Sprite* pillow = nullptr;     // hand only
  engine::Sprite* hand_back = nullptr;  // hand only
  engine::Sprite* limb = nullptr;
  engine::Sprite* nail_blood = nullptr;
  engine::Sprite* top_nail = nullptr;
  engine::Sprite* bruise = nullptr;
  std::array<engine::Sprite*, 5> wounds{};
  std::array<engine::Sprite*, 5> cuts{};
  std::array<engine::Sprite*, 4> rashes{};
  std::array<engine::Sprite*, 5> target_marker{};
  engine::Sprite* bottle_panel = nullptr;
  engine::Sprite* cotton_panel = nullptr;
  engine::Sprite* bottle_use = nullptr;
  engine::Sprite* rash_spray_panel = nullptr;
  engine::Sprite* rash_spray_use = nullptr;
  std::array<engine::Sprite*, 5> bandages{};
  engine::Sprite* first_bandage = nullptr;  // bandages[0], the one the tray brings
  engine::Sprite* ice_panel = nullptr;
  engine::Sprite* ice_use = nullptr;
  engine::Sprite* syringe_panel = nullptr;
  engine::Sprite* syringe_use = nullptr;
  engine::Sprite* magnifier_panel = nullptr;
  engine::Layer* zoom_layer = nullptr;
  engine::Sprite* zoom_dim = nullptr;
  engine::Sprite* zoom_lens = nullptr;
  engine::Sprite* zoom_finger = nullptr;
  engine::Sprite* zoom_blood = nullptr;
  engine::Sprite* zoom_green = nullptr;
  std::array<engine::Sprite*, 4> germs{};
  engine::Sprite* zoom_nail = nullptr;
  engine::Sprite* zoom_tray = nullptr;
  engine::Sprite* germ_spray_panel = nullptr;
  engine::Sprite* germ_spray_use = nullptr;
  engine::Sprite* cream_panel = nullptr;
  engine::Sprite* cream_drop = nullptr;
  engine::Sprite* cream_use = nullptr;
  engine::Sprite* zoom_tool_tip = nullptr;
  engine::ParticleSystem* germ_spray_mist = nullptr;
  engine::Sprite* xray_panel = nullptr;
  engine::Sprite* plaster_panel = nullptr;
  engine::Sprite* plaster_use = nullptr;
  engine::Layer* pop_layer = nullptr;
  engine::Sprite* pop_panel = nullptr;
  std::array<engine::Sprite*, 3> pop_objects{};
  engine::Layer* clock_layer = nullptr;
  engine::Sprite* clock_dim = nullptr;
  engine::Sprite* clock_face = nullptr;
  engine::Sprite* clock_hand_1 = nullptr;
  engine::Sprite* clock_hand_2 = nullptr;
  engine::ParticleSystem* rash_spray_mist = nullptr;

 protected:
  void on_step_touch(engine::Vec2 point) override;

 private:
  void build_scene();
  void start_germ_wandering();
  // A tool picked up: the drag value, the pick sound and pick_point.
  void pick(engine::Node* panel, int drag_value);
  // on_step_touch's blocks, one per waiting value.
  void take_bottle();
  void pour();
  void pick_cotton();
  void pick_rash_spray();
  void pick_bandage(engine::Vec2 p);
  void pick_ice();
  void pick_syringe();
  void pick_magnifier();
  void pick_germ_spray();
  void pick_cream();
  void pick_xray();
  void pick_object(engine::Vec2 p);
  void pick_plaster();
  void plaster_tap();
  // Sends the held node back to pick_point and restores `waiting`;
  // `after_move` runs on the node once it is home.
  void drop_home(engine::Node* held, int waiting, std::vector<engine::Action> after_move,
                 std::function<void()> on_home = {});
  void drop_object();
  // Stops every effect, "magic_jump_pum.mp3", a praise voice.
  void reward();
  // "pop_up_open.mp3" and the closed `layer` opening (0.5 s wait, 0.3 s),
  // then ToolsCome.
  void open_layer(engine::Layer* layer);
  // The bar slides out (0.3 s wait, 0.5 s back-out move), then `then` runs.
  void bar_out(std::function<void()> then, float wait = 0.3f);
  // The bar emptied, then the next tool comes.
  void empty_bar_and_come();
  // ToolCompleted's cases, one per done value.
  void complete_pour();
  void complete_cotton();
  void complete_rash();
  void complete_bandage();
  void complete_ice();
  void complete_injection();
  void complete_germs();
  void complete_cream();
  void complete_zoom();
  void complete_object();
  void complete_clock();
  void complete_screen();

  void move_cotton(engine::Vec2 p);
  void move_rash_spray(engine::Vec2 p);
  void move_bandage(engine::Vec2 p);
  void move_ice(engine::Vec2 p);
  void move_syringe(engine::Vec2 p);
  void move_magnifier(engine::Vec2 p);
  void move_germ_spray(engine::Vec2 p);
  void move_cream(engine::Vec2 p);
  void move_xray(engine::Vec2 p);
  void move_plaster(engine::Vec2 p);

  engine::Sprite* held_bandage() const;

  const TreatmentData& data_;
};
