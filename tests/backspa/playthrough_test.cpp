// The back spa played through by touch, from the first tool to Next and on
// through the spa loading screen to the back massage.
#include "backspa_fixture.h"

namespace backspa_test {
namespace {

// Catches any step that cannot be completed by a player, a hand-off that
// never sets the next ready value, and a Next that goes anywhere else.
TEST_F(BackspaTest, PlaysThroughToNextAndOnToBackmassageview) {
  // The scene is built once: later nodes are only particle bursts.
  auto lasting_nodes = [&] {
    int n = 0;
    for (const Node* node : h.nodes()) n += node->kind() != "particles";
    return n;
  };
  const int built = lasting_nodes();
  play_to(S::kFinale);
  EXPECT_EQ(lasting_nodes(), built);
  ASSERT_EQ(v->step_no, S::kFinale);
  ASSERT_TRUE(advance_until([&] { return v->next_button->is_visible(); }, 5));
  EXPECT_EQ(v->acne_count, 11);
  EXPECT_EQ(v->stone_count, 5);
  h.advance(2);
  tap_on(v->next_button);
  EXPECT_EQ(SharedState::LEVELNO, 2);
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "loading_screen");
  ASSERT_TRUE(advance_until([&] { return h.screen_name() == "Backmassageview"; }, 12));
}

// Under a top banner the screen is squashed toward its bottom edge; every
// touch still lands in the layer's own space, pop-ups and clamps included.
TEST_F(BackspaTest, PlaysThroughUnderATopBanner) {
  SharedState::reset();
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "100");
  h.stage().replace_scene(Backspaview::createScene());
  h.advance_frames(1);
  v = h.screen_as<Backspaview>();
  ASSERT_LT(v->scale_y(), 1);
  play_to(S::kFinale);
  ASSERT_EQ(v->step_no, S::kFinale);
  ASSERT_TRUE(advance_until([&] { return v->next_button->is_visible(); }, 5));
  tap_on(v->next_button);
  EXPECT_EQ(SharedState::LEVELNO, 2);
}

}  // namespace
}  // namespace backspa_test
