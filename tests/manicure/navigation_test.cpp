// The back key and the home button open the salon exit pop-up.
#include "tests/manicure/manicure_fixture.h"

namespace manicure_test {
namespace {

class ExitPopUp : public BothScreens {};

TEST_P(ExitPopUp, BackKeyOpensItUnlessOneIsOpen) {
  open(leg());
  h.advance(1.0);
  SharedState::open_check = 1;
  h.key();
  EXPECT_EQ(popups(), 0);
  SharedState::open_check = 0;
  h.key();
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "coloring_selected.mp3");
  EXPECT_TRUE(h.stage().is_paused());
}

TEST_P(ExitPopUp, HomeOpensItWithoutLookingAtOpenCheck) {
  open(leg());
  h.advance(1.0);
  SharedState::open_check = 1;
  h.tap(world(screen->home_button));
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  EXPECT_TRUE(h.stage().is_paused());
  EXPECT_EQ(screen->step_no, ms::kClipper);  // the touch reached no step block
}

INSTANTIATE_TEST_SUITE_P(Manicure, ExitPopUp, ::testing::Bool(), side_name);

}  // namespace
}  // namespace manicure_test
