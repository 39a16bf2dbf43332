// What draws over what on the finishing screens. Nodes of one z draw in the
// order they were added, so the build's order is what the player sees where
// they cross: the tattoo machine, carried to the top left, passes over the
// home and More buttons, never under them.
#include <string>
#include <utility>
#include <vector>

#include "tests/finishing/fishflower_fixture.h"

namespace fishflower_test {
namespace {

using finishing_test::Family;

class DrawOrder : public FishFlowerTest {
 protected:
  // The screen's own nodes as they are drawn, bottom first.
  std::vector<std::string> drawn() const {
    const int d = screen->design();
    const std::vector<std::pair<const engine::Node*, std::string>> named = {
        {screen->backdrop, "backdrop"},
        {screen->cover_particles, "cover particles"},
        {screen->body_pictures[screen->body_part()], "body"},
        {screen->progress_bar, "bar"},
        {screen->target_marker, "marker"},
        {screen->design_outline[d], "outline"},
        {screen->transfer_thumb[d], "thumbnail"},
        {screen->hint_card[d], "hint card"},
        {screen->towel_button, "towel button"},
        {screen->towel_sparkle, "towel sparkle"},
        {screen->towel, "towel"},
        {screen->tool_tip, "tool tip"},
        {screen->next_button, "Next"},
        {screen->home_button, "home"},
        {screen->more_button, "More"},
        {screen->needle_button, "machine button"},
        {screen->needle, "machine"},
        {screen->needle_sparks, "machine sparks"},
        {screen->hint_hand, "hint hand"},
        {screen->ad_frame, "icon ad frame"},
    };
    std::vector<std::string> order;
    for (const engine::Node* n : h.nodes()) {
      for (const auto& [node, name] : named) {
        if (node == n) order.push_back(name);
      }
    }
    return order;
  }
};

TEST_F(DrawOrder, TheMachineAndItsButtonDrawOverHomeAndMore) {
  h.java().set_answer("bannerHeight", "50");  // the icon ad and its frame shown
  const std::vector<std::string> bottom_to_top = {
      "backdrop",       "cover particles", "body",           "bar",          "marker",
      "outline",        "thumbnail",       "hint card",      "towel button", "towel sparkle",
      "towel",          "tool tip",        "Next",           "home",         "More",
      "machine button", "machine",         "machine sparks", "hint hand",    "icon ad frame",
  };
  for (Family f : {Family::animal, Family::butterfly, Family::doll}) {
    SCOPED_TRACE(finishing_test::family_name(f));
    FinishingTest::open(f, 2, 3);
    ASSERT_NE(screen->ad_frame, nullptr);
    EXPECT_EQ(drawn(), bottom_to_top);
  }
  for (Kind k : {Kind::fish, Kind::flower}) {
    SCOPED_TRACE(kind_name(k));
    open(k, 2, 3);
    ASSERT_NE(screen->ad_frame, nullptr);
    EXPECT_EQ(drawn(), bottom_to_top);
  }
}

}  // namespace
}  // namespace fishflower_test
