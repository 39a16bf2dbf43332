// Scenes by screen name: the class name a dump and the runner print
// ("BathView", "Loading_AD"). Callers name the screen they open instead of
// including it, so the shell and the menus know no play screen. The list of
// names lives in game/scene_list.cpp, the one file that includes every screen:
// a new screen is registered there, and a screen a loader opens also gets
// a row in its chain's table beside the list.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/node.h"

namespace scenes {

// A new scene holding the screen `name`, built as its createScene builds it.
// An unknown name logs one warning and gives null.
std::unique_ptr<engine::Scene> make(std::string_view name);
// Every registered name, in the list's order.
std::span<const std::string_view> names();

// The running scene replaced by a new `name` at the start of the next frame;
// an unknown name leaves it running (after make's warning).
void go_to(std::string_view name);
// The same through a fade to black and back over `seconds`.
void fade_to(std::string_view name, float seconds);

// One stop of a loader's chain: the number a screen's Next stores in the chain's shared
// variable, and the screen the loader then opens.
struct ChainStop {
  int32_t link;
  std::string_view screen;
};
// LEVELNO, read by loading_screen.
std::span<const ChainStop> spa_chain();
// level_count, read by Loading_AD (the salon chain and the tattoo branch).
std::span<const ChainStop> salon_chain();
// The number that opens `screen` through `chain`. An empty name (a screen
// without a way on) gives 0 silently; a name not in the chain gives 0 with
// one warning.
int32_t link_of(std::span<const ChainStop> chain, std::string_view screen);
// The screen that `link` opens through `chain`; empty when none does.
std::string_view screen_of(std::span<const ChainStop> chain, int32_t link);

}  // namespace scenes
