// The treatment screens' scene as the initialisation builds it, the germs'
// wandering, the praise voice and the icon ad.
#include "tests/treatment/treatment_fixture.h"

namespace salon_test {
namespace {

using Getter = Node* (*)(TreatmentScreen*);
// Expands to two initialisers, so one NODE(...) fills both label and get of a SceneRow:
// NODE(wounds[0]) gives the text "wounds[0]" and a function returning t->wounds[0]. The lambda
// captures nothing, which is what lets it convert to the plain Getter pointer, and its stated
// return type turns every member's own pointer type into Node*.
#define NODE(expr) #expr, [](TreatmentScreen* t) -> Node* { return t->expr; }

// One node with its expected picture and place on either screen. Rows are filled by position, so
// the field order here has to match the table's columns.
struct SceneRow {
  const char* label;
  Getter get;
  // Also the fallback for the leg screen, so every row has to give one.
  const char* hand_picture;
  Vec2 hand_at;
  const char* leg_picture;  // null: as the hand
  // Has no fallback, unlike the picture: a node that stands at the same place on both screens
  // still repeats its position here.
  Vec2 leg_at;
};

// Pictures and start places of both screens; catches transcription slips in
// either table.
const SceneRow kSceneRows[] = {
    {NODE(background), "Bg_Hand_treatment.png", {384, 512}, "Bg_Leg_treatment_1.png", {384, 512}},
    {NODE(limb), "Hand_treatment.png", {384, 512}, "Leg_treatment.png", {382.8f, 512.9f}},
    {NODE(nail_blood), "Hand_nail_Blude.png", {572.4f, 293}, "Leg_nail_Blude.png", {195.6f, 339.8f}},
    {NODE(top_nail), "Hand_Top_Nail.png", {572.4f, 293}, "Leg_Top_Nail.png", {200.4f, 338.9f}},
    {NODE(bruise), "Hand_Ice_Injury.png", {570, 241.6f}, "Leg_Ice_Injury.png", {186, 273.1f}},
    {NODE(wounds[0]), "Hand_Injury_use_1.png", {572.4f, 237.1f}, "Leg_Injury_use_1.png", {202.8f, 269.5f}},
    {NODE(wounds[1]), "Hand_Injury_use_2.png", {566.4f, 351.5f}, "Leg_Injury_use_2.png", {244.8f, 419.2f}},
    {NODE(wounds[2]), "Hand_Injury_use_3.png", {553.2f, 248.8f}, "Leg_Injury_use_3.png", {176.4f, 283}},
    {NODE(wounds[3]), "Hand_Injury_use_4.png", {584.4f, 249.7f}, "Leg_Injury_use_4.png", {228, 277.6f}},
    {NODE(wounds[4]), "Hand_Injury_use_5.png", {590.4f, 294.8f}, "Leg_Injury_use_5.png", {242.4f, 338.9f}},
    {NODE(cuts[0]), "Leg_Bandage_Injury.png", {171.6f, 822.1f}, nullptr, {218.4f, 840.8f}},
    {NODE(cuts[1]), "Leg_Bandage_Injury.png", {418.8f, 830.2f}, nullptr, {513.6f, 836.3f}},
    {NODE(cuts[2]), "Leg_Bandage_Injury.png", {219.6f, 660.7f}, nullptr, {408, 734.5f}},
    {NODE(cuts[3]), "Leg_Bandage_Injury.png", {448.8f, 704.9f}, nullptr, {186, 690.3f}},
    {NODE(cuts[4]), "Leg_Bandage_Injury.png", {361.2f, 507.5f}, nullptr, {343.2f, 485.9f}},
    {NODE(rashes[0]), "Leg_Rashes_Use.png", {490.8f, 510.2f}, nullptr, {156, 455.2f}},
    {NODE(rashes[1]), "Leg_Rashes_Use.png", {540, 466.9f}, nullptr, {230.4f, 447.1f}},
    {NODE(rashes[2]), "Leg_Rashes_Use.png", {517.2f, 418.3f}, nullptr, {151.2f, 551.7f}},
    {NODE(rashes[3]), "Leg_Rashes_Use.png", {552, 384}, nullptr, {223.2f, 515.6f}},
    {NODE(target_marker[0]), "Leg_Ellipse_Use.png", {2000, 2000}, nullptr, {2000, 2000}},
    {NODE(target_marker[4]), "Leg_Ellipse_Use.png", {2000, 2000}, nullptr, {2000, 2000}},
    {NODE(progress_bar), "ProgressBar_Use_Bottom.png", {-600, 951.9f}, nullptr, {-600, 951.9f}},
    {NODE(progress_fill), "ProgressBar_Use_Top.png", {241.2f, 50.5f}, nullptr, {241.2f, 50.5f}},
    {NODE(tool_tray), "Panel_dish.png", {666, -500}, nullptr, {666, -500}},
    {NODE(bottle_panel), "liquid_bottle_Panel.png", {699.6f, -500}, nullptr, {699.6f, -500}},
    {NODE(cotton_panel), "liquid_Cotton.png", {620.4f, -500}, nullptr, {620.4f, -500}},
    {NODE(bottle_use), "Leg_liquid_bottle_1.png", {554.4f, 205.5f}, nullptr, {554.4f, 205.5f}},
    {NODE(rash_spray_panel), "Rashes_Spray_Panel.png", {682.8f, -500}, nullptr, {682.8f, -500}},
    {NODE(rash_spray_use), "Leg_Rashes_Spray_bottle_use_1.png", {554.4f, 205.5f}, nullptr, {554.4f, 205.5f}},
    {NODE(bandages[0]), "Leg_Bandage_Use.png", {675.6f, -500}, nullptr, {675.6f, -500}},
    {NODE(bandages[4]), "Leg_Bandage_Use.png", {675.6f, -500}, nullptr, {675.6f, -500}},
    {NODE(ice_panel), "ice_cube_panel_1.png", {682.8f, -500}, nullptr, {682.8f, -500}},
    {NODE(ice_use), "Leg_Ice_cube_Use.png", {554.4f, 205.5f}, nullptr, {554.4f, 205.5f}},
    {NODE(syringe_panel), "injection_Panel.png", {663.6f, -500}, nullptr, {663.6f, -500}},
    {NODE(syringe_use), "Leg_injection_use_1.png", {554.4f, 205.5f}, nullptr, {554.4f, 205.5f}},
    {NODE(magnifier_panel), "Hand_magnifire_Panel.png", {-1200, 308.3f}, nullptr, {1200, 308.3f}},
    {NODE(zoom_dim), "bg_tras.png", {384, 512}, nullptr, {384, 512}},
    {NODE(zoom_lens), "Hand_magnifire.png", {384, 512}, "Leg_magnifire.png", {384, 512}},
    {NODE(zoom_finger), "Hand_finger.png", {384, 512}, "Leg_Finger.png", {399.6f, 540.8f}},
    {NODE(zoom_blood), "Hand_Blude.png", {373.2f, 449.8f}, "Leg_Blude.png", {237.6f, 447.1f}},
    {NODE(zoom_green), "Hand_Green.png", {373.2f, 449.8f}, "Leg_Green.png", {237.6f, 447.1f}},
    {NODE(germs[0]), "Leg_Germs_use_1.png", {391.2f, 375}, nullptr, {243.6f, 376.8f}},
    {NODE(germs[1]), "Leg_Germs_use_2.png", {426, 429.1f}, nullptr, {294, 402}},
    {NODE(germs[2]), "Leg_Germs_use_3.png", {403.2f, 499.4f}, nullptr, {298.8f, 462.4f}},
    {NODE(germs[3]), "Leg_Germs_use_4.png", {358.8f, 535.4f}, nullptr, {264, 503.9f}},
    {NODE(zoom_nail), "Hand_Nail.png", {373.2f, 449.8f}, "Leg_Nail.png", {237.6f, 447.1f}},
    {NODE(zoom_tray), "Panel_dish.png", {666, -500}, nullptr, {666, -500}},
    {NODE(germ_spray_panel), "germs_Bottle_Panel.png", {663.6f, -500}, nullptr, {663.6f, -500}},
    {NODE(germ_spray_use), "Leg_Germs_Spray_use_1.png", {674.4f, 213.6f}, nullptr, {674.4f, 213.6f}},
    {NODE(cream_panel), "Creme_Panel.png", {663.6f, -500}, nullptr, {663.6f, -500}},
    {NODE(cream_drop), "Leg_Creme_Drop_use.png", {412.8f, 469.6f}, nullptr, {301.2f, 439.9f}},
    {NODE(cream_use), "Hand_Creme_Use.png", {674.4f, 213.6f}, nullptr, {674.4f, 213.6f}},
    {NODE(zoom_tool_tip), "CloseSelected.png", {112, 108.2f}, nullptr, {112, 108.2f}},
    {NODE(xray_panel), "X_ray_Panel.png", {-1200, 308.3f}, nullptr, {1200, 308.3f}},
    {NODE(plaster_panel), "Finger_Plaster_Panel.png", {680, -500}, nullptr, {680.6f, -500}},
    {NODE(plaster_use), "Hand_Finger_plaster_Use_1.png", {521.6f, 414.6f}, "Leg_Finger_plaster_Use_1.png", {193.2f, 435.4f}},
    {NODE(pop_panel), "Leg_Pop_Panel_use.png", {384, 512}, nullptr, {384, 512}},
    {NODE(pop_objects[0]), "Leg_Pop_Object_use_1.png", {178.8f, 125.3f}, nullptr, {178.8f, 125.3f}},
    {NODE(pop_objects[1]), "Leg_Pop_Object_use_2.png", {388.8f, 127.1f}, nullptr, {388.8f, 127.1f}},
    {NODE(pop_objects[2]), "Leg_Pop_Object_use_3.png", {627.6f, 118.1f}, nullptr, {627.6f, 118.1f}},
    {NODE(clock_dim), "bg_tras.png", {384, 512}, nullptr, {384, 512}},
    {NODE(clock_face), "Clock_use.png", {372, 567}, nullptr, {372, 567}},
    {NODE(clock_hand_1), "Arrow_1.png", {367.2f, 567.9f}, nullptr, {367.2f, 567.9f}},
    {NODE(clock_hand_2), "Arrow_2.png", {369.6f, 577.8f}, nullptr, {369.6f, 577.8f}},
    {NODE(hint_hand), "Treatment_Arrow.png", {2000, 2000}, nullptr, {2000, 2000}},
    {NODE(tool_tip), "CloseSelected.png", {112, 108.2f}, nullptr, {112, 108.2f}},
    {NODE(home_button), "final_Level_sc_button.png", {61, 940}, nullptr, {61, 940}},
    {NODE(more_button), "final_More_button.png", {61, 825.7f}, nullptr, {61, 825.7f}},
    {NODE(next_button), "final_Next_button.png", {-1200, 925}, nullptr, {-1200, 925}},
};

// Adds nothing to the fixture; it gives these tests a suite name of their own for
// INSTANTIATE_TEST_SUITE_P below, which runs each TEST_P once with false and once with true.
class Scene : public BothTreatments {};

TEST_P(Scene, EveryNodeStartsWithItsPictureAtItsPlace) {
  open(leg());
  for (const SceneRow& row : kSceneRows) {
    SCOPED_TRACE(row.label);
    Node* node = row.get(screen);
    // ASSERT rather than EXPECT, because the next lines dereference the node.
    ASSERT_NE(node, nullptr);
    // && binds tighter than ?:, so the leg picture is taken only on the leg screen and only when
    // the row has one. For cuts[0] leg_picture is null, and both screens expect
    // "Leg_Bandage_Injury.png".
    const char* picture = leg() && row.leg_picture ? row.leg_picture : row.hand_picture;
    EXPECT_EQ(harness::describe_picture(node), picture);
    // position() is relative to the node's parent, so the row for progress_fill, {241.2, 50.5}, is
    // a place inside progress_bar and not on the screen.
    EXPECT_TRUE(near(node->position(), leg() ? row.leg_at : row.hand_at));
  }
}

// Hidden tools, transparent overlays, closed layers and parked markers: a
// slip here shows a tool before its step or hides a target.
TEST_P(Scene, ToolsWaitHiddenAndLayersClosed) {
  open(leg());
  // The element type is spelled out because the members have different pointer types, from which a
  // bare braced list could not deduce one.
  for (Node* hidden : std::vector<Node*>{
           screen->bottle_use, screen->rash_spray_use, screen->ice_use, screen->syringe_use,
           screen->germ_spray_use, screen->cream_use, screen->plaster_use, screen->zoom_tray,
           screen->germ_spray_panel, screen->tool_tip, screen->zoom_tool_tip,
           screen->rash_spray_mist}) {
    EXPECT_FALSE(hidden->is_visible()) << harness::describe_picture(hidden);
  }
  EXPECT_EQ(screen->zoom_green->opacity(), 0);
  EXPECT_EQ(screen->cream_drop->opacity(), 0);
  // The casts give the braced list a single element type, which the range-for needs to deduce it.
  for (Node* layer : {static_cast<Node*>(screen->zoom_layer), static_cast<Node*>(screen->pop_layer),
                      static_cast<Node*>(screen->clock_layer)}) {
    // A layer is closed by scale 0, which collapses everything in it whatever the children's own
    // visibility says.
    EXPECT_EQ(layer->scale(), 0);
    EXPECT_EQ(layer->local_z(), 10);
    EXPECT_EQ(layer->parent(), screen);
  }
  for (Node* marker : screen->target_marker) EXPECT_EQ(marker->scale(), 0);
  for (Node* wound : screen->wounds) EXPECT_FLOAT_EQ(wound->scale(), 1.1f);
  for (Node* bandage : screen->bandages) EXPECT_FLOAT_EQ(bandage->scale(), 0.8f);
  for (Node* object : screen->pop_objects) {
    EXPECT_FLOAT_EQ(object->scale(), 0.7f);
    EXPECT_EQ(object->parent(), screen->pop_layer);
  }
  for (Node* germ : screen->germs) EXPECT_EQ(germ->parent(), screen->zoom_layer);
  EXPECT_EQ(screen->cream_use->parent(), screen->zoom_layer);
  EXPECT_EQ(screen->clock_face->parent(), screen->clock_layer);
  // The same z as the three layers, so z alone does not put these buttons on top;
  // LayersDrawOverTheMainViewAndButtonsOverThem checks the resulting order. The Next button stays
  // at 0, below the layers.
  EXPECT_EQ(screen->home_button->local_z(), 10);
  EXPECT_EQ(screen->more_button->local_z(), 10);
  EXPECT_EQ(screen->next_button->local_z(), 0);
  // The anchor sits halfway across and a tenth of the way up the picture, so the hand turns about
  // a point near its lower end and not about its middle.
  EXPECT_EQ(screen->clock_hand_1->anchor(), (Vec2{0.5f, 0.1f}));
  EXPECT_EQ(screen->clock_hand_1->rotation(), 10);
  EXPECT_EQ(screen->clock_hand_2->anchor(), (Vec2{0.5f, 0.1f}));
  // The pillow and the back of the hand exist on the hand screen only; on the leg screen both
  // pointers are null, so code shared by the two has to check before using them.
  EXPECT_EQ((screen->pillow != nullptr), !leg());
  EXPECT_EQ((screen->hand_back != nullptr), !leg());
  EXPECT_EQ(screen->step_no, 0);
}

TEST_P(Scene, BarFillsFromItsLeftEndAndMistsRideBehindTheirSprays) {
  open(leg());
  engine::ProgressBar* fill = screen->progress_fill;
  EXPECT_EQ(fill->parent(), screen->progress_bar);
  EXPECT_EQ(fill->type(), engine::ProgressBar::Type::bar);
  // Midpoint x 0 pins the left end, and a change rate of {1, 0} lets only the width follow the
  // percentage while the height stays full.
  EXPECT_EQ(fill->midpoint(), (Vec2{0, 0}));
  EXPECT_EQ(fill->bar_change_rate(), (Vec2{1, 0}));
  EXPECT_EQ(fill->percentage(), 0);

  struct Mist {
    engine::ParticleSystem* mist;
    Node* spray;
    // Relative to the spray, which is the mist's parent, so the mist needs no moving of its own
    // when the spray is dragged.
    Vec2 at;
    float scale_y;
  };
  for (const Mist& m : {Mist{screen->germ_spray_mist, screen->germ_spray_use, {50.4f, 193.8f}, 0.9f},
                        Mist{screen->rash_spray_mist, screen->rash_spray_use, {25.2f, 166.8f}, 0.8f}}) {
    EXPECT_EQ(m.mist->file(), "spray-2.plist");
    EXPECT_EQ(m.mist->parent(), m.spray);
    EXPECT_EQ(m.mist->local_z(), -1);  // drawn behind the bottle
    EXPECT_TRUE(near(m.mist->position(), m.at));
    // -1 means the emitter has no end time and runs until it is stopped.
    EXPECT_EQ(m.mist->duration(), -1);
    // Grouped particles move along with the emitter; with free ones a moving spray would leave its
    // mist behind.
    EXPECT_EQ(m.mist->position_type(), engine::ParticleSystem::PositionType::grouped);
    EXPECT_FLOAT_EQ(m.mist->scale_y(), m.scale_y);
  }
}

// The three layers draw over the main view in the order they open over
// each other, and the home and More buttons over all three.
TEST_P(Scene, LayersDrawOverTheMainViewAndButtonsOverThem) {
  open(leg());
  // The node list is read as drawing order: a higher index is drawn later and so lies on top.
  const auto order = h.nodes();
  auto index_of = [&](const Node* n) {
    return std::find(order.begin(), order.end(), n) - order.begin();
  };
  // The comparisons step up through the stack: main view, zoom layer, pop layer, clock layer, home
  // button. Each takes a node from one level and one from the level above.
  EXPECT_LT(index_of(screen->plaster_use), index_of(screen->zoom_dim));
  EXPECT_LT(index_of(screen->hint_hand), index_of(screen->zoom_dim));
  EXPECT_LT(index_of(screen->cream_use), index_of(screen->pop_panel));
  EXPECT_LT(index_of(screen->pop_objects[2]), index_of(screen->clock_dim));
  EXPECT_LT(index_of(screen->clock_hand_2), index_of(screen->home_button));
}

// With a tall enough banner and an icon ad loaded the frame pulses at the
// icon; a short banner or no icon ad hides the icon and adds no frame.
TEST_P(Scene, IconAdFrameOnlyWithAnIconAndABanner) {
  // Screen height and banner answer are both set before open(), because the frame is decided while
  // the screen is being built.
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  open(leg());
  ASSERT_NE(screen->ad_frame, nullptr);
  EXPECT_EQ(screen->ad_frame->picture(), "FrameAd.png");
  EXPECT_TRUE(near(screen->ad_frame->position(), {682, 934}));
  EXPECT_EQ(screen->ad_frame->local_z(), 100);
  EXPECT_EQ(SharedState::StoreiconadX, 682);
  // The frame stands at the same place on both screens, but the shared icon y differs by one: 945
  // for the leg, 944 for the hand.
  EXPECT_EQ(SharedState::StoreiconadY, leg() ? 945 : 944);
}

TEST_P(Scene, ShortBannerHidesTheIconAd) {
  SharedState::Device_Resosultion_Height = 1024;
  // The same screen height as in the test above with 20 in place of 50, so the banner height alone
  // makes the difference.
  h.java().set_answer("bannerHeight", "20");
  open(leg());
  EXPECT_EQ(screen->ad_frame, nullptr);
  // Searches the scene as well, so a frame that was added without being stored in ad_frame would
  // also fail.
  EXPECT_EQ(h.first_by_picture("FrameAd.png"), nullptr);
}

// Each germ's loop, sampled where it rests; the loop must keep its own
// start points and timing, or the zoomed view opens with germs astray.
TEST_P(Scene, GermsWanderAlongTheirOwnLoops) {
  open(leg());
  // Expected places are built from the germs' own starts, so one sample table serves both screens
  // although their coordinates differ.
  Vec2 start[4];
  for (int k = 0; k < 4; ++k) start[k] = screen->germs[k]->position();
  struct Sample {
    int germ;  // 1-based
    double seconds;
    Vec2 expected;
  };
  // The germs swap places in pairs, 1 with 3 and 2 with 4. Germ 1 rests at its own start at 0.5 s,
  // at germ 3's start at 2.0 s, and is home again at 3.5 s. Germ 4 has an extra stop 10 to the
  // left of its start: on the hand screen it is at {358.8, 535.4} at 3.0 s and at {348.8, 535.4}
  // at 4.0 s.
  const Sample samples[] = {
      {1, 0.5, start[0]}, {1, 2.0, start[2]}, {1, 3.5, start[0]}, {1, 5.0, start[2]},
      {2, 1.5, start[3]}, {2, 3.0, start[1]}, {2, 4.5, start[3]},
      {3, 0.5, start[2]}, {3, 1.9, start[0]}, {3, 2.9, start[2]}, {3, 4.8, start[0]},
      {4, 1.5, start[1]}, {4, 3.0, start[3]}, {4, 4.0, start[3] - Vec2{10, 0}}, {4, 5.5, start[1]},
  };
  double now = 0;
  // Has to stay in ascending order and hold every time used in samples: the clock only moves
  // forward, and a sample whose time is not listed here is never compared.
  for (double t : {0.5, 1.5, 1.9, 2.0, 2.9, 3.0, 3.5, 4.0, 4.5, 4.8, 5.0, 5.5}) {
    // Advances by the difference, since t counts from the opening: going from 1.5 to 1.9 moves the
    // clock by 0.4 s.
    h.advance(t - now);
    now = t;
    for (const Sample& s : samples) {
      // Exact comparison of doubles works here because both sides come from the same literals and
      // neither is calculated.
      if (s.seconds != t) continue;
      SCOPED_TRACE(testing::Message() << "germ " << s.germ << " at " << t << " s");
      EXPECT_TRUE(near(screen->germs[s.germ - 1]->position(), s.expected, 1.0f))
          << screen->germs[s.germ - 1]->position().x << ", "
          << screen->germs[s.germ - 1]->position().y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Treatment, Scene, ::testing::Bool(), side_name);

// arc4random() % 7 over the seven voices, played once.
TEST_F(TreatmentTest, PraiseVoiceIsTheRandomValueModuloSeven) {
  open(false);
  const struct {
    // Unsigned on purpose: 4000000002 does not fit a signed 32-bit int. As unsigned it is 7 *
    // 571428571 + 5, which picks index 5, "welldone.mp3"; read as signed, the remainder would be
    // -6 and no valid index.
    uint32_t random;
    const char* voice;
  } cases[] = {{0, "amezing.mp3"}, {1, "wonderful.mp3"}, {2, "great.mp3"}, {3, "wow.mp3"},
               {4, "fantastic.mp3"}, {5, "welldone.mp3"}, {6, "perfect.mp3"}, {7, "amezing.mp3"},
               {4000000002u, "welldone.mp3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.random);
    engine::script_random({c.random});
    // Marks the audio log anew for each case, so that played_since() returns only what this one
    // call played. Comparing the whole list then also catches a second sound.
    const size_t before = mark();
    screen->setRandom_Sound(0);
    const auto& call = h.audio().calls().back();
    EXPECT_EQ(played_since(before), std::vector<std::string>{c.voice});
    EXPECT_FALSE(call.loop);
  }
}

// Before the first arrival (0.1 s) no touch block answers: a touch where
// the bottle will stand does nothing.
TEST_F(TreatmentTest, FirstToolsArriveAfterATenthOfASecond) {
  open(false);
  // The x is that of bottle_panel, which at this moment is still parked at y -500, below the
  // screen.
  h.tap({699.6f, 192});
  EXPECT_EQ(screen->step_no, 0);
  // Brackets the arrival from both sides: this stops kFrameSlack short of 0.1 s, and the next
  // advance of twice the slack ends the same amount past it. An arrival that is too early fails
  // the first check, one that is too late the second.
  h.advance(0.1 - kFrameSlack);
  EXPECT_EQ(screen->step_no, 0);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, st::kBottlePanel);
}

}  // namespace
}  // namespace salon_test
