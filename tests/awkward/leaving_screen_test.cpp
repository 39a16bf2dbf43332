// A screen that has asked to be replaced is left at the next frame; until
// then it does no more work. Yes on the exit pop-up stops every sound and
// asks for the area menu, Next asks for the loading screen: a second
// finger, or a child's second tap, in the same frame takes up the next tool
// and drags it over the whole screen. On every play screen that changes
// nothing: no sound starts after Yes's stop, none carries over to the next
// screen, and it opens as after Yes or Next alone.
#include <string>
#include <vector>

#include "play_screens.h"

namespace {

using namespace awkward;

class LeavingScreen : public AwkwardTouches {
 protected:
  // A drag from the tool along its route, over the whole screen.
  void drag_from(Vec2 tool) {
    h->touch_down(tool);
    for (Vec2 p : sweep()) h->touch_move(p);
    h->touch_up(sweep().back());
  }
  // Once the next screen has run for a while: its name, what was heard and
  // asked of the ads since the calls were cleared, what still sounds, and
  // its dump.
  std::string on_arrival() {
    h->advance_frames(2);
    h->advance(3);
    std::string seen = h->screen_name() + "\n";
    for (const auto& c : h->audio().calls()) {
      seen += c.method + " " + c.file;
      for (int id : c.ids) seen += " " + std::to_string(id);
      seen += "\n";
    }
    for (const auto& c : h->java().calls()) seen += "ads " + c.method + "\n";
    for (int id : h->audio().audible_effects()) {
      seen += "audible " + h->audio().effect(id)->file + "\n";
    }
    return seen + h->dump();
  }
  void clear_calls() {
    h->audio().clear_calls();
    h->java().clear_calls();
  }

  // Yes, then (when `drag`) a drag from the next tool in the same frame.
  std::string yes(const PlayScreen& s, bool drag) {
    Layer* l = open(s);
    const Vec2 tool = s.ready(*h, l);
    h->key();
    EXPECT_NE(popup(), nullptr);
    if (!popup()) return {};
    clear_calls();
    h->tap(world(popup()->yes_button));
    if (drag) drag_from(tool);
    bool stopped = false;
    for (const auto& c : h->audio().calls()) {
      stopped = stopped || c.method == "stop_all_effects";
      if (stopped && c.method == "play_effect") {
        ADD_FAILURE() << "\"" << c.file << "\" starts after Yes stopped every sound";
      }
    }
    EXPECT_TRUE(stopped);
    const std::string seen = on_arrival();
    EXPECT_EQ(h->screen_name(), "SubLevelScreen");
    return seen;
  }
  // Next, shown away from the tool, then (when `drag`) the same drag.
  std::string next(const PlayScreen& s, bool drag) {
    Layer* l = open(s);
    const Vec2 tool = s.ready(*h, l);
    Sprite* button = next_of(l);
    EXPECT_NE(button, nullptr);
    if (!button) return {};
    button->stop_all_actions();
    button->set_position(l->to_node_space({600, 500}));
    button->set_visible(true);
    clear_calls();
    h->tap(world(button));
    EXPECT_TRUE(h->stage().is_replacement_pending()) << "Next did not lead on";
    if (drag) drag_from(tool);
    return on_arrival();
  }
};

TEST_F(LeavingScreen, ATouchInTheFrameOfYesDoesNoWork) {
  for (const PlayScreen& s : play_screens()) {
    SCOPED_TRACE(s.name);
    const std::string yes_alone = yes(s, false);
    EXPECT_EQ(yes(s, true), yes_alone);
  }
}

TEST_F(LeavingScreen, ATouchInTheFrameOfNextDoesNoWork) {
  for (const PlayScreen& s : play_screens()) {
    SCOPED_TRACE(s.name);
    const std::string next_alone = next(s, false);
    EXPECT_EQ(next(s, true), next_alone);
  }
}

}  // namespace
