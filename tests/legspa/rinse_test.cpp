// What the shower, towel, soap and razor leave on the leg (drops, bubbles,
// hairs), the dips of the clay and cream brushes, and the hand-offs that
// bring the next tool.
#include "legspa_fixture.h"

namespace legspa_test {
namespace {

// Picks `button` up at `step`, with the button and the tray on their places.
class Rinse : public LegSpaTest {
 protected:
  void hold(int step, Sprite* button) {
    enter(step, {button, ls->tool_tray});
    ls->progress_bar->set_percentage(0);
    down_on(button);
    ASSERT_EQ(button->opacity(), OPACITY_HELD);
  }
  // Moves the probe onto `target` `times` times.
  void over(const Sprite* target, int times, Vec2 probe = {}) {
    for (int i = 0; i < times; ++i) probe_on(target, probe);
  }
};

// Under the spray a drop gains 5 up to 200; a move over no spot still wets;
// completion makes every drop 255 and washes the soap bubbles off in pass 3,
// where the spray takes 5 off each bubble down to 50.
TEST_F(Rinse, ShowerWetsTheDropsAndRinsesTheSoap) {
  for (Sprite* b : ls->soap_bubbles) b->set_opacity(255);
  hold(L::kShower3, ls->shower_button);
  EXPECT_TRUE(ls->shower_head->is_visible());
  EXPECT_TRUE(ls->shower_spray->is_visible());
  Sprite* drop = ls->water_drops[0];  // far from every spot
  Sprite* bubble = ls->soap_bubbles[0];
  over(drop, 1, {0, 60});
  EXPECT_EQ(drop->opacity(), 5);
  EXPECT_EQ(bubble->opacity(), 250);
  EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 0) << "no spot under the spray";
  EXPECT_TRUE(near(ls->shower_spray->position(), Harness::center_of(drop)));
  over(drop, 60, {0, 60});
  EXPECT_EQ(drop->opacity(), 200);
  EXPECT_EQ(bubble->opacity(), 50);
  EXPECT_EQ(ls->water_drops[29]->opacity(), 0);

  rub_until_done(L::kShower3, spots(), {0, 60});
  EXPECT_EQ(ls->step_no, L::kShower3Done);
  for (Sprite* d : ls->water_drops) EXPECT_EQ(d->opacity(), 255);
  for (Sprite* b : ls->soap_bubbles) EXPECT_EQ(b->opacity(), 0);
  EXPECT_FALSE(ls->shower_spray->is_visible());
  EXPECT_EQ(ls->towel_button->opacity(), OPACITY_FREE) << "the towel is ready again";
}

// Under the towel a drop loses 10 down to 45; completion dries them all.
TEST_F(Rinse, TowelDriesTheDrops) {
  for (Sprite* d : ls->water_drops) d->set_opacity(255);
  hold(L::kTowel2, ls->towel_button);
  Sprite* drop = ls->water_drops[0];
  over(drop, 1);
  EXPECT_EQ(drop->opacity(), 245);
  over(drop, 30);
  EXPECT_EQ(drop->opacity(), 45);
  rub_until_done(L::kTowel2, spots());
  EXPECT_EQ(ls->step_no, L::kTowel2Done);
  for (Sprite* d : ls->water_drops) EXPECT_EQ(d->opacity(), 0);
}

// The soap raises bubbles on every move that touches them, up to 200, and
// all 30 to 255 at completion.
TEST_F(Rinse, SoapRaisesTheBubbles) {
  hold(L::kSoap, ls->soap_button);
  Sprite* bubble = ls->soap_bubbles[0];
  over(bubble, 50);
  EXPECT_EQ(bubble->opacity(), 200);
  EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 0);
  EXPECT_EQ(ls->soap_bubbles[29]->opacity(), 0);
  rub_until_done(L::kSoap, spots());
  EXPECT_EQ(ls->step_no, L::kSoapDone);
  for (Sprite* b : ls->soap_bubbles) EXPECT_EQ(b->opacity(), 255);
  EXPECT_EQ(ls->shower_button->opacity(), OPACITY_FREE);
}

// The razor works 25 px left of and 40 above the finger; a hair counts 67
// times (3 each, down to 54); its sparks show from the first hit and stay.
TEST_F(Rinse, RazorShavesTheHairsThroughItsOffsetProbe) {
  hold(L::kRazor, ls->razor_button);
  EXPECT_TRUE(ls->razor->is_visible());
  h.touch_move({200, 700});  // over nothing
  EXPECT_TRUE(near(ls->tool_tip->position(), {175, 740}));
  EXPECT_TRUE(near(ls->shave_particles->position(), {175, 740}));
  EXPECT_FALSE(ls->shave_particles->is_visible());
  over(ls->front_hair, 1, {-25, 40});
  EXPECT_EQ(ls->front_hair->opacity(), 252);
  EXPECT_TRUE(ls->shave_particles->is_visible());
  h.touch_move({20, 20});
  EXPECT_TRUE(ls->shave_particles->is_visible()) << "stays while the razor is held";
  over(ls->front_hair, 80, {-25, 40});
  EXPECT_EQ(ls->front_hair->opacity(), 54);
  EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 33.5f);
  for (Sprite* s : ls->rub_spots) EXPECT_EQ(s->opacity(), 255) << "the spots play no part";

  rub_until_done(L::kRazor, hairs(), {-25, 40}, 55);
  EXPECT_EQ(ls->step_no, L::kRazorDone);
  for (Sprite* hair : hairs()) EXPECT_EQ(hair->opacity(), 0);
  EXPECT_FALSE(ls->shave_particles->is_visible());
  EXPECT_EQ(ls->shower_button->opacity(), OPACITY_FREE);
}

// The hand-off after each tool, timed from its completion: when the next
// tool is in, when the next step is stored, which hint shows.
TEST_F(Rinse, HandOffsBringTheNextToolOnTime) {
  struct Case {
    const char* label;
    int step;
    Sprite* L::*button;
    Sprite* L::*in_hand;
    Vec2 probe;
    Sprite* L::*next_tool;
    Vec2 next_home;
    double next_at;
    int next_step;
    Vec2 hint_start;
  };
  auto fresh = [this] {
    SharedState::reset();
    h.stage().replace_scene(LegSpaview::createScene());
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
  };
  const Vec2 tray_hint{141.60f, 118.08f};
  const std::vector<Case> cases = {
      {"shower 1", L::kShower1, &L::shower_button, &L::shower_head, {0, 60}, &L::towel_button, {128.40f, 52.28f}, 4, L::kTowel1, tray_hint},
      {"towel 1", L::kTowel1, &L::towel_button, &L::towel, {}, &L::purple_bottle_button, legspa::kPurpleBottleHome, 4, L::kPurpleBottle, tray_hint},
      {"towel 2", L::kTowel2, &L::towel_button, &L::towel, {}, &L::soap_button, {122.40f, 59.49f}, 4, L::kSoap, tray_hint},
      {"sponge", L::kSponge, &L::sponge_button, &L::sponge, {}, &L::shower_button, {116.40f, 72.11f}, 4, L::kShower2, tray_hint},
      {"soap", L::kSoap, &L::soap_button, &L::soap, {}, &L::shower_button, {116.40f, 72.11f}, 4, L::kShower3, tray_hint},
      {"razor", L::kRazor, &L::razor_button, &L::razor, {-25, 40}, &L::shower_button, {116.40f, 72.11f}, 3, L::kShower4, tray_hint},
      {"towel 3", L::kTowel3, &L::towel_button, &L::towel, {}, &L::clay_bowl, {126.00f, 91.04f}, 5, L::kClayBowl, {120.00f, 138.82f}},
      {"towel 4", L::kTowel4, &L::towel_button, &L::towel, {}, &L::cream_jar, {126.00f, 87.44f}, 5, L::kCreamDip, {134.40f, 254.20f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh();
    Sprite* button = ls->*c.button;
    hold(c.step, button);
    rub_until_done(c.step, c.step == L::kRazor ? hairs() : spots(), c.probe);
    up();
    ASSERT_NE(ls->step_no, c.step);
    const int busy = ls->step_no;
    const double done = h.now();
    h.advance(0.5 + kFrameSlack);
    EXPECT_FALSE((ls->*c.in_hand)->is_visible());
    EXPECT_TRUE(near((ls->*c.in_hand)->position(), button->position()));
    EXPECT_TRUE(button->is_visible());
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    ASSERT_TRUE(advance_until([&] { return ls->step_no != busy; }, c.next_at));
    EXPECT_NEAR(h.now() - done, c.next_at, kFrameSlack);
    EXPECT_EQ(ls->step_no, c.next_step);
    EXPECT_TRUE(near((ls->*c.next_tool)->position(), c.next_home)) << "in place when it answers";
    EXPECT_LT(button->position().x, 0) << "the used tool has left";
    EXPECT_TRUE(near(ls->tool_tray->position(), {126.00f, 50.48f}));
    EXPECT_TRUE(ls->hint_hand->is_visible());
    EXPECT_TRUE(near(ls->hint_hand->position(), c.hint_start, 3));
  }
}

// After the third towel the bowl is there from 5 s but answers only from 5.2 s.
TEST_F(Rinse, ClayBowlAnswersOnlyFrom5Point2Seconds) {
  hold(L::kTowel3, ls->towel_button);
  rub_until_done(L::kTowel3, spots());
  up();
  ASSERT_TRUE(advance_until([&] { return ls->step_no == L::kClayBowl; }, 5 + kFrameSlack));
  h.tap(Harness::center_of(ls->clay_bowl));
  EXPECT_EQ(ls->clay_bowl->opacity(), 245);
  EXPECT_EQ(ls->mix_popup->scale(), 0);
  h.advance(0.2 + kFrameSlack);
  h.tap(Harness::center_of(ls->clay_bowl));
  EXPECT_EQ(ls->clay_bowl->opacity(), OPACITY_HELD);
}

// The dip completes on the first move that reaches the bowl or jar; the
// brush shows at its place and its rub gesture 0.5 s later.
TEST_F(Rinse, BrushesDipOnReachingTheirVessel) {
  struct Case {
    const char* label;
    int step;
    Sprite* L::*button;
    Sprite* L::*vessel;
    Sprite* L::*brush;
    Vec2 place;
    int busy, ready;
    Vec2 hint_start;
  };
  const Case cases[] = {
      {"clay", L::kClayDip, &L::clay_brush_button, &L::clay_bowl, &L::clay_brush, legspa::kClayBrushPlace,
       L::kClayDipping, L::kClayRub, {151.20f, 130.70f}},
      {"cream", L::kCreamDip, &L::cream_brush_button, &L::cream_jar, &L::cream_brush, legspa::kCreamBrushPlace,
       L::kTowel3DoneOrCreamDipping, L::kCreamRub, {165.60f, 164.96f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SharedState::reset();
    h.stage().replace_scene(LegSpaview::createScene());
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
    enter(c.step, {ls->*c.button, ls->*c.vessel, ls->tool_tray});
    down_on(ls->*c.button);
    EXPECT_EQ(c.step, ls->step_no) << "the button does not start on its vessel";
    h.touch_move(Harness::center_of(ls->*c.vessel));
    EXPECT_EQ(ls->step_no, c.busy);
    EXPECT_FALSE((ls->*c.button)->is_visible());
    EXPECT_TRUE((ls->*c.brush)->is_visible());
    EXPECT_TRUE(near((ls->*c.brush)->position(), c.place));
    up();
    h.advance(0.5 + kFrameSlack);
    EXPECT_EQ(ls->step_no, c.ready);
    EXPECT_TRUE(played("Change_Sound.mp3"));
    EXPECT_TRUE(burst_at("newParticles_3.plist", (ls->*c.vessel)->position()));
    EXPECT_TRUE(near(ls->hint_hand->position(), c.hint_start, 3));
  }
}

}  // namespace
}  // namespace legspa_test
