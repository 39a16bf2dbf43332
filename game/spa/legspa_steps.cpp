// The leg spa's touch work, step by step: the taps, the pours, the rubs, the
// clay-mixing pop-up, the hand-offs they start and the follow-ups.
#include <algorithm>
#include <functional>

#include "engine/audio.h"
#include "game/spa/LegSpaview.h"
#include "game/spa/legspa_common.h"

using namespace legspa_parts;

namespace {

const Burst kMaskDone = burst_of("coloring_selected.mp3", "progressDone.plist", {355.20f, 416.45f}, 0.8f);
const Burst kRinseDone = burst_of("coloring_selected.mp3", "newParticles_3.plist", kLegAt, 1.5f);
const Burst kBowlBurst = burst_of("Change_Sound.mp3", "newParticles_1.plist", {308.40f, 531.83f}, 1);

bool meets(const Sprite* a, const Sprite* b) {
  return a->bounding_box().intersects(b->bounding_box());
}

}  // namespace

// ---- tub, taps and gel ----------------------------------------------------------------

void LegSpaview::open_tap(Sprite* tap, float water_scale, int followup_n) {
  if (!is_free(tap) || !nav::hits(tap, touch_point)) return;
  tap->run_action(act::rotate_to(1, 720));
  handaction(spa::kHintOff);
  engine::audio().play_effect("button_tap.mp3");
  mark_held(tap);  // for good: a tap opens once
  tap_sound_id = start_loop("tapwater.mp3");
  engine::audio().resume_effect(tap_sound_id);
  tap_stream->set_visible(true);
  tub_water->run_action(act::scale_to(2, water_scale * layout().s));
  handaction_after(2, followup_n);
}

void LegSpaview::move_gel() {
  gel_button->set_position(touch_point);
  if (!drop(gel_button, {.target = gel_bottle, .busy = kGelPouring})) return;
  gel_bottle->set_visible(true);
  gel_button->set_position(at_point(kGelHome));
  std::vector<Cue> cues;
  for (int k = 0; k < 3; ++k) {
    cues.push_back({.seconds = 0.5f + k,
                    .node = gel_drops[k],
                    .action = act::sequence(
                        {act::scale_to(0.5f, layout().s), act::move_by(0.5f, {0, -100})}),
                    .sound = "drop.mp3"});
  }
  cues.push_back({.seconds = 3,
                  .node = gel_bottle,
                  .action = act::sequence({act::move_to(0.5f, gel_button->position()), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = gel_button,
                  .action = act::sequence(
                      {act::show(), spa::voiced(spa::kToolBack, act::move_by(1, kLeft))})});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kLeft)});
  cues.push_back(Cue::then(3.5f, [this] {
    done_burst(burst_of("coloring_selected.mp3", "progressDone.plist", {619.20f, 330.82f}, 0.8f));
  }));
  for (Sprite* b : bubbles) {
    cues.push_back({.seconds = 3.5f, .node = b, .action = act::fade_to(1, 255)});
    cues.push_back({.seconds = 5, .node = b, .action = act::fade_to(5, 0)});
  }
  cues.push_back({.seconds = 5,
                  .node = green_bottle_button,
                  .action = act::move_by(0.5f, kRight),
                  .sound = spa::kPanelCome});
  cues.push_back({.seconds = 5, .node = tool_tray, .action = act::move_by(0.5f, kRight)});
  cues.push_back(Cue::then(6, [this] { handaction(kTrayOntoLeg); }));
  cues.push_back(Cue::then(6, [this] { step_no = kGreenBottle; }));
  run_cues(cues);
  praise_after(3.5f);
}

// ---- mask passes ------------------------------------------------------------------------

void LegSpaview::move_bottle() {
  const bool green = step_no == kGreenBottle;
  Sprite* button = green ? green_bottle_button : purple_bottle_button;
  Sprite* tipped = green ? green_bottle : purple_bottle;
  Sprite* puddle = green ? green_puddle : purple_puddle;
  Sprite* brush = green ? green_brush : purple_brush;
  const auto& drops = green ? green_drops : purple_drops;
  const int ready = green ? kGreenRub : kPurpleRub;
  button->set_position(touch_point);
  // The drops wait at scale 0: the bottle pours once it covers their point.
  if (!drop(button, {.target = drops[0], .busy = green ? kGreenPouring : kPurplePouring})) return;
  tipped->set_visible(true);
  std::vector<Cue> cues;
  for (int k = 0; k < 3; ++k) {
    cues.push_back({.seconds = 0.5f + k,
                    .node = drops[k],
                    .action = act::sequence({act::scale_to(0.5f, layout().s),
                                             act::move_to(0.5f, puddle->position()), act::hide()}),
                    .sound = "drop.mp3"});
  }
  puddle->run_action(act::scale_to(3, layout().s));
  button->set_position(at_point(green ? kGreenBottleHome : kPurpleBottleHome));
  cues.push_back({.seconds = 3,
                  .node = tipped,
                  .action = act::sequence({act::move_to(0.5f, button->position()), act::hide()}),
                  .sound = spa::kReturnTool});
  cues.push_back({.seconds = 3.5f,
                  .node = button,
                  .action = act::sequence(
                      {act::show(), spa::voiced(spa::kToolBack, act::move_by(1, kLeft))})});
  cues.push_back({.seconds = 3.5f, .node = tool_tray, .action = act::move_by(1, kLeft)});
  cues.push_back(Cue::then(3.5f, [this] {
    done_burst(burst_of("coloring_selected.mp3", "plimsorvane.plist", kPuddleAt, 0.8f));
  }));
  cues.push_back(Cue::then(5, [this, brush, ready] {
    brush->set_visible(true);
    progressbar_Come(0);
    handaction(kBrushAlongLeg);
    step_no = ready;
  }));
  run_cues(cues);
  praise_after(3.5f);
}

void LegSpaview::move_brush() {
  struct Pass {
    int step = 0;
    Sprite* brush = nullptr;
    Sprite* overlay = nullptr;
    int busy = 0;
    Sprite* vessel = nullptr;  // clay bowl or cream jar; none for the poured masks
    Vec2 place{};
  };
  const Pass passes[] = {
      {.step = kGreenRub, .brush = green_brush, .overlay = green_mask, .busy = kGreenActing},
      {.step = kPurpleRub, .brush = purple_brush, .overlay = purple_mask, .busy = kPurpleActing},
      {.step = kClayRub,
       .brush = clay_brush,
       .overlay = clay_mask,
       .busy = kClayActing,
       .vessel = clay_bowl,
       .place = kClayBrushPlace},
      {.step = kCreamRub,
       .brush = cream_brush,
       .overlay = cream_mask,
       .busy = kCreamActing,
       .vessel = cream_jar,
       .place = kCreamBrushPlace},
  };
  const Pass* p = std::find_if(std::begin(passes), std::end(passes),
                               [this](const Pass& q) { return q.step == step_no; });
  if (p == std::end(passes)) return;
  Sprite* overlay = p->overlay;
  p->brush->set_position(touch_point);
  if (!rub({.spots = rub_spots,
            .sound_id = &brush_sound_id,
            .on_hit = [overlay](int) { step_opacity(overlay, 1); }})) return;

  bar_go_after(1);
  praise_after(1);
  after(0.5f, [this] { done_burst(kMaskDone); });
  if (!p->vessel) {
    rub_complete(p->busy, p->brush, &brush_sound_id, [overlay] { overlay->set_opacity(255); });
    p->brush->run_action(spa::voiced(spa::kToolBack, act::move_by(1, {-1000, 0})));  // off the screen
    handaction_after(1, kClockWait);
    return;
  }
  // The clay and the cream leave the spots as they are: the razor that
  // follows the clay does not use them, and the cream is the last pass.
  engine::audio().stop_effect(brush_sound_id);
  overlay->set_opacity(255);
  progress_bar->set_percentage(100);
  step_no = p->busy;
  mark_done(p->brush);
  const Vec2 place = at_point(p->place);
  p->brush->run_action(spa::voiced(spa::kReturnTool,
                                  act::sequence({act::move_to(0.5f, place), act::delay(0.5f),
                                                 act::move_to(1, place + kLeft)})));
  run_cues({
      {.seconds = 1, .node = p->vessel, .action = act::move_by(1, kLeft), .sound = spa::kToolBack},
      {.seconds = 1, .node = tool_tray, .action = act::move_by(1, kLeft)},
  });
  handaction_after(2, kClockWait);
}

void LegSpaview::move_dip() {
  const bool clay = step_no == kClayDip;
  Sprite* button = clay ? clay_brush_button : cream_brush_button;
  Sprite* vessel = clay ? clay_bowl : cream_jar;
  Sprite* brush = clay ? clay_brush : cream_brush;
  button->set_position(touch_point);
  if (!drop(button, {.target = vessel, .busy = clay ? kClayDipping : kTowel3DoneOrCreamDipping})) return;
  brush->set_position(at_point(clay ? kClayBrushPlace : kCreamBrushPlace));
  brush->set_visible(true);
  bar_come_after(0.2f);
  const int ready = clay ? kClayRub : kCreamRub;
  const int hint = clay ? kClayBrushOntoLeg : kCreamBrushOntoLeg;
  const Vec2 where = vessel->position();
  after(0.5f, [this, where, ready, hint] {
    done_burst(burst_of("Change_Sound.mp3", "newParticles_3.plist", {}, 1), where);
    step_no = ready;
    handaction(hint);
  });
}

// ---- shower and towel passes ---------------------------------------------------------------

namespace {

// One shower or towel pass: what it rinses and what its hand-off brings.
struct RinsePass {
  int ready = 0, busy = 0, next = 0;
  bool shower = false;      // else a towel pass
  int number = 0;           // 1..4 within its kind
  float slide_seconds = 0;  // the next tools' arrival
  bool bar_comes = false;   // progressbar_Come at hint_at
  int hint = 0;
  float hint_at = 0;
};

constexpr RinsePass kRinses[] = {
    {.ready = LegSpaview::kShower1,
     .busy = LegSpaview::kShower1Done,
     .next = LegSpaview::kTowel1,
     .shower = true,
     .number = 1,
     .slide_seconds = 0.5f,
     .bar_comes = true,
     .hint = LegSpaview::kTrayOntoLeg,
     .hint_at = 4},
    {.ready = LegSpaview::kTowel1,
     .busy = LegSpaview::kTowel1Done,
     .next = LegSpaview::kPurpleBottle,
     .number = 1,
     .slide_seconds = 0.5f,
     .hint = LegSpaview::kTrayOntoLeg,
     .hint_at = 4},
    {.ready = LegSpaview::kShower2,
     .busy = LegSpaview::kShower2Done,
     .next = LegSpaview::kTowel2,
     .shower = true,
     .number = 2,
     .slide_seconds = 0.5f,
     .bar_comes = true,
     .hint = LegSpaview::kTrayOntoLeg,
     .hint_at = 4},
    {.ready = LegSpaview::kTowel2,
     .busy = LegSpaview::kTowel2Done,
     .next = LegSpaview::kSoap,
     .number = 2,
     .slide_seconds = 0.5f,
     .bar_comes = true,
     .hint = LegSpaview::kTrayOntoLeg,
     .hint_at = 4},
    {.ready = LegSpaview::kShower3,
     .busy = LegSpaview::kShower3Done,
     .next = LegSpaview::kTowel3,
     .shower = true,
     .number = 3,
     .slide_seconds = 0.5f,
     .bar_comes = true,
     .hint = LegSpaview::kTrayOntoLeg,
     .hint_at = 4},
    {.ready = LegSpaview::kTowel3,
     .busy = LegSpaview::kTowel3DoneOrCreamDipping,
     .next = LegSpaview::kClayBowl,
     .number = 3,
     .slide_seconds = 1,
     .hint = LegSpaview::kTapClayBowl,
     .hint_at = 5},
    {.ready = LegSpaview::kShower4,
     .busy = LegSpaview::kShower4Done,
     .next = LegSpaview::kTowel4,
     .shower = true,
     .number = 4,
     .slide_seconds = 0.5f,
     .bar_comes = true,
     .hint = LegSpaview::kTrayOntoLeg,
     .hint_at = 4},
    {.ready = LegSpaview::kTowel4,
     .busy = LegSpaview::kTowel4Done,
     .next = LegSpaview::kCreamDip,
     .number = 4,
     .slide_seconds = 1,
     .hint = LegSpaview::kCreamBrushIntoJar,
     .hint_at = 5},
};

const RinsePass* rinse_for(int step) {
  for (const RinsePass& r : kRinses)
    if (r.ready == step) return &r;
  return nullptr;
}

}  // namespace

void LegSpaview::move_shower() {
  const RinsePass* pass = rinse_for(step_no);
  if (!pass) return;
  const Vec2 probe{0, 60};
  shower_head->set_position(touch_point);
  shower_spray->set_position(touch_point + probe);
  Sprite* overlay = pass->number == 1 ? green_mask : pass->number == 2 ? sponge_foam : nullptr;
  const bool done = rub({.probe_pixels = probe,
                         .spots = rub_spots,
                         .sound_id = &shower_sound_id,
                         .on_hit = [overlay](int) {
                           if (overlay) step_opacity(overlay, -1);
                         }});
  const engine::Rect tip = tool_tip->bounding_box();
  if (pass->number == 3) {
    for (Sprite* b : soap_bubbles)
      if (tip.intersects(b->bounding_box()) && b->opacity() >= 51) step_opacity(b, -5);
  }
  for (Sprite* d : water_drops)
    if (tip.intersects(d->bounding_box()) && d->opacity() <= spa::kFillCeiling) step_opacity(d, 5);
  if (!done) return;

  rub_complete(pass->busy, shower_button, &shower_sound_id, [this, pass] {
    for (Sprite* d : water_drops) d->set_opacity(255);
    if (pass->number == 1) {
      green_mask->set_opacity(0);
      green_puddle->set_opacity(0);
    } else if (pass->number == 2) {
      sponge_foam->set_opacity(0);
    } else if (pass->number == 3) {
      for (Sprite* b : soap_bubbles) b->set_opacity(0);
    }
    shower_spray->set_visible(false);
  }, [this, pass] {
    if (pass->number > 1) mark_free(towel_button);  // used by the towel before
  });
  tool_finish({.in_hand = shower_head,
               .return_onto = shower_button,
               .button_shows = shower_button,
               .burst = kRinseDone,
               .bar_goes = true,
               .leaving = {shower_button},
               .arriving = {towel_button},
               .bar_comes_at = 4,
               .hint = pass->hint,
               .next_step = pass->next});
}

void LegSpaview::move_towel() {
  const RinsePass* pass = rinse_for(step_no);
  if (!pass) return;
  towel->set_position(touch_point);
  const bool done = rub({.spots = rub_spots, .sound_id = &towel_sound_id});
  const engine::Rect tip = tool_tip->bounding_box();
  for (Sprite* d : water_drops)
    if (tip.intersects(d->bounding_box()) && d->opacity() >= 51) step_opacity(d, -10);
  if (!done) return;

  rub_complete(pass->busy, towel_button, &towel_sound_id, [this] {
    for (Sprite* d : water_drops) d->set_opacity(0);
  });
  // What comes next: a button, or a set sliding in at the pass's own pace.
  std::vector<engine::Node*> arriving;
  std::vector<Cue> slides;
  switch (pass->number) {
    case 1:
      arriving = {purple_bottle_button};
      break;
    case 2:
      arriving = {soap_button};
      break;
    case 3:
      // The bowl slides in slower and answers a tap only from 5.2 s.
      slides = {
          {.seconds = 3.5f,
           .node = clay_bowl,
           .action = act::move_by(pass->slide_seconds, kRight),
           .sound = spa::kPanelCome},
          {.seconds = 3.5f, .node = tool_tray, .action = act::move_by(pass->slide_seconds, kRight)},
          {.seconds = 5.2f, .node = clay_bowl, .call = [this] { mark_free(clay_bowl); }}};
      break;
    default:
      slides = {{.seconds = 3.5f,
                 .node = cream_jar,
                 .action = act::move_by(pass->slide_seconds, kRight),
                 .sound = spa::kPanelCome},
                {.seconds = 3.5f,
                 .node = cream_brush_button,
                 .action = act::move_by(pass->slide_seconds, kRight)},
                {.seconds = 3.5f,
                 .node = tool_tray,
                 .action = act::move_by(pass->slide_seconds, kRight)}};
      break;
  }
  tool_finish({.in_hand = towel,
               .return_onto = towel_button,
               .button_shows = towel_button,
               .burst = kRinseDone,
               .bar_goes = true,
               .leaving = {towel_button},
               .arriving = std::move(arriving),
               .bar_comes_at = pass->bar_comes ? pass->hint_at : -1,  // -1: the bar stays away
               .hint = pass->hint,
               .hint_at = pass->hint_at,
               .next_step = pass->next,
               .next_at = pass->hint_at,
               .extra = std::move(slides)});
}

// ---- sponge, soap and razor ----------------------------------------------------------------

namespace {

// The hand-off that brings the shower back after the sponge, soap or razor.
Handoff back_to_shower(Sprite* in_hand, Sprite* button, Sprite* shower_button, const Burst& b,
                       float out_at, int next) {
  return {.in_hand = in_hand,
          .return_onto = button,
          .button_shows = button,
          .burst = b,
          .bar_goes = true,
          .leaving = {button},
          .leave_at = out_at,
          .arriving = {shower_button},
          .arrive_at = out_at + 1.5f,
          .bar_comes_at = out_at + 2,
          .hint = LegSpaview::kTrayOntoLeg,
          .hint_at = out_at + 2,
          .next_step = next,
          .next_at = out_at + 2};
}

}  // namespace

void LegSpaview::move_sponge() {
  sponge->set_position(touch_point);
  if (!rub({.spots = rub_spots,
            .sound_id = &sponge_sound_id,
            .on_hit = [this](int) { step_opacity(sponge_foam, 1); }})) return;
  rub_complete(kSpongeDone, sponge_button, &sponge_sound_id, [this] { sponge_foam->set_opacity(255); },
               [this] { mark_free(shower_button); });
  tool_finish(back_to_shower(sponge, sponge_button, shower_button,
                             burst_of("coloring_selected.mp3", "newParticles_3.plist", {559.20f, 404.73f}, 0.8f),
                             2, kShower2));
}

void LegSpaview::move_soap() {
  soap->set_position(touch_point);
  const bool done = rub({.spots = rub_spots, .sound_id = &soap_sound_id});
  // Bubbles grow wherever the soap goes, spots or not, up to 200.
  const engine::Rect tip = tool_tip->bounding_box();
  for (Sprite* b : soap_bubbles)
    if (tip.intersects(b->bounding_box()) && b->opacity() <= spa::kFillCeiling) step_opacity(b, 5);
  if (!done) return;
  rub_complete(kSoapDone, soap_button, &soap_sound_id, [this] {
    for (Sprite* b : soap_bubbles) b->set_opacity(255);
  }, [this] { mark_free(shower_button); });
  tool_finish(back_to_shower(soap, soap_button, shower_button, kRinseDone, 2, kShower3));
}

void LegSpaview::move_razor() {
  razor->set_position(touch_point);
  const Vec2 probe{-25, 40};
  place_tip(probe);
  shave_particles->set_position(tool_tip->position());  // follows on every move, hit or not
  const bool done = rub({.probe_pixels = probe,
                         .spots = {front_hair, back_hair_1, back_hair_2},
                         .take = 3,
                         .sound_id = &brush_sound_id,
                         .on_hit = [this](int) { shave_particles->set_visible(true); }});
  if (!done) return;
  shave_particles->set_visible(false);
  rub_complete(kRazorDone, razor_button, &brush_sound_id, {}, [this] {
    mark_free(shower_button);
    for (Sprite* hair : {front_hair, back_hair_1, back_hair_2}) hair->set_opacity(0);
  });
  tool_finish(back_to_shower(razor, razor_button, shower_button,
                             burst_of("Change_Sound.mp3", "newParticles_1.plist", {458.40f, 382.20f}, 1),
                             1, kShower4));
}

// ---- clay-mixing pop-up ---------------------------------------------------------------------

void LegSpaview::open_mix() {
  if (!is_free(clay_bowl) || !nav::hits(clay_bowl, touch_point)) return;
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(clay_bowl);  // a second tap does nothing
  open_zoom();
  run_cues({
      {.seconds = 1,
       .node = powder_button,
       .action = act::move_by(1, kLeft),
       .sound = spa::kPanelCome},
      Cue::then(2, [this] { handaction(kIntoPopupBowl); }),
      Cue::then(2, [this] { step_no = kPowder; }),
  });
}

void LegSpaview::move_pour() {
  const bool powder = step_no == kPowder;
  Sprite* button = powder ? powder_button : water_bottle_button;
  Sprite* pour = powder ? powder_pour : water_pour;
  Sprite* grown = powder ? bowl_powder : bowl_water;
  Sprite* next_tool = powder ? water_bottle_button : spoon_button;
  const int loop = powder ? powder_sound_id : pour_sound_id;
  const int next = powder ? kWater : kSpoonIn;
  const Vec2 home = at_point(powder ? kPowderHome : kWaterBottleHome);
  button->set_position(touch_point);
  if (!drop(button, {.target = bowl_probe, .busy = powder ? kPowderPouring : kWaterPouring})) return;
  const Vec2 dropped_at = button->position();
  pour->set_visible(true);
  const auto frames = powder ? numbered_frames("Bentonite_Clay_Powder_Animation_0%d.png", {1, 2, 3})
                             : numbered_frames("Water_Bottle_Animation_0%d.png", {1, 2, 3});
  pour->run_action(act::sequence({act::repeat(act::animate(frames, 0.2f), 3), act::hide()}));
  engine::audio().resume_effect(loop);
  grown->run_action(act::scale_to(1.8f, layout().s));
  // Shown again where it was dropped, then home and away off the right edge.
  button->run_action(act::sequence({act::delay(1.8f), act::show()}));
  button->run_action(act::sequence(
      {act::delay(1.8f), spa::voiced(spa::kReturnTool, act::move_to(0.5f, home)),
       spa::voiced(spa::kToolBack, act::move_to(1, dropped_at + Vec2{1000, 0}))}));
  run_cues({
      Cue::then(1.8f, [loop] { engine::audio().stop_effect(loop); }),
      Cue::then(2.5f, [this] { done_burst(kBowlBurst); }),
      {.seconds = 3.3f,
       .node = next_tool,
       .action = act::move_by(0.5f, kLeft),
       .sound = spa::kPanelCome},
      Cue::then(4, [this] { handaction(kIntoPopupBowl); }),
      Cue::then(4, [this, next] { step_no = next; }),
  });
  praise_after(2);
}

void LegSpaview::move_spoon_in() {
  spoon_button->set_position(touch_point);
  if (!drop(spoon_button, {.target = bowl_probe, .busy = kStir})) return;
  spoon->set_visible(true);  // the rest of this drag already stirs
}

void LegSpaview::stir() {
  if (is_dragged(spoon)) spoon->set_position(touch_point);
  // Kept inside the bowl, each axis on its own.
  Vec2 p = spoon->position();
  if (p.x > 611) p.x = 610;
  if (p.x < 214) p.x = 215;
  if (p.y > 642) p.y = 641;
  if (p.y < 578) p.y = 579;
  spoon->set_position(p);
  if (meets(spoon, bowl_water) && mix_counter() >= 11) {
    step_opacity(bowl_water, -2);
    bowl_mixture->set_visible(true);
    engine::audio().resume_effect(mix_sound_id);
  }
  switch (mix_counter()) {
    case 229: bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_02.png"); break;
    case 153: bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_03.png"); break;
    case 45: bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_04.png"); break;
    default: break;
  }
  if (mix_counter() != 9) return;
  bowl_water->set_opacity(0);  // the water is all taken up
  step_no = kMixed;
  engine::audio().stop_effect(mix_sound_id);
  bowl_mixture->set_picture("Bentonite_Clay_Mask_Animation_04.png");
  after(0.5f, [this] { done_burst(burst_of("Change_Sound.mp3", "newParticles_2.plist", {308.40f, 531.83f}, 1)); });
  spoon->run_action(spa::voiced(spa::kToolBack, act::move_to(1, spoon->position() + Vec2{1000, 0})));
  after(1, [this] {
    done_burst(burst_of("Change_Sound.mp3", "plimsor.plist", {}, 1), popup_close->position());
    popup_close->set_visible(true);
    step_no = kClose;
  });
}

void LegSpaview::close_mix() {
  if (!is_free(popup_close) || !nav::hits(popup_close, touch_point)) return;
  handaction(spa::kHintOff);
  engine::audio().play_effect(spa::kPickUp);
  mark_held(popup_close);
  clay_bowl->set_picture("Bentonite_Clay_Powder_On_Plate.png");
  close_zoom();
  const Vec2 bowl_at = clay_bowl->position();
  run_cues({
      Cue::then(1, [this, bowl_at] {
        done_burst(burst_of("Change_Sound.mp3", "newParticles_3.plist", {}, 1), bowl_at);
      }),
      {.seconds = 1,
       .node = clay_brush_button,
       .action = act::move_by(0.5f, kRight),
       .sound = spa::kPanelCome},
      Cue::then(1.5f, [this] {
        step_no = kClayDip;
        handaction(kClayBrushIntoBowl);
      }),
  });
}

// ---- follow-ups ---------------------------------------------------------------------------

void LegSpaview::after_tap(bool cold) {
  engine::audio().stop_effect(tap_sound_id);
  tap_stream->set_visible(false);
  const spa::Burst b{.sound = "Change_Sound.mp3",
                     .file = cold ? "newParticles_3.plist" : "newParticles_4.plist",
                     .at = {385, 345},
                     .scale = 1,
                     .seconds = 1,
                     .remove_when_done = true};
  after(0.5f, [this, b] { done_burst(b); });
  praise_after(0.5f);
  if (!cold) {
    handaction(kTapCold);
    step_no = kColdTap;
    return;
  }
  step_no = kGelArriving;
  run_cues({
      {1, gel_button, act::move_by(0.5f, {spa::kPark, 0}), spa::kPanelCome},
      {1, tool_tray, act::move_by(0.5f, {spa::kPark, 0})},
      Cue::then(2, [this] { handaction(kGelOverTub); }),
      Cue::then(2, [this] { step_no = kGel; }),
  });
}

void LegSpaview::after_clock_wait(Sprite* next_tool) {
  handaction(spa::kHintOff);
  const spa::Burst b{.sound = "Change_Sound.mp3",
                     .file = "newParticles_4.plist",
                     .at = {526.80f, 375.89f},
                     .scale = 1.5f,
                     .seconds = 1,
                     .remove_when_done = true};
  after(0.5f, [this, b] { done_burst(b); });
  if (!next_tool) {  // the cream has acted: the finale follows
    handaction_after(1, kFinale);
    return;
  }
  run_cues({
      {1, next_tool, act::move_by(1, {spa::kPark, 0}), spa::kPanelCome},
      {1, tool_tray, act::move_by(1, {spa::kPark, 0})},
      Cue::then(3, [this] { ++step_no; }),
  });
  bar_come_after(2);
  handaction_after(2, kTrayOntoLeg);
}

void LegSpaview::followup(int n) {
  switch (n) {
    case kAfterHotTap:
      after_tap(false);
      return;
    case kAfterColdTap:
      after_tap(true);
      return;
    case kClockWait: {
      // The follow-up is chosen now; a later change of step_no does not move it.
      const float wait = config().clock.next_at;
      int next = kAfterGreenWait;
      if (step_no == kPurpleActing) {
        next = kAfterPurpleWait;
        purple_mask->run_action(act::fade_to(wait, 0));
        purple_puddle->run_action(act::fade_to(wait, 0));
        green_puddle->set_visible(false);
        green_puddle->set_position(green_puddle->position() + Vec2{1000, 0});
      } else if (step_no == kClayActing) {
        next = kAfterClayWait;
        clay_mask->run_action(act::fade_to(wait, 0));
      } else if (step_no == kCreamActing) {
        next = kAfterCreamWait;
        cream_mask->run_action(act::fade_to(wait, 0));
      }
      clock_wait(next);
      return;
    }
    case kAfterGreenWait:
      mark_free(shower_button);
      after_clock_wait(shower_button);
      return;
    case kAfterPurpleWait:
      after_clock_wait(sponge_button);
      return;
    case kAfterClayWait:
      after_clock_wait(razor_button);
      return;
    case kAfterCreamWait:
      after_clock_wait(nullptr);
      return;
    case kFinale:
      finale();
      return;
    default:
      return;  // not a value of this screen
  }
}
