// Touch began and ended on the treatment screens: picking each tool up and
// dropping it back, the bottle and plaster taps, the pop-up objects, the
// clock wait, and the navigation buttons and back key.
#include "tests/treatment/treatment_fixture.h"

namespace salon_test {
namespace {

using Getter = Node* (*)(TreatmentScreen*);
#define NODE(expr) [](TreatmentScreen* t) -> Node* { return t->expr; }

constexpr const char* kWhoosh = "general_tools_back_to_place.mp3";
constexpr const char* kNavigationSound = "particals sound 2_FINAL.mp3";
const Vec2 kAway{100, 600};  // where no tool meets a target

struct PickRow {
  const char* label;
  int arrival;  // brings the panel in
  int waiting, drag;
  Getter panel;
  Getter held;  // the in-hand sprite (the panel itself when the same)
  bool panel_hides = false;
  bool in_zoom = false;
  bool arrow_off = true;     // the rash spray and the bandages leave the arrow be
  double home_seconds = 0.5;  // the bandage shrinks back to tray size after its flight
};

const PickRow kPickRows[] = {
    {.label = "cotton",
     .arrival = st::kStart,
     .waiting = st::kCotton,
     .drag = st::kCottonHeld,
     .panel = NODE(cotton_panel),
     .held = NODE(cotton_panel)},
    {.label = "rash spray",
     .arrival = st::kRashSprayComes,
     .waiting = st::kRashSpray,
     .drag = st::kRashSprayHeld,
     .panel = NODE(rash_spray_panel),
     .held = NODE(rash_spray_use),
     .panel_hides = true,
     .arrow_off = false},
    {.label = "bandage",
     .arrival = st::kBandagesCome,
     .waiting = st::kBandage,
     .drag = st::kBandageHeld,
     .panel = NODE(bandages[0]),
     .held = NODE(bandages[0]),
     .arrow_off = false,
     .home_seconds = 0.6},
    {.label = "ice",
     .arrival = st::kIceComes,
     .waiting = st::kIce,
     .drag = st::kIceHeld,
     .panel = NODE(ice_panel),
     .held = NODE(ice_use)},
    {.label = "syringe",
     .arrival = st::kSyringeComes,
     .waiting = st::kSyringe,
     .drag = st::kSyringeHeld,
     .panel = NODE(syringe_panel),
     .held = NODE(syringe_use),
     .panel_hides = true},
    {.label = "magnifier",
     .arrival = st::kMagnifierComes,
     .waiting = st::kMagnifier,
     .drag = st::kMagnifierHeld,
     .panel = NODE(magnifier_panel),
     .held = NODE(magnifier_panel)},
    {.label = "germ spray",
     .arrival = st::kZoomOpened,
     .waiting = st::kGermSpray,
     .drag = st::kGermSprayHeld,
     .panel = NODE(germ_spray_panel),
     .held = NODE(germ_spray_use),
     .panel_hides = true,
     .in_zoom = true},
    {.label = "cream",
     .arrival = st::kCreamComes,
     .waiting = st::kCream,
     .drag = st::kCreamHeld,
     .panel = NODE(cream_panel),
     .held = NODE(cream_use),
     .panel_hides = true,
     .in_zoom = true},
    {.label = "X-ray",
     .arrival = st::kXrayComes,
     .waiting = st::kXray,
     .drag = st::kXrayHeld,
     .panel = NODE(xray_panel),
     .held = NODE(xray_panel)},
    {.label = "plaster",
     .arrival = st::kPlasterComes,
     .waiting = st::kPlasterPanel,
     .drag = st::kPlasterHeld,
     .panel = NODE(plaster_panel),
     .held = NODE(plaster_panel)},
};

class PickRows : public TreatmentTest,
                 public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

// Each tool: the pick stores the drag value, plays the pick sound, hides the
// arrow and puts the in-hand sprite under the finger; the drop makes the
// screen busy, stops every effect, flies the tool back to where it was
// picked up and offers it again.
TEST_P(PickRows, ToolIsPickedUpAndFliesHomeWhenDropped) {
  const PickRow& row = kPickRows[std::get<0>(GetParam())];
  open(std::get<1>(GetParam()));
  if (row.in_zoom) screen->zoom_layer->set_scale(1);
  screen->step_no = row.arrival;
  screen->spot_count = 1;  // the first bandage
  screen->ToolsCome(0);
  h.advance(1.4);
  if (row.arrival == st::kStart) screen->step_no = st::kCotton;  // the pour is tested apart
  ASSERT_EQ(screen->step_no, row.waiting);
  Node* panel = row.panel(screen);
  Node* held = row.held(screen);
  const Vec2 home = panel->position();

  size_t before = mark();
  h.touch_down(world(panel));
  EXPECT_EQ(screen->step_no, row.drag);
  EXPECT_EQ(played_since(before).front(), "button_touch.mp3");
  EXPECT_EQ(screen->pick_point, home);
  EXPECT_TRUE(held->is_visible());
  EXPECT_EQ(held->position(), home);
  EXPECT_EQ(panel->is_visible(), !row.panel_hides);
  if (row.arrow_off) {
    EXPECT_FALSE(screen->hint_hand->is_visible());
  }

  h.touch_move(kAway);
  EXPECT_TRUE(near(held->position(), kAway));
  EXPECT_EQ(screen->step_no, row.drag);
  before = mark();
  h.touch_up(kAway);
  EXPECT_EQ(screen->step_no, 0);  // busy while it flies back
  EXPECT_EQ(h.audio().calls()[before].method, "stop_all_effects");
  h.touch_down(world(held));  // ignored during the flight
  h.touch_up(world(held));
  h.advance(0.5 - kFrameSlack);
  EXPECT_FALSE(near(held->position(), home));
  h.advance(row.home_seconds - 0.5 + 2 * kFrameSlack);
  EXPECT_TRUE(near(held->position(), home));
  EXPECT_EQ(screen->step_no, row.waiting);
  EXPECT_TRUE(panel->is_visible());
  EXPECT_EQ(held->is_visible(), held == panel);
  EXPECT_EQ(played_since(before), std::vector<std::string>{kWhoosh});
}

INSTANTIATE_TEST_SUITE_P(Treatment, PickRows,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kPickRows)),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
                           std::string name = kPickRows[std::get<0>(info.param)].label;
                           std::erase_if(name, [](char c) {
                             return !std::isalnum(static_cast<unsigned char>(c));
                           });
                           return name + (std::get<1>(info.param) ? "Leg" : "Hand");
                         });

class PickDrop : public BothTreatments {
 protected:
  void bring(int arrival) {
    screen->step_no = arrival;
    screen->ToolsCome(0);
    h.advance(1.4);
  }
};

// The extras of some rows: the ice panel shows empty while the ice is out,
// the bandage is full size in the hand, the germ spray starts its loop
// paused and its mist and spray animation end at the drop.
TEST_P(PickDrop, RowExtrasComeAndGoWithTheTool) {
  open(leg());
  bring(st::kIceComes);
  h.touch_down(world(screen->ice_panel));
  EXPECT_EQ(screen->ice_panel->picture(), "ice_cube_panel.png");
  h.touch_up(kAway);
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(screen->ice_panel->picture(), "ice_cube_panel_1.png");

  screen->spot_count = 1;
  bring(st::kBandagesCome);
  h.touch_down(world(screen->bandages[0]));
  EXPECT_FLOAT_EQ(screen->bandages[0]->scale(), 1);
  h.touch_up(kAway);
  h.advance(0.6 + kFrameSlack);
  EXPECT_FLOAT_EQ(screen->bandages[0]->scale(), 0.8f);

  screen->zoom_layer->set_scale(1);
  bring(st::kZoomOpened);
  h.touch_down(world(screen->germ_spray_panel));
  const auto* loop = h.audio().effect(screen->spray_sound);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->file, "cleaningSpray.mp3");
  EXPECT_TRUE(loop->loop);
  EXPECT_EQ(loop->state, engine::RecordingAudio::State::paused);
  EXPECT_TRUE(screen->germ_spray_mist->is_visible());
  h.advance(0.2);
  EXPECT_EQ(screen->germ_spray_use->picture(), "Leg_Germs_Spray_use_2.png");
  h.touch_up(kAway);
  EXPECT_FALSE(screen->germ_spray_mist->is_visible());
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(screen->germ_spray_use->running_action_count(), 0);
  EXPECT_EQ(h.audio().effect(screen->spray_sound)->state, engine::RecordingAudio::State::stopped);
}

// The bottle: the panel tap reveals it, the same touch cannot pour, a tap
// before the hint arms it does nothing, and the armed tap pours.
TEST_P(PickDrop, BottleIsRevealedThenPouredByASecondArmedTap) {
  open(leg());
  wait_for_first_tools();
  size_t before = mark();
  h.tap(world(screen->bottle_panel));
  EXPECT_EQ(screen->step_no, st::kBottle);
  EXPECT_FALSE(screen->bottle_panel->is_visible());
  EXPECT_TRUE(screen->bottle_use->is_visible());
  h.tap(world(screen->bottle_use));  // not armed yet
  EXPECT_EQ(screen->step_no, st::kBottle);
  h.advance(0.2 + kFrameSlack);
  EXPECT_EQ(played_since(before), (std::vector<std::string>{"button_touch.mp3", "carefull.mp3"}));
  h.advance(0.1);
  EXPECT_EQ(screen->bottle_use->opacity(), 254);
  before = mark();
  h.tap(world(screen->bottle_use));
  EXPECT_EQ(screen->step_no, st::kPoured);
  EXPECT_EQ(played_since(before), std::vector<std::string>{"water-glass-fill-1.mp3"});
  h.advance(0.2 + kFrameSlack);
  EXPECT_EQ(screen->bottle_use->picture(), "Leg_liquid_bottle_2.png");
  h.advance(0.8);
  EXPECT_EQ(screen->step_no, st::kCotton);
  EXPECT_EQ(screen->bottle_use->picture(), "Leg_liquid_bottle_1.png");
}

// Only the bandage numbered spot_count, still at 255, can be picked.
TEST_P(PickDrop, OnlyTheCurrentBandageCanBePicked) {
  open(leg());
  screen->spot_count = 1;
  bring(st::kBandagesCome);
  screen->spot_count = 2;
  h.tap(world(screen->bandages[0]));
  EXPECT_EQ(screen->step_no, st::kBandage);
  screen->spot_count = 1;
  screen->bandages[0]->set_opacity(254);
  h.tap(world(screen->bandages[0]));
  EXPECT_EQ(screen->step_no, st::kBandage);
}

// A touch that ends while no tool is held does nothing.
TEST_P(PickDrop, TouchEndWithoutAHeldToolDoesNothing) {
  open(leg());
  h.advance(0.2);
  for (int value : {st::kBottlePanel, 0, st::kPoured, st::kCotton, st::kObjectPlaced,
                    st::kClockWait}) {
    SCOPED_TRACE(value);
    screen->step_no = value;
    const size_t before = mark();
    h.touch_up(kAway);
    EXPECT_EQ(screen->step_no, value);
    EXPECT_EQ(mark(), before);
  }
}

class PopUpObjects : public PickDrop {
 protected:
  void SetUp() override {
    PickDrop::SetUp();
    open(leg());
    h.advance(0.2);
    screen->pop_layer->set_scale(1);
    screen->step_no = st::kObjects;
  }
};

// The pick shows marker 1 at the object's place; dropped on it, the object
// pops into its resting place and the completion counts it.
TEST_P(PopUpObjects, ObjectDroppedOnItsMarkerIsPlaced) {
  Node* object = screen->pop_objects[1];
  const size_t before = mark();
  h.touch_down(world(object));
  EXPECT_EQ(played_since(before), std::vector<std::string>{"button_touch.mp3"});
  EXPECT_EQ(screen->step_no, st::kObjectHeld);
  EXPECT_EQ(screen->target_index, 2);
  EXPECT_FLOAT_EQ(object->scale(), 1);
  Node* marker = screen->target_marker[0];
  EXPECT_TRUE(near(marker->position(), {226.8f, 534.54f}));
  EXPECT_EQ(marker->local_z(), 11);
  EXPECT_EQ(marker->running_action_count(), 1);

  h.touch_move(world(marker));
  EXPECT_EQ(object->local_z(), 5);
  h.touch_up(world(marker));
  EXPECT_EQ(screen->step_no, st::kObjectPlaced);
  EXPECT_EQ(object->opacity(), 254);
  EXPECT_TRUE(near(object->position(), {229.2f, 520.11f}));
  EXPECT_EQ(marker->position(), TreatmentScreen::kParked);
  EXPECT_EQ(count_plays("magic_jump_pum.mp3"), 1);
  h.advance(0.9 + kFrameSlack);
  EXPECT_FLOAT_EQ(object->scale(), 1);
  EXPECT_EQ(screen->step_no, st::kObjects);
  EXPECT_EQ(screen->spot_count, 1);

  h.tap(world(object));  // placed: no second pick
  EXPECT_EQ(screen->step_no, st::kObjects);
}

// Dropped beside its place the object shrinks back at once and flies home;
// the flight is busy, so a touch meanwhile neither drags it nor sends it
// home a second time, and no effect is stopped.
TEST_P(PopUpObjects, ObjectDroppedBesideFliesHomeUndisturbed) {
  Node* object = screen->pop_objects[0];
  const Vec2 home = object->position();
  h.touch_down(world(object));
  h.touch_move(kAway + Vec2{300, 0});
  size_t before = mark();
  h.touch_up(kAway + Vec2{300, 0});
  EXPECT_FLOAT_EQ(object->scale(), 0.7f);
  EXPECT_EQ(screen->target_marker[0]->position(), TreatmentScreen::kParked);
  EXPECT_EQ(mark(), before);  // no effect stopped, the whoosh comes later
  h.advance(0.2);
  const Vec2 mid_flight = object->position();
  h.touch_down(world(object));
  h.touch_move({600, 800});
  h.touch_up({600, 800});
  EXPECT_EQ(object->position(), mid_flight);
  h.advance(0.3 + kFrameSlack);
  EXPECT_TRUE(near(object->position(), home));
  EXPECT_EQ(screen->step_no, st::kObjects);
  EXPECT_EQ(played_since(before), std::vector<std::string>{kWhoosh});
}

// The two plaster taps, the clock wait and the finale, on one timeline.
TEST_P(PickDrop, PlasterTapsStartTheClockWhichEndsInTheFinale) {
  open(leg());
  h.advance(0.2);
  screen->plaster_use->set_visible(true);
  screen->step_no = st::kPlasterTaps;
  size_t before = mark();
  engine::script_random({3, 5});
  h.tap(world(screen->plaster_use));
  EXPECT_EQ(played_since(before), (std::vector<std::string>{"magic_jump_pum.mp3", "sfx_p01_4.mp3",
                                                            "wow.mp3"}));
  EXPECT_EQ(screen->plaster_use->picture(), leg() ? "Leg_Finger_plaster_Use_2.png"
                                                  : "Hand_Finger_plaster_Use_2.png");
  EXPECT_EQ(screen->spot_count, 1);
  EXPECT_EQ(screen->hint_hand->local_z(), 25);
  ASSERT_TRUE(screen->plaster_burst);
  EXPECT_EQ(screen->plaster_burst->file(), "cleanParticles.plist");
  EXPECT_FLOAT_EQ(screen->plaster_burst->duration(), 0.5f);

  before = mark();
  h.tap(world(screen->plaster_use));
  EXPECT_EQ(played_since(before), (std::vector<std::string>{"magic_jump_pum.mp3", "welldone.mp3"}));
  EXPECT_EQ(screen->step_no, st::kClockWait);
  EXPECT_EQ(screen->spot_count, 0);
  EXPECT_FALSE(screen->hint_hand->is_visible());
  EXPECT_EQ(screen->plaster_use->picture(), leg() ? "Leg_Finger_plaster_Use_3.png"
                                                  : "Hand_Finger_plaster_Use_3.png");
  h.tap(world(screen->plaster_use));  // a third tap does nothing
  EXPECT_EQ(screen->spot_count, 0);

  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(played_since(before).back(), "pop_up_open.mp3");
  h.advance(0.3);
  EXPECT_FLOAT_EQ(screen->clock_layer->scale(), 1);
  h.advance(0.3);
  const auto tick = h.audio().calls().back();
  EXPECT_EQ(tick.file, "QJV-clock-tick.mp3");
  EXPECT_TRUE(tick.loop);
  h.advance(3 - 2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, st::kClockWait);
  h.advance(2 * kFrameSlack);
  EXPECT_EQ(screen->step_no, st::kClockClosed);  // the hand has turned once
  EXPECT_EQ(h.audio().effect(tick.id)->state, engine::RecordingAudio::State::stopped);
  h.advance(1.0);
  EXPECT_FLOAT_EQ(screen->clock_layer->scale(), 0);
  EXPECT_EQ(screen->step_no, st::kFinished);
  EXPECT_EQ(count_plays("win_stage_music.mp3"), 1);
}

// Next, More and home are tested before any step; Next stores the chain's
// next link and leads to the salon loader.
TEST_P(PickDrop, NextStoresTheNextLinkAndOpensTheLoader) {
  open(leg());
  screen->step_no = st::kClockClosed;
  screen->ToolCompleted(0);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->next_button->position(), {60, 713}));
  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, leg() ? 7 : 6);
  EXPECT_EQ(h.audio().played_effects().back(), kNavigationSound);
  EXPECT_TRUE(h.stage().is_replacement_pending());
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
}

TEST_P(PickDrop, MoreOpensThePageOfMoreApps) {
  open(leg());
  h.advance(1.0);
  h.tap(world(screen->more_button));
  EXPECT_EQ(h.audio().played_effects().back(), kNavigationSound);
  const auto methods = h.java().methods_called();
  EXPECT_NE(std::find(methods.begin(), methods.end(), "moreApps"), methods.end());
  EXPECT_EQ(screen->step_no, st::kBottlePanel);
}

// Home opens the salon exit pop-up whatever open_check says; the back key
// opens the same pop-up only while none is open, with its own sound.
class ExitPopUp : public PickDrop {};

TEST_P(ExitPopUp, BackKeyOpensItUnlessOneIsOpen) {
  open(leg());
  h.advance(1.0);
  SharedState::open_check = 1;
  h.key();
  EXPECT_EQ(popups(), 0);
  SharedState::open_check = 0;
  h.key();
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "coloring_selected.mp3");
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_EQ(SharedState::open_check, 1);
}

TEST_P(ExitPopUp, HomeOpensItWithoutLookingAtOpenCheck) {
  open(leg());
  h.advance(1.0);
  SharedState::open_check = 1;
  h.tap(world(screen->home_button));
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), kNavigationSound);
  EXPECT_TRUE(h.stage().is_paused());
}

INSTANTIATE_TEST_SUITE_P(Treatment, ExitPopUp, ::testing::Bool(), side_name);
INSTANTIATE_TEST_SUITE_P(Treatment, PickDrop, ::testing::Bool(), side_name);
INSTANTIATE_TEST_SUITE_P(Treatment, PopUpObjects, ::testing::Bool(), side_name);

}  // namespace
}  // namespace salon_test
