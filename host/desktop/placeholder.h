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
// `name` without the number that ends its stem ("Girl_Body_Animation_03.png"
// gives "Girl_Body_Animation_.png"): what the frames of one animation share.
std::string without_frame_number(const std::string& name);

// How the window draws a picture that has no file, by its catalogue marks:
// "frame" (one frame of an animation) takes its colour from the name
// without its frame number, so the frames of one animation look alike;
// "overlay" (drawn over other pictures in the game: backdrops that dim,
// masks, shines, strips, outlines, hint pointers, lenses) makes the fill
// translucent so that what lies under it shows.
struct PlaceholderLook {
  Rgb fill, outline, ink;
  uint8_t fill_alpha = 255;
};
inline constexpr uint8_t kOverlayFillAlpha = 70;
PlaceholderLook placeholder_look(const std::string& name);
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
