// BackTreatment's scene, pick-ups, follow-ups and the touch-ended table.
#include <gtest/gtest.h>

#include <optional>

#include "engine/random.h"
#include "tests/backtreatment/backtreatment_fixture.h"

namespace spa_test {
namespace {

using SpritePtr = Sprite* BackTreatment::*;
using IntPtr = int BackTreatment::*;
using B = BackTreatment;

// Default for a row's hidden column below: an empty list makes both loops over it run zero times,
// so a tool without markers or a particle needs no special case.
std::vector<Node*> no_nodes(BackTreatment*) { return {}; }

// One row per node where a slip in a picture name, place, z or start state
// would change what the player sees or what a tool can hit.
TEST_F(BackTreatmentTest, SceneHoldsItsNodesWithTheirPicturesPlacesAndStates) {
  // One expected state, compared field by field with the live node. The parent is checked by
  // identity, so a node with the right picture and place under the wrong layer still fails.
  struct Row {
    const char* label;
    const Node* node;
    const char* picture;
    Vec2 at;
    int z;
    bool visible;
    int opacity;
    const Node* parent;
  };
  // Short names for the two parents most rows use: the screen itself and the zoomed view.
  const Node* L = bt;
  const Node* Z = bt->zoom_layer;
  // Added to a tool's x to give its waiting place left of the screen: the towel button's
  // 117.599304 becomes -382.400696. The pick-up test reads a negative x as parked and adds the 500
  // back.
  const float P = -500;  // parked
  // Arrays are sampled rather than listed in full, such as rub spots 0, 2 and 4. There are two
  // ways to be unseen, and the rows keep them apart: the lemon mask is visible at opacity 0, while
  // a marker has opacity 255 with its visible flag off. Swapping one for the other fails here even
  // though the screen would look the same.
  const Row rows[] = {
      {"background", bt->background, "backspaBg.png", {384, 512}, 0, true, 255, L},
      {"girl", bt->girl, "Girl_Body_Animation_01.png", {384, 512}, 0, true, 255, L},
      {"eye_blink", bt->eye_blink, "Eye_Blink_Animation_01.png", {421.199188f, 778.816772f}, 0, false, 255, L},
      {"blanket", bt->blanket, "Blanket.png", {385.199188f, 110.873444f}, 0, true, 255, L},
      {"rub spot 0", bt->rub_spots[0], "CloseNormal.png", {310.799225f, 289.352234f}, 0, false, 255, L},
      {"rub spot 2", bt->rub_spots[2], "CloseNormal.png", {356.39917f, 418.253601f}, 0, false, 255, L},
      {"rub spot 4", bt->rub_spots[4], "CloseNormal.png", {409.199188f, 526.422607f}, 0, false, 255, L},
      {"laser dirt 0", bt->laser_dirt[0], "Laser_Dirt_01.png", {465.599121f, 557.070435f}, 0, true, 255, L},
      {"laser dirt 3", bt->laser_dirt[3], "Laser_Dirt_04.png", {237.599258f, 566.985901f}, 0, true, 255, L},
      {"laser marker 2", bt->laser_markers[2], "dorv_circle.png", {291.599243f, 341.633881f}, 0, false, 255, L},
      {"scratch 1", bt->scratches[1], "Scratch_02.png", {407.999146f, 593.12677f}, 0, true, 255, L},
      {"cream marker 0", bt->cream_markers[0], "dorv_circle.png", {458.399139f, 494.87323f}, 0, false, 255, L},
      {"cream patch 0", bt->cream_patches[0], "White_Cream_Apply_01.png", {452.399109f, 491.267578f}, 0, true, 0, L},
      {"cream patch 1", bt->cream_patches[1], "White_Cream_Apply_02.png", {419.999146f, 595.830933f}, 0, true, 0, L},
      {"hair 2", bt->back_hairs[2], "Back_Hair_03.png", {299.999207f, 512.901428f}, 0, true, 255, L},
      {"drop 4", bt->body_drops[4], "Body_Drop.png", {320.3992f, 594.028137f}, 0, true, 0, L},
      {"cream dirt", bt->cream_dirt, "Cream_Dirt.png", {358.799225f, 286.64801f}, 0, true, 255, L},
      {"makeup dirt", bt->makeup_dirt, "Make_Up_Dirt.png", {350.39917f, 429.971863f}, 0, true, 255, L},
      {"lemon mask", bt->lemon_mask, "Lemon_Mask_On_Back_Side_Body.png", {355, 407.436707f}, 0, true, 0, L},
      {"final mask", bt->final_cream_mask, "Final_Cream_Mask_On_Body.png", {355, 407.436707f}, 0, true, 0, L},
      {"clock face", bt->clock_face, "Clock_Body.png", {110.39933f, 427.267639f}, 4, true, 255, bt->clock_layer},
      {"clock ring", bt->clock_ring, "Clock_Body_Circal.png", {110.39933f, 415.549377f}, 4, true, 255, bt->clock_layer},
      {"zoom backdrop", bt->zoom_backdrop, "Transparent_Bg.png", {384, 512}, 0, true, 255, Z},
      {"magnifier frame", bt->magnifier_frame, "Magnify_Use.png", {436.799133f, 389.408508f}, 0, true, 255, Z},
      {"spray mist", bt->zoom_spray_mist, "Zoom_Liquid_Spray_Effect_On_Body.png", {356.39917f, 541.74646f}, 0, true, 0, Z},
      {"zoom spot 3", bt->zoom_spots[3], "CloseNormal.png", {257.999268f, 359.662079f}, 0, false, 255, Z},
      {"zoom scratch 0", bt->zoom_scratches[0], "Scratch_01.png", {458.399139f, 544.87323f}, 0, true, 255, Z},
      {"zoom hair 1", bt->zoom_hairs[1], "Back_Hair_02.png", {429.599121f, 351.971893f}, 0, true, 255, Z},
      {"zoom makeup", bt->zoom_makeup_dirt, "Make_Up_Dirt.png", {350.39917f, 479.971863f}, 0, true, 255, Z},
      {"pimple 1", bt->zoom_pimples[1], "Pimple_01.png", {227.999237f, 692.281616f}, 0, true, 255, Z},
      {"pimple 3", bt->zoom_pimples[3], "Pimple_01.png", {521.999084f, 423.662048f}, 0, true, 255, Z},
      {"big pimple 1", bt->zoom_big_pimples[1], "Big_Pimple.png", {364.799194f, 728.337952f}, 0, true, 255, Z},
      {"band-aid 2", bt->zoom_band_aids[2], "Band_Aid_Button.png", {249.599274f, 417.352173f}, 0, false, 255, Z},
      {"cotton marker 0", bt->cotton_markers[0], "dorv_circle.png", {500.399109f, 699.492859f}, 0, false, 255, Z},
      {"tray", bt->tool_tray, "Plate.png", {115.199341f + P, 259.605804f}, 0, true, 255, L},
      {"lemon bowl", bt->lemon_bowl, "Lemon_Mask_Button.png", {113.999329f + P, 315.493073f}, 0, true, 255, L},
      {"final jar", bt->final_cream_jar, "Final_Cream_Button.png", {110.39933f + P, 299.2677f}, 0, true, 255, L},
      {"lemon brush", bt->lemon_brush_button, "lemon_Brush_Button.png", {83.999344f + P, 544.450745f}, 0, true, 255, L},
      {"final brush", bt->final_brush_button, "fincrem_Brush_Button.png", {83.999344f + P, 544.450745f}, 0, true, 255, L},
      {"towel", bt->towel_button, "bath_Towel_Button.png", {117.599304f + P, 265.915619f}, 0, true, 255, L},
      {"magnifier", bt->magnifier_button, "Magnify_Button.png", {104.399345f + P, 273.126923f}, 0, true, 255, L},
      {"spray", bt->spray_button, "Liquid_Spray_Button.png", {111.599312f + P, 357.859222f}, 0, true, 255, L},
      {"pimple remover", bt->pimple_remover_button, "Pimple_Remover_Button.png", {115.199341f + P, 269.521271f}, 0, true, 255, L},
      {"cotton", bt->cotton_button, "Cotton_Button.png", {106.799332f + P, 288.450806f}, 0, true, 255, L},
      {"band-aid", bt->band_aid_button, "Band_Aid_Button.png", {113.999329f + P, 265.014252f}, 0, true, 255, L},
      {"big remover", bt->big_pimple_remover_button, "Big_Pimple_Remover_Button.png", {110.39933f + P, 277.633942f}, 0, true, 255, L},
      {"white cream", bt->white_cream_button, "White_Cream_Button.png", {118.799332f + P, 277.633942f}, 0, true, 255, L},
      {"razor", bt->razor_button, "Razor_Button.png", {130.799332f + P, 271.324036f}, 0, true, 255, L},
      {"shower", bt->shower_button, "Shower_Button.png", {100.799347f + P, 283.042358f}, 0, true, 255, L},
      {"laser use", bt->laser_use, "Laser_Machine_Use.png", {2000, 410.14093f}, 0, false, 255, L},
      {"laser light", bt->laser_light, "Laser_Machine_Light.png", {-35, 106.366425f}, 0, false, 255, bt->laser_use},
      {"lemon brush use", bt->lemon_brush_use, "lemon_Brush_Use.png", {151.19928f, 433.577515f}, 0, false, 255, L},
      {"final brush use", bt->final_brush_use, "fincrem_Brush_Use.png", {176.399292f, 401.126831f}, 0, false, 255, L},
      {"towel use", bt->towel_use, "Towel_Use.png", {117.599304f, 265.915619f}, 0, false, 255, L},
      {"spray use", bt->spray_use, "Liquid_Spray_Use_02.png", {111.599312f, 357.859222f}, 0, false, 255, L},
      {"band-aid use", bt->band_aid_use, "Band_Aid_Button.png", {113.999329f, 265.014252f}, 0, false, 255, L},
      {"white cream use", bt->white_cream_use, "White_Cream_Use.png", {110.39933f, 277.633942f}, 0, false, 255, L},
      {"razor use", bt->razor_use, "Razor_Use.png", {130.799332f + P, 271.324036f}, 0, false, 255, L},
      {"shower use", bt->shower_use, "Shower_Use.png", {200, 500}, 0, false, 255, L},
      {"spray particle", bt->spray_particle, "spraynew.plist", {29.99938f, 177.577637f}, 100, false, 255, bt->spray_use},
      {"razor particle", bt->razor_particle, "hairCombingOrange.plist", {385, 345}, 100, false, 255, L},
      {"bar frame", bt->bar_frame, "Progress_Bar_Down_Part.png", {1017.598999f, 475.042267f}, 0, true, 255, L},
      {"bar", bt->bar, "Progress_Bar_Up_Part.png", {3.59939f, 0.000264f}, 2, true, 255, bt->bar_frame},
      {"hint hand", bt->hint_hand, "Hand.png", {248.788635f, 230.400208f}, 10, false, 255, L},
      {"tool tip", bt->tool_tip, "CloseNormal.png", {523, 563}, 0, false, 255, L},
      {"home", bt->home_button, "Level_Screen_Button.png", {80, 940}, 3, true, 255, L},
      {"more", bt->more_button, "More_Games_Button.png", {80, 820}, 3, true, 255, L},
      {"next", bt->next_button, "Next_Button.png", {80, 700}, 3, false, 255, L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // ASSERT, because the lines below dereference the node. A null ends the whole test here, not
    // just this row.
    ASSERT_NE(r.node, nullptr);
    EXPECT_EQ(harness::describe_picture(r.node), r.picture);
    // Places are floats, and the parked ones come from an addition with P, so they are compared
    // through near() rather than with ==. The message prints the actual place, because the
    // comparison itself yields just true or false.
    EXPECT_TRUE(near(r.node->position(), r.at))
        << "at (" << r.node->position().x << ", " << r.node->position().y << ")";
    EXPECT_EQ(r.node->local_z(), r.z);
    // This is the node's own flag. Nodes in the zoomed view can read true here although the view's
    // scale is 0 at the start.
    EXPECT_EQ(r.node->is_visible(), r.visible);
    EXPECT_EQ(r.node->opacity(), r.opacity);
    EXPECT_EQ(r.node->parent(), r.parent);
  }
  // From here on come properties that just a few nodes need checked, so they have no column in the
  // table.
  EXPECT_FLOAT_EQ(bt->tool_tip->scale(), 1.5f);
  EXPECT_EQ(bt->zoom_layer->scale(), 0) << "the view starts closed";
  // The layer carries the offset that keeps the clock away. The face and ring rows above hold
  // their places inside the layer, so those stay valid while the layer itself stands at x -1000.
  EXPECT_TRUE(near(bt->clock_layer->position(), {-1000, 0}));
  EXPECT_TRUE(near(bt->clock_hand_big->anchor(), {1, 0}));
  EXPECT_TRUE(near(bt->clock_ring->anchor(), {0.5f, 0.1f}));
  EXPECT_TRUE(near(bt->bar->anchor(), {0.1f, 0}));
  EXPECT_TRUE(near(bt->bar->midpoint(), {1, 0}));
  EXPECT_TRUE(near(bt->bar->bar_change_rate(), {0, 1}));
  EXPECT_EQ(bt->spray_particle->duration(), -1);

  // Build order at z 0: body, clock, view, tools, bar.
  const auto& kids = bt->children();
  // Gives a node's place in the child list. A node that is not a child of the screen gets
  // kids.size(), which then fails against the entry that follows it in the order.
  auto index = [&](const Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  // One or more nodes stand for each group, listed from first built to last. Adding a group to the
  // scene in a new place calls for an entry here; moving nodes within a group mostly does not.
  const Node* order[] = {bt->background, bt->girl, bt->blanket, bt->rub_spots[0], bt->laser_dirt[0],
                         bt->final_cream_mask, bt->clock_layer, bt->zoom_layer, bt->tool_tray,
                         bt->razor_button, bt->laser_use, bt->shower_use, bt->bar_frame, bt->tool_tip};
  // Comparing neighbours is enough to order the whole list: 14 entries take 13 comparisons. The
  // printed i is the later node of the failing pair, so i = 7 means the zoom layer does not come
  // after the clock layer.
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(index(order[i - 1]), index(order[i])) << i;
}

// The nodes under `root` whose own visibility is off.
void collect_hidden(const Node* root, std::vector<const Node*>& hidden) {
  // The root itself is not tested, and the walk goes on below hidden nodes too. A hidden child of
  // a hidden parent is therefore listed in its own right, as with the laser light under the laser
  // in hand.
  for (const Node* child : root->children()) {
    if (!child->is_visible()) hidden.push_back(child);
    collect_hidden(child, hidden);
  }
}

// Each pick-up: the sound, 254, the pictures it brings into sight (the
// in-hand sprite, the markers, particles) and the paused loop.
TEST_F(BackTreatmentTest, EachPickUpTakesItsToolAsTheStepTableSays) {
  using Pictures = std::vector<std::string>;
  // The marker kinds share this one picture, so the number of times it stands in a row is the
  // number of markers that must appear: four for the laser, two for the big-pimple remover.
  const std::string marker = "dorv_circle.png";
  // What one pick-up must do. loop and loop_id are given together or left out together, because
  // loop_id is followed whenever loop is set. The defaults fit a tool that is swapped for an
  // in-hand sprite, makes no loop and is used outside the zoomed view.
  struct Row {
    int step;
    SpritePtr tool;
    // False where the touched sprite stays in sight: the dipping brushes, the magnifier, and the
    // band-aid, whose tray button remains while a copy is carried.
    bool hides_tool = true;
    // Compared as a bag: order is ignored but repeats count, so three markers instead of four
    // fail.
    Pictures shown{};  // what the pick-up shows
    const char* loop = nullptr;
    IntPtr loop_id = nullptr;
    bool in_view = false;
  };
  // A row with no shown list still makes a claim: nothing hidden may become visible. The towel has
  // three rows because three different steps hand it out. The band-aid row names the button's own
  // picture, since the carried sprite uses the same file.
  const Row rows[] = {
      {.step = B::kLaser,
       .tool = &B::laser_button,
       .shown = {"Laser_Machine_Use.png", marker, marker, marker, marker},
       .loop = "laser2.mp3",
       .loop_id = &B::laser_sound_id},
      {.step = B::kLemonDip, .tool = &B::lemon_brush_button, .hides_tool = false},
      {.step = B::kLemonRub,
       .tool = &B::lemon_brush_use,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &B::brush_sound_id},
      {.step = B::kTowelLemon,
       .tool = &B::towel_button,
       .shown = {"Towel_Use.png"},
       .loop = "towel.mp3",
       .loop_id = &B::towel_sound_id},
      {.step = B::kMagnifier, .tool = &B::magnifier_button, .hides_tool = false},
      {.step = B::kSpray,
       .tool = &B::spray_button,
       .shown = {"Liquid_Spray_Use_02.png"},
       .loop = "spray.mp3",
       .loop_id = &B::spray_sound_id,
       .in_view = true},
      {.step = B::kPimpleRemover,
       .tool = &B::pimple_remover_button,
       .shown = {"Pimple_Remover_Use.png", marker, marker, marker, marker},
       .in_view = true},
      {.step = B::kCotton,
       .tool = &B::cotton_button,
       .shown = {"Cotton_Use.png", marker, marker, marker, marker},
       .loop = "cotton.mp3",
       .loop_id = &B::cotton_sound_id,
       .in_view = true},
      {.step = B::kBandAid,
       .tool = &B::band_aid_button,
       .hides_tool = false,
       .shown = {"Band_Aid_Button.png", marker, marker, marker, marker},
       .in_view = true},
      {.step = B::kBigPimpleRemover,
       .tool = &B::big_pimple_remover_button,
       .shown = {"Big_Pimple_Remover_Use.png", marker, marker},
       .loop = "laser2.mp3",
       .loop_id = &B::laser_sound_id,
       .in_view = true},
      {.step = B::kWhiteCream,
       .tool = &B::white_cream_button,
       .shown = {"White_Cream_Use.png", marker, marker},
       .loop = "cream.mp3",
       .loop_id = &B::cream_sound_id},
      {.step = B::kRazor,
       .tool = &B::razor_button,
       .shown = {"Razor_Use.png"},
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &B::brush_sound_id},
      {.step = B::kTowelHair,
       .tool = &B::towel_button,
       .shown = {"Towel_Use.png"},
       .loop = "towel.mp3",
       .loop_id = &B::towel_sound_id},
      {.step = B::kShower,
       .tool = &B::shower_button,
       .shown = {"Shower_Use.png", "hand_spa_shower.plist"},
       .loop = "spa_shower.mp3",
       .loop_id = &B::shower_sound_id},
      {.step = B::kTowelDrops,
       .tool = &B::towel_button,
       .shown = {"Towel_Use.png"},
       .loop = "towel.mp3",
       .loop_id = &B::towel_sound_id},
      {.step = B::kFinalDip, .tool = &B::final_brush_button, .hides_tool = false},
      {.step = B::kFinalRub,
       .tool = &B::final_brush_use,
       .hides_tool = false,
       .loop = "brush_brushing_hair.mp3",
       .loop_id = &B::brush_sound_id},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    // Each row needs a fresh scene: opacities, visibility and the single button sound expected
    // below would otherwise carry over from the row before.
    restart();
    // Read after restart(), so that the pointer belongs to the scene this row runs on.
    Sprite* tool = bt->*r.tool;
    // Decided before the step is entered, from the starting place. The towel button at x -382.4
    // counts as parked and is brought to 117.6; the lemon brush in use starts at 151.2 and is left
    // where it is.
    const bool parked = tool->position().x < 0;
    enter(r.step, {});
    if (parked) tool->set_position(tool->position() + Vec2{500, 0});
    if (r.step == B::kLemonRub || r.step == B::kFinalRub)
      tool->set_visible(true);  // dipped, waiting in the bowl or jar
    if (r.in_view) open_view();
    // The snapshot is taken after all the setup and right before the touch. Whatever entering the
    // step or opening the view made visible is thus not credited to the pick-up.
    std::vector<const Node*> hidden;
    collect_hidden(bt, hidden);
    down_on(tool);
    EXPECT_EQ(count_played("button.mp3"), 1);
    // The held opacity doubles as the tool's state: the touch-ended test below sets this same
    // value to mark a tool as in the hand.
    EXPECT_EQ(tool->opacity(), OPACITY_HELD);
    EXPECT_EQ(tool->is_visible(), !r.hides_tool);
    EXPECT_FALSE(bt->hint_hand->is_visible());
    Pictures shown;
    // Going through the snapshot again finds the nodes that turned visible. Something that stays
    // hidden is not reported, which is why the laser row does not name the laser light. A node
    // made during the touch would not be in the snapshot and so would not be seen here.
    for (const Node* n : hidden) {
      if (n->is_visible()) shown.push_back(harness::describe_picture(n));
    }
    Pictures expected = r.shown;
    // Both lists are sorted because the order of the scene tree says nothing about the pick-up.
    // Repeated marker names remain, so their number is still compared.
    std::ranges::sort(shown);
    std::ranges::sort(expected);
    EXPECT_EQ(shown, expected);
    // The loop is started at pick-up but held paused, and its id is kept in the tool's member.
    // Later code needs that id to stop the sound, so the member must match the id recorded for the
    // file.
    if (r.loop) {
      const int id = bt->*r.loop_id;
      EXPECT_EQ(id, last_id(r.loop));
      // ASSERT, since the next line dereferences the effect.
      ASSERT_NE(h.audio().effect(id), nullptr);
      EXPECT_TRUE(h.audio().effect(id)->loop);
      EXPECT_EQ(state_of(id), RecordingAudio::State::paused);
    } else {
      // Without a loop in the row, no sound of any name may have been started looping. Looking at
      // the recorded calls catches a loop whose id was not stored as well.
      for (const auto& c : h.audio().calls()) { EXPECT_FALSE(c.loop) << c.file << " loops"; }
    }
    // The carried band-aid must start exactly on the tray button, after that button has been
    // shifted into place, so that it seems to be lifted off it.
    if (r.step == B::kBandAid) {
      EXPECT_TRUE(near(bt->band_aid_use->position(), tool->position()));
    }
    // A second touch on a held tool takes nothing more.
    up();
  }
}

// The counted tools' follow-ups, by setting the state and calling them.
struct FollowRow {
  // The number passed to handaction() to run this tool's follow-up.
  int n;
  // Targets done so far. Below the limit the short path runs. At the limit the done path runs and
  // raises the count to limit + 1, so that a repeated call matches neither the limit nor a fresh
  // target.
  IntPtr count;
  int limit;
  SpritePtr button;
  SpritePtr in_hand;  // null: nothing flies back
  IntPtr loop;        // null: no loop
  // Used as a yes or no by the short-path test: 0 demands that the hint hand stays hidden, any
  // other value that it shows.
  int short_hint;     // 0: none
  // Seconds from the follow-up until the tool can be taken again.
  double short_after;
  // The step at which the tool can be picked up. ready + 1 is the busy step in which it is
  // working, and the tests below expect that value until a follow-up is through.
  int ready;
  // Seconds from the follow-up until the finished tool starts to leave, and how long its way out
  // takes.
  double leave_at, leave_seconds;
  SpritePtr arriving;  // null: none
  // Seconds from the follow-up until the next tool starts to come in. The test allows 0.5 s for
  // the trip.
  double arrive_at;
  int done_hint;
  // When the next step begins, again counted from the follow-up call.
  double done_next_at;
  int done_next;
};

// The times in a row fit together. The laser leaves from 2 to 3 s, the lemon bowl comes in from
// 3.5 to 4 s, and the next step starts at 4. With no arriving tool the next step starts as the old
// one is out: 2 + 1 = 3. Keep the order of the rows, because the band-aid marker test takes the
// big-pimple row by its index, 4.
const FollowRow kFollowRows[] = {
    {.n = B::kLaserSpot,
     .count = &B::laser_count,
     .limit = 4,
     .button = &B::laser_button,
     .in_hand = &B::laser_use,
     .loop = &B::laser_sound_id,
     .short_hint = 0,
     .short_after = 1,
     .ready = B::kLaser,
     .leave_at = 2,
     .leave_seconds = 1,
     .arriving = &B::lemon_bowl,
     .arrive_at = 3.5,
     .done_hint = B::kBrushIntoBowl,
     .done_next_at = 4,
     .done_next = B::kLemonDip},
    {.n = B::kPimpleOut,
     .count = &B::pimple_count,
     .limit = 4,
     .button = &B::pimple_remover_button,
     .in_hand = &B::pimple_remover_use,
     .loop = nullptr,
     .short_hint = 0,
     .short_after = 1,
     .ready = B::kPimpleRemover,
     .leave_at = 2,
     .leave_seconds = 1,
     .arriving = &B::cotton_button,
     .arrive_at = 3.5,
     .done_hint = B::kTapTrayButton,
     .done_next_at = 4,
     .done_next = B::kCotton},
    {.n = B::kCottonDabbed,
     .count = &B::cotton_count,
     .limit = 4,
     .button = &B::cotton_button,
     .in_hand = &B::cotton_use,
     .loop = &B::cotton_sound_id,
     .short_hint = B::kTapTrayButton,
     .short_after = 1,
     .ready = B::kCotton,
     .leave_at = 2,
     .leave_seconds = 1,
     .arriving = &B::band_aid_button,
     .arrive_at = 3.5,
     .done_hint = B::kTapTrayButton,
     .done_next_at = 4,
     .done_next = B::kBandAid},
    {.n = B::kBandAidOn,
     .count = &B::band_aid_count,
     .limit = 4,
     .button = &B::band_aid_button,
     .in_hand = nullptr,
     .loop = nullptr,
     .short_hint = B::kTapTrayButton,
     .short_after = 0.3,
     .ready = B::kBandAid,
     .leave_at = 0.5,
     .leave_seconds = 0.5,
     .arriving = &B::big_pimple_remover_button,
     .arrive_at = 1.5,
     .done_hint = B::kTapTrayButton,
     .done_next_at = 2,
     .done_next = B::kBigPimpleRemover},
    {.n = B::kBigPimpleOut,
     .count = &B::big_pimple_count,
     .limit = 2,
     .button = &B::big_pimple_remover_button,
     .in_hand = &B::big_pimple_remover_use,
     .loop = &B::laser_sound_id,
     .short_hint = B::kTapTrayButton,
     .short_after = 1,
     .ready = B::kBigPimpleRemover,
     .leave_at = 2,
     .leave_seconds = 1,
     .arriving = nullptr,
     .arrive_at = 0,
     .done_hint = B::kTapFirstBandAid,
     .done_next_at = 3,
     .done_next = B::kBandAidsOff},
    {.n = B::kWhiteCreamOn,
     .count = &B::white_cream_count,
     .limit = 2,
     .button = &B::white_cream_button,
     .in_hand = &B::white_cream_use,
     .loop = &B::cream_sound_id,
     .short_hint = B::kTapTrayButton,
     .short_after = 1,
     .ready = B::kWhiteCream,
     .leave_at = 2,
     .leave_seconds = 1,
     .arriving = nullptr,
     .arrive_at = 0,
     .done_hint = 0,
     .done_next_at = 3,
     .done_next = B::kFirstClockWait},
};

// Sets up a counted tool just after a target: button in place at 253 and
// hidden (the band-aid's stays visible), in-hand sprite away on the back,
// its loop playing.
void after_a_target(BackTreatment* bt, const FollowRow& r, int count) {
  // Expects a button that is still parked. The shift is relative, so a second call on the same
  // scene would put the button 500 too far to the right.
  Sprite* button = bt->*r.button;
  button->set_position(button->position() + Vec2{500, 0});
  button->set_opacity(OPACITY_DONE);
  button->set_visible(r.n == 104);
  // Any place away from the button will do for the sprite in hand; the flight home can be noticed
  // only if it starts somewhere else.
  if (r.in_hand) {
    (bt->*r.in_hand)->set_visible(true);
    (bt->*r.in_hand)->set_position({400, 400});
  }
  // Starts a looping sound under a neutral name and stores its id where the tool keeps its own.
  // The follow-up can then be seen to stop whatever its member points at.
  if (r.loop) bt->*r.loop = engine::audio().play_effect("loop.mp3", true);
  // The count is set directly, so a test picks the path by its value: 1 is below every limit in
  // the table, and the limit itself gives the done path.
  bt->*r.count = count;
  bt->step_no = r.ready + 1;
  // Clears any hint already up, so a hand seen later was put there by the follow-up.
  bt->handaction(spa::kHintOff);
}

// Adds nothing to the base fixture; it gives the follow-up tests a suite name of their own.
class FollowUpTest : public BackTreatmentTest {};

// With one target done and more to go, the loop stops at once, the in-hand sprite is back on its
// button within 0.3 s, and the step returns to ready at short_after.
TEST_F(FollowUpTest, ShortPathSendsTheToolHomeForTheNextTarget) {
  for (const FollowRow& r : kFollowRows) {
    SCOPED_TRACE("handaction(" + std::to_string(r.n) + ")");
    restart();
    h.advance(1.1);
    after_a_target(bt, r, 1);
    Sprite* button = bt->*r.button;
    // The id is copied before the call, so the check follows this very sound even if the follow-up
    // changes the member.
    const int loop = r.loop ? bt->*r.loop : 0;
    // Drops the setup's calls, so that played() answers for the follow-up alone.
    h.audio().clear_calls();
    bt->handaction(r.n);
    if (r.loop) { EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped); }
    h.advance(0.3 + kFrameSlack);
    EXPECT_EQ(button->opacity(), OPACITY_FREE);
    EXPECT_TRUE(button->is_visible());
    if (r.in_hand) {
      // The sprite in hand must land on the button before it vanishes; the button, visible and
      // free again, then takes its place.
      EXPECT_TRUE(near((bt->*r.in_hand)->position(), button->position()));
      EXPECT_FALSE((bt->*r.in_hand)->is_visible());
      EXPECT_TRUE(played("tool_back_to_place.mp3"));
    } else {
      EXPECT_FALSE(played("tool_back_to_place.mp3"));
    }
    // Checks that the step does not change early. For a row with 1 s, the clock stands at 0.3 s
    // plus slack and moves to 1 s less slack, where the tool must still be busy. The band-aid's
    // 0.3 s has already passed by now, so it skips this.
    if (r.short_after > 0.3 + 2 * kFrameSlack) {
      h.advance(r.short_after - 0.3 - 2 * kFrameSlack);
      EXPECT_EQ(bt->step_no, r.ready + 1);
    }
    // Carries the clock from just before the due time to just after it, which pins the change to
    // within the slack.
    h.advance(2 * kFrameSlack);
    EXPECT_EQ(bt->step_no, r.ready);
    EXPECT_EQ(bt->hint_hand->is_visible(), r.short_hint != 0);
    // The short path reads the count but must leave it alone, or the tool would finish too early.
    EXPECT_EQ(bt->*r.count, 1);
  }
}

// With the last target done, the tool leaves for good and the next one takes over. The follow-up
// is called twice to show that the handover happens once.
TEST_F(FollowUpTest, DonePathHandsOverOnceToTheNextTool) {
  for (const FollowRow& r : kFollowRows) {
    SCOPED_TRACE("handaction(" + std::to_string(r.n) + ")");
    restart();
    h.advance(1.1);
    after_a_target(bt, r, r.limit);
    Sprite* button = bt->*r.button;
    // The button's place on screen, after the setup has shifted it in. Leaving is checked against
    // this place less 500.
    const Vec2 place = button->position();
    Sprite* arriving = r.arriving ? bt->*r.arriving : nullptr;
    // The arriving tool is still parked here, so its target is 500 further right: the lemon bowl
    // goes from -386.000671 to 113.999329.
    const Vec2 arriving_place = arriving ? arriving->position() + Vec2{500, 0} : Vec2{};
    const int loop = r.loop ? bt->*r.loop : 0;
    h.audio().clear_calls();
    // Fixes the random draw, so that the praise is the Amazing.mp3 counted below.
    engine::script_random({0});
    // The row's times count from here. Later waits are worked out as the due time less now(), so
    // the slack added at one check does not pile up in the next.
    const double t0 = h.now();
    bt->handaction(r.n);
    // The count rises within the call itself, before any time passes. That is what turns away a
    // second call in the same frame.
    EXPECT_EQ(bt->*r.count, r.limit + 1);
    if (r.loop) { EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped); }
    bt->handaction(r.n);  // a later call finds the count above the limit
    EXPECT_EQ(bt->*r.count, r.limit + 1);

    h.advance(0.5 + kFrameSlack);
    EXPECT_TRUE(button->is_visible());
    EXPECT_EQ(count_played("coloring_selected.mp3"), 1) << "one done burst";
    // Here the button comes back with the done opacity, not the free one it gets on the short
    // path.
    EXPECT_EQ(button->opacity(), OPACITY_DONE);
    h.advance(0.5);
    EXPECT_EQ(count_played("Amazing.mp3"), 1) << "one praise";
    // For the laser this waits until 3 s after the call. For the band-aid, out at 0.5 + 0.5 = 1 s,
    // the clock is already there and the wait comes to about 0.
    h.advance(t0 + r.leave_at + r.leave_seconds + kFrameSlack - h.now());
    EXPECT_TRUE(near(button->position(), place - Vec2{500, 0})) << "out";
    // Applies just where another tool follows: the laser row is at 3 s with its next step due at
    // 4. Rows without an arriving tool change step at this very moment, so they are passed over.
    if (h.now() < t0 + r.done_next_at) { EXPECT_EQ(bt->step_no, r.ready + 1) << "busy while the tools change"; }
    if (arriving) {
      h.advance(t0 + r.arrive_at + 0.5 + kFrameSlack - h.now());
      EXPECT_TRUE(near(arriving->position(), arriving_place)) << "next tool in";
    }
    // In the present rows the next step starts as the last movement ends, so this wait comes to
    // about 0. It matters for a row whose step would start later.
    h.advance(t0 + r.done_next_at + kFrameSlack - h.now());
    EXPECT_EQ(bt->step_no, r.done_next);
    // Weaker than the short-path check: a 0 here makes no demand, and the hand may be hidden or
    // shown.
    if (r.done_hint) { EXPECT_TRUE(bt->hint_hand->is_visible()); }
  }
}

// The big-pimple remover's finish marks the four band-aids to take off.
TEST_F(FollowUpTest, BigPimpleFinishShowsTheBandAidMarkersAtTheirPimples) {
  h.advance(1.1);
  // Row 4 is the big-pimple remover; a count of 2 is its limit, so the done path runs.
  after_a_target(bt, kFollowRows[4], 2);
  // Moved far away first, so the markers can match the pimples below only if the follow-up puts
  // them there.
  for (Sprite* m : bt->band_aid_markers) m->set_position({2000, 2000});
  bt->handaction(B::kBigPimpleOut);
  // Looks just before and just after 2 s, so markers that come early fail as well as markers that
  // come late.
  h.advance(2 - kFrameSlack);
  EXPECT_FALSE(bt->band_aid_markers[0]->is_visible());
  h.advance(2 * kFrameSlack);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(bt->band_aid_markers[i]->is_visible());
    // Markers and pimples are paired by index, so two swapped markers fail even though the set of
    // places would be the same.
    EXPECT_TRUE(near(bt->band_aid_markers[i]->position(), bt->zoom_pimples[i]->position()));
  }
  EXPECT_FLOAT_EQ(bt->hint_hand->rotation(), -150) << "gesture 9 taps";
}

TEST_F(FollowUpTest, LastBandAidOffClosesTheViewAndBringsTheWhiteCream) {
  h.advance(1.1);
  open_view();
  bt->step_no = BackTreatment::kBandAidsOff;
  // One short of the four band-aids, so the check must do nothing yet.
  bt->band_aid_off_count = 3;
  bt->handaction(B::kBandAidsOffCheck);
  // Longer than the 0.5 s that closing takes below, so a view wrongly told to close would already
  // show it in its scale.
  h.advance(0.6);
  EXPECT_EQ(bt->zoom_layer->scale(), 1) << "three off: nothing happens";
  bt->band_aid_off_count = 4;
  h.audio().clear_calls();
  // Called twice with the count at 4. The first call raises it to 5 and the second must find
  // nothing to do, which the single closing sound below confirms.
  bt->handaction(B::kBandAidsOffCheck);
  bt->handaction(B::kBandAidsOffCheck);
  EXPECT_EQ(bt->band_aid_off_count, 5);
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(bt->zoom_layer->scale(), 0);
  EXPECT_EQ(count_played("close_popup.mp3"), 1);
  // About 2 s after the call, the white cream must be in its on-screen place, no longer parked,
  // and its step open.
  h.advance(1.5);
  EXPECT_EQ(bt->step_no, BackTreatment::kWhiteCream);
  EXPECT_TRUE(near(bt->white_cream_button->position(), {118.799332f, 277.633942f}));
  EXPECT_TRUE(bt->zoom_burst);
  EXPECT_EQ(count_played("panel_come.mp3"), 1);
}

// The second clock wait fades three overlays over 8 s and the finale
// follows 8.5 s after it began.
TEST_F(FollowUpTest, LastClockWaitFadesTheOverlaysAndLeadsToTheFinale) {
  h.advance(1.1);
  // The mask starts at opacity 0, so without this line its fade to 0 would pass without proving
  // anything. The other two overlays already start at 255.
  bt->final_cream_mask->set_opacity(255);
  bt->step_no = BackTreatment::kLastClockWait;
  bt->handaction(B::kLastWait);
  h.advance(4);
  // Halfway through, the opacity must lie strictly between the ends: a fade that jumps at the
  // start or at the finish fails here.
  EXPECT_GT(bt->cream_dirt->opacity(), 0);
  EXPECT_LT(bt->cream_dirt->opacity(), 255);
  h.advance(4.5 - 4 - kFrameSlack + 4);  // 8.5 s less a frame
  // Just short of 8.5 s the overlays are long gone but the finale has not begun, which shows that
  // it waits out the half second after the fade.
  EXPECT_FALSE(bt->next_button->is_visible());
  EXPECT_EQ(bt->final_cream_mask->opacity(), 0);
  EXPECT_EQ(bt->makeup_dirt->opacity(), 0);
  h.advance(2 * kFrameSlack);
  EXPECT_TRUE(bt->next_button->is_visible());
  EXPECT_TRUE(bt->finale_particle);
  EXPECT_EQ(bt->step_no, BackTreatment::kLastClockWait) << "only the navigation answers now";
}

// Touch ended: each held tool goes home as its row says.
TEST_F(BackTreatmentTest, TouchEndedSendsEachHeldToolHome) {
  using Hidden = std::function<std::vector<Node*>(BackTreatment*)>;
  // tested is the sprite whose opacity says the tool is held; flier is the one that travels. A row
  // without a flier must give a home, because the check at the end dereferences it.
  struct Row {
    const char* label;
    SpritePtr tested;
    SpritePtr flier = nullptr;      // null: the tested sprite flies itself
    std::optional<Vec2> home = {};  // where a self-flying sprite goes
    // Called once before the touch to show these nodes and once after it to see them hidden. It
    // takes the screen as an argument, so the nodes are looked up in the current scene.
    Hidden hidden = no_nodes;
    IntPtr loop = nullptr;
    bool hint = true;
    int laser_count = 0;
  };
  // Turns a pointer to an array member into a function that lists its sprites as nodes. The lambda
  // is generic, so arrays of different lengths such as four pimple markers and two big ones both
  // fit. The member is resolved at the call, so the table outlives each restart.
  auto list = [](auto member) {
    return [member](BackTreatment* b) {
      const auto& a = b->*member;
      return std::vector<Node*>(a.begin(), a.end());
    };
  };
  // The same for a single particle member, wrapped as a list of one so that both kinds share the
  // hidden column.
  auto one = [](engine::ParticleSystem* BackTreatment::* member) {
    return [member](BackTreatment* b) { return std::vector<Node*>{b->*member}; };
  };
  // The laser has two rows because its hint depends on the count: with no spot done the hand shows
  // again, after one spot it stays away. The sprites that fly themselves go to on-screen places,
  // so the magnifier returns to x 104.4, not to its parked -395.6.
  const Row rows[] = {
      {.label = "shower",
       .tested = &B::shower_button,
       .flier = &B::shower_use,
       .hidden = one(&B::shower_particle),
       .loop = &B::shower_sound_id},
      {.label = "razor",
       .tested = &B::razor_button,
       .flier = &B::razor_use,
       .hidden = one(&B::razor_particle),
       .loop = &B::brush_sound_id},
      {.label = "white cream", .tested = &B::white_cream_button, .flier = &B::white_cream_use},
      {.label = "big remover",
       .tested = &B::big_pimple_remover_button,
       .flier = &B::big_pimple_remover_use,
       .hidden = list(&B::big_pimple_markers),
       .hint = false},
      {.label = "band-aid",
       .tested = &B::band_aid_button,
       .flier = &B::band_aid_use,
       .hidden = list(&B::band_aid_markers),
       .hint = false},
      {.label = "cotton",
       .tested = &B::cotton_button,
       .flier = &B::cotton_use,
       .hidden = list(&B::cotton_markers),
       .hint = false},
      {.label = "pimple remover",
       .tested = &B::pimple_remover_button,
       .flier = &B::pimple_remover_use,
       .hidden = list(&B::pimple_markers),
       .hint = false},
      {.label = "spray",
       .tested = &B::spray_button,
       .flier = &B::spray_use,
       .hidden = one(&B::spray_particle),
       .loop = &B::spray_sound_id},
      {.label = "magnifier",
       .tested = &B::magnifier_button,
       .home = Vec2{104.399345f, 273.126923f}},
      {.label = "towel",
       .tested = &B::towel_button,
       .flier = &B::towel_use,
       .loop = &B::towel_sound_id},
      {.label = "final brush use",
       .tested = &B::final_brush_use,
       .home = Vec2{176.399292f, 401.126831f},
       .loop = &B::brush_sound_id},
      {.label = "final brush",
       .tested = &B::final_brush_button,
       .home = Vec2{83.999344f, 544.450745f}},
      {.label = "lemon brush use",
       .tested = &B::lemon_brush_use,
       .home = Vec2{151.19928f, 433.577515f},
       .loop = &B::brush_sound_id},
      {.label = "lemon brush",
       .tested = &B::lemon_brush_button,
       .home = Vec2{83.999344f, 544.450745f}},
      {.label = "laser, no spot yet",
       .tested = &B::laser_button,
       .flier = &B::laser_use,
       .loop = &B::laser_sound_id,
       .laser_count = 0},
      {.label = "laser after a spot",
       .tested = &B::laser_button,
       .flier = &B::laser_use,
       .loop = &B::laser_sound_id,
       .hint = false,
       .laser_count = 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    restart();
    h.advance(1.1);
    bt->handaction(spa::kHintOff);
    bt->step_no = 0;  // no step block answers the touch
    bt->laser_count = r.laser_count;
    Sprite* tested = bt->*r.tested;
    // Marks this tool as the one in the hand. The rest of the scene is fresh, so the touch ending
    // should act on this row's tool.
    tested->set_opacity(OPACITY_HELD);
    Sprite* flier = r.flier ? bt->*r.flier : nullptr;
    // Rebuilds what a pick-up leaves behind: button hidden, in-hand sprite out on the back. A tool
    // without a flier is simply moved there itself.
    if (flier) {
      tested->set_visible(false);
      flier->set_visible(true);
      flier->set_position({400, 600});
    } else {
      tested->set_position({400, 600});
    }
    // Shown first, since markers and particles may start hidden and the check after the touch
    // would then hold with nothing done.
    for (Node* n : r.hidden(bt)) n->set_visible(true);
    int loop = 0;
    // The one id goes both into the tool's member, for the code to stop, and into a local, for the
    // check below to look up.
    if (r.loop) loop = bt->*r.loop = engine::audio().play_effect("loop.mp3", true);
    h.audio().clear_calls();
    // Down and up at one point with no move between, so any change comes from the lifted finger
    // and not from a drag.
    h.touch_down({600, 150});
    h.touch_up({600, 150});
    // Checked before the clock moves: markers, particles and loops must go as the finger lifts,
    // not when the 0.3 s flight ends.
    for (Node* n : r.hidden(bt)) EXPECT_FALSE(n->is_visible());
    if (r.loop) { EXPECT_EQ(state_of(loop), RecordingAudio::State::stopped); }
    h.advance(0.3 + kFrameSlack);
    EXPECT_TRUE(played("tool_back_to_place.mp3"));
    EXPECT_EQ(tested->opacity(), OPACITY_FREE);
    EXPECT_TRUE(tested->is_visible());
    // A flier is measured against its button wherever that stands, parked or not. A sprite that
    // flies itself has moved away from its own place, so its home has to come from the row.
    if (flier) {
      EXPECT_TRUE(near(flier->position(), tested->position()));
      EXPECT_FALSE(flier->is_visible());
    } else {
      EXPECT_TRUE(near(tested->position(), *r.home));
    }
    EXPECT_EQ(bt->hint_hand->is_visible(), r.hint);
  }
}

// A tool at 253 stays where the work left it when the finger lifts.
TEST_F(BackTreatmentTest, TouchEndedLeavesAUsedToolAlone) {
  h.advance(1.1);
  bt->step_no = 0;
  // The counterpart of the held state in the table above: same tool, same sprite out on the back,
  // and the opacity alone decides that it must not fly home.
  bt->laser_button->set_opacity(OPACITY_DONE);
  bt->laser_use->set_visible(true);
  bt->laser_use->set_position({400, 600});
  h.audio().clear_calls();
  h.touch_down({600, 150});
  h.touch_up({600, 150});
  // Longer than the 0.3 s flight, so a sprite wrongly sent home would have arrived by now and be
  // caught by the place check.
  h.advance(0.5);
  EXPECT_TRUE(near(bt->laser_use->position(), {400, 600}));
  EXPECT_EQ(bt->laser_button->opacity(), OPACITY_DONE);
  EXPECT_FALSE(played("tool_back_to_place.mp3"));
}

}  // namespace
}  // namespace spa_test
