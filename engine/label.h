// Text label. Headless there is no font renderer: its box is an estimate from
// the text's length and the font size, and drawing the text is the host's.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace engine {

class Label : public Node {
 public:
  enum class Align { left, center, right };
  Label(std::string text, std::string font_file, float font_size);
  static std::unique_ptr<Label> create(std::string text, std::string font_file,
                                       float font_size) {
    return std::make_unique<Label>(std::move(text), std::move(font_file), font_size);
  }
  std::string_view kind() const override { return "label"; }
  const std::string& text() const { return text_; }
  void set_text(std::string text);
  const std::string& font_file() const { return font_; }
  // The font file to draw with: the real file, else the substitute DejaVu Sans.
  const std::string& font_path() const { return font_path_; }
  float font_size() const { return font_size_; }
  Align alignment() const { return align_; }
  void set_alignment(Align a) { align_ = a; }

 private:
  void measure();
  std::string text_, font_, font_path_;
  float font_size_;
  Align align_ = Align::center;
};

}  // namespace engine
