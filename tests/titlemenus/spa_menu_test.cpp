// The spa menu: the boxes popping, the six-second lock, picks with their
// interstitial and delayed change, Home, More and the back key.
#include <string>

#include "game/menus/level_screen.h"
#include "tests/titlemenus/titlemenus_fixture.h"

namespace {

using title_test::kFrameSlack;
using SpaMenu = title_test::Title;

// Played by a box pick and by Home alike, so a count of it alone does not tell which was touched;
// More has its own sound.
constexpr const char* kDrop = "Button_Drop_Sound.mp3";

// Entry k is the screen that spa_boxes[k] opens, so the order must follow the boxes. A box added
// without a name here would leave a null entry.
const char* const kOpens[level_screen::kBoxCount] = {"BackTreatment", "Backspaview",
                                                     "Backmassageview", "BathView",
                                                     "LegSpaview", "Facespaview"};

TEST_F(SpaMenu, StartsWithTheTopBanner) {
  open<level_screen>();
  // One local copy, so that both iterators below point into the same sequence and can be compared
  // for order.
  const auto names = h->java().methods_called();
  const auto hide = std::find(names.begin(), names.end(), "rectangleBannerHide");
  const auto top = std::find(names.begin(), names.end(), "bannerAdTop");
  ASSERT_NE(hide, names.end());
  ASSERT_NE(top, names.end());
  EXPECT_LT(hide, top);
}

// Box k pops at 0.5 + k s with its sound, to 0.8 in 0.5 s, and comes to z 10.
TEST_F(SpaMenu, BoxesPopOneAfterAnother) {
  level_screen* menu = open<level_screen>();
  // The moments only move forward, as at() cannot turn the clock back: box 0 lands at 1.0 s,
  // before box 1 is checked just short of 1.5 s. The last box pops at 5.5 s and lands at 6.0 s.
  for (int k = 0; k < level_screen::kBoxCount; ++k) {
    SCOPED_TRACE("box " + std::to_string(k));
    engine::Sprite* box = menu->spa_boxes[k];
    at(0.5 + k - kFrameSlack);
    EXPECT_EQ(box->scale(), 0.0f);
    EXPECT_EQ(box->local_z(), 0);
    // The count is cumulative, so k before the pop and k + 1 after it catch a sound that is early,
    // missing or doubled.
    EXPECT_EQ(heard("band_aid.mp3"), k);
    at(0.5 + k + kFrameSlack);
    EXPECT_EQ(heard("band_aid.mp3"), k + 1);
    EXPECT_EQ(box->local_z(), 10);
    at(1.0 + k + kFrameSlack);
    EXPECT_EQ(box->scale(), 0.8f);
    EXPECT_EQ(box->anchor(), (engine::Vec2{0.5f, 1}));
  }
}

// Popped boxes never overlap each other or the buttons, whatever their swing.
TEST_F(SpaMenu, BoxesAndButtonsStayApart) {
  level_screen* menu = open<level_screen>();
  // The last box lands at 6.0 s, so all are at full size at these moments.
  for (double moment : {6.5, 7.0, 7.5, 8.0}) {
    at(moment);
    std::vector<const engine::Node*> nodes(menu->spa_boxes, menu->spa_boxes + 6);
    nodes.push_back(menu->home_button);
    nodes.push_back(menu->more_button);
    // Compares each pair once. In a failure message 0 to 5 are the boxes, 6 is Home and 7 is More.
    for (size_t i = 0; i < nodes.size(); ++i)
      for (size_t j = i + 1; j < nodes.size(); ++j)
        EXPECT_FALSE(nodes[i]->world_bounding_box().intersects(nodes[j]->world_bounding_box()))
            << i << " meets " << j << " at " << moment;
  }
}

TEST_F(SpaMenu, BoxesIgnoreTouchesForSixSeconds) {
  level_screen* menu = open<level_screen>();
  // Box 0 landed at 1.0 s, so only the lock can make it ignore this touch.
  at(3);
  tap(menu->spa_boxes[0]);
  at(6 - kFrameSlack);
  for (int k = 0; k < level_screen::kBoxCount; ++k) tap(menu->spa_boxes[k]);
  EXPECT_EQ(menu->touch_lock, 10);
  EXPECT_EQ(heard(kDrop), 0);
  EXPECT_EQ(asked("interstitialAd"), 0);
  for (int k = 0; k < level_screen::kBoxCount; ++k) EXPECT_EQ(menu->spa_boxes[k]->opacity(), 255);
  // Longer than the 0.5 s delay of a pick, so a touch that had slipped through would have changed
  // the screen by now.
  h->advance(1);
  EXPECT_EQ(h->screen_name(), "level_screen");
  at(6 + kFrameSlack);
  EXPECT_EQ(menu->touch_lock, 0);
}

// Each box: drop sound, interstitial, mark 253, its spa screen 0.5 s later.
// The layer is squashed for a banner here: touches must still find the boxes.
TEST_F(SpaMenu, EachBoxOpensItsSpaScreenHalfASecondLater) {
  for (int k = 0; k < level_screen::kBoxCount; ++k) {
    SCOPED_TRACE(kOpens[k]);
    SetUp();
    h->java().set_answer("bannerHeight", "100");
    level_screen* menu = open<level_screen>();
    // Makes sure the banner really squashed the layer; otherwise the touches below would prove
    // nothing about it.
    ASSERT_LT(menu->scale_y(), 1.0f);
    at(6 + kFrameSlack);
    tap(menu->spa_boxes[k]);
    EXPECT_EQ(heard(kDrop), 1);
    EXPECT_EQ(asked("interstitialAd"), 1);
    EXPECT_EQ(menu->spa_boxes[k]->opacity(), 253);
    // Brackets the change: still the menu just before 0.5 s after the touch, the spa screen just
    // after it.
    h->advance(0.5 - kFrameSlack);
    EXPECT_EQ(h->screen_name(), "level_screen");
    h->advance(2 * kFrameSlack);
    EXPECT_EQ(h->screen_name(), kOpens[k]);
  }
}

TEST_F(SpaMenu, PickedBoxIsLatchedAndAnotherBoxIsAPickOfItsOwn) {
  level_screen* menu = open<level_screen>();
  at(6 + kFrameSlack);
  tap(menu->spa_boxes[2]);
  tap(menu->spa_boxes[2]);
  // The second touch on the same box adds neither a sound nor an ad.
  EXPECT_EQ(heard(kDrop), 1);
  EXPECT_EQ(asked("interstitialAd"), 1);
  h->advance(0.2);
  tap(menu->spa_boxes[4]);
  EXPECT_EQ(heard(kDrop), 2);
  EXPECT_EQ(asked("interstitialAd"), 2);
  EXPECT_EQ(menu->spa_boxes[4]->opacity(), 253);
  EXPECT_EQ(menu->spa_boxes[0]->opacity(), 255);
  // Now just past 0.5 s from the first pick, whose screen arrives on its own time: the second pick
  // did not restart the delay, and its own would end at 0.7 s.
  h->advance(0.3 + kFrameSlack);
  EXPECT_EQ(h->screen_name(), "Backmassageview");
}

// Home leaves at once; the pick still waiting must not pull the player into
// a spa screen afterwards.
TEST_F(SpaMenu, HomeDuringAPendingPickGoesToTheTitleMenuForGood) {
  for (bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "back key" : "Home");
    SetUp();
    level_screen* menu = open<level_screen>();
    at(6 + kFrameSlack);
    tap(menu->spa_boxes[1]);
    h->advance(0.2);
    if (by_key) {
      h->key();
    } else {
      tap(menu->home_button);
    }
    h->advance_frames(1);
    EXPECT_EQ(h->screen_name(), "Main_Screen");
    // The pick had 0.3 s left when the player went Home, so this runs well past its moment.
    h->advance(1);
    EXPECT_EQ(h->screen_name(), "Main_Screen");
    const auto& changes = h->scene_changes();
    // The list of changes also shows a spa screen that came and went, which the final screen name
    // would miss.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "Backspaview"), 0);
  }
}

// The same in one frame: Home touched while the pick's delay ends in the
// frame after it.
TEST_F(SpaMenu, HomeJustBeforeThePickFiresStillWins) {
  level_screen* menu = open<level_screen>();
  at(6 + kFrameSlack);
  tap(menu->spa_boxes[3]);
  // Stops two slacks short of the delay's end, so the pick is still pending when Home is touched.
  h->advance(0.5 - 2 * kFrameSlack);
  tap(menu->home_button);
  h->advance(1);
  EXPECT_EQ(h->screen_name(), "Main_Screen");
  const auto& changes = h->scene_changes();
  EXPECT_EQ(std::count(changes.begin(), changes.end(), "BathView"), 0);
}

// The six-second lock holds the boxes only, so no wait is needed before these touches.
TEST_F(SpaMenu, HomeMoreAndKeyWorkFromTheFirstFrame) {
  level_screen* menu = open<level_screen>();
  tap(menu->more_button);
  EXPECT_EQ(asked("moreApps"), 1);
  EXPECT_EQ(heard("button_touch.mp3"), 1);
  tap(menu->home_button);
  EXPECT_EQ(heard(kDrop), 1);
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "Main_Screen");

  SetUp();
  open<level_screen>();
  h->key();
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "Main_Screen");
  // The key leaves without the drop sound that Home plays. The first box pops at 0.5 s, so the
  // opening is silent too.
  EXPECT_TRUE(h->audio().played_effects().empty());
}

TEST_F(SpaMenu, TouchPointFollowsEveryPhaseInLayerSpace) {
  level_screen* menu = open<level_screen>();
  h->touch_down({100, 200});
  EXPECT_EQ(menu->touch_point, menu->to_node_space({100, 200}));
  h->touch_move({150, 250});
  EXPECT_EQ(menu->touch_point, menu->to_node_space({150, 250}));
  // Differs from the last move, so the lift has to store its own point.
  h->touch_up({160, 260});
  EXPECT_EQ(menu->touch_point, menu->to_node_space({160, 260}));
}

}  // namespace
