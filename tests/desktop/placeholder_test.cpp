// Placeholder art's colours and labels.
#include "host/desktop/placeholder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::wrap_label;

// Ten units a character.
int tens(const std::string& t) { return static_cast<int>(t.size()) * 10; }

TEST(PlaceholderLabel, DropsOnlyAFinalPng) {
  EXPECT_EQ(desktop::placeholder_label("final_More_button.png"), "final_More_button");
  EXPECT_EQ(desktop::placeholder_label("Scale.plist"), "Scale.plist");
  EXPECT_EQ(desktop::placeholder_label(".png"), ".png");
  EXPECT_EQ(desktop::placeholder_label("a.png.png"), "a.png");
}

TEST(PlaceholderLabel, WrapsAfterBreaksAndInsideLongParts) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"final_More_button", 200, {"final_More_button"}},
      {"final_More_button", 110, {"final_More_", "button"}},
      {"final_More_button", 100, {"final_", "More_", "button"}},
      {"final_More_button", 60, {"final_", "More_", "button"}},
      {"Hand Injury use 1", 100, {"Hand", "Injury", "use 1"}},
      {"loadingscrloading-progress-back", 100, {"loadingscr", "loading-", "progress-", "back"}},
      {"abc", 5, {"a", "b", "c"}},  // narrower than one character: one a line
      {"", 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    const std::vector<std::string> lines = wrap_label(c.text, c.width, tens);
    EXPECT_EQ(lines, c.lines);
    std::string joined;
    for (const std::string& l : lines) joined += l;
    if (c.text.find(' ') == std::string::npos) {
      EXPECT_EQ(joined, c.text);  // nothing lost
    }
  }
}

}  // namespace
