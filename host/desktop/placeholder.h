// Placeholder art for a picture that has no file: a rectangle of the
// picture's catalogue size in a colour taken from its name, outlined, with
// the name written in it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
//
// Marks with a value tell what the name does not: "caption=TEXT" is written
// in place of the name (a menu item says what it opens), "fill=RRGGBB" is
// the fill in hexadecimal (pictures that stand for one target in different
// states, kept plainly apart), and "round" draws the card as a disc (a dot
// to trace or ink).
struct PlaceholderLook {
  Rgb fill, outline, ink;
  uint8_t fill_alpha = 255;
  bool round = false;
  std::string label;  // the caption, else the name without ".png"
};
inline constexpr uint8_t kOverlayFillAlpha = 70;
PlaceholderLook placeholder_look(const std::string& name);
// The value of the mark "KEY=VALUE" among `marks` (comma-separated), or
// nothing.
std::optional<std::string> mark_value(const std::string& marks, const std::string& key);
// Darker shade of the fill for the outline.
Rgb placeholder_outline(Rgb fill);
// Black or white, whichever reads better on the fill.
Rgb placeholder_ink(Rgb fill);

// Cards drawn one over another at one centre would print their labels over
// each other: one of them keeps its label. A card as the window draws it,
// in draw order.
struct CardAtPlace {
  float x = 0, y = 0;           // world centre
  float width = 0, height = 0;  // world size
  bool shown = true;            // drawn at some opacity
  bool solid = true;            // not an overlay
  bool partial = false;         // a bar, drawn only in part, which would cut its label
};
// Two cards are at one place when their labels, centred in them, would run
// into each other: centres nearer than half the narrower card's width and
// half the lower card's height and a little (two bars, a frame and its
// fill, share a middle line), or than this, in design units.
inline constexpr float kSamePlace = 4;
bool at_one_place(const CardAtPlace& a, const CardAtPlace& b);
// For each card, whether it keeps its label: at each place the topmost
// shown whole solid card, else the topmost shown whole one, else the
// topmost shown one.
std::vector<bool> label_holders(const std::vector<CardAtPlace>& cards);

// The text written in a placeholder: its name without ".png".
std::string placeholder_label(const std::string& name);
// `text` cut after each '_', '-', '.' and space: the places it may wrap.
std::vector<std::string> label_parts(const std::string& text);
// `text` over lines no wider than `max_width` by `width_of`, broken after
// '_', '-', '.' and spaces, and inside a part that is wider on its own.
std::vector<std::string> wrap_label(const std::string& text, int max_width,
                                    const std::function<int(const std::string&)>& width_of);

}  // namespace desktop
