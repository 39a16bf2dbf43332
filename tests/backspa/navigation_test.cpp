// The back spa's Next, More and home buttons and the back key.
#include "backspa_fixture.h"
#include "game/shell/Exit_PopUp_Ad_View.h"

namespace backspa_test {
namespace {

Exit_PopUp_Ad_View* open_popup_of(Backspaview* v) {
  for (Node* n : v->children()) {
    if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(n)) return p;
  }
  return nullptr;
}

// The back key and home open the spa pop-up at z 100 over a frozen screen;
// with one already open neither does anything (home still clicks). Catches
// a wrong pop-up kind or z, a missing pause and a second pop-up.
TEST_F(BackspaTest, BackKeyAndHomeOpenTheSpaExitPopUpOnce) {
  struct Row {
    const char* label;
    bool by_key;
  } rows[] = {{"back key", true}, {"home", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    SharedState::reset();
    h.stage().replace_scene(Backspaview::createScene());
    h.advance_frames(1);
    v = h.screen_as<Backspaview>();
    h.advance(1.5);
    const int loop = engine::audio().play_effect("towel.mp3", true);  // a playing tool loop
    h.audio().clear_calls();
    if (r.by_key) {
      h.key();
    } else {
      tap_on(v->home_button);
    }
    EXPECT_EQ(played("button_touch.mp3"), !r.by_key);
    Exit_PopUp_Ad_View* popup = open_popup_of(v);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->local_z(), 100);
    EXPECT_TRUE(h.stage().is_paused());
    EXPECT_TRUE(h.audio().is_music_paused() || !h.audio().is_music_playing());
    EXPECT_EQ(state_of(loop), RecordingAudio::State::paused);
    EXPECT_EQ(SharedState::open_check, 1);

    const size_t children = v->children().size();
    h.audio().clear_calls();
    h.key();
    tap_on(v->home_button);
    EXPECT_EQ(v->children().size(), children) << "no second pop-up";
  }
}

// With open_check at 1 (a pop-up open elsewhere) home only clicks.
TEST_F(BackspaTest, HomeOnlyClicksWhileAPopUpIsOpen) {
  h.advance(1.1);
  SharedState::open_check = 1;
  h.key();
  tap_on(v->home_button);
  EXPECT_TRUE(played("button_touch.mp3"));
  EXPECT_FALSE(h.stage().is_paused());
  EXPECT_EQ(open_popup_of(v), nullptr);
}

// Next answers only shown and at 255, once; More answers in any step.
TEST_F(BackspaTest, NextAnswersOnlyWhenShownAndOnlyOnce) {
  h.java().clear_calls();
  tap_on(v->more_button);  // step 0
  EXPECT_TRUE(has_java_call("moreApps"));
  tap_on(v->next_button);  // hidden
  EXPECT_EQ(SharedState::LEVELNO, 0);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Backspaview");

  v->step_no = S::kFinale;
  v->handaction(S::kFinaleNow);
  h.advance(2.1);
  h.audio().clear_calls();
  tap_on(v->next_button);
  tap_on(v->next_button);
  EXPECT_EQ(count_played("button_touch.mp3"), 1);
  EXPECT_EQ(v->next_button->opacity(), OPACITY_HELD);
  EXPECT_EQ(SharedState::LEVELNO, 2);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  const auto& changes = h.scene_changes();
  EXPECT_EQ(std::count(changes.begin(), changes.end(), "loading_screen"), 1);
}

}  // namespace
}  // namespace backspa_test
