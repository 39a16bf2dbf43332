#include "game/salon/TreatmentScreen.h"

#include <optional>

#include "engine/audio.h"
#include "engine/stage.h"
#include "game/app/Navigation.h"
#include "game/app/Pictures.h"

using engine::Action;
using engine::Node;
using engine::Vec2;
using namespace engine::act;
using namespace treatment_step;

namespace {

constexpr const char* kPickSound = "button_touch.mp3";
constexpr const char* kJump = "magic_jump_pum.mp3";
constexpr const char* kPopUpOpen = "pop_up_open.mp3";
constexpr const char* kOkBurst = "okicon(2017-11-15T11.45.221).plist";
constexpr const char* kCleanBurst = "cleanParticles.plist";

// Places shared by the hand and the leg.
constexpr SalonScreen::Place kTrayShown{666.0f, 125.3f};
constexpr SalonScreen::Place kBarShown{366.0f, 951.9f};
constexpr SalonScreen::Place kBarAway{-600, 951.9f};
constexpr SalonScreen::Place kInHand{554.4f, 205.5f};
constexpr SalonScreen::Place kZoomInHand{674.4f, 213.6f};
constexpr SalonScreen::Place kProbeStart{112, 108.2f};
constexpr SalonScreen::Place kBandageOnTray{675.6f, 133.4f};
constexpr SalonScreen::Place kCottonHome{622.799011f, 130.704422f};
constexpr SalonScreen::Place kInjectionPoint{285.599243f, 495.774689f};
constexpr SalonScreen::Place kSyringeMarker{279.6f, 619.27f};
constexpr SalonScreen::Place kXrayTip{198, 521.92f};
constexpr SalonScreen::Place kNextShown{60, 713};
constexpr Vec2 kMagnifierGone{20000, 20000};
constexpr SalonScreen::Place kObjectStarts[3] = {
    {178.8f, 125.3f}, {388.8f, 127.1f}, {627.6f, 118.1f}};
constexpr SalonScreen::Place kObjectTargets[3] = {
    {223.2f, 703.1f}, {226.8f, 534.54f}, {224.4f, 400.23f}};
constexpr SalonScreen::Place kObjectRests[3] = {
    {225.6f, 688.68f}, {229.2f, 520.11f}, {228, 397.52f}};

// Bar arithmetic per counting move.
constexpr double kCottonGain = 0.08547008547;
constexpr double kIceGain = 0.4255319149;
constexpr double kGermGain = 0.5813953488;

}  // namespace

// ============================================================================
// Scene
// ============================================================================

bool TreatmentScreen::init() {
  begin_screen();
  build_scene();
  start_germ_wandering();
  add_navigation({.next_level_count = data_.next_level_count});
  // The leg's icon stands 1 higher than the hand's; the frame stays put.
  add_icon_ad(682, data_.icon_y, Place{682, 934});
  listen();
  // step_no is still 0 then: the first call brings the tray, bottle and cotton.
  schedule_once("ToolsCome", [this](float) { ToolsCome(0); }, 0.1f);
  return true;
}

void TreatmentScreen::build_scene() {
  const TreatmentData& d = data_;
  const float side = d.side_panel_x;

  background = add_sprite(this, d.background, {384, 512});
  if (d.has_pillow) {
    pillow = add_sprite(this, "Treatment_h_pilllow.png", {384, 512});
    hand_back = add_sprite(this, "Hand_Back.png", {384, 512});
  }
  limb = add_sprite(this, d.limb.file, d.limb.at);
  nail_blood = add_sprite(this, d.nail_blood.file, d.nail_blood.at);
  top_nail = add_sprite(this, d.top_nail.file, d.top_nail.at);
  bruise = add_sprite(this, d.bruise.file, d.bruise.at);
  for (int k = 0; k < 5; ++k) {
    wounds[k] = add_sprite(this, numbered(d.wound_pattern, k + 1), d.wounds[k], 0, 1.1f);
  }
  for (int k = 0; k < 5; ++k) cuts[k] = add_sprite(this, "Leg_Bandage_Injury.png", d.cuts[k]);
  for (int k = 0; k < 4; ++k) rashes[k] = add_sprite(this, "Leg_Rashes_Use.png", d.rashes[k]);
  for (auto& marker : target_marker) {
    marker = add_sprite(this, "Leg_Ellipse_Use.png", {}, 0, 0);
    marker->set_position(kParked);
  }
  add_progress_bar({1, 0});
  tool_tray = add_sprite(this, "Panel_dish.png", {666.0f, -500});
  bottle_panel = add_sprite(this, "liquid_bottle_Panel.png", {699.6f, -500});
  cotton_panel = add_sprite(this, "liquid_Cotton.png", {620.4f, -500});
  bottle_use = add_sprite(this, "Leg_liquid_bottle_1.png", kInHand);
  bottle_use->set_visible(false);
  rash_spray_panel = add_sprite(this, "Rashes_Spray_Panel.png", {682.8f, -500});
  rash_spray_use = add_sprite(this, "Leg_Rashes_Spray_bottle_use_1.png", kInHand);
  rash_spray_use->set_visible(false);
  for (auto& bandage : bandages) {
    bandage = add_sprite(this, "Leg_Bandage_Use.png", {675.6f, -500}, 0, 0.8f);
  }
  ice_panel = add_sprite(this, "ice_cube_panel_1.png", {682.8f, -500});
  ice_use = add_sprite(this, "Leg_Ice_cube_Use.png", kInHand);
  ice_use->set_visible(false);
  syringe_panel = add_sprite(this, "injection_Panel.png", {663.6f, -500});
  syringe_use = add_sprite(this, "Leg_injection_use_1.png", kInHand);
  syringe_use->set_visible(false);
  magnifier_panel = add_sprite(this, "Hand_magnifire_Panel.png", {side, 308.3f});

  // The enlarged finger.
  zoom_layer = add_closed_layer(10);
  zoom_dim = add_sprite(zoom_layer, "bg_tras.png", {384, 512});
  zoom_lens = add_sprite(zoom_layer, d.zoom_lens, {384, 512});
  zoom_finger = add_sprite(zoom_layer, d.zoom_finger.file, d.zoom_finger.at);
  zoom_blood = add_sprite(zoom_layer, d.zoom_blood, d.zoom_spot);
  zoom_green = add_sprite(zoom_layer, d.zoom_green, d.zoom_spot);
  zoom_green->set_opacity(0);
  for (int k = 0; k < 4; ++k) {
    germs[k] = add_sprite(zoom_layer, numbered("Leg_Germs_use_%d.png", k + 1), d.germs[k]);
  }
  zoom_nail = add_sprite(zoom_layer, d.zoom_nail, d.zoom_spot);
  zoom_tray = add_sprite(zoom_layer, "Panel_dish.png", {666.0f, -500});
  zoom_tray->set_visible(false);
  germ_spray_panel = add_sprite(zoom_layer, "germs_Bottle_Panel.png", {663.6f, -500});
  germ_spray_panel->set_visible(false);
  germ_spray_use = add_sprite(zoom_layer, "Leg_Germs_Spray_use_1.png", kZoomInHand);
  germ_spray_use->set_visible(false);
  cream_panel = add_sprite(zoom_layer, "Creme_Panel.png", {663.6f, -500});
  cream_drop = add_sprite(zoom_layer, "Leg_Creme_Drop_use.png", d.cream_drop);
  cream_drop->set_opacity(0);
  cream_use = add_sprite(zoom_layer, "Hand_Creme_Use.png", kZoomInHand);
  cream_use->set_visible(false);
  zoom_tool_tip = add_sprite(zoom_layer, "CloseSelected.png", kProbeStart);
  zoom_tool_tip->set_visible(false);
  germ_spray_mist = germ_spray_use->add_child(engine::ParticleSystem::create("spray-2.plist"),
                                              germ_spray_use->local_z() - 1);
  germ_spray_mist->set_position(at({50.4f, 193.8f}));
  germ_spray_mist->set_duration(-1);
  germ_spray_mist->set_position_type(engine::ParticleSystem::PositionType::grouped);
  germ_spray_mist->set_scale_y(0.9f * sy());

  xray_panel = add_sprite(this, "X_ray_Panel.png", {side, 308.3f});
  plaster_panel = add_sprite(this, "Finger_Plaster_Panel.png", {d.plaster_panel_x, -500});
  plaster_use = add_sprite(this, d.plaster_use.file, d.plaster_use.at);
  plaster_use->set_visible(false);

  // The X-ray pop-up with its three objects.
  pop_layer = add_closed_layer(10);
  pop_panel = add_sprite(pop_layer, "Leg_Pop_Panel_use.png", {384, 512});
  for (int k = 0; k < 3; ++k) {
    pop_objects[k] = add_sprite(pop_layer, numbered("Leg_Pop_Object_use_%d.png", k + 1),
                                kObjectStarts[k], 0, 0.7f);
  }

  // The clock of the final wait.
  clock_layer = add_closed_layer(10);
  clock_dim = add_sprite(clock_layer, "bg_tras.png", {384, 512});
  clock_face = add_sprite(clock_layer, "Clock_use.png", {372.0f, 567.0f});
  clock_hand_1 = add_sprite(clock_layer, "Arrow_1.png", {367.2f, 567.9f});
  clock_hand_1->set_anchor({0.5f, 0.1f});
  clock_hand_1->set_rotation(10);
  clock_hand_2 = add_sprite(clock_layer, "Arrow_2.png", {369.6f, 577.8f});
  clock_hand_2->set_anchor({0.5f, 0.1f});

  hint_hand = add_sprite(this, "Treatment_Arrow.png", {});
  hint_hand->set_position(kParked);
  tool_tip = add_sprite(this, "CloseSelected.png", kProbeStart);
  tool_tip->set_visible(false);
  rash_spray_mist = rash_spray_use->add_child(engine::ParticleSystem::create("spray-2.plist"),
                                              rash_spray_use->local_z() - 1);
  rash_spray_mist->set_position(at({25.2f, 166.8f}));
  rash_spray_mist->set_duration(-1);
  rash_spray_mist->set_position_type(engine::ParticleSystem::PositionType::grouped);
  rash_spray_mist->set_scale_y(0.8f * sy());
  rash_spray_mist->set_visible(false);
}

// Each germ loops between its own start and another germ's; every move 1 s.
void TreatmentScreen::start_germ_wandering() {
  Vec2 start[4];
  for (int k = 0; k < 4; ++k) start[k] = germs[k]->position();
  const Vec2 left_of_4 = start[3] - Vec2{10 * layout_.sx, 0};
  germs[0]->run_action(repeat_forever(
      sequence({delay(1), move_to(1, start[2]), move_to(1, start[0])})));
  germs[1]->run_action(repeat_forever(
      sequence({move_to(1, start[3]), delay(1), move_to(1, start[1])})));
  germs[2]->run_action(repeat_forever(
      sequence({delay(0.9f), move_to(1, start[0]), move_to(1, start[2])})));
  germs[3]->run_action(repeat_forever(sequence(
      {move_to(1, start[1]), delay(1), move_to(1, start[3]), move_to(1, left_of_4)})));
}

// ============================================================================
// Arrivals
// ============================================================================

namespace {

struct PanelMove {
  Node* node;
  Place to;
  bool show_first = false;  // shown as it starts to move
  bool hide_after = false;  // hidden once it is away
};

enum class BarArrival { stays, back_out, back_in };

// One tool change: what leaves (0.5 s), what arrives (0.8 s after the wait;
// the last arriving panel starts the hint), the bar and the whooshes.
struct ArrivalPlan {
  int next_step;                  // step_no as the tools start to move
  std::vector<PanelMove> leave{};
  float arrive_wait = 0;          // seconds before the arrivals start
  std::vector<PanelMove> arrive{};
  BarArrival bar = BarArrival::stays;
  float bar_wait = 0;             // seconds before the bar moves
  std::vector<float> whooshes{};  // seconds
  bool raise_bar = false;         // over the zoomed view
};

constexpr Place kTrayAway{666.0f, -500};

// The tool change for the arrival value `step` (none for any other value).
std::optional<ArrivalPlan> arrival_plan(const TreatmentScreen& t, int step) {
  const TreatmentData& d = t.data();
  const BarArrival early_bar = d.early_bar_back_out ? BarArrival::back_out : BarArrival::back_in;
  switch (step) {
    case kStart:
      return ArrivalPlan{.next_step = kBottlePanel,
                         .arrive = {{t.tool_tray, kTrayShown},
                                    {t.bottle_panel, {699.6f, 192.0f}},
                                    {t.cotton_panel, {622.8f, 130.7f}}},
                         .whooshes = {0.7f}};
    case kRashSprayComes:
      return ArrivalPlan{.next_step = kRashSpray,
                         .leave = {{t.tool_tray, kTrayAway},
                                   {t.bottle_panel, {699.6f, -500}},
                                   {t.cotton_panel, {622.8f, -500}}},
                         .arrive_wait = 0.5f,
                         .arrive = {{t.tool_tray, kTrayShown},
                                    {t.rash_spray_panel, {682.8f, 193.8f}}},
                         .bar = early_bar,
                         .bar_wait = 0.5f,
                         .whooshes = {0.3f, 1}};
    case kBandagesCome:
      return ArrivalPlan{.next_step = kBandage,
                         .leave = {{t.tool_tray, kTrayAway}, {t.rash_spray_panel, {682.8f, -500}}},
                         .arrive_wait = 0.5f,
                         .arrive = {{t.tool_tray, kTrayShown}, {t.bandages[0], kBandageOnTray}},
                         .bar = early_bar,
                         .bar_wait = 0.5f,
                         .whooshes = {0.3f, 1}};
    case kIceComes:
      return ArrivalPlan{.next_step = kIce,
                         .leave = {{t.tool_tray, kTrayAway}},
                         .arrive_wait = 0.5f,
                         .arrive = {{t.tool_tray, kTrayShown}, {t.ice_panel, {675.6f, 133.4f}}},
                         .bar = BarArrival::back_in,
                         .bar_wait = 0.5f,
                         .whooshes = {0.3f, 1}};
    case kSyringeComes:
      return ArrivalPlan{.next_step = kSyringe,
                         .leave = {{t.tool_tray, kTrayAway}, {t.ice_panel, {682.8f, -500}}},
                         .arrive_wait = 0.5f,
                         .arrive = {{t.tool_tray, kTrayShown},
                                    {t.syringe_panel, {663.6f, 141.5f}}},
                         .bar = BarArrival::back_in,
                         .bar_wait = 0.5f,
                         .whooshes = {0.3f, 1}};
    case kMagnifierComes:
      // The tray stays below the screen while the magnifier is used.
      return ArrivalPlan{.next_step = kMagnifier,
                         .leave = {{t.tool_tray, kTrayAway}, {t.syringe_panel, {682.8f, -500}}},
                         .arrive_wait = 0.5f,
                         .arrive = {{t.magnifier_panel, d.magnifier_home}},
                         .whooshes = {0.3f, 1}};
    case kZoomOpened:
      return ArrivalPlan{
          .next_step = kGermSpray,
          .arrive = {{.node = t.zoom_tray, .to = kTrayShown, .show_first = true},
                     {.node = t.germ_spray_panel, .to = {674.4f, 207.3f}, .show_first = true}},
          .bar = BarArrival::back_in,
          .whooshes = {0.5f},
          .raise_bar = true};
    case kCreamComes:
      return ArrivalPlan{
          .next_step = kCream,
          .leave = {{t.zoom_tray, kTrayAway},
                    {.node = t.germ_spray_panel, .to = {682.8f, -500}, .hide_after = true}},
          .arrive_wait = 0.5f,
          .arrive = {{t.zoom_tray, kTrayShown}, {t.cream_panel, {663.6f, 141.5f, 0, -10}}},
          .bar = BarArrival::back_in,
          .bar_wait = 0.5f,
          .whooshes = {0.3f, 1},
          .raise_bar = true};
    case kXrayComes:
      return ArrivalPlan{.next_step = kXray,
                         .arrive = {{t.xray_panel, d.xray_home}},
                         .whooshes = {0.5f}};
    case kPlasterComes:
      return ArrivalPlan{.next_step = kPlasterPanel,
                         .arrive = {{t.tool_tray, kTrayShown},
                                    {t.plaster_panel, {680.6f, 192.0f, 0, -40}}},
                         .whooshes = {0.7f}};
    default:
      return std::nullopt;  // a waiting or busy value: nothing arrives
  }
}

}  // namespace

void TreatmentScreen::ToolsCome(float) {
  const std::optional<ArrivalPlan> plan = arrival_plan(*this, step_no);
  if (!plan) return;
  // Stored first, so the touch handlers answer the new tool while it flies in.
  step_no = plan->next_step;
  if (plan->raise_bar) progress_bar->set_local_z(10);
  for (const PanelMove& m : plan->leave) {
    if (m.hide_after) {
      m.node->run_action(sequence({move_to(0.5f, at(m.to)), hide()}));
    } else {
      m.node->run_action(move_to(0.5f, at(m.to)));
    }
  }
  for (size_t i = 0; i < plan->arrive.size(); ++i) {
    const PanelMove& m = plan->arrive[i];
    if (m.show_first) m.node->set_visible(true);
    const bool last = i + 1 == plan->arrive.size();
    arrive(m.node, plan->arrive_wait, 0.8f, at(m.to),
           last ? std::function<void()>([this] { HintManage(0); }) : std::function<void()>());
  }
  if (plan->bar != BarArrival::stays) {
    const Action move = move_to(0.5f, at(kBarShown));
    progress_bar->run_action(sequence(
        {delay(plan->bar_wait),
         plan->bar == BarArrival::back_out ? ease_back_out(move) : ease_back_in(move)}));
  }
  for (float t : plan->whooshes) whoosh(t);
}

// ============================================================================
// Hints
// ============================================================================

namespace {

enum class ArrowShape { bob, stroke, shown_stroke, shown_point };

}  // namespace

void TreatmentScreen::HintManage(float) {
  const TreatmentData& d = data_;
  // The arrow: stopped, turned and raised where asked, placed at A, and
  // looping its gesture forever.
  auto arrow = [this](ArrowShape shape, const TreatmentData::ArrowPath& path, float t,
                      std::optional<float> rotation, std::optional<int> z) {
    const Vec2 a = at(path.a), b = at(path.b), c = at(path.c);
    hint_hand->set_visible(true);
    hint_hand->stop_all_actions();
    if (rotation) hint_hand->set_rotation(*rotation);
    if (z) hint_hand->set_local_z(*z);
    hint_hand->set_position(a);
    Action gesture;
    switch (shape) {
      case ArrowShape::bob:
        gesture = sequence({move_to(0.7f, b), delay(0.5f), move_to(0.7f, a), show()});
        break;
      case ArrowShape::stroke:
        gesture = sequence({move_to(t, b), move_to(t, c), delay(0.2f), hide(),
                            move_to(0.1f, a), show()});
        break;
      case ArrowShape::shown_stroke:
        gesture = sequence({show(), move_to(0.7f, b), move_to(0.7f, c), delay(0.2f), hide(),
                            move_to(0.2f, a)});
        break;
      case ArrowShape::shown_point:
        gesture = sequence({show(), move_to(0.7f, b), delay(0.2f), hide(), move_to(0.2f, a)});
        break;
    }
    hint_hand->run_action(repeat_forever(gesture));
  };
  // Markers pulse over the targets still at 255.
  auto mark_untreated = [this](auto& targets) {
    for (size_t k = 0; k < targets.size(); ++k) {
      if (!is_free(targets[k])) continue;
      pulse_marker(target_marker[k], targets[k]->position(), 0.9f, 1, 0.5f);
    }
  };
  const TreatmentData::ArrowPath bottle_panel_path{.a = {691.2f, 307.38f},
                                                   .b = {691.2f, 289.35f}};
  const TreatmentData::ArrowPath bottle_path{.a = {585.6f, 313.69f}, .b = {584.4f, 307.38f}};

  if (step_no == kBottlePanel) {
    pick_point = bottle_panel->position();
    arrow(ArrowShape::bob, bottle_panel_path, 0, {}, {});
  }
  if (step_no == kBottle) {
    mark_held(bottle_use);  // arms the bottle: the revealing touch cannot pour it
    arrow(ArrowShape::bob, bottle_path, 0, {}, {});
  }
  if (step_no == kCotton) arrow(ArrowShape::stroke, d.cotton_hint, 0.7f, -90.0f, {});
  if (step_no == kRashSpray) mark_untreated(rashes);
  if (step_no == kBandage) mark_untreated(cuts);
  if (step_no == kIce) arrow(ArrowShape::stroke, d.ice_hint, 0.5f, d.ice_hint_rotation, {});
  if (step_no == kSyringe) pulse_marker(target_marker[0], at(kSyringeMarker), 0.9f, 1.1f, 0.2f);
  if (step_no == kMagnifier) arrow(ArrowShape::shown_stroke, d.magnifier_hint, 0, 0.0f, {});
  if (step_no == kGermSpray) arrow(ArrowShape::shown_stroke, d.germ_hint, 0, -90.0f, 10);
  if (step_no == kCream) arrow(ArrowShape::shown_stroke, d.cream_hint, 0, -90.0f, 10);
  if (step_no == kXray) pulse_marker(target_marker[0], at(d.xray_marker), 0.9f, 1.1f, 0.2f);
  if (step_no == kPlasterPanel) arrow(ArrowShape::shown_point, d.plaster_hint, 0, -90.0f, 10);
  if (step_no == kPlasterLaid || step_no == kPlasterTaps) {
    step_no = kPlasterTaps;
    if (spot_count == 0) {
      setRandom_Sound(0);
      arrow(ArrowShape::shown_point, d.first_tap_hint, 0, -90.0f, 25);
    } else if (spot_count == 1) {
      setRandom_Sound(0);
      arrow(ArrowShape::shown_point, d.second_tap_hint, 0, -90.0f, 25);
    }
  }
}

// ============================================================================
// Pick (touch began) and drop (touch ended)
// ============================================================================

engine::Sprite* TreatmentScreen::held_bandage() const {
  return spot_count >= 1 && spot_count <= 5 ? bandages[spot_count - 1] : nullptr;
}

void TreatmentScreen::pick(Node* panel, int drag_value) {
  pick_point = take_up(panel);  // still on the waiting value: a cut-short hint lands first
  step_no = drag_value;
  play(kPickSound);
}

// The blocks in turn, each for its waiting value. The bottle panel's leads
// to the bottle's, which waits for the hint to arm the bottle.
void TreatmentScreen::on_step_touch(Vec2 p) {
  if (step_no == kBottlePanel && hits(bottle_panel, p)) take_bottle();
  if (step_no == kBottle && hits(bottle_use, p) && is_held(bottle_use)) pour();
  if (step_no == kCotton && hits(cotton_panel, p)) pick_cotton();
  if (step_no == kRashSpray && hits(rash_spray_panel, p)) pick_rash_spray();
  if (step_no == kBandage) pick_bandage(p);
  if (step_no == kIce && hits(ice_panel, p)) pick_ice();
  if (step_no == kSyringe && hits(syringe_panel, p)) pick_syringe();
  if (step_no == kMagnifier && hits(magnifier_panel, p)) pick_magnifier();
  if (step_no == kGermSpray && hits(germ_spray_panel, p)) pick_germ_spray();
  if (step_no == kCream && hits(cream_panel, p)) pick_cream();
  if (step_no == kXray && hits(xray_panel, p)) pick_xray();
  if (step_no == kObjects) pick_object(p);
  if (step_no == kPlasterPanel && hits(plaster_panel, p)) pick_plaster();
  if (step_no == kPlasterTaps && hits(plaster_use, p)) plaster_tap();
}

void TreatmentScreen::take_bottle() {
  take_up(bottle_panel);
  step_no = kBottle;
  play(kPickSound);
  play_after(0.2f, "carefull.mp3");
  arrow_off();
  bottle_panel->set_visible(false);
  bottle_use->set_visible(true);
  after(0.3f, [this] { HintManage(0); });
}

void TreatmentScreen::pour() {
  step_no = kPoured;
  arrow_off();
  play("water-glass-fill-1.mp3");
  bottle_use->run_action(sequence(
      {show(),
       animate({"Leg_liquid_bottle_1.png", "Leg_liquid_bottle_2.png", "Leg_liquid_bottle_1.png",
                "Leg_liquid_bottle_2.png", "Leg_liquid_bottle_1.png"},
               0.2f),
       call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::pick_cotton() {
  pick(cotton_panel, kCottonHeld);
  arrow_off();
}

void TreatmentScreen::pick_rash_spray() {
  pick(rash_spray_panel, kRashSprayHeld);
  rash_spray_use->set_position(pick_point);
  rash_spray_use->set_visible(true);
  rash_spray_panel->set_visible(false);
}

void TreatmentScreen::pick_bandage(Vec2 p) {
  engine::Sprite* bandage = held_bandage();
  if (!bandage || !hits(bandage, p) || !is_free(bandage)) return;
  pick(bandage, kBandageHeld);
  bandage->set_scale(s());
}

void TreatmentScreen::pick_ice() {
  pick(ice_panel, kIceHeld);
  ice_panel->set_picture("ice_cube_panel.png");
  ice_use->set_position(pick_point);
  ice_use->set_visible(true);
  arrow_off();
}

void TreatmentScreen::pick_syringe() {
  pick(syringe_panel, kSyringeHeld);
  syringe_use->set_position(pick_point);
  syringe_use->set_visible(true);
  syringe_panel->set_visible(false);
  arrow_off();
}

void TreatmentScreen::pick_magnifier() {
  pick(magnifier_panel, kMagnifierHeld);
  tool_tip->set_position(at(data_.magnifier_tip));
  arrow_off();
}

void TreatmentScreen::pick_germ_spray() {
  pick(germ_spray_panel, kGermSprayHeld);
  arrow_off();
  germ_spray_use->set_position(pick_point);
  germ_spray_use->set_visible(true);
  germ_spray_panel->set_visible(false);
  // Started and paused at once: each counting hit on a germ resumes it.
  spray_sound = play("cleaningSpray.mp3", true);
  engine::audio().pause_effect(spray_sound);
  germ_spray_mist->set_visible(true);
  germ_spray_use->run_action(
      repeat_forever(animate({"Leg_Germs_Spray_use_1.png", "Leg_Germs_Spray_use_2.png"}, 0.2f)));
}

void TreatmentScreen::pick_cream() {
  pick(cream_panel, kCreamHeld);
  cream_use->set_position(pick_point);
  cream_use->set_visible(true);
  cream_panel->set_visible(false);
  arrow_off();
}

void TreatmentScreen::pick_xray() {
  pick(xray_panel, kXrayHeld);
  tool_tip->set_position(at(kXrayTip));
  arrow_off();
}

void TreatmentScreen::pick_object(Vec2 p) {
  // No stop at a hit: of overlapping objects the last one hit is held.
  for (int k = 1; k <= 3; ++k) {
    engine::Sprite* object = pop_objects[k - 1];
    if (!is_free(object) || !hits(object, p)) continue;
    play(kPickSound);
    step_no = kObjectHeld;
    target_index = k;
    object->stop_all_actions();
    pick_point = object->position();
    object->set_scale(s());
    Node* marker = target_marker[0];
    marker->set_local_z(11);
    pulse_marker(marker, at(kObjectTargets[k - 1]), 0.9f, 1.1f, 0.2f);
  }
}

void TreatmentScreen::pick_plaster() {
  pick(plaster_panel, kPlasterHeld);
  tool_tip->set_position(at(data_.plaster_tip));
  arrow_off();
}

void TreatmentScreen::plaster_tap() {
  play(kJump);
  plaster_burst = engine::Handle(burst(kCleanBurst, plaster_use->position(), 0.5f));
  const int taps_before = spot_count++;
  if (taps_before == 0) {
    play("sfx_p01_4.mp3");
    plaster_use->set_picture(data_.plaster_second);
    HintManage(0);  // points at the second tap spot
  }
  if (taps_before == 1) {
    setRandom_Sound(0);
    arrow_off();
    spot_count = 0;
    step_no = kClockWait;
    plaster_use->set_picture(data_.plaster_third);
    play_after(0.5f, kPopUpOpen);
    clock_layer->run_action(
        sequence({delay(0.5f), scale_to(0.3f, s()), call([this] { ToolsCome(0); })}));
    after(1.1f, [] { play("QJV-clock-tick.mp3", true); });
    clock_hand_1->run_action(
        sequence({delay(1.1f), rotate_by(3, 360), call([this] { ToolCompleted(0); })}));
  }
}

void TreatmentScreen::drop_home(Node* held, int waiting, std::vector<Action> after_move,
                                std::function<void()> on_home) {
  std::vector<Action> flight{move_to(0.5f, pick_point)};
  for (Action& a : after_move) flight.push_back(std::move(a));
  flight.push_back(call([this, waiting, on_home] {
    if (on_home) on_home();
    step_no = waiting;
  }));
  flight.push_back(call([this] { HintManage(0); }));
  whoosh(0.5f);
  held->run_action(sequence(std::move(flight)));
}

void TreatmentScreen::onTouchEnded(const engine::Touch&) {
  // Common start of a drop: busy while the tool flies back, every effect off.
  auto begin_drop = [this] {
    step_no = 0;
    engine::audio().stop_all_effects();
  };
  auto show_after = [](Node* panel) { panel->run_action(sequence({delay(0.5f), show()})); };

  if (step_no == kCottonHeld) {
    begin_drop();
    cotton_panel->stop_all_actions();
    drop_home(cotton_panel, kCotton, {});
  }
  if (step_no == kRashSprayHeld) {
    begin_drop();
    rash_spray_mist->set_visible(false);
    show_after(rash_spray_panel);
    drop_home(rash_spray_use, kRashSpray, {hide()});
  }
  if (step_no == kBandageHeld) {
    if (engine::Sprite* bandage = held_bandage()) {
      begin_drop();
      drop_home(bandage, kBandage, {scale_to(0.1f, 0.8f * s())});
    }
  }
  if (step_no == kIceHeld) {
    begin_drop();
    ice_use->stop_all_actions();
    drop_home(ice_use, kIce, {hide()}, [this] { ice_panel->set_picture("ice_cube_panel_1.png"); });
  }
  if (step_no == kSyringeHeld) {
    begin_drop();
    show_after(syringe_panel);
    drop_home(syringe_use, kSyringe, {hide()});
  }
  if (step_no == kMagnifierHeld) {
    begin_drop();
    drop_home(magnifier_panel, kMagnifier, {});
  }
  if (step_no == kGermSprayHeld) {
    begin_drop();
    germ_spray_mist->set_visible(false);
    germ_spray_use->stop_all_actions();
    show_after(germ_spray_panel);
    drop_home(germ_spray_use, kGermSpray, {hide()});
  }
  if (step_no == kCreamHeld) {
    begin_drop();
    cream_use->stop_all_actions();
    show_after(cream_panel);
    drop_home(cream_use, kCream, {hide()});
  }
  if (step_no == kXrayHeld) {
    begin_drop();
    drop_home(xray_panel, kXray, {});
  }
  if (step_no == kObjectHeld) drop_object();
  if (step_no == kPlasterHeld) {
    begin_drop();
    drop_home(plaster_panel, kPlasterPanel, {});
  }
}

void TreatmentScreen::drop_object() {
  if (target_index < 1 || target_index > 3) return;
  engine::Sprite* object = pop_objects[target_index - 1];
  Node* marker = target_marker[0];
  if (meets(object, marker)) {
    step_no = kObjectPlaced;
    marker->set_position(kParked);
    play(kJump);
    mark_held(object);  // placed: cannot be picked again
    object->run_action(sequence({ease_back_in_out(scale_to(0.8f, 1.2f * s())),
                                 scale_to(0.1f, s()), call([this] { ToolCompleted(0); })}));
    object->set_position(at(kObjectRests[target_index - 1]));
    return;
  }
  marker->set_position(kParked);
  whoosh(0.5f);
  object->set_scale(0.7f * s());
  // Busy until it lands, so a touch during the flight neither drags it nor
  // sends it home a second time.
  step_no = kObjectFlyingHome;
  object->run_action(sequence({move_to(0.5f, pick_point), call([this] {
                                 step_no = kObjects;
                                 HintManage(0);
                               })}));
}

// ============================================================================
// Touch work (touch moved)
// ============================================================================

void TreatmentScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch_point(touch);
  if (step_no == kCottonHeld) move_cotton(p);
  if (step_no == kRashSprayHeld) move_rash_spray(p);
  if (step_no == kBandageHeld) move_bandage(p);
  if (step_no == kIceHeld) move_ice(p);
  if (step_no == kSyringeHeld) move_syringe(p);
  if (step_no == kMagnifierHeld) move_magnifier(p);
  if (step_no == kGermSprayHeld) move_germ_spray(p);
  if (step_no == kCreamHeld) move_cream(p);
  if (step_no == kXrayHeld) move_xray(p);
  if (step_no == kObjectHeld && target_index >= 1 && target_index <= 3) {
    engine::Sprite* object = pop_objects[target_index - 1];
    object->set_position(p);
    object->set_local_z(5);
  }
  if (step_no == kPlasterHeld) move_plaster(p);
}

void TreatmentScreen::move_cotton(Vec2 p) {
  cotton_panel->set_position(p);
  for (engine::Sprite* wound : wounds) {
    if (!meets(cotton_panel, wound)) continue;
    start_rub_loop(cotton_panel, "rubbing_soap.mp3");
    if (wound->opacity() >= 20) {
      add_progress(kCottonGain);
      wound->set_opacity(wound->opacity() - 1);
      continue;
    }
    wound->set_opacity(0);
    play("magic_wand.mp3");
    wound_burst = engine::Handle(burst(kOkBurst, wound->position(), 0.5f, this, 0, s()));
    wound->set_position(kParked);
    if (++target_index == 5) {
      engine::audio().stop_all_effects();
      step_no = kCottonDone;
      whoosh(0.1f);
      cotton_panel->run_action(
          sequence({move_to(0.3f, at(kCottonHome)), call([this] { ToolCompleted(0); })}));
    }
  }
}

void TreatmentScreen::move_rash_spray(Vec2 p) {
  rash_spray_use->set_position(p);
  tool_tip->set_position(p + offset(-8, 60));
  for (int k = 1; k <= 4; ++k) {
    engine::Sprite* rash = rashes[k - 1];
    if (!meets(tool_tip, rash)) continue;
    add_progress(25);
    target_index = k;
    rash_spray_mist->set_visible(true);
    step_no = kRashSprayed;
    // With the probe gone no further rash is hit in this move.
    target_marker[k - 1]->set_position(kParked);
    tool_tip->set_position(kParked);
    play("spraygg.mp3", true);  // the completion stops it
    const std::string one = "Leg_Rashes_Spray_bottle_use_1.png";
    const std::string two = "Leg_Rashes_Spray_bottle_use_2.png";
    rash_spray_use->run_action(sequence({show(), animate({one, two, one, two, one, two}, 0.2f),
                                         call([this] { ToolCompleted(0); })}));
    rash->run_action(fade_to(0.6f, 0));
    rash_spray_use->set_position(at(data_.rash_spray_points[k - 1]));
  }
}

void TreatmentScreen::move_bandage(Vec2 p) {
  engine::Sprite* bandage = held_bandage();
  if (!bandage) return;
  bandage->set_position(p);
  // Any open cut takes any bandage, but one bandage covers one cut: two
  // overlapping cuts under it must not both go, or the last bandage would
  // find no cut left and the screen would stay stuck.
  for (int k = 1; k <= 5; ++k) {
    engine::Sprite* cut = cuts[k - 1];
    if (!meets(bandage, cut)) continue;
    run_action(call([] { play("item_selection.mp3"); }));
    step_no = kBandageLaid;
    mark_held(bandage);  // laid: cannot be picked again
    add_progress(20);
    const Vec2 place = cut->position();
    bandage->set_position(place);
    target_marker[k - 1]->set_position(kParked);
    cut->set_position(kParked);
    play_after(1.2f, "magic_wand_success.mp3");
    bandage->run_action(sequence(
        {rotate_by(0.5f, 360), delay(0.7f), call([this, bandage] {
           wound_burst = engine::Handle(burst(kOkBurst, bandage->position(), 0.7f, this, 10, s()));
         }),
         spawn({rotate_by(0.7f, 360), move_to(0.7f, place - Vec2{0, 2000})}),
         call([this] { ToolCompleted(0); })}));
    break;
  }
}

void TreatmentScreen::move_ice(Vec2 p) {
  ice_use->set_position(p);
  ice_use->set_scale(0.6f * s());
  if (!meets(ice_use, bruise)) return;
  if (bruise->opacity() >= 21) {
    start_rub_loop(ice_use, "licking.mp3");
    bruise->set_opacity(bruise->opacity() - 1);
    add_progress(kIceGain);
    return;
  }
  step_no = kIceDone;
  bruise->set_opacity(0);
  bruise->set_position(kParked);
  ice_use->stop_all_actions();
  engine::audio().stop_all_effects();
  whoosh(0.1f);
  ice_use->run_action(sequence({move_to(0.3f, pick_point), hide(), call([this] {
                                  ice_panel->set_picture("ice_cube_panel_1.png");
                                }),
                                call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::move_syringe(Vec2 p) {
  syringe_use->set_position(p);
  tool_tip->set_position(p + offset(-8, 120));
  Node* marker = target_marker[0];
  if (!meets(tool_tip, marker)) return;
  step_no = kInjected;
  marker->set_position(kParked);
  syringe_use->set_position(at(kInjectionPoint));
  for (float t : {0.2f, 0.6f, 1.0f}) play_after(t, "return_tool.mp3");
  play_after(1.4f, kJump);
  syringe_use->run_action(
      sequence({show(), animate({"inject1.png", "inject2.png", "inject3.png", "inject4.png"},
                                0.4f)}));
  progress_fill->run_action(progress_to(1.6f, 100));
  syringe_use->run_action(sequence({delay(1.6f), move_to(0.5f, pick_point), hide()}));
  syringe_panel->run_action(sequence({delay(2.1f), show(), call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::move_magnifier(Vec2 p) {
  magnifier_panel->set_position(p);
  if (!meets(magnifier_panel, tool_tip)) return;
  step_no = kZoomOpened;
  play(kJump);
  magnifier_panel->set_position(at(data_.magnifier_rest));
  play_after(0.5f, kPopUpOpen);
  zoom_layer->run_action(
      sequence({delay(0.5f), scale_to(0.3f, s()), call([this] { ToolsCome(0); })}));
}

void TreatmentScreen::move_germ_spray(Vec2 p) {
  germ_spray_use->set_position(p);
  zoom_tool_tip->set_position(p + offset(-60, 80));
  for (engine::Sprite* germ : germs) {
    if (germ->scale() != s() || !meets(zoom_tool_tip, germ)) continue;  // scale 0: killed
    if (germ->opacity() >= 40) {
      add_progress(kGermGain);
      engine::audio().resume_effect(spray_sound);
      germ->set_opacity(germ->opacity() - 5);
      continue;
    }
    play("kill_blue.mp3");
    germ->stop_all_actions();
    germ->set_scale(0);
    germ->set_opacity(0);
    wound_burst = engine::Handle(burst(kOkBurst, germ->position(), 0.5f, zoom_layer, 30, s()));
    bool all_gone = true;
    for (const engine::Sprite* g : germs) all_gone = all_gone && g->opacity() == 0;
    if (!all_gone) continue;
    progress_fill->set_percentage(100);
    step_no = kGermsGone;
    target_index = 0;
    engine::audio().stop_all_effects();
    play("kill_blue.mp3");
    germ_spray_use->stop_all_actions();
    whoosh(0.1f);
    germ_spray_panel->run_action(sequence({delay(0.3f), show()}));
    germ_spray_use->run_action(sequence(
        {move_to(0.3f, pick_point), hide(), call([this] { ToolCompleted(0); })}));
  }
}

void TreatmentScreen::move_cream(Vec2 p) {
  cream_use->set_position(p);
  if (!meets(cream_use, cream_drop)) return;
  step_no = kCreamDone;
  play("carefull.mp3");
  cream_use->set_position(at(data_.cream_rest));
  play_after(0.5f, "item_selection.mp3");
  play_after(1.7f, kJump);
  play_after(3.1f, "magic_wand.mp3");
  progress_fill->run_action(sequence({delay(0.5f), progress_to(1, 50)}));
  progress_fill->run_action(
      sequence({delay(2.5f), progress_to(2, 100), call([this] { ToolCompleted(0); })}));
  cream_use->run_action(
      sequence({rotate_to(0.5f, 90), delay(2), move_to(0.5f, pick_point), hide()}));
  cream_panel->run_action(sequence({delay(3), show()}));
  cream_drop->run_action(sequence({delay(0.5f), fade_to(2, 255), delay(0.5f), fade_to(2, 0)}));
  zoom_green->run_action(sequence({delay(2.5f), fade_to(2, 255)}));
}

void TreatmentScreen::move_xray(Vec2 p) {
  xray_panel->set_position(p);
  Node* target = data_.xray_aims_at_tip ? static_cast<Node*>(tool_tip) : target_marker[0];
  if (!meets(xray_panel, target)) return;
  step_no = kObjects;
  target_marker[0]->set_position(kParked);
  play(kJump);
  xray_panel->set_position(at(data_.xray_rest));
  play_after(0.5f, kPopUpOpen);
  // ToolsCome finds 38, the objects' waiting value, and brings nothing.
  pop_layer->run_action(
      sequence({delay(0.5f), scale_to(0.3f, s()), call([this] { ToolsCome(0); })}));
}

void TreatmentScreen::move_plaster(Vec2 p) {
  plaster_panel->set_position(p);
  if (!meets(plaster_panel, tool_tip)) return;
  step_no = kPlasterLaid;
  play(kJump);
  plaster_panel->set_position(tool_tip->position());
  plaster_panel->set_visible(false);
  plaster_use->set_visible(true);
  plaster_burst = engine::Handle(burst(kCleanBurst, plaster_use->position(), 0.5f));
  whoosh(0.3f);
  tool_tray->run_action(move_to(0.5f, at({665.999023f, -500})));
  after(0.5f, [this] { HintManage(0); });
}

// ============================================================================
// Completion
// ============================================================================

void TreatmentScreen::reward() {
  engine::audio().stop_all_effects();
  play(kJump);
  setRandom_Sound(0);
}

void TreatmentScreen::bar_out(std::function<void()> then, float wait) {
  progress_bar->run_action(sequence({delay(wait), ease_back_out(move_to(0.5f, at(kBarAway))),
                                     call(std::move(then))}));
}

void TreatmentScreen::ToolCompleted(float) {
  switch (step_no) {
    case kPoured: return complete_pour();
    case kCottonDone: return complete_cotton();
    case kRashSprayed: return complete_rash();
    case kBandageLaid: return complete_bandage();
    case kIceDone: return complete_ice();
    case kInjected: return complete_injection();
    case kGermsGone: return complete_germs();
    case kCreamDone: return complete_cream();
    case kZoomCloses: return complete_zoom();
    case kObjectPlaced: return complete_object();
    case kClockWait: return complete_clock();
    case kClockClosed: return complete_screen();
    default: return;  // not a done value
  }
}

void TreatmentScreen::empty_bar_and_come() {
  progress_fill->set_percentage(0);
  ToolsCome(0);
}

void TreatmentScreen::complete_pour() {
  step_no = kCotton;
  reward();
  bottle_panel->set_visible(true);
  bottle_use->set_visible(false);
  cotton_panel->set_picture("liquid_drop_demo.png");  // the soaked cotton
  burst(kCleanBurst, at({636, 128}), 0.5f);
  whoosh(0.5f);
  progress_bar->run_action(sequence({delay(0.3f), ease_back_out(move_to(0.5f, at(kBarShown))),
                                     call([this] { HintManage(0); })}));
}

void TreatmentScreen::complete_cotton() {
  target_index = 0;
  step_no = kRashSprayComes;
  reward();
  burst(kCleanBurst, at(data_.cotton_burst), 1);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_ice() {
  step_no = kSyringeComes;
  reward();
  burst(kCleanBurst, at(data_.ice_burst), 0.5f);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_injection() {
  step_no = kMagnifierComes;
  setRandom_Sound(0);
  burst(kCleanBurst, at(data_.syringe_burst), 0.5f);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_germs() {
  target_index = 0;
  step_no = kCreamComes;
  reward();
  burst(kCleanBurst, at(data_.zoom_burst), 1, zoom_layer, 200);
  whoosh(0.5f);
  bar_out([this] { empty_bar_and_come(); });
}

void TreatmentScreen::complete_cream() {
  step_no = kZoomCloses;
  reward();
  burst(kCleanBurst, at(data_.zoom_burst), 1, zoom_layer, 200);
  whoosh(0.3f);
  zoom_tray->run_action(sequence({move_to(0.5f, at({666, -500})), hide()}));
  cream_panel->run_action(sequence({move_to(0.5f, at({682.8f, -500})), hide()}));
  whoosh(0.5f);
  bar_out([this] {
    progress_fill->set_percentage(0);
    ToolCompleted(0);  // finds kZoomCloses
  });
}

void TreatmentScreen::complete_zoom() {
  step_no = kXrayComes;
  nail_blood->set_picture(data_.nail_creme);  // the nail now shows the cream
  magnifier_panel->set_position(kMagnifierGone);
  play_after(0.3f, kPopUpOpen);
  zoom_layer->run_action(sequence({scale_to(0.5f, 0), call([this] { ToolsCome(0); })}));
}

void TreatmentScreen::complete_object() {
  step_no = kObjects;
  ++spot_count;
  setRandom_Sound(0);  // the drop has played the jump already
  if (target_index >= 1 && target_index <= 3) {
    burst(kCleanBurst, pop_objects[target_index - 1]->position(), 0.5f, pop_layer, 11);
  }
  if (spot_count < 3) return;
  step_no = kPlasterComes;
  xray_panel->set_position(kParked);
  spot_count = 0;
  play_after(0.8f, kPopUpOpen);
  pop_layer->run_action(
      sequence({delay(0.5f), scale_to(0.5f, 0), call([this] { ToolsCome(0); })}));
}

void TreatmentScreen::complete_clock() {
  step_no = kClockClosed;
  engine::audio().stop_all_effects();  // ends the clock tick
  setRandom_Sound(0);
  play_after(0.7f, kPopUpOpen);
  clock_layer->run_action(
      sequence({delay(0.7f), scale_to(0.3f, 0), call([this] { ToolCompleted(0); })}));
}

void TreatmentScreen::complete_screen() {
  step_no = kFinished;
  next_button->run_action(move_to(0.5f, at(kNextShown)));
  play("win_stage_music.mp3");
  auto sparkle = engine::ParticleSystem::create("successSparkle_fullScreen.plist");
  sparkle->set_position(at({384, 512}));
  sparkle->set_duration(-1);  // never stops
  add_child(std::move(sparkle), 11);
}

void TreatmentScreen::complete_rash() {
  const TreatmentData& d = data_;
  ++spot_count;
  if (spot_count > 4) return;
  const bool last_rash = spot_count == 4;
  rash_spray_mist->set_visible(false);
  reward();
  if (target_index >= 1 && target_index <= 4) {
    engine::Sprite* rash = rashes[target_index - 1];
    wound_burst = engine::Handle(burst(kOkBurst, rash->position(), 0.5f, this, 0, s()));
    rash->set_position(kParked);
  }
  whoosh(0.5f);
  rash_spray_panel->run_action(sequence({delay(0.5f), show()}));
  // After the last rash the spray is not offered again while the bandages
  // come: it would be left on screen with no step to take it back.
  rash_spray_use->run_action(sequence({move_to(0.5f, pick_point), hide(), call([this, last_rash] {
                                         if (!last_rash) step_no = kRashSpray;
                                       }),
                                       call([this] { HintManage(0); })}));
  step_no = kRashSpray;
  if (!last_rash) return;
  spot_count = 1;  // the first bandage
  step_no = kBandagesCome;
  burst(kCleanBurst, at(d.last_rash_burst), 1);
  whoosh(0.5f);
  bar_out([this] {
    step_no = kBandagesCome;
    progress_fill->set_percentage(0);
    ToolsCome(0);
  });
}

void TreatmentScreen::complete_bandage() {
  step_no = kBandage;
  ++spot_count;
  setRandom_Sound(0);
  play(kJump);
  if (spot_count <= 5) {
    arrive(bandages[spot_count - 1], 0, 0.8f, at(kBandageOnTray), [this] { HintManage(0); });
    return;
  }
  spot_count = 0;  // counts the pop-up objects next
  step_no = kIceComes;
  burst("name_tag_particle.plist", at(data_.bandage_burst), 1);
  whoosh(1.8f);
  bar_out([this] { empty_bar_and_come(); }, 1.5f);
}
