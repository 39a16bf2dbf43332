// The decoration screens' scene, their category panel and the worn designs.
#include "tests/decoration/decoration_fixture.h"

namespace decoration_test {
namespace {

class Scene : public DecorationTest {};

// Catches a table mix-up: the wrong base pictures, a missing sandal bottom
// under the foot, a category button too many or too few.
TEST_P(Scene, BuildsItsTableAndSlidesItsButtonsUp) {
  open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->background->picture(), leg() ? "L_Decorate_bg.png" : "H_Decorate_bg.png");
  if (leg()) {
    EXPECT_EQ(screen->pillow, nullptr);
    EXPECT_EQ(h.first_by_picture("H_Pillow.png"), nullptr);
    ASSERT_NE(screen->sandal_bottom, nullptr);
    EXPECT_FALSE(screen->sandal_bottom->is_visible());
    // The sandal's bottom half is drawn before (under) the foot.
    const auto nodes = h.nodes();
    EXPECT_LT(std::find(nodes.begin(), nodes.end(), screen->sandal_bottom),
              std::find(nodes.begin(), nodes.end(), screen->leg_body));
  } else {
    ASSERT_NE(screen->pillow, nullptr);
    EXPECT_EQ(screen->hand_body->picture(), "drHand.png");
    EXPECT_EQ(screen->sandal_bottom, nullptr);
  }
  const Vec2 hand_nails[5] = {
      {703.2f, 624.7f}, {571.2f, 247.9f}, {399.6f, 178.5f}, {211.2f, 183.9f}, {94.8f, 264.1f}};
  const Vec2 leg_nails[5] = {
      {244.8f, 178.5f}, {357.6f, 212.7f}, {446.4f, 238.0f}, {508.8f, 280.3f}, {553.2f, 357.9f}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(near(screen->nails[k]->position(), (leg() ? leg_nails : hand_nails)[k])) << k + 1;
  }
  EXPECT_EQ(screen->next_button->local_z(), 0);
  EXPECT_EQ(screen->home_button->local_z(), 400);
  // Thumbnails sit on the grid; the henna's fifth alone 10 lower.
  EXPECT_TRUE(near(screen->panel_thumbs[1][4]->position(), {128.4f, 734.6f}));
  EXPECT_TRUE(near(screen->panel_thumbs[3][4]->position(), {128.4f, 724.6f}));
  EXPECT_EQ(screen->panel_thumbs[3][4]->global_z(), 1);

  wait_for_buttons();
  const int count = leg() ? 5 : 4;
  constexpr float kArrivalX[] = {133.2f, 252.0f, 375.6f, 498.0f, 618.0f};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k + 1);
    if (k >= count) {
      EXPECT_EQ(screen->category_buttons[k], nullptr);
      continue;
    }
    EXPECT_TRUE(near(screen->category_buttons[k]->position(), {kArrivalX[k], 62.2f}));
  }
  EXPECT_TRUE(near(screen->next_button->position(), {60, 713}));
  EXPECT_EQ(count_plays("general_tools_back_to_place.mp3"), count);
}

// The icon ad's frame stands 10 below the icon; on the foot it is drawn at z 0.
TEST_P(Scene, IconFrameBelowTheIcon) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "50");
  open();
  ASSERT_NE(screen->ad_frame, nullptr);
  EXPECT_TRUE(near(screen->ad_frame->position(), {675, 925}));
  EXPECT_EQ(screen->ad_frame->local_z(), leg() ? 0 : 100);
}

class Panel : public DecorationTest {};

// While the panel is open the navigation buttons are out of reach and the
// category buttons ignore touches; a pick brings the buttons back.
TEST_P(Panel, OpenPanelParksNavigationAndLocksCategories) {
  open();
  wait_for_buttons();
  open_category(2);
  EXPECT_EQ(screen->deco_mode, D::DECO_PANEL);
  EXPECT_NEAR(screen->item_panel->scale(), 1, 1e-4);
  for (Node* b : {screen->home_button, screen->more_button, screen->next_button}) {
    EXPECT_EQ(b->position(), SalonScreen::kParked);
  }
  for (Node* thumb : screen->panel_thumbs[1]) EXPECT_NEAR(thumb->scale(), 1, 1e-4);
  for (Node* thumb : screen->panel_thumbs[0]) EXPECT_EQ(thumb->scale(), 0);

  // A category under the panel does nothing; Next's old place is no longer Next.
  h.tap({375.6f, 62.2f});
  EXPECT_EQ(screen->deco_category, 2);
  h.tap({60, 713});
  EXPECT_EQ(SharedState::level_count, 0);

  pick(4);
  EXPECT_EQ(screen->deco_mode, D::DECO_IDLE);
  EXPECT_TRUE(near(screen->next_button->position(), {60, 713}));
  EXPECT_TRUE(near(screen->home_button->position(), {61, 940}));
  EXPECT_TRUE(near(screen->more_button->position(), {61, 825.7f}));
}

// A second tap while the panel is closing picks nothing more.
TEST_P(Panel, SecondTapWhileClosingIsIgnored) {
  open();
  wait_for_buttons();
  open_category(2);
  h.tap(world(screen->panel_thumbs[1][2]));
  h.tap(world(screen->panel_thumbs[1][5]));
  EXPECT_EQ(screen->deco_item, 3);
  h.advance(1.3);
  EXPECT_EQ(screen->ring_overlay->picture(),
            leg() ? "Leg_Deco_Ring_use_3.png" : "Hand_Deco_Ring_use_3.png");
}

// Tapping a button before it has arrived opens its category; the whooshes
// still due are skipped.
TEST_P(Panel, EarlyTapOpensAndSilencesTheWhooshes) {
  open();
  h.advance(0.1 + 0.1 + 0.3);  // button 1 is on its way up
  h.tap(world(screen->category_buttons[0]));
  EXPECT_EQ(screen->deco_mode, D::DECO_CATEGORY);
  h.advance(1.5);
  EXPECT_LT(count_plays("general_tools_back_to_place.mp3"), leg() ? 5 : 4);
}

class Worn : public DecorationTest {};

struct WornCase {
  const char* label;
  bool leg;
  int category;
  const char* picture_3;  // design 3 as worn
};

// Each worn category shows design n on its own overlay with a sparkle, a
// praise voice and "star.wav".
TEST_P(Worn, EachCategoryShowsItsDesign) {
  const WornCase cases[] = {
      {"hand ring", false, 2, "Hand_Deco_Ring_use_3.png"},
      {"hand bracelet", false, 3, "Hand_Deco_Bracelet_use_3.png"},
      {"hand henna", false, 4, "Hand_Deco_Heena_use_3.png"},
      {"foot ring", true, 2, "Leg_Deco_Ring_use_3.png"},
      {"foot anklet", true, 3, "Leg_Deco_Anklet_use_3.png"},
      {"foot henna", true, 4, "Leg_Deco_Heena_use_3.png"},
      {"foot sandal", true, 5, "Leg_Deco_Sandle_Bottom_use_3.png"},
  };
  open();
  wait_for_buttons();
  for (const WornCase& c : cases) {
    if (c.leg != leg()) continue;
    SCOPED_TRACE(c.label);
    open_category(c.category);
    const size_t from = mark();
    pick(3);
    engine::Sprite* overlay = screen->overlay_of(c.category);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->is_visible());
    EXPECT_EQ(overlay->picture(), c.picture_3);
    const auto played = played_since(from);
    EXPECT_NE(std::find(played.begin(), played.end(), "star.wav"), played.end());
    ASSERT_NE(screen->burst, nullptr);
    EXPECT_EQ(screen->burst->file(), "dressblink_final_room1.plist");
    EXPECT_EQ(screen->burst->local_z(), 11);
    EXPECT_EQ(screen->burst->duration(), 1.0f);
    EXPECT_EQ(screen->deco_mode, D::DECO_IDLE);
    EXPECT_EQ(screen->deco_category, 0);
  }
}

// A second design replaces the first of its kind; kinds add up.
TEST_P(Worn, SecondDesignReplacesAndKindsAddUp) {
  open();
  wait_for_buttons();
  choose(2, 1);
  choose(2, 7);
  choose(3, 2);
  choose(4, 5);
  EXPECT_EQ(
      h.find_by_picture(leg() ? "Leg_Deco_Ring_use_1.png" : "Hand_Deco_Ring_use_1.png").size(), 0u);
  EXPECT_EQ(screen->ring_overlay->picture(),
            leg() ? "Leg_Deco_Ring_use_7.png" : "Hand_Deco_Ring_use_7.png");
  for (int category : {2, 3, 4}) EXPECT_TRUE(screen->overlay_of(category)->is_visible());
  if (leg()) {
    choose(5, 4);
    choose(5, 9);
    EXPECT_EQ(screen->sandal_bottom->picture(), "Leg_Deco_Sandle_Bottom_use_9.png");
    EXPECT_EQ(screen->sandal_top->picture(), "Leg_Deco_Sandle_Top_use_9.png");
    EXPECT_TRUE(screen->sandal_top->is_visible());
    EXPECT_TRUE(screen->ring_overlay->is_visible());
  }
}

INSTANTIATE_TEST_SUITE_P(Decoration, Scene, ::testing::Bool(), side_name);
INSTANTIATE_TEST_SUITE_P(Decoration, Panel, ::testing::Bool(), side_name);
INSTANTIATE_TEST_SUITE_P(Decoration, Worn, ::testing::Bool(), side_name);

}  // namespace
}  // namespace decoration_test
