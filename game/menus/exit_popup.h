// How a play screen opens its exit pop-up. Every play screen calls these
// from its key handler and its home button instead of doing it by hand.
#pragma once

#include "engine/node.h"

namespace exit_popup {

// Spa screens, back key and home button: if open_check is 0, pause effects,
// music and scene updates and add the spa pop-up over `screen` at z 100.
// Returns whether a pop-up was opened.
bool open_spa(engine::Layer* screen);
// Salon and tattoo screens, back key: as above with the salon pop-up at
// z 500, guarded by open_check, with "coloring_selected.mp3".
bool open_salon_from_key(engine::Layer* screen);
// Salon and tattoo screens, home button: no open_check test,
// "particals sound 2_FINAL.mp3".
bool open_salon_from_home(engine::Layer* screen);

}  // namespace exit_popup
