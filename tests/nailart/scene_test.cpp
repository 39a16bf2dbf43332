// The nail-art screens' scene, the skin and shape choices, the Done button
// at busy stages and the ways off the screen.
#include <functional>
#include <utility>

#include "tests/nailart/nailart_fixture.h"

namespace nailart_test {
namespace {

class Scene : public NailArtTest {};

// Catches a table mix-up between the hand and the foot.
TEST_P(Scene, BuildsItsTable) {
  open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->background->picture(),
            leg() ? "Leg_Background.png" : "Hand_Manicure_Background.png");
  EXPECT_EQ(h.first_by_picture("Pillow.png") != nullptr, !leg());
  EXPECT_EQ(h.first_by_picture("Hand_back_side_h1.png") != nullptr, !leg());
  EXPECT_EQ(screen->skin()->picture(), leg() ? "Leg_Color_1.png" : "Hand_Color_1.png");
  if (leg()) {
    // The foot is drawn right over the background.
    const auto nodes = h.nodes();
    const auto bg = std::find(nodes.begin(), nodes.end(), screen->background);
    ASSERT_NE(bg, nodes.end());
    EXPECT_EQ(*(bg + 1), screen->foot_skin);
    EXPECT_EQ(screen->hand_skin, nullptr);
  }
  const char* nail1 = leg() ? "Leg_shep_1_Fin_1_Use_1.png" : "N_shep_1_Fin_1_Use_1.png";
  EXPECT_EQ(screen->nails[0]->picture(), nail1);
  EXPECT_EQ(screen->nail_hit_copy[0]->picture(), nail1);
  EXPECT_FALSE(screen->nail_hit_copy[0]->is_visible());
  EXPECT_EQ(screen->nail_hit_copy[0]->color(), (engine::Color3{166, 166, 166}));
  // Nail 2's shine, marker and spot: 3 left of the nail on the hand, on it on the foot.
  const Vec2 shine2 = nail_point(2) - Vec2{leg() ? 0.0f : 3.0f, 0};
  EXPECT_TRUE(near(screen->nail_shines[1]->position(), shine2));
  EXPECT_TRUE(near(screen->target_marker[1]->position(), shine2));
  EXPECT_TRUE(near(screen->rub_spots[1]->position(), shine2));
  EXPECT_EQ(screen->item_tag_base, (std::array<int, 5>{8000, 16000, 24000, 32000, 40000}));
  EXPECT_EQ(screen->item_popup->scale(), 0);
  EXPECT_EQ(screen->item_popup->local_z(), 112);
  EXPECT_EQ(screen->home_button->local_z(), 10);

  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->next_button->position(), {59.999367f, 713.013977f}));
  EXPECT_EQ(screen->art_stage, as::kSkin);
  EXPECT_EQ(screen->done_button->position().y, -500);  // no Done before a tone
}

class Choices : public NailArtTest {};

// The later tone wins; each touch gives its own sparkle, praise and star.
TEST_P(Choices, SkinToneLaterTouchWins) {
  open();
  wait_for_skins();
  h.tap(world(screen->skin_buttons[1]));
  h.advance(0.2 + 2 * kFrameSlack);
  h.tap(world(screen->skin_buttons[0]));
  h.advance(0.8 + 2 * kFrameSlack);
  EXPECT_EQ(screen->skin()->picture(), leg() ? "Leg_Color_2.png" : "Hand_Color_2.png");
  if (!leg()) {
    EXPECT_EQ(screen->hand_back->picture(), "Hand_back_side_h2.png");
  }
  EXPECT_EQ(count_plays("star.wav"), 2);
  EXPECT_TRUE(near(screen->done_button->position(), {685.199036f, 69.408669f}));
  ASSERT_NE(screen->burst, nullptr);
  EXPECT_EQ(screen->burst->file(), "dressblink_final_room1.plist");
  skin_done();
  EXPECT_EQ(screen->art_stage, as::kShape);
  EXPECT_TRUE(near(screen->shape_buttons[2]->position(), {375.599182f, 62.197441f}));
}

// Two shapes in turn leave the later one on nails, shines and hit copies.
TEST_P(Choices, NailShapeLaterTouchWins) {
  open();
  wait_for_skins();
  pick_skin(1);
  skin_done();
  pick_shape(3);
  pick_shape(2);
  EXPECT_EQ(screen->nail_shape, 2);
  const char* nail = leg() ? "Leg_shep_2_Fin_4_Use_4.png" : "N_shep_2_Fin_4_Use_4.png";
  EXPECT_EQ(screen->nails[3]->picture(), nail);
  EXPECT_EQ(screen->nail_hit_copy[3]->picture(), nail);
  EXPECT_EQ(screen->nail_shines[3]->picture(),
            leg() ? "Leg_shep_2_Fin_4_shining_Use.png" : "N_shep_2_Fin_4_shining_Use.png");
  if (leg()) {
    EXPECT_EQ(h.first_by_picture("legshapebtn02.png"), screen->shape_buttons[1]);
  }
}

// A Done touch while buttons are still moving does nothing.
TEST_P(Choices, DoneAtBusyStagesDoesNothing) {
  open();
  wait_for_skins();
  pick_skin(1);
  tap_done();
  ASSERT_EQ(screen->art_stage, as::kSkinLeaving);
  screen->done_button->stop_all_actions();
  screen->done_button->set_position({685.199036f, 69.408669f});
  const size_t from = mark();
  tap_done();
  EXPECT_EQ(screen->art_stage, as::kSkinLeaving);
  EXPECT_EQ(plays_since(from, "category_selection_3.mp3"), 0);
}

class Arrivals : public NailArtTest {};

using Getter = Node* (*)(NailArtScreen*);
#define NODE(expr) #expr, [](NailArtScreen* s) -> Node* { return s->expr; }

// Where each section's buttons stand once they have arrived: the places the
// player must touch, the same on the hand and the foot.
struct Arrival {
  int stage;  // the section they arrive for
  const char* label;
  Getter get;
  Vec2 at;
};

const Arrival kArrivals[] = {
    {as::kSkin, NODE(skin_buttons[0]), {251.999237f, 62.197441f}},
    {as::kSkin, NODE(skin_buttons[1]), {375.599182f, 62.197441f}},
    {as::kShape, NODE(shape_buttons[0]), {133.199295f, 62.197441f}},
    {as::kShape, NODE(shape_buttons[1]), {251.999237f, 62.197441f}},
    {as::kShape, NODE(shape_buttons[2]), {375.599182f, 62.197441f}},
    {as::kCoatWaiting, NODE(progress_bar), {365.999176f, 951.887207f}},
    {as::kCoatWaiting, NODE(base_coat), {658.79895f, 141.521317f}},
    {as::kPainting, NODE(paint_buttons[0]), {133.199295f, 62.197441f}},
    {as::kPainting, NODE(paint_buttons[1]), {251.999237f, 62.197441f}},
    {as::kPainting, NODE(paint_buttons[2]), {375.599182f, 62.197441f}},
    {as::kDecorating, NODE(decor_buttons[0]), {251.999237f, 62.197441f}},
    {as::kDecorating, NODE(decor_buttons[1]), {375.599182f, 62.197441f}},
    {as::kStickers, NODE(sticker_buttons[0]), {161.999237f, 62.197441f}},
    {as::kStickers, NODE(sticker_buttons[1]), {285.599182f, 62.197441f}},
    {as::kStickers, NODE(sticker_buttons[2]), {409.199127f, 62.197441f}},
    {as::kStickers, NODE(sticker_buttons[3]), {532.799072f, 62.197441f}},
};

// Catches a section's buttons arriving off their places: the player's
// touches follow the nodes, so only the places themselves show the slip.
TEST_P(Arrivals, EachSectionsButtonsStandOnTheirPlaces) {
  open();
  const std::pair<int, std::function<void()>> sections[] = {
      {as::kSkin, [&] { wait_for_skins(); }},
      {as::kShape, [&] { pick_skin(1); skin_done(); }},
      {as::kCoatWaiting, [&] { pick_shape(2); shape_done(); }},
      {as::kPainting, [&] { coat_all(); }},
      {as::kDecorating, [&] { paint(N::kColour, 3); paint_done(); }},
      {as::kStickers, [&] { open_sticker_categories(); }},
  };
  for (const auto& [stage, play] : sections) {
    play();
    ASSERT_EQ(screen->art_stage, stage);
    for (const Arrival& a : kArrivals) {
      if (a.stage != stage) continue;
      SCOPED_TRACE(a.label);
      const Vec2 at = a.get(screen)->position();
      EXPECT_TRUE(near(at, a.at)) << "at " << at.x << ", " << at.y;
    }
  }
}

class Leaving : public NailArtTest {};

// Next answers at any stage, here in the middle of the base coat.
TEST_P(Leaving, NextMidSectionStoresTheLink) {
  open();
  wait_for_skins();
  pick_skin(1);
  skin_done();
  pick_shape(1);
  shape_done();
  h.touch_down(world(screen->base_coat));
  h.touch_up(world(screen->base_coat));
  h.tap(world(screen->next_button));
  EXPECT_EQ(SharedState::level_count, leg() ? 5 : 4);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  h.advance_frames(1);
  EXPECT_EQ(h.screen_name(), "Loading_AD");
}

TEST_P(Leaving, BackKeyOpensThePopUpUnlessOneIsOpen) {
  open();
  h.advance(1);
  SharedState::open_check = 1;
  h.key();
  EXPECT_EQ(popups(), 0);
  SharedState::open_check = 0;
  h.key();
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "coloring_selected.mp3");
  EXPECT_TRUE(h.stage().is_paused());
}

TEST_P(Leaving, HomeOpensThePopUpWithoutLookingAtOpenCheck) {
  open();
  h.advance(1);
  SharedState::open_check = 1;
  h.tap(world(screen->home_button));
  EXPECT_EQ(popups(), 1);
  EXPECT_EQ(h.audio().played_effects().back(), "particals sound 2_FINAL.mp3");
  EXPECT_TRUE(h.stage().is_paused());
}

INSTANTIATE_TEST_SUITE_P(NailArt, Scene, ::testing::Bool(), side_name);
INSTANTIATE_TEST_SUITE_P(NailArt, Choices, ::testing::Bool(), side_name);
INSTANTIATE_TEST_SUITE_P(NailArt, Leaving, ::testing::Bool(), side_name);
INSTANTIATE_TEST_SUITE_P(NailArt, Arrivals, ::testing::Bool(), side_name);

}  // namespace
}  // namespace nailart_test
