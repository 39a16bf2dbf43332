// The hint arrow and the target markers for each waiting value (HintManage).
#include "game/salon/TreatmentScreen.h"

#include <optional>

#include "game/app/Navigation.h"
#include "game/salon/treatment_common.h"

using engine::Action;
using engine::Vec2;
using namespace engine::act;
using namespace treatment_parts;
using namespace treatment_step;

// ============================================================================
// Hints
// ============================================================================

namespace {

// bob goes from A to B and back in full view. The other shapes hide the arrow for the way back to
// A, and the two shown_ ones begin by showing it. Only stroke uses the time t; only the two
// strokes use C.
enum class ArrowShape { bob, stroke, shown_stroke, shown_point };

}  // namespace

// Starts the hint for the current step_no; a value without a line below starts none. It serves as
// the follow-up of ToolsCome's arrivals and is also called directly by move_plaster.
void TreatmentScreen::HintManage(float) {
  const TreatmentData& d = data_;
  // The arrow: stopped, turned and raised where asked, placed at A, and
  // looping its gesture forever.
  auto arrow = [this](ArrowShape shape, const TreatmentData::ArrowPath& path, float t,
                      std::optional<float> rotation, std::optional<int> z) {
    const Vec2 a = at(path.a), b = at(path.b), c = at(path.c);
    hint_hand->set_visible(true);
    // The previous gesture repeats forever, so without this stop two loops would pull at the arrow
    // together.
    hint_hand->stop_all_actions();
    // An empty rotation or z keeps what the previous hint set, which is why the magnifier passes
    // 0.0f to undo an earlier turn.
    if (rotation) hint_hand->set_rotation(*rotation);
    if (z) hint_hand->set_local_z(*z);
    hint_hand->set_position(a);
    Action gesture;
    switch (shape) {
      case ArrowShape::bob:
        gesture = sequence({move_to(0.7f, b), delay(0.5f), move_to(0.7f, a), show()});
        break;
      case ArrowShape::stroke:
        // One round takes 2t + 0.3 s: 1.7 s for the cotton at t = 0.7, 1.3 s for the ice at 0.5.
        gesture = sequence({move_to(t, b), move_to(t, c), delay(0.2f), hide(),
                            move_to(0.1f, a), show()});
        break;
      case ArrowShape::shown_stroke:
        gesture = sequence({show(), move_to(0.7f, b), move_to(0.7f, c), delay(0.2f), hide(),
                            move_to(0.2f, a)});
        break;
      case ArrowShape::shown_point:
        gesture = sequence({show(), move_to(0.7f, b), delay(0.2f), hide(), move_to(0.2f, a)});
        break;
    }
    hint_hand->run_action(repeat_forever(gesture));
  };
  // Markers pulse over the targets still at 255.
  auto mark_untreated = [this](auto& targets) {
    // Marker k belongs to target k, so target_marker needs at least as many entries as the list
    // passed in. The tools' moves rely on the same pairing when they park a marker.
    for (size_t k = 0; k < targets.size(); ++k) {
      if (!is_free(targets[k])) continue;
      pulse_marker(target_marker[k], targets[k]->position(), 0.9f, 1, 0.5f);
    }
  };
  const TreatmentData::ArrowPath bottle_panel_path{.a = {691.2f, 307.38f},
                                                   .b = {691.2f, 289.35f}};
  const TreatmentData::ArrowPath bottle_path{.a = {585.6f, 313.69f}, .b = {584.4f, 307.38f}};

  if (step_no == kBottlePanel) {
    pick_point = bottle_panel->position();
    arrow(ArrowShape::bob, bottle_panel_path, 0, {}, {});
  }
  if (step_no == kBottle) {
    mark_held(bottle_use);  // arms the bottle: the revealing touch cannot pour it
    arrow(ArrowShape::bob, bottle_path, 0, {}, {});
  }
  if (step_no == kCotton) arrow(ArrowShape::stroke, d.cotton_hint, 0.7f, -90.0f, {});
  if (step_no == kRashSpray) mark_untreated(rashes);
  if (step_no == kBandage) mark_untreated(cuts);
  if (step_no == kIce) arrow(ArrowShape::stroke, d.ice_hint, 0.5f, d.ice_hint_rotation, {});
  if (step_no == kSyringe) pulse_marker(target_marker[0], at(kSyringeMarker), 0.9f, 1.1f, 0.2f);
  if (step_no == kMagnifier) arrow(ArrowShape::shown_stroke, d.magnifier_hint, 0, 0.0f, {});
  if (step_no == kGermSpray) arrow(ArrowShape::shown_stroke, d.germ_hint, 0, -90.0f, 10);
  if (step_no == kCream) arrow(ArrowShape::shown_stroke, d.cream_hint, 0, -90.0f, 10);
  if (step_no == kXray) pulse_marker(target_marker[0], at(d.xray_marker), 0.9f, 1.1f, 0.2f);
  if (step_no == kPlasterPanel) arrow(ArrowShape::shown_point, d.plaster_hint, 0, -90.0f, 10);
  // The first call after the plaster is laid turns kPlasterLaid into kPlasterTaps. Accepting both
  // values lets a later call show the second tap once spot_count is 1; from 2 on no new arrow
  // starts.
  if (step_no == kPlasterLaid || step_no == kPlasterTaps) {
    step_no = kPlasterTaps;
    if (spot_count == 0) {
      setRandom_Sound(0);
      arrow(ArrowShape::shown_point, d.first_tap_hint, 0, -90.0f, 25);
    } else if (spot_count == 1) {
      setRandom_Sound(0);
      arrow(ArrowShape::shown_point, d.second_tap_hint, 0, -90.0f, 25);
    }
  }
}
