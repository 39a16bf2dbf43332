// The screens by name: every registered name builds its own screen, every
// name a screen's tables use resolves, and the chains' numbers stay the ones
// dumps and scripts show.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/app/Scenes.h"
#include "game/app/Screen.h"
#include "game/app/SharedState.h"
#include "host/headless/harness.h"

namespace {

using harness::Harness;

// The list of registered names is checked here against the screens it builds, the links those
// screens declare and the two numbered chains. Each name is built and put on the stage, then the
// live screen is asked for its links, which must lead back into the list. The chains are read in
// both directions, number to name and name to number, with 0 meaning no link. Bad names are
// followed through the log, where a test compares warning counts before and after a call.
bool registered(std::string_view name) {
  const auto names = scenes::names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

size_t warnings(const Harness& h) {
  return static_cast<size_t>(std::count_if(h.log().begin(), h.log().end(), [](const auto& l) {
    return l.level == engine::LogLevel::warning;
  }));
}

TEST(Scenes, EveryNameBuildsItsScreenAndEveryNameItsTablesUseResolves) {
  Harness h;
  h.launch_game();
  std::set<std::string_view> seen;
  for (std::string_view name : scenes::names()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(seen.insert(name).second) << "listed twice";
    // The reset comes first because the choices below live in the same shared state, and nothing
    // set by the previous screen may leak into this one.
    SharedState::reset();
    SharedState::Select_SublvlCategory = 1;  // the design menu shows a category's designs
    SharedState::Select_Tatoo = 1;
    SharedState::ManageLvlscrNWL = 1;
    auto scene = scenes::make(name);
    ASSERT_NE(scene, nullptr);
    h.stage().replace_scene(std::move(scene));
    // The new scene gets a frame on the stage before its name and links are read.
    h.advance_frames(1);
    ASSERT_EQ(h.screen_name(), name);
    const auto* screen = dynamic_cast<const Screen*>(h.screen());
    ASSERT_NE(screen, nullptr);
    std::vector<Screen::Link> links;
    screen->list_links(links);
    for (const Screen::Link& link : links) {
      SCOPED_TRACE(std::string(link.screen));
      EXPECT_TRUE(registered(link.screen));
      // Not every link belongs to a chain; where one does, 0 would mean the chain does not know
      // the screen.
      if (link.chain) {
        EXPECT_NE(scenes::link_of(link.chain(), link.screen), 0);
      }
    }
  }
}

TEST(Scenes, ChainsKeepTheirNumbersAndNameRegisteredScreens) {
  struct Case {
    std::span<const scenes::ChainStop> chain;
    std::vector<std::string_view> by_number;  // link 1, 2, ...
  };
  // A name's place gives its number, counted from 1: Backmassageview is second, so link 2.
  // Inserting or reordering names shifts the numbers after them.
  const Case cases[] = {
      {scenes::spa_chain(),
       {"Backspaview", "Backmassageview", "BathView", "LegSpaview", "Facespaview"}},
      {scenes::salon_chain(),
       {"Lvel_Scr", "LegDecorationView", "HandNailArtView", "LegNailArtView", "Hand_Treatment",
        "Leg_Treatment", "HandManicure", "LegPedicure"}},
  };
  for (const Case& c : cases) {
    // Stops the test before a short chain is misread, and makes a newly added stop fail until it
    // is listed above.
    ASSERT_EQ(c.chain.size(), c.by_number.size());
    for (size_t k = 0; k < c.by_number.size(); ++k) {
      const auto link = static_cast<int32_t>(k + 1);
      EXPECT_EQ(scenes::screen_of(c.chain, link), c.by_number[k]);
      EXPECT_EQ(scenes::link_of(c.chain, c.by_number[k]), link);
      EXPECT_TRUE(registered(c.by_number[k])) << c.by_number[k];
    }
    // Numbers just outside the chain, 0 and 6 for the spa's five stops, give an empty name.
    EXPECT_EQ(scenes::screen_of(c.chain, 0), "");
    EXPECT_EQ(scenes::screen_of(c.chain, static_cast<int32_t>(c.chain.size()) + 1), "");
  }
}

TEST(Scenes, AnUnknownNameWarnsOnceAndOpensNothing) {
  Harness h;
  h.launch_game();
  h.advance_frames(1);
  const std::string before = h.screen_name();
  const size_t warned = warnings(h);
  EXPECT_EQ(scenes::make("NoSuchScreen"), nullptr);
  EXPECT_EQ(warnings(h), warned + 1);
  scenes::go_to("NoSuchScreen");
  scenes::fade_to("NoSuchScreen", 0.5f);
  // Gives a wrongly started change of screen time to show before the name is compared.
  h.advance_frames(2);
  EXPECT_EQ(warnings(h), warned + 3);
  EXPECT_EQ(h.screen_name(), before);
  // A screen without a way on stores 0 silently; a name outside the chain warns.
  EXPECT_EQ(scenes::link_of(scenes::spa_chain(), ""), 0);
  EXPECT_EQ(warnings(h), warned + 3);
  // This name is registered and heads the salon chain, yet it still warns: only the chain passed
  // in counts.
  EXPECT_EQ(scenes::link_of(scenes::spa_chain(), "Lvel_Scr"), 0);
  EXPECT_EQ(warnings(h), warned + 4);
}

}  // namespace
