// Text label. Headless there is no font renderer, so the box is an estimate
// from the text's length and the font size.
#include "engine/leaf.h"

#include <algorithm>

#include "engine/assets.h"

namespace engine {
namespace {

constexpr const char* kSubstituteFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kAdvancePerEm = 0.6f;   // DejaVu Sans' average advance
constexpr float kLineHeightPerEm = 1.2f;

}  // namespace

Label::Label(std::string text, std::string font_file, float font_size)
    : text_(std::move(text)), font_(std::move(font_file)), font_size_(font_size) {
  set_anchor({0.5f, 0.5f});
  if (auto path = Assets::instance().find_file(font_); path) {
    font_path_ = *path;
  } else {
    Assets::instance().has_file_or_warn(font_, "font");
    font_path_ = kSubstituteFont;
  }
  measure();
}

void Label::set_text(std::string text) {
  text_ = std::move(text);
  measure();
}

void Label::measure() {
  // Count code points, not bytes, so accented text is not over-wide.
  size_t widest = 0, current = 0, lines = 1;
  for (unsigned char c : text_) {
    if (c == '\n') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
    } else if ((c & 0xC0) != 0x80) {
      ++current;
    }
  }
  widest = std::max(widest, current);
  const float em = font_size_ > 0 ? font_size_ : 0;
  Node::set_content_size({static_cast<float>(widest) * em * kAdvancePerEm,
                          static_cast<float>(lines) * em * kLineHeightPerEm});
}

}  // namespace engine
