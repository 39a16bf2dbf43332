// Exit pop-ups opened by a play screen's back key and home button, driven
// through the headless harness on a small play-screen double that calls the
// opening rule the way the spa and salon screens do.
#include "game/shell/exit_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action.h"
#include "game/app/AppShell.h"
#include "game/app/Navigation.h"
#include "game/app/Scenes.h"
#include "game/app/SharedState.h"
#include "game/shell/Exit_PopUp_Ad_View.h"
#include "game/shell/Loading_AD.h"
#include "host/headless/harness.h"
#include "tests/support/near.h"

namespace {

using engine::Vec2;
using harness::Harness;
using harness::kFrameSlack;
using test_support::near;

// A play screen reduced to what the pop-ups meet: a home button, a Next
// button, a tool that counts the touches it gets, and the back key.
class PlayDouble : public Screen {
 public:
  SCREEN_CLASS(PlayDouble)
  static inline bool salon = false;

  bool init() override {
    home = add_sprite("final_Level_sc_button.png", {60, 940});
    next = add_sprite("final_More_button.png", {680, 100});
    tool = add_sprite("Girl_Hand1.png", {384, 600});
    icon_frame = icon_ad_block(this, 100, 800, "FrameAd.png");
    listen_touches(true);
    listen_keys();
    return true;
  }
  bool onTouchBegan(const engine::Touch& t) override {
    const Vec2 p = nav::touch_point(this, t);
    if (nav::hits(next, p)) {
      SharedState::level_count = 6;
      scenes::go_to("Loading_AD");
    }
    if (nav::hits(home, p)) {
      if (salon) {
        exit_popup::open_salon_from_home(this);
        return true;
      }
      nav::play("button_touch.mp3");
      exit_popup::open_spa(this);
    }
    if (nav::hits(tool, p)) ++tool_touches;
    return true;
  }
  void onKeyReleased(int) override {
    if (salon)
      exit_popup::open_salon_from_key(this);
    else
      exit_popup::open_spa(this);
  }

  engine::Sprite* add_sprite(const char* picture, Vec2 at) {
    auto* s = add_child(engine::Sprite::create(picture), 10);
    s->set_position(at);
    return s;
  }

  engine::Sprite* home = nullptr;
  engine::Sprite* next = nullptr;
  engine::Sprite* tool = nullptr;
  engine::Sprite* icon_frame = nullptr;  // null when the icon ad was hidden
  int tool_touches = 0;
};

class ExitPopUpTest : public ::testing::Test {
 protected:
  void SetUp() override { SharedState::reset(); }

  // Launches the game (music playing, device height known), then runs the
  // double as a spa or salon screen, built under a banner `banner` high
  // (50 shows its icon ad at (100, 800)).
  PlayDouble* start(bool salon, const char* banner = "50") {
    PlayDouble::salon = salon;
    h.launch_game();
    h.java().set_answer("bannerHeight", banner);
    h.stage().replace_scene(PlayDouble::createScene());
    h.advance_frames(1);
    h.java().clear_calls();
    h.audio().clear_calls();
    return h.screen_as<PlayDouble>();
  }

  std::vector<ExitPopUp*> popups() const {
    std::vector<ExitPopUp*> out;
    for (engine::Node* n : h.screen()->children())
      if (auto* p = dynamic_cast<ExitPopUp*>(n); p && !p->is_removed()) out.push_back(p);
    return out;
  }

  ExitPopUp* the_popup() const {
    auto all = popups();
    return all.size() == 1 ? all.front() : nullptr;
  }

  int calls_to(const std::string& method) {
    auto m = h.java().methods_called();
    return static_cast<int>(std::count(m.begin(), m.end(), method));
  }

  // A looping tool sound that plays, and one the screen had paused itself.
  void start_sounds() {
    playing = h.audio().play_effect("cleaningSpray.mp3", true, 1, 0, 1);
    own_pause = h.audio().play_effect("spraygg.mp3", true, 1, 0, 1);
    h.audio().pause_effect(own_pause);
  }

  engine::RecordingAudio::State state_of(int id) { return h.audio().effect(id)->state; }

  Harness h;
  int playing = 0;
  int own_pause = 0;
};

using State = engine::RecordingAudio::State;

struct OpenCase {
  const char* label;
  bool salon;
  bool by_key;
  const char* pop_up;
  int z;
  const char* sound;  // played on the way in, or null
  bool guarded;       // does nothing while open_check is 1
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.label; }

const OpenCase kOpenCases[] = {
    {"spa_back_key", false, true, "Exit_PopUp_Ad_View", 100, nullptr, true},
    {"spa_home_button", false, false, "Exit_PopUp_Ad_View", 100, "button_touch.mp3", true},
    {"salon_back_key", true, true, "Exit_PopUp_Ad_View_Tavik", 500, "coloring_selected.mp3", true},
    {"salon_home_button", true, false, "Exit_PopUp_Ad_View_Tavik", 500,
     "particals sound 2_FINAL.mp3", false},
};

class ExitPopUpOpening : public ExitPopUpTest, public ::testing::WithParamInterface<OpenCase> {
 protected:
  void open(PlayDouble* screen) {
    if (GetParam().by_key)
      h.key();
    else
      h.tap(Harness::center_of(screen->home));
  }
};

// Opening freezes the screen (effects, music, scene updates), hides the icon
// ad, swaps the top banner for the rectangle one and adds the right pop-up.
TEST_P(ExitPopUpOpening, FreezesTheScreenAndShowsThePopUp) {
  const OpenCase& c = GetParam();
  PlayDouble* screen = start(c.salon);
  start_sounds();
  open(screen);

  ExitPopUp* popup = the_popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->class_name(), c.pop_up);
  EXPECT_EQ(popup->local_z(), c.z);
  EXPECT_EQ(SharedState::open_check, 1);
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_TRUE(h.audio().is_music_paused());
  EXPECT_EQ(state_of(playing), State::paused);
  if (c.sound) {
    EXPECT_EQ(h.audio().played_effects().back(), c.sound);
  }
  EXPECT_GE(calls_to("hideBanner"), 1);
  EXPECT_GE(calls_to("showRectangleBanner"), 1);
  EXPECT_GE(calls_to("showIconAd"), 1);  // the empty box hides it
}

// While open_check is 1 the back key opens nothing anywhere, nor the spa
// home button; the salon home button is not guarded.
TEST_P(ExitPopUpOpening, OpenCheckOneGuardsAllButTheSalonHomeButton) {
  const OpenCase& c = GetParam();
  PlayDouble* screen = start(c.salon);
  SharedState::open_check = 1;
  open(screen);
  EXPECT_EQ(popups().size(), c.guarded ? 0u : 1u);
  EXPECT_EQ(h.stage().is_paused(), !c.guarded);
}

// A screen that has already asked to be replaced (its Next in the same
// touch) opens no pop-up, so the next screen does not start frozen.
TEST_P(ExitPopUpOpening, NothingOpensOnceTheScreenIsLeaving) {
  const OpenCase& c = GetParam();
  PlayDouble* screen = start(c.salon);
  h.tap(Harness::center_of(screen->next));
  open(screen);
  EXPECT_TRUE(popups().empty());
  EXPECT_FALSE(h.stage().is_paused());
  EXPECT_EQ(SharedState::open_check, 0);
  h.advance_frames(2);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
  EXPECT_FALSE(h.stage().is_paused());
  EXPECT_FALSE(h.audio().is_music_paused());
}

// If the pop-up cannot be built, what the opening paused plays on.
TEST_P(ExitPopUpOpening, AFailedPopUpUndoesThePauses) {
  const OpenCase& c = GetParam();
  PlayDouble* screen = start(c.salon);
  start_sounds();
  h.java().set_answer("bannerHeight", "50");
  h.java().clear_calls();
  const auto how = !c.salon ? exit_popup::Opener::spa
                   : c.by_key ? exit_popup::Opener::salon_key
                              : exit_popup::Opener::salon_home;
  EXPECT_FALSE(exit_popup::open_with(screen, how, [] { return nullptr; }));
  EXPECT_TRUE(popups().empty());
  EXPECT_EQ(SharedState::open_check, 0);
  EXPECT_FALSE(h.stage().is_paused());
  EXPECT_TRUE(h.audio().is_music_playing());
  EXPECT_EQ(state_of(playing), State::playing);
  EXPECT_EQ(state_of(own_pause), State::paused);
  // The salon opening hid the icon ad: it comes back.
  EXPECT_EQ(calls_to("showIconAd"), c.salon ? 2 : 0);
}

// No resumes exactly what the opening paused, shows the icon ad again where
// the screen had it, corrected by today's banner, and parks the nodes.
TEST_P(ExitPopUpOpening, NoResumesWhatWasPausedAndPutsThePopUpAway) {
  const OpenCase& c = GetParam();
  PlayDouble* screen = start(c.salon);
  start_sounds();
  open(screen);
  ExitPopUp* popup = the_popup();
  ASSERT_NE(popup, nullptr);
  h.java().set_answer("bannerHeight", "50");
  h.java().clear_calls();

  h.tap(Harness::center_of(popup->no_button));
  EXPECT_EQ(SharedState::open_check, 0);
  EXPECT_FALSE(h.stage().is_paused());
  EXPECT_TRUE(h.audio().is_music_playing());
  EXPECT_EQ(state_of(playing), State::playing);
  EXPECT_EQ(state_of(own_pause), State::paused);
  for (engine::Node* n : std::initializer_list<engine::Node*>{
           popup->backdrop_button, popup->yes_button, popup->no_button, popup->more_button,
           popup->popup_box})
    EXPECT_EQ(n->position(), ExitPopUp::kParked);

  // Centre (100, 800 - 800 * 50 / 1024) on a 768 x 1024 frame.
  const auto& calls = h.java().calls();
  auto icon = std::find_if(calls.begin(), calls.end(),
                           [](const auto& call) { return call.method == "showIconAd"; });
  ASSERT_NE(icon, calls.end());
  EXPECT_EQ(icon->args, (std::vector<int>{50, 213, 100, 100}));
  auto m = h.java().methods_called();
  EXPECT_LT(std::find(m.begin(), m.end(), "rectangleBannerHide"),
            std::find(m.begin(), m.end(), "bannerAdTop"));
  if (c.salon) {
    EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  }

  // Touches reach the screen again, and the closed pop-up is gone.
  h.tap(Harness::center_of(screen->tool));
  EXPECT_EQ(screen->tool_touches, 1);
  h.advance_frames(1);
  EXPECT_TRUE(popups().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitPopUpOpening, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct LayoutCase {
  const char* label;
  bool salon;
  engine::Size window;
  Vec2 box, box_scale;
  float buttons_y;
  float yes_x, more_x, no_x;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

// A window of another shape: the pop-up's own factors are W / 768 and H / 1024.
constexpr float kFx = 1080.0f / 768, kFy = 1920.0f / 1024;

const LayoutCase kLayoutCases[] = {
    {"spa_design_window", false, {768, 1024}, {382.999146f, 263.000122f}, {1, 1}, 90.000183f,
     131.999313f, 386.999176f, 635.999023f},
    {"salon_design_window", true, {768, 1024}, {382.999146f, 233.000122f}, {1, 1}, 80.000183f,
     131.999313f, 386.999176f, 635.999023f},
    {"spa_1080x1920", false, {1080, 1920}, {kFx * 382.999146f, kFy * 323.000122f - 60},
     {kFx, kFy}, kFy * 170.000183f - 80, kFx * 131.999313f, kFx * 386.999176f,
     kFx * 635.999023f},
    {"salon_1080x1920", true, {1080, 1920}, {kFx * 382.999146f, kFy * 323.000122f - 90},
     {kFx, kFy}, kFy * 170.000183f - 90, kFx * 131.999313f, kFx * 386.999176f,
     kFx * 635.999023f},
};

class ExitPopUpLayout : public ExitPopUpTest, public ::testing::WithParamInterface<LayoutCase> {};

// Catches the box or a button moved off its place, or laid out with the
// wrong factor: the other tests press the buttons wherever they stand.
TEST_P(ExitPopUpLayout, BoxAndButtonsStandWhereTheWindowPutsThem) {
  const LayoutCase& c = GetParam();
  start(c.salon);
  h.stage().set_design_resolution(c.window);
  h.key();
  ExitPopUp* popup = the_popup();
  ASSERT_NE(popup, nullptr);
  constexpr float kTight = 1e-3f;
  const auto where = [](const engine::Node* n) {
    return ::testing::Message() << n->position().x << ", " << n->position().y;
  };
  EXPECT_TRUE(near(popup->popup_box->position(), c.box, kTight))
      << "box at " << where(popup->popup_box);
  EXPECT_TRUE(
      near({popup->popup_box->scale_x(), popup->popup_box->scale_y()}, c.box_scale, kTight));
  EXPECT_TRUE(
      near(popup->backdrop_button->position(), {c.window.width / 2, c.window.height / 2}, kTight));
  const struct {
    const char* name;
    engine::ImageButton* button;
    float x;
  } buttons[] = {{"yes", popup->yes_button, c.yes_x},
                 {"more", popup->more_button, c.more_x},
                 {"no", popup->no_button, c.no_x}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    EXPECT_TRUE(near(b.button->position(), {b.x, c.buttons_y}, kTight)) << "at " << where(b.button);
    EXPECT_EQ(b.button->scale_x(), 1);
    EXPECT_EQ(b.button->scale_y(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ExitPopUpLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.label); });

class ExitPopUpFlavour : public ExitPopUpTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Flavours, ExitPopUpFlavour, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "salon" : "spa"; });

// While a pop-up is shown every touch goes to it: neither the tool nor the
// Next button under it answers.
TEST_P(ExitPopUpFlavour, TheOpenPopUpTakesEveryTouch) {
  const bool salon = GetParam();
  PlayDouble* screen = start(salon);
  h.key();
  ASSERT_NE(the_popup(), nullptr);
  h.tap(Harness::center_of(screen->tool));
  h.tap(Harness::center_of(screen->next));
  h.tap({5, 5});
  EXPECT_EQ(screen->tool_touches, 0);
  EXPECT_FALSE(h.stage().is_replacement_pending());
}

// Back key twice: one pop-up. After No the next back key opens a fresh one,
// and closed ones do not pile up under the screen.
TEST_F(ExitPopUpTest, RepeatedBackKeysKeepOnePopUp) {
  PlayDouble* screen = start(false);
  const size_t children = screen->children().size();
  h.key();
  h.key();
  EXPECT_EQ(popups().size(), 1u);
  for (int round = 0; round < 3; ++round) {
    ExitPopUp* popup = the_popup();
    ASSERT_NE(popup, nullptr);
    h.tap(Harness::center_of(popup->no_button));
    h.advance_frames(1);
    h.key();
    ASSERT_EQ(popups().size(), 1u);
  }
  EXPECT_EQ(screen->children().size(), children + 1);
}

// No shows the icon ad again only when one is loaded and the banner is at
// least 21 pixels high.
TEST_F(ExitPopUpTest, NoShowsTheIconAdOnlyOverATallEnoughBanner) {
  struct Case { const char* loaded; const char* banner; int shown; };
  start(false);
  for (Case c : {Case{"YES", "20", 0}, Case{"YES", "21", 1}, Case{"NO", "50", 0}}) {
    SCOPED_TRACE(std::string(c.loaded) + " " + c.banner);
    h.key();
    ASSERT_NE(the_popup(), nullptr);
    h.java().set_answer("isIconLoaded", c.loaded);
    h.java().set_answer("bannerHeight", c.banner);
    h.java().clear_calls();
    h.tap(Harness::center_of(the_popup()->no_button));
    EXPECT_EQ(calls_to("showIconAd"), c.shown);
    h.advance_frames(1);
  }
}

// StoreiconadX/Y hold whichever screen last showed its icon: under a screen
// that hid its own (a banner below 21 pixels when it was built), No showed
// that other screen's icon, without a frame. It stays hidden now.
TEST_P(ExitPopUpFlavour, NoLeavesHiddenAnIconTheScreenHid) {
  PlayDouble* screen = start(GetParam(), "20");
  ASSERT_EQ(screen->icon_frame, nullptr);
  SharedState::StoreiconadX = 660;  // left by the screen before
  SharedState::StoreiconadY = 935;
  h.key();
  ASSERT_NE(the_popup(), nullptr);
  h.java().set_answer("bannerHeight", "50");
  h.java().clear_calls();
  h.tap(Harness::center_of(the_popup()->no_button));
  EXPECT_EQ(calls_to("showIconAd"), 0);
}

// A timeline frozen under the pop-up goes on where it stopped after No.
TEST_F(ExitPopUpTest, FrozenTimelineContinuesAfterNo) {
  PlayDouble* screen = start(false);
  const Vec2 from = screen->tool->position();
  screen->tool->run_action(engine::act::move_by(2, {200, 0}));
  int ticks = 0;
  screen->schedule("tick", [&](float) { ++ticks; }, {.interval = 0.5f});
  h.advance(1);
  const float x_at_pause = screen->tool->position().x;
  const int ticks_at_pause = ticks;
  EXPECT_NEAR(x_at_pause, from.x + 100, 200 * kFrameSlack / 2 + 1e-3);

  h.key();
  h.advance(3);
  EXPECT_EQ(screen->tool->position().x, x_at_pause);
  EXPECT_EQ(ticks, ticks_at_pause);

  h.tap(Harness::center_of(the_popup()->no_button));
  h.advance(0.5);
  EXPECT_NEAR(screen->tool->position().x, x_at_pause + 50, 100 * kFrameSlack + 1e-3);
  h.advance(0.5 + kFrameSlack);
  EXPECT_EQ(screen->tool->position().x, from.x + 200);
  EXPECT_EQ(ticks, 4);  // 0.5, 1.0 before the pause, 1.5, 2.0 after
}

// Yes goes to the area choice with the game running again.
TEST_P(ExitPopUpFlavour, YesGoesToTheAreaChoice) {
  const bool salon = GetParam();
  start(salon);
  h.key();
  ASSERT_NE(the_popup(), nullptr);
  h.tap(Harness::center_of(the_popup()->yes_button));
  EXPECT_EQ(SharedState::open_check, 0);
  EXPECT_FALSE(h.stage().is_paused());
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "SubLevelScreen");
  EXPECT_GE(calls_to("bannerAdTop"), 1);
  EXPECT_GE(calls_to("rectangleBannerHide"), 1);
}

// The salon Yes stops the music; building SubLevelScreen starts it again
// from its beginning before the scene changes.
TEST_F(ExitPopUpTest, SalonYesRestartsTheMusicFromItsBeginning) {
  start(true);
  h.key();
  ASSERT_NE(the_popup(), nullptr);
  h.audio().clear_calls();
  h.tap(Harness::center_of(the_popup()->yes_button));
  std::vector<std::string> music;
  for (const auto& call : h.audio().calls())
    if (call.method.find("music") != std::string::npos && call.method != "set_music_volume")
      music.push_back(call.method);
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.front(), "stop_music");
  EXPECT_EQ(music.back(), "play_music");
  EXPECT_TRUE(h.audio().is_music_playing());
  EXPECT_EQ(h.audio().music_file(), "background_new_baby.mp3");
  EXPECT_TRUE(h.audio().music_loops());
}

// More opens the page of more apps and leaves the pop-up open; the salon
// pop-up then plays its button sound.
TEST_P(ExitPopUpFlavour, MoreOpensMoreApps) {
  const bool salon = GetParam();
  start(salon);
  h.key();
  ASSERT_NE(the_popup(), nullptr);
  h.audio().clear_calls();
  h.tap(Harness::center_of(the_popup()->more_button));
  EXPECT_EQ(calls_to("moreApps"), 1);
  EXPECT_EQ(SharedState::open_check, 1);
  EXPECT_EQ(h.audio().played_effects(),
            salon ? std::vector<std::string>{"particals sound 2_FINAL.mp3"}
                  : std::vector<std::string>{});
}

}  // namespace
