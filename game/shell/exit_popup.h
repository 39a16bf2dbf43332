// How a play screen opens its exit pop-up. Every play screen calls these
// from its key handler and its home button instead of doing it by hand.
//
// None of them opens anything on a screen that has already asked to be
// replaced (a Next touched earlier in the same touch), so the next screen
// never starts paused. If the pop-up cannot be built, whatever was paused is
// resumed and the screen plays on.
#pragma once

#include <functional>
#include <memory>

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

// ---- the common rule (the three above; tests hand in their own maker) ------
enum class Opener { spa, salon_key, salon_home };
using PopUpMaker = std::function<std::unique_ptr<engine::Layer>()>;
bool open_with(engine::Layer* screen, Opener how, const PopUpMaker& make);

// Shows the icon ad again where the play screen's icon_ad_block put it,
// corrected by the banner height now. Leaves it hidden when `screen` hid its
// own icon ad, no icon ad is loaded or the banner is lower than 21 pixels.
void show_icon_ad_again(const engine::Node* screen);

}  // namespace exit_popup
