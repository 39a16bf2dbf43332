// The face spa's scene as it is built, its start of play, and its ways off
// the screen: only More, home and the back key, never a Next.
#include <gtest/gtest.h>

#include "facespa_fixture.h"
#include "game/shell/Exit_PopUp_Ad_View.h"

namespace facespa_test {
namespace {

using SpritePtr = Sprite* Facespaview::*;
using F = Facespaview;

const Node* popup_of(const Facespaview* fv) {
  for (const Node* n : fv->children())
    if (dynamic_cast<const Exit_PopUp_Ad_View*>(n)) return n;
  return nullptr;
}

// Pictures, places (the face's layers 50 px low, the tools 500 px below
// theirs), visibility and opacity as built: a slip in one row shows here.
TEST_F(FacespaTest, SceneIsBuiltAsDescribed) {
  struct Row {
    SpritePtr sprite;
    const char* picture;
    Vec2 at;
    bool visible;
    int opacity;
  };
  const Row rows[] = {
      {&F::background, "facespaBg.png", {384, 512}, true, 255},
      {&F::eyes, "face_Eyes.png", {381.60f, 425.94f}, true, 255},
      {&F::face_base, "facenewimg_Face.png", {397.20f, 351.13f}, true, 255},
      {&F::left_lashes, "facenewimg_Eye_Lash_Left.png", {300, 440}, true, 255},
      {&F::right_lashes, "facenewimg_Eye_Lash_Right.png", {516.00f, 443.97f}, false, 255},
      {&F::left_brow_marker, "dorv_circle.png", {332.40f, 511.10f}, false, 255},
      {&F::right_brow_marker, "dorv_circle.png", {471.60f, 512.90f}, false, 255},
      {&F::left_eye_blackheads, "Black_Head_Left_Eye.png", {309.60f, 429.07f}, true, 255},
      {&F::right_eye_blackheads, "Black_Head_Right_Eye.png", {502.80f, 429.97f}, true, 255},
      {&F::nose_blackheads, "Nose_Black_Head.png", {404.40f, 338.03f}, true, 255},
      {&F::eye_blink, "facenewimg_Close_Eye.png", {409.20f, 448.48f}, false, 255},
      {&F::dirt_mask, "Face_Dirty.png", {404.40f, 408.82f}, true, 255},
      {&F::green_mask, "face_Green_Mask.png", {404.40f, 408.82f}, true, 0},
      {&F::face_cream_mask, "Cream_01_Mask.png", {404.40f, 408.82f}, true, 0},
      {&F::foam_mask, "Tube_Mask_Use.png", {404.40f, 408.82f}, true, 0},
      {&F::peel_mask, "P_Tube_Mask.png", {404.40f, 408.82f}, true, 0},
      {&F::tool_panel, "facespaPanel.png", {384.00f, 88.34f - 500}, true, 255},
      {&F::cleanser_tube, "Tube_Button.png", {322.80f, 83.83f - 500}, true, 255},
      {&F::cleanser_sponge, "Tube_Polish_Button.png", {508.80f, 78.42f - 500}, true, 255},
      {&F::cleanser_sponge_in_hand, "Tube_Polish_Use.png", {508.80f, 78.42f}, false, 255},
      {&F::peel_sponge, "P_Tube_Polish_Button.png", {508.80f, 78.42f - 500}, true, 255},
      {&F::shower_button, "bath_Shower_Button.png", {381.60f, 84.73f - 500}, true, 255},
      {&F::towel_button, "bath_Towel_Button.png", {388.80f, 70.31f - 500}, true, 255},
      {&F::brow_remover_button, "Eye_Brow_Remover_Button.png", {406.80f, 79.32f - 500}, true, 255},
      {&F::patch_button, "Black_Head_Eye_Button.png", {414.00f, 78.42f - 500}, true, 255},
      {&F::pimple_remover_button, "face_Pimple_Remover_Button.png", {408.00f, 78.42f - 500}, true, 255},
      {&F::strip_button, "Nose_Mask_Button.png", {405.60f, 75.72f - 500}, true, 255},
      {&F::nose_strip, "Nose_Mask_Use_01.png", {404.40f, 348.85f}, false, 255},
      {&F::mask_bowl, "face_Green_Cream_Button.png", {384.00f, 112.68f - 500}, true, 255},
      {&F::green_brush, "face_Green_Brush_Use.png", {435.60f, 233.46f}, false, 255},
      {&F::cream_brush, "fincrem_Brush_Use.png", {435.60f, 225}, false, 255},
      {&F::right_lemon, "Lemon_Right_On_Table.png", {440.40f, 97.35f - 500}, true, 255},
      {&F::left_eye_lemon, "Lemon_Left_Eye_Use.png", {310.80f, 460.62f}, false, 255},
      {&F::steamer_button, "Steamar_Button.png", {578.40f, 128.00f - 500}, true, 255},
      {&F::final_touch_prop, "fina_Final_Touch_Button.png", {254.40f, 109.97f - 500}, true, 255},
      {&F::final_brush_button, "fina_Brush_Button.png", {396.00f, 72.11f - 500}, true, 255},
      {&F::next_button, "Next_Button.png", {80, 700}, false, 255},
      {&F::more_button, "More_Games_Button.png", {80, 820}, true, 255},
      {&F::home_button, "Level_Screen_Button.png", {80, 940}, true, 255},
      {&F::hint_hand, "Hand.png", {248.79f, 230.40f}, false, 255},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.picture);
    const Sprite* s = fv->*r.sprite;
    EXPECT_EQ(s->picture(), r.picture);
    EXPECT_TRUE(near(s->position(), r.at)) << s->position().x << ", " << s->position().y;
    EXPECT_EQ(s->is_visible(), r.visible);
    EXPECT_EQ(s->opacity(), r.opacity);
  }
  ASSERT_EQ(fv->rub_spots.size(), 5u);
  for (const Sprite* s : fv->rub_spots) EXPECT_FALSE(s->is_visible());
  EXPECT_TRUE(near(fv->rub_spots[4]->position(), {402.00f, 538.62f}));
  EXPECT_TRUE(near(fv->water_drops[19]->position(), {478.80f, 566.56f}));
  for (const Sprite* d : fv->water_drops) EXPECT_EQ(d->opacity(), 0);
  EXPECT_TRUE(fv->right_brow_hairs[0]->is_flipped_x());
  EXPECT_FALSE(fv->left_brow_hairs[0]->is_flipped_x());
  EXPECT_TRUE(near(fv->bar_frame->position(), {738 + 300, 475})) << "parked right";
  // The frame's nodes draw over the play, in their order.
  const auto& kids = fv->children();
  auto index = [&](const Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  EXPECT_LT(index(fv->final_brush_in_hand), index(fv->clock_layer));
  EXPECT_LT(index(fv->clock_layer), index(fv->bar_frame));
  EXPECT_LT(index(fv->bar_frame), index(fv->tool_tip));
}

// The cleanser set and the panel come up from 0.5 s; at 1 s the bar comes
// in, the first hint runs and step 1 is ready. Before that only More and
// home answer.
TEST_F(FacespaTest, StartOfPlay) {
  h.advance(0.95);
  EXPECT_EQ(fv->step_no, 0);
  h.tap(Harness::center_of(fv->cleanser_sponge));
  EXPECT_EQ(fv->cleanser_sponge->opacity(), OPACITY_FREE) << "nothing answers in the first second";
  h.tap(Harness::center_of(fv->more_button));
  EXPECT_TRUE(played("button_touch.mp3"));
  ASSERT_TRUE(advance_until([&] { return fv->step_no == F::kCleanser; }, 1));
  EXPECT_NEAR(h.now(), 1, kFrameSlack);
  EXPECT_TRUE(near(fv->cleanser_sponge->position(), {508.80f, 78.42f}));
  EXPECT_TRUE(near(fv->tool_panel->position(), {384.00f, 88.34f}));
  EXPECT_TRUE(fv->hint_hand->is_visible());
  EXPECT_TRUE(near(fv->hint_hand->position(), {516.00f, 87.44f}, 1));
  EXPECT_FLOAT_EQ(fv->bar->percentage(), 0);
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(fv->bar_frame->position(), {738, 475}));
}

// The back key and home each open the spa pop-up at z 100 and freeze the
// screen; while one is open neither opens another, and home still clicks.
TEST_F(FacespaTest, BackKeyAndHomeOpenTheSpaExitPopUp) {
  struct Row {
    const char* label;
    bool by_key;
  };
  for (const Row& r : {Row{"back key", true}, Row{"home", false}}) {
    SCOPED_TRACE(r.label);
    h.stage().resume();  // as the last pop-up's Yes would
    restart();
    h.advance(2);
    h.audio().clear_calls();
    if (r.by_key) {
      h.key();
    } else {
      h.tap(Harness::center_of(fv->home_button));
    }
    const Node* popup = popup_of(fv);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->local_z(), 100);
    EXPECT_TRUE(h.stage().is_paused());
    EXPECT_TRUE(h.audio().is_music_paused());
    EXPECT_EQ(SharedState::open_check, 1);
    const size_t children = fv->children().size();
    h.audio().clear_calls();
    h.key();
    h.tap(Harness::center_of(fv->home_button));
    EXPECT_EQ(fv->children().size(), children) << "no second pop-up";
  }
}

// The hidden Next never answers, before or after the finale, and LEVELNO
// is never written; after the finale tools do nothing, More and home work.
TEST_F(FacespaTest, NoWayForwardAndNothingAfterTheFinale) {
  const Vec2 next{80, 700};
  h.advance(2);
  h.tap(next);
  enter(F::kDone, {fv->final_brush_button});
  fv->handaction(F::kFinale);
  h.advance(3);
  EXPECT_TRUE(played("cheer_Zephrin_Moxelle.mp3"));
  EXPECT_FALSE(fv->next_button->is_visible());
  h.audio().clear_calls();
  h.tap(next);
  down_on(fv->final_brush_button);
  EXPECT_EQ(fv->final_brush_button->opacity(), OPACITY_FREE);
  up();
  EXPECT_FALSE(played("button_touch.mp3"));
  EXPECT_EQ(SharedState::LEVELNO, 0);
  EXPECT_EQ(h.screen_as<Facespaview>(), fv);
  h.tap(Harness::center_of(fv->home_button));
  EXPECT_NE(popup_of(fv), nullptr);
}

}  // namespace
}  // namespace facespa_test
