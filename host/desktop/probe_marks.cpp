/*
 * Picks the boxes of the tool probes that have moved during the current press, for the window to
 * mark. update is meant to run once per frame: it gathers the probes of the Screen children,
 * compares their centres with those kept from the press's first frame, and forgets everything on
 * release.
 */
#include "host/desktop/probe_marks.h"

#include "game/app/Screen.h"

namespace desktop {

std::vector<engine::Rect> ProbeMarks::update(engine::Node* scene, bool pressed,
                                             engine::Size window) {
  std::vector<const engine::Node*> probes;
  if (scene) {
    for (const engine::Node* child : scene->children()) {
      if (auto* screen = dynamic_cast<const Screen*>(child)) screen->list_probes(probes);
    }
  }
  std::vector<engine::Rect> marks;
  if (!pressed) {
    was_pressed_ = false;
    seen_.clear();
    return marks;
  }
  const bool press_began = !was_pressed_;
  was_pressed_ = true;
  const engine::Rect frame{{0, 0}, window};
  for (const engine::Node* probe : probes) {
    if (!probe) continue;
    const engine::Rect box = probe->world_bounding_box();
    const engine::Vec2 centre{box.mid_x(), box.mid_y()};
    // A probe the screen makes during the press counts from where it first shows.
    auto [it, added] = seen_.try_emplace(probe, Seen{centre});
    // On this frame the centre has only just been stored, so there is no movement to compare yet.
    if (press_began || added) continue;
    Seen& seen = it->second;
    // Once set, moved stays set for the press, even if the probe comes back to where it began. It
    // is updated before the box tests, so movement outside the frame counts too.
    seen.moved = seen.moved || seen.at_press.x != centre.x || seen.at_press.y != centre.y;
    if (!seen.moved || box.size.width <= 0 || box.size.height <= 0 || !box.intersects(frame))
      continue;
    marks.push_back(box);
  }
  return marks;
}

}  // namespace desktop
