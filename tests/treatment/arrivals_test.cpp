// ToolsCome: each arrival value brings its panels, tray and bar on time and
// stores the next waiting value; a panel picked in flight stays sound.
#include <functional>
#include <map>
#include <optional>

#include "tests/treatment/treatment_fixture.h"

namespace salon_test {
namespace {

using Getter = Node* (*)(TreatmentScreen*);
#define NODE(expr) #expr, [](TreatmentScreen* t) -> Node* { return t->expr; }

constexpr const char* kWhoosh = "general_tools_back_to_place.mp3";

struct Landing {
  const char* label;
  Getter get;
  Vec2 hand_to, leg_to;
  double seconds;  // when it stands there
};

enum class Bar { stays, early, back_in };  // early: hand back-out, leg back-in

struct ArrivalRow {
  int arrival, waiting;
  std::vector<Landing> landings;
  Bar bar;
  double bar_seconds;  // when the bar stands at (366, 951.9)
  std::vector<double> whooshes;
  double hint_seconds;
};

const Vec2 kTray{666, 125.3f};
const Vec2 kTrayAway{666, -500};

const std::vector<ArrivalRow>& rows() {
  static const std::vector<ArrivalRow> table = {
      {.arrival = st::kStart,
       .waiting = st::kBottlePanel,
       .landings = {{NODE(tool_tray), kTray, kTray, 0.8},
                    {NODE(bottle_panel), {699.6f, 192}, {699.6f, 192}, 0.8},
                    {NODE(cotton_panel), {622.8f, 130.7f}, {622.8f, 130.7f}, 0.8}},
       .bar = Bar::stays,
       .bar_seconds = 0,
       .whooshes = {0.7},
       .hint_seconds = 0.8},
      {.arrival = st::kRashSprayComes,
       .waiting = st::kRashSpray,
       .landings = {{NODE(tool_tray), kTrayAway, kTrayAway, 0.5},
                    {NODE(bottle_panel), {699.6f, -500}, {699.6f, -500}, 0.5},
                    {NODE(cotton_panel), {622.8f, -500}, {622.8f, -500}, 0.5},
                    {NODE(tool_tray), kTray, kTray, 1.3},
                    {NODE(rash_spray_panel), {682.8f, 193.8f}, {682.8f, 193.8f}, 1.3}},
       .bar = Bar::early,
       .bar_seconds = 1.0,
       .whooshes = {0.3, 1.0},
       .hint_seconds = 1.3},
      {.arrival = st::kBandagesCome,
       .waiting = st::kBandage,
       .landings = {{NODE(rash_spray_panel), {682.8f, -500}, {682.8f, -500}, 0.5},
                    {NODE(tool_tray), kTray, kTray, 1.3},
                    {NODE(bandages[0]), {675.6f, 133.4f}, {675.6f, 133.4f}, 1.3}},
       .bar = Bar::early,
       .bar_seconds = 1.0,
       .whooshes = {0.3, 1.0},
       .hint_seconds = 1.3},
      {.arrival = st::kIceComes,
       .waiting = st::kIce,
       .landings = {{NODE(tool_tray), kTrayAway, kTrayAway, 0.5},
                    {NODE(tool_tray), kTray, kTray, 1.3},
                    {NODE(ice_panel), {675.6f, 133.4f}, {675.6f, 133.4f}, 1.3}},
       .bar = Bar::back_in,
       .bar_seconds = 1.0,
       .whooshes = {0.3, 1.0},
       .hint_seconds = 1.3},
      {.arrival = st::kSyringeComes,
       .waiting = st::kSyringe,
       .landings = {{NODE(ice_panel), {682.8f, -500}, {682.8f, -500}, 0.5},
                    {NODE(syringe_panel), {663.6f, 141.5f}, {663.6f, 141.5f}, 1.3}},
       .bar = Bar::back_in,
       .bar_seconds = 1.0,
       .whooshes = {0.3, 1.0},
       .hint_seconds = 1.3},
      {.arrival = st::kMagnifierComes,
       .waiting = st::kMagnifier,
       .landings = {{NODE(syringe_panel), {682.8f, -500}, {682.8f, -500}, 0.5},
                    {NODE(tool_tray), kTrayAway, kTrayAway, 1.3},  // stays away for the magnifier
                    {NODE(magnifier_panel), {230.4f, 252.4f}, {634.8f, 308.3f}, 1.3}},
       .bar = Bar::stays,
       .bar_seconds = 0,
       .whooshes = {0.3, 1.0},
       .hint_seconds = 1.3},
      {.arrival = st::kZoomOpened,
       .waiting = st::kGermSpray,
       .landings = {{NODE(zoom_tray), kTray, kTray, 0.8},
                    {NODE(germ_spray_panel), {674.4f, 207.3f}, {674.4f, 207.3f}, 0.8}},
       .bar = Bar::back_in,
       .bar_seconds = 0.5,
       .whooshes = {0.5},
       .hint_seconds = 0.8},
      {.arrival = st::kCreamComes,
       .waiting = st::kCream,
       .landings = {{NODE(zoom_tray), kTrayAway, kTrayAway, 0.5},
                    {NODE(germ_spray_panel), {682.8f, -500}, {682.8f, -500}, 0.5},
                    {NODE(zoom_tray), kTray, kTray, 1.3},
                    {NODE(cream_panel), {663.6f, 131.5f}, {663.6f, 131.5f}, 1.3}},
       .bar = Bar::back_in,
       .bar_seconds = 1.0,
       .whooshes = {0.3, 1.0},
       .hint_seconds = 1.3},
      {.arrival = st::kXrayComes,
       .waiting = st::kXray,
       .landings = {{NODE(xray_panel), {202.8f, 308.3f}, {634.8f, 308.3f}, 0.8}},
       .bar = Bar::stays,
       .bar_seconds = 0,
       .whooshes = {0.5},
       .hint_seconds = 0.8},
      {.arrival = st::kPlasterComes,
       .waiting = st::kPlasterPanel,
       .landings = {{NODE(tool_tray), kTray, kTray, 0.8},
                    {NODE(plaster_panel), {680.6f, 152}, {680.6f, 152}, 0.8}},
       .bar = Bar::stays,
       .bar_seconds = 0,
       .whooshes = {0.7},
       .hint_seconds = 0.8},
  };
  return table;
}

class Arrivals : public BothTreatments {};

class ArrivalRows : public TreatmentTest,
                    public ::testing::WithParamInterface<std::tuple<size_t, bool>> {
 protected:
  bool hinted() const {
    return screen->hint_hand->running_action_count() > 0 ||
           screen->target_marker[0]->running_action_count() > 0;
  }
};

TEST_P(ArrivalRows, ArrivalBringsItsToolsOnTime) {
  const ArrivalRow& row = rows()[std::get<0>(GetParam())];
  const bool leg = std::get<1>(GetParam());
  open(leg);
  // What leaves starts on screen, so that its departure shows.
  for (const Landing& l : row.landings) {
    if (l.seconds == 0.5) l.get(screen)->set_position({l.hand_to.x, 150});
  }
  screen->step_no = row.arrival;
  screen->ToolsCome(0);
  EXPECT_EQ(screen->step_no, row.waiting);  // stored before anything moves
  EXPECT_FALSE(hinted());

  // One timeline of checks, each at its own moment.
  std::multimap<double, std::function<void()>> checks;
  checks.emplace(row.hint_seconds - 2 * kFrameSlack, [&] { EXPECT_FALSE(hinted()) << "early hint"; });
  checks.emplace(row.hint_seconds, [&] { EXPECT_TRUE(hinted()) << "no hint on arrival"; });
  for (const Landing& l : row.landings) {
    checks.emplace(l.seconds, [&, l] {
      const Vec2 to = leg ? l.leg_to : l.hand_to;
      const Vec2 at = l.get(screen)->position();
      EXPECT_TRUE(near(at, to)) << l.label << " at " << l.seconds << " s: " << at.x << ", " << at.y;
    });
  }
  if (row.bar == Bar::stays) {
    checks.emplace(1.5, [&] { EXPECT_TRUE(near(screen->progress_bar->position(), {-600, 951.9f})); });
  } else {
    // Back-in first pulls away from the screen, back-out leaps onto it.
    const bool back_out = row.bar == Bar::early && !leg;
    checks.emplace(row.bar_seconds - 0.4, [&, back_out] {
      const float x = screen->progress_bar->position().x;
      EXPECT_EQ(x < -600, !back_out) << "bar x " << x;
    });
    checks.emplace(row.bar_seconds, [&] {
      EXPECT_TRUE(near(screen->progress_bar->position(), {366, 951.9f}));
    });
  }
  double now = 0;
  for (auto& [seconds, check] : checks) {
    h.advance(seconds - now);
    now = seconds;
    check();
  }
  std::vector<double> whooshes;
  for (const auto& c : h.audio().calls()) {
    if (c.method == "play_effect" && c.file == kWhoosh) whooshes.push_back(c.seconds);
  }
  ASSERT_EQ(whooshes.size(), row.whooshes.size());
  for (size_t i = 0; i < whooshes.size(); ++i) EXPECT_NEAR(whooshes[i], row.whooshes[i], kFrameSlack);
}

INSTANTIATE_TEST_SUITE_P(
    Treatment, ArrivalRows,
    ::testing::Combine(::testing::Range<size_t>(0, rows().size()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
      return "Arrival" + std::to_string(rows()[std::get<0>(info.param)].arrival) +
             (std::get<1>(info.param) ? "Leg" : "Hand");
    });

// The enlarged view's tools show as they arrive, the bar is raised over the
// enlarged view, and the spent germ spray hides once it is away.
TEST_P(Arrivals, ZoomedViewToolsShowAndTheBarRisesOverTheView) {
  open(leg());
  screen->step_no = st::kZoomOpened;
  screen->ToolsCome(0);
  EXPECT_TRUE(screen->zoom_tray->is_visible());
  EXPECT_TRUE(screen->germ_spray_panel->is_visible());
  EXPECT_EQ(screen->progress_bar->local_z(), 10);
  h.advance(1.0);
  screen->step_no = st::kCreamComes;
  screen->ToolsCome(0);
  h.advance(0.5 + kFrameSlack);
  EXPECT_FALSE(screen->germ_spray_panel->is_visible());
  EXPECT_TRUE(screen->zoom_tray->is_visible());
}

// A waiting or busy value brings nothing and plays nothing, including a
// second call right after an arrival.
TEST_P(Arrivals, ValuesWithoutAnArrivalChangeNothing) {
  open(leg());
  h.advance(0.2);  // the first arrival has run: step 1
  for (int value : {1, 3, 8, 38, 46, 48}) {
    SCOPED_TRACE(value);
    screen->step_no = value;
    const size_t before = mark();
    const int tray_actions = screen->tool_tray->running_action_count();
    screen->ToolsCome(0);
    EXPECT_EQ(screen->step_no, value);
    EXPECT_EQ(mark(), before);
    EXPECT_EQ(screen->tool_tray->running_action_count(), tray_actions);
  }
}

// A panel picked while it still flies in stops its arrival and counts its
// arrival point as home: it neither fights the finger nor flies back to
// the point where it was caught.
TEST_P(Arrivals, PanelPickedInFlightGoesHomeToItsArrivalPoint) {
  open(leg());
  screen->step_no = st::kMagnifierComes;
  screen->ToolsCome(0);
  h.advance(0.9);  // halfway in
  const Vec2 home = leg() ? Vec2{634.8f, 308.3f} : Vec2{230.4f, 252.4f};
  ASSERT_FALSE(near(screen->magnifier_panel->position(), home, 1));
  h.touch_down(world(screen->magnifier_panel));
  ASSERT_EQ(screen->step_no, st::kMagnifierHeld);
  EXPECT_TRUE(near(screen->pick_point, home));
  EXPECT_EQ(screen->magnifier_panel->running_action_count(), 0);
  h.touch_move({384, 700});
  h.advance(0.5);
  EXPECT_TRUE(near(screen->magnifier_panel->position(), {384, 700}));
  h.touch_up({384, 700});
  h.advance(0.5 + kFrameSlack);
  EXPECT_TRUE(near(screen->magnifier_panel->position(), home));
  EXPECT_EQ(screen->step_no, st::kMagnifier);
}

// The same for a panel whose in-hand sprite takes over: the spray goes home
// to the tray point and the panel shows there again.
TEST_P(Arrivals, SprayPickedInFlightShowsAgainOnTheTray) {
  open(leg());
  screen->step_no = st::kRashSprayComes;
  screen->ToolsCome(0);
  h.advance(0.9);
  h.touch_down(world(screen->rash_spray_panel));
  ASSERT_EQ(screen->step_no, st::kRashSprayHeld);
  const Vec2 home{682.8f, 193.8f};
  EXPECT_TRUE(near(screen->rash_spray_use->position(), home));
  h.touch_move({384, 700});
  h.touch_up({384, 700});
  h.advance(1.0);
  EXPECT_TRUE(near(screen->rash_spray_panel->position(), home));
  EXPECT_TRUE(screen->rash_spray_panel->is_visible());
  EXPECT_TRUE(near(screen->rash_spray_use->position(), home));
  EXPECT_EQ(screen->step_no, st::kRashSpray);
}

// The hint that was to follow the landing still comes: the syringe caught in
// flight finds its marker at once.
TEST_P(Arrivals, SyringePickedInFlightFindsItsMarker) {
  open(leg());
  screen->step_no = st::kSyringeComes;
  screen->ToolsCome(0);
  h.advance(0.9);
  h.touch_down(world(screen->syringe_panel));
  ASSERT_EQ(screen->step_no, st::kSyringeHeld);
  EXPECT_TRUE(near(screen->target_marker[0]->position(), {279.6f, 619.27f}));
  EXPECT_FALSE(screen->hint_hand->is_visible());
  h.touch_move(world(screen->target_marker[0]) + Vec2{8, -120});
  EXPECT_EQ(screen->step_no, st::kInjected);
}

INSTANTIATE_TEST_SUITE_P(Treatment, Arrivals, ::testing::Bool(), side_name);

}  // namespace
}  // namespace salon_test
