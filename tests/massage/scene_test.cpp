// Backmassageview's scene, its start, the navigation buttons and the exit keys.
#include <gtest/gtest.h>

#include "game/shell/Exit_PopUp_Ad_View.h"
#include "massage_fixture.h"

namespace massage_test {
namespace {

// One row per node where a slip in a picture name, place, start state or
// parent would change what the player sees or what a tool can hit.
TEST_F(MassageTest, SceneHoldsItsNodesWithTheirPicturesPlacesAndStates) {
  // What a node must look like right after the scene is built, before any time has passed.
  struct Row {
    const char* label;
    const Node* node;
    const char* picture;
    // In the parent's coordinates, so a node moved to another parent can keep this value and still
    // show elsewhere; the parent column catches that.
    Vec2 at;
    bool visible;
    int opacity;
    float scale;
    const Node* parent;
  };
  // Short names for the possible parents, used in the last column. The tools that slide in beside
  // a pop-up, such as the oil button, belong to the screen itself and not to the pop-up.
  const Node* L = bm;
  const Node* B = bm->beaker_popup;
  const Node* P = bm->bottle_popup;
  const Node* F = bm->filling_layer;
  const Node* S = bm->massage_slider;
  // Offsets for nodes that start off screen: those of the tray wait 500 to the left, the pop-ups'
  // tools 500 to the right. The tube starts at 114 - 500 = -386 and the oil button at 607.2 + 500
  // = 1107.2; each later slides 500 into place.
  const float park = -500, wait = 500;
  // A node can start unseen in three ways, and the rows tell them apart: not visible, as the tools
  // in use; visible at opacity 0, as the masks and liquids that fade in; or visible at scale 0, as
  // the drops that grow. Swapping one for another looks the same at the start but breaks the step
  // that reveals the node. Some hidden nodes, such as the beaker's mouth, are never meant to be
  // seen and serve as places to hit.
  const Row rows[] = {
      {"background", bm->background, "backspaBg.png", {384, 512}, true, 255, 1, L},
      {"girl", bm->girl_body, "Girl_Body_Animation_01.png", {384, 512}, true, 255, 1, L},
      {"eyes", bm->eye_blink, "Eye_Blink_Animation_01.png", {421.20f, 778.82f}, false, 255, 1, L},
      {"blanket", bm->blanket, "Blanket.png", {385.20f, 110.87f}, true, 255, 1, L},
      {"rub spot 0", bm->rub_spots[0], "CloseNormal.png", {310.80f, 289.35f}, false, 255, 1, L},
      {"rub spot 4", bm->rub_spots[4], "CloseNormal.png", {409.20f, 526.42f}, false, 255, 1, L},
      {"spine spot 0", bm->spine_spots[0], "CloseNormal.png", {360, 530}, false, 255, 1, L},
      {"spine spot 4", bm->spine_spots[4], "CloseNormal.png", {360, 250}, false, 255, 1, L},
      {"body cream", bm->body_cream, "Pink_Cream_On_Body.png", {361.20f, 374.08f}, true, 0, 1, L},
      {"cream mask", bm->cream_mask, "Pink_Cream_Mask_01.png", {366.00f, 378.59f}, true, 0, 1, L},
      {"pink mask", bm->pink_potion_mask, "Pink_Liquid_Mask_01.png", {366.00f, 408.59f}, true, 0, 1, L},
      {"yellow mask", bm->yellow_potion_mask, "Yellow_Liquid_Mask.png", {366.00f, 408.59f}, true, 0, 1, L},
      {"P mask", bm->p_cream_mask, "P_Cream_Mask.png", {361.20f, 390.31f}, true, 0, 1, L},
      {"G mask", bm->g_cream_mask, "G_Cream_Mask.png", {361.20f, 390.31f}, true, 0, 1, L},
      {"tray", bm->tool_tray, "Plate.png", {115.20f + park, 259.61f}, true, 255, 1, L},
      {"tube", bm->cream_tube, "Pink_Massage_Cream_Button.png", {114.00f + park, 298.37f}, true, 255, 1, L},
      {"tube in hand", bm->cream_tube_in_hand, "Pink_Massage_Cream_Use.png", {267.60f, 469.63f}, false, 255, 1, L},
      {"cream blob", bm->tube_cream_blob, "Pink_Cream.png", {162.00f, 0.000264f}, false, 255, 1, bm->cream_tube_in_hand},
      {"slider bar", bm->slider_bar, "Massage_Hint_Down_Part.png", {535, 105}, true, 255, 1, S},
      {"slider knob", bm->slider_knob, "Massage_Hint_Up_Part.png", {415, 105}, true, 255, 1, S},
      {"bottle 1", bm->potion_bottle_1, "Empty_Bottle.png", {116.40f + park, 348.85f}, true, 255, 1, L},
      {"bottle 2", bm->potion_bottle_2, "Empty_Bottle.png", {116.40f + park, 348.85f}, true, 255, 1, L},
      {"pink drop 2", bm->pink_drops[2], "Pink_Drop_Dark.png", {357.60f, 472.34f}, true, 255, 0, L},
      {"pour bottle 1", bm->pour_bottle_1, "Pink_Liquid_Bottle_Use.png", {432.00f, 481.35f}, false, 255, 1, L},
      {"yellow drop 0", bm->yellow_drops[0], "Yellow_Drop.png", {357.60f, 472.34f}, true, 255, 0, L},
      {"pour bottle 2", bm->pour_bottle_2, "Yellow_Liquid_Bottle_Use.png", {262.80f, 496.68f}, false, 255, 1, L},
      {"yellow on body", bm->yellow_on_body, "Yellow_Drop_On_Body.png", {361.20f, 374.08f}, true, 0, 1, L},
      {"hand 02", bm->massage_hands[0], "Hand_02.png", {360, 325}, false, 255, 1, L},
      {"hand 05", bm->massage_hands[3], "Hand_05.png", {360, 325}, false, 255, 1, L},
      {"hand 06", bm->massage_hands[4], "Hand_06.png", {360, 250}, false, 255, 1, L},
      {"probe", bm->massage_probe, "CloseNormal.png", {360, 250}, false, 255, 1.5f, L},
      {"P brush", bm->p_brush, "P_Brush_Button.png", {105.60f + park, 526.42f}, true, 255, 1, L},
      {"P cream", bm->p_cream, "P_Cream_Button.png", {112.80f + park, 314.59f}, true, 255, 1, L},
      {"P loaded", bm->p_brush_loaded, "P_Brush_Use.png", {187.20f, 418.25f}, false, 255, 1, L},
      {"G brush", bm->g_brush, "G_Brush_Button.png", {105.60f + park, 526.42f}, true, 255, 1, L},
      {"G cream", bm->g_cream, "G_Cream_Button.png", {112.80f + park, 314.59f}, true, 255, 1, L},
      {"G loaded", bm->g_brush_loaded, "G_Brush_Use.png", {187.20f, 418.25f}, false, 255, 1, L},
      // beaker pop-up
      {"beaker dim", bm->popup_dim[0], "Transparent_Bg.png", {384, 512}, true, 255, 1, B},
      {"beaker panel", bm->popup_frame[0], "Pop_Up.png", {384, 512}, true, 255, 1, B},
      {"beaker close", bm->beaker_close, "Close_Button.png", {666, 832}, false, 255, 1, B},
      {"beaker back", bm->beaker_back, "Bikar_Back.png", {255.60f, 600.34f}, true, 255, 1, B},
      {"oil in beaker", bm->oil_in_beaker, "Mineral_Oil_In_Bikar.png", {261.60f, 464.23f}, true, 0, 1, B},
      {"pink in beaker", bm->pink_in_beaker, "Pink_Liquid_In_Bikar.png", {258.00f, 521.01f}, true, 255, 0, B},
      {"mixture", bm->beaker_mix, "Final_Pink_Liquid_In_Bikar.png", {261.60f, 464.23f}, true, 0, 1, B},
      {"mouth", bm->beaker_mouth, "CloseNormal.png", {260.40f, 599.44f}, false, 255, 1, B},
      {"oil pour", bm->oil_pour, "Mineral_Oil_Use.png", {385.20f, 670.65f}, false, 255, 1, B},
      {"oil stream", bm->oil_stream, "Mineral_Oil_Animation_03.png", {261.60f, 609.35f}, false, 255, 1, B},
      {"pink pour", bm->pink_pour, "Pink_Liquid_Bottle_Use.png", {332.40f, 668.85f}, false, 255, 1, B},
      {"beaker drop 1", bm->beaker_drops[1], "Pink_Drop_Dark.png", {255.60f, 659.83f}, true, 255, 0, B},
      {"spoon", bm->spoon, "masageSpoon_Use.png", {288.00f, 600.34f}, false, 255, 1, B},
      {"beaker pour", bm->beaker_pour, "Pink_Liquid_In_Bottle.png", {366.00f, 777.92f}, false, 255, 1, B},
      {"beaker stream", bm->beaker_stream, "Pink_Liquid_In_Bottle_Animation_03.png", {250.80f, 667.94f}, false, 255, 1, B},
      {"beaker front", bm->beaker_front, "Bikar_Front.png", {286.80f, 492.17f}, true, 255, 1, B},
      {"oil button", bm->oil_button, "Mineral_Oil_Button.png", {607.20f + wait, 524.62f}, true, 255, 1, L},
      {"pink button", bm->pink_button, "Pink_Liquid_Bottle_Buttonmasage.png", {610.80f + wait, 484.96f}, true, 255, 1, L},
      {"filling bottle liquid", bm->bottle_liquid, "Pink_Liquid.png", {246.00f, 522.82f}, true, 0, 1, F},
      {"filling bottle", bm->filling_bottle, "newpinkliquidbottle.png", {246.00f, 522.82f}, true, 255, 1, F},
      {"first cap", bm->first_cap, "Empty_Botttle_Cap.png", {424.80f, 407.44f}, false, 255, 1, F},
      // bottle pop-up
      {"bottle dim", bm->popup_dim[1], "Transparent_Bg.png", {384, 512}, true, 255, 1, P},
      {"bottle close", bm->bottle_close, "Close_Button.png", {666, 832}, false, 255, 1, P},
      {"base liquid", bm->base_liquid, "Normal_Liquid.png", {248.40f, 438.08f}, true, 0, 1, P},
      {"swirl", bm->swirl, "Liquid_Animation_01.png", {246.00f, 456.11f}, true, 0, 1, P},
      {"white liquid", bm->white_liquid, "White_Liquid_In_Bottle.png", {248.40f, 493.97f}, true, 0, 1, P},
      {"yellow liquid", bm->yellow_liquid, "Yellow_Liquid_In_Bottle.png", {248.40f, 493.97f}, true, 0, 1, P},
      {"pour 0", bm->liquid_pours[0], "Liquid_Bottle_Use_01.png", {325.20f, 713.01f}, false, 255, 1, P},
      {"pour 2", bm->liquid_pours[2], "Liquid_Bottle_Use_03.png", {325.20f, 713.01f}, false, 255, 1, P},
      {"drop 1 of 1", bm->liquid_drops[1][1], "Drop12.png", {248.40f, 710.31f}, true, 255, 0, P},
      {"drop 2 of 2", bm->liquid_drops[2][2], "Drop13.png", {248.40f, 710.31f}, true, 255, 0, P},
      {"bottle back", bm->bottle_back, "Empty_Bottle_Back.png", {248.40f, 674.25f}, true, 255, 1, P},
      {"stick", bm->stick, "Stick_Use.png", {248, 603}, false, 255, 1, P},
      {"bottle front", bm->bottle_front, "Empty_Bottle_Front.png", {246.00f, 522.82f}, true, 255, 1, P},
      {"second cap", bm->second_cap, "Empty_Botttle_Cap.png", {424.80f, 407.44f}, false, 255, 1, P},
      {"liquid button 0", bm->liquid_buttons[0], "Liquid_Bottle_Button_01.png", {610.80f + wait, 484.96f}, true, 255, 1, L},
      {"liquid button 2", bm->liquid_buttons[2], "Liquid_Bottle_Button_03.png", {610.80f + wait, 484.96f}, true, 255, 1, L},
      // frame
      {"bar frame", bm->bar_frame, "Progress_Bar_Down_Part.png", {1017.60f, 475.04f}, true, 255, 1, L},
      {"hint hand", bm->hint_hand, "Hand.png", {248.79f, 230.40f}, false, 255, 1, L},
      {"tool tip", bm->tool_tip, "CloseNormal.png", {523, 563}, false, 255, 1.5f, L},
      {"home", bm->home_button, "Level_Screen_Button.png", {80, 940}, true, 255, 1, L},
      {"more", bm->more_button, "More_Games_Button.png", {80, 820}, true, 255, 1, L},
      {"next", bm->next_button, "Next_Button.png", {80, 700}, false, 255, 1, L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // Stops the test at a node that was never created, since the lines below read through the
    // pointer.
    ASSERT_NE(r.node, nullptr);
    EXPECT_EQ(harness::describe_picture(r.node), r.picture);
    EXPECT_TRUE(near(r.node->position(), r.at)) << "at (" << r.node->position().x << ", " << r.node->position().y << ")";
    EXPECT_EQ(r.node->is_visible(), r.visible);
    EXPECT_EQ(r.node->opacity(), r.opacity);
    EXPECT_FLOAT_EQ(r.node->scale(), r.scale);
    // Compares the pointers themselves, so a node under the wrong layer fails even where its
    // position agrees.
    EXPECT_EQ(r.node->parent(), r.parent);
  }
  // The spoon button's package name is 17 bytes, a control byte first.
  const std::string spoon_name = harness::describe_picture(bm->spoon_button);
  // The size is checked apart from the text because a lost control byte would hardly show in a
  // printed name.
  EXPECT_EQ(spoon_name.size(), 17u);
  // The hex escape ends before the S, which is no hex digit, so the literal is one byte and 16
  // characters.
  EXPECT_EQ(spoon_name, std::string("\x10Spoon_Button.png"));
  EXPECT_TRUE(near(bm->spoon_button->position(), {614.40f + 500, 517.41f}));

  EXPECT_EQ(bm->beaker_popup->scale(), 0) << "the pop-ups start closed";
  EXPECT_EQ(bm->bottle_popup->scale(), 0);
  // The bottle to be filled waits 500 to the left with its whole layer, while its parts keep their
  // final places inside it. Moving the layer to x 0 brings them all in together.
  EXPECT_TRUE(near(bm->filling_layer->position(), {-500, 0}));
  // The slider waits 300 below its place, which puts its bar, at y 105 inside it, at -195.
  EXPECT_TRUE(near(bm->massage_slider->position(), {0, -300}));
  // The hint hand has to be drawn over the navigation buttons, which are at 3.
  EXPECT_EQ(bm->hint_hand->local_z(), 10);
  EXPECT_EQ(bm->home_button->local_z(), 3);

  // Drawing order: back, overlays, tray and tube, slider, pop-ups and their
  // buttons, hands, brushes, then the frame.
  const auto& kids = bm->children();
  // A node that is not a child of the screen gets the size of the list, above every real index, so
  // comparing it with the node after it fails.
  auto index = [&](const Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  // Siblings later in the list are drawn over earlier ones. The pop-up must therefore come after
  // the tray's bottle, which its dimming covers, and before the oil and spoon buttons, which are
  // not its children and would otherwise vanish behind its panel. Groups are sampled by a first or
  // last member.
  const Node* order[] = {bm->background, bm->blanket, bm->rub_spots[0], bm->spine_spots[4],
                         bm->body_cream, bm->g_cream_mask, bm->tool_tray, bm->cream_tube_in_hand,
                         bm->massage_slider, bm->potion_bottle_1, bm->beaker_popup, bm->oil_button,
                         bm->spoon_button, bm->filling_layer, bm->pink_drops[0], bm->pour_bottle_1,
                         bm->potion_bottle_2, bm->bottle_popup, bm->liquid_buttons[2], bm->yellow_drops[0],
                         bm->pour_bottle_2, bm->yellow_on_body, bm->massage_hands[0], bm->massage_probe,
                         bm->p_brush, bm->g_brush_loaded, bm->bar_frame, bm->tool_tip};
  // Comparing neighbours is enough, since a chain of rising indices puts the whole list in order.
  // The number printed on failure is the place of the later node of the pair.
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(index(order[i - 1]), index(order[i])) << i;
}

// Catches a wrong preload list, a missing banner switch, a wrong icon point,
// and a first step that starts early or never.
TEST_F(MassageTest, StartsWithPreloadsBannersIconAndTheTubeArrivingInOneSecond) {
  const auto& pre = h.audio().preloaded();
  // An exact count catches an added sound as well as a lost one; the two lines below pin one name
  // that must be absent and one that must not be listed twice.
  EXPECT_EQ(pre.size(), 25u);
  EXPECT_EQ(std::count(pre.begin(), pre.end(), "great.mp3"), 0);
  EXPECT_EQ(std::count(pre.begin(), pre.end(), "drop.mp3"), 1);
  const auto methods = h.java().methods_called();
  const auto hide = std::find(methods.begin(), methods.end(), "rectangleBannerHide");
  const auto top = std::find(methods.begin(), methods.end(), "bannerAdTop");
  // Both calls must be found before their places are compared, as the end of the list would pass
  // for a position.
  ASSERT_NE(hide, methods.end());
  ASSERT_NE(top, methods.end());
  // The rectangle banner has to be hidden before the top one is asked for.
  EXPECT_LT(hide - methods.begin(), top - methods.begin());

  h.advance_frames(1);
  EXPECT_EQ(count_played("panel_come.mp3"), 1);
  // This wait and the one below stand just before and just after the one-second mark, so a tube
  // that arrives too early fails the first checks and one that arrives too late fails the second.
  h.advance(1 - 2 * kFrameSlack);
  EXPECT_EQ(bm->step_no, 0);
  EXPECT_FALSE(bm->hint_hand->is_visible());
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bm->step_no, M::kCreamTube);
  EXPECT_TRUE(bm->hint_hand->is_visible());
  // The hand is built at x 248.79, about 124 away, so even a margin of 5 shows that the hint has
  // moved it.
  EXPECT_NEAR(bm->hint_hand->position().x, 124.80f, 5) << "hint 1 starts at the tray";
  // Both have travelled the 500 from their parked places, the tube from -386 to 114.
  EXPECT_TRUE(near(bm->cream_tube->position(), {114.00f, 298.37f}));
  EXPECT_TRUE(near(bm->tool_tray->position(), {115.20f, 259.61f}));
}

TEST_F(MassageTest, IconAdShowsAtItsPointUnderABanner) {
  // Reset comes first so that it cannot undo the height set next, and both settings come before
  // createScene, which reads them while building.
  SharedState::reset();
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  h.stage().replace_scene(Backmassageview::createScene());
  h.advance_frames(1);
  // The fixture's pointer still refers to the replaced scene, so it has to be fetched again before
  // use.
  bm = h.screen_as<Backmassageview>();
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(SharedState::StoreiconadX, 520);
  EXPECT_EQ(SharedState::StoreiconadY, 940);
  ASSERT_NE(bm->ad_frame, nullptr);
  EXPECT_EQ(harness::describe_picture(bm->ad_frame), "Frame.png");
  // The frame is centred 10 below the point stored for the icon, 930 against 940.
  EXPECT_TRUE(near(bm->ad_frame->position(), {520, 930}));
}

// A touch in the first second reaches only the navigation; a touch on More
// also picks up a tool under it.
TEST_F(MassageTest, NavigationComesFirstAndTheStepBlockStillAnswers) {
  h.advance(0.5);
  // Aims at the tube where it is at this moment, still sliding in, so it is the step and not a
  // miss that leaves it untouched.
  h.tap(Harness::center_of(bm->cream_tube));
  EXPECT_EQ(bm->cream_tube->opacity(), OPACITY_FREE) << "step 0 answers nothing";

  // Makes 1.1 s in all, past the arrival at 1 s, so the tube's step is now ready.
  h.advance(0.6);
  // Puts the tube right under the button so that one touch falls on both.
  bm->cream_tube->set_position(bm->more_button->position());
  h.java().clear_calls();
  h.audio().clear_calls();
  // Only the touch down is sent. Letting go would send the tube home and, in the end, back to its
  // free opacity.
  h.touch_down(Harness::center_of(bm->more_button));
  const auto methods = h.java().methods_called();
  EXPECT_NE(std::find(methods.begin(), methods.end(), "moreApps"), methods.end());
  EXPECT_TRUE(played("button_touch.mp3"));
  // Shows that the button did not swallow the touch: the same event went on to the step's own
  // handling.
  EXPECT_EQ(bm->cream_tube->opacity(), OPACITY_HELD);
  EXPECT_TRUE(played("button.mp3"));
}

// Next is hidden (and does nothing) until the finale; then one touch stores
// 3 and leaves, a second one before the change does nothing more.
TEST_F(MassageTest, NextWorksOnlyAfterTheFinaleAndOnlyOnce) {
  h.advance(1.1);
  // The hidden button still has a position, so this tap lands on it and only its visibility can
  // turn the tap away.
  h.tap(Harness::center_of(bm->next_button));
  EXPECT_EQ(SharedState::LEVELNO, 0);
  EXPECT_EQ(bm->next_button->opacity(), OPACITY_FREE);
  // One frame is all a scene change needs, as the end of this test shows, so the name check after
  // it would notice one.
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Backmassageview");

  // Jumps to the end by setting the step that a full game leaves behind and calling the finale
  // directly, without playing the stages.
  bm->step_no = M::kFinaleShown;
  bm->handaction(M::kFinale);
  EXPECT_TRUE(played("coloring_selected.mp3"));
  EXPECT_NE(h.first_by_picture("paperparticle.plist"), nullptr);
  EXPECT_TRUE(bm->next_button->is_visible());
  // The cheer and its particles follow the first burst after a second, while Next shows at once.
  h.advance(1 + kFrameSlack);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  EXPECT_NE(h.first_by_picture("plimsor.plist"), nullptr);
  h.audio().clear_calls();
  // Read once, so both taps hit the same point whatever the first one does to the button.
  const Vec2 next = Harness::center_of(bm->next_button);
  // No frame runs between the two taps, so the massage is still the current scene and has to
  // ignore the second by itself.
  h.tap(next);
  h.tap(next);
  EXPECT_EQ(count_played("button_touch.mp3"), 1);
  EXPECT_EQ(SharedState::LEVELNO, 3);
  // The level is stored during the tap, but the new scene takes over only with the next frame.
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
}

// The back key and home open the spa exit pop-up at z 100, paused; while
// open_check is set neither opens one (home still clicks).
TEST_F(MassageTest, BackKeyAndHomeOpenTheSpaExitPopUpOnlyWhileNoneIsOpen) {
  // Both ways of leaving go through the same checks; they differ only in the click sound.
  for (const bool by_key : {true, false}) {
    SCOPED_TRACE(by_key ? "back key" : "home");
    SharedState::reset();
    h.stage().resume();  // the previous case's pop-up froze it
    // Each case needs a new scene, because the previous one still holds its open pop-up among its
    // children.
    h.stage().replace_scene(Backmassageview::createScene());
    h.advance_frames(1);
    bm = h.screen_as<Backmassageview>();
    // Captures by reference, so it uses the screen pointer fetched for this case.
    const auto open = [&] {
      if (by_key) h.key();
      else h.tap(Harness::center_of(bm->home_button));
    };
    // Pretends that a pop-up is already open. This half must run first, since the second half
    // leaves a real one on the screen.
    SharedState::open_check = 1;
    h.audio().clear_calls();
    const size_t children = bm->children().size();
    open();
    EXPECT_FALSE(h.stage().is_paused());
    EXPECT_EQ(bm->children().size(), children);
    // Expected to be true for home and false for the key: home clicks even when it opens nothing,
    // and the key makes no sound.
    EXPECT_EQ(played("button_touch.mp3"), !by_key);

    SharedState::open_check = 0;
    open();
    EXPECT_TRUE(h.stage().is_paused());
    EXPECT_TRUE(h.audio().is_music_paused());
    // Opening sets the flag again by itself, and that is what holds back the second attempt below.
    EXPECT_EQ(SharedState::open_check, 1);
    // Added last and with the highest z, the pop-up is at the end of the children.
    Node* popup = bm->children().back();
    // The cast gives null for a pop-up of another class, so this tells the spa's exit pop-up from
    // the rest.
    EXPECT_NE(dynamic_cast<Exit_PopUp_Ad_View*>(popup), nullptr);
    EXPECT_EQ(popup->local_z(), 100);
    // The key is used in both cases, so a pop-up opened from home must block the key as well.
    h.key();
    EXPECT_EQ(bm->children().size(), children + 1) << "no second pop-up";
  }
}

}  // namespace
}  // namespace massage_test
