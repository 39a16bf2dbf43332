// Stand-in screens: scaffolding for play screens that are not built yet. A
// stand-in shows its class name, a "not built yet" label and, where the
// screen has one, a Next button that does exactly what the real screen's
// Next does (the value it stores and where it goes).
#pragma once

#include <functional>

#include "game/app/Screen.h"

namespace standin {
// Builds the stand-in's scene graph on `screen`; `next` may be empty (no Next).
bool build(Screen* screen, std::function<void()> next);
}  // namespace standin
