// The splash: title sequence, the count, the buttons arriving, Play, More and
// the key that ends the application.
#include <string>

#include "game/menus/Loding_Screen_Quenvaro.h"
#include "tests/titlemenus/titlemenus_fixture.h"

namespace {

using title_test::kFrameSlack;

class Splash : public title_test::Title {
 protected:
  void SetUp() override {
    Title::SetUp();
    splash = h->screen_as<Loding_Screen_Quenvaro>();
    ASSERT_NE(splash, nullptr);
  }
  Loding_Screen_Quenvaro* splash = nullptr;
};

TEST_F(Splash, StartsWithTheTopBannerAndNoIconAd) {
  EXPECT_EQ(h->java().methods_called(),
            (std::vector<std::string>{"bannerHeight", "rectangleBannerHide", "bannerAdTop"}));
}

// The title narrows to a line and back before the count starts at 2.5 s.
TEST_F(Splash, TitleSequenceThenTheCount) {
  at(1.0);
  EXPECT_EQ(splash->title->scale_x(), 1.0f);
  at(2.0);
  EXPECT_NEAR(splash->title->scale_x(), 0.0f, 0.05f);
  EXPECT_EQ(splash->title->scale_y(), 1.0f);
  at(2.5 + kFrameSlack);
  EXPECT_EQ(splash->title->scale_x(), 1.0f);
  EXPECT_EQ(splash->count_label->scale(), 0.0f);  // never shows its "0"
  EXPECT_EQ(splash->count_label->text(), "0");
}

// 2, 4, ... 100 at 0.1 s a tick from 2.5 s, the bar keeping pace.
TEST_F(Splash, CountsFromTwoToAHundred) {
  for (int tick : {1, 2, 3, 25, 49, 50}) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    at(2.5 + 0.1 * tick - kFrameSlack);
    EXPECT_EQ(splash->count, 2 * (tick - 1));
    at(2.5 + 0.1 * tick + kFrameSlack);
    EXPECT_EQ(splash->count_label->text(), std::to_string(2 * tick));
    EXPECT_EQ(splash->count_bar->percentage(), 2.0f * tick);
    EXPECT_EQ(splash->count_label->scale(), 1.0f);
    EXPECT_TRUE(splash->count_label->is_visible());
  }
}

TEST_F(Splash, ButtonsArriveAfterTheHundredAndTheTicksStop) {
  at(7.6 - kFrameSlack);
  EXPECT_EQ(splash->play_button->position().y, -200.0f);
  EXPECT_EQ(splash->more_button->position().x, 1000.0f);
  at(7.6 + kFrameSlack);
  EXPECT_FALSE(splash->count_label->is_visible());
  EXPECT_FALSE(splash->is_scheduled(Loding_Screen_Quenvaro::kTickKey));
  at(8.6 + kFrameSlack);
  EXPECT_EQ(splash->play_button->position(), (engine::Vec2{367, 118.200226f}));
  EXPECT_EQ(splash->more_button->position(), (engine::Vec2{641.619812f, 118.600197f}));
  EXPECT_EQ(splash->count, 100);
  EXPECT_EQ(splash->count_bar->percentage(), 100.0f);
  // On the window, apart, and each wholly inside it now.
  const engine::Rect win{{0, 0}, {768, 1024}};
  for (const engine::Node* b : {splash->play_button, splash->more_button}) {
    const engine::Rect box = b->world_bounding_box();
    EXPECT_TRUE(win.contains({box.min_x(), box.min_y()}) && win.contains({box.max_x(), box.max_y()}));
  }
  EXPECT_FALSE(splash->play_button->world_bounding_box().intersects(
      splash->more_button->world_bounding_box()));
}

// Before the count ends the buttons lie outside the window: a touch
// anywhere on it, even where they will stand, meets nothing.
TEST_F(Splash, TouchBeforeTheCountEndsHitsNothing) {
  const engine::Rect win{{0, 0}, {768, 1024}};
  EXPECT_FALSE(splash->play_button->world_bounding_box().intersects(win));
  EXPECT_FALSE(splash->more_button->world_bounding_box().intersects(win));
  at(5);
  h->tap({367, 118.2f});
  h->tap({641.6f, 118.6f});
  h->tap({384, 512});
  h->advance_frames(2);
  EXPECT_EQ(asked("ShowAlertAD"), 0);
  EXPECT_EQ(asked("moreApps"), 0);
  EXPECT_EQ(heard("button_sound.mp3"), 0);
  EXPECT_EQ(h->screen_name(), "Loding_Screen_Quenvaro");
}

TEST_F(Splash, PlayShowsTheAlertAdAndOpensTheTitleMenu) {
  at(8.6 + kFrameSlack);
  tap(splash->play_button);
  EXPECT_EQ(asked("ShowAlertAD"), 1);
  EXPECT_EQ(heard("button_sound.mp3"), 1);
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "Main_Screen");
}

TEST_F(Splash, MoreOpensTheMoreAppsPageAndStays) {
  at(8.6 + kFrameSlack);
  tap(splash->more_button);
  EXPECT_EQ(asked("moreApps"), 1);
  EXPECT_EQ(heard("button_sound.mp3"), 1);
  EXPECT_EQ(asked("ShowAlertAD"), 0);
  h->advance_frames(1);
  EXPECT_EQ(h->screen_name(), "Loding_Screen_Quenvaro");
}

// The splash is the one screen whose key ends the application, at any moment.
TEST_F(Splash, AnyKeyEndsTheApplicationAtAnyMoment) {
  for (double moment : {0.0, 1.2, 4.0, 9.0}) {
    SCOPED_TRACE("at " + std::to_string(moment));
    SetUp();
    at(moment);
    EXPECT_FALSE(h->stage().has_ended());
    h->key(moment > 3 ? 4 : 66);
    EXPECT_TRUE(h->stage().has_ended());
  }
}

}  // namespace
