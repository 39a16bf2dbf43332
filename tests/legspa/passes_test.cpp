// The rub rule over every rubbing tool, the mask pours and dips, the
// shower's and towel's drops, the soap's bubbles, the razor's hairs, the
// releases and the hand-offs between the passes.
#include "legspa_fixture.h"

namespace legspa_test {
namespace {

// Each rub step: the tool picked up, where it stands, the overlay it moves
// (and which way), its loop, the busy value, and whether the spots refill.
struct RubCase {
  const char* label;
  int step;
  Sprite* L::*tool;       // touched to pick it up
  Sprite* L::*slid;       // slid onto the tray first (null: it stands where built)
  Sprite* L::*overlay;    // null: none
  int overlay_start, overlay_step;
  const char* loop;
  int busy;
  bool refills;
  Vec2 probe;
};

const RubCase kRubCases[] = {
    {"green brush", L::kGreenRub, &L::green_brush, nullptr, &L::green_mask, 0, 1, "brush_brushing_hair.mp3", L::kGreenActing, true, {}},
    {"shower 1", L::kShower1, &L::shower_button, &L::shower_button, &L::green_mask, 255, -1, "spa_shower.mp3", L::kShower1Done, true, {0, 60}},
    {"towel 1", L::kTowel1, &L::towel_button, &L::towel_button, nullptr, 0, 0, "towel.mp3", L::kTowel1Done, true, {}},
    {"purple brush", L::kPurpleRub, &L::purple_brush, nullptr, &L::purple_mask, 0, 1, "brush_brushing_hair.mp3", L::kPurpleActing, true, {}},
    {"sponge", L::kSponge, &L::sponge_button, &L::sponge_button, &L::sponge_foam, 0, 1, "sponge.mp3", L::kSpongeDone, true, {}},
    {"shower 2", L::kShower2, &L::shower_button, &L::shower_button, &L::sponge_foam, 255, -1, "spa_shower.mp3", L::kShower2Done, true, {0, 60}},
    {"towel 2", L::kTowel2, &L::towel_button, &L::towel_button, nullptr, 0, 0, "towel.mp3", L::kTowel2Done, true, {}},
    {"soap", L::kSoap, &L::soap_button, &L::soap_button, nullptr, 0, 0, "rubbing_soap.mp3", L::kSoapDone, true, {}},
    {"shower 3", L::kShower3, &L::shower_button, &L::shower_button, nullptr, 0, 0, "spa_shower.mp3", L::kShower3Done, true, {0, 60}},
    {"towel 3", L::kTowel3, &L::towel_button, &L::towel_button, nullptr, 0, 0, "towel.mp3", L::kTowel3DoneOrCreamDipping, true, {}},
    {"clay brush", L::kClayRub, &L::clay_brush, nullptr, &L::clay_mask, 0, 1, "brush_brushing_hair.mp3", L::kClayActing, false, {}},
    {"shower 4", L::kShower4, &L::shower_button, &L::shower_button, nullptr, 0, 0, "spa_shower.mp3", L::kShower4Done, true, {0, 60}},
    {"towel 4", L::kTowel4, &L::towel_button, &L::towel_button, nullptr, 0, 0, "towel.mp3", L::kTowel4Done, true, {}},
    {"cream brush", L::kCreamRub, &L::cream_brush, nullptr, &L::cream_mask, 0, 1, "brush_brushing_hair.mp3", L::kCreamActing, false, {}},
};

class RubRule : public LegSpaTest, public ::testing::WithParamInterface<RubCase> {};

// The loop waits for the first counted hit; 190 hits leave the pass open,
// the 191st completes it in the same move: bar 100, busy value, tool used,
// loop stopped, overlay at its end, spots full again (not after the clay
// and the cream).
TEST_P(RubRule, CompletesOnThe191stCountedHit) {
  const RubCase& c = GetParam();
  enter(c.step, {});
  if (c.slid) (ls->*c.slid)->set_position((ls->*c.slid)->position() + Vec2{500, 0});
  Sprite* tool = ls->*c.tool;
  Sprite* overlay = c.overlay ? ls->*c.overlay : nullptr;
  if (overlay) overlay->set_opacity(c.overlay_start);
  ls->progress_bar->set_percentage(0);

  down_on(tool);
  ASSERT_EQ(tool->opacity(), OPACITY_HELD);
  const int loop = last_id(c.loop);
  ASSERT_NE(loop, 0);
  EXPECT_EQ(state_of(loop), RecordingAudio::State::paused);
  h.touch_move({20, 20});  // over no spot
  EXPECT_EQ(state_of(loop), RecordingAudio::State::paused);

  Sprite* first = ls->rub_spots[0];
  probe_on(first, c.probe);
  EXPECT_EQ(state_of(loop), RecordingAudio::State::playing);
  EXPECT_EQ(first->opacity(), 250);
  EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 0.5f);
  if (overlay) {
    EXPECT_EQ(overlay->opacity(), c.overlay_start + c.overlay_step);
  }
  h.touch_move({20, 20});
  EXPECT_EQ(state_of(loop), RecordingAudio::State::playing) << "plays on over no spot";

  int hits = 1;
  for (Sprite* spot : ls->rub_spots) {
    while (hits < 190 && spot->opacity() >= 56) {
      probe_on(spot, c.probe);
      ++hits;
    }
  }
  ASSERT_EQ(hits, 190);
  EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 95);
  EXPECT_EQ(ls->step_no, c.step);
  EXPECT_EQ(first->opacity(), 55);
  probe_on(first, c.probe);
  EXPECT_EQ(first->opacity(), 55) << "a spent spot never counts again";
  EXPECT_EQ(ls->step_no, c.step);

  Sprite* open_spot = *std::find_if(ls->rub_spots.begin(), ls->rub_spots.end(),
                                    [](Sprite* s) { return s->opacity() >= 56; });
  if (overlay) {
    EXPECT_EQ(overlay->opacity(), c.overlay_start + 190 * c.overlay_step);
  }
  probe_on(open_spot, c.probe);
  EXPECT_EQ(ls->step_no, c.busy);
  EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 100);
  EXPECT_EQ(tool->opacity(), OPACITY_DONE);
  EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped);
  if (overlay) {
    EXPECT_EQ(overlay->opacity(), c.overlay_step > 0 ? 255 : 0);
  }
  EXPECT_EQ(first->opacity(), c.refills ? 255 : 55);
  up();
  EXPECT_EQ(tool->opacity(), OPACITY_DONE) << "a used tool is not sent back";
}

INSTANTIATE_TEST_SUITE_P(LegSpa, RubRule, ::testing::ValuesIn(kRubCases),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// Spots under the probe together all count in one move; the test for the
// end runs once after them.
TEST_F(LegSpaTest, SeveralSpotsUnderTheProbeCountInOneMove) {
  enter(L::kSponge, {ls->sponge_button});
  ls->progress_bar->set_percentage(0);
  for (Sprite* s : ls->rub_spots) s->set_position(ls->rub_spots[0]->position());
  down_on(ls->sponge_button);
  probe_on(ls->rub_spots[0]);
  for (Sprite* s : ls->rub_spots) EXPECT_EQ(s->opacity(), 250);
  EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 2.5f);
  EXPECT_EQ(ls->sponge_foam->opacity(), 5);
  ls->progress_bar->set_percentage(94);
  probe_on(ls->rub_spots[0]);  // 94 + 5 × 0.5 passes 95 once, after all five
  EXPECT_EQ(ls->step_no, L::kSpongeDone);
  EXPECT_EQ(ls->sponge_foam->opacity(), 255);
}

// Lifting the finger sends the tool home with its sound, stops its loop and
// shows its hint after 0.3 s; the pass keeps what it did and goes on.
TEST_F(LegSpaTest, ReleaseMidPassKeepsItsProgress) {
  struct Case {
    const char* label;
    int step;
    Sprite* L::*button;
    Sprite* L::*flier;  // the sprite that flies home
    Vec2 home;
    Vec2 hint_start;
  };
  const Case cases[] = {
      {"purple brush", L::kPurpleRub, &L::purple_brush, &L::purple_brush, legspa::kBrushRest, {297.60f, 343.44f}},
      {"towel", L::kTowel1, &L::towel_button, &L::towel, {128.40f, 52.28f}, {141.60f, 118.08f}},
      {"razor", L::kRazor, &L::razor_button, &L::razor, {145.20f, 66.70f}, {141.60f, 118.08f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SharedState::reset();
    h.stage().replace_scene(LegSpaview::createScene());
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
    Sprite* button = ls->*c.button;
    enter(c.step, {});
    if (button != ls->purple_brush) button->set_position(button->position() + Vec2{500, 0});
    ls->purple_brush->set_visible(true);
    ls->progress_bar->set_percentage(0);
    const bool razor = c.step == L::kRazor;
    const std::vector<Sprite*> targets = razor ? hairs() : spots();
    const Vec2 probe = razor ? Vec2{-25, 40} : Vec2{};

    down_on(button);
    for (int i = 0; i < 10; ++i) probe_on(targets[0], probe);
    const int loop = last_id(razor || c.step == L::kPurpleRub ? "brush_brushing_hair.mp3" : "towel.mp3");
    EXPECT_EQ(state_of(loop), RecordingAudio::State::playing);
    if (razor) {
      EXPECT_TRUE(ls->shave_particles->is_visible());
    }
    const int spent = targets[0]->opacity();
    up();
    EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped);
    if (razor) {
      EXPECT_FALSE(ls->shave_particles->is_visible());
    }
    h.advance(0.3 + kFrameSlack);
    EXPECT_TRUE(played("tool_back_to_place.mp3"));
    EXPECT_TRUE(near((ls->*c.flier)->position(), c.home));
    if (ls->*c.flier != button) {
      EXPECT_FALSE((ls->*c.flier)->is_visible());
    }
    EXPECT_EQ(button->opacity(), OPACITY_FREE);
    EXPECT_TRUE(button->is_visible());
    EXPECT_TRUE(ls->hint_hand->is_visible());
    EXPECT_EQ(ls->step_no, c.step);
    EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 5);
    EXPECT_EQ(targets[0]->opacity(), spent);

    h.audio().clear_calls();
    down_on(button);
    const int again = last_id(razor || c.step == L::kPurpleRub ? "brush_brushing_hair.mp3" : "towel.mp3");
    EXPECT_NE(again, loop) << "a new loop";
    EXPECT_EQ(state_of(again), RecordingAudio::State::paused);
    probe_on(targets[0], probe);
    EXPECT_FLOAT_EQ(ls->progress_bar->percentage(), 5.5f);
    up();
  }
}

// ---- pours and dips --------------------------------------------------------------

// The bottle pours once it covers the drops' point: drops fall into the
// puddle, the bottle goes back, the brush is ready 5 s later.
TEST_F(LegSpaTest, GreenBottlePoursIntoThePuddleAndTheBrushFollows) {
  enter(L::kGreenBottle, {ls->green_bottle_button, ls->tool_tray});
  down_on(ls->green_bottle_button);
  h.touch_move({600, 600});
  EXPECT_EQ(ls->step_no, L::kGreenBottle);
  h.touch_move(Harness::center_of(ls->green_drops[0]));
  EXPECT_EQ(ls->step_no, L::kGreenPouring);
  EXPECT_FALSE(ls->green_bottle_button->is_visible());
  EXPECT_TRUE(ls->green_bottle->is_visible());
  up();
  h.advance(1.5 + kFrameSlack);
  EXPECT_TRUE(near(ls->green_drops[0]->position(), legspa::kPuddleAt));
  EXPECT_FALSE(ls->green_drops[0]->is_visible());
  h.advance(1.5);  // 3 s
  EXPECT_FLOAT_EQ(ls->green_puddle->scale(), 1);
  h.advance(0.5 + kFrameSlack);
  EXPECT_FALSE(ls->green_bottle->is_visible());
  EXPECT_TRUE(ls->green_bottle_button->is_visible());
  EXPECT_TRUE(played("coloring_selected.mp3"));
  EXPECT_TRUE(burst_at("plimsorvane.plist", legspa::kPuddleAt));
  h.advance(1.5);  // 5 s
  EXPECT_EQ(ls->step_no, L::kGreenRub);
  EXPECT_TRUE(ls->green_brush->is_visible());
  EXPECT_EQ(ls->progress_bar->percentage(), 0);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(ls->progress_frame->position(), {738.00f, 740.96f})) << "the bar has come in";
  EXPECT_TRUE(near(ls->green_bottle_button->position(), legspa::kGreenBottleHome + Vec2{-500, 0}));
}

}  // namespace
}  // namespace legspa_test

namespace legspa_test {
namespace {

// After the green and purple rubs the brush leaves the screen and the clock
// wait starts at 1 s; after the clay and the cream the brush goes back to its
// place, then off, the bowl or jar leaves with the tray, and the wait starts
// at 2 s.
TEST_F(LegSpaTest, BrushCompletionsSendTheBrushAwayAndStartTheClock) {
  struct Case {
    const char* label;
    int step;
    Sprite* L::*brush;
    Sprite* L::*vessel;  // null: none
    Vec2 place;
    double wait_at;
  };
  const Case cases[] = {
      {"green", L::kGreenRub, &L::green_brush, nullptr, {}, 1},
      {"purple", L::kPurpleRub, &L::purple_brush, nullptr, {}, 1},
      {"clay", L::kClayRub, &L::clay_brush, &L::clay_bowl, legspa::kClayBrushPlace, 2},
      {"cream", L::kCreamRub, &L::cream_brush, &L::cream_jar, legspa::kCreamBrushPlace, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SharedState::reset();
    h.stage().replace_scene(LegSpaview::createScene());
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
    Sprite* vessel = c.vessel ? ls->*c.vessel : nullptr;
    enter(c.step, {ls->tool_tray});
    if (vessel) vessel->set_position(vessel->position() + Vec2{500, 0});
    ls->progress_bar->set_percentage(0);
    Sprite* brush = ls->*c.brush;
    brush->set_visible(true);  // as its pour or dip left it
    down_on(brush);
    rub_until_done(c.step, spots());
    up();
    const double done = h.now();
    const Vec2 left_at = brush->position();
    if (vessel) {
      h.advance(0.5 + kFrameSlack);
      EXPECT_TRUE(near(brush->position(), c.place, 1));
      h.advance(1.5);  // 2 s
      EXPECT_TRUE(near(brush->position(), c.place + Vec2{-500, 0}));
      EXPECT_LT(vessel->position().x, 0);
      EXPECT_LT(ls->tool_tray->position().x, 0);
    } else {
      h.advance(1 + kFrameSlack);
      EXPECT_TRUE(near(brush->position(), left_at + Vec2{-1000, 0}));
      EXPECT_TRUE(brush->is_visible()) << "sent off, not hidden";
    }
    ASSERT_TRUE(advance_until([&] { return played("clocksound.mp3"); }, 3));
    EXPECT_NEAR(played_at("clocksound.mp3") - done, c.wait_at + 1.2, kFrameSlack);
  }
}

}  // namespace
}  // namespace legspa_test
