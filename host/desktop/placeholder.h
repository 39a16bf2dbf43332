// Placeholder art for a picture that has no file: a rectangle of the
// picture's catalogue size in a colour taken from its name, outlined, with
// the name written in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The text written in a placeholder: its name without ".png".
std::string placeholder_label(const std::string& name);
// `text` cut after each '_', '-', '.' and space: the places it may wrap.
std::vector<std::string> label_parts(const std::string& text);
// `text` over lines no wider than `max_width` by `width_of`, broken after
// '_', '-', '.' and spaces, and inside a part that is wider on its own.
std::vector<std::string> wrap_label(const std::string& text, int max_width,
                                    const std::function<int(const std::string&)>& width_of);

}  // namespace desktop
