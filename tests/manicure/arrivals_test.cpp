// Where each tool stands once it has come, and where the whole-limb tools
// must rub, as the player finds them on the way through the screen.
#include <set>

#include "tests/manicure/manicure_fixture.h"

namespace manicure_test {
namespace {

using Getter = Node* (*)(ManicureScreen*);
#define NODE(expr) #expr, [](ManicureScreen* s) -> Node* { return s->expr; }

// The screen's own tables give its points to a tenth of a unit (the tray
// at (666, 125.3)), so a point may lie that far off the finer value here.
constexpr float kRounding = 0.05f;  // half of that tenth

// The same places on the hand and the foot.
struct Arrival {
  int waiting;  // the step_no offered once they stand there
  const char* label;
  Getter get;
  Vec2 at;
};

const Arrival kArrivals[] = {
    {ms::kClipper, NODE(progress_bar), {365.999176f, 951.887207f}},
    {ms::kClipper, NODE(tool_tray), {665.999023f, 125.295975f}},
    {ms::kClipper, NODE(clipper_panel), {670.799011f, 141.521317f}},
    {ms::kFile, NODE(file_panel), {670.799011f, 131.521317f}},
    {ms::kCreamPanel, NODE(cream_panel), {667.199036f, 156.845276f}},
    {ms::kCreamPanel, NODE(pusher_panel), {670.799011f, 141.521317f}},
    {ms::kMidNext, NODE(mid_next_button), {220.799255f, 911.323792f}},
    {ms::kPusher, NODE(pusher_panel), {670.799011f, 171.521317f}},
    {ms::kRemover, NODE(remover_panel), {670.799011f, 131.521317f}},
    {ms::kDrops, NODE(shampoo_panel), {650.799011f, 191.521317f}},
    {ms::kBrush, NODE(brush_panel), {650.799011f, 151.521317f}},
    {ms::kPumice, NODE(pumice_panel), {650.799011f, 151.521317f}},
    {ms::kScrubPanel, NODE(scrub_panel), {667.199036f, 156.845276f}},
    {ms::kScrubPanel, NODE(scrub_brush_panel), {670.799011f, 111.521317f}},
    {ms::kRubHand, NODE(rub_hand_tool), {647.999023f, 148.73262f}},
    {ms::kWax, NODE(tool_tray), {665.999f, 125.296f}},
    {ms::kWax, NODE(wax_tool_panel), {593.599f, 207.324f}},
    {ms::kWax, NODE(wax_panel), {675.599f, 157.747f}},
    {ms::kShower, NODE(shower_tool), {670.799f, 178.479f}},
    {ms::kTowel, NODE(towel_tool), {647.999f, 148.733f}},
    {ms::kMassagePanel, NODE(massage_panel), {689.999f, 164.958f}},
    {ms::kMassagePanel, NODE(massage_brush_panel), {670.799f, 111.521f}},
    {ms::kMassageHand, NODE(rub_hand_tool), {647.999f, 148.733f}},
    {ms::kFinished, NODE(next_button), {59.999f, 713.014f}},
};

// The limb_spot: one target over the whole hand or foot, the ellipse picture
// at `scale` (times the layout scale, 1 on the design window).
struct RubArea {
  int waiting;
  const char* label;
  Vec2 at;
  float scale;
};

const RubArea kRubAreas[] = {
    {ms::kScrubPanel, "scrub spread, after the pumice", {323.999207f, 713.915466f}, 5},
    {ms::kRubHand, "scrub rubbed off", {323.999207f, 713.915466f}, 5},
    {ms::kTowel, "towel", {323.999f, 713.915f}, 3},
    {ms::kMassagePanel, "massage cream spread", {323.999f, 713.915f}, 5},
    {ms::kMassageHand, "massage cream rubbed in", {323.999f, 713.915f}, 5},
};

class Arrivals : public BothScreens {};

// Catches a panel, tool or rub area that arrives off its place: the player's
// touches follow the nodes, so only the places themselves show the slip.
TEST_P(Arrivals, EachToolAndRubAreaStandsOnItsPlace) {
  open(leg());
  std::set<int> seen;
  on_arrival = [&] {
    const int waiting = screen->step_no;
    seen.insert(waiting);
    for (const Arrival& a : kArrivals) {
      if (a.waiting != waiting) continue;
      SCOPED_TRACE(a.label);
      const Vec2 at = a.get(screen)->position();
      EXPECT_TRUE(near(at, a.at, kRounding))
          << "at step " << waiting << ": " << at.x << ", " << at.y;
    }
    for (const RubArea& r : kRubAreas) {
      if (r.waiting != waiting) continue;
      SCOPED_TRACE(r.label);
      const Node* spot = screen->limb_spot;
      EXPECT_TRUE(near(spot->position(), r.at, kRounding))
          << spot->position().x << ", " << spot->position().y;
      EXPECT_FLOAT_EQ(spot->scale_x(), r.scale);
      EXPECT_FLOAT_EQ(spot->scale_y(), r.scale);
      EXPECT_EQ(spot->opacity(), 255);
    }
  };
  play_to(ms::kFinished);
  for (const Arrival& a : kArrivals) EXPECT_TRUE(seen.count(a.waiting)) << a.label << " never met";
  for (const RubArea& r : kRubAreas) EXPECT_TRUE(seen.count(r.waiting)) << r.label << " never met";
}

INSTANTIATE_TEST_SUITE_P(Manicure, Arrivals, ::testing::Bool(), side_name);

}  // namespace
}  // namespace manicure_test
