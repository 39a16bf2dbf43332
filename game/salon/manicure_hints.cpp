// The hint arrow (GeneralToolHint) and the target markers (HintManage).
#include "game/salon/ManicureScreen.h"

#include "game/app/Navigation.h"
#include "game/salon/manicure_common.h"

using engine::Vec2;
using namespace engine::act;
using namespace manicure_parts;
namespace bs = bath_step;

// ---- hints --------------------------------------------------------------------------

void ManicureScreen::arrow(bool path, Vec2 a, Vec2 b, Vec2 c, float rotation) {
  // A path gesture can be stopped during its hidden return leg, so the hand is made visible again
  // for the next one.
  hint_hand->set_visible(true);
  hint_hand->set_rotation(rotation);
  // The gesture already running repeats forever. It has to end here, or it would pull the hand
  // against the new one.
  hint_hand->stop_all_actions();
  hint_hand->set_position(a);
  if (path) {
    // One round takes 1.6 s from a over b to c. The hand is then hidden for the 0.1 s jump back to
    // a, so the return does not look like part of the gesture.
    hint_hand->run_action(repeat_forever(
        sequence({move_to(0.8f, b), move_to(0.8f, c), hide(), move_to(0.1f, a), show()})));
  } else {
    hint_hand->run_action(
        repeat_forever(sequence({move_to(0.7f, b), delay(0.5f), move_to(0.7f, a), show()})));
  }
}

// The arrow's gesture for `hint`.
void ManicureScreen::show_hint(Hint hint) {
  const Vec2 path_a = at({626.4f, 93.7f});
  const Vec2 path_b = at({192, 872.6f}), path_c = at({189.6f, 347.9f});
  switch (hint) {
    case Hint::none:
      // Leaves the hand as it is: a gesture started earlier keeps running.
      return;
    case Hint::tray:
      return arrow(false, at({528, 136.1f}), at({547.2f, 136.1f}));
    case Hint::low_raised:
      hint_hand->set_local_z(11);  // over the massage panels from here on
      [[fallthrough]];
    case Hint::low:
      return arrow(false, at({528, 102.8f}), at({547.2f, 102.8f}));
    case Hint::pusher_tip:
      return arrow(false, at({640.6f, 34.3f}), at({633.6f, 34.3f}));
    case Hint::over_bowl:
      return arrow(false, at(kArrowOverBowl), at(kArrowOverBowlLow), {}, 0);
    case Hint::path:
      return arrow(true, path_a, path_b, path_c);
    case Hint::wax:
      return arrow(false, at({528, 166.1f}), at({547.2f, 166.1f}));
    case Hint::shower:
      return arrow(true, path_a, at(data_.shower_path_a), at(data_.shower_path_b));
  }
}

void ManicureScreen::GeneralToolHint(float) {
  // The first matching branch wins. This one changes step_no itself, so it also shows the next
  // hint itself instead of relying on a second call.
  if (const Tool* t = squeeze_where(&Squeeze::busy, step_no)) {
    // The squeeze is over: the source sparkles and the loaded tool waits.
    play(kWand);
    burst(kSparkle, (this->*t->squeeze.source)->position(), 0.5f, nullptr, 0, s());
    // This ends the squeeze. While step_no holds the busy value, on_step_touch does not offer this
    // tool for picking up.
    step_no = t->waiting;
    show_hint(t->hint);
  } else if (const Tool* t = squeeze_where(&Squeeze::tap, step_no)) {
    show_hint(t->squeeze.hint);
  } else if (const Tool* t = tool_where(&Tool::waiting, step_no); t && !t->squeeze.tap) {
    // Tools with a squeeze are kept out by the tap test above; their waiting hint was started when
    // the squeeze ended.
    show_hint(t->hint);
  } else if (const Tool* t = tool_where(&Tool::held, step_no)) {
    show_hint(t->held_hint);
  }
  // sub_step runs beside step_no. A bath hint drawn here replaces one from the chain above,
  // because both move the same hand.
  if (!data_.has_salt_and_hydrogen) return;
  switch (sub_step) {
    case bs::kSpoon:
      arrow(false, at({588, 300.2f}), at({607.2f, 300.2f}));
      break;
    case bs::kHydrogen:
      show_hint(Hint::tray);
      break;
    case bs::kSpoonHeld:
    case bs::kHydrogenHeld:
      show_hint(Hint::over_bowl);
      break;
    default:
      break;
  }
}

void ManicureScreen::HintManage(float) {
  // The lookup needs the waiting value, so on_step_touch calls this before pick moves step_no on
  // to held.
  if (const Tool* t = tool_where(&Tool::waiting, step_no)) mark_targets(t->marks);
}

void ManicureScreen::mark_targets(Marks marks) {
  auto mark = [this](int i, Vec2 place) {
    target_marker[i]->stop_all_actions();
    target_marker[i]->set_visible(true);
    target_marker[i]->set_position(place);
    target_marker[i]->run_action(
        repeat_forever(sequence({scale_to(0.5f, 1.4f * s()), scale_to(0.5f, 1.5f * s())})));
  };
  switch (marks) {
    case Marks::none:
      return;
    case Marks::long_nails:
      for (int i = 0; i < 5; ++i) {
        if (long_nails[i]->is_visible()) mark(i, long_nails[i]->position() + offset(10, -35));
      }
      return;
    case Marks::worn_nails:
      for (int i = 0; i < 5; ++i) {
        // Spots below kMarked are neither moved nor marked. The others are set on their nails,
        // because move_nail_rub tests the tool tip against the spot, not against the marker.
        if (rub_spots[i]->opacity() < kMarked) continue;
        rub_spots[i]->set_position(nail(i));
        mark(i, nail(i));
      }
      return;
    case Marks::bare_nails:
      for (int i = 0; i < 5; ++i) {
        if (nail_creams[i]->opacity() >= kCreamCovered) continue;
        // move_cream counts a nail only while its rub spot is free, so the latch is cleared for
        // nails still to be covered.
        mark_free(rub_spots[i]);
        mark(i, nail(i));
      }
      return;
    case Marks::pusher_spots:
      for (int i = 0; i < 5; ++i) {
        if (rub_spots[i]->opacity() < kMarked) continue;
        const Place o = data_.pusher_marker_offset;
        mark(i, nail(i) + offset(o.x, o.y));
        if (data_.fixed_pusher_spots) {
          const Place f = data_.pusher_markers[i];
          // The pulse is already running at the common offset; just the marker's position is
          // replaced, and the rub spot gets a place of its own.
          target_marker[i]->set_position(nail(i) + offset(f.x, f.y));
          rub_spots[i]->set_position(at(data_.pusher_spots[i]));
        } else {
          rub_spots[i]->set_position(target_marker[i]->position());
        }
        rub_spots[i]->set_scale(data_.pusher_spot_scales[i] * s());
      }
      return;
    case Marks::cuticle_bits:
      for (int i = 0; i < 5; ++i) {
        const Place o = data_.remover_marker_offset;
        if (is_free(cuticle_bits[i])) mark(i, nail(i) + offset(o.x, o.y));
      }
      return;
    case Marks::dry_cuticles:
      for (int i = 0; i < 5; ++i) {
        // Opacity 0 means that no drops have landed yet; move_drops applies the same test before
        // it works a nail.
        if (cuticle_spreads[i]->opacity() == 0) mark(i, nail(i));
      }
      return;
    case Marks::wet_cuticles:
      for (int i = 0; i < 5; ++i) {
        if (cuticle_spreads[i]->opacity() >= kMarked) mark(i, nail(i));
      }
      return;
    case Marks::wax_areas:
      for (int i = 0; i < 6; ++i) {
        // move_wax marks the spot of a laid strip as held, so that area gets no marker again.
        if (!is_free(rub_spots[i])) continue;
        if (i < data_.wax_count) {
          mark(i, at(data_.wax_marks[i]));
        } else {
          target_marker[i]->set_visible(true);  // the foot has no sixth area: it stays away
        }
        rub_spots[i]->set_position(target_marker[i]->position());
      }
      return;
  }
}
