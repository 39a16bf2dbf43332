// BathView's scene and start: what the initialisation builds, in which
// order, and the first second.
#include <gtest/gtest.h>

#include <algorithm>

#include "bath_fixture.h"

namespace bath_test {
namespace {

// One row per node where a slip in a picture, place, z or start state would
// change what the player sees or what a tool can hit.
TEST_F(BathTest, SceneHoldsItsNodesWithTheirPicturesPlacesAndStates) {
  // One expected start state. The place is compared within 0.01 and the scale on the x axis alone;
  // z, visibility, opacity and parent must match exactly.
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
  const Node* L = bv;
  // The clock's four parts hang on their own layer and their places are given inside it, so moving
  // the layer from x -1000 to 0 brings the whole clock in without touching these numbers.
  const Node* C = bv->clock_layer;
  // A parked tool keeps its height and stands 500 px left of its working place: the gel at 122.4 -
  // 500 = -377.6. A tool that slides out after use goes back by the same 500.
  const float P = -500;  // parked
  // Three ways of being unseen are kept apart here. Tray tools are visible but parked off the left
  // edge; in-hand pictures and bottles are hidden but already stand at their place; overlays,
  // drops on the skin and bubbles are visible at opacity 0, while the water and the falling drops
  // are visible at scale 0. A node given the wrong one of these would look the same at the start
  // and fail to appear in its step. The rows hold pointers into the current screen, so a restart()
  // inside this test would leave them stale.
  const Row rows[] = {
      {"background", bv->background, "bath_Bg.png", {384, 512}, 0, true, 255, 1, L},
      {"wall shower", bv->wall_shower, "Bath_Shower.png", {141.6f, 460.62f}, 0, true, 255, 1, L},
      {"hot tap", bv->hot_tap, "Hot_Tap.png", {109.2f, 508.394f}, 0, true, 255, 1, L},
      {"cold tap", bv->cold_tap, "Cold_Tap.png", {124.8f, 423.662f}, 0, true, 255, 1, L},
      {"tub back", bv->tub_back, "Bath_Back_Part.png", {384, 275}, 0, true, 255, 1, L},
      {"water", bv->bath_water, "Bath_Water.png", {384, 275}, 0, true, 255, 0, L},
      {"tap stream", bv->tap_stream, "shower_particle_finalnew.plist", {183.6f, 548.958f}, 0, false, 255, 1, L},
      {"tub bubble 0", bv->bath_bubbles[0], "Bubble.png", {118.8f, 308.282f}, 0, true, 0, 1, L},
      {"tub bubble 9", bv->bath_bubbles[9], "Bubble.png", {633.6f, 312.789f}, 0, true, 0, 1, L},
      {"body", bv->character_body, "Character_Bath_Body.png", {386.4f, 380.394f}, 0, true, 255, 1, L},
      {"gel drop 2", bv->gel_drops[2], "Bubble_Gel_Bottle_Drop.png", {639.6f, 343.437f}, 0, true, 255, 0, L},
      {"tub front", bv->tub_front, "Bath_Front_Part.png", {384, 275}, 0, true, 255, 1, L},
      {"open hair", bv->open_hair, "Character_Open_Hair.png", {364.8f, 582.31f}, 0, true, 255, 1, L},
      {"tied hair", bv->tied_hair, "Character_Hair.png", {381.6f, 666.141f}, 0, false, 255, 1, L},
      {"head towel", bv->head_towel, "Hair_Towel_Use.png", {381.6f, 685.972f}, 0, false, 255, 1, L},
      {"hair spot 0", bv->hair_spots[0], "CloseNormal.png", {354, 680.563f}, 0, false, 255, 1, L},
      {"hair spot 4", bv->hair_spots[4], "CloseNormal.png", {358.8f, 489.465f}, 0, false, 255, 1, L},
      {"body spot 1", bv->body_spots[1], "CloseNormal.png", {447.6f, 447.099f}, 0, false, 255, 1, L},
      {"body spot 4", bv->body_spots[4], "CloseNormal.png", {428.4f, 308.282f}, 0, false, 255, 1, L},
      {"shampoo drop 0", bv->shampoo_drops[0], "Bubble_Gel_Bottle_Drop.png", {386.4f, 671.549f}, 0, true, 255, 0, L},
      {"conditioner drop 1", bv->conditioner_drops[1], "Hair_Conditioners_Drops.png", {386.4f, 671.549f}, 0, true, 255, 0, L},
      {"oil drop 2", bv->oil_drops[2], "Hair_Oil_Drop.png", {386.4f, 671.549f}, 0, true, 255, 0, L},
      {"conditioner overlay", bv->conditioner_overlay, "Hair_Conditioners_Spread_On_Hair.png", {388.8f, 597.634f}, 0, true, 0, 1, L},
      {"soap overlay", bv->soap_overlay, "Soap_Bubble.png", {380.4f, 400.225f}, 0, true, 0, 1, L},
      {"sponge overlay", bv->sponge_overlay, "Bath_Sponge_Bubble.png", {380.4f, 400.225f}, 0, true, 0, 1, L},
      {"oil overlay", bv->oil_overlay, "Hair_Oil_On_Hairs.png", {388.8f, 597.634f}, 0, true, 0, 1, L},
      {"hair drop 3", bv->water_drops[3], "bath_Hair_Drop.png", {388.8f, 640}, 0, true, 0, 1, L},
      {"body drop 9", bv->body_drops[9], "bath_Body_Drop.png", {368.4f, 296.563f}, 0, true, 0, 1, L},
      {"hair bubble 14", bv->hair_bubbles[14], "Bubble.png", {367.2f, 491.268f}, 0, true, 0, 1, L},
      {"tray", bv->tool_tray, "bath_Plate.png", {126 + P, 50.479f}, 0, true, 255, 1, L},
      {"gel", bv->gel_button, "Bubble_Gel_Bottle_Button.png", {122.4f + P, 128}, 0, true, 255, 1, L},
      {"shower", bv->shower_button, "bath_Shower_Button.png", {116.4f + P, 72.113f}, 0, true, 255, 1, L},
      {"towel", bv->towel_button, "bath_Towel_Button.png", {128.4f + P, 52.282f}, 0, true, 255, 1, L},
      {"hair towel", bv->hair_towel_button, "Hair_Towel_Button.png", {121.2f + P, 64.901f}, 0, true, 255, 1, L},
      {"soap", bv->soap_button, "Soap_Button.png", {124.8f + P, 64}, 0, true, 255, 1, L},
      {"sponge", bv->sponge_button, "Bath_Sponge_Button.png", {123.6f + P, 83.831f}, 0, true, 255, 1, L},
      {"dryer", bv->dryer_button, "Hair_Dryer_Button.png", {132 + P, 92.845f}, 0, true, 255, 1, L},
      {"hair oil", bv->hair_oil_button, "Hair_Oil_Button.png", {123.6f + P, 124.394f}, 0, true, 255, 1, L},
      {"comb", bv->comb_button, "Comb_Button.png", {115.2f + P, 67.606f}, 0, true, 255, 1, L},
      {"shower spray", bv->shower_spray, "hand_spa_shower.plist", {116.4f + P, 72.113f}, 0, false, 255, 1, L},
      {"shampoo", bv->shampoo_button, "Hair_Shampoo_Bottle_Button.png", {126 + P, 137.014f}, 0, true, 255, 1, L},
      {"conditioner", bv->conditioner_button, "Hair_Conditioners_Button.png", {123.6f + P, 117.183f}, 0, true, 255, 1, L},
      {"gel bottle", bv->gel_bottle, "Bubble_Gel_Bottle_Use.png", {714, 317.296f}, 0, false, 255, 1, L},
      {"shower in hand", bv->shower_in_hand, "bath_Shower_Use.png", {116.4f, 72.113f}, 0, false, 255, 1, L},
      {"shampoo bottle", bv->shampoo_bottle, "Hair_Shampoo_Bottle_Use_01.png", {432, 610.254f}, 0, false, 255, 1, L},
      {"conditioner bottle", bv->conditioner_bottle, "Hair_Conditioners_Use.png", {444, 644.507f}, 0, false, 255, 1, L},
      {"towel in hand", bv->towel_in_hand, "Towel_Use.png", {128.4f, 52.282f}, 0, false, 255, 1, L},
      {"hair towel in hand", bv->hair_towel_in_hand, "Hair_Towel_Show.png", {121.2f, 64.901f}, 0, false, 255, 1, L},
      {"soap in hand", bv->soap_in_hand, "Soap_Use.png", {124.8f, 64}, 0, false, 255, 1, L},
      {"sponge in hand", bv->sponge_in_hand, "Bath_Sponge_Use.png", {123.6f, 83.831f}, 0, false, 255, 1, L},
      {"dryer in hand", bv->dryer_in_hand, "Hair_Dryer_Use.png", {132, 92.845f}, 0, false, 255, 1, L},
      {"dryer air", bv->dryer_air, "hairDryer.plist", {6, 125.296f}, 0, false, 255, 2, bv->dryer_in_hand},
      {"oil bottle", bv->oil_bottle, "Hair_Oil_Use.png", {466.8f, 647.211f}, 0, false, 255, 1, L},
      {"comb in hand", bv->comb_in_hand, "Comb_Use.png", {115.2f, 67.606f}, 0, false, 255, 1, L},
      {"rub hand", bv->rub_hand, "bath_Hand_Massage.png", {379.2f, 522.817f}, 0, false, 255, 1, L},
      {"hand probe", bv->hand_probe, "CloseNormal.png", {0, 0}, 0, false, 255, 1, L},
      {"bar frame", bv->bar_frame, "Progress_Bar_Down_Part.png", {1017.599f, 475.042f}, 0, true, 255, 1, L},
      {"clock face", bv->clock_face, "Clock_Body.png", {210.399f, 727.268f}, 4, true, 255, 1, C},
      {"clock big hand", bv->clock_hand_big, "Clock_Arrow_Big.png", {216.399f, 720.958f}, 4, true, 255, 1, C},
      {"clock small hand", bv->clock_hand_small, "Clock_Arrow_Small.png", {211.599f, 720.056f}, 4, true, 255, 1, C},
      {"clock centre", bv->clock_ring, "Clock_Body_Circal.png", {210.399f, 715.549f}, 4, true, 255, 1, C},
      {"hint hand", bv->hint_hand, "Hand.png", {248.789f, 230.4f}, 10, false, 255, 1, L},
      {"tool tip", bv->tool_tip, "CloseNormal.png", {523, 563}, 0, false, 255, 1.5f, L},
      {"home", bv->home_button, "Level_Screen_Button.png", {80, 940}, 3, true, 255, 1, L},
      {"more", bv->more_button, "More_Games_Button.png", {80, 820}, 3, true, 255, 1, L},
      {"next", bv->next_button, "Next_Button.png", {80, 700}, 3, false, 255, 1, L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // The lines below read through the pointer, so a node that was never built ends the test here,
    // with its label in the trace.
    ASSERT_NE(r.node, nullptr);
    // For the particle nodes the picture is the name of their plist, so one column serves both
    // kinds of node.
    EXPECT_EQ(harness::describe_picture(r.node), r.picture);
    // The table rounds its places, so an exact match would fail: the gel's working x is 122.399330
    // and its row says 122.4, a difference of 0.00067, well inside 0.01.
    EXPECT_NEAR(r.node->position().x, r.at.x, 0.01f);
    EXPECT_NEAR(r.node->position().y, r.at.y, 0.01f);
    EXPECT_EQ(r.node->local_z(), r.z);
    EXPECT_EQ(r.node->is_visible(), r.visible);
    EXPECT_EQ(r.node->opacity(), r.opacity);
    EXPECT_FLOAT_EQ(r.node->scale_x(), r.scale);
    // The parent is compared by address. It tells a node on the screen itself from one that moves
    // with another, as the dryer's air does with the dryer in the hand.
    EXPECT_EQ(r.node->parent(), r.parent);
  }
  // The dryer's air is the one row here with unequal scales, 2 across and 1.5 up. The table holds
  // only the x scale, so the other is checked apart.
  EXPECT_FLOAT_EQ(bv->dryer_air->scale_y(), 1.5f);
  for (auto* ps : {bv->tap_stream, bv->shower_spray, bv->dryer_air}) EXPECT_EQ(ps->duration(), -1);
  // The layer is found at this same x again when the rinse begins, after the clock wait.
  EXPECT_TRUE(near(bv->clock_layer->position(), {-1000, 0}));
  // An anchor says which point of the picture stands on the node's position. The position checks
  // above would pass with a wrong anchor while the picture was drawn beside its place, so the
  // clock's moving parts and its centre are checked here too.
  EXPECT_TRUE(near(bv->clock_hand_big->anchor(), {1, 0}));
  EXPECT_TRUE(near(bv->clock_hand_small->anchor(), {0, 0}));
  EXPECT_TRUE(near(bv->clock_ring->anchor(), {0.5f, 0.1f}));
  // The size is asserted before elements 0 and 5 are read. The hair's five spots fill places 0 to
  // 4, so the body's first one is at 5; the list shares the same sprites and holds no copies.
  ASSERT_EQ(bv->rub_spots.size(), 10u);
  EXPECT_EQ(bv->rub_spots[0], bv->hair_spots[0]);
  EXPECT_EQ(bv->rub_spots[5], bv->body_spots[0]);

  // Drawing order: the gel falls behind the tub's front; the hair and the
  // overlays lie under the tools, every in-hand picture over every button;
  // the frame's nodes come last.
  const auto& kids = bv->children();
  // Only direct children can be found, which is why the dryer's air and the clock's parts are not
  // in the list below. A node that is not a child gets the index kids.size(), past all real ones.
  auto index = [&](const Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  // Nodes of equal z are drawn in child order, so this order decides what covers what. Groups such
  // as drops and bubbles are mostly represented by their first member. A new node belongs here if
  // it must lie over or under a neighbour.
  const Node* order[] = {bv->background, bv->hot_tap, bv->cold_tap, bv->tub_back, bv->bath_water,
                         bv->tap_stream, bv->bath_bubbles[0], bv->character_body, bv->gel_drops[0],
                         bv->tub_front, bv->open_hair, bv->tied_hair, bv->head_towel,
                         bv->hair_spots[0], bv->body_spots[0], bv->shampoo_drops[0],
                         bv->conditioner_drops[0], bv->oil_drops[0], bv->conditioner_overlay,
                         bv->soap_overlay, bv->sponge_overlay, bv->oil_overlay, bv->water_drops[0],
                         bv->body_drops[0], bv->hair_bubbles[0], bv->tool_tray, bv->gel_button,
                         bv->shower_button, bv->towel_button, bv->comb_button, bv->shower_spray,
                         bv->shampoo_button, bv->conditioner_button, bv->gel_bottle,
                         bv->shower_in_hand, bv->shampoo_bottle, bv->conditioner_bottle,
                         bv->towel_in_hand, bv->dryer_in_hand, bv->oil_bottle, bv->comb_in_hand,
                         bv->rub_hand, bv->hand_probe, bv->bar_frame, bv->clock_layer,
                         bv->tool_tip};  // the hint hand sorts later: z 10
  // Comparing neighbours is enough, because the order carries over from pair to pair. The number
  // printed on failure is that of the later node: 1 means the background and the hot tap.
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(index(order[i - 1]), index(order[i])) << i;
}

// Catches a wrong preload list, a missing banner switch, and a first step
// that starts early or never.
TEST_F(BathTest, StartsWithPreloadsBannersAndTheColdTapAfterOneSecond) {
  // The calls are read from the recorder before anything clears it, so they include those made
  // while the screen was being built.
  std::vector<std::string> pre;  // every call, so the repeated one counts twice
  for (const auto& c : h.audio().calls())
    if (c.method == "preload_effect") pre.push_back(c.file);
  // This counts calls and not files: with tapwater.mp3 loaded twice, the 29 calls cover at most 28
  // different files.
  EXPECT_EQ(pre.size(), 29u);
  EXPECT_EQ(std::count(pre.begin(), pre.end(), "tapwater.mp3"), 2);
  EXPECT_EQ(std::count(pre.begin(), pre.end(), "great.mp3"), 0);
  // The home button does play this sound, yet the expected list leaves it out; adding a preload
  // for it would break this line and the count of 29.
  EXPECT_EQ(std::count(pre.begin(), pre.end(), "button_touch.mp3"), 0);
  EXPECT_EQ(pre.front(), "tool_back_to_place.mp3");
  EXPECT_EQ(pre.back(), "Excellent.mp3");
  const auto methods = h.java().methods_called();
  const auto hide = std::find(methods.begin(), methods.end(), "rectangleBannerHide");
  const auto top = std::find(methods.begin(), methods.end(), "bannerAdTop");
  // Both calls must be found before their order means anything: a missing one would give the end
  // position and could still pass or fail the comparison by chance.
  ASSERT_NE(hide, methods.end());
  ASSERT_NE(top, methods.end());
  // find gives the first call of each name, so it is the first hide that must come before the
  // first show at the top.
  EXPECT_LT(hide - methods.begin(), top - methods.begin());

  // The first second: only the navigation answers, the cold tap cannot turn.
  h.advance(0.5);
  h.tap(Harness::center_of(bv->cold_tap));
  // A tap that was taken would go to OPACITY_HELD at once, so OPACITY_FREE shows that the touch
  // was ignored and the tap can still be used later.
  EXPECT_EQ(bv->cold_tap->opacity(), OPACITY_FREE);
  EXPECT_FALSE(played("button_tap.mp3"));
  // The advances add up to one second: 0.5, then 0.5 less two slacks, then the two slacks. The
  // checks in between therefore stand just short of the moment when the step begins.
  h.advance(0.5 - 2 * kFrameSlack);
  EXPECT_EQ(bv->step_no, 0);
  EXPECT_FALSE(bv->hint_hand->is_visible());
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(bv->step_no, BathView::kColdTap);
  EXPECT_TRUE(bv->hint_hand->is_visible());
  EXPECT_FLOAT_EQ(bv->hint_hand->rotation(), -150);
  // A tap needs no tool from the tray, so the tray is still parked at 126 - 500 = -374 when the
  // first step starts.
  EXPECT_TRUE(near(bv->tool_tray->position(), {126 - 500, 50.478874f})) << "nothing slides in";
  EXPECT_FLOAT_EQ(bv->bar_frame->position().x, 1017.598999f) << "the bar stays parked";
}

// Tap hints stand 50 px above their design point but the towel tap (7);
// drags set their own rotation.
TEST_F(BathTest, HintGesturesStartWhereTheTableSays) {
  struct Row {
    int n;
    Vec2 start;
    float rotation;
  };
  // The 50 px can be read from the first row: 470.957825 - 50 = 420.957825, close to the cold
  // tap's centre at 423.662. Row 7 carries no such lift. The three drags, 3, 4 and 6, start low at
  // the tray with rotation 0.
  const Row rows[] = {
      {1, {129.599335f, 470.957825f}, -150}, {2, {111.599319f, 555.690155f}, -150},
      {3, {134.399338f, 115.380287f}, 0},    {4, {147.599304f, 75.718323f}, 0},
      {5, {388.799194f, 472.338074f}, -150}, {6, {135.599335f, 65.802818f}, 0},
      {7, {387.599182f, 657.126770f}, -150},
  };
  // The cold tap's own hint starts at 1 s. Waiting until 1.1 s lets it come first, so it cannot
  // cut into the gestures started by hand below.
  h.advance(1.1);
  for (const Row& r : rows) {
    SCOPED_TRACE("hint " + std::to_string(r.n));
    // The hand is switched off between rows so that each gesture starts from rest and not on top
    // of the one before.
    bv->handaction(spa::kHintOff);
    bv->handaction(r.n);
    // No time passes between the call and this check, so the exact start is seen. Once the hand is
    // moving, other tests have to allow 10 px.
    EXPECT_TRUE(near(bv->hint_hand->position(), r.start));
    EXPECT_FLOAT_EQ(bv->hint_hand->rotation(), r.rotation);
    EXPECT_TRUE(bv->hint_hand->is_visible());
  }
  bv->handaction(spa::kHintOff);
  bv->handaction(4);
  h.advance(2 - kFrameSlack);
  // From its start at y 75.718 the hand must have climbed more than 509 px by now; the open hair
  // has its centre at 582.31.
  EXPECT_GT(bv->hint_hand->position().y, 585) << "the drag reaches the hair";
}

// Under a banner high enough for the icon ad, the frame pulses at the icon
// point less 10 and the point is kept for the exit pop-up's No.
TEST_F(BathTest, IconAdFrameStandsAtTheBathsIconPoint) {
  // The answer has to be in place before restart(), because the frame is looked for on the screen
  // that restart() builds.
  h.java().set_answer("bannerHeight", "50");
  restart();
  ASSERT_NE(bv->ad_frame, nullptr);
  // Only the height is lowered: 925 - 10 = 915, while x stays 675. The stored point below keeps
  // the full 925.
  EXPECT_TRUE(near(bv->ad_frame->position(), {675, 915}));
  EXPECT_EQ(bv->ad_frame->local_z(), 100);
  EXPECT_EQ(bv->ad_frame->picture(), "Frame.png");
  // These values are static and do not belong to the screen, so they can be read without a pointer
  // to it.
  EXPECT_FLOAT_EQ(SharedState::StoreiconadX, 675);
  EXPECT_FLOAT_EQ(SharedState::StoreiconadY, 925);
}

}  // namespace
}  // namespace bath_test
