// The two loading screens: their timelines, ads calls and the links they
// follow, played on the harness clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/app/SharedState.h"
#include "game/shell/Loading_AD.h"
#include "game/shell/loading_screen.h"
#include "host/headless/harness.h"

namespace {

using harness::Harness;
using harness::kFrameSlack;

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { SharedState::reset(); }

  // Runs a new T; a screen already running is replaced at the next frame.
  template <class T>
  T* start() {
    if (h.stage().running_scene()) {
      h.stage().replace_scene(T::createScene());
      h.advance_frames(1);
    } else {
      h.stage().run_with_scene(T::createScene());
    }
    return h.screen_as<T>();
  }

  // Advances the clock to `seconds` after the screen was built.
  void at(double seconds) {
    if (seconds > h.now()) h.advance(seconds - h.now());
  }
  void just_before(double seconds) { at(seconds - kFrameSlack - 1e-4); }
  void just_after(double seconds) { at(seconds + kFrameSlack); }

  std::vector<std::string> methods() { return h.java().methods_called(); }
  std::vector<std::string> methods_since(size_t from) {
    auto m = methods();
    return {m.begin() + static_cast<long>(std::min(from, m.size())), m.end()};
  }
  // The loader's own calls as it leaves; the next screen's build follows them.
  std::vector<std::string> leaving_calls(size_t from, size_t count = 3) {
    auto m = methods_since(from);
    m.resize(std::min(count, m.size()));
    return m;
  }

  Harness h;
};

// The label reads the value right-aligned in three characters, then "%".
TEST(LoadingPercentText, IsWellFormedForEveryValue) {
  EXPECT_EQ(loading_percent_text(0), "  0%");
  EXPECT_EQ(loading_percent_text(2), "  2%");
  EXPECT_EQ(loading_percent_text(48), " 48%");
  EXPECT_EQ(loading_percent_text(100), "100%");
  for (int v = 0; v <= 100; ++v) {
    SCOPED_TRACE(v);
    const std::string text = loading_percent_text(static_cast<float>(v));
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text.back(), '%');
    EXPECT_EQ(std::stoi(text.substr(0, 3)), v);
  }
}

// The spa loader: 0.5 s wait, 2 % every 0.1 s, 0.5 s more with label and
// animation hidden, the ads calls in order, a fade to the LEVELNO screen.
TEST_F(LoadingTest, SpaLoaderTimeline) {
  SharedState::LEVELNO = 2;
  loading_screen* s = start<loading_screen>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(methods()[0], "hideBanner");
  EXPECT_EQ(methods()[1], "showRectangleBanner");
  EXPECT_EQ(s->percent_label->text(), "0%");
  EXPECT_TRUE(s->percent_label->is_visible());
  EXPECT_EQ(s->percent_label->color(), (engine::Color3{255, 255, 255}));

  just_before(0.6);
  EXPECT_EQ(s->load_bar->percentage(), 0);
  just_after(0.6);
  EXPECT_EQ(s->load_bar->percentage(), 2);
  EXPECT_EQ(s->percent_label->text(), "  2%");
  just_after(5.5);
  EXPECT_EQ(s->load_bar->percentage(), 100);
  EXPECT_EQ(s->percent_label->text(), "100%");
  EXPECT_TRUE(s->percent_label->is_visible());
  const size_t before_end = methods().size();

  just_after(5.6);
  EXPECT_FALSE(s->percent_label->is_visible());
  EXPECT_FALSE(s->loading_anim->is_visible());
  just_before(6.1);
  EXPECT_TRUE(methods_since(before_end).empty());
  EXPECT_FALSE(h.stage().is_replacement_pending());

  just_after(6.1);
  EXPECT_EQ(leaving_calls(before_end),
            (std::vector<std::string>{"rectangleBannerHide", "interstitialAd", "bannerAdTop"}));
  EXPECT_TRUE(h.stage().is_fading());
  at(6.1 + 0.5 + 2 * kFrameSlack);
  EXPECT_EQ(h.screen_name(), "Backmassageview");
}

// Every LEVELNO reaches its spa screen.
TEST_F(LoadingTest, SpaLoaderFollowsLevelno) {
  const char* expected[] = {"", "Backspaview", "Backmassageview", "BathView", "LegSpaview",
                            "Facespaview"};
  for (int link = 1; link <= 5; ++link) {
    SCOPED_TRACE(link);
    SharedState::LEVELNO = link;
    start<loading_screen>();
    at(h.now() + 6.6 + kFrameSlack);
    EXPECT_EQ(h.screen_name(), expected[link]);
  }
}

// LEVELNO 0 keeps the full bar forever without the end's ads calls; any
// other unknown value makes the calls and stays.
TEST_F(LoadingTest, SpaLoaderStaysOnAnUnknownLink) {
  struct Case { int link; bool ads; };
  for (Case c : {Case{0, false}, Case{6, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.link);
    SharedState::LEVELNO = c.link;
    loading_screen* s = start<loading_screen>();
    h.java().clear_calls();
    at(h.now() + 10);
    EXPECT_EQ(h.screen_name(), "loading_screen");
    EXPECT_FALSE(h.stage().is_replacement_pending());
    EXPECT_EQ(s->load_bar->percentage(), 100);
    auto m = methods();
    EXPECT_EQ(std::count(m.begin(), m.end(), "interstitialAd"), c.ads ? 1 : 0);
  }
}

// The salon loader: open_check cleared at once, the frame slides in, the
// red label appears with the first tick, and at 7.1 s the screen changes at
// once after the ads calls in their own order.
TEST_F(LoadingTest, SalonLoaderTimeline) {
  SharedState::open_check = 1;
  SharedState::level_count = 3;
  Loading_AD* s = start<Loading_AD>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SharedState::open_check, 0);
  EXPECT_EQ(methods()[0], "hideBanner");
  EXPECT_EQ(methods()[1], "showRectangleBanner");
  EXPECT_FALSE(s->percent_label->is_visible());
  EXPECT_FALSE(s->loading_anim->is_visible());
  EXPECT_EQ(s->percent_label->color(), (engine::Color3{255, 0, 0}));
  EXPECT_EQ(s->bar_back->position().x, -384);

  just_after(1.5);
  EXPECT_EQ(s->bar_back->position(), (engine::Vec2{385.199188f, 170.366409f + 60}));
  just_before(2.0);
  EXPECT_FALSE(s->loading_anim->is_visible());
  just_after(2.0);
  EXPECT_TRUE(s->loading_anim->is_visible());
  EXPECT_FALSE(s->percent_label->is_visible());
  just_after(2.1);
  EXPECT_TRUE(s->percent_label->is_visible());
  EXPECT_EQ(s->percent_label->text(), "  2%");
  just_after(7.0);
  EXPECT_EQ(s->percent_label->text(), "100%");
  const size_t before_end = methods().size();
  just_before(7.1);
  EXPECT_TRUE(methods_since(before_end).empty());

  just_after(7.1);
  EXPECT_EQ(leaving_calls(before_end),
            (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop", "interstitialAd"}));
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "HandNailArtView");
  EXPECT_FALSE(h.stage().is_fading());
}

// Every level_count reaches its screen; unknown values stay after the ads.
TEST_F(LoadingTest, SalonLoaderFollowsLevelCount) {
  const char* expected[] = {"Loading_AD",     "Lvel_Scr",      "LegDecorationView",
                            "HandNailArtView", "LegNailArtView", "Hand_Treatment",
                            "Leg_Treatment",  "HandManicure",  "LegPedicure",
                            "Loading_AD"};
  for (int link = 0; link <= 9; ++link) {
    SCOPED_TRACE(link);
    SharedState::level_count = link;
    start<Loading_AD>();
    h.java().clear_calls();
    at(h.now() + 7.1 + kFrameSlack);
    EXPECT_EQ(h.screen_name(), expected[link]);
    auto m = methods();
    EXPECT_EQ(std::count(m.begin(), m.end(), "interstitialAd"), 1);
  }
}

// Neither loader listens to keys; More opens the page of more apps.
TEST_F(LoadingTest, KeysDoNothingAndMoreOpensMoreApps) {
  loading_screen* spa = start<loading_screen>();
  h.key();
  EXPECT_FALSE(h.stage().is_replacement_pending());
  h.audio().clear_calls();
  h.java().clear_calls();
  h.tap(Harness::center_of(spa->more_button));
  EXPECT_EQ(h.audio().played_effects(), std::vector<std::string>{"button_sound.mp3"});
  EXPECT_EQ(h.audio().calls().front().method, "stop_all_effects");
  EXPECT_EQ(methods(), std::vector<std::string>{"moreApps"});

  Loading_AD* salon = start<Loading_AD>();
  h.key();
  EXPECT_FALSE(h.stage().is_replacement_pending());
  h.audio().clear_calls();
  h.java().clear_calls();
  h.tap(Harness::center_of(salon->more_button));
  EXPECT_EQ(h.audio().played_effects(), std::vector<std::string>{"coloring_selected.mp3"});
  EXPECT_EQ(methods(), std::vector<std::string>{"moreApps"});
}

// The icon ad at the loaders' own points, with no banner correction.
TEST_F(LoadingTest, IconAdAtTheLoadersOwnPoint) {
  h.java().set_answer("bannerHeight", "50");
  loading_screen* spa = start<loading_screen>();
  ASSERT_NE(spa->ad_frame, nullptr);
  EXPECT_EQ(spa->ad_frame->position(), (engine::Vec2{135, 365}));
  EXPECT_EQ(SharedState::StoreiconadY, 375);
  Loading_AD* salon = start<Loading_AD>();
  ASSERT_NE(salon->ad_frame, nullptr);
  EXPECT_EQ(salon->ad_frame->position(), (engine::Vec2{140, 110}));

  h.java().set_answer("isIconLoaded", "NO");
  EXPECT_EQ(start<loading_screen>()->ad_frame, nullptr);
}

}  // namespace
