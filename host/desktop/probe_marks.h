// Where a held tool works: the probes the running screen tests its targets
// against, as world boxes for the window to mark. The real art shows a
// tool's tip; a placeholder card does not, so the window draws the probe.
#pragma once

#include <map>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace desktop {

class ProbeMarks {
 public:
  // The probes of `scene`'s screens to mark this frame. While `pressed`, a
  // probe is marked once it has moved since the press began (a probe left
  // from an earlier touch marks nothing) for the rest of the press, while
  // its box meets `window`; without a press nothing is.
  std::vector<engine::Rect> update(engine::Node* scene, bool pressed, engine::Size window);

 private:
  struct Seen {
    engine::Vec2 at_press;
    bool moved = false;
  };
  bool was_pressed_ = false;
  std::map<const engine::Node*, Seen> seen_;
};

}  // namespace desktop
