// The fish and flower tables: colouring kits per design, and placement and
// needle dots per body part and design, as the screens build them.
#include <cstdio>
#include <set>

#include "tests/finishing/fishflower_fixture.h"

namespace fishflower_test {
namespace {

const FinishingData& data_of(Kind k) { return k == Kind::fish ? kFishFinishing : kFlowerFinishing; }

std::string numbered(const char* pattern, int a, int b = 0) {
  char name[160];
  std::snprintf(name, sizeof name, pattern, a, b);
  return name;
}

// Per design: parts, boxes, the bar's share per right part.
struct KitCounts {
  int parts, boxes;
  float step;
};
constexpr KitCounts kFishCounts[5] = {
    {5, 4, 20}, {5, 5, 20}, {5, 5, 20}, {6, 6, 100.0f / 7}, {6, 5, 100.0f / 7}};
constexpr KitCounts kFlowerCounts[5] = {
    {4, 4, 25}, {6, 4, 100.0f / 6}, {7, 7, 100.0f / 7}, {5, 5, 20}, {5, 5, 100.0f / 6}};

// Dots by body part (rows) and design (columns).
constexpr int kFishDots[4][5] = {
    {17, 14, 16, 17, 14}, {17, 14, 16, 17, 14}, {17, 14, 16, 17, 14}, {17, 14, 16, 17, 14}};
constexpr int kFlowerDots[4][5] = {
    {11, 14, 15, 15, 16}, {12, 13, 15, 11, 17}, {11, 12, 15, 13, 16}, {13, 12, 15, 13, 16}};

// Where the thumbnail lands, by body part and design.
constexpr Vec2 kFishLanding[4][5] = {{{380.999176f, 560},
                                      {387.999176f, 580},
                                      {382.999176f, 570},
                                      {390.999176f, 567},
                                      {400.999176f, 572}},
                                     {{520.999084f, 471},
                                      {529.999084f, 486},
                                      {518.999084f, 476},
                                      {531.999084f, 474},
                                      {545.999084f, 481}},
                                     {{314.999176f, 515},
                                      {319.999176f, 535},
                                      {314.999176f, 525},
                                      {323.999176f, 520},
                                      {335.999176f, 527}},
                                     {{292.999237f, 525},
                                      {293.999237f, 541},
                                      {285.999237f, 530},
                                      {296.999237f, 540},
                                      {305.999237f, 538}}};
constexpr Vec2 kFlowerLanding[4][5] = {{{395.999176f, 565},
                                        {390.999176f, 565},
                                        {390.999176f, 565},
                                        {395.999176f, 565},
                                        {385.999176f, 565}},
                                       {{538.999084f, 486},
                                        {530.999084f, 486},
                                        {530.999084f, 486},
                                        {535.999084f, 486},
                                        {525.999084f, 486}},
                                       {{330.999176f, 520},
                                        {322.999176f, 520},
                                        {322.999176f, 520},
                                        {327.999176f, 520},
                                        {317.999176f, 520}},
                                       {{303.999237f, 532},
                                        {295.999237f, 532},
                                        {295.999237f, 532},
                                        {300.999237f, 532},
                                        {290.999237f, 532}}};

// The outline's place (the marker stands there too), by body part.
constexpr Vec2 kFishOutline[4] = {
    {387.999146f, 579}, {531.999023f, 482.000031f}, {322.999207f, 534.000061f}, {294.999237f, 550}};
constexpr Vec2 kFlowerOutline[4] = {
    {387.999146f, 579}, {531.999023f, 502.000031f}, {322.999207f, 534.000061f}, {294.999237f, 550}};

// Catches a table row that lost or gained a part, box, colour, target or dot.
TEST(FishFlowerData, EveryTableIsWholeAndCountedAsDesigned) {
  for (Kind k : {Kind::fish, Kind::flower}) {
    const FinishingData& data = data_of(k);
    const KitCounts* counts = k == Kind::fish ? kFishCounts : kFlowerCounts;
    for (int d = 1; d <= 5; ++d) {
      SCOPED_TRACE(std::string(kind_name(k)) + " design " + std::to_string(d));
      const auto& kit = data.designs[d - 1];
      EXPECT_EQ(kit.parts.size(), static_cast<size_t>(counts[d - 1].parts));
      EXPECT_EQ(kit.buttons.size(), kit.parts.size());
      EXPECT_EQ(kit.targets.size(), kit.parts.size());
      EXPECT_EQ(kit.boxes.size(), static_cast<size_t>(counts[d - 1].boxes));
      EXPECT_EQ(kit.palette.size(), kit.boxes.size());
      EXPECT_FLOAT_EQ(kit.progress_step, counts[d - 1].step);
      for (int target : kit.targets) {
        EXPECT_GE(target, 1);
        EXPECT_LE(target, static_cast<int>(kit.boxes.size()));
      }
      for (int body = 1; body <= 4; ++body) {
        const int dots = (k == Kind::fish ? kFishDots : kFlowerDots)[body - 1][d - 1];
        EXPECT_EQ(data.body_parts[body - 1].designs[d - 1].dots.size(), static_cast<size_t>(dots))
            << "body part " << body;
      }
    }
  }
}

// Fish 3 and fish 5 offer box 2 as a decoy; every other box of the ten
// designs is some part's target, and the shared targets are where designed.
TEST(FishFlowerData, DecoysAndSharedTargets) {
  for (Kind k : {Kind::fish, Kind::flower}) {
    for (int d = 1; d <= 5; ++d) {
      SCOPED_TRACE(std::string(kind_name(k)) + " design " + std::to_string(d));
      const auto& kit = data_of(k).designs[d - 1];
      std::set<int> unused;
      for (int b = 1; b <= static_cast<int>(kit.boxes.size()); ++b) unused.insert(b);
      for (int t : kit.targets) unused.erase(t);
      const bool has_decoy = k == Kind::fish && (d == 3 || d == 5);
      EXPECT_EQ(unused, has_decoy ? std::set<int>{2} : std::set<int>{});
    }
  }
  const auto& fish1 = kFishFinishing.designs[0].targets;
  EXPECT_EQ(fish1[1], 2);
  EXPECT_EQ(fish1[4], 2);
  const auto& fish5 = kFishFinishing.designs[4].targets;
  EXPECT_EQ(fish5, (std::vector<int>{3, 4, 1, 1, 5, 4}));
  const auto& flower2 = kFlowerFinishing.designs[1].targets;
  EXPECT_EQ(flower2, (std::vector<int>{1, 1, 3, 2, 4, 1}));
  EXPECT_EQ(kFishFinishing.designs[0].palette[0], (engine::Color3{59, 230, 253}));
  EXPECT_EQ(kFlowerFinishing.designs[2].palette[6], (engine::Color3{130, 39, 228}));
  EXPECT_EQ(kFlowerFinishing.designs[4].palette[4], (engine::Color3{219, 14, 105}));
}

class Built : public FishFlowerTest, public ::testing::WithParamInterface<Pick> {};

// Catches a design on the wrong body part, a landing point off its base or
// offset, a marker off the outline, and a dot left parked or in view.
TEST_P(Built, PlacesTheDesignItsLandingPointAndItsDots) {
  const Pick pick = GetParam();
  open(pick.kind, pick.body_part, pick.design);
  const FinishingData& data = data_of(pick.kind);
  const int b = pick.body_part, d = pick.design;
  const bool fish = pick.kind == Kind::fish;

  EXPECT_EQ(outline()->picture(),
            numbered(fish ? "fish%dStroke_Part.png" : "flwr%dStroke_Part.png", d));
  EXPECT_EQ(thumb()->picture(), numbered(fish ? "fish%dthumb1.png" : "flower%dthumb1.png", d));
  EXPECT_EQ(screen->hint_card[d]->picture(),
            numbered(fish ? "Fish_%d_Hint.png" : "Flower_%d_Hint.png", d));
  EXPECT_EQ(screen->body_pictures[b]->picture(), numbered("big_Girl_Hand%d.png", b));

  const Vec2 place = (fish ? kFishOutline : kFlowerOutline)[b - 1];
  EXPECT_TRUE(near(outline()->position(), place, 0.001f));
  EXPECT_EQ(screen->target_marker->position(), outline()->position());
  EXPECT_TRUE(
      near(screen->body_target, (fish ? kFishLanding : kFlowerLanding)[b - 1][d - 1], 0.001f))
      << screen->body_target.x << ", " << screen->body_target.y;
  EXPECT_TRUE(near(screen->hint_card_point, {96.712639f, 301}));

  const auto& dots = data.body_parts[b - 1].designs[d - 1].dots;
  ASSERT_EQ(screen->dot_count, static_cast<int>(dots.size()) + 1);
  for (int k = 1; k < screen->dot_count; ++k) {
    const engine::Sprite* dot = screen->trace_dots[k];
    ASSERT_NE(dot, nullptr) << k;
    EXPECT_EQ(dot->picture(), "dote_3.png");
    EXPECT_EQ(dot->position(), dots[k - 1]) << k;
    EXPECT_EQ(dot->scale(), 0) << k;
    EXPECT_EQ(dot->local_z(), 0);
  }
  EXPECT_EQ(screen->trace_dots[screen->dot_count], nullptr);
}

INSTANTIATE_TEST_SUITE_P(FishFlower, Built, ::testing::ValuesIn(every_pick()), pick_name);

// The rows themselves, read against their first and last points: catches a
// row taken from another body part or design, or read backwards.
TEST(FishFlowerData, DotRowsRunFromTheirFirstToTheirLastPoint) {
  struct Row {
    Kind kind;
    int body, design;
    Vec2 first, last;
  };
  const Row rows[] = {
      {Kind::fish, 1, 1, {414.999146f, 672.999939f}, {461.999115f, 638}},
      {Kind::fish, 2, 5, {471.999115f, 528}, {441.999115f, 457.000031f}},
      {Kind::fish, 4, 4, {239.999268f, 609}, {197.999283f, 537}},
      {Kind::flower, 1, 4, {405.999115f, 583}, {476.999115f, 560}},
      {Kind::flower, 2, 5, {569.999084f, 504.000031f}, {602.999023f, 449.000031f}},
      {Kind::flower, 4, 5, {333.999207f, 549}, {322.999207f, 525}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(kind_name(r.kind)) + " body " + std::to_string(r.body) + " design " +
                 std::to_string(r.design));
    const auto& dots = data_of(r.kind).body_parts[r.body - 1].designs[r.design - 1].dots;
    EXPECT_TRUE(near(dots.front(), r.first, 0.001f));
    EXPECT_TRUE(near(dots.back(), r.last, 0.001f));
  }
  // Flower body part 1, design 4: the first two dots lie one unit apart.
  const auto& close = kFlowerFinishing.body_parts[0].designs[3].dots;
  EXPECT_NEAR(close[0].x - close[1].x, 1, 0.001f);
  EXPECT_EQ(close[0].y, close[1].y);
}

// Boxes, buttons and parts stand where each design's layout puts them, the
// parts at their scale and drawing order inside the outline.
TEST_F(FishFlowerTest, KitRowsAndPartsPerLayout) {
  struct Case {
    Kind kind;
    int design;
    char layout;
    float part_scale;
    bool part_z;
  };
  const Case cases[] = {
      {Kind::fish, 1, 'A', 1, true},       {Kind::fish, 4, 'A', 1, true},
      {Kind::flower, 1, 'B', 1, true},     {Kind::flower, 2, 'B', 0.99f, true},
      {Kind::flower, 3, 'A', 0.99f, true}, {Kind::flower, 4, 'A', 1, false},
      {Kind::flower, 5, 'B', 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kind_name(c.kind)) + " design " + std::to_string(c.design));
    open(c.kind, 2, c.design);
    for (int j = 1; j <= screen->box_count; ++j) {
      Vec2 want{80.0f * j, 73.000237f};
      if (c.layout == 'B') {
        want = j == 1 ? Vec2{124.999336f, 73.000237f}
                      : Vec2{237.999252f + 113.999252f * (j - 2), 73.000237f};
      }
      EXPECT_TRUE(near(screen->colour_boxes[j]->position(), want, 0.001f)) << "box " << j;
      EXPECT_EQ(screen->colour_boxes[j]->scale(), 0);
    }
    for (int i = 1; i <= screen->part_count; ++i) {
      const Vec2 want = c.layout == 'A' ? Vec2{696, 1000.0f - 100 * i}
                                        : Vec2{692.999023f, 848.999878f - 100 * (i - 1)};
      EXPECT_TRUE(near(screen->part_buttons[i]->position(), want, 0.001f)) << "button " << i;
      const engine::Sprite* part = screen->tattoo_parts[i];
      EXPECT_EQ(part->parent(), outline());
      EXPECT_FALSE(part->is_visible());
      EXPECT_FLOAT_EQ(part->scale(), c.part_scale);
      EXPECT_EQ(part->tag(), -1);
      EXPECT_EQ(part->position(), kit().parts[i - 1].at);
      if (!c.part_z) {
        EXPECT_EQ(part->local_z(), 0) << "part " << i;
      }
    }
  }
  // Spot checks of the orders the designs set.
  open(Kind::fish, 1, 1);
  EXPECT_EQ(screen->tattoo_parts[1]->local_z(), 3);
  EXPECT_EQ(screen->tattoo_parts[2]->local_z(), 1);
  EXPECT_TRUE(near(screen->tattoo_parts[2]->position(), {42.999374f, 54}, 0.001f));
  open(Kind::flower, 3, 2);
  EXPECT_EQ(screen->tattoo_parts[1]->local_z(), 4);
  EXPECT_EQ(screen->tattoo_parts[6]->local_z(), 1);
}

// When the colouring opens the fish kit grows to 0.9 and the flower kit to
// full size; a pressed fish box then rests at full size.
TEST_F(FishFlowerTest, KitGrowsToItsFamilysScale) {
  for (Kind k : {Kind::fish, Kind::flower}) {
    SCOPED_TRACE(kind_name(k));
    open(k, 3, 3);
    reach_colouring();
    ASSERT_EQ(screen->step_no, fs::kColouring);
    const float grown = k == Kind::fish ? 0.9f : 1.0f;
    for (int j = 1; j <= screen->box_count; ++j) {
      EXPECT_FLOAT_EQ(screen->colour_boxes[j]->scale(), grown);
    }
    for (int i = 1; i <= screen->part_count; ++i) {
      EXPECT_FLOAT_EQ(screen->part_buttons[i]->scale(), grown);
      EXPECT_TRUE(screen->tattoo_parts[i]->is_visible());
    }
    colour(1, 5);  // a wrong box for part 1 in both, so the screen stays open
    h.advance(1.1 + 2 * kFrameSlack);
    EXPECT_FLOAT_EQ(screen->colour_boxes[5]->scale(), 1);
    EXPECT_FLOAT_EQ(screen->part_buttons[1]->scale(), 1);
    EXPECT_FLOAT_EQ(screen->colour_boxes[4]->scale(), grown);
  }
}

// The fish and flower screens stand where their own points say, not on the
// animal screen's whole numbers, and their end-of-tool sparkles leave when
// done instead of staying in the scene, empty.
TEST_F(FishFlowerTest, OwnPointsAndSparklesThatLeave) {
  auto sparkles = [this] {
    int n = 0;
    for (const engine::Node* c : screen->children()) {
      auto* p = dynamic_cast<const engine::ParticleSystem*>(c);
      if (p && !p->is_removed() && p->file() == "successSparkle_fullScreen.plist") ++n;
    }
    return n;
  };
  for (Kind k : {Kind::fish, Kind::flower}) {
    SCOPED_TRACE(kind_name(k));
    open(k, 1, 1);
    EXPECT_TRUE(near(screen->body_pictures[1]->position(), {385.999176f, 552}, 1e-5f));
    EXPECT_TRUE(near(screen->home_button->position(), {60.999363f, 939.999817f}, 1e-5f));
    EXPECT_TRUE(near(screen->progress_bar->position(), {1500, 961.999756f}, 1e-5f));
    EXPECT_TRUE(near(screen->hint_card_point, {96.712639f, 300.997345f}, 1e-5f));
    wait_for_thumb();
    EXPECT_TRUE(near(thumb()->position(), {173.999298f, 176.000198f}, 1e-5f));

    const int before = sparkles();
    transfer();  // the landing cheers with a 1 s sparkle
    ASSERT_EQ(sparkles(), before + 1);
    h.advance(5);
    EXPECT_EQ(sparkles(), before);
  }
}

}  // namespace
}  // namespace fishflower_test
