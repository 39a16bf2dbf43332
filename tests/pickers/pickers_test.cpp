// The five item-picker menus: arrivals, the pick with its latch and bounce,
// the screen each item opens and the shared variable it sets, the ways back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/app/SharedState.h"
#include "game/menus/HandLeg_Sublvl.h"
#include "game/menus/Lvel_Scr.h"
#include "game/menus/MainLvl.h"
#include "game/menus/Tatoo_selectionSCr.h"
#include "game/menus/sub_LevelScr.h"
#include "host/headless/harness.h"

namespace {

using harness::Harness;
using harness::kFrameSlack;
using Factory = std::unique_ptr<engine::Scene> (*)();

constexpr const char* kButtonSound = "particals sound 2_FINAL.mp3";
constexpr double kBounceSeconds = 1.2;

class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedState::reset();
    h.launch_game();
  }

  // Opens a menu; `t0` is its build time, the origin of its timeline.
  ItemPicker* open(Factory make) {
    t0 = h.now();
    h.stage().replace_scene(make());
    h.advance_frames(1);
    return dynamic_cast<ItemPicker*>(h.screen());
  }
  void at(double seconds) {
    if (t0 + seconds > h.now()) h.advance(t0 + seconds - h.now());
  }
  int count_of(const std::string& method) {
    auto m = h.java().methods_called();
    return static_cast<int>(std::count(m.begin(), m.end(), method));
  }

  Harness h;
  double t0 = 0;
};

// ---- picks ------------------------------------------------------------------

struct PickCase {
  std::string label;
  Factory menu;
  std::function<void()> setup;  // shared state before the menu is built
  size_t item;
  double effect_seconds;        // when scene_effect runs
  std::string opens;
  int32_t* variable;            // the variable the pick sets, or null
  int32_t value;
  bool interstitial;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.label; }

std::vector<PickCase> pick_cases() {
  std::vector<PickCase> cases;
  auto none = [] {};
  // MainLvl: 1 decoration, 2 nail art, tattoo, 3 manicure/pedicure, 4 treatment.
  const char* main_opens[] = {"HandLeg_Sublvl", "HandLeg_Sublvl", "Lvel_Scr", "HandLeg_Sublvl",
                              "HandLeg_Sublvl"};
  const int32_t main_values[] = {1, 2, 7, 3, 4};  // the tattoo item leaves the 7 alone
  for (size_t k = 0; k < 5; ++k)
    cases.push_back({"MainLvl_item" + std::to_string(k + 1), &MainLvl::createScene,
                     [] { SharedState::ManageLvlscrNWL = 7; }, k, 1.3, main_opens[k],
                     &SharedState::ManageLvlscrNWL, main_values[k], true});
  const char* limbs[4][2] = {{"HanddecorationView", "LegDecorationView"},
                             {"HandNailArtView", "LegNailArtView"},
                             {"HandManicure", "LegPedicure"},
                             {"Hand_Treatment", "Leg_Treatment"}};
  for (int activity = 1; activity <= 4; ++activity)
    for (size_t limb = 0; limb < 2; ++limb)
      cases.push_back({"HandLeg_activity" + std::to_string(activity) + (limb ? "_leg" : "_hand"),
                       &HandLeg_Sublvl::createScene,
                       [activity] { SharedState::ManageLvlscrNWL = activity; }, limb, 1.0,
                       limbs[activity - 1][limb], &SharedState::ManageLvlscrNWL, activity, false});
  for (size_t k = 0; k < 4; ++k)
    cases.push_back({"Lvel_Scr_part" + std::to_string(k + 1), &Lvel_Scr::createScene, none, k,
                     1.2, "sub_LevelScr", &SharedState::Select_bodyPart,
                     static_cast<int32_t>(k) + 1, false});
  for (size_t k = 0; k < 5; ++k)
    cases.push_back({"sub_LevelScr_category" + std::to_string(k + 1), &sub_LevelScr::createScene,
                     none, k, 1.3, "Tatoo_selectionSCr", &SharedState::Select_SublvlCategory,
                     static_cast<int32_t>(k) + 1, false});
  // 1 animal, 2 doll, 3 butterfly, 4 fish, 5 flower.
  const char* drawings[] = {"Tatoo_Draw_Animal", "Tatoo_Draw_Doll", "Tatoo_Draw_Butterfly",
                            "Tatoo_Draw_Fish", "Tatoo_Draw_Flower"};
  for (int category = 1; category <= 5; ++category)
    for (size_t k = 0; k < 5; ++k)
      cases.push_back({"Tatoo_category" + std::to_string(category) + "_design" +
                           std::to_string(k + 1),
                       &Tatoo_selectionSCr::createScene,
                       [category] { SharedState::Select_SublvlCategory = category; }, k, 1.3,
                       drawings[category - 1], &SharedState::Select_Tatoo,
                       static_cast<int32_t>(k) + 1, false});
  return cases;
}

class PickerPick : public PickerTest, public ::testing::WithParamInterface<PickCase> {};

// Items answer only once scene_effect has run; the first pick latches every
// item, bounces, and 1.2 s later opens the item's screen with its variable set.
TEST_P(PickerPick, OpensTheItemsScreen) {
  const PickCase& c = GetParam();
  c.setup();
  ItemPicker* menu = open(c.menu);
  ASSERT_NE(menu, nullptr);
  ASSERT_GT(menu->menu_items.size(), c.item);
  engine::Sprite* item = menu->menu_items[c.item];

  at(c.effect_seconds - kFrameSlack - 1e-3);
  EXPECT_EQ(menu->touch_state, 0);
  h.tap(Harness::center_of(item));
  for (engine::Sprite* i : menu->menu_items) EXPECT_EQ(i->opacity(), 255);

  at(c.effect_seconds + kFrameSlack);
  EXPECT_EQ(menu->touch_state, 1);
  h.audio().clear_calls();
  h.java().clear_calls();
  const double pick_time = h.now() - t0;
  h.tap(Harness::center_of(item));
  EXPECT_EQ(h.audio().played_effects(), std::vector<std::string>{"coloring_selected.mp3"});
  for (engine::Sprite* i : menu->menu_items) {
    EXPECT_EQ(i->opacity(), 254);
    EXPECT_EQ(i->rotation(), 0);
  }
  EXPECT_EQ(menu->picked_item, static_cast<int>(c.item) + 1);
  ASSERT_NE(menu->pick_burst, nullptr);
  EXPECT_EQ(menu->pick_burst->position(), item->position());
  EXPECT_EQ(menu->pick_burst->local_z(), 5);

  // A second item touched during the bounce changes nothing.
  const size_t other = c.item == 0 ? 1 : 0;
  h.tap(Harness::center_of(menu->menu_items[other]));
  EXPECT_EQ(menu->picked_item, static_cast<int>(c.item) + 1);

  at(pick_time + kBounceSeconds - kFrameSlack - 1e-3);
  EXPECT_EQ(h.screen_name(), menu->class_name());
  EXPECT_FALSE(h.stage().is_replacement_pending());
  at(pick_time + kBounceSeconds + kFrameSlack);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), c.opens);
  if (c.variable) {
    EXPECT_EQ(*c.variable, c.value);
  }
  EXPECT_EQ(count_of("interstitialAd"), c.interstitial ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, PickerPick, ::testing::ValuesIn(pick_cases()),
                         [](const auto& info) { return info.param.label; });

// An item that turned whole turns on its flight in wobbles 5° from there; it
// used to spin back 355° (715° on Lvel_Scr) before its first wobble.
TEST_F(PickerTest, WobbleAfterTheFlightTurnsOnlyFiveDegrees) {
  const struct {
    const char* label;
    Factory menu;
    double effect_seconds;
  } menus[] = {{"MainLvl", &MainLvl::createScene, 1.3},
               {"HandLeg_Sublvl", &HandLeg_Sublvl::createScene, 1.0},
               {"Lvel_Scr", &Lvel_Scr::createScene, 1.2},
               {"sub_LevelScr", &sub_LevelScr::createScene, 1.3}};
  for (const auto& m : menus) {
    SCOPED_TRACE(m.label);
    ItemPicker* menu = open(m.menu);
    ASSERT_NE(menu, nullptr);
    // Halfway through the first wobble, and at its end.
    for (double after : {0.25, 0.5}) {
      at(m.effect_seconds + after + kFrameSlack);
      for (engine::Sprite* i : menu->menu_items)
        EXPECT_LE(std::abs(std::remainder(i->rotation(), 360.0f)), 5 + 1e-3) << i->rotation();
    }
  }
}

// HandLeg_Sublvl locks itself at the pick; the tattoo menus store their pick
// at the touch, Tatoo_selectionSCr before anything else.
TEST_F(PickerTest, PickStoresAndLocksAsEachMenuSays) {
  SharedState::ManageLvlscrNWL = 2;
  ItemPicker* menu = open(&HandLeg_Sublvl::createScene);
  at(1.0 + kFrameSlack);
  h.tap(Harness::center_of(menu->menu_items[1]));
  EXPECT_EQ(menu->touch_state, 2);

  menu = open(&Lvel_Scr::createScene);
  at(1.2 + kFrameSlack);
  h.tap(Harness::center_of(menu->menu_items[2]));
  EXPECT_EQ(SharedState::Select_bodyPart, 3);
  EXPECT_EQ(menu->touch_state, 1);
}

// ---- ways back ----------------------------------------------------------------

struct BackCase {
  std::string label;
  Factory menu;
  bool by_key;
  std::string opens;
  int32_t body_part;  // Select_bodyPart after (3 before)
  int32_t activity;   // ManageLvlscrNWL after (2 before)
  bool sound;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.label; }

const BackCase kBackCases[] = {
    {"MainLvl_key", &MainLvl::createScene, true, "Main_Screen", 0, 2, true},
    {"MainLvl_home", &MainLvl::createScene, false, "Main_Screen", 3, 2, true},
    {"HandLeg_key_keeps_activity", &HandLeg_Sublvl::createScene, true, "MainLvl", 0, 2, true},
    {"HandLeg_back_clears_activity", &HandLeg_Sublvl::createScene, false, "MainLvl", 3, 0, true},
    {"Lvel_Scr_key", &Lvel_Scr::createScene, true, "MainLvl", 3, 2, false},
    {"Lvel_Scr_back", &Lvel_Scr::createScene, false, "MainLvl", 3, 2, true},
    // Lvel_Scr clears the body part again while it is built.
    {"sub_LevelScr_key", &sub_LevelScr::createScene, true, "Lvel_Scr", 0, 2, true},
    {"sub_LevelScr_back", &sub_LevelScr::createScene, false, "Lvel_Scr", 0, 2, true},
    {"Tatoo_key", &Tatoo_selectionSCr::createScene, true, "Lvel_Scr", 0, 2, false},
    {"Tatoo_back", &Tatoo_selectionSCr::createScene, false, "Lvel_Scr", 0, 2, true},
};

class PickerBack : public PickerTest, public ::testing::WithParamInterface<BackCase> {};

// The back key and the Back/Home button work from the first frame.
TEST_P(PickerBack, LeavesAsTheMenuSays) {
  const BackCase& c = GetParam();
  ItemPicker* menu = open(c.menu);
  ASSERT_NE(menu, nullptr);
  SharedState::Select_bodyPart = 3;
  SharedState::ManageLvlscrNWL = 2;
  h.audio().clear_calls();
  if (c.by_key)
    h.key();
  else
    h.tap(Harness::center_of(menu->home_button));
  EXPECT_EQ(h.audio().played_effects(),
            c.sound ? std::vector<std::string>{kButtonSound} : std::vector<std::string>{});
  EXPECT_EQ(SharedState::Select_bodyPart, c.body_part);
  EXPECT_EQ(SharedState::ManageLvlscrNWL, c.activity);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), c.opens);
}

INSTANTIATE_TEST_SUITE_P(EveryMenu, PickerBack, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return info.param.label; });

// During the bounce the back key still leaves at once and the pick's
// scene_change never runs; More still opens the page of more apps.
TEST_F(PickerTest, BackDuringTheBounceWins) {
  ItemPicker* menu = open(&MainLvl::createScene);
  at(1.3 + kFrameSlack);
  h.tap(Harness::center_of(menu->menu_items[0]));
  h.advance(0.3);
  h.java().clear_calls();
  h.tap(Harness::center_of(menu->more_button));
  EXPECT_EQ(count_of("moreApps"), 1);
  EXPECT_FALSE(h.stage().is_replacement_pending());
  h.key();
  h.advance(kBounceSeconds);
  EXPECT_EQ(h.screen_name(), "Main_Screen");
  EXPECT_EQ(count_of("interstitialAd"), 0);
}

// More opens the page of more apps, then plays the button sound, and ends
// the touch: nothing else answers it.
TEST_F(PickerTest, MoreOpensMoreAppsOnEveryMenu) {
  for (Factory make : {&MainLvl::createScene, &HandLeg_Sublvl::createScene,
                       &Lvel_Scr::createScene, &sub_LevelScr::createScene,
                       &Tatoo_selectionSCr::createScene}) {
    ItemPicker* menu = open(make);
    SCOPED_TRACE(std::string(menu->class_name()));
    h.java().clear_calls();
    h.audio().clear_calls();
    h.tap(Harness::center_of(menu->more_button));
    EXPECT_EQ(h.java().methods_called(), std::vector<std::string>{"moreApps"});
    EXPECT_EQ(h.audio().played_effects(), std::vector<std::string>{kButtonSound});
    EXPECT_FALSE(h.stage().is_replacement_pending());
  }
}

// Building Lvel_Scr starts the tattoo choice afresh.
TEST_F(PickerTest, BodyPartMenuClearsTheTattooChoice) {
  SharedState::Select_bodyPart = 3;
  SharedState::Select_SublvlCategory = 4;
  SharedState::Select_Tatoo = 5;
  open(&Lvel_Scr::createScene);
  EXPECT_EQ(SharedState::Select_bodyPart, 0);
  EXPECT_EQ(SharedState::Select_SublvlCategory, 0);
  EXPECT_EQ(SharedState::Select_Tatoo, 0);
}

// The design menu shows the picked category's pictures; with no category it
// shows no items and can still be left.
TEST_F(PickerTest, DesignMenuShowsTheCategorysPictures) {
  SharedState::Select_SublvlCategory = 4;
  ItemPicker* menu = open(&Tatoo_selectionSCr::createScene);
  ASSERT_EQ(menu->menu_items.size(), 5u);
  EXPECT_EQ(menu->menu_items[2]->picture(), "Sub4Fish_3.png");

  SharedState::Select_SublvlCategory = 0;
  menu = open(&Tatoo_selectionSCr::createScene);
  EXPECT_TRUE(menu->menu_items.empty());
  h.tap(Harness::center_of(menu->home_button));
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Lvel_Scr");
}

// The icon-ad frame: on MainLvl at z 0 and still, elsewhere at z 100 and
// pulsing; the icon's point is kept for the pop-ups.
TEST_F(PickerTest, IconAdFramePerMenu) {
  h.java().set_answer("bannerHeight", "50");
  ItemPicker* menu = open(&MainLvl::createScene);
  ASSERT_NE(menu->ad_frame, nullptr);
  EXPECT_EQ(menu->ad_frame->local_z(), 0);
  EXPECT_EQ(menu->ad_frame->running_action_count(), 0);
  EXPECT_EQ(SharedState::StoreiconadX, 394);
  EXPECT_EQ(SharedState::StoreiconadY, 924);

  menu = open(&Lvel_Scr::createScene);
  ASSERT_NE(menu->ad_frame, nullptr);
  EXPECT_EQ(menu->ad_frame->local_z(), 100);
  EXPECT_EQ(menu->ad_frame->running_action_count(), 1);
  EXPECT_EQ(menu->ad_frame->position(), (engine::Vec2{91, 792}));
}

}  // namespace
