// Placeholder until the exit pop-ups are built: opens nothing.
#include "game/menus/exit_popup.h"

namespace exit_popup {
bool open_spa(engine::Layer*) { return false; }
bool open_salon_from_key(engine::Layer*) { return false; }
bool open_salon_from_home(engine::Layer*) { return false; }
}  // namespace exit_popup
