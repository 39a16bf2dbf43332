// The title menu and the area choice: More over Play, the girl picks with
// their fade and latch, Home, More and the back key.
#include <string>

#include "game/menus/Main_Screen.h"
#include "game/menus/SubLevelScreen.h"
#include "tests/titlemenus/titlemenus_fixture.h"

namespace {

using title_test::kFrameSlack;
using Menus = title_test::Title;

constexpr const char* kMainSound = "particals sound 2_FINAL.mp3";
constexpr const char* kAreaSound = "button_touch123.mp3";

engine::Rect overlap(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.min_x(), b.min_x()), y0 = std::max(a.min_y(), b.min_y());
  const float x1 = std::min(a.max_x(), b.max_x()), y1 = std::min(a.max_y(), b.max_y());
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// ---- Main_Screen -------------------------------------------------------------------

TEST_F(Menus, MainMoreWinsWhereItOverlapsPlay) {
  Main_Screen* menu = open<Main_Screen>();
  at(1.2);  // both buttons have risen
  const engine::Rect both = overlap(menu->play_button->world_bounding_box(),
                                    menu->more_button->world_bounding_box());
  ASSERT_GT(both.size.width, 0);
  ASSERT_GT(both.size.height, 0);
  h->tap({both.mid_x(), both.mid_y()});
  EXPECT_EQ(asked("moreApps"), 1);
  EXPECT_EQ(heard(kMainSound), 1);
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "Main_Screen");
}

TEST_F(Menus, MainPlayOpensTheAreaChoice) {
  Main_Screen* menu = open<Main_Screen>();
  at(1.2);
  const engine::Rect play = menu->play_button->world_bounding_box();
  h->tap({play.min_x() + 5, play.mid_y()});  // clear of More
  EXPECT_EQ(asked("moreApps"), 0);
  EXPECT_EQ(heard(kMainSound), 1);
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "SubLevelScreen");
}

TEST_F(Menus, MainRisesWithTwoWhooshesAndTheTitleSwings) {
  Main_Screen* menu = open<Main_Screen>();
  at(0.5 - kFrameSlack);
  EXPECT_EQ(heard("general_tools_back_to_place.mp3"), 0);
  at(0.5 + kFrameSlack);
  EXPECT_EQ(heard("general_tools_back_to_place.mp3"), 1);
  at(1.0 + kFrameSlack);
  EXPECT_EQ(heard("general_tools_back_to_place.mp3"), 2);
  EXPECT_EQ(menu->title->position(), (engine::Vec2{264.999237f, 707.999878f}));
  EXPECT_EQ(menu->play_button->position(), (engine::Vec2{387.999146f, 249.000137f}));
  at(1.1 + kFrameSlack);
  EXPECT_EQ(menu->more_button->position(), (engine::Vec2{643.999023f, 258.000122f}));
  EXPECT_EQ(menu->cover_particle->local_z(), 11);
  EXPECT_EQ(menu->cover_particle->duration(), -1.0f);
}

// ---- SubLevelScreen ------------------------------------------------------------------

// The picked girl is latched at 254; a second touch on her during the fade
// does nothing, and the fade's screen arrives after 0.5 s.
TEST_F(Menus, SpaGirlFadesToTheSpaMenuAndLatches) {
  SubLevelScreen* area = open<SubLevelScreen>();
  engine::Sprite* spa = area->girls[SubLevelScreen::kSpaGirl];
  tap(spa);
  EXPECT_EQ(spa->opacity(), 254);
  EXPECT_EQ(heard(kAreaSound), 1);
  h->advance_frames(2);
  EXPECT_TRUE(h->stage().is_fading());
  tap(spa);
  EXPECT_EQ(heard(kAreaSound), 1);
  h->advance(0.25);
  EXPECT_EQ(h->screen_name(), "SubLevelScreen");
  h->advance(0.25 + kFrameSlack);
  EXPECT_EQ(h->screen_name(), "level_screen");
  EXPECT_FALSE(h->stage().is_fading());
}

// The other girl can still be picked during the fade, but the fade that
// started carries on to its own screen.
TEST_F(Menus, OtherGirlDuringTheFadeIsLatchedButTheFirstPickWins) {
  SubLevelScreen* area = open<SubLevelScreen>();
  tap(area->girls[SubLevelScreen::kTattooGirl]);
  h->advance_frames(2);
  tap(area->girls[SubLevelScreen::kSpaGirl]);
  EXPECT_EQ(area->girls[SubLevelScreen::kSpaGirl]->opacity(), 254);
  EXPECT_EQ(heard(kAreaSound), 2);
  h->advance(0.5 + kFrameSlack);
  EXPECT_EQ(h->screen_name(), "MainLvl");
}

TEST_F(Menus, AreaChoiceHomeAndMore) {
  SubLevelScreen* area = open<SubLevelScreen>();
  tap(area->more_button);
  EXPECT_EQ(asked("moreApps"), 1);
  EXPECT_EQ(heard(kAreaSound), 1);
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "SubLevelScreen");
  tap(area->home_button);
  EXPECT_EQ(heard(kAreaSound), 2);
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "Main_Screen");
  EXPECT_FALSE(h->stage().is_fading());
}

// The two girls and the buttons must not share any point: one touch, one answer.
TEST_F(Menus, AreaChoiceTouchTargetsStayApart) {
  SubLevelScreen* area = open<SubLevelScreen>();
  for (double moment : {0.25, 0.5, 0.75, 1.0}) {
    at(moment);
    const engine::Node* nodes[] = {area->girls[1], area->girls[2], area->home_button,
                                   area->more_button};
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j)
        EXPECT_FALSE(nodes[i]->world_bounding_box().intersects(nodes[j]->world_bounding_box()))
            << i << " meets " << j << " at " << moment;
  }
}

}  // namespace
