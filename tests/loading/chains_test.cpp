// The spa and salon chains walked link by link through the loading screens.
// Each play screen is left the way its Next leaves (its own tests play it to
// the end and press Next).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/SharedState.h"
#include "game/shell/Loading_AD.h"
#include "game/shell/loading_screen.h"
#include "game/salon/HanddecorationView.h"
#include "game/spa/BackTreatment.h"
#include "game/tattoo/TAtooPartFinalAnimal.h"
#include "game/tattoo/TAtooPartFinalButterfly.h"
#include "game/tattoo/TAtooPartFinalDoll.h"
#include "game/tattoo/TAtooPartFinalFish.h"
#include "game/tattoo/TAtooPartFinalFlower.h"
#include "host/headless/harness.h"

namespace {

using harness::Harness;
using harness::kFrameSlack;

constexpr double kSpaLoaderSeconds = 6.1 + 0.5;  // bar, wait, fade
constexpr double kSalonLoaderSeconds = 7.1;

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedState::reset();
    h.launch_game();
  }

  template <class T>
  void open() {
    h.stage().replace_scene(T::createScene());
    h.advance_frames(1);
  }

  // Leaves the running screen forward as its Next does: the link stored,
  // then the loader.
  void leave(int32_t& link, int value, const char* loader,
             std::unique_ptr<engine::Scene> (*loader_scene)()) {
    const std::string from = h.screen_name();
    SCOPED_TRACE(from);
    link = value;
    h.stage().replace_scene(loader_scene());
    h.advance_frames(1);
    EXPECT_EQ(h.screen_name(), loader);
  }

  Harness h;
};

// BackTreatment → Backspaview → Backmassageview → BathView → LegSpaview →
// Facespaview, each through loading_screen; Facespaview has no way on.
TEST_F(ChainTest, SpaChainWalksToTheFaceSpa) {
  const std::vector<std::string> chain{"BackTreatment", "Backspaview", "Backmassageview",
                                       "BathView",      "LegSpaview",  "Facespaview"};
  open<BackTreatment>();
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    ASSERT_EQ(h.screen_name(), chain[i]);
    leave(SharedState::LEVELNO, static_cast<int>(i) + 1, "loading_screen",
          &loading_screen::createScene);
    h.advance(kSpaLoaderSeconds + kFrameSlack);
  }
  ASSERT_EQ(h.screen_name(), "Facespaview");
}

// HanddecorationView → LegDecorationView → HandNailArtView → LegNailArtView
// → Hand_Treatment → Leg_Treatment → HandManicure → LegPedicure → Lvel_Scr,
// each through Loading_AD.
TEST_F(ChainTest, SalonChainWalksToTheTattooMenu) {
  const std::vector<std::string> chain{
      "HanddecorationView", "LegDecorationView", "HandNailArtView", "LegNailArtView",
      "Hand_Treatment",     "Leg_Treatment",     "HandManicure",    "LegPedicure",
      "Lvel_Scr"};
  open<HanddecorationView>();
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    ASSERT_EQ(h.screen_name(), chain[i]);
    const int value = i + 2 < chain.size() ? static_cast<int>(i) + 2 : 1;
    leave(SharedState::level_count, value, "Loading_AD", &Loading_AD::createScene);
    h.advance(kSalonLoaderSeconds + kFrameSlack);
  }
  EXPECT_EQ(h.screen_name(), "Lvel_Scr");
}

// Every finished tattoo leads through Loading_AD back to the body-part menu.
TEST_F(ChainTest, FinishedTattoosLeadBackToTheBodyPartMenu) {
  using Factory = std::unique_ptr<engine::Scene> (*)();
  const Factory finishing[] = {&TAtooPartFinalAnimal::createScene,
                               &TAtooPartFinalButterfly::createScene,
                               &TAtooPartFinalDoll::createScene, &TAtooPartFinalFish::createScene,
                               &TAtooPartFinalFlower::createScene};
  for (Factory make : finishing) {
    SharedState::level_count = 0;
    h.stage().replace_scene(make());
    h.advance_frames(1);
    leave(SharedState::level_count, 1, "Loading_AD", &Loading_AD::createScene);
    h.advance(kSalonLoaderSeconds + kFrameSlack);
    EXPECT_EQ(h.screen_name(), "Lvel_Scr");
  }
}

}  // namespace
