// The two mixing pop-ups of Backmassageview. They are layers of pictures
// only: the screen's own touch listener serves them, one step value per
// sub-step. The ingredient buttons are children of the screen so that they
// draw over the open pop-up.
//
// NOTE: the pop-ups stay at (0, 0) and open to scale 1, so their pieces'
// boxes are compared with the screen's own nodes as they stand.
#include "engine/audio.h"
#include "game/spa/Backmassageview.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using spa::Burst;
using spa::Cue;
namespace act = engine::act;

namespace {

// Used twice here: for building the buttons, which then wait kPark to the right, and for the point
// a used button passes on its way out.
constexpr Vec2 kIngredientHome{610.80f, 484.96f};
constexpr Vec2 kCapPoint{244.80f, 670.65f};  // the bottle's mouth


}  // namespace

// ---- timing ------------------------------------------------------------------------

void Backmassageview::slide_in(Node* tool, float at_seconds, float move_seconds) {
  // The move is relative and takes back the kPark that was added when the tool was built, so it
  // must run once per tool. A button built for x 610.80 and parked kPark to the right ends at its
  // home; a second call would carry it kPark too far left.
  run_cues({{.seconds = at_seconds,
             .node = tool,
             .action = act::move_by(move_seconds, {-spa::kPark, 0}),
             .sound = spa::kPanelCome}});
}

void Backmassageview::burst_at(float seconds, const Burst& b, Vec2 raw_at) {
  // The burst and the point are captured by value because callers pass temporaries, which are gone
  // when the timer fires.
  after(seconds, [this, b, raw_at] { done_burst(b, raw_at); });
}

// ---- building -----------------------------------------------------------------------

void Backmassageview::build_beaker_popup() {
  // The pieces are added from back to front: the beaker's back, its liquids, the spoon and last
  // beaker_front. Put a new piece at its place in this order. Pieces passed through clear() are
  // later brought in by opacity, those passed through hide() by set_visible or act::show, so the
  // choice must fit the code that reveals them.
  beaker_popup = add_child(std::make_unique<engine::Layer>(), 0);
  engine::Node* p = beaker_popup;
  popup_dim[0] = place_sprite("Transparent_Bg.png", {384, 512}, 0, p);
  popup_frame[0] = place_sprite("Pop_Up.png", {384, 512}, 0, p);
  beaker_close = hide(place_sprite("Close_Button.png", {666.00f, 832.00f}, 0, p));
  beaker_back = place_sprite("Bikar_Back.png", {255.60f, 600.34f}, 0, p);
  oil_in_beaker = clear(place_sprite("Mineral_Oil_In_Bikar.png", {261.60f, 464.23f}, 0, p));
  pink_in_beaker = place_sprite("Pink_Liquid_In_Bikar.png", {258.00f, 521.01f}, 0, p);
  pink_in_beaker->set_scale(0);
  // Its opacity is also the counter of the spoon's stirring, so nothing but stir_spoon should
  // change it before the mixing is done.
  beaker_mix = clear(place_sprite("Final_Pink_Liquid_In_Bikar.png", {261.60f, 464.23f}, 0, p));
  // It stays hidden and serves only as the drop target for the oil, the pink liquid and the spoon
  // button.
  beaker_mouth = hide(place_sprite("CloseNormal.png", {260.40f, 599.44f}, 0, p));
  oil_pour = hide(place_sprite("Mineral_Oil_Use.png", {385.20f, 670.65f}, 0, p));
  oil_stream = hide(place_sprite("Mineral_Oil_Animation_03.png", {261.60f, 609.35f}, 0, p));
  pink_pour = hide(place_sprite("Pink_Liquid_Bottle_Use.png", {332.40f, 668.85f}, 0, p));
  // Drops are built at scale 0 and grow to layout().s in drops_poured.
  for (auto& d : beaker_drops) {
    d = place_sprite("Pink_Drop_Dark.png", {255.60f, 659.83f}, 0, p);
    d->set_scale(0);
  }
  spoon = hide(place_sprite("masageSpoon_Use.png", {288.00f, 600.34f}, 0, p));
  beaker_pour = hide(place_sprite("Pink_Liquid_In_Bottle.png", {366.00f, 777.92f}, 0, p));
  beaker_stream =
      hide(place_sprite("Pink_Liquid_In_Bottle_Animation_03.png", {250.80f, 667.94f}, 0, p));
  beaker_front = place_sprite("Bikar_Front.png", {286.80f, 492.17f}, 0, p);
  beaker_popup->set_scale(0);  // closed

  // No parent is passed, unlike for the pieces above, so these become children of the screen. The
  // kPark added here is what slide_in later takes away.
  auto waiting = [this](const std::string& picture, Vec2 home) {
    Sprite* s = place_sprite(picture, home);
    s->set_position(s->position() + Vec2{spa::kPark, 0});  // right of the pop-up
    return s;
  };
  oil_button = waiting("Mineral_Oil_Button.png", {607.20f, 524.62f});
  pink_button = waiting("Pink_Liquid_Bottle_Buttonmasage.png", kIngredientHome);
  spoon_button = waiting(kSpoonButtonPicture, {614.40f, 517.41f});

  // The bottle to be filled has a layer of its own, so that it can come in after the mixing. As it
  // is not part of beaker_popup, close_popup has to close it separately.
  filling_layer = add_child(std::make_unique<engine::Layer>(), 0);
  bottle_liquid = clear(place_sprite("Pink_Liquid.png", {246.00f, 522.82f}, 0, filling_layer));
  filling_bottle = place_sprite("newpinkliquidbottle.png", {246.00f, 522.82f}, 0, filling_layer);
  first_cap = hide(place_sprite("Empty_Botttle_Cap.png", {424.80f, 407.44f}, 0, filling_layer));
  // beaker_done moves the layer by +kPark, which brings it to x 0. It must stand there before the
  // first cap is carried, since move_cap compares the cap's box, given in this layer, with a
  // screen point.
  filling_layer->set_position({-spa::kPark, 0});
}

void Backmassageview::build_bottle_popup() {
  bottle_popup = add_child(std::make_unique<engine::Layer>(), 0);
  engine::Node* p = bottle_popup;
  popup_dim[1] = place_sprite("Transparent_Bg.png", {384, 512}, 0, p);
  popup_frame[1] = place_sprite("Pop_Up.png", {384, 512}, 0, p);
  bottle_close = hide(place_sprite("Close_Button.png", {666.00f, 832.00f}, 0, p));
  // Once poured, its opacity becomes the counter of the stick's stirring; see stir_stick.
  base_liquid = clear(place_sprite("Normal_Liquid.png", {248.40f, 438.08f}, 0, p));
  swirl = clear(place_sprite("Liquid_Animation_01.png", {246.00f, 456.11f}, 0, p));
  white_liquid = clear(place_sprite("White_Liquid_In_Bottle.png", {248.40f, 493.97f}, 0, p));
  yellow_liquid = clear(place_sprite("Yellow_Liquid_In_Bottle.png", {248.40f, 493.97f}, 0, p));
  const char* pours[3] = {"Liquid_Bottle_Use_01.png", "Liquid_Bottle_Use_02.png", "Liquid_Bottle_Use_03.png"};
  const char* drops[3] = {"Drop11.png", "Drop12.png", "Drop13.png"};
  // Index i ties together the tilted bottle, its drops and liquid_buttons[i]; pours_ pairs them by
  // the same index.
  for (int i = 0; i < 3; ++i) {
    liquid_pours[i] = hide(place_sprite(pours[i], {325.20f, 713.01f}, 0, p));
    for (auto& d : liquid_drops[i]) {
      d = place_sprite(drops[i], {248.40f, 710.31f}, 0, p);
      d->set_scale(0);
    }
  }
  bottle_back = place_sprite("Empty_Bottle_Back.png", {248.40f, 674.25f}, 0, p);
  // The height 603 is repeated in stir_stick, which holds the stick to it.
  stick = hide(place_sprite("Stick_Use.png", {248, 603}, 0, p));
  bottle_front = place_sprite("Empty_Bottle_Front.png", {246.00f, 522.82f}, 0, p);
  second_cap = hide(place_sprite("Empty_Botttle_Cap.png", {424.80f, 407.44f}, 0, p));
  bottle_popup->set_scale(0);  // closed

  const char* buttons[3] = {"Liquid_Bottle_Button_01.png", "Liquid_Bottle_Button_02.png",
                            "Liquid_Bottle_Button_03.png"};
  // All three wait at one and the same place, which works because drops_poured brings in the next
  // only as the one before it leaves.
  for (int i = 0; i < 3; ++i) {
    liquid_buttons[i] = place_sprite(buttons[i], kIngredientHome);
    liquid_buttons[i]->set_position(liquid_buttons[i]->position() + Vec2{spa::kPark, 0});
  }
}

// ---- opening and closing ------------------------------------------------------------

void Backmassageview::open_popup(engine::Layer* popup, Sprite* first_tool, int ready) {
  // The tool starts to slide after 1 second and takes 1 second, so it arrives at second 2, just
  // when the hint and the step come. Until then the old step stays in force.
  open_zoom(popup);
  slide_in(first_tool, 1, 1);
  handaction_after(2, kIngredientIntoPopup);
  set_step_after(2, ready);
}

void Backmassageview::close_popup(engine::Layer* popup, Sprite* bottle, const char* filled_picture,
                                  int ready) {
  // The picture changes at once, while the pop-up is still closing; the burst, the step and the
  // hint wait 2 seconds. The bottle's position is read only when the burst fires.
  bottle->set_picture(filled_picture);
  close_zoom(popup);
  if (popup == beaker_popup) close_zoom(filling_layer);  // the filled bottle goes with it
  after(2, [this, bottle] {
    done_burst({.sound = "Change_Sound.mp3", .file = "newParticles_3.plist"}, bottle->position());
  });
  set_step_after(2, ready);
  handaction_after(2, kBottleOntoBack);
}

// ---- touch --------------------------------------------------------------------------

void Backmassageview::popup_moved() {
  // The oil and the beaker answer while held, whatever the step.
  if (is_dragged(oil_button)) {
    // The busy step, kOil + 1, fills the time of the pour until oil_poured's timer sets
    // kPinkLiquid.
    oil_button->set_position(touch_point);
    if (drop(oil_button, {.target = beaker_mouth, .busy = kOil + 1})) oil_poured();
  }
  if (is_dragged(beaker_front)) {
    // While carried, all three pieces are centred on the finger, although their home places
    // differ; popup_ended parts them again. The oil and pink layers are not moved because
    // beaker_done has hidden them.
    for (Sprite* s : {beaker_front, beaker_back, beaker_mix}) s->set_position(touch_point);
    // The target is the still hidden picture of the tilted beaker, so the drop counts where the
    // pour will show.
    if (drop(beaker_front, {.target = beaker_pour, .busy = kBeakerPour + 1})) beaker_poured();
  }
  // The two stirring steps are served on every move, even with nothing held. The other cases here
  // want their tool to be dragged.
  switch (step_no) {
    case kSpoonButton:
      if (!is_dragged(spoon_button)) return;
      spoon_button->set_position(touch_point);
      // Here the busy step is the next working step itself: stirring can begin at once, with no
      // timed wait between.
      if (drop(spoon_button, {.target = beaker_mouth, .busy = kSpoonStir}))
        spoon->set_visible(true);
      return;
    case kSpoonStir:
      stir_spoon();
      return;
    case kFirstCap:
      if (is_dragged(first_cap)) move_cap(first_cap, beaker_close, kBeakerClose);
      return;
    case kStickStir:
      stir_stick();
      return;
    case kSecondCap:
      if (is_dragged(second_cap)) move_cap(second_cap, bottle_close, kBottleClose);
      return;
    default:
      break;
  }
  // Reached only for steps that the switch does not handle. A row counts when both its step and
  // its held tool match, so a button of another step is left alone.
  for (const Pour& p : pours_) {
    if (p.step != step_no || !is_dragged(p.tool)) continue;
    p.tool->set_position(touch_point);
    if (drop(p.tool, {.target = p.target, .busy = p.step + 1})) drops_poured(p);
    return;
  }
}

void Backmassageview::popup_ended() {
  if (is_dragged(beaker_front)) {
    // The three pieces go back to their own places; the front one carries
    // the sound, the fade and the hint (its row in returns_).
    const Vec2 aside{250, 0};
    // The 250 is added after at_point because beaker_done moved the pieces by a plain 250, outside
    // the layout's conversion. Change both together, along with the beaker's row in returns_.
    beaker_back->run_action(act::move_to(0.3f, at_point({255.60f, 600.34f}) + aside));
    beaker_mix->run_action(act::move_to(0.3f, at_point({261.60f, 464.23f}) + aside));
  }
  let_go_stirrer(spoon);
  let_go_stirrer(stick);
}

void Backmassageview::let_go_stirrer(Sprite* stirrer) {
  // The spoon and the stick have no row in returns_, so their hold and their loop are ended here.
  // They stay where they were let go and can be picked up again.
  if (!is_dragged(stirrer)) return;
  mark_free(stirrer);
  engine::audio().stop_effect(mix_sound_id);
}

// ---- pours ---------------------------------------------------------------------------

void Backmassageview::oil_poured() {
  // The pour lasts 1.8 seconds, and the stream, the sound, the fade and the tilted bottle all end
  // together: three frames of 0.2 seconds make 0.6, played 3 times make 1.8. Change one and the
  // others must follow.
  oil_pour->set_visible(true);
  oil_stream->set_visible(true);
  oil_stream->run_action(
      act::sequence({act::repeat(act::animate(numbered_frames("Mineral_Oil_Animation_0%d.png", {1, 2, 3}), 0.2f), 3), act::hide()}));
  // The id is copied because the beaker's pick-up shares pour_sound_id; the timer must stop the
  // loop of this pour, whatever the member holds by then.
  const int loop = pour_sound_id;
  engine::audio().resume_effect(loop);
  after(1.8f, [loop] { engine::audio().stop_effect(loop); });
  oil_in_beaker->run_action(act::fade_to(1.8f, 255));
  // It leaves by way of a point beside its home.
  run_cues({
      {.seconds = 1.8f, .node = oil_pour, .action = act::hide()},
      {.seconds = 1.8f,
       .node = oil_button,
       .action = act::sequence(
           {act::show(),
            spa::voiced(spa::kReturnTool, act::move_to(0.5f, at_point({614.40f, 518.31f}))),
            spa::voiced(spa::kToolBack, act::move_by(1, {1000, 0}))})},
  });
  praise_after(2);
  burst_at(2.5f, {.sound = "Change_Sound.mp3", .file = "newParticles_1.plist"},
           at_point({261.60f, 486.76f}));
  // The oil button is gone at 1.8 + 0.5 + 1 = 3.3 seconds, and the pink one starts just then. It
  // arrives at 3.8, before the step opens at 4.
  slide_in(pink_button, 3.3f, 0.5f);
  handaction_after(4, kIngredientIntoPopup);
  set_step_after(4, kPinkLiquid);
}

void Backmassageview::drops_poured(const Pour& p) {
  p.tilted->set_visible(true);
  // Drop i waits 0.5 + i seconds, grows for 0.5 and falls for 0.5, so the three end at 1.5, 2.5
  // and 3.5 seconds, all before the tilted bottle goes at 4. The fall ends at a fixed point, not a
  // relative one.
  for (int i = 0; i < 3; ++i) {
    p.drops[i]->run_action(act::sequence(
        {act::delay(0.5f + i), spa::voiced("drop.mp3", act::scale_to(0.5f, layout().s)),
         act::move_to(0.5f, at_point(p.drops_from) - Vec2{0, 200}), act::hide()}));
  }
  p.liquid();
  // The used button shows again at second 4, passes its home and is off the screen at 5.5. The
  // next tool slides in from 5 to 5.5, and the new step waits until 6, when both have stopped.
  run_cues({
      {.seconds = 4, .node = p.tilted, .action = act::hide()},
      {.seconds = 4,
       .node = p.tool,
       .action = act::sequence(
           {act::show(),
            spa::voiced(spa::kReturnTool, act::move_to(0.5f, at_point(kIngredientHome))),
            spa::voiced(spa::kToolBack, act::move_by(1, {1000, 0}))})},
  });
  praise_after(4);
  burst_at(4.5f, {.sound = "Change_Sound.mp3", .file = "newParticles_1.plist"},
           at_point(p.burst_at));
  // Only the last liquid has no next tool; the stick is already in the pop-up and needs only to be
  // shown.
  if (p.next_tool) {
    slide_in(p.next_tool, 5, 0.5f);
  } else {
    run_cues({{.seconds = 5.5f, .node = stick, .action = act::show()}});
  }
  handaction_after(6, p.hint);
  set_step_after(6, p.next_ready);
}

void Backmassageview::beaker_poured() {
  // Only the back and the mixture are hidden here, since beaker_front is the tool that drop itself
  // handled.
  beaker_back->set_visible(false);
  beaker_mix->set_visible(false);
  beaker_pour->set_visible(true);
  beaker_stream->set_visible(true);
  // Three frames of 0.2 seconds played 5 times make 3 seconds, the length of the sound and of the
  // bottle's fade below.
  beaker_stream->run_action(act::sequence(
      {act::repeat(act::animate(numbered_frames("Pink_Liquid_In_Bottle_Animation_0%d.png", {1, 2, 3}), 0.2f), 5), act::hide()}));
  // Copied for the same reason as in oil_poured: the timer must not depend on what the member
  // holds 3 seconds later.
  const int loop = pour_sound_id;
  engine::audio().resume_effect(loop);
  after(3, [loop] { engine::audio().stop_effect(loop); });
  bottle_liquid->run_action(act::fade_to(3, 255));
  run_cues({
      {.seconds = 3, .node = beaker_pour, .action = act::move_by(1, {1000, 0}), .sound = spa::kToolBack},
      {.seconds = 3.5f, .node = first_cap, .action = act::show()},
  });
  burst_at(3, {.sound = "Change_Sound.mp3", .file = "newParticles_1.plist"},
           at_point({261.60f, 486.76f}));
  praise_after(3.5f);
  handaction_after(4, kCapOn);
  set_step_after(4, kFirstCap);
}

// ---- stirring -------------------------------------------------------------------------

void Backmassageview::stir_spoon() {
  // Every move stirs while the spoon's box meets the mixture, held or not.
  Vec2 p = is_dragged(spoon) ? touch_point : spoon->position();
  // This keeps the spoon inside the beaker. A finger at x 400 puts it at 349 and one at x 100 at
  // 221, while y is kept between 580 and 625.
  if (p.x > 350) p.x = 349;
  if (p.x < 222) p.x = 221;
  if (p.y > 625) p.y = 624;
  if (p.y < 580) p.y = 581;
  spoon->set_position(p);
  // Each move adds 2 to the opacity, and the finish below tests for equality. So the way from the
  // starting opacity to kBeakerMixed must be a whole number of steps of 2, or the stirring would
  // never end.
  if (spoon->bounding_box().intersects(beaker_mix->bounding_box()) &&
      beaker_mix->opacity() < kBeakerMixed) {
    beaker_mix->set_opacity(beaker_mix->opacity() + 2);
    engine::audio().resume_effect(mix_sound_id);
  }
  if (beaker_mix->opacity() != kBeakerMixed) return;
  beaker_mix->set_opacity(255);
  // The step changes at once, so later moves no longer reach stir_spoon and the finish runs a
  // single time. The value after it comes a second later.
  step_no = kSpoonStir + 1;
  engine::audio().stop_effect(mix_sound_id);
  spoon->run_action(spa::voiced(spa::kToolBack, act::move_by(1, {1000, 0})));
  burst_at(0.5f, {.sound = "Change_Sound.mp3", .file = "newParticles_2.plist"},
           at_point({262.80f, 494.87f}));
  handaction_after(1, kBeakerDone);
  set_step_after(1, kSpoonStir + 2);
}

void Backmassageview::beaker_done() {
  // Only the front, the back and the mixture move aside, so the oil and the pink liquid would be
  // left standing alone. The mixture, now at full opacity, takes their place.
  oil_in_beaker->set_visible(false);
  pink_in_beaker->set_visible(false);
  // The pieces wait 1 second and move for 1; the filling bottle comes in from second 2 to 3, into
  // the room they have left, and pouring opens at 3.
  for (Sprite* s : {beaker_front, beaker_back, beaker_mix})
    s->run_action(act::sequence({act::delay(1), act::move_by(1, {250, 0})}));
  run_cues({{.seconds = 2,
             .node = filling_layer,
             .action = act::move_by(1, {spa::kPark, 0}),
             .sound = spa::kPanelCome}});
  handaction_after(3, kBeakerIntoPopup);
  set_step_after(3, kBeakerPour);
}

void Backmassageview::stir_stick() {
  // The stick moves sideways only, and stirs on every move while it stands
  // in the liquid, held or not.
  if (is_dragged(stick)) stick->set_position({touch_point.x, 603});
  Vec2 p = stick->position();
  // The stick's x is kept between 231 and 263: a finger at 300 puts it at 262, one at 200 at 232.
  if (p.x > 263) p = {262, 603};
  if (p.x < 231) p = {232, 603};
  stick->set_position(p);
  // base_liquid has been faded up to 255 by the first pour and loses 2 per move, so it passes
  // through odd values only: 255, 253, 251 and so on. It is the progress counter, while the swirl
  // is what shows the mixing.
  if (stick->bounding_box().intersects(base_liquid->bounding_box()) &&
      base_liquid->opacity() >= spa::kCountWorks) {
    base_liquid->set_opacity(base_liquid->opacity() - 2);
    swirl->set_opacity(255);
    engine::audio().resume_effect(mix_sound_id);
  }
  struct Look {
    int at_opacity = 0;
    const char* picture = nullptr;
  };
  // The values are compared for equality, so each must be odd to be met. The picture for 229 comes
  // after 13 counted moves, since 255 - 26 = 229, and the one for 45 after 105.
  static constexpr Look kSwirl[] = {{.at_opacity = 229, .picture = "Liquid_Animation_01.png"},
                                    {.at_opacity = 197, .picture = "Liquid_Animation_02.png"},
                                    {.at_opacity = 153, .picture = "Yellow_LIquid_Animation_In_Bottle_01.png"},
                                    {.at_opacity = 99, .picture = "Yellow_LIquid_Animation_In_Bottle_02.png"},
                                    {.at_opacity = 45, .picture = "Yellow_LIquid_Animation_In_Bottle_03.png"}};
  for (const Look& l : kSwirl)
    if (base_liquid->opacity() == l.at_opacity) swirl->set_picture(l.picture);
  // Another equality test: kCountDone has to lie on the same odd count and be reachable before the
  // count stops below kCountWorks.
  if (base_liquid->opacity() != spa::kCountDone) return;
  // The swirl at full opacity now stands for the whole mixture, so the separate liquids are taken
  // away.
  white_liquid->set_visible(false);
  yellow_liquid->set_visible(false);
  swirl->set_opacity(255);
  // Leaving kStickStir at once keeps further moves out of this finish, which matters because the
  // shift of the swirl below is relative and would add up.
  step_no = kStickStir + 1;
  engine::audio().stop_effect(mix_sound_id);
  swirl->set_picture("Yellow_LIquid_Animation_In_Bottle_03.png");
  swirl->set_position(swirl->position() + Vec2{0, 10});
  stick->set_visible(false);
  burst_at(0.5f, {.sound = "Change_Sound.mp3", .file = "newParticles_2.plist"},
           at_point({247.20f, 528.23f}));
  after(0.5f, [this] {
    second_cap->set_visible(true);
    handaction(kCapOn);
  });
  set_step_after(1, kSecondCap);
}

void Backmassageview::move_cap(Sprite* cap, Sprite* close, int capped) {
  // The cap follows the finger until its box covers the bottle's mouth; a near miss changes
  // nothing, and a let-go sends it home by its row in returns_.
  cap->set_position(touch_point);
  if (!cap->bounding_box().contains(at_point(kCapPoint))) return;
  step_no = capped;  // Close answers from now, a second before it shows
  mark_done(cap);
  // The box needs only to contain the point, so the cap may be well off centre when it counts;
  // this sets it straight on the mouth.
  cap->set_position(at_point(kCapPoint));
  done_burst({.sound = "Change_Sound.mp3", .file = "plimsorvane.plist"},
             at_point({246.00f, 663.44f}));
  after(1, [this, close] {
    done_burst({.sound = "Change_Sound.mp3", .file = "plimsor.plist"}, close->position());
    close->set_visible(true);
  });
}
