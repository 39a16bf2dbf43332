// The manicure and pedicure screens' tables: the tools in their order, and
// what differs between the hand and the foot.
#include <array>
#include <cstddef>

#include "game/salon/ManicureScreen.h"
#include "game/salon/manicure_common.h"

using namespace manicure_parts;
namespace ms = manicure_step;

// ---- the tools ------------------------------------------------------------------------

namespace {

using M = ManicureScreen;
using Change = ToolArrival<ManicureScreen>;
// These pieces are shared by the rows below, so changing one changes each row that names it. Most
// rows name both tray moves, and the panels then swap while the tray is above the screen. The rub
// hand, shower and massage hand rows only send it away, and the wax row, which follows the rub
// hand, only brings it back.
constexpr Change::Move kTrayLeaves{&M::tool_tray, Place{kTrayX, kAway}};
constexpr Change::Move kTrayComes{&M::tool_tray, SalonScreen::kTrayInSight};
// The wait of 0.5 s equals the rows' own .wait, so the bar sets off with the arriving panels and
// is in place at 0.5 + 0.8 = 1.3 s. Keep the two waits equal when changing either.
constexpr Change::BarMove kBarComes{.wait = 0.5f, .seconds = 0.8f};
// The clipper row uses this alone. The shampoo row puts it ahead of kBarComes: its 0.5 s are over
// when the second move's wait of 0.5 s ends, so the two moves of the bar do not overlap.
constexpr Change::BarMove kBarAtOnce{.seconds = 0.5f};
// For the wax and towel rows, which set no .wait and list nothing to leave. The rows before them,
// rub hand and shower, name no departs either, so there is nothing to wait out.
constexpr Change::BarMove kBarQuick{.seconds = 0.8f};
constexpr std::array<float, 2> kWhooshes{0.3f, 1};

}  // namespace

// Row order is behaviour here: unless a row sets comes_after, it answers to the done step of the
// row above, and it also takes that row's departs away. Moving or inserting a row therefore
// changes what its neighbours do. The cream and shampoo rows name no departs because ToolsCome
// itself sends their panels away around kCreamDone and kPoured. A node may serve two rows, as
// shampoo_panel does for pouring and drops, but a step value may not. The array has to stand above
// the static_asserts that read it.
constexpr ManicureScreen::Tool ManicureScreen::kTools[] = {
    {.waiting = ms::kClipper,
     .held = ms::kClipperHeld,
     .home = ms::kCutting,
     .done = ms::kClipperDone,
     .panel = &M::clipper_panel,
     .tool = &M::clipper_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::clipper_panel, Place{kPanelX, 141.5f}}}},
                 .bar = {kBarAtOnce},
                 .whooshes = kWhooshes},
     .departs = {&M::clipper_panel},
     .hint = Hint::tray,
     .marks = Marks::long_nails,
     .nail_tool = true,
     .stops_on_drop = false,  // it may still be flying home from the last cut
     .move = &M::move_clipper,
     .complete = &M::complete_cut},
    {.waiting = ms::kFile,
     .held = ms::kFileHeld,
     .home = ms::kFileHome,
     .done = ms::kFileDone,
     .panel = &M::file_panel,
     .tool = &M::file_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::file_panel, Place{kPanelX, 131.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .departs = {&M::file_panel},
     .hint = Hint::tray,
     .marks = Marks::worn_nails,
     .nail_tool = true,
     .move = &M::move_nail_rub,
     .complete = &M::complete_nail_rub,
     .nail_rub = {.tip = {-20, 150},
                  .follower = &M::dust_particle,
                  .follower_at = {-20, 150},
                  .rotation = 50}},
    {.waiting = ms::kCreamPusher,
     .held = ms::kCreamPusherHeld,
     .home = ms::kCreamHome,
     .done = ms::kCreamDone,
     .tool = &M::pusher_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes,
                               {&M::cream_panel, Place{667.2f, 156.8f}},
                               {&M::pusher_panel, Place{kPanelX, 141.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .hint = Hint::pusher_tip,
     .squeeze = {.tap = ms::kCreamPanel,
                 .busy = ms::kCreamSqueeze,
                 .panel = &M::pusher_panel,
                 .source = &M::cream_panel,
                 .x = kSqueezePusher.x,
                 .dx_out = -5,
                 .dx_back = 5,
                 .loaded = "Cutical_pusher_use_1.png",
                 .unloaded = kPusherBare,
                 .hint = Hint::low},
     .marks = Marks::bare_nails,
     .nail_tool = true,
     .move = &M::move_cream,
     .complete = &M::complete_nail_rub},
    // The bowl is filled by the soak's Next between the cream and the shampoo.
    {.waiting = ms::kShampoo,
     .held = ms::kShampooHeld,
     .home = ms::kPouring,
     .done = ms::kPoured,
     .panel = &M::shampoo_panel,
     .tool = &M::shampoo_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::shampoo_panel, Place{kPanelX, 256.5f}}}},
                 .bar = {{kBarAtOnce, kBarComes}},
                 .whooshes = kWhooshes},
     .comes_after = ms::kBowlFills,
     .hint = Hint::tray,
     .held_hint = Hint::over_bowl,
     .move = &M::move_pour,
     .complete = &M::complete_pour},
    // The soak's clock runs between the shampoo and the pusher.
    {.waiting = ms::kPusher,
     .held = ms::kPusherHeld,
     .home = ms::kPusherHome,
     .done = ms::kPusherDone,
     .panel = &M::pusher_panel,
     .tool = &M::pusher_tool,
     .arrival = {.leaving = {{kTrayLeaves, {&M::file_panel}}},  // the file's, once more
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::pusher_panel, Place{kPanelX, 171.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .comes_after = ms::kSoaked,
     .departs = {&M::pusher_panel},
     .hint = Hint::tray,
     .marks = Marks::pusher_spots,
     .nail_tool = true,
     .stops_on_pick = true,
     .move = &M::move_nail_rub,
     .complete = &M::complete_nail_rub,
     .nail_rub = {.tip = {-30, 130},
                  .follower = &M::dust_particle,
                  .follower_at = {-40, 130},
                  .finished_opacity = 21,
                  .walks_home = true}},
    {.waiting = ms::kRemover,
     .held = ms::kRemoverHeld,
     .home = ms::kLifting,
     .done = ms::kRemoverDone,
     .panel = &M::remover_panel,
     .tool = &M::remover_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::remover_panel, Place{kPanelX, 131.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .departs = {&M::remover_panel},
     .hint = Hint::tray,
     .marks = Marks::cuticle_bits,
     .nail_tool = true,
     .pick_rotation = -70,
     .move = &M::move_remover,
     .complete = &M::complete_lift},
    {.waiting = ms::kDrops,
     .held = ms::kDropsHeld,
     .home = ms::kDropFalling,
     .done = ms::kDropsDone,
     .panel = &M::shampoo_panel,
     .tool = &M::shampoo_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::shampoo_panel, Place{650.8f, 191.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes,
                 .prepare = &M::ready_drops},
     .departs = {&M::shampoo_panel},
     .hint = Hint::tray,
     .marks = Marks::dry_cuticles,
     .nail_tool = true,
     .upright_on_drop = true,
     .move = &M::move_drops,
     .complete = &M::complete_drop},
    {.waiting = ms::kBrush,
     .held = ms::kBrushHeld,
     .home = ms::kBrushHome,
     .done = ms::kBrushDone,
     .panel = &M::brush_panel,
     .tool = &M::brush_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::brush_panel, Place{650.8f, 151.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .departs = {&M::brush_panel},
     .hint = Hint::tray,
     .marks = Marks::wet_cuticles,
     .nail_tool = true,
     .move = &M::move_nail_rub,
     .complete = &M::complete_nail_rub,
     .nail_rub = {.tip = {-20, 9},
                  .follower = &M::bubbles_particle,
                  .follower_at = {-20, 9},
                  .on_cuticles = true}},
    {.waiting = ms::kPumice,
     .held = ms::kPumiceHeld,
     .home = ms::kPumiceHome,
     .done = ms::kPumiceDone,
     .panel = &M::pumice_panel,
     .tool = &M::pumice_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes, {&M::pumice_panel, Place{650.8f, 151.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .departs = {&M::pumice_panel},
     .hint = Hint::tray,
     .marks = Marks::worn_nails,
     .nail_tool = true,
     .move = &M::move_nail_rub,
     .complete = &M::complete_nail_rub,
     .nail_rub = {.tip = {-20, 9}, .follower = &M::towel_sparkle, .follower_at = {-20, 9}}},
    {.waiting = ms::kScrubBrush,
     .held = ms::kScrubBrushHeld,
     .home = ms::kScrubHome,
     .done = ms::kScrubDone,
     .tool = &M::scrub_brush_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes,
                               {&M::scrub_panel, Place{667.2f, 156.8f}},
                               {&M::scrub_brush_panel, Place{kPanelX, 111.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .departs = {{&M::scrub_panel, &M::scrub_brush_panel}},
     .hint = Hint::path,
     .squeeze = {.tap = ms::kScrubPanel,
                 .busy = ms::kScrubSqueeze,
                 .panel = &M::scrub_brush_panel,
                 .source = &M::scrub_panel,
                 .x = kSqueezeBrushX,
                 .dx_out = -10,
                 .dx_back = 5,
                 .loaded = kBrushLoaded,
                 .unloaded = kBrushBare,
                 .hint = Hint::low},
     .move = &M::move_limb_rub,
     .complete = &M::complete_limb_rub,
     .limb_rub =
         {.tip = {-30, 130}, .sound = kRubSound, .overlay = &M::scrub_overlay, .overlay_step = 2}},
    {.waiting = ms::kRubHand,
     .held = ms::kRubHandHeld,
     .home = ms::kRubHandAway,
     .done = ms::kRubDone,
     .tool = &M::rub_hand_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{{&M::rub_hand_tool, Place{648, 148.7f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .hint = Hint::path,
     .move = &M::move_limb_rub,
     .complete = &M::complete_limb_rub,
     .limb_rub = {.tip = {-30, 10},
                  .follower = &M::towel_sparkle,
                  .follower_at = {-10, 50},
                  .sound = kCleanser,
                  .overlay = &M::scrub_overlay,
                  .overlay_step = -2,
                  .exit = LimbRub::Exit::left}},
    {.waiting = ms::kWax,
     .held = ms::kWaxHeld,
     .home = ms::kWaxLaying,
     .done = ms::kWaxDone,
     .tool = &M::wax_tool_panel,
     .arrival = {.arriving = {{kTrayComes,
                               {&M::wax_tool_panel, Place{593.6f, 207.3f}},
                               {&M::wax_panel, Place{675.6f, 157.7f}}}},
                 .bar = {kBarQuick},
                 .whooshes = {0.5f, -1},
                 .prepare = &M::ready_wax},
     .departs = {{&M::wax_panel, &M::wax_tool_panel}},
     .hint = Hint::wax,
     .marks = Marks::wax_areas,
     .move = &M::move_wax,
     .complete = &M::complete_wax_strip},
    {.waiting = ms::kShower,
     .held = ms::kShowerHeld,
     .home = ms::kShowerAway,
     .done = ms::kShowerDone,
     .tool = &M::shower_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{{&M::shower_tool, Place{kPanelX, 178.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .hint = Hint::shower,
     .move = &M::move_shower,
     .complete = &M::complete_limb_rub},
    {.waiting = ms::kTowel,
     .held = ms::kTowelHeld,
     .home = ms::kTowelAway,
     .done = ms::kTowelDone,
     .tool = &M::towel_tool,
     .arrival = {.arriving = {{{&M::towel_tool, Place{648, 148.7f}}}},
                 .bar = {kBarQuick},
                 .whooshes = {0.5f, -1},
                 .prepare = &M::ready_towel},
     .hint = Hint::path,
     .move = &M::move_limb_rub,
     .complete = &M::complete_limb_rub,
     .limb_rub = {.tip = {35, 10},
                  .follower = &M::towel_sparkle,
                  .follower_at = {35, 10},
                  .sound = kCleanser,
                  .exit = LimbRub::Exit::up,
                  .burst_on_spot = true}},
    {.waiting = ms::kMassageBrush,
     .held = ms::kMassageBrushHeld,
     .home = ms::kMassageHome,
     .done = ms::kMassageDone,
     .tool = &M::massage_brush_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{kTrayComes,
                               {&M::massage_panel, Place{690, 165}},
                               {&M::massage_brush_panel, Place{kPanelX, 111.5f}}}},
                 .bar = {kBarComes},
                 .whooshes = {1, -1}},
     .departs = {{&M::massage_panel, &M::massage_brush_panel}},
     .hint = Hint::path,
     .squeeze = {.tap = ms::kMassagePanel,
                 .busy = ms::kMassageSqueeze,
                 .panel = &M::massage_brush_panel,
                 .source = &M::massage_panel,
                 .x = kSqueezeBrushX,
                 .dx_out = -10,
                 .dx_back = 5,
                 .loaded = kBrushLoaded,
                 .unloaded = kBrushBare,
                 .hint = Hint::low_raised},
     .move = &M::move_limb_rub,
     .complete = &M::complete_limb_rub,
     .limb_rub = {.tip = {-30, 130},
                  .sound = kRubSound,
                  .overlay = &M::massage_overlay,
                  .overlay_step = 2,
                  .parks_spot = true,
                  .burst_on_spot = true}},
    {.waiting = ms::kMassageHand,
     .held = ms::kMassageHandHeld,
     .home = ms::kMassageHandAway,
     .done = ms::kFinished,
     .tool = &M::rub_hand_tool,
     .arrival = {.leaving = {kTrayLeaves},
                 .wait = 0.5f,
                 .arriving = {{{&M::rub_hand_tool, Place{648, 148.7f}}}},
                 .bar = {kBarComes},
                 .whooshes = kWhooshes},
     .hint = Hint::path,
     .move = &M::move_limb_rub,
     .complete = &M::complete_screen,
     .limb_rub = {.tip = {-30, 10},
                  .follower = &M::towel_sparkle,
                  .follower_at = {-10, 50},
                  .sound = kCleanser,
                  .overlay = &M::massage_overlay,
                  .overlay_step = -2,
                  .exit = LimbRub::Exit::left,
                  .parks_spot = true}},
};

namespace {

// The step values a row answers to: a value two rows shared would reach only
// the first of them.
template <class Row>
constexpr std::array<int, 6> own_steps(const Row& t) {
  // The order matters: the four steps each row has come first and the squeeze pair last, so
  // steps_are_unique can leave the pair out by counting only to 4. A new step field in Tool has to
  // be added here as well, with the array size and that 4 adjusted to match, or the check does not
  // see it.
  return {t.waiting, t.held, t.home, t.done, t.squeeze.tap, t.squeeze.busy};
}

// Compares each step value with those after it and stops at the first match. Being constexpr, it
// can stand in a static_assert, so a doubled value fails the build instead of misleading a lookup
// at run time. The 16 rows give 16 * 4 values and the three with a squeeze add 2 each, so 70
// values have to differ. Steps that stand only in comes_after, such as kBowlFills and kSoaked, are
// not among them.
template <class Row, size_t N>
constexpr bool steps_are_unique(const Row (&rows)[N]) {
  for (size_t a = 0; a < N; ++a) {
    const auto mine = own_steps(rows[a]);
    // A squeeze.tap of 0 marks a row without a squeeze. Its last two values are left out, for
    // otherwise the clipper and file rows would already match on tap 0 and the check would reject
    // a correct table.
    const size_t count = rows[a].squeeze.tap ? mine.size() : 4;
    for (size_t i = 0; i < count; ++i) {
      // Starting at a covers the row itself and the rows after it; earlier rows were compared with
      // this one when a stood on them.
      for (size_t b = a; b < N; ++b) {
        const auto theirs = own_steps(rows[b]);
        const size_t other_count = rows[b].squeeze.tap ? theirs.size() : 4;
        // Inside one row the search starts just after i, so a value never meets itself: 3 + 2 + 1
        // = 6 comparisons for the clipper row, and 5 + 4 + 3 + 2 + 1 = 15 for the cream row with
        // its squeeze. Against a later row j starts at 0, so all its counted values are tried.
        for (size_t j = a == b ? i + 1 : 0; j < other_count; ++j) {
          if (mine[i] == theirs[j]) return false;
        }
      }
    }
  }
  return true;
}

// What the row before `departs` leaves in the free slots of a row's
// `leaving`: one more than the slots hold would stay behind on the screen.
template <class Row, size_t N>
constexpr bool departures_fit(const Row (&rows)[N]) {
  for (size_t k = 1; k < N; ++k) {
    size_t used = 0;
    // The row's own moves and the earlier row's departs share the same slots. The rub hand row is
    // among the fullest, with its own tray and two scrub panels from the row before: 1 + 2 = 3.
    // The pusher row names two nodes itself, but the shampoo row before it adds none, so it needs
    // only 2. Filling the slots exactly is allowed.
    for (const auto& m : rows[k].arrival.leaving) used += m.node != nullptr;
    for (const auto node : rows[k - 1].departs) used += node != nullptr;
    if (used > rows[k].arrival.leaving.size()) return false;
  }
  return true;
}

}  // namespace

// Finds the row that is due after step and returns its arrival, completed with its steps and with
// the panels of the row before. For kClipperDone the loop passes the clipper row, sees that the
// file row follows the clipper's done, and returns the file's change with the tray and
// clipper_panel leaving. ToolsCome hands the result to bring_tools.
std::optional<ToolArrival<ManicureScreen>> ManicureScreen::arrival_after(int step) {
  // The fill loop below silently skips a node when no slot is free, so it relies on this check to
  // send each departing panel away.
  static_assert(departures_fit(kTools), "a tool row leaves with more nodes than it has slots");
  const Tool* before = nullptr;
  for (const Tool& t : kTools) {
    // comes_after wins over the row order, and kStart serves only the first row. So the shampoo
    // row waits for kBowlFills instead of kCreamDone, and the pusher row for kSoaked instead of
    // kPoured, because the soak's Next and its clock come in between. ToolsCome handles kCreamDone
    // and kPoured itself.
    const int after = t.comes_after ? *t.comes_after : before ? before->done : ms::kStart;
    if (after == step) {
      // A copy, since the table is constant and the departures are written into the free slots.
      Change change = t.arrival;
      change.answers = after;
      // A row with a squeeze begins at its tap step, because the tool is loaded from the source
      // panel before it is used. The cream row therefore leads to kCreamPanel, while the clipper
      // row leads straight to kClipper.
      change.next = t.squeeze.tap ? t.squeeze.tap : t.waiting;
      if (before) {
        // The slot is set up outside the loop and only moves forward, so two departing nodes
        // cannot land in the same place: a filled slot has a node and is stepped over. For the rub
        // hand row slot 0 holds the tray, scrub_panel goes to slot 1 and scrub_brush_panel to slot
        // 2. Null entries in departs write nothing.
        auto slot = change.leaving.begin();
        for (Sprite node : before->departs) {
          while (slot != change.leaving.end() && slot->node) ++slot;
          // Every panel sinks to the panels' waiting line, wherever it stood.
          if (node && slot != change.leaving.end()) *slot = {node, Place{kPanelX, kAway}};
        }
      }
      return change;
    }
    // This points into the table because t is a reference; a loop by value would leave it
    // dangling.
    before = &t;
  }
  // An ordinary result for steps that bring no tools, such as kFinished, the done step of the last
  // row. ToolsCome then moves nothing.
  return std::nullopt;
}

// The member pointer picks the field to compare, so one search serves waiting, held, home and
// done: &Tool::held with kFileHeld gives the file row, while &Tool::held with kFileDone gives
// null. Because no step stands twice in the rows, the first match is the only one. The pointer
// leads into the static table, so it stays valid and must not be freed, and a caller has to expect
// null.
const ManicureScreen::Tool* ManicureScreen::tool_where(int Tool::*value, int step) {
  static_assert(steps_are_unique(kTools), "a step value stands twice in the tool rows");
  for (const Tool& t : kTools) {
    if (t.*value == step) return &t;
  }
  return nullptr;
}

// The same search over the squeeze fields. The test of tap passes over rows without a squeeze,
// whose tap of 0 would otherwise match a step of 0. The uniqueness check covers tap and busy, so
// for these at most one row fits: &Squeeze::busy with kScrubSqueeze gives the scrub brush row. The
// result is null when no squeeze has the step.
const ManicureScreen::Tool* ManicureScreen::squeeze_where(int Squeeze::*value, int step) {
  for (const Tool& t : kTools) {
    if (t.squeeze.tap != 0 && t.squeeze.*value == step) return &t;
  }
  return nullptr;
}

// ---- the hand and the foot --------------------------------------------------------------

const ManicureData kHandManicure{
    .background = "Hand_Manicure_Background.png",
    .pillow = "Pillow.png",
    .bowl_bottom = {.file = "Bowl_Bottom_part.png", .at = {384, 541.2f}},
    .limb = "Manicure_hand.png",
    .long_nail_pattern = "Hand_Long_Nail_%d.png",
    .short_nail_pattern = "Hand_Normal_Nail%d.png",
    .long_nails =
        {{{693.6f, 710.3f}, {567.6f, 334.4f}, {396, 262.3f}, {206.4f, 272.2f}, {87.6f, 351.5f}}},
    .short_nail_drop = 1,
    .nail_creams =
        {{{697.2f, 707.6f}, {566.4f, 330.8f}, {396, 250.6f}, {205.2f, 265}, {88.8f, 347}}},
    .nail_cream_scales = {1, 1, 1, 1, 1},
    .first_cream_rotation = -40,
    .cuticle_bit = "cut_remover.png",
    .cuticle_bits = {{{673.2f, 740.1f},
                      {578.4f, 374.1f},
                      {417.6f, 304.7f},
                      {230.4f, 310.1f},
                      {105.6f, 392.1f}}},
    .hair_pattern = "Finger_%d_Hair.png",
    .wax_pattern = "Wax_Creme_Finger_%d.png",
    .hairs = {{{609.6f, 805.9f},
               {516, 521},
               {367.2f, 469.6f},
               {207.6f, 465.1f},
               {87.6f, 525.5f},
               {154.8f, 876.2f}}},
    .wax_strips = {{{598.8f, 787.8f},
                    {508.8f, 546.3f},
                    {364.8f, 489.5f},
                    {216, 500.3f},
                    {85.2f, 552.6f},
                    {148.8f, 925.7f}}},
    .scrub_overlay = {.file = "Hand_Scrub_use.png", .at = {394.8f, 617.5f}},
    .massage_overlay = {.file = "Massage_Creme_use.png", .at = {361.2f, 677.9f}},
    .bowl_water = {.file = "Top_water_img_use.png", .at = {384, 541.2f}},
    .bowl_water_scale = 1,
    .bowl_top = "Bowl_top_part.png",
    .next_screen = "LegPedicure",

    .clipper_offset = {40, -100},
    .first_clipper_offset = {70, -100},
    .clock_whoosh = 0.3f,
    .clock_open = 0.5f,
    .clock_tick = 1.1f,
    .wax_count = 6,
    .wax_bar_step = 100.0 / 6,
    .wash_bar_step = 0.1418439716,
    .wax_glides = {{{.from = {502.799f, 941.070f},
                     .to = {614.399f, 769.803f},
                     .glide_seconds = 0.8f,
                     .fill_seconds = 0.8f},
                    {.from = {433.199f, 717.521f}, .to = {517.199f, 429.972f}},
                    {.from = {317.999f, 667.042f}, .to = {351.599f, 362.366f}},
                    {.from = {190.799f, 666.141f}, .to = {155.999f, 368.676f}},
                    {.from = {56.399f, 702.197f}, .to = {49.199f, 450.704f}},
                    {.from = {111.599f, 1015.887f},
                     .to = {71.999f, 842.817f},
                     .fill_seconds = 0.8f}}},

    .shower_path_a = {191.999283f, 872.563232f},
    .shower_path_b = {189.599274f, 347.943756f},
    .pusher_spot_scales = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
    .pusher_marker_offset = {-10, 50},
    .remover_marker_offset = {-10, 50},
    .wax_marks = {{{596.399048f, 836.506897f},
                   {494.399109f, 625.577393f},
                   {357.599213f, 585.014099f},
                   {212.399277f, 576.901428f},
                   {85.199348f, 597.633789f},
                   {152.399323f, 900.901184f}}},
};

// The foot has five wax areas, so wax_bar_step is 100 / 5 = 20, against 100 / 6 for the hand;
// change wax_count and wax_bar_step together. The wax arrays still hold six entries, and the sixth
// is parked at {2000, 2000}, outside the picture. has_salt_and_hydrogen switches on the two extra
// changes in ToolsCome and holds the clock back until sub_step is bs::kDone. The clock hand then
// ends its turn at 1.2 + 3 = 4.2 s. The pusher spots and markers are listed one by one here, where
// the hand gives only a common marker offset.
const ManicureData kLegPedicure{
    .background = "leg_Manicure_Background.png",
    .pillow = "fLeg_Pillow.png",
    .bowl_bottom = {.file = "leghBowl_Bottom_part.png", .at = {384, 512}},
    .bowl_foam = "leghBottom_Shempoo_use_img.png",
    .limb = "Manicure_leg.png",
    .long_nail_pattern = "Leg_Long_Nail_%d.png",
    .short_nail_pattern = "Leg_Normal_Nail%d.png",
    .long_nails =
        {{{199.2f, 302.9f}, {348, 342.5f}, {454.8f, 373.2f}, {536.4f, 430.9f}, {594, 530.9f}}},
    .short_nail_drop = 0,
    .nail_creams =
        {{{198, 298.4f}, {345.6f, 345.2f}, {454.8f, 375.9f}, {536.4f, 431.8f}, {592.8f, 534.5f}}},
    .nail_cream_scales = {1, 1, 0.7f, 0.7f, 0.7f},
    .first_cream_rotation = 0,
    .cuticle_bit = "legcut_remover.png",
    .cuticle_bits =
        {{{241.2f, 363.3f}, {372, 380.4f}, {472.8f, 402}, {553.2f, 455.2f}, {602.4f, 547.2f}}},
    .hair_pattern = "FLeg_Finger_%d_Hair.png",
    .wax_pattern = "FWax_Creme_Finger_%d.png",
    .hairs = {{{198, 495.8f},
               {338.4f, 517.4f},
               {440.4f, 535.4f},
               {516, 569.7f},
               {588, 598.5f},
               {2000, 2000}}},
    .wax_strips = {{{190.8f, 514.7f},
                    {326.4f, 512},
                    {436.8f, 512},
                    {519.6f, 554.4f},
                    {596.4f, 598.5f},
                    {2000, 2000}}},
    .scrub_overlay = {.file = "Leg_Scrub_use.png", .at = {364.8f, 672.5f}},
    .massage_overlay = {.file = "FMassage_Creme_use.png", .at = {417.6f, 694.1f}},
    .bowl_water = {.file = "leghBottom_Shempoo_use_img.png", .at = {384, 512}},
    .bowl_water_scale = 0,
    .bowl_top = "legTop_water_img_use.png",
    .next_screen = "Lvel_Scr",

    .clipper_offset = {40, -75},
    .first_clipper_offset = {50, -120},
    .water_foams_on_top = true,
    .has_salt_and_hydrogen = true,
    .clock_whoosh = 1,
    .clock_open = 0.6f,
    .clock_tick = 1.2f,
    .bar_stays_for_clock = true,
    .wax_count = 5,
    .wax_bar_step = 20,
    .wash_bar_step = 0.170212766,
    .wax_glides = {{{.from = {160.799f, 655.324f}, .to = {157.199f, 415.549f}},
                    {.from = {293.999f, 621.070f}, .to = {297.599f, 440.789f}},
                    {.from = {397.199f, 605.746f}, .to = {409.199f, 453.409f}},
                    {.from = {482.399f, 638.197f}, .to = {496.799f, 524.620f}},
                    {.from = {561.599f, 673.352f}, .to = {566.399f, 576.901f}},
                    {.from = {2000, 2000}, .to = {2000, 2000}}}},

    .shower_path_a = {428.399139f, 639.999939f},
    .shower_path_b = {428.399139f, 433.577515f},
    .fixed_pusher_spots = true,
    .pusher_markers = {{{10, 60}, {10, 50}, {10, 40}, {10, 40}, {10, 35}}},
    .pusher_spots = {{{205.19928f, 361.464874f},
                      {352.799194f, 377.690186f},
                      {452.399109f, 400.225403f},
                      {539.999084f, 455.211273f},
                      {598.799011f, 546.25354f}}},
    .pusher_spot_scales = {0.6f, 0.6f, 0.6f, 0.5f, 0.5f},
    .pusher_marker_offset = {10, 50},
    .remover_marker_offset = {20, 40},
    .wax_marks = {{{189.599274f, 499.380341f},
                   {339.599213f, 522.816895f},
                   {443.999146f, 537.239441f},
                   {520.799072f, 566.985901f},
                   {586.799011f, 596.732422f},
                   {2000, 2000}}},
};
