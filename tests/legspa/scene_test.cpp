// LegSpaview's scene, its first second, the touch dispatch, the navigation
// buttons, the back key and the handaction values that do nothing.
#include "legspa_fixture.h"

#include "engine/java.h"

namespace legspa_test {
namespace {

// One row per node where a slip in a picture name, place, z or start state
// would change what the player sees or what a tool can hit.
TEST_F(LegSpaTest, SceneHoldsItsNodesWithTheirPicturesPlacesAndStates) {
  // The rows fill these fields by position, so a new field or a changed order means editing each
  // row. The tub water row, for example, ends in 0, true, 255, 0, S: z 0, visible, opacity 255,
  // scale 0, child of the screen.
  struct Row {
    const char* label;
    const Node* node;
    const char* picture;
    Vec2 at;
    int z;
    bool visible;
    int opacity;
    float scale;
    const Node* parent;
  };
  // The two usual parents. A few rows name another one: the progress bar hangs on its frame and
  // the clock parts on the clock layer, so their places are relative to that node, such as (3.60,
  // 0) for the bar.
  const Node* S = ls;
  const Node* P = ls->mix_popup;
  // Added to a node's home x, so a row shows both the home and the shift: the tray at 126 - 500
  // starts at x = -374, the powder button at 613.20 + 500 = 1113.20. The progress frame has its
  // own shift of 300.
  const float L = -500, R = 500;  // parked off the left or right edge
  // Nodes start unseen in different ways, and the steps depend on which one is used. The tub water
  // is visible at scale 0 and grows; the bubbles are visible at opacity 0 and fade in; tools in
  // use, such as the razor, wait in place with visibility off. Swapping one way for another would
  // leave the node unseen at the start but break the step that reveals it.
  const Row rows[] = {
      {"background", ls->background, "bath_Bg.png", {384, 512}, 0, true, 255, 1, S},
      {"tap fitting", ls->tap_fitting, "leg_Bath_Shower.png", {108.00f, 482.25f}, 0, true, 255, 1, S},
      {"cold tap", ls->cold_tap, "leg_Cold_Tap.png", {81.60f, 441.69f}, 0, true, 255, 1, S},
      {"hot tap", ls->hot_tap, "leg_Hot_Tap.png", {64.80f, 555.27f}, 0, true, 255, 1, S},
      {"tub back", ls->tub_back, "leg_Bath_Back_Part.png", {388.80f, 223.55f}, 0, true, 255, 1, S},
      {"tub water", ls->tub_water, "leg_Bath_Water.png", {408.00f, 229.86f}, 0, true, 255, 0, S},
      {"tap stream", ls->tap_stream, "shower_particle_finalnew.plist", {160.80f, 595.83f}, 0, false, 255, 1.1f, S},
      {"bubble 0", ls->bubbles[0], "Bubble.png", {141.60f, 290.25f}, 0, true, 0, 1, S},
      {"bubble 9", ls->bubbles[9], "Bubble.png", {688.80f, 272.23f}, 0, true, 0, 1, S},
      {"gel drop 2", ls->gel_drops[2], "Bubble_Gel_Bottle_Drop.png", {585.60f, 298.37f}, 0, true, 255, 0, S},
      {"leg", ls->leg, "Leg.png", {393.60f, 345.24f}, 0, true, 255, 1, S},
      {"tub front", ls->tub_front, "leg_Bath_Front_Part.png", {388.80f, 223.55f}, 0, true, 255, 1, S},
      {"front hair", ls->front_hair, "Leg_Front_Hair.png", {398.40f, 357.86f}, 0, true, 255, 1, S},
      {"back hair 1", ls->back_hair_1, "Leg_Back_Hair_01.png", {571.20f, 476.85f}, 0, true, 255, 1, S},
      {"back hair 2", ls->back_hair_2, "Leg_Back_Hair_02.png", {452.40f, 269.52f}, 0, true, 255, 1, S},
      {"rub spot 0", ls->rub_spots[0], "CloseNormal.png", {352.80f, 345.24f}, 0, false, 255, 1, S},
      {"rub spot 4", ls->rub_spots[4], "CloseNormal.png", {704.40f, 506.59f}, 0, false, 255, 1, S},
      {"green puddle", ls->green_puddle, "Green_Drop_On_Leg.png", {442.80f, 337.13f}, 0, true, 255, 0, S},
      {"purple puddle", ls->purple_puddle, "Purple_Drop_On_Leg.png", {442.80f, 337.13f}, 0, true, 255, 0, S},
      {"water drop 0", ls->water_drops[0], "bath_Hair_Drop.png", {126.00f, 339.83f}, 0, true, 0, 1, S},
      {"water drop 29", ls->water_drops[29], "bath_Hair_Drop.png", {690.00f, 465.13f}, 0, true, 0, 1, S},
      {"soap bubble 17", ls->soap_bubbles[17], "legciew_BubbleSoap_Bubble.png", {427.20f, 256.00f}, 0, true, 0, 1, S},
      {"green mask", ls->green_mask, "Final_Green_Mask_On_Leg.png", {463.20f, 419.15f}, 0, true, 0, 1, S},
      {"purple mask", ls->purple_mask, "Final_Purple_Mask_On_Leg.png", {490.80f, 428.17f}, 0, true, 0, 1, S},
      {"sponge foam", ls->sponge_foam, "Bath_Sponge_ButtonBath_Sponge_Bubble_On_Leg.png", {454.80f, 402.03f}, 0, true, 0, 1, S},
      {"clay mask", ls->clay_mask, "Bentonite_Clay_Mask_On_Leg.png", {535.20f, 437.18f}, 0, true, 0, 1, S},
      {"cream mask", ls->cream_mask, "leg2_Final_Cream_Mask_On_Leg.png", {498.00f, 420.06f}, 0, true, 0, 1, S},
      {"tray", ls->tool_tray, "bath_Plate.png", {126.00f + L, 50.48f}, 0, true, 255, 1, S},
      {"gel button", ls->gel_button, "Bubble_Gel_Bottle_Button.png", {122.40f + L, 128.00f}, 0, true, 255, 1, S},
      {"shower button", ls->shower_button, "bath_Shower_Button.png", {116.40f + L, 72.11f}, 0, true, 255, 1, S},
      {"towel button", ls->towel_button, "bath_Towel_Button.png", {128.40f + L, 52.28f}, 0, true, 255, 1, S},
      {"green bottle button", ls->green_bottle_button, "Green_Liquid_Bottle_Button.png", {126.00f + L, 122.59f}, 0, true, 255, 1, S},
      {"purple bottle button", ls->purple_bottle_button, "Purple_Liquid_Bottle_Button.png", {124.80f + L, 152.34f}, 0, true, 255, 1, S},
      {"sponge button", ls->sponge_button, "Bath_Sponge_Button.png", {121.20f + L, 83.83f}, 0, true, 255, 1, S},
      {"soap button", ls->soap_button, "Soap_Button.png", {122.40f + L, 59.49f}, 0, true, 255, 1, S},
      {"razor button", ls->razor_button, "Razor_Button.png", {145.20f + L, 66.70f}, 0, true, 255, 1, S},
      {"shave particles", ls->shave_particles, "hairCombingOrange.plist", {385, 345}, 100, false, 255, 1, S},
      {"razor", ls->razor, "Razor_Use.png", {145.20f, 66.70f}, 0, false, 255, 1, S},
      {"sponge", ls->sponge, "Bath_Sponge_Use.png", {121.20f, 83.83f}, 0, false, 255, 1, S},
      {"soap", ls->soap, "Soap_Use.png", {122.40f, 59.49f}, 0, false, 255, 1, S},
      {"gel bottle", ls->gel_bottle, "Bubble_Gel_Bottle_Use.png", {657.60f, 260.51f}, 0, false, 255, 1, S},
      {"shower spray", ls->shower_spray, "hand_spa_shower.plist", {116.40f + L, 72.11f}, 0, false, 255, 1, S},
      {"shower head", ls->shower_head, "bath_Shower_Use.png", {116.40f, 72.11f}, 0, false, 255, 1, S},
      {"towel", ls->towel, "Towel_Use.png", {128.40f, 52.28f}, 0, false, 255, 1, S},
      {"green bottle", ls->green_bottle, "Green_Liquid_Bottle_Use_02.png", {355.20f, 374.08f}, 0, false, 255, 1, S},
      {"green drop 0", ls->green_drops[0], "Green_Liquid_Bottle_Drop.png", {433.20f, 405.63f}, 0, true, 255, 0, S},
      {"green brush", ls->green_brush, "leggrenn_Brush_With_Mask_Use.png", {480.00f, 389.41f}, 0, false, 255, 1, S},
      {"purple bottle", ls->purple_bottle, "Purple_Liquid_Bottle_Use_02.png", {328.80f, 355.15f}, 0, false, 255, 1, S},
      {"purple brush", ls->purple_brush, "leg_Brush_With_Mask_Use.png", {355.20f, 374.08f}, 0, false, 255, 1, S},
      {"purple drop 2", ls->purple_drops[2], "Purple_Liquid_Bottle_Drop.png", {433.20f, 405.63f}, 0, true, 255, 0, S},
      {"cream jar", ls->cream_jar, "Final_Cream_Button.png", {126.00f + L, 87.44f}, 0, true, 255, 1, S},
      {"cream brush button", ls->cream_brush_button, "fincrem_Brush_Button.png", {122.40f + L, 300.00f}, 0, true, 255, 1, S},
      {"cream brush", ls->cream_brush, "fincrem_Brush_Use.png", {195.60f, 186.59f}, 0, false, 255, 1, S},
      {"clay bowl", ls->clay_bowl, "Bentonite_Clay_Empty_Bowl_On_Plate.png", {126.00f + L, 91.04f}, 0, true, 245, 1, S},
      {"popup backdrop", ls->popup_backdrop, "Transparent_Bg.png", {384, 512}, 0, true, 255, 1, P},
      {"popup panel", ls->popup_panel, "Pop_Up.png", {384, 512}, 0, true, 255, 1, P},
      {"popup close", ls->popup_close, "Close_Button.png", {666.00f, 832.00f}, 0, false, 255, 1, P},
      {"bowl back", ls->bowl_back, "Bowl_Back.png", {298.80f, 514.70f}, 0, true, 255, 1, P},
      {"bowl powder", ls->bowl_powder, "Bentonite_Clay_Powder_In_Bowl.png", {300.00f, 479.55f}, 0, true, 255, 0, P},
      {"bowl water", ls->bowl_water, "Water_In_Bowl.png", {292.80f, 503.89f}, 0, true, 255, 0, P},
      {"bowl mixture", ls->bowl_mixture, "Bentonite_Clay_Mask_Animation_01.png", {296.40f, 506.59f}, 0, false, 255, 1, P},
      {"bowl front", ls->bowl_front, "Bowl_Front.png", {300.00f, 479.55f}, 0, true, 255, 1, P},
      {"bowl probe", ls->bowl_probe, "CloseNormal.png", {286.80f, 557.07f}, 0, false, 255, 1, P},
      {"powder button", ls->powder_button, "Bentonite_Clay_Powder_Button.png", {613.20f + R, 482.25f}, 0, true, 255, 1, S},
      {"powder pour", ls->powder_pour, "Bentonite_Clay_Powder_Animation_03.png", {387.60f, 600.00f}, 0, false, 255, 1, S},
      {"water bottle button", ls->water_bottle_button, "Water_Bottle_Button.png", {614.40f + R, 518.31f}, 0, true, 255, 1, S},
      {"water pour", ls->water_pour, "Water_Bottle_Animation_03.png", {403.20f, 651.72f}, 0, false, 255, 1, S},
      {"spoon button", ls->spoon_button, "Big_Spoon_Button.png", {616.80f + R, 477.75f}, 0, true, 255, 1, S},
      {"spoon", ls->spoon, "Big_Spoon_Use.png", {326.40f, 610.25f}, 0, false, 255, 1, S},
      {"clay brush button", ls->clay_brush_button, "Brush_Button.png", {122.40f + L, 300.00f}, 0, true, 255, 1, S},
      {"clay brush", ls->clay_brush, "Brush_Use.png", {139.20f, 140.48f}, 0, false, 255, 1, S},
      {"hint hand", ls->hint_hand, "Hand.png", {248.79f, 230.40f}, 10, false, 255, 1, S},
      {"tool tip", ls->tool_tip, "CloseNormal.png", {523, 563}, 0, false, 255, 1.5f, S},
      {"progress frame", ls->progress_frame, "Progress_Bar_Down_Part.png", {738.00f + 300, 740.96f}, 0, true, 255, 1, S},
      {"progress bar", ls->progress_bar, "Progress_Bar_Up_Part.png", {3.60f, 0}, 2, true, 255, 1, ls->progress_frame},
      {"clock body", ls->clock_body, "Clock_Body.png", {210.40f, 727.27f}, 4, true, 255, 1, ls->clock_layer},
      {"clock hand big", ls->clock_hand_big, "Clock_Arrow_Big.png", {216.40f, 720.96f}, 4, true, 255, 1, ls->clock_layer},
      {"clock hand small", ls->clock_hand_small, "Clock_Arrow_Small.png", {211.60f, 720.06f}, 4, true, 255, 1, ls->clock_layer},
      {"clock pin", ls->clock_pin, "Clock_Body_Circal.png", {210.40f, 715.55f}, 4, true, 255, 1, ls->clock_layer},
      {"home", ls->home_button, "Level_Screen_Button.png", {80, 940}, 3, true, 255, 1, S},
      {"more", ls->more_button, "More_Games_Button.png", {80, 820}, 3, true, 255, 1, S},
      {"next", ls->next_button, "Next_Button.png", {80, 700}, 3, false, 255, 1, S},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // A null node ends the whole test here, because the checks below dereference it. The other
    // checks only record a failure, so one run can report several wrong rows, each with its label.
    ASSERT_NE(r.node, nullptr);
    // Particle nodes are known by their plist name, the others by their png.
    EXPECT_EQ(harness::describe_picture(r.node), r.picture);
    EXPECT_TRUE(near(r.node->position(), r.at))
        << "at (" << r.node->position().x << ", " << r.node->position().y << ")";
    // Nearly all rows have z 0, so this check alone says little about what covers what; the order
    // of the children, checked after the loop, settles that.
    EXPECT_EQ(r.node->local_z(), r.z);
    EXPECT_EQ(r.node->is_visible(), r.visible);
    // The node's own opacity, whatever its visibility: the hidden rub spots must already hold 255,
    // since rubbing counts down from there.
    EXPECT_EQ(r.node->opacity(), r.opacity);
    EXPECT_FLOAT_EQ(r.node->scale(), r.scale);
    // Place and scale are relative to the parent, so the same numbers under another parent would
    // put the picture elsewhere and still pass the checks above.
    EXPECT_EQ(r.node->parent(), r.parent);
  }
  // Later members draw over earlier ones: the bowl lies under the open
  // pop-up, the mixing tools over it, the tub's front over the leg.
  auto index = [&](const Node* n) {
    // Works for direct children of the screen only. Any other node gives the number of children,
    // which is larger than every real index, so a node missing from the left side of a comparison
    // below makes it fail.
    const auto& kids = ls->children();
    return std::find(kids.begin(), kids.end(), n) - kids.begin();
  };
  EXPECT_LT(index(ls->leg), index(ls->tub_front));
  // The pop-up has no row of its own, but it is held from both sides: it must come after the bowl
  // here and before the powder button and the spoon below.
  EXPECT_LT(index(ls->clay_bowl), index(ls->mix_popup));
  EXPECT_LT(index(ls->mix_popup), index(ls->powder_button));
  EXPECT_LT(index(ls->mix_popup), index(ls->spoon));
  // The backdrop and panel are visible at scale 1 in the table, so the zero scale of their parent
  // is what keeps them off the screen.
  EXPECT_EQ(ls->mix_popup->scale(), 0) << "the pop-up starts closed";
  // The clock parts have places such as (210.40, 727.27) within this layer, so the layer's shift
  // of 1000 is what keeps the clock away at the start.
  EXPECT_TRUE(near(ls->clock_layer->position(), {-1000, 0}));
  // The table compares positions only. A changed anchor would pass there and still shift the
  // picture, and for a clock hand it would also move the point it turns about.
  EXPECT_TRUE(near(ls->clock_hand_big->anchor(), {1, 0}));
  EXPECT_TRUE(near(ls->clock_hand_small->anchor(), {0, 0}));
  EXPECT_TRUE(near(ls->clock_pin->anchor(), {0.5f, 0.1f}));
  EXPECT_EQ(ls->progress_bar->percentage(), 100);
  EXPECT_TRUE(near(ls->progress_bar->midpoint(), {1, 0}));
  EXPECT_TRUE(near(ls->progress_bar->anchor(), {0.1f, 0}));
  // By the usual particle convention -1 means emission without end, so the stream does not run out
  // by itself and has to be hidden when the tap step is over.
  EXPECT_EQ(ls->tap_stream->duration(), -1);
}

// The screen's first moves: ads, preloads, and the first hint after 1 s.
TEST_F(LegSpaTest, FirstSecondOnlyNavigationAnswersThenTheHotTapHint) {
  // These are the calls made while the fixture brought the screen up, so they must be read before
  // anything is touched. A name that was not called gets the length of the list as its index,
  // which makes a missing hide call fail the comparison.
  const auto ads = h.java().methods_called();
  const auto first = [&](const char* m) { return std::find(ads.begin(), ads.end(), m) - ads.begin(); };
  EXPECT_LT(first("rectangleBannerHide"), first("bannerAdTop"));
  int preloads = 0;
  // The comparison adds 1 for each preload and 0 for other calls. The total is exact, so adding or
  // dropping a preloaded sound means changing the 29.
  for (const auto& c : h.audio().calls()) preloads += c.method == "preload_effect";
  EXPECT_EQ(preloads, 29);

  h.advance(0.5);
  EXPECT_EQ(ls->step_no, L::kStarting);
  h.tap(Harness::center_of(ls->hot_tap));
  EXPECT_EQ(ls->hot_tap->opacity(), OPACITY_FREE) << "no step answers in the first second";
  // The same moment that leaves the hot tap dead must let the navigation through: its touches are
  // handled whatever the step.
  h.tap(Harness::center_of(ls->more_button));
  EXPECT_EQ(h.java().methods_called().back(), "moreApps");
  EXPECT_FALSE(ls->hint_hand->is_visible());

  // Together with the 0.5 s above this reaches the 1 s mark; the slack lets the frame in which the
  // timer fires go by.
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(ls->step_no, L::kHotTap);
  EXPECT_TRUE(ls->hint_hand->is_visible());
  // It jumps in place, at most 10 above its start, 50 px above the tap.
  EXPECT_FLOAT_EQ(ls->hint_hand->position().x, 57.60f);
  // The jump may be at any phase in this frame, so the height is checked as a range, from the
  // start at 636.82 to 636.82 + 10 = 646.82. The 0.01 absorbs float rounding at the bottom.
  EXPECT_GE(ls->hint_hand->position().y, 636.82f - 0.01f);
  EXPECT_LE(ls->hint_hand->position().y, 646.82f);
  EXPECT_EQ(ls->hint_hand->rotation(), -150);
}

// The icon ad shows at (500, 925) only under a banner of 21 pixels or more.
TEST_F(LegSpaTest, IconAdShowsAtItsPointOnlyUnderABannerOf21PixelsOrMore) {
  // The two values sit on either side of the limit, so moving it by one pixel either way fails one
  // of the passes.
  for (int banner : {20, 21}) {
    SCOPED_TRACE(banner);
    SharedState::reset();
    SharedState::Device_Resosultion_Height = 1024;
    // The banner height has to be in place before the scene is created below, and the calls of the
    // previous scene are cleared so that an icon shown there is not counted for this one.
    h.java().set_answer("bannerHeight", std::to_string(banner));
    h.java().clear_calls();
    h.stage().replace_scene(LegSpaview::createScene());
    // The new scene takes over in the next frame. Only then can ls be fetched again; until that
    // point it still refers to the replaced screen.
    h.advance_frames(1);
    ls = h.screen_as<LegSpaview>();
    bool shown = false;  // hiding is a box of no size
    for (const auto& c : h.java().calls())
      if (c.method == "showIconAd" && c.args.size() == 4 && c.args[2] > 0) shown = true;
    EXPECT_EQ(shown, banner >= 21);
    EXPECT_EQ(ls->icon_frame != nullptr, banner >= 21);
    // Under the limit there is no icon frame, so the checks below would dereference null.
    if (banner < 21) continue;
    // The frame sits 10 below the point stored for the ad: y 915 against 925.
    EXPECT_TRUE(near(ls->icon_frame->position(), {500, 915}));
    EXPECT_EQ(ls->icon_frame->local_z(), 100);
    EXPECT_EQ(SharedState::StoreiconadX, 500);
    EXPECT_EQ(SharedState::StoreiconadY, 925);
  }
}

// A touch on a tool that is not the current step's, or that is held or
// used, does nothing; More and Home do not end the touch's handling.
TEST_F(LegSpaTest, StepBlocksAnswerOnlyTheirOwnFreeToolAfterTheNavigation) {
  enter(L::kGel, {ls->gel_button});
  h.tap(Harness::center_of(ls->cold_tap));
  EXPECT_EQ(ls->cold_tap->opacity(), OPACITY_FREE);
  // A tool's opacity doubles as its state. Only a free one can be picked up, so setting the value
  // by hand is enough to make the gel count as used.
  ls->gel_button->set_opacity(OPACITY_DONE);
  h.tap(Harness::center_of(ls->gel_button));
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_DONE);
  EXPECT_FALSE(played("button.mp3"));

  // The gel under the More button: the same touch opens the page and picks it up.
  ls->gel_button->set_opacity(OPACITY_FREE);
  // Both boxes now share one point, so a single touch can show that the More button does not
  // swallow it.
  ls->gel_button->set_position(ls->more_button->position());
  // A press without release, because letting go short of the bottle would send the gel back and
  // end the held state checked below.
  h.touch_down(Harness::center_of(ls->more_button));
  EXPECT_EQ(h.java().methods_called().back(), "moreApps");
  EXPECT_EQ(ls->gel_button->opacity(), OPACITY_HELD);
  EXPECT_TRUE(played("button.mp3"));
  EXPECT_FALSE(ls->hint_hand->is_visible());
}

// Next is hidden until the finale (its box exists all along); touched once
// it stores 5, goes to the loading screen and does not answer again.
TEST_F(LegSpaTest, NextAnswersOnlyWhenShownAndOnce) {
  // Gets past the first second, so that the tap on Next is refused because the button is hidden
  // and not because the screen is still starting.
  h.advance(1.1);
  h.tap(Harness::center_of(ls->next_button));
  EXPECT_EQ(SharedState::LEVELNO, 0);
  EXPECT_FALSE(played("button_touch.mp3"));

  ls->next_button->set_visible(true);
  const Vec2 next = Harness::center_of(ls->next_button);
  h.tap(next);
  // No frame runs between the two taps, so this screen is still the one that receives the second.
  // The held opacity set by the first makes it do nothing.
  h.tap(next);
  EXPECT_EQ(count_played("button_touch.mp3"), 1);
  EXPECT_EQ(ls->next_button->opacity(), OPACITY_HELD);
  EXPECT_EQ(SharedState::LEVELNO, 5);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
}

// The back key and the home button open the spa pop-up, once.
TEST_F(LegSpaTest, BackKeyAndHomeOpenTheSpaPopUpOnlyWhileNoneIsOpen) {
  struct Case {
    const char* label;
    bool by_key;
  };
  for (const Case c : {Case{"back key", true}, Case{"home button", false}}) {
    SCOPED_TRACE(c.label);
    SharedState::reset();
    h.stage().replace_scene(LegSpaview::createScene());
    // Brings in the new scene and passes its first second in one go; ls is fetched only
    // afterwards.
    h.advance(1.1);
    ls = h.screen_as<LegSpaview>();
    const size_t children = ls->children().size();
    if (c.by_key) h.key(); else h.tap(Harness::center_of(ls->home_button));
    EXPECT_TRUE(h.stage().is_paused());
    // Also holds when no music was playing to begin with, so the case does not depend on the sound
    // state left by the previous one.
    EXPECT_TRUE(h.audio().is_music_paused() || !h.audio().is_music_playing());
    EXPECT_EQ(SharedState::open_check, 1);
    // The count must be right before the next line looks at the last child, which is taken to be
    // the pop-up.
    ASSERT_EQ(ls->children().size(), children + 1);
    EXPECT_EQ(ls->children().back()->local_z(), 100);

    h.audio().clear_calls();
    // Both ways in are tried in each case, so a pop-up opened by the key also blocks the button,
    // and the other way round.
    h.key();
    h.tap(Harness::center_of(ls->home_button));
    EXPECT_EQ(ls->children().size(), children + 1) << "no second pop-up";
    // Undoes the pause and the open flag by hand, since no pop-up is closed here. The next case
    // needs a running stage for its advance and a cleared flag to open its own pop-up.
    h.stage().resume();
    SharedState::open_check = 0;
  }
}

// The flag alone stands for an open pop-up; none is built. The home button still plays its click,
// but neither it nor the back key pauses the stage.
TEST_F(LegSpaTest, HomeWhileAPopUpIsOpenOnlyClicks) {
  h.advance(1.1);
  SharedState::open_check = 1;
  h.tap(Harness::center_of(ls->home_button));
  h.key();
  EXPECT_TRUE(played("button_touch.mp3"));
  EXPECT_FALSE(h.stage().is_paused());
}

// Values handaction has no use for leave the screen as it is; 1010 fills
// every spot, also the untouched ones.
TEST_F(LegSpaTest, UnlistedHandactionValuesChangeNothingAndTheResetFillsEverySpot) {
  enter(L::kGreenRub);
  // Taken once before the loop, so every value is compared with the same starting state and a
  // change left by one would also show in those after it.
  const std::string before = h.dump();
  const int actions = ls->running_action_count();
  for (int n : {0, 12, 99, 109, 1009}) {
    SCOPED_TRACE(n);
    ls->handaction(n);
    EXPECT_EQ(h.dump(), before);
    // No frame runs after the call, so an action that was only just started might not show in the
    // dump yet; the count of running actions catches it.
    EXPECT_EQ(ls->running_action_count(), actions);
    EXPECT_EQ(ls->step_no, L::kGreenRub);
  }
  // Two spots are left partly rubbed and the other three full, so the reset has to raise 55 and
  // 200 to 255 and leave the rest at 255.
  ls->rub_spots[1]->set_opacity(55);
  ls->rub_spots[3]->set_opacity(200);
  ls->handaction(spa::kResetSpots);
  for (Sprite* s : ls->rub_spots) EXPECT_EQ(s->opacity(), 255);
}

}  // namespace
}  // namespace legspa_test
