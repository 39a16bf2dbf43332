#include "game/salon/ManicureScreen.h"

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/leaf.h"
#include "game/app/Navigation.h"
#include "game/app/Pictures.h"

namespace {

using engine::Vec2;
using namespace engine::act;
namespace ms = manicure_step;
namespace bs = bath_step;

constexpr Place kTrayUp{666, 125.3f};
constexpr float kTrayX = 666;
constexpr float kPanelX = 670.8f;
constexpr float kAway = -500;  // tray and panels wait above the screen
constexpr Place kBarIn{366, 951.9f};
constexpr Place kBarOut{-600, 951.9f};
constexpr Place kLimbSpot{324, 713.9f};
constexpr Place kArrowOverBowl{369.6f, 660.7f};
constexpr Place kArrowOverBowlLow{369.6f, 640.7f};
constexpr Place kMidNextIn{220.8f, 911.3f};
constexpr Place kMidNextOut{1200, 911.3f};
constexpr Place kPourDropFrom{362.4f, 681.5f};
constexpr Place kPourDropTo{376.8f, 498.5f};
constexpr Place kSaltPanel{651.6f, 168.4f};
constexpr Place kSpoonHome{684, 263.2f};
constexpr Vec2 kSqueezePusher{704.4f, 52.3f};
constexpr float kSqueezeBrushX = 660;
constexpr float kSqueezeY = 52.3f;

constexpr double kNailRubStep = 0.170212766;   // 100 / 587.5
constexpr double kLimbRubStep = 0.8510638298;  // 100 / 117.5
constexpr float kSlowLoop = 1.333333f;         // loop marker of the limb rubs
constexpr int kCounted = 20;                   // a target below this is finished

constexpr const char* kPick = "button_touch.mp3";
constexpr const char* kJump = "magic_jump_pum.mp3";
constexpr const char* kWand = "magic_wand.mp3";
constexpr const char* kRubSound = "rubbing_soap.mp3";
constexpr const char* kCleanser = "spa_facial_cleanser.mp3";
constexpr const char* kPizza = "pizza_particle.plist";
constexpr const char* kClean = "cleanParticles.plist";
constexpr const char* kSparkle = "okicon(2017-11-15T11.45.221).plist";
constexpr const char* kPusherBare = "Cutical_pusher_use_2.png";
constexpr const char* kBrushBare = "Brush_2_use.png";
constexpr const char* kBrushLoaded = "Brush_1_use.png";

void stop_effects() { engine::audio().stop_all_effects(); }

// The tray's change of tools for one finished step_no value.
struct ToolArrival {
  using Member = engine::Sprite* ManicureScreen::*;
  struct Slide {
    Member node = nullptr;  // null: no second panel
    Place point;
  };
  enum class Bar { comes, at_once, twice, quick, stays };
  int done;                           // the finished value answered
  int next;                           // step_no once the tools are on their way
  std::array<Member, 3> leaving{};    // sent above the screen in 0.5 s
  std::array<Slide, 2> arriving{};    // the last one starts the hint when it lands
  Bar bar = Bar::comes;
  bool tray_comes = true;
  bool quick = false;                 // no 0.5 s wait before the moves
  std::array<float, 2> whooshes{0.3f, 1};  // seconds; negative: none
};

using M = ManicureScreen;
using Bar = ToolArrival::Bar;
const ToolArrival kArrivals[] = {
    {.done = ms::kStart,
     .next = ms::kClipper,
     .arriving = {{{&M::clipper_panel, {kPanelX, 141.5f}}}},
     .bar = Bar::at_once},
    {.done = ms::kClipperDone,
     .next = ms::kFile,
     .leaving = {&M::clipper_panel},
     .arriving = {{{&M::file_panel, {kPanelX, 131.5f}}}}},
    {.done = ms::kFileDone,
     .next = ms::kCreamPanel,
     .leaving = {&M::file_panel},
     .arriving = {{{&M::cream_panel, {667.2f, 156.8f}}, {&M::pusher_panel, {kPanelX, 141.5f}}}}},
    {.done = ms::kBowlFills,
     .next = ms::kShampoo,
     .arriving = {{{&M::shampoo_panel, {kPanelX, 256.5f}}}},
     .bar = Bar::twice},
    {.done = ms::kSoaked,
     .next = ms::kPusher,
     .leaving = {&M::file_panel},
     .arriving = {{{&M::pusher_panel, {kPanelX, 171.5f}}}}},
    {.done = ms::kPusherDone,
     .next = ms::kRemover,
     .leaving = {&M::pusher_panel},
     .arriving = {{{&M::remover_panel, {kPanelX, 131.5f}}}}},
    {.done = ms::kRemoverDone,
     .next = ms::kDrops,
     .leaving = {&M::remover_panel},
     .arriving = {{{&M::shampoo_panel, {650.8f, 191.5f}}}}},
    {.done = ms::kDropsDone,
     .next = ms::kBrush,
     .leaving = {&M::shampoo_panel},
     .arriving = {{{&M::brush_panel, {650.8f, 151.5f}}}}},
    {.done = ms::kBrushDone,
     .next = ms::kPumice,
     .leaving = {&M::brush_panel},
     .arriving = {{{&M::pumice_panel, {650.8f, 151.5f}}}}},
    {.done = ms::kPumiceDone,
     .next = ms::kScrubPanel,
     .leaving = {&M::pumice_panel},
     .arriving = {{{&M::scrub_panel, {667.2f, 156.8f}}, {&M::scrub_brush_panel, {kPanelX, 111.5f}}}}},
    {.done = ms::kScrubDone,
     .next = ms::kRubHand,
     .leaving = {&M::scrub_panel, &M::scrub_brush_panel},
     .arriving = {{{&M::rub_hand_tool, {648, 148.7f}}}},
     .tray_comes = false},
    {.done = ms::kRubDone,
     .next = ms::kWax,
     .arriving = {{{&M::wax_tool_panel, {593.6f, 207.3f}}, {&M::wax_panel, {675.6f, 157.7f}}}},
     .bar = Bar::quick,
     .quick = true,
     .whooshes = {0.5f, -1}},
    {.done = ms::kWaxDone,
     .next = ms::kShower,
     .leaving = {&M::wax_panel, &M::wax_tool_panel},
     .arriving = {{{&M::shower_tool, {kPanelX, 178.5f}}}},
     .tray_comes = false},
    {.done = ms::kShowerDone,
     .next = ms::kTowel,
     .arriving = {{{&M::towel_tool, {648, 148.7f}}}},
     .bar = Bar::quick,
     .tray_comes = false,
     .quick = true,
     .whooshes = {0.5f, -1}},
    {.done = ms::kTowelDone,
     .next = ms::kMassagePanel,
     .arriving = {{{&M::massage_panel, {690, 165}}, {&M::massage_brush_panel, {kPanelX, 111.5f}}}},
     .whooshes = {1, -1}},
    {.done = ms::kMassageDone,
     .next = ms::kMassageHand,
     .leaving = {&M::massage_panel, &M::massage_brush_panel},
     .arriving = {{{&M::rub_hand_tool, {648, 148.7f}}}},
     .tray_comes = false},
};

// What a pick-up at a waiting value takes, and where a drop sends it.
struct ToolPick {
  using Member = engine::Sprite* ManicureScreen::*;
  int waiting;                   // the value offering the tool
  int held;                      // step_no while it is in the finger
  Member panel = nullptr;        // null: the tool is its own handle and stays visible at home
  Member tool;
  bool marks_targets = false;    // HintManage before the pick
};
const ToolPick kPicks[] = {
    {.waiting = ms::kClipper, .held = ms::kClipperHeld, .panel = &M::clipper_panel,
     .tool = &M::clipper_tool, .marks_targets = true},
    {.waiting = ms::kFile, .held = ms::kFileHeld, .panel = &M::file_panel, .tool = &M::file_tool,
     .marks_targets = true},
    {.waiting = ms::kCreamPusher, .held = ms::kCreamPusherHeld, .tool = &M::pusher_tool,
     .marks_targets = true},
    {.waiting = ms::kShampoo, .held = ms::kShampooHeld, .panel = &M::shampoo_panel,
     .tool = &M::shampoo_tool},
    {.waiting = ms::kPusher, .held = ms::kPusherHeld, .panel = &M::pusher_panel,
     .tool = &M::pusher_tool, .marks_targets = true},
    {.waiting = ms::kRemover, .held = ms::kRemoverHeld, .panel = &M::remover_panel,
     .tool = &M::remover_tool, .marks_targets = true},
    {.waiting = ms::kDrops, .held = ms::kDropsHeld, .panel = &M::shampoo_panel,
     .tool = &M::shampoo_tool, .marks_targets = true},
    {.waiting = ms::kBrush, .held = ms::kBrushHeld, .panel = &M::brush_panel,
     .tool = &M::brush_tool, .marks_targets = true},
    {.waiting = ms::kPumice, .held = ms::kPumiceHeld, .panel = &M::pumice_panel,
     .tool = &M::pumice_tool, .marks_targets = true},
    {.waiting = ms::kScrubBrush, .held = ms::kScrubBrushHeld, .tool = &M::scrub_brush_tool},
    {.waiting = ms::kRubHand, .held = ms::kRubHandHeld, .tool = &M::rub_hand_tool},
    {.waiting = ms::kWax, .held = ms::kWaxHeld, .tool = &M::wax_tool_panel,
     .marks_targets = true},
    {.waiting = ms::kShower, .held = ms::kShowerHeld, .tool = &M::shower_tool},
    {.waiting = ms::kTowel, .held = ms::kTowelHeld, .tool = &M::towel_tool},
    {.waiting = ms::kMassageBrush, .held = ms::kMassageBrushHeld, .tool = &M::massage_brush_tool},
    {.waiting = ms::kMassageHand, .held = ms::kMassageHandHeld, .tool = &M::rub_hand_tool},
};

const ToolPick* pick_for_waiting(int waiting) {
  for (const auto& row : kPicks) {
    if (row.waiting == waiting) return &row;
  }
  return nullptr;
}

const ToolPick* pick_for_held(int held) {
  for (const auto& row : kPicks) {
    if (row.held == held) return &row;
  }
  return nullptr;
}

}  // namespace

// ---- building ---------------------------------------------------------------------

bool ManicureScreen::init() {
  begin_screen();
  build_scene();
  add_icon_ad(682, 944);
  listen();
  ToolsCome(0);
  return true;
}

void ManicureScreen::build_scene() {
  const ManicureData& d = data_;
  const Place panel_away{kPanelX, kAway};
  auto hidden = [](engine::Sprite* sprite) {
    sprite->set_visible(false);
    return sprite;
  };
  auto parked = [this](const std::string& picture, float scale = 1) {
    return add_sprite(this, picture, {kParked.x, kParked.y}, 0, scale);
  };
  background = add_sprite(this, d.background, {384, 512});
  pillow = add_sprite(this, d.pillow, {384, 512});
  bowl_bottom = hidden(add_sprite(this, d.bowl_bottom.file, d.bowl_bottom.at));
  if (d.bowl_foam) bowl_foam = hidden(add_sprite(this, d.bowl_foam, {384, 512}));
  limb = add_sprite(this, d.limb, {366, 621.1f});
  for (int i = 0; i < 5; ++i) {
    long_nails[i] = add_sprite(this, numbered(d.long_nail_pattern, i + 1), d.long_nails[i]);
  }
  for (int i = 0; i < 5; ++i) {
    Place p = d.long_nails[i];
    p.y -= d.short_nail_drop;
    short_nails[i] = hidden(add_sprite(this, numbered(d.short_nail_pattern, i + 1), p));
  }
  for (int i = 0; i < 5; ++i) {
    nail_creams[i] =
        add_sprite(this, "Nail_creme.png", d.nail_creams[i], 0, d.nail_cream_scales[i]);
    nail_creams[i]->set_opacity(0);
  }
  nail_creams[0]->set_rotation(d.first_cream_rotation);
  for (int i = 0; i < 5; ++i) {
    cuticle_spreads[i] = add_sprite(this, "cutspread.png", {0, 0}, 0, 1.1f);
    cuticle_spreads[i]->set_position(short_nails[i]->position());
    cuticle_spreads[i]->set_opacity(0);
  }
  for (int i = 0; i < 5; ++i) {
    cuticle_bits[i] = add_sprite(this, d.cuticle_bit, d.cuticle_bits[i]);
  }
  for (int i = 0; i < 6; ++i)
    hairs[i] = add_sprite(this, numbered(d.hair_pattern, i + 1), d.hairs[i]);
  for (int i = 0; i < 6; ++i) {
    auto* strip = add_child(engine::ProgressBar::create(numbered(d.wax_pattern, i + 1)));
    strip->set_scale(s());
    strip->set_position(at(d.wax_strips[i]));
    strip->set_type(engine::ProgressBar::Type::bar);
    strip->set_midpoint({1, 1});  // grows from the upper-right corner
    strip->set_bar_change_rate({1, 1});
    strip->set_percentage(0);
    wax_strips[i] = strip;
  }
  scrub_overlay = add_sprite(this, d.scrub_overlay.file, d.scrub_overlay.at);
  scrub_overlay->set_opacity(0);
  massage_overlay = add_sprite(this, d.massage_overlay.file, d.massage_overlay.at);
  massage_overlay->set_opacity(0);
  add_progress_bar({1, 1});
  auto follower = [this](const char* file, float scale = 1) {
    auto system = engine::ParticleSystem::create(file);
    system->set_position(at({2000, 512}));
    system->set_duration(-1);
    system->set_scale(scale * s());
    system->set_visible(false);
    return add_child(std::move(system));
  };
  dust_particle = follower("defective_parti.plist", 1.1f);
  bubbles_particle = follower("toothBrushBubble.plist");
  towel_sparkle = follower(kSparkle);
  tool_tray = add_sprite(this, "Panel_dish.png", {kTrayX, kAway});
  clipper_panel = add_sprite(this, "Nail_cutter_Panel.png", panel_away);
  clipper_tool = parked("Nail_cutter_ani_use_1.png");
  file_panel = add_sprite(this, "Nail_Filing_Panel.png", panel_away);
  file_tool = parked("nail-filing_use.png");
  cream_panel = add_sprite(this, "Cutical_Creme_Panel.png", panel_away);
  pusher_panel = add_sprite(this, "Cutical_Creme__pusherPanel.png", panel_away);
  pusher_tool = parked(kPusherBare);
  for (int i = 0; i < 6; ++i) {
    target_marker[i] = hidden(parked("Leg_Ellipse_Use.png"));
    if (i < 5) target_marker[i]->set_position(long_nails[i]->position());
  }
  mid_next_button = add_sprite(this, "final_Next_button.png", kMidNextOut);
  bowl_water = hidden(add_sprite(this, d.bowl_water.file, d.bowl_water.at, 0, d.bowl_water_scale));
  bowl_top = hidden(add_sprite(this, d.bowl_top, {384, 541.2f}));
  clock_layer = add_closed_layer(10);
  add_sprite(clock_layer, "bg_tras.png", {384, 512});
  add_sprite(clock_layer, "Clock_use.png", {372, 567});
  clock_hand_1 = add_sprite(clock_layer, "Arrow_1.png", {367.2f, 567.9f});
  clock_hand_1->set_anchor({0.5f, 0.1f});
  clock_hand_1->set_rotation(10);
  add_sprite(clock_layer, "Arrow_2.png", {369.6f, 577.8f})->set_anchor({0.5f, 0.1f});
  shampoo_panel = add_sprite(this, "shempoo_Panel.png", panel_away);
  shampoo_tool = parked("Shempoo_Use.png");
  shampoo_drop = parked("Shempoo_drop_use.png");
  if (d.has_salt_and_hydrogen) {
    salt_panel = add_sprite(this, "Salt_bowl_Panel.png", panel_away);
    salt_panel_top = add_sprite(this, "Salt_bowl_Top_Panel.png", panel_away);
    spoon_tool = add_sprite(this, "Spoon_use.png", panel_away);
    hydrogen_panel = add_sprite(this, "hydrogen_Panel.png", panel_away);
    hydrogen_drop = parked("hydrogen_Drop.png");
    hydrogen_tool = parked("hydrogen_use.png");
  }
  remover_panel = add_sprite(this, "Cutical_remover_Panel.png", panel_away);
  remover_tool = parked("Cutical_remover_use.png");
  brush_panel = add_sprite(this, "Manicure_Bruh_Panel.png", panel_away);
  brush_tool = parked("Manicure_brush_use.png");
  pumice_panel = add_sprite(this, "Pumic_Stone_Panel.png", panel_away);
  pumice_tool = parked("Pumic_Stone_Use.png", 0.4f);
  scrub_panel = add_sprite(this, "Scrub_Creme_Panel.png", panel_away);
  scrub_brush_panel = add_sprite(this, "Scrub_Brush_Panel.png", panel_away);
  scrub_brush_tool = parked(kBrushBare);
  scrub_brush_tool->set_anchor({0.3f, 0.5f});
  rub_hand_tool = parked("Use_Hand.png", 0.7f);
  wax_panel = add_sprite(this, "Wax_Panel.png", panel_away);
  wax_tool_panel = add_sprite(this, "Wax_tool_Panel.png", panel_away);
  hint_hand = parked("Treatment_Arrow.png");
  shower_particle = follower("shower_particle_final123.plist");
  shower_tool = add_sprite(this, "shower_useXKB.png", panel_away);
  shower_tool->set_anchor({0.1f, 0.9f});
  towel_tool = add_sprite(this, "Towel_Usetatoo.png", panel_away);
  massage_panel = add_sprite(this, "Massage_Creme_Panel.png", {690, kAway});
  massage_brush_panel = add_sprite(this, "Scrub_Brush_Panel.png", panel_away);
  massage_brush_tool = parked(kBrushBare);
  massage_brush_tool->set_anchor({0.3f, 0.5f});
  for (auto& spot : rub_spots) spot = hidden(parked("Leg_Ellipse_Use.png"));
  limb_spot = rub_spots[5];
  tool_tip = hidden(add_sprite(this, "CloseSelected.png", {112, 108.2f}));
  add_navigation({.next_level_count = d.next_level_count});
}

// ---- shared pieces --------------------------------------------------------------------

void ManicureScreen::reward() {
  stop_effects();
  play(kJump);
  setRandom_Sound(0);
}

void ManicureScreen::bar_in(float wait) {
  progress_bar->run_action(
      sequence({delay(wait), ease_back_in(move_to(0.8f, at(kBarIn)))}));
}

void ManicureScreen::bar_out() {
  progress_bar->run_action(sequence(
      {delay(0.3f), ease_back_in(move_to(0.5f, at(kBarOut))),
       call([this] { progress_fill->set_percentage(0); }), call([this] { ToolsCome(0); })}));
}

void ManicureScreen::full_burst() { burst("Full.plist", at({384, 512}), 2, nullptr, 11, s()); }

void ManicureScreen::tool_end(float whoosh_seconds) {
  whoosh(whoosh_seconds);
  bar_out();
  full_burst();
}

void ManicureScreen::rub(engine::Node* target, double increment) {
  add_progress(increment);
  target->set_opacity(target->opacity() - 2);
}

void ManicureScreen::park_follower(engine::Node* follower) {
  follower->set_visible(false);
  follower->set_position(kParked);
}

void ManicureScreen::hide_nail_markers() {
  for (int i = 0; i < 5; ++i) target_marker[i]->set_visible(false);
}

// Five falls of the drop; the last return leaves it invisible at the start.
void ManicureScreen::pour_fall(engine::Node* drop, Vec2 from, Vec2 to) {
  std::vector<engine::Action> falls;
  for (int k = 0; k < 5; ++k) {
    falls.push_back(move_to(0.3f, to));
    falls.push_back(scale_to(0.01f, 0));
    falls.push_back(spawn({move_to(0.01f, from), scale_to(0.01f, k < 4 ? s() : 0)}));
  }
  falls.push_back(call([this] { ToolCompleted(0); }));
  drop->set_position(from);
  drop->set_scale(s());
  drop->run_action(sequence(std::move(falls)));
}

// ---- tool arrival -------------------------------------------------------------------

void ManicureScreen::ToolsCome(float) {
  if (data_.has_salt_and_hydrogen && sub_step == bs::kSaltComes) {
    sub_step = bs::kSpoon;
    whoosh(0.3f);
    whoosh(1);
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    shampoo_panel->run_action(move_to(0.5f, at({kPanelX, kAway})));
    bar_in();
    tool_tray->run_action(sequence({delay(0.5f), move_to(0.8f, at(kTrayUp))}));
    for (auto* part : {salt_panel, salt_panel_top}) {
      part->run_action(sequence({delay(0.5f), move_to(0.8f, at(kSaltPanel))}));
    }
    arrive(spoon_tool, 0.5f, 0.8f, at(kSpoonHome),
           [this] { GeneralToolHint(0); });
    return;
  }
  if (data_.has_salt_and_hydrogen && sub_step == bs::kHydrogenComes) {
    sub_step = bs::kHydrogen;
    whoosh(0.3f);
    whoosh(1);
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    for (auto* part : {salt_panel, salt_panel_top}) {
      part->run_action(move_to(0.5f, at({kSaltPanel.x, kAway})));
    }
    spoon_tool->run_action(move_to(0.5f, at({kSpoonHome.x, kAway})));
    bar_in();
    tool_tray->run_action(sequence({delay(0.5f), move_to(0.8f, at(kTrayUp))}));
    arrive(hydrogen_panel, 0.5f, 0.8f, at({kPanelX, 211.5f}), [this] { GeneralToolHint(0); });
    return;
  }
  if (step_no == ms::kCreamDone) {
    step_no = ms::kMidNext;
    whoosh(0.3f);
    whoosh(1);
    for (auto* node : {tool_tray, cream_panel, pusher_panel}) {
      node->run_action(move_to(0.5f, {node->position().x, at({0, kAway}).y}));
    }
    mid_next_button->run_action(pulse(0.9f, 1, 0.5f));
    mid_next_button->run_action(
        sequence({delay(0.5f), move_to(0.8f, at(kMidNextIn))}));
    return;
  }
  if (step_no == ms::kPoured && (!data_.has_salt_and_hydrogen || sub_step == bs::kDone)) {
    step_no = ms::kClock;
    whoosh(data_.clock_whoosh);
    if (data_.bar_stays_for_clock) {
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarIn))));
    }
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    auto* leaving = data_.has_salt_and_hydrogen ? hydrogen_panel : shampoo_panel;
    leaving->run_action(move_to(0.5f, at({kPanelX, kAway})));
    play_after(data_.clock_open, "pop_up_open.mp3");
    clock_layer->run_action(sequence({delay(data_.clock_open), scale_to(0.3f, s())}));
    after(data_.clock_tick, [] { play("QJV-clock-tick.mp3", true); });
    clock_hand_1->run_action(
        sequence({delay(data_.clock_tick), rotate_by(3, 360), call([this] { ToolCompleted(0); })}));
    return;
  }
  bring_tools(step_no);
}

void ManicureScreen::bring_tools(int done) {
  const ToolArrival* row = nullptr;
  for (const auto& r : kArrivals) {
    if (r.done == done) row = &r;
  }
  if (!row) return;
  step_no = row->next;
  for (float t : row->whooshes) {
    if (t >= 0) whoosh(t);
  }
  const float wait = row->quick ? 0 : 0.5f;
  if (!row->quick) {
    tool_tray->run_action(move_to(0.5f, at({kTrayX, kAway})));
    for (auto member : row->leaving) {
      if (!member) continue;
      engine::Sprite* node = this->*member;
      node->run_action(move_to(0.5f, {node->position().x, at({0, kAway}).y}));
    }
  }
  switch (row->bar) {
    case Bar::comes:
      bar_in();
      break;
    case Bar::at_once:
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarIn))));
      break;
    case Bar::twice:
      progress_bar->run_action(ease_back_in(move_to(0.5f, at(kBarIn))));
      bar_in();
      break;
    case Bar::quick:
      bar_in(0);
      break;
    case Bar::stays:
      break;
  }
  if (done == ms::kRubDone) {
    progress_bar->set_scale(0.8f * s());  // kept so for the rest of the screen
    for (auto* spot : rub_spots) mark_free(spot);  // the wax areas are offered
  }
  if (done == ms::kShowerDone) towel_tool->set_scale(0.8f * s());
  if (done == ms::kRemoverDone) {
    shampoo_panel->set_scale(0.5f * s());
    shampoo_tool->set_rotation(0);
  }
  if (row->tray_comes) {
    const auto rise = move_to(0.8f, at(kTrayUp));
    tool_tray->run_action(wait > 0 ? sequence({delay(wait), rise}) : rise);
  }
  const int last = row->arriving[1].node ? 1 : 0;
  for (int k = 0; k <= last; ++k) {
    const auto& slide = row->arriving[k];
    std::function<void()> then;
    if (k == last) then = [this] { GeneralToolHint(0); };
    arrive(this->*slide.node, wait, 0.8f, at(slide.point), then);
  }
}

// ---- touch began ------------------------------------------------------------------

void ManicureScreen::pick(engine::Sprite* panel, engine::Sprite* tool, int working) {
  step_no = working;
  play(kPick);
  arrow_off();
  pick_point = (panel ? panel : tool)->position();
  tool->set_position(pick_point);
  if (panel) panel->set_visible(false);
  tool->set_visible(true);
}

void ManicureScreen::squeeze(engine::Sprite* panel, engine::Sprite* tool, int busy, float x,
                             float dx_out, float dx_back, const char* loaded) {
  // Tapped while it slides in: its landing's hint must run now, not in the
  // middle of the jiggle, where it would find the squeeze step and hand over early.
  take_up(panel);
  step_no = busy;
  arrow_off();
  play(kPick);
  run_action(sequence(
      {call([] { play("licking.mp3", true); }), delay(0.6f), call([] { stop_effects(); })}));
  panel->set_visible(false);
  const float y = at({0, kSqueezeY}).y;
  tool->set_position({at({x, 0}).x, y});
  tool->set_visible(true);
  const float px = tool->position().x;
  tool->run_action(sequence({move_to(0.2f, {px + dx_out, y}), move_to(0.2f, {px + dx_back, y}),
                             move_to(0.2f, {px + dx_out, y}), move_to(0.2f, {px + dx_back, y}),
                             call([this, tool, loaded] {
                               tool->set_picture(loaded);
                               setRandom_Sound(0);
                             }),
                             call([this] { GeneralToolHint(0); })}));
}

void ManicureScreen::on_step_touch(Vec2 p) {
  switch (step_no) {
    case ms::kCreamPanel:
      if (hits(pusher_panel, p)) {
        squeeze(pusher_panel, pusher_tool, ms::kCreamSqueeze, kSqueezePusher.x, -5, 5,
                "Cutical_pusher_use_1.png");
      }
      return;
    case ms::kScrubPanel:
      if (hits(scrub_brush_panel, p)) {
        squeeze(scrub_brush_panel, scrub_brush_tool, ms::kScrubSqueeze, kSqueezeBrushX, -10, 5,
                kBrushLoaded);
      }
      return;
    case ms::kMassagePanel:
      if (hits(massage_brush_panel, p)) {
        squeeze(massage_brush_panel, massage_brush_tool, ms::kMassageSqueeze, kSqueezeBrushX, -10,
                5, kBrushLoaded);
      }
      return;
    case ms::kMidNext:
      if (hits(mid_next_button, p)) {
        step_no = ms::kBowlFills;
        mid_next_button->stop_all_actions();
        mid_next_button->set_position(at(kMidNextOut));
        play("item_selection.mp3");
        play(kJump);
        after(0.2f, [this] {
          play("wow.mp3");
          ToolsCome(0);
        });
        bowl_bottom->set_visible(true);
        bowl_water->set_visible(true);
        bowl_top->set_visible(true);
        full_burst();
      }
      return;
    default:
      break;
  }
  if (const ToolPick* row = pick_for_waiting(step_no)) {
    engine::Sprite* panel = row->panel ? this->*row->panel : nullptr;
    engine::Sprite* tool = this->*row->tool;
    if (!hits(panel ? panel : tool, p)) return;
    if (row->marks_targets) HintManage(0);
    const int waiting = step_no;
    if (waiting == ms::kPusher) pusher_tool->stop_all_actions();
    pick(panel, tool, row->held);
    if (waiting == ms::kRemover) remover_tool->set_rotation(-70);
    if (waiting == ms::kShampoo) GeneralToolHint(0);
    return;
  }
  if (!data_.has_salt_and_hydrogen) return;
  if (sub_step == bs::kSpoon && hits(spoon_tool, p)) {
    spoon_tool->set_picture("Salt_Spoon_Ani_1.png");
    play(kPick);
    arrow_off();
    sub_step = bs::kSpoonHeld;
    GeneralToolHint(0);
    pick_point = spoon_tool->position();
  } else if (sub_step == bs::kHydrogen && hits(hydrogen_panel, p)) {
    play(kPick);
    sub_step = bs::kHydrogenHeld;
    arrow_off();
    GeneralToolHint(0);
    pick_point = hydrogen_panel->position();
    hydrogen_tool->set_position(pick_point);
    hydrogen_panel->set_visible(false);
    hydrogen_tool->set_visible(true);
  }
}

// ---- touch moved ------------------------------------------------------------------

void ManicureScreen::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch_point(touch);
  last_touch_ = p;
  if (data_.has_salt_and_hydrogen &&
      (sub_step == bs::kSpoonHeld || sub_step == bs::kHydrogenHeld)) {
    move_bath(p);
    return;
  }
  switch (step_no) {
    case ms::kClipperHeld:
      move_clipper(p);
      break;
    case ms::kFileHeld:
    case ms::kPusherHeld:
    case ms::kBrushHeld:
    case ms::kPumiceHeld:
      move_nail_rub(p);
      break;
    case ms::kCreamPusherHeld:
      move_cream(p);
      break;
    case ms::kShampooHeld:
      move_pour(p);
      break;
    case ms::kRemoverHeld:
      move_remover(p);
      break;
    case ms::kDropsHeld:
      move_drops(p);
      break;
    case ms::kScrubBrushHeld:
    case ms::kRubHandHeld:
    case ms::kTowelHeld:
    case ms::kMassageBrushHeld:
    case ms::kMassageHandHeld:
      move_limb_rub(p);
      break;
    case ms::kWaxHeld:
      move_wax(p);
      break;
    case ms::kShowerHeld:
      move_shower(p);
      break;
    default:
      break;
  }
}

void ManicureScreen::move_clipper(Vec2 p) {
  clipper_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 60));
  int k = -1;
  for (int i = 0; i < 5 && k < 0; ++i) {
    if (long_nails[i]->is_visible() && meets(long_nails[i], tool_tip)) k = i;
  }
  if (k < 0) return;
  run_action(sequence(
      {call([] { play("nail_clipper.mp3", true); }), delay(0.8f), call([] { stop_effects(); })}));
  step_no = ms::kCutting;
  auto* tip = add_child(engine::Sprite::create("nail_cutuse.png"));
  const Vec2 cut = nail(k) + offset(0, -40);
  tip->set_position(cut);
  tip->set_scale(s());
  tip->set_visible(false);
  tip->run_action(
      sequence({delay(1), show(), spawn({move_to(1, cut + offset(0, -860)), rotate_by(1, 360)})}));
  progress_fill->run_action(progress_to(1, progress_fill->percentage() + 20));
  target_marker[k]->set_visible(false);
  target_index = k + 1;
  long_nails[k]->set_visible(false);
  short_nails[k]->set_visible(true);
  const Place o = k == 0 ? data_.first_clipper_offset : data_.clipper_offset;
  clipper_tool->set_position(long_nails[k]->position() + offset(o.x, o.y));
  clipper_tool->run_action(
      sequence({spawn({rotate_to(0.6f, 5), rotate_to(0.6f, -5),
                       animate({"Nail_cutter_ani_use_2.png", "Nail_cutter_ani_use_1.png",
                                "Nail_cutter_ani_use_2.png", "Nail_cutter_ani_use_1.png"},
                               0.2f)}),
                rotate_to(0.1f, 0), call([this] { ToolCompleted(0); })}));
}

// File, pusher, nail brush and pumice: every nail target under the tip is
// worked in one move; the fifth finished nail sends the tool home.
void ManicureScreen::move_nail_rub(Vec2 p) {
  struct NailRub {
    engine::Sprite* tool;
    engine::Sprite* panel;
    Vec2 tip;                          // the probe, from the finger
    engine::ParticleSystem* follower;
    Vec2 follower_at;                  // from the finger
    std::array<engine::Sprite*, 5> targets;
    int finished_opacity = 0;          // a finished target's opacity
    int home_value;                    // step_no while the tool flies home
  };
  const std::array<engine::Sprite*, 5> spots{rub_spots[0], rub_spots[1], rub_spots[2],
                                             rub_spots[3], rub_spots[4]};
  NailRub r;
  switch (step_no) {
    case ms::kFileHeld:
      file_tool->set_rotation(50);
      r = {.tool = file_tool, .panel = file_panel, .tip = offset(-20, 150),
           .follower = dust_particle, .follower_at = offset(-20, 150), .targets = spots,
           .home_value = ms::kFileHome};
      break;
    case ms::kPusherHeld:
      r = {.tool = pusher_tool, .panel = pusher_panel, .tip = offset(-30, 130),
           .follower = dust_particle, .follower_at = offset(-40, 130), .targets = spots,
           .finished_opacity = 21, .home_value = ms::kPusherHome};
      break;
    case ms::kBrushHeld:
      r = {.tool = brush_tool, .panel = brush_panel, .tip = offset(-20, 9),
           .follower = bubbles_particle, .follower_at = offset(-20, 9),
           .targets = cuticle_spreads, .home_value = ms::kBrushHome};
      break;
    default:
      r = {.tool = pumice_tool, .panel = pumice_panel, .tip = offset(-20, 9),
           .follower = towel_sparkle, .follower_at = offset(-20, 9), .targets = spots,
           .home_value = ms::kPumiceHome};
      break;
  }
  r.tool->set_position(p);
  tool_tip->set_position(p + r.tip);
  r.follower->set_position(p + r.follower_at);
  const int held = step_no;
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* target = r.targets[i];
    if (!meets(target, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(r.tool, kRubSound);
    if (target->opacity() >= kCounted) {
      r.follower->set_visible(true);
      rub(target, kNailRubStep);
      continue;
    }
    park_follower(r.follower);
    setRandom_Sound(0);
    play(kWand);
    target->set_opacity(r.finished_opacity);
    burst(kPizza, target->position(), 1, nullptr, 0, s());
    park(target);
    ++spot_count;
    if (spot_count < 5 || step_no != held) continue;
    park_follower(r.follower);
    stop_effects();
    step_no = r.home_value;
    engine::Sprite* tool = r.tool;
    engine::Sprite* panel = r.panel;
    // The pusher walks home in 0.5 s; the others hurry in 0.3 s with a whoosh.
    const bool pusher = held == ms::kPusherHeld;
    const float seconds = pusher ? 0.5f : 0.3f;
    if (!pusher) whoosh(0.1f);
    panel->run_action(sequence({delay(seconds), show()}));
    tool->run_action(
        sequence({move_to(seconds, pick_point), hide(), call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_cream(Vec2 p) {
  pusher_tool->set_position(p);
  tool_tip->set_position(p + offset(-30, 130));
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* cream = nail_creams[i];
    if (!meets(cream, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(pusher_tool, kRubSound);
    if (cream->opacity() <= 235) {
      add_progress(kNailRubStep);
      cream->set_opacity(cream->opacity() + 2);
      continue;
    }
    if (!is_free(rub_spots[i])) continue;
    setRandom_Sound(0);
    play(kWand);
    mark_held(rub_spots[i]);  // latch: this nail is done
    cream->set_opacity(255);
    burst(kPizza, cream->position(), 1, nullptr, 0, s());
    if (++spot_count < 5 || step_no != ms::kCreamPusherHeld) continue;
    stop_effects();
    pusher_panel->run_action(sequence({delay(0.5f), show()}));
    step_no = ms::kCreamHome;
    pusher_tool->run_action(sequence({move_to(0.5f, pick_point), hide(),
                                      call([this] { pusher_tool->set_picture(kPusherBare); }),
                                      call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_pour(Vec2 p) {
  shampoo_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 70));
  if (!meets(tool_tip, hint_hand)) return;
  step_no = ms::kPouring;
  play("drop3.mp3", true);
  arrow_off();
  park(hint_hand);
  shampoo_tool->set_position(at({201.6f, 681.5f}));
  shampoo_tool->set_rotation(90);
  progress_fill->run_action(progress_to(1.7f, 100));
  pour_fall(shampoo_drop, at(kPourDropFrom),
            at(kPourDropTo));
}

void ManicureScreen::move_remover(Vec2 p) {
  remover_tool->set_position(p);
  tool_tip->set_position(p + offset(-40, 150));
  for (int i = 0; i < 5; ++i) {
    engine::Sprite* bit = cuticle_bits[i];
    if (!is_free(bit) || !meets(bit, tool_tip)) continue;
    spot_count = i + 1;
    step_no = ms::kLifting;
    progress_fill->run_action(progress_to(0.8f, progress_fill->percentage() + 20));
    play("shovel.mp3", true);
    mark_held(bit);
    target_marker[i]->set_visible(false);
    remover_tool->set_position(bit->position() + offset(10, -170));
    remover_tool->run_action(sequence({spawn({jump_by(0.8f, {0, 0}, 1, 3), rotate_by(0.8f, 40)}),
                                       delay(0.1f), call([this] { ToolCompleted(0); })}));
    bit->run_action(sequence({delay(0.8f), spawn({move_to(1.5f, bit->position() + offset(0, -900)),
                                                  rotate_by(1.5f, 360)})}));
    return;  // one piece per pick
  }
}

void ManicureScreen::move_drops(Vec2 p) {
  shampoo_tool->set_scale(0.7f * s());
  shampoo_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 70));
  for (int k = 0; k < 5; ++k) {
    engine::Sprite* mark = cuticle_spreads[k];
    if (mark->opacity() != 0 || !meets(mark, tool_tip)) continue;
    step_no = ms::kDropFalling;
    target_marker[k]->set_visible(false);
    play("item_selection.mp3");
    play("drop3.mp3", true);
    shampoo_tool->set_visible(true);
    target_index = k + 1;
    progress_fill->run_action(progress_to(1.6f, progress_fill->percentage() + 20));
    mark->run_action(fade_to(1.6f, 255));
    const bool first = k == 0;
    shampoo_tool->set_rotation(first ? 90 : -90);
    const Vec2 bottle = nail(k) + offset(first ? -90 : 90, 100);
    shampoo_tool->set_position(bottle);
    const Vec2 from = bottle + (first ? offset(110, -25) : offset(-110, -20));
    const Vec2 to = bottle + (first ? offset(110, -60) : offset(-110, -70));
    pour_fall(shampoo_drop, from, to);
    return;  // one nail per pick
  }
}

// Scrub brush, rubbing hand (scrub and massage), towel and massage brush all
// work the limb_spot, which covers the whole limb.
void ManicureScreen::move_limb_rub(Vec2 p) {
  const int held = step_no;
  // The tool's probe and follower offsets from the finger, its loop sound,
  // and the overlay it builds up (+2 a move) or takes off (-2).
  struct LimbRub {
    int held;                                   // step_no while it is in the finger
    int away;                                   // step_no once the limb is done
    engine::Sprite* tool;
    Vec2 tip;
    engine::ParticleSystem* follower = nullptr;  // null: none
    Vec2 follower_at{};
    const char* sound;
    engine::Sprite* overlay = nullptr;          // null: none
    int overlay_step = 0;
  };
  const LimbRub rows[] = {
      {.held = ms::kScrubBrushHeld, .away = ms::kScrubHome, .tool = scrub_brush_tool,
       .tip = offset(-30, 130), .sound = kRubSound, .overlay = scrub_overlay, .overlay_step = 2},
      {.held = ms::kRubHandHeld, .away = ms::kRubHandAway, .tool = rub_hand_tool,
       .tip = offset(-30, 10), .follower = towel_sparkle, .follower_at = offset(-10, 50),
       .sound = kCleanser, .overlay = scrub_overlay, .overlay_step = -2},
      {.held = ms::kTowelHeld, .away = ms::kTowelAway, .tool = towel_tool, .tip = offset(35, 10),
       .follower = towel_sparkle, .follower_at = offset(35, 10), .sound = kCleanser},
      {.held = ms::kMassageBrushHeld, .away = ms::kMassageHome, .tool = massage_brush_tool,
       .tip = offset(-30, 130), .sound = kRubSound, .overlay = massage_overlay,
       .overlay_step = 2},
      // the last row also serves any other value, as the rubbing hand of the massage
      {.held = ms::kMassageHandHeld, .away = ms::kMassageHandAway, .tool = rub_hand_tool,
       .tip = offset(-30, 10), .follower = towel_sparkle, .follower_at = offset(-10, 50),
       .sound = kCleanser, .overlay = massage_overlay, .overlay_step = -2},
  };
  const LimbRub* row = &rows[std::size(rows) - 1];
  for (const LimbRub& r : rows) {
    if (r.held == held) row = &r;
  }
  const auto [row_held, away, tool, tip, follower, follower_at, sound, overlay, overlay_step] =
      *row;
  tool->set_position(p);
  tool_tip->set_position(p + tip);
  if (follower) follower->set_position(p + follower_at);
  if (!meets(tool_tip, limb_spot)) return;
  start_rub_loop(tool, sound, kSlowLoop);
  if (limb_spot->opacity() >= kCounted) {
    if (follower) follower->set_visible(true);
    rub(limb_spot, kLimbRubStep);
    if (overlay) overlay->set_opacity(overlay->opacity() + overlay_step);
    return;
  }
  step_no = away;
  if (follower) park_follower(follower);
  stop_effects();
  setRandom_Sound(0);
  play(kWand);
  target_index = 0;
  spot_count = 0;
  const Vec2 burst_at = overlay ? overlay->position() : limb_spot->position();
  switch (held) {
    case ms::kScrubBrushHeld:
    case ms::kMassageBrushHeld: {
      overlay->set_opacity(255);
      burst(kClean, held == ms::kScrubBrushHeld ? burst_at : limb_spot->position(), 1);
      if (held == ms::kMassageBrushHeld) park(limb_spot);
      engine::Sprite* panel = held == ms::kScrubBrushHeld ? scrub_brush_panel : massage_brush_panel;
      panel->run_action(sequence({delay(0.5f), show()}));
      tool->run_action(sequence({move_to(0.5f, pick_point), hide(),
                                 // an init-capture: clang before 16 cannot capture a binding
                                 call([brush = tool] { brush->set_picture(kBrushBare); }),
                                 call([this] { ToolCompleted(0); })}));
      break;
    }
    case ms::kTowelHeld:
      limb_spot->set_opacity(0);
      if (drops_particle) {
        drops_particle->set_duration(0.1f);
        park(drops_particle);
      }
      burst(kClean, limb_spot->position(), 1);
      tool->run_action(sequence({move_to(0.5f, pick_point), move_to(0.5f, p + offset(0, -1000)),
                                 call([this] { ToolCompleted(0); })}));
      break;
    default: {  // the rubbing hands slide off to the left
      if (held == ms::kMassageHandHeld) park(limb_spot);
      overlay->set_opacity(0);
      burst(kClean, burst_at, 1);
      const Vec2 away{p.x - 1000 * layout_.sx, p.y};
      tool->run_action(sequence(
          {move_to(0.5f, pick_point), move_to(0.5f, away), call([this] { ToolCompleted(0); })}));
      break;
    }
  }
}

void ManicureScreen::move_wax(Vec2 p) {
  wax_tool_panel->set_position(p);
  tool_tip->set_position(p + offset(30, -30));
  for (int i = 0; i < data_.wax_count; ++i) {
    if (!meets(rub_spots[i], tool_tip)) continue;
    target_index = i + 1;
    step_no = ms::kWaxLaying;
    progress_fill->run_action(
        progress_to(1, static_cast<float>(progress_fill->percentage() + data_.wax_bar_step)));
    play("item_selection.mp3");
    run_action(call([] { play(kCleanser, true); }));
    target_marker[i]->set_visible(false);
    park(rub_spots[i]);
    mark_held(rub_spots[i]);
    const auto& glide = data_.wax_glides[i];
    wax_strips[i]->run_action(
        sequence({progress_to(glide.fill_seconds, 100), call([this] { ToolCompleted(0); })}));
    wax_tool_panel->set_position(at(glide.from));
    wax_tool_panel->run_action(
        sequence({move_to(glide.glide_seconds, at(glide.to)), move_to(0.5f, pick_point)}));
    return;
  }
}

void ManicureScreen::move_shower(Vec2 p) {
  shower_particle->set_visible(true);
  shower_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 10));
  shower_particle->set_position(tool_tip->position());
  for (int i = 0; i < data_.wax_count; ++i) {
    engine::ProgressBar* strip = wax_strips[i];
    if (!meets(strip, tool_tip)) continue;
    target_marker[i]->set_visible(false);
    start_rub_loop(shower_tool, "shower.mp3");
    if (strip->opacity() >= kCounted) {
      rub(strip, data_.wash_bar_step);
      continue;
    }
    setRandom_Sound(0);
    play(kWand);
    burst(kClean, strip->position(), 1, nullptr, 0, s());
    park(strip);
    if (++spot_count < data_.wax_count || step_no != ms::kShowerHeld) continue;
    park_follower(shower_particle);
    stop_effects();
    step_no = ms::kShowerAway;
    whoosh(0.1f);
    // Off the top of the screen above the last touch.
    shower_tool->run_action(
        sequence({move_to(0.3f, pick_point), move_to(0.3f, p + offset(0, -1000)),
                  call([this] { ToolCompleted(0); })}));
  }
}

void ManicureScreen::move_bath(Vec2 p) {
  if (sub_step == bs::kSpoonHeld) {
    spoon_tool->set_position(p);
    tool_tip->set_position(p + offset(-30, -20));
    if (!meets(tool_tip, hint_hand)) return;
    progress_fill->run_action(progress_to(1.8f, progress_fill->percentage() + 50));
    sub_step = bs::kSpooning;
    play(kCleanser, true);
    arrow_off();
    park(hint_hand);
    spoon_tool->set_position(at({401.6f, 531.5f}));
    std::vector<std::string> frames;
    for (int k = 1; k <= 8; ++k) frames.push_back(numbered("Salt_Spoon_Ani_%d.png", k));
    frames.push_back("Spoon_use.png");
    spoon_tool->run_action(
        sequence({show(), animate(frames, 0.2f), call([this] { ToolCompleted(0); })}));
    return;
  }
  hydrogen_tool->set_position(p);
  tool_tip->set_position(p + offset(-15, 70));
  if (!meets(tool_tip, hint_hand)) return;
  sub_step = bs::kHydrogenPouring;
  play("drop3.mp3", true);
  arrow_off();
  park(hint_hand);
  hydrogen_tool->set_position(at({262.8f, 648.2f}));
  hydrogen_tool->set_rotation(90);
  progress_fill->run_action(progress_to(1.7f, 100));
  pour_fall(hydrogen_drop, at(kPourDropFrom),
            at(kPourDropTo));
}

// ---- touch ended ------------------------------------------------------------------

void ManicureScreen::onTouchEnded(const engine::Touch&) {
  if (data_.has_salt_and_hydrogen &&
      (sub_step == bs::kSpoonHeld || sub_step == bs::kHydrogenHeld)) {
    bath_drop();
    return;
  }
  drop(step_no);
}

void ManicureScreen::bath_drop() {
  const bool spoon = sub_step == bs::kSpoonHeld;
  sub_step = bs::kIdle;
  engine::Sprite* tool = spoon ? spoon_tool : hydrogen_tool;
  tool->stop_all_actions();
  stop_effects();
  whoosh(0.5f);
  if (spoon) {
    tool->run_action(sequence({move_to(0.5f, pick_point), call([this] {
                                 sub_step = bs::kSpoon;
                                 spoon_tool->set_picture("Spoon_use.png");
                               }),
                               call([this] { GeneralToolHint(0); })}));
    return;
  }
  hydrogen_panel->run_action(sequence({delay(0.5f), show()}));
  tool->run_action(
      sequence({move_to(0.5f, pick_point), hide(), call([this] { sub_step = bs::kHydrogen; }),
                call([this] { GeneralToolHint(0); })}));
}

void ManicureScreen::drop(int held) {
  // Only working values follow a waiting value that offers a tool.
  const ToolPick* row = pick_for_held(held);
  if (!row) return;
  // Where the offered value is a squeeze, a drop goes back before it: the
  // loaded tool comes home unloaded.
  int waiting = row->waiting;
  engine::Sprite* panel = row->panel ? this->*row->panel : nullptr;
  const char* unloaded = nullptr;
  if (held == ms::kCreamPusherHeld) {
    waiting = ms::kCreamPanel, panel = pusher_panel, unloaded = kPusherBare;
  } else if (held == ms::kScrubBrushHeld) {
    waiting = ms::kScrubPanel, panel = scrub_brush_panel, unloaded = kBrushBare;
  } else if (held == ms::kMassageBrushHeld) {
    waiting = ms::kMassagePanel, panel = massage_brush_panel, unloaded = kBrushBare;
  }
  engine::Sprite* tool = this->*row->tool;
  for (auto* follower : {dust_particle, bubbles_particle, towel_sparkle, shower_particle}) {
    if (follower->is_visible()) park_follower(follower);
  }
  step_no = ms::kStart;
  if (held == ms::kWaxHeld) {
    for (auto* marker : target_marker) marker->set_visible(false);
  } else if (held <= ms::kPumiceHeld) {
    hide_nail_markers();
  }
  if (held == ms::kDropsHeld) shampoo_tool->set_rotation(0);
  if (held != ms::kClipperHeld) tool->stop_all_actions();
  stop_effects();
  whoosh(0.5f);
  std::vector<engine::Action> home{move_to(0.5f, pick_point)};
  if (panel) {
    panel->run_action(sequence({delay(0.5f), show()}));
    home.push_back(hide());
  }
  home.push_back(call([this, tool, waiting, unloaded] {
    step_no = waiting;
    if (unloaded) tool->set_picture(unloaded);
  }));
  home.push_back(call([this] { GeneralToolHint(0); }));
  tool->run_action(sequence(std::move(home)));
}

// ---- ToolCompleted ------------------------------------------------------------------

void ManicureScreen::ToolCompleted(float) {
  if (data_.has_salt_and_hydrogen && sub_step == bs::kSpooning) return complete_spoonful();
  if (data_.has_salt_and_hydrogen && sub_step == bs::kHydrogenPouring) return complete_hydrogen();
  switch (step_no) {
    case ms::kCutting: return complete_cut();
    case ms::kFileHome: return complete_nail_rub(file_tool, ms::kFileDone);
    case ms::kCreamHome: return complete_nail_rub(pusher_tool, ms::kCreamDone);
    case ms::kPusherHome: return complete_nail_rub(pusher_tool, ms::kPusherDone);
    case ms::kBrushHome: return complete_nail_rub(brush_tool, ms::kBrushDone);
    case ms::kPumiceHome: return complete_nail_rub(pumice_tool, ms::kPumiceDone);
    case ms::kPouring: return complete_pour();
    case ms::kClock: return complete_soak();
    case ms::kLifting: return complete_lift();
    case ms::kDropFalling: return complete_drop();
    case ms::kScrubHome: return complete_limb_rub(scrub_brush_tool, ms::kScrubDone);
    case ms::kRubHandAway: return complete_limb_rub(rub_hand_tool, ms::kRubDone);
    case ms::kShowerAway: return complete_limb_rub(shower_tool, ms::kShowerDone);
    case ms::kTowelAway: return complete_limb_rub(towel_tool, ms::kTowelDone);
    case ms::kMassageHome: return complete_limb_rub(massage_brush_tool, ms::kMassageDone);
    case ms::kWaxLaying: return complete_wax_strip();
    case ms::kMassageHandAway: return complete_screen();
    default: return;
  }
}

void ManicureScreen::complete_spoonful() {
  if (++spot_count > bs::salt_spoonfuls) return;
  spoon_tool->run_action(
      sequence({move_to(0.3f, at(kSpoonHome)), call([this] { GeneralToolHint(0); })}));
  sub_step = bs::kSpoon;
  reward();
  burst(kClean, at({402, 613}), 1, nullptr, 10, s());
  if (spot_count == bs::salt_spoonfuls) {
    target_index = 0;
    spot_count = 0;
    sub_step = bs::kHydrogenComes;
    after(0.5f, [this] { arrow_off(); });
    tool_end();
  }
}

void ManicureScreen::complete_hydrogen() {
  hydrogen_panel->run_action(sequence({delay(0.5f), show()}));
  sub_step = bs::kDone;
  step_no = ms::kPoured;
  hydrogen_tool->run_action(sequence({move_to(0.5f, pick_point), hide()}));
  spot_count = 0;
  reward();
  tool_end();
}

void ManicureScreen::complete_cut() {
  if (++spot_count > 5) return;
  step_no = ms::kClipper;
  clipper_panel->run_action(sequence({delay(0.5f), show()}));
  clipper_tool->run_action(
      sequence({move_to(0.5f, pick_point), hide(), call([this] { GeneralToolHint(0); })}));
  stop_effects();
  play(kJump);
  setRandom_Sound(0);
  burst(kPizza, nail(target_index - 1), 1, nullptr, 10, s());
  if (spot_count == 5) {
    spot_count = 0;
    step_no = ms::kClipperDone;
    after(0.5f, [this] { arrow_off(); });
    tool_end();
  }
}

// File, cuticle cream, pusher, nail brush and pumice, home after their fifth nail.
void ManicureScreen::complete_nail_rub(engine::Sprite* tool, int done) {
  tool->stop_all_actions();
  spot_count = 0;
  step_no = done;
  if (done == ms::kPusherDone) target_index = 0;
  reward();
  if (done == ms::kBrushDone) {
    for (int i = 0; i < 5; ++i) {
      rub_spots[i]->set_opacity(255);
      rub_spots[i]->set_visible(false);
    }
  }
  if (done == ms::kPumiceDone) {
    limb_spot->set_opacity(255);
    limb_spot->set_scale(5 * s());
    limb_spot->set_position(at(kLimbSpot));
  }
  tool_end();
}

void ManicureScreen::complete_pour() {
  engine::Sprite* foamy = data_.water_foams_on_top ? bowl_top : bowl_water;
  foamy->set_picture(data_.water_foams_on_top ? "legTop_shempoo_use_img.png"
                                              : "Top_shempoo_use_img.png");
  if (bowl_foam) bowl_foam->set_visible(true);
  shampoo_panel->run_action(sequence({delay(0.5f), show()}));
  shampoo_tool->run_action(sequence({move_to(0.5f, pick_point), hide()}));
  spot_count = 0;
  if (data_.has_salt_and_hydrogen) {
    sub_step = bs::kSaltComes;
    step_no = ms::hold_step;
  } else {
    step_no = ms::kPoured;
  }
  reward();
  tool_end();
  auto foam = engine::ParticleSystem::create("bubble__soap.plist");
  foam->set_position(at({363.6f, 698.6f}));
  foam->set_duration(-1);
  soap_burst = add_child(std::move(foam), 11);
}

void ManicureScreen::complete_soak() {
  step_no = ms::kSoaked;
  if (soap_burst) {
    soap_burst->set_visible(false);
    soap_burst->set_duration(0.1f);
  }
  stop_effects();
  setRandom_Sound(0);
  play("magical_stars.mp3");
  play_after(1, kJump);
  for (int i = 0; i < 5; ++i) {
    rub_spots[i]->set_opacity(255);
    rub_spots[i]->set_visible(false);
    nail_creams[i]->set_visible(false);
  }
  for (auto* part : {bowl_bottom, bowl_water, bowl_top, bowl_foam}) {
    if (part) part->set_visible(false);
  }
  full_burst();
  play_after(0.7f, "pop_up_open.mp3");
  clock_layer->run_action(
      sequence({delay(0.7f), scale_to(0.3f, 0), call([this] { ToolsCome(0); })}));
}

void ManicureScreen::complete_lift() {
  if (++target_index > 5) return;
  step_no = ms::kRemover;
  remover_panel->run_action(sequence({delay(0.5f), show()}));
  remover_tool->run_action(
      sequence({move_to(0.5f, pick_point), hide(), call([this] { GeneralToolHint(0); })}));
  reward();
  burst(kPizza, nail(spot_count - 1), 1, nullptr, 10, s());
  if (target_index == 5) {
    spot_count = 0;
    step_no = ms::kRemoverDone;
    reward();
    tool_end();
  }
}

void ManicureScreen::complete_drop() {
  if (++spot_count > 5) return;
  step_no = ms::kDrops;
  shampoo_tool->set_rotation(0);
  shampoo_panel->run_action(sequence({delay(0.5f), show()}));
  shampoo_tool->run_action(
      sequence({move_to(0.5f, pick_point), hide(), call([this] { GeneralToolHint(0); })}));
  reward();
  burst(kPizza, nail(target_index - 1), 1, nullptr, 10, s());
  if (spot_count == 5) {
    spot_count = 0;
    step_no = ms::kDropsDone;
    after(0.5f, [this] { arrow_off(); });
    tool_end();
  }
}

void ManicureScreen::complete_wax_strip() {
  if (++spot_count > data_.wax_count) return;
  step_no = ms::kWax;
  run_action(sequence({delay(0), call([this] { GeneralToolHint(0); })}));
  reward();
  park(hairs[target_index - 1]);
  burst(kClean, wax_strips[target_index - 1]->position(), 1, nullptr, 10, s());
  if (spot_count == data_.wax_count) {
    spot_count = 0;
    step_no = ms::kWaxDone;
    target_index = 0;
    after(0.5f, [this] { arrow_off(); });
    tool_end();
  }
}

void ManicureScreen::complete_screen() {
  step_no = ms::kFinished;
  whoosh(0.5f);
  bar_out();
  next_button->run_action(move_to(0.5f, at({60, 713})));
  play("win_stage_music.mp3");
  auto sparkle = engine::ParticleSystem::create("successSparkle_fullScreen.plist");
  sparkle->set_position(at({384, 512}));
  sparkle->set_duration(-1);
  add_child(std::move(sparkle), 11);
}

// Scrub brush, rubbing hand, shower, towel and massage brush, away once the
// limb is done.
void ManicureScreen::complete_limb_rub(engine::Sprite* tool, int done) {
  tool->stop_all_actions();
  step_no = done;
  reward();
  if (done == ms::kShowerDone) {
    whoosh(0.5f);  // the falling drops take the full-screen burst's place
    bar_out();
  } else {
    tool_end();
  }
  limb_spot->set_opacity(255);
  if (done == ms::kRubDone) {
    limb_spot->set_scale(s());
    park(limb_spot);
  } else {
    limb_spot->set_scale((done == ms::kShowerDone ? 3 : 5) * s());
    limb_spot->set_position(at(kLimbSpot));
  }
  if (done == ms::kShowerDone) {
    auto drops = engine::ParticleSystem::create("Water_Drops12.plist");
    drops->set_position(at({370.8f, 865.4f}));
    drops->set_duration(-1);
    drops->set_position_variance({786, 555});
    drops_particle = add_child(std::move(drops), 11);
  }
}

// ---- hints --------------------------------------------------------------------------

void ManicureScreen::arrow(bool path, Vec2 a, Vec2 b, Vec2 c, float rotation) {
  hint_hand->set_visible(true);
  hint_hand->set_rotation(rotation);
  hint_hand->stop_all_actions();
  hint_hand->set_position(a);
  if (path) {
    hint_hand->run_action(repeat_forever(
        sequence({move_to(0.8f, b), move_to(0.8f, c), hide(), move_to(0.1f, a), show()})));
  } else {
    hint_hand->run_action(
        repeat_forever(sequence({move_to(0.7f, b), delay(0.5f), move_to(0.7f, a), show()})));
  }
}

void ManicureScreen::GeneralToolHint(float) {
  const Vec2 tray_a = at({528, 136.1f}), tray_b = at({547.2f, 136.1f});
  const Vec2 low_a = at({528, 102.8f}), low_b = at({547.2f, 102.8f});
  const Vec2 path_a = at({626.4f, 93.7f});
  const Vec2 path_b = at({192, 872.6f}), path_c = at({189.6f, 347.9f});
  auto squeezed = [this](engine::Sprite* panel, int next) {
    play(kWand);
    burst(kSparkle, panel->position(), 0.5f, nullptr, 0, s());
    step_no = next;
  };
  switch (step_no) {
    case ms::kClipper:
    case ms::kFile:
    case ms::kShampoo:
    case ms::kPusher:
    case ms::kRemover:
    case ms::kDrops:
    case ms::kBrush:
    case ms::kPumice:
      arrow(false, tray_a, tray_b);
      break;
    case ms::kCreamPanel:
    case ms::kScrubPanel:
      arrow(false, low_a, low_b);
      break;
    case ms::kCreamSqueeze:
      squeezed(cream_panel, ms::kCreamPusher);
      arrow(false, at({640.6f, 34.3f}), at({633.6f, 34.3f}));
      break;
    case ms::kShampooHeld:
      arrow(false, at(kArrowOverBowl),
            at(kArrowOverBowlLow), {}, 0);
      break;
    case ms::kScrubSqueeze:
      squeezed(scrub_panel, ms::kScrubBrush);
      arrow(true, path_a, path_b, path_c);
      break;
    case ms::kRubHand:
    case ms::kTowel:
    case ms::kMassageHand:
      arrow(true, path_a, path_b, path_c);
      break;
    case ms::kWax:
      arrow(false, at({528, 166.1f}), at({547.2f, 166.1f}));
      break;
    case ms::kShower:
      arrow(true, path_a, at(data_.shower_path_a), at(data_.shower_path_b));
      break;
    case ms::kMassagePanel:
      hint_hand->set_local_z(11);  // over the massage panels from here on
      arrow(false, low_a, low_b);
      break;
    case ms::kMassageSqueeze:
      squeezed(massage_panel, ms::kMassageBrush);
      arrow(true, path_a, path_b, path_c);
      break;
    default:
      break;
  }
  if (!data_.has_salt_and_hydrogen) return;
  switch (sub_step) {
    case bs::kSpoon:
      arrow(false, at({588, 300.2f}), at({607.2f, 300.2f}));
      break;
    case bs::kHydrogen:
      arrow(false, tray_a, tray_b);
      break;
    case bs::kSpoonHeld:
    case bs::kHydrogenHeld:
      arrow(false, at(kArrowOverBowl),
            at(kArrowOverBowlLow), {}, 0);
      break;
    default:
      break;
  }
}

void ManicureScreen::HintManage(float) {
  auto mark = [this](int i, Vec2 place) {
    target_marker[i]->stop_all_actions();
    target_marker[i]->set_visible(true);
    target_marker[i]->set_position(place);
    target_marker[i]->run_action(
        repeat_forever(sequence({scale_to(0.5f, 1.4f * s()), scale_to(0.5f, 1.5f * s())})));
  };
  switch (step_no) {
    case ms::kClipper:
      for (int i = 0; i < 5; ++i) {
        if (long_nails[i]->is_visible()) mark(i, long_nails[i]->position() + offset(10, -35));
      }
      return;
    case ms::kFile:
    case ms::kPumice:
      for (int i = 0; i < 5; ++i) {
        if (rub_spots[i]->opacity() < 23) continue;
        rub_spots[i]->set_position(nail(i));
        mark(i, nail(i));
      }
      return;
    case ms::kCreamPusher:
      for (int i = 0; i < 5; ++i) {
        if (nail_creams[i]->opacity() > 234) continue;
        mark_free(rub_spots[i]);
        mark(i, nail(i));
      }
      return;
    case ms::kPusher:
      for (int i = 0; i < 5; ++i) {
        if (rub_spots[i]->opacity() < 23) continue;
        const Place o = data_.pusher_marker_offset;
        mark(i, nail(i) + offset(o.x, o.y));
        if (data_.fixed_pusher_spots) {
          const Place f = data_.pusher_markers[i];
          target_marker[i]->set_position(nail(i) + offset(f.x, f.y));
          rub_spots[i]->set_position(at(data_.pusher_spots[i]));
        } else {
          rub_spots[i]->set_position(target_marker[i]->position());
        }
        rub_spots[i]->set_scale(data_.pusher_spot_scales[i] * s());
      }
      return;
    case ms::kRemover:
      for (int i = 0; i < 5; ++i) {
        const Place o = data_.remover_marker_offset;
        if (is_free(cuticle_bits[i])) mark(i, nail(i) + offset(o.x, o.y));
      }
      return;
    case ms::kDrops:
      for (int i = 0; i < 5; ++i) {
        if (cuticle_spreads[i]->opacity() == 0) mark(i, nail(i));
      }
      return;
    case ms::kBrush:
      for (int i = 0; i < 5; ++i) {
        if (cuticle_spreads[i]->opacity() >= 23) mark(i, nail(i));
      }
      return;
    case ms::kWax:
      for (int i = 0; i < 6; ++i) {
        if (!is_free(rub_spots[i])) continue;
        if (i < data_.wax_count) {
          mark(i, at(data_.wax_marks[i]));
        } else {
          target_marker[i]->set_visible(true);  // the foot has no sixth area: it stays away
        }
        rub_spots[i]->set_position(target_marker[i]->position());
      }
      return;
    default:
      return;
  }
}

void ManicureScreen::list_state(PlayState& state) const {
  SalonScreen::list_state(state);
  state.add("sub_step", sub_step);
}
