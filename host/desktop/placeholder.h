// Placeholder art for a picture that has no file: a rectangle of the
// picture's catalogue size in a colour taken from its name, outlined, with
// the name written in it.
#pragma once

#include <cstdint>
#include <string>

namespace desktop {

struct Rgb {
  uint8_t r, g, b;
};

// The same name always gives the same colour; neighbouring names differ.
Rgb placeholder_fill(const std::string& name);
// Darker shade of the fill for the outline.
Rgb placeholder_outline(Rgb fill);
// Black or white, whichever reads better on the fill.
Rgb placeholder_ink(Rgb fill);

}  // namespace desktop
