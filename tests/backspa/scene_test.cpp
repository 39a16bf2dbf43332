// Backspaview's scene as built, and its first second.
#include <cmath>

#include "backspa_fixture.h"

namespace backspa_test {
namespace {

// One row per node where a slip in a picture name, place, z or start state
// would change what the player sees or what a tool can hit.
TEST_F(BackspaTest, SceneHoldsItsNodesWithTheirPicturesPlacesAndStates) {
  // One expected node of the built scene. Everything except the label is compared with the live
  // node in the loop below the table, so adding a node to the check means adding one row and no
  // code.
  struct Row {
    // Used only in the failure trace. Many rows share a picture, CloseNormal.png above all, so the
    // picture alone would not tell which node is wrong.
    const char* label;
    // The base type lets sprites, particle systems and the progress bar stand in one table. The
    // pointers are read from v when the table is built, so they belong to the scene that is
    // current at that moment.
    const Node* node;
    // Compared with what describe_picture returns: a .png name for sprites and the bar, a .plist
    // name for the particle rows.
    const char* picture;
    // A place in the parent's space, not on the screen. The clock body is expected at x 110.4
    // although its layer stands at -1000, and the bar's fill at about 3.6 inside its frame.
    Vec2 at;
    // The node's own flag, not whether the player can see it. The bowl contents are true here
    // while their pop-up has scale 0, and so are the body masks at opacity 0.
    bool visible;
    // Opacity also serves as a counter in this scene, so a hidden node still needs the right
    // value. The steam overlay starts hidden at 255, and the steam step takes 3 from it for each
    // hit.
    int opacity;
    // Tells which layer a node moves and scales with. The bowls and their contents belong to a
    // pop-up, while the ingredient buttons, pours and spoons belong to the scene itself, so the
    // pop-up's scaling does not touch them.
    const Node* parent;
  };
  const Node* L = v;
  const Node* P1 = v->mix_popup_1;
  const Node* P2 = v->mix_popup_2;
  // Tools that come in from the right are written as rest place plus r: the mask powder is built
  // at 613.2 + 500 = 1113.2 and slides to 613.2 when its pop-up opens. Rows for tools parked on
  // the left have the sum worked out already: -384.8 is 115.2 - 500.
  const float l = -500, r = 500;  // parked left, parked right
  // Picture names must match the scene letter for letter, odd spellings and numbering included. A
  // pour does not always begin with picture 01: the pink pour and both pours of the clay pop-up
  // are built with 03. The hidden CloseNormal.png nodes are the probes, rub spots and tips that
  // touches are measured against, so their places matter although nobody sees them.
  const Row rows[] = {
      {"backdrop", v->backdrop, "backspaBg.png", {384, 512}, true, 255, L},
      {"girl", v->girl_body, "Girl_Body_Animation_01.png", {384, 512}, true, 255, L},
      {"eye blink", v->eye_blink, "Eye_Blink_Animation_01.png", {421.2f, 778.82f}, false, 255, L},
      {"blanket", v->blanket, "Blanket.png", {385.2f, 110.87f}, true, 255, L},
      {"steam overlay", v->steam_overlay, "Moisture_Emulsion_Mask_On_Body.png", {355, 407.44f}, false, 255, L},
      {"rub spot 0 (30 up)", v->rub_spots[0], "CloseNormal.png", {310.8f, 319.35f}, false, 255, L},
      {"rub spot 1", v->rub_spots[1], "CloseNormal.png", {416.4f, 355.15f}, false, 255, L},
      {"rub spot 2 (30 down)", v->rub_spots[2], "CloseNormal.png", {356.4f, 388.25f}, false, 255, L},
      {"rub spot 3 (30 down)", v->rub_spots[3], "CloseNormal.png", {285.6f, 460.37f}, false, 255, L},
      {"rub spot 4 (30 down)", v->rub_spots[4], "CloseNormal.png", {409.2f, 496.42f}, false, 255, L},
      {"cleanser mask", v->cleanser_mask, "Cleanser_Mask_On_Body.png", {355, 407.44f}, true, 0, L},
      {"resurfacing mask", v->resurfacing_mask, "Resurfacing_Mask_On_Back_Part_Body_03.png", {355, 407.44f}, true, 0, L},
      {"clay mask", v->clay_mask, "Bentonite_Clay_Mask_On_Back_Part_Body.png", {355, 407.44f}, true, 0, L},
      {"lotion mask", v->lotion_mask, "Massage_Lotion_Mask_On_Back_Body_02.png", {355, 430}, true, 0, L},
      {"clay mask set", v->clay_mask_set, "re_Bentonite_Clay_Mask_Animation_01.png", {355, 407.44f}, true, 0, L},
      {"resurfacing set", v->resurfacing_mask_set, "Resurfacing_Mask_On_Back_Part_Body_02.png", {355, 407.44f}, true, 0, L},
      {"emulsion mask", v->emulsion_mask, "Moisture_Emulsion_Mask_On_Body.png", {355, 430}, true, 0, L},
      {"acne 0", v->acne_spots[0], "Acne_On_Body_01.png", {325.2f, 235.27f}, true, 255, L},
      {"acne 3", v->acne_spots[3], "Acne_On_Body_04.png", {274.8f, 493.07f}, true, 255, L},
      {"acne 6", v->acne_spots[6], "Acne_On_Body_07.png", {458.4f, 559.77f}, true, 255, L},
      {"acne 8", v->acne_spots[8], "Acne_On_Body_09.png", {432.0f, 359.66f}, true, 255, L},
      {"acne 9 keeps its zero", v->acne_spots[9], "Acne_On_Body_010.png", {428.4f, 262.31f}, true, 255, L},
      {"marker 5", v->target_marker[5], "dorv_circle.png", {349.2f, 594.93f}, false, 255, L},
      {"marker 9", v->target_marker[9], "dorv_circle.png", {428.4f, 262.31f}, false, 255, L},
      {"water drop 0", v->water_drops[0], "Body_Drop.png", {308.4f, 279.44f}, true, 0, L},
      {"water drop 3", v->water_drops[3], "Body_Drop.png", {416.4f, 525.52f}, true, 0, L},
      {"stone hint 0", v->stone_hints[0], "Hint.png", {358.8f, 550}, false, 255, L},
      {"stone hint 3", v->stone_hints[3], "Hint.png", {358.8f, 250}, false, 255, L},
      {"placed stone 1", v->placed_stones[1], "Stone.png", {358.8f, 450}, false, 255, L},
      {"placed stone 2", v->placed_stones[2], "Stone.png", {358.8f, 350}, false, 255, L},
      {"steam particles", v->steam_particles, "steamaprticle.plist", {133.2f, 69.41f}, false, 255, L},
      {"steam button", v->steam_button, "Steam_Button.png", {1160, 340.73f}, true, 255, L},
      {"steamer", v->steamer, "Steam_Use.png", {523, 563}, false, 255, L},
      {"steamer tip", v->steamer_tip, "CloseNormal.png", {523, 563}, false, 255, L},
      {"tray", v->tool_tray, "Plate.png", {-384.8f, 259.61f}, true, 255, L},
      {"cleanser button", v->cleanser_button, "Cleanser_Bottle_Button.png", {-384.8f, 347.94f}, true, 255, L},
      {"cleanser bottle", v->cleanser_bottle, "Cleanser_Bottle_Use.png", {447.6f, 503.89f}, false, 255, L},
      {"lotion button", v->lotion_button, "Massage_Lotion_Button.png", {-384.8f, 347.94f}, true, 255, L},
      {"lotion bottle", v->lotion_bottle, "Massage_Lotion_Use_01.png", {444.0f, 426.37f}, false, 255, L},
      {"emulsion button", v->emulsion_button, "Moisture_Emulsion_Bottle_Button.png", {-384.8f, 347.94f}, true, 255, L},
      {"emulsion bottle", v->emulsion_bottle, "Moisture_Emulsion_Use_01.png", {444.0f, 426.37f}, false, 255, L},
      {"cleanser drop 2", v->cleanser_drops[2], "Cleanser_Drop.png", {357.6f, 472.34f}, true, 255, L},
      {"lotion drop 0", v->lotion_drops[0], "Massage_Lotion_Drop.png", {357.6f, 472.34f}, true, 255, L},
      {"emulsion drop 1", v->emulsion_drops[1], "Moisture_Emulsion_Drop.png", {357.6f, 472.34f}, true, 255, L},
      {"towel button 1", v->towel_button_1, "Towel_Button.png", {-382.4f, 265.01f}, true, 255, L},
      {"towel 1", v->towel_1, "Towel_Use.png", {117.6f, 265.01f}, false, 255, L},
      {"towel button 2", v->towel_button_2, "Towel_Button.png", {-382.4f, 265.01f}, true, 255, L},
      {"towel 2", v->towel_2, "Towel_Use.png", {117.6f, 265.01f}, false, 255, L},
      {"towel button 3", v->towel_button_3, "Towel_Button.png", {-382.4f, 265.01f}, true, 255, L},
      {"towel 3", v->towel_3, "Towel_Use.png", {117.6f, 265.01f}, false, 255, L},
      {"acne remover button", v->acne_remover_button, "Acne_Remover_Button.png", {-390.8f, 274.93f}, true, 255, L},
      {"acne remover", v->acne_remover, "Acne_Remover_Use.png", {109.2f, 274.93f}, false, 255, L},
      {"mask bowl 1", v->mask_bowl_1, "Bentonite_Clay_Empty_Bowl_On_Plate.png", {-388.4f, 304.68f}, true, 255, L},
      {"pop-up 1 backdrop", v->popup_1_backdrop, "Transparent_Bg.png", {384, 512}, true, 255, P1},
      {"pop-up 1 panel", v->popup_1_panel, "Pop_Up.png", {384, 512}, true, 255, P1},
      {"pop-up 1 close", v->popup_1_close, "Close_Button.png", {666, 832}, false, 255, P1},
      {"bowl back 1", v->bowl_back_1, "Bowl_Back.png", {298.8f, 514.7f}, true, 255, P1},
      {"powder in bowl", v->powder_in_bowl, "Powder_In_Bowl.png", {300, 479.55f}, true, 255, P1},
      {"water in bowl 1", v->water_in_bowl_1, "Water_In_Bowl.png", {292.8f, 503.89f}, true, 255, P1},
      {"pink liquid", v->pink_liquid_in_bowl, "Pink_Liquid_In_Bowl.png", {296.4f, 506.59f}, true, 255, P1},
      {"resurfacing mix", v->resurfacing_mix, "Resurfacing_Mask_Mix_Animation_01.png", {296.4f, 506.59f}, false, 255, P1},
      {"bowl front 1", v->bowl_front_1, "Bowl_Front.png", {300, 479.55f}, true, 255, P1},
      {"bowl probe 1", v->bowl_probe_1, "CloseNormal.png", {286.8f, 557.07f}, false, 255, P1},
      {"mask powder", v->mask_powder_button, "Mask_Powder_Button.png", {613.2f + r, 482.25f}, true, 255, L},
      {"mask powder fall", v->mask_powder_fall, "Mask_Powder_Fall_In_Bowl_Animation_01.png", {387.6f, 589.52f}, false, 255, L},
      {"water bottle 1", v->water_bottle_1_button, "Water_Liquid_Bottle_Button.png", {614.4f + r, 518.31f}, true, 255, L},
      {"water pour 1", v->water_bottle_1_pour, "Water_Liquid_Bottle_In_Bowl_Animation_01.png", {416.4f, 622.87f}, false, 255, L},
      {"pink bottle", v->pink_bottle_button, "Pink_Liquid_Bottle_Button.png", {614.4f + r, 518.31f}, true, 255, L},
      {"pink pour", v->pink_bottle_pour, "Pink_Liquid_Bottle_Drop_In_Bowl_Animation_03.png", {416.4f, 622.87f}, false, 255, L},
      {"spoon 1 button", v->spoon_1_button, "Big_Spoon_Button.png", {616.8f + r, 477.75f}, true, 255, L},
      {"spoon 1", v->spoon_1, "Big_Spoon_Use.png", {326.4f, 610.25f}, false, 255, L},
      {"mask brush button", v->mask_brush_button, "re_Brush_Button.png", {-377.6f, 506.59f}, true, 255, L},
      {"mask brush", v->mask_brush, "re_Brush_Use.png", {139.2f, 370.48f}, false, 255, L},
      {"mask bowl 2", v->mask_bowl_2, "Bentonite_Clay_Empty_Bowl_On_Plate.png", {-388.4f, 304.68f}, true, 255, L},
      {"pop-up 2 backdrop", v->popup_2_backdrop, "Transparent_Bg.png", {384, 512}, true, 255, P2},
      {"pop-up 2 panel", v->popup_2_panel, "Pop_Up.png", {384, 512}, true, 255, P2},
      {"pop-up 2 close", v->popup_2_close, "Close_Button.png", {666, 832}, false, 255, P2},
      {"bowl back 2", v->bowl_back_2, "Bowl_Back.png", {298.8f, 514.7f}, true, 255, P2},
      {"clay powder in bowl", v->clay_powder_in_bowl, "Bentonite_Clay_Powder_In_Bowl.png", {300, 479.55f}, true, 255, P2},
      {"water in bowl 2", v->water_in_bowl_2, "Water_In_Bowl.png", {292.8f, 503.89f}, true, 255, P2},
      {"clay mix", v->clay_mix, "Bentonite_Clay_Mask_Animation_01.png", {296.4f, 506.59f}, false, 255, P2},
      {"bowl front 2", v->bowl_front_2, "Bowl_Front.png", {300, 479.55f}, true, 255, P2},
      {"bowl probe 2", v->bowl_probe_2, "CloseNormal.png", {286.8f, 557.07f}, false, 255, P2},
      {"clay powder", v->clay_powder_button, "Bentonite_Clay_Powder_Button.png", {613.2f + r, 482.25f}, true, 255, L},
      {"clay powder fall", v->clay_powder_fall, "Bentonite_Clay_Powder_Animation_03.png", {387.6f, 600}, false, 255, L},
      {"water bottle 2", v->water_bottle_2_button, "Water_Bottle_Button.png", {614.4f + r, 518.31f}, true, 255, L},
      {"water pour 2", v->water_bottle_2_pour, "Water_Bottle_Animation_03.png", {403.2f, 651.72f}, false, 255, L},
      {"spoon 2 button", v->spoon_2_button, "Big_Spoon_Button.png", {616.8f + r, 477.75f}, true, 255, L},
      {"spoon 2", v->spoon_2, "Big_Spoon_Use.png", {326.4f, 610.25f}, false, 255, L},
      {"clay brush button", v->clay_brush_button, "Brush_Button.png", {-377.6f, 506.59f}, true, 255, L},
      {"clay brush", v->clay_brush, "Brush_Use.png", {139.2f, 370.48f}, false, 255, L},
      {"shower button", v->shower_button, "Shower_Button.png", {-399.2f, 283.04f}, true, 255, L},
      {"shower particles", v->shower_particles, "hand_spa_shower.plist", {-388.4f, 304.68f}, false, 255, L},
      {"shower", v->shower, "Shower_Use.png", {200, 500}, false, 255, L},
      {"stone button", v->stone_button, "Stone_Buttton.png", {-384.8f, 277.63f}, true, 255, L},
      {"stone", v->stone, "Stone.png", {115.2f, 277.63f}, false, 255, L},
      {"clock body", v->clock_body, "Clock_Body.png", {110.4f, 427.27f}, true, 255, v->clock_layer},
      {"clock big hand", v->clock_big_hand, "Clock_Arrow_Big.png", {116.4f, 420.96f}, true, 255, v->clock_layer},
      {"clock small hand", v->clock_small_hand, "Clock_Arrow_Small.png", {111.6f, 420.06f}, true, 255, v->clock_layer},
      {"clock ring", v->clock_ring, "Clock_Body_Circal.png", {110.4f, 415.55f}, true, 255, v->clock_layer},
      {"massage hand", v->massage_hand, "Hand_Massage_01.png", {364, 335}, false, 255, L},
      {"hand tip", v->hand_tip, "CloseNormal.png", {0, 0}, false, 255, L},
      {"bar frame parked", v->progress_bar, "Progress_Bar_Down_Part.png", {962.4f, 435.38f}, true, 255, L},
      {"bar", v->progress_fill, "Progress_Bar_Up_Part.png", {3.59939f, 0.000264f}, true, 255, v->progress_bar},
      {"hint hand", v->hint_hand, "Hand.png", {248.79f, 230.4f}, false, 255, L},
      {"tool tip", v->tool_tip, "CloseNormal.png", {523, 563}, false, 255, L},
      {"home", v->home_button, "Level_Screen_Button.png", {80, 940}, true, 255, L},
      {"more", v->more_button, "More_Games_Button.png", {80, 820}, true, 255, L},
      {"next", v->next_button, "Next_Button.png", {80, 700}, false, 255, L},
  };
  (void)l;
  // The checks inside are EXPECTs, so one run reports every wrong field of every row instead of
  // stopping at the first.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // This one has to be an ASSERT, because the lines after it dereference the pointer. A null
    // node therefore ends the whole test, not just its row.
    ASSERT_NE(row.node, nullptr);
    EXPECT_EQ(harness::describe_picture(row.node), row.picture);
    // Compared with a tolerance, since decimals such as 421.2 have no exact float value and the
    // scene may reach them by arithmetic.
    EXPECT_TRUE(near(row.node->position(), row.at))
        << "at (" << row.node->position().x << ", " << row.node->position().y << ")";
    EXPECT_EQ(row.node->is_visible(), row.visible);
    EXPECT_EQ(row.node->opacity(), row.opacity);
    EXPECT_EQ(row.node->parent(), row.parent);
  }

  // Scales that start below 1: bowl contents and drops wait at 0.
  for (const Node* n : {static_cast<const Node*>(v->powder_in_bowl), static_cast<const Node*>(v->water_in_bowl_1),
                        static_cast<const Node*>(v->pink_liquid_in_bowl), static_cast<const Node*>(v->clay_powder_in_bowl),
                        static_cast<const Node*>(v->water_in_bowl_2), static_cast<const Node*>(v->cleanser_drops[0]),
                        static_cast<const Node*>(v->lotion_drops[1]), static_cast<const Node*>(v->emulsion_drops[2]),
                        static_cast<const Node*>(v->mix_popup_1), static_cast<const Node*>(v->mix_popup_2)})
    EXPECT_EQ(n->scale(), 0) << harness::describe_picture(n);
  // The table has no column for scale, so the tips are checked here. Hand and tool tip are
  // enlarged to 1.5, while the steamer's tip keeps its natural size though it uses the same
  // picture.
  EXPECT_FLOAT_EQ(v->hand_tip->scale(), 1.5f);
  EXPECT_FLOAT_EQ(v->tool_tip->scale(), 1.5f);
  EXPECT_FLOAT_EQ(v->steamer_tip->scale(), 1);

  // z: hint 10, navigation 3, the clock's parts 4 in their layer.
  EXPECT_EQ(v->hint_hand->local_z(), 10);
  // The three buttons share one type, so the braced list needs no casts. The lists that mix node
  // types cast each entry to const Node*, because the loop cannot deduce a common type by itself.
  for (const Node* n : {v->home_button, v->more_button, v->next_button}) EXPECT_EQ(n->local_z(), 3);
  for (const Node* n : {v->clock_body, v->clock_big_hand, v->clock_small_hand, v->clock_ring})
    EXPECT_EQ(n->local_z(), 4);
  EXPECT_EQ(v->progress_fill->local_z(), 2);
  // The clock is parked by moving its layer alone: the body at 110.4 lands at 110.4 - 1000 =
  // -889.6, off the left edge. The parts keep their final places inside the layer, so bringing the
  // clock in means moving one node.
  EXPECT_TRUE(near(v->clock_layer->position(), {-1000, 0}));
  // The anchor is the point a node turns about and also the point its position places. The big
  // hand pivots on its bottom right corner and the small one on its bottom left, so changing an
  // anchor would both shift the hand and change its swing.
  EXPECT_TRUE(near(v->clock_big_hand->anchor(), {1, 0}));
  EXPECT_TRUE(near(v->clock_small_hand->anchor(), {0, 0}));
  EXPECT_TRUE(near(v->clock_ring->anchor(), {0.5f, 0.1f}));
  // The midpoint is where the fill grows from and the change rate says along which axes. With a
  // rate of {0, 1} the width stays full and only the height follows the percentage, from the
  // bottom up: at 50 the lower half shows.
  EXPECT_TRUE(near(v->progress_fill->midpoint(), {1, 0}));
  EXPECT_TRUE(near(v->progress_fill->bar_change_rate(), {0, 1}));
  EXPECT_EQ(v->progress_fill->percentage(), 0);
  // A duration of -1 means the particles are emitted without end. The steam has to last as long as
  // the player takes over the hits, so a fixed time could run out in the middle of the step.
  EXPECT_EQ(v->steam_particles->duration(), -1);
  EXPECT_EQ(v->shower_particles->duration(), -1);

  // Forever actions: breathing, blinking, the markers' and buttons' pulses.
  for (const Node* n : {static_cast<const Node*>(v->girl_body), static_cast<const Node*>(v->eye_blink),
                        static_cast<const Node*>(v->target_marker[0]), static_cast<const Node*>(v->target_marker[9]),
                        static_cast<const Node*>(v->more_button), static_cast<const Node*>(v->next_button)})
    EXPECT_EQ(n->running_action_count(), 1) << harness::describe_picture(n);

  // Draw order at z 0 follows the build: the pop-ups under their tools, the
  // clock after the stones' tools, the bar and hint last.
  const auto& kids = v->children();
  // Gives a node's place in the child list. Only direct children of the scene are found; any other
  // node yields the list's size, which is larger than every real index.
  auto index = [&](const Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  // Landmarks rather than a full list, all of them direct children of the scene. Where a group is
  // followed by another, its last member is often named, as with acne_spots[9] before
  // target_marker[0]. The pop-up comes before its powder button because a tool dragged over the
  // bowl would otherwise be drawn behind the panel. The hint hand and navigation are left out,
  // since their z already lifts them.
  const Node* order[] = {v->backdrop, v->girl_body, v->blanket, v->steam_overlay, v->rub_spots[4],
                         v->cleanser_mask, v->emulsion_mask, v->acne_spots[9], v->target_marker[0],
                         v->water_drops[4], v->placed_stones[3], v->steam_particles, v->steam_button,
                         v->tool_tray, v->emulsion_drops[2], v->towel_3, v->mask_bowl_1, v->mix_popup_1,
                         v->mask_powder_button, v->spoon_1, v->mask_brush, v->mask_bowl_2, v->mix_popup_2,
                         v->clay_powder_button, v->spoon_2, v->clay_brush, v->shower, v->stone,
                         v->clock_layer, v->massage_hand, v->hand_tip, v->progress_bar, v->tool_tip};
  // Comparing neighbours is enough, as "less than" carries over from pair to pair. The number
  // printed on failure is the index of the later node of the pair.
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(index(order[i - 1]), index(order[i])) << i;
}

// The first second: banners switched in order, nothing preloaded, the steam
// button slides in from the right and nothing answers before step 1.
TEST_F(BackspaTest, FirstSecondBringsTheSteamButtonAndThenStepOne) {
  EXPECT_TRUE(h.audio().preloaded().empty());
  // Kept in a local so that both searches and both begin() calls below work on the same container.
  // Iterators from two separate results could not be compared.
  const auto methods = h.java().methods_called();
  const auto hide = std::find(methods.begin(), methods.end(), "rectangleBannerHide");
  const auto top = std::find(methods.begin(), methods.end(), "bannerAdTop");
  // Both calls must be found before their order means anything: a missing one would give end() and
  // a misleading distance.
  ASSERT_NE(hide, methods.end());
  ASSERT_NE(top, methods.end());
  // Only the order of the first occurrences is fixed here; other calls may come between them.
  EXPECT_LT(hide - methods.begin(), top - methods.begin());
  EXPECT_TRUE(has_java_call("bannerHeight")) << "the banner adjustment ran at once";

  // The sound is not expected until a frame has run, so the check waits for one frame and not for
  // the slide to finish.
  h.advance_frames(1);
  EXPECT_EQ(count_played("panel_come.mp3"), 1);
  h.advance(0.5);
  // The button is about half way in when the finger goes down on it. A pick-up would have turned
  // its opacity to OPACITY_HELD. The finger is lifted again before the step changes, so it cannot
  // carry over into step 1.
  down_on(v->steam_button);
  EXPECT_EQ(v->steam_button->opacity(), OPACITY_FREE) << "step 0 answers nothing";
  up();
  // Stops just short of 1 s to show that the step has not come early. The two slacks added
  // afterwards carry the clock just past it, which pins the change to a narrow window around 1 s.
  h.advance(0.5 - 2 * kFrameSlack);
  EXPECT_EQ(v->step_no, 0);
  EXPECT_FALSE(v->hint_hand->is_visible());
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(v->step_no, S::kSteamButton);
  // The slide covers exactly the parking distance: 1160 - 500 = 660.
  EXPECT_TRUE(near(v->steam_button->position(), {660, 340.73f}));
  EXPECT_TRUE(v->hint_hand->is_visible());
  // An upper bound instead of a place, because the hand is already moving and its exact x depends
  // on the frame.
  EXPECT_LT(v->hint_hand->position().x, 669.6f) << "gesture 1 on its way to the steamer";
  // Compared exactly, as a bar that was never moved still holds the value it was built with. The
  // rub steps bring it to 662.4.
  EXPECT_EQ(v->progress_bar->position().x, 962.4f) << "the steam needs no bar";
}

// With a banner of 21 pixels the icon ad shows at (675, 118) and its frame
// pulses 10 below it.
TEST_F(BackspaTest, IconFrameStandsTenBelowTheIconPoint) {
  // The shared state is static and outlives a scene, so it is cleared of what the fixture's own
  // scene left there. The reset must come before the device height is set, or it could wipe that
  // value again.
  SharedState::reset();
  // The answer and the height both have to be in place before createScene, because the banner
  // adjustment runs while the scene starts and would otherwise work with the old values.
  h.java().set_answer("bannerHeight", "50");
  SharedState::Device_Resosultion_Height = 1024;
  h.stage().replace_scene(Backspaview::createScene());
  h.advance_frames(1);
  // Until this line v still points to the scene that was replaced. It is fetched again after a
  // frame has let the stage make the switch, and the checks below read the new scene.
  v = h.screen_as<Backspaview>();
  // The frame is dereferenced from here on, so a scene that made none must end the test at this
  // point.
  ASSERT_NE(v->icon_frame, nullptr);
  EXPECT_EQ(harness::describe_picture(v->icon_frame), "Frame.png");
  // The frame's y is the icon's y less 10: 118 - 10 = 108.
  EXPECT_TRUE(near(v->icon_frame->position(), {675, 108}));
  // Far above the hint hand's 10, so the frame is drawn over the rest of the scene's checked
  // nodes.
  EXPECT_EQ(v->icon_frame->local_z(), 100);
  // The shared values hold the icon's own point and not the frame's, hence 118 here against 108
  // above.
  EXPECT_EQ(SharedState::StoreiconadX, 675);
  EXPECT_EQ(SharedState::StoreiconadY, 118);
}

}  // namespace
}  // namespace backspa_test
