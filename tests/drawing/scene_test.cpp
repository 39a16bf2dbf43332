// The drawing screen's scene as its initialisation builds it: the nodes and
// their start states, the 49 dots, the draw order, the icon ad and a design
// number that is not one.
#include "tests/drawing/drawing_fixture.h"

#include <map>

namespace drawing_test {
namespace {

using Getter = Node* (*)(DrawingScreen*);
#define NODE(expr) #expr, [](DrawingScreen* d) -> Node* { return d->expr; }

struct SceneRow {
  const char* label;
  Getter get;
  const char* picture;
  Vec2 at;
  float scale;
  int z;
  bool visible;
};

// The animal screen, design 1; catches a node built in the wrong place,
// size, layer or state.
const SceneRow kSceneRows[] = {
    {NODE(backdrop), "Tattoo_Play_area_bg.png", {384, 512}, 1, 0, true},
    {NODE(design_pictures[1]), "Draw_Tattoo_animal_use_1.png", {396, 576}, 1, 0, true},
    {NODE(box_bottom), "Box_bottom.png", {184, 183}, 1, 0, true},
    {NODE(scissor_button), "Scissor_panel.png", {121, 239}, 1, 0, true},
    {NODE(pencil_button), "Pencil_panel_button.png", {194, 218}, 1, 0, true},
    {NODE(paper_button), "Peper_Panel_button.png", {170, 214}, 1, 0, true},
    {NODE(glue_button), "Glue_Panel.png", {435, 186}, 1, 0, true},
    {NODE(box_top), "Box_top.png", {184, 184}, 1, 0, true},
    {NODE(paper), "Paper_Use.png", {173, 272}, 0.2f, 0, false},
    {NODE(home_button), "final_Level_sc_button.png", {314.4f, 960.9f}, 1, 10, true},
    {NODE(more_button), "final_More_button.png", {439.2f, 960.9f}, 1, 10, true},
    {NODE(paper_zone), "Glue_Panel.png", {390, 581}, 1, 0, false},
    {NODE(progress_bar), "Bottom.png", {1500, 885}, 1, 0, true},
    {NODE(progress_fill), "Top.png", {188, 32}, 1, 0, true},
    {NODE(tool_tip), "Icon-29.png", {0, 0}, 0.5f, 0, false},
    {NODE(pencil), "Pencil_Use.png", {193, 220}, 1, 3, false},
    {NODE(cut_strips[1]), "Part_1.png", {389, 588}, 1, 0, true},
    {NODE(cut_strips[4]), "Part_4.png", {389, 588}, 1, 0, true},
    {NODE(scissors), "scissor_Use_1.png", {119, 224}, 1, 0, false},
    {NODE(hint_hand), "Finger_hand.png", {2000, 2000}, 1, 10, true},
    {NODE(cut_start_marker), "Icon-29.png", {2000, 2000}, 1, 0, false},
    {NODE(glue_layer), "Glue_Use.png", {392, 594}, 1.1f, 0, true},
    {NODE(glue_tool), "Glue_Use_move.png", {435, 186}, 1, 0, false},
    {NODE(next_button), "final_Next_button.png", {1200, 925}, 1, 0, true},
};

TEST_F(DrawingTest, SceneNodesStartWhereTheyBelong) {
  open(kAnimal, 1);
  for (const SceneRow& row : kSceneRows) {
    SCOPED_TRACE(row.label);
    Node* node = row.get(screen);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(harness::describe_picture(node), row.picture);
    EXPECT_TRUE(near(node->position(), row.at)) << node->position().x << ", " << node->position().y;
    EXPECT_FLOAT_EQ(node->scale(), row.scale);
    EXPECT_EQ(node->local_z(), row.z);
    EXPECT_EQ(node->is_visible(), row.visible);
  }
  EXPECT_EQ(screen->progress_fill->parent(), screen->progress_bar);
  EXPECT_EQ(screen->scissors->opacity(), 255);
  EXPECT_EQ(screen->glue_layer->opacity(), 0);
  EXPECT_EQ(screen->step_no, ds::kPaperWaits);
  EXPECT_EQ(screen->last_dot, 0);
  EXPECT_EQ(screen->target_dot, 1);
  EXPECT_FLOAT_EQ(screen->dot_total, 19);
  // Only the picked design's picture exists.
  for (int d = 2; d <= 5; ++d) EXPECT_EQ(screen->design_pictures[d], nullptr) << d;
  EXPECT_EQ(screen->cover_particles->file(), "cover_final_.plist");
  EXPECT_EQ(screen->cover_particles->duration(), -1);
  EXPECT_EQ(screen->rubber_band->line_width(), 2);
  EXPECT_EQ(screen->trace_lines->line_width(), 2);
}

// The bars grow from one end: the fill from the left, each strip toward the
// side its cut leaves (midpoints clamped by the node).
TEST_F(DrawingTest, BarAndStripsGrowFromTheirEnds) {
  open();
  auto* fill = screen->progress_fill;
  EXPECT_EQ(fill->type(), engine::ProgressBar::Type::bar);
  EXPECT_EQ(fill->midpoint(), (Vec2{0, 0}));
  EXPECT_EQ(fill->bar_change_rate(), (Vec2{1, 0}));
  EXPECT_EQ(fill->percentage(), 0);
  const struct {
    Vec2 midpoint, rate;
  } strips[5] = {{}, {{1, 1}, {0, 1}}, {{1, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 1}, {1, 0}}};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(screen->cut_strips[k]->type(), engine::ProgressBar::Type::bar);
    EXPECT_EQ(screen->cut_strips[k]->midpoint(), strips[k].midpoint);
    EXPECT_EQ(screen->cut_strips[k]->bar_change_rate(), strips[k].rate);
    EXPECT_EQ(screen->cut_strips[k]->percentage(), 0);
  }
}

// Whatever the design, 49 dot slots exist; those past the design's last dot
// stay parked, invisible and pending.
TEST_F(DrawingTest, FortyNineDotsAndOnlyTheDesignsArePlaced) {
  for (int design : {2, 5}) {
    SCOPED_TRACE(design);
    open(kAnimal, design);
    EXPECT_EQ(h.find_by_picture("Dote_1.png").size(), 49u);
    const int used = screen->dot_count - 1;
    for (int k = 1; k <= DrawingScreen::kDotSlots; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(dot(k)->scale(), 0);
      EXPECT_EQ(dot(k)->opacity(), DOT_PENDING);
      EXPECT_EQ(dot(k)->position() == (Vec2{2000, 2000}), k > used);
    }
    EXPECT_EQ(dot(1)->local_z(), 2);
  }
}

// The paper, lines and dots draw over the design; the strips and the glue
// over the dots; dot 1 over everything at z 0.
TEST_F(DrawingTest, DrawOrderStacksTheStencil) {
  open();
  std::map<const Node*, size_t> order;
  const auto nodes = h.nodes();
  for (size_t i = 0; i < nodes.size(); ++i) order[nodes[i]] = i;
  auto before = [&](const Node* a, const Node* b) { return order.at(a) < order.at(b); };
  EXPECT_TRUE(before(design_picture(), screen->paper));
  EXPECT_TRUE(before(screen->paper, screen->trace_lines));
  EXPECT_TRUE(before(screen->trace_lines, dot(2)));
  EXPECT_TRUE(before(dot(49), screen->cut_strips[1]));
  EXPECT_TRUE(before(screen->cut_strips[4], screen->glue_layer));
  EXPECT_TRUE(before(screen->glue_layer, dot(1)));
  EXPECT_TRUE(before(screen->next_button, dot(1)));
  EXPECT_TRUE(before(dot(1), screen->pencil));
  EXPECT_TRUE(before(screen->pencil, screen->hint_hand));
}

struct IconRow {
  const char* label;
  const char* loaded;
  const char* banner;
  bool shown;
};

// The frame and the icon only with an icon ad and a banner of 21 pixels or
// more; otherwise the icon is hidden and the stored point is left alone.
TEST_F(DrawingTest, IconAdOnlyWithAnIconAndATallEnoughBanner) {
  const IconRow rows[] = {
      {"icon and banner", "YES", "50", true},
      {"short banner", "YES", "20", false},
      {"no icon", "NO", "50", false},
  };
  for (const IconRow& row : rows) {
    SCOPED_TRACE(row.label);
    SharedState::reset();
    SharedState::Device_Resosultion_Height = 1024;
    SharedState::StoreiconadX = 7;
    SharedState::StoreiconadY = 8;
    h.java().set_answer("isIconLoaded", row.loaded);
    h.java().set_answer("bannerHeight", row.banner);
    h.java().clear_calls();
    open();
    const auto& calls = h.java().calls();
    auto icon = std::find_if(calls.rbegin(), calls.rend(),
                             [](const auto& c) { return c.method == "showIconAd"; });
    ASSERT_NE(icon, calls.rend());
    if (row.shown) {
      ASSERT_NE(screen->icon_frame, nullptr);
      EXPECT_EQ(screen->icon_frame->picture(), "FrameAd.png");
      EXPECT_TRUE(near(screen->icon_frame->position(), {92, 923}));
      EXPECT_EQ(screen->icon_frame->local_z(), 100);
      EXPECT_GT(screen->icon_frame->running_action_count(), 0);
      EXPECT_EQ(icon->args[2], 100);  // a 100 × 100 box
      EXPECT_EQ(icon->args[0], 92 - 50);
      EXPECT_EQ(SharedState::StoreiconadX, 92);
      EXPECT_EQ(SharedState::StoreiconadY, 933);
    } else {
      EXPECT_EQ(screen->icon_frame, nullptr);
      EXPECT_EQ(icon->args[2], 0);  // the empty box: hidden
      EXPECT_EQ(icon->args[3], 0);
      EXPECT_EQ(SharedState::StoreiconadX, 7);
      EXPECT_EQ(SharedState::StoreiconadY, 8);
    }
  }
}

// The screen makes room for the top banner once, and tries again each
// second while the banner has no height yet.
TEST_F(DrawingTest, BannerAdjustmentNowAndEverySecond) {
  SharedState::Device_Resosultion_Height = 1024;
  h.java().set_answer("bannerHeight", "0");
  open();
  EXPECT_EQ(screen->scale_y(), 1);
  EXPECT_EQ(screen->anchor(), (Vec2{0.5f, 0}));
  h.java().set_answer("bannerHeight", "64");
  h.advance(1.0 + kFrameSlack);
  EXPECT_FLOAT_EQ(screen->scale_y(), 1 - 64.0f / 1024);
}

// A design number the menus never store still opens a playable screen:
// design 1, with one warning.
TEST_F(DrawingTest, DesignOutsideOneToFiveFallsBackToDesignOne) {
  for (int bad : {0, 6}) {
    SCOPED_TRACE(bad);
    const size_t warnings_before = h.log().size();
    open(kFish, bad);
    EXPECT_EQ(screen->design(), 1);
    ASSERT_NE(screen->design_pictures[1], nullptr);
    EXPECT_EQ(screen->design_pictures[1]->picture(), "Draw_Tattoo_Fish_use_1.png");
    EXPECT_EQ(screen->dot_count, 20);
    int drawing_warnings = 0;
    for (size_t i = warnings_before; i < h.log().size(); ++i) {
      if (h.log()[i].tag == "drawing") ++drawing_warnings;
    }
    EXPECT_EQ(drawing_warnings, 1);
  }
  h.advance(kFrameSlack);
  lay_paper();
  trace();
  EXPECT_EQ(screen->step_no, ds::kScissorsWait);
}

}  // namespace
}  // namespace drawing_test
