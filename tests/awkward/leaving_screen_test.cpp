// A screen that has asked to be replaced is left at the next frame; until
// then it does no more work. Yes on the exit pop-up stops every sound and
// asks for the area menu: a second finger, or a child's second tap, in the
// same frame takes up the next tool and drags it over the whole screen.
// On every play screen that changes nothing: no sound starts after Yes's
// stop, none carries over to the menu, and the menu opens as after Yes alone.
#include <string>
#include <vector>

#include "play_screens.h"

namespace {

using namespace awkward;

class LeavingScreen : public AwkwardTouches {
 protected:
  // Yes, then (when `drag`) a drag from the next tool along its route in the
  // same frame; returns what is heard from Yes on and the menu's dump.
  std::string leave(const PlayScreen& s, bool drag) {
    Layer* l = open(s);
    const Vec2 tool = s.ready(*h, l);
    h->key();
    EXPECT_NE(popup(), nullptr);
    if (!popup()) return {};
    h->audio().clear_calls();
    h->java().clear_calls();
    h->tap(world(popup()->yes_button));
    if (drag) {
      h->touch_down(tool);
      for (Vec2 p : sweep()) h->touch_move(p);
      h->touch_up(sweep().back());
    }
    std::string heard;
    bool stopped = false;
    for (const auto& c : h->audio().calls()) {
      stopped = stopped || c.method == "stop_all_effects";
      if (stopped && c.method == "play_effect") {
        ADD_FAILURE() << "\"" << c.file << "\" starts after Yes stopped every sound";
      }
    }
    EXPECT_TRUE(stopped);
    h->advance_frames(2);
    EXPECT_EQ(h->screen_name(), "SubLevelScreen");
    h->advance(3);
    for (const auto& c : h->audio().calls()) {
      heard += c.method + " " + c.file;
      for (int id : c.ids) heard += " " + std::to_string(id);
      heard += "\n";
    }
    for (const auto& c : h->java().calls()) heard += "ads " + c.method + "\n";
    for (int id : h->audio().audible_effects()) {
      heard += "audible " + h->audio().effect(id)->file + "\n";
    }
    return heard + h->dump();
  }
};

TEST_F(LeavingScreen, ATouchInTheFrameOfYesDoesNoWork) {
  for (const PlayScreen& s : play_screens()) {
    SCOPED_TRACE(s.name);
    const std::string yes_alone = leave(s, false);
    EXPECT_EQ(leave(s, true), yes_alone);
  }
}

}  // namespace
