// ToolCompleted: the end of one target or a whole tool, step by step.
#include "game/salon/ManicureScreen.h"

#include "engine/leaf.h"
#include "game/salon/manicure_common.h"

using namespace engine::act;
using namespace manicure_parts;
namespace ms = manicure_step;
namespace bs = bath_step;

// ---- ToolCompleted ------------------------------------------------------------------

void ManicureScreen::ToolCompleted(float) {
  // The bath sub steps are tested before step_no because complete_pour leaves step_no at
  // ms::hold_step while the salt and hydrogen run. During that time sub_step alone says what has
  // just ended.
  if (data_.has_salt_and_hydrogen && sub_step == bs::kSpooning) return complete_spoonful();
  if (data_.has_salt_and_hydrogen && sub_step == bs::kHydrogenPouring) return complete_hydrogen();
  if (step_no == ms::kClock) return complete_soak();
  // The entry whose home equals step_no supplies both the handler and its argument. One handler
  // can so serve several tools and tell them apart by t.done and t.waiting. When no entry matches,
  // the call does nothing.
  if (const Tool* t = tool_where(&Tool::home, step_no)) (this->*t->complete)(*t);
}

void ManicureScreen::complete_spoonful() {
  // The count goes up before the test, so the call that reaches bs::salt_spoonfuls still runs in
  // full and a later one returns without effect.
  if (++spot_count > bs::salt_spoonfuls) return;
  spoon_tool->run_action(
      sequence({move_to(0.3f, at(kSpoonHome)), call([this] { GeneralToolHint(0); })}));
  sub_step = bs::kSpoon;
  reward();
  burst(kClean, at({402, 613}), 1, nullptr, 10, s());
  if (spot_count == bs::salt_spoonfuls) {
    // The last spoonful replaces the kSpoon set above with kHydrogenComes and clears both counters
    // for the part that follows.
    target_index = 0;
    spot_count = 0;
    sub_step = bs::kHydrogenComes;
    after(0.5f, [this] { arrow_off(); });
    tool_end();
  }
}

void ManicureScreen::complete_hydrogen() {
  // The panel waits as long as the bottle takes to fly back to pick_point, so it appears at the
  // moment the bottle hides.
  hydrogen_panel->run_action(sequence({delay(0.5f), show()}));
  // Both numbers must move on together: sub_step stops matching the early tests in ToolCompleted,
  // and step_no leaves the hold step set by complete_pour.
  sub_step = bs::kDone;
  step_no = ms::kPoured;
  hydrogen_tool->run_action(sequence({move_to(0.5f, pick_point), hide()}));
  spot_count = 0;
  reward();
  tool_end();
}

// Swaps a tool in hand for its panel, both timed to 0.5 seconds. The hint comes last in the tool's
// sequence, so it starts once the tool is home and hidden.
void ManicureScreen::offer_again(engine::Sprite* panel, engine::Sprite* tool) {
  panel->run_action(sequence({delay(0.5f), show()}));
  tool->run_action(
      sequence({move_to(0.5f, pick_point), hide(), call([this] { GeneralToolHint(0); })}));
}

// Closes a tool after its last target. target_index is left alone, so a caller that needs it at
// zero clears it first, as complete_wax_strip does.
void ManicureScreen::end_tool(int done) {
  spot_count = 0;
  step_no = done;
  after(0.5f, [this] { arrow_off(); });
  tool_end();
}

// spot_count counts the finished nails, while target_index is the one-based number of the nail
// just cut: with target_index 3 the burst appears at nail(2).
void ManicureScreen::complete_cut(const Tool& t) {
  if (++spot_count > kNails) return;
  step_no = t.waiting;
  offer_again(clipper_panel, clipper_tool);
  reward();
  burst(kPizza, nail(target_index - 1), 1, nullptr, 10, s());
  // On the last nail t.done overwrites t.waiting within the same call. The hint queued by
  // offer_again runs half a second later and so meets the final step_no.
  if (spot_count == kNails) end_tool(t.done);
}

// File, cuticle cream, pusher, nail brush and pumice, home after their fifth nail.
void ManicureScreen::complete_nail_rub(const Tool& t) {
  const int done = t.done;
  (this->*t.tool)->stop_all_actions();
  spot_count = 0;
  step_no = done;
  if (done == ms::kPusherDone) target_index = 0;
  reward();
  if (done == ms::kBrushDone) {
    for (int i = 0; i < 5; ++i) {
      // Opaque but hidden, so that a step which shows the spots again starts from full opacity.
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

void ManicureScreen::complete_pour(const Tool& t) {
  // water_foams_on_top decides both which sprite foams and which picture it gets, so the two
  // choices have to stay in step.
  engine::Sprite* foamy = data_.water_foams_on_top ? bowl_top : bowl_water;
  foamy->set_picture(data_.water_foams_on_top ? "legTop_shempoo_use_img.png"
                                              : "Top_shempoo_use_img.png");
  if (bowl_foam) bowl_foam->set_visible(true);
  shampoo_panel->run_action(sequence({delay(0.5f), show()}));
  shampoo_tool->run_action(sequence({move_to(0.5f, pick_point), hide()}));
  spot_count = 0;
  // With salt and hydrogen the step is held and sub_step leads until complete_hydrogen sets
  // kPoured. Without them the tool's own done step follows at once.
  if (data_.has_salt_and_hydrogen) {
    sub_step = bs::kSaltComes;
    step_no = ms::hold_step;
  } else {
    step_no = t.done;
  }
  reward();
  tool_end();
  auto foam = engine::ParticleSystem::create("bubble__soap.plist");
  foam->set_position(at({363.6f, 698.6f}));
  foam->set_duration(-1);
  // The foam has no end of its own, so its pointer is kept for complete_soak, which hides it and
  // gives it a short duration.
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
  // A bowl may lack some of these sprites, so null entries are skipped.
  for (auto* part : {bowl_bottom, bowl_water, bowl_top, bowl_foam}) {
    if (part) part->set_visible(false);
  }
  full_burst();
  play_after(0.7f, "pop_up_open.mp3");
  // The clock waits for the pop-up sound at 0.7 seconds, then shrinks for 0.3, so the next tools
  // are called about one second after the soak ends.
  clock_layer->run_action(
      sequence({delay(0.7f), scale_to(0.3f, 0), call([this] { ToolsCome(0); })}));
}

// The two counters swap roles compared with complete_cut: target_index counts the lifted nails and
// spot_count is the one-based nail, hence nail(spot_count - 1).
void ManicureScreen::complete_lift(const Tool& t) {
  if (++target_index > kNails) return;
  step_no = t.waiting;
  offer_again(remover_panel, remover_tool);
  reward();
  burst(kPizza, nail(spot_count - 1), 1, nullptr, 10, s());
  if (target_index == kNails) {
    spot_count = 0;
    step_no = t.done;
    reward();
    tool_end();
  }
}

void ManicureScreen::complete_drop(const Tool& t) {
  if (++spot_count > kNails) return;
  step_no = t.waiting;
  shampoo_tool->set_rotation(0);
  offer_again(shampoo_panel, shampoo_tool);
  reward();
  burst(kPizza, nail(target_index - 1), 1, nullptr, 10, s());
  if (spot_count == kNails) end_tool(t.done);
}

void ManicureScreen::complete_wax_strip(const Tool& t) {
  if (++spot_count > data_.wax_count) return;
  step_no = t.waiting;
  run_action(sequence({delay(0), call([this] { GeneralToolHint(0); })}));
  reward();
  // target_index is one-based and picks both the hair and the strip. It must be cleared only after
  // these two uses, or the index would be -1.
  park(hairs[target_index - 1]);
  burst(kClean, wax_strips[target_index - 1]->position(), 1, nullptr, 10, s());
  if (spot_count == data_.wax_count) {
    target_index = 0;
    end_tool(t.done);
  }
}

void ManicureScreen::complete_screen(const Tool& t) {
  step_no = t.done;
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
void ManicureScreen::complete_limb_rub(const Tool& t) {
  const int done = t.done;
  (this->*t.tool)->stop_all_actions();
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
    // The spot is made three times its normal size after the shower and five times after the other
    // tools that keep it in place. After the hand rub it goes back to normal size and is parked.
    limb_spot->set_scale((done == ms::kShowerDone ? 3 : 5) * s());
    limb_spot->set_position(at(kLimbSpot));
  }
  if (done == ms::kShowerDone) {
    auto drops = engine::ParticleSystem::create("Water_Drops12.plist");
    drops->set_position(at({370.8f, 865.4f}));
    drops->set_duration(-1);
    // The variance spreads the starting points of the drops around the centre, so they fall over
    // an area and not from one point.
    drops->set_position_variance({786, 555});
    drops_particle = add_child(std::move(drops), 11);
  }
}
