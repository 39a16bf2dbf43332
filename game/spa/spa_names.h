// The names the spa screens' step and table files use unqualified; each
// screen's files take them with `using namespace spa::names`.
#pragma once

#include "game/spa/SpaScreen.h"

namespace spa::names {

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using spa::Burst;
using spa::Cue;
using spa::Handoff;
using spa::step_opacity;
namespace act = engine::act;

}  // namespace spa::names
