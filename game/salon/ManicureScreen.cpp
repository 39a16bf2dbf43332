// The manicure screen's scene, the pieces its steps share, and its state dump.
#include "game/salon/ManicureScreen.h"

#include <string>
#include <vector>

#include "engine/leaf.h"
#include "game/app/Pictures.h"
#include "game/salon/manicure_common.h"

using engine::Vec2;
using namespace engine::act;
using namespace manicure_parts;

// ---- building ---------------------------------------------------------------------

bool ManicureScreen::init() {
  begin_screen();
  build_scene();
  add_icon_ad(682, 944);
  listen();
  // ToolsCome picks its tools by the value in step_no and moves nodes this screen owns, so it
  // comes last: before build_scene those node pointers are still null.
  ToolsCome(0);
  return true;
}

void ManicureScreen::build_scene() {
  const ManicureData& d = data_;
  const Place panel_away{kPanelX, kAway};
  // Hands the sprite back so that it can wrap an add_sprite call inside an assignment.
  auto hidden = [](engine::Sprite* sprite) {
    sprite->set_visible(false);
    return sprite;
  };
  // For pieces seen only while in use: they wait at kParked, whereas panels wait at the tray's x
  // and the height kAway.
  auto parked = [this](const std::string& picture, float scale = 1) {
    return add_sprite(this, picture, {kParked.x, kParked.y}, 0, scale);
  };
  background = add_sprite(this, d.background, {384, 512});
  pillow = add_sprite(this, d.pillow, {384, 512});
  bowl_bottom = hidden(add_sprite(this, d.bowl_bottom.file, d.bowl_bottom.at));
  // Stays null on the hand, whose table names no foam picture. It is added before the limb because
  // the foam belongs behind the foot.
  if (d.bowl_foam) bowl_foam = hidden(add_sprite(this, d.bowl_foam, {384, 512}));
  limb = add_sprite(this, d.limb, {366, 621.1f});
  // The picture files count from 1 and the arrays from 0, so nail 0 shows picture 1.
  for (int i = 0; i < 5; ++i) {
    long_nails[i] = add_sprite(this, numbered(d.long_nail_pattern, i + 1), d.long_nails[i]);
  }
  for (int i = 0; i < 5; ++i) {
    // A copy, since the table is const and shared. y grows upward here, so taking the drop away
    // puts the short nail lower than the long one.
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
    // The short nails must be built first. Their position is already in scene units, so it is
    // copied as it is, without going through at().
    cuticle_spreads[i]->set_position(short_nails[i]->position());
    cuticle_spreads[i]->set_opacity(0);
  }
  for (int i = 0; i < 5; ++i) {
    cuticle_bits[i] = add_sprite(this, d.cuticle_bit, d.cuticle_bits[i]);
  }
  for (int i = 0; i < 6; ++i)
    hairs[i] = add_sprite(this, numbered(d.hair_pattern, i + 1), d.hairs[i]);
  // All six strips are made on both screens, though the foot waxes only wax_count = 5 of them.
  for (int i = 0; i < 6; ++i) {
    auto* strip = add_child(engine::ProgressBar::create(numbered(d.wax_pattern, i + 1)));
    // The strip does not go through add_sprite, so its scale and position are converted by hand
    // with s() and at().
    strip->set_scale(s());
    strip->set_position(at(d.wax_strips[i]));
    strip->set_type(engine::ProgressBar::Type::bar);
    strip->set_midpoint({1, 1});  // grows from the upper-right corner
    strip->set_bar_change_rate({1, 1});
    strip->set_percentage(0);
    wax_strips[i] = strip;
  }
  scrub_overlay = add_sprite(this, d.scrub_overlay.file, d.scrub_overlay.at);
  // Starts clear; a limb tool with a positive overlay_step builds it up move by move.
  scrub_overlay->set_opacity(0);
  massage_overlay = add_sprite(this, d.massage_overlay.file, d.massage_overlay.at);
  massage_overlay->set_opacity(0);
  add_progress_bar({1, 1});
  auto follower = [this](const char* file, float scale = 1) {
    auto system = engine::ParticleSystem::create(file);
    system->set_position(at({2000, 512}));
    // A duration of -1 means the system emits without end, so a tool only has to move it and make
    // it visible. It waits far outside the picture, whose middle is at x 384.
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
    // Only the first five markers belong to nails; the sixth stays parked. The long nails must
    // already stand in place.
    if (i < 5) target_marker[i]->set_position(long_nails[i]->position());
  }
  mid_next_button = add_sprite(this, "final_Next_button.png", kMidNextOut);
  bowl_water = hidden(add_sprite(this, d.bowl_water.file, d.bowl_water.at, 0, d.bowl_water_scale));
  bowl_top = hidden(add_sprite(this, d.bowl_top, {384, 541.2f}));
  clock_layer = add_closed_layer(10);
  add_sprite(clock_layer, "bg_tras.png", {384, 512});
  add_sprite(clock_layer, "Clock_use.png", {372, 567});
  clock_hand_1 = add_sprite(clock_layer, "Arrow_1.png", {367.2f, 567.9f});
  // The anchor near the picture's lower end makes the hand turn about its foot rather than its
  // middle.
  clock_hand_1->set_anchor({0.5f, 0.1f});
  clock_hand_1->set_rotation(10);
  add_sprite(clock_layer, "Arrow_2.png", {369.6f, 577.8f})->set_anchor({0.5f, 0.1f});
  shampoo_panel = add_sprite(this, "shempoo_Panel.png", panel_away);
  shampoo_tool = parked("Shempoo_Use.png");
  shampoo_drop = parked("Shempoo_drop_use.png");
  // On the hand these six pointers stay null, so code that uses them must depend on
  // has_salt_and_hydrogen too.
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
  // A second name for the same sprite: hiding or moving all the rub_spots also affects limb_spot.
  limb_spot = rub_spots[5];
  tool_tip = hidden(add_sprite(this, "CloseSelected.png", {112, 108.2f}));
  add_navigation({.next_screen = d.next_screen});
}

// ---- shared pieces --------------------------------------------------------------------

void ManicureScreen::reward() {
  // Comes before the two sounds, as stopping the effects afterwards would cut them off.
  stop_effects();
  play(kJump);
  setRandom_Sound(0);
}

void ManicureScreen::bar_in(float wait) {
  progress_bar->run_action(
      sequence({delay(wait), ease_back_in(move_to(0.8f, at(kBarInSight)))}));
}

void ManicureScreen::bar_out() {
  // This is what moves the game on: after 0.3 + 0.5 = 0.8 s the bar is out of sight, is emptied
  // there unseen, and ToolsCome runs. step_no must hold the finished tool's done value by then.
  progress_bar->run_action(sequence(
      {delay(0.3f), ease_back_in(move_to(0.5f, at(kBarOffLeft))),
       call([this] { progress_fill->set_percentage(0); }), call([this] { ToolsCome(0); })}));
}

void ManicureScreen::full_burst() { burst("Full.plist", at({384, 512}), 2, nullptr, 11, s()); }

void ManicureScreen::tool_end(float whoosh_seconds) {
  whoosh(whoosh_seconds);
  bar_out();
  full_burst();
}

// Nothing here stops at a lower limit: ten rubs take an opacity of 255 to 235, and the caller
// decides when the target is finished.
void ManicureScreen::rub(engine::Node* target, double increment) {
  add_progress(increment);
  target->set_opacity(target->opacity() - 2);
}

void ManicureScreen::park_follower(engine::Node* follower) {
  // The follower is only hidden, not stopped, so it can be shown again without a restart.
  follower->set_visible(false);
  follower->set_position(kParked);
}

void ManicureScreen::hide_nail_markers() {
  // Stops at five, leaving the sixth marker as it is.
  for (int i = 0; i < 5; ++i) target_marker[i]->set_visible(false);
}

// Five falls of the drop; the last return leaves it invisible at the start.
void ManicureScreen::pour_fall(engine::Node* drop, Vec2 from, Vec2 to) {
  std::vector<engine::Action> falls;
  for (int k = 0; k < 5; ++k) {
    falls.push_back(move_to(0.3f, to));
    falls.push_back(scale_to(0.01f, 0));
    // The drop has shrunk to nothing before it jumps back, so the return is not seen. It regains
    // its size for the next fall, except after the fifth (k = 4), when the scale stays 0.
    falls.push_back(spawn({move_to(0.01f, from), scale_to(0.01f, k < 4 ? s() : 0)}));
  }
  // Runs after 5 x 0.32 = 1.6 s and acts on the step values of that moment, so the caller must
  // have set the pouring step before then.
  falls.push_back(call([this] { ToolCompleted(0); }));
  drop->set_position(from);
  // Needed on each pour, because the one before left the drop at scale 0.
  drop->set_scale(s());
  drop->run_action(sequence(std::move(falls)));
}


void ManicureScreen::list_state(PlayState& state) const {
  SalonScreen::list_state(state);
  // Added after the base class's entries; the hand has no bath steps, so it matters on the foot
  // only.
  state.add("sub_step", sub_step);
}
