// Placeholder art's colours and labels.
#include "host/desktop/placeholder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "tests/support/temp_assets.h"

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

TEST(PlaceholderLook, FrameNumberIsTheNumberEndingTheStem) {
  EXPECT_EQ(desktop::without_frame_number("Girl_Body_Animation_03.png"),
            "Girl_Body_Animation_.png");
  EXPECT_EQ(desktop::without_frame_number("inject12.png"), "inject.png");
  EXPECT_EQ(desktop::without_frame_number("Part_3_top.png"), "Part_3_top.png");
  EXPECT_EQ(desktop::without_frame_number("Bg.png"), "Bg.png");
  EXPECT_EQ(desktop::without_frame_number("007.png"), "007.png");
  EXPECT_EQ(desktop::without_frame_number("Loading_2"), "Loading_");
}

// The catalogue's marks: frames of one animation share a colour, numbered
// pictures that are not frames keep their own, an overlay's fill is
// translucent; the sizes stay what they were.
TEST(PlaceholderLook, FollowsTheCatalogueMarks) {
  TempAssets assets("look");
  assets.write("pictures.tsv",
               "Walk_01.png\t10\t20\tframe\n"
               "Walk_02.png\t10\t20\tframe\n"
               "Tool_1.png\t30\t40\n"
               "Tool_2.png\t30\t40\n"
               "Shine_1.png\t50\t60\toverlay,frame\n"
               "Shine_2.png\t50\t60\tframe,overlay\tlater column\n"
               "Veil.png\t70\t80\toverlay\n"
               "Odd.png\t5\t5\toverlays\n");
  engine::Assets& a = engine::Assets::instance();
  a.reload();
  const auto fill = [](const char* name) {
    const desktop::Rgb c = desktop::placeholder_look(name).fill;
    return (c.r << 16) | (c.g << 8) | c.b;
  };
  EXPECT_EQ(fill("Walk_01.png"), fill("Walk_02.png"));
  EXPECT_NE(fill("Tool_1.png"), fill("Tool_2.png"));
  EXPECT_EQ(fill("Shine_1.png"), fill("Shine_2.png"));
  EXPECT_NE(fill("Walk_01.png"), fill("Shine_1.png"));
  EXPECT_EQ(desktop::placeholder_look("Walk_01.png").fill_alpha, 255);
  EXPECT_EQ(desktop::placeholder_look("Tool_1.png").fill_alpha, 255);
  EXPECT_LT(desktop::placeholder_look("Shine_2.png").fill_alpha, 255);
  EXPECT_LT(desktop::placeholder_look("Veil.png").fill_alpha, 255);
  EXPECT_EQ(desktop::placeholder_look("Odd.png").fill_alpha, 255);  // not the word "overlay"
  EXPECT_EQ(a.picture_size("Walk_01.png"), (engine::Size{10, 20}));
  EXPECT_EQ(a.picture_size("Shine_2.png"), (engine::Size{50, 60}));
  EXPECT_EQ(a.picture_size("Veil.png"), (engine::Size{70, 80}));
}

// The game's own catalogue: the pictures the game draws over others are
// overlays, and the girl's breathing frames look alike.
TEST(PlaceholderLook, GameCatalogueMarksOverlaysAndFrames) {
  engine::Assets::instance().reload();
  for (const char* name :
       {"Part_1.png", "Part_2.png", "Part_3.png", "Part_4.png", "Treatment_Arrow.png",
        "exit_Transparent_Bg.png", "Fexit_popup_Screen.png", "Hand_magnifire.png",
        "H_Decoration_Nail_Shining_Use_1.png", "ani1Stroke_Part.png",
        "Lemon_Mask_On_Back_Side_Body.png"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(desktop::placeholder_look(name).fill_alpha, 255);
  }
  for (const char* name :
       {"Bg.png", "Exit_Pop_Up.png", "Girl_Body_Animation_01.png", "final_More_button.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(desktop::placeholder_look(name).fill_alpha, 255);
  }
  const desktop::Rgb first = desktop::placeholder_look("Girl_Body_Animation_01.png").fill;
  for (int k = 2; k <= 6; ++k) {
    const desktop::Rgb c =
        desktop::placeholder_look("Girl_Body_Animation_0" + std::to_string(k) + ".png").fill;
    EXPECT_TRUE(c.r == first.r && c.g == first.g && c.b == first.b) << k;
  }
  const desktop::Rgb p1 = desktop::placeholder_look("Part_1.png").fill,
                     p2 = desktop::placeholder_look("Part_2.png").fill;
  EXPECT_FALSE(p1.r == p2.r && p1.g == p2.g && p1.b == p2.b);
}

}  // namespace

// Marks with values: a caption in place of the name, a fill of its own, a
// disc; a broken value falls back to what the name gives.
TEST(PlaceholderLook, CaptionFillAndRoundMarks) {
  TempAssets assets("valued");
  assets.write("pictures.tsv",
               "Item1.png\t10\t10\tcaption=Nail art\n"
               "Dot.png\t10\t10\tround,fill=20B040\n"
               "Bad.png\t10\t10\tfill=20B04,caption=\n"
               "Odd.png\t10\t10\tcaptions=No,roundish\n");
  engine::Assets::instance().reload();
  const desktop::PlaceholderLook item = desktop::placeholder_look("Item1.png"),
                                 dot = desktop::placeholder_look("Dot.png"),
                                 bad = desktop::placeholder_look("Bad.png"),
                                 odd = desktop::placeholder_look("Odd.png");
  EXPECT_EQ(item.label, "Nail art");
  EXPECT_FALSE(item.round);
  EXPECT_TRUE(dot.round);
  EXPECT_TRUE(dot.fill.r == 0x20 && dot.fill.g == 0xB0 && dot.fill.b == 0x40);
  const desktop::Rgb own = desktop::placeholder_fill("Bad.png");
  EXPECT_TRUE(bad.fill.r == own.r && bad.fill.g == own.g && bad.fill.b == own.b);
  EXPECT_EQ(bad.label, "Bad");
  EXPECT_EQ(odd.label, "Odd");
  EXPECT_FALSE(odd.round);
}

// The game's catalogue: the three dot pictures (waiting, next, reached or
// being inked) are discs of plainly different colours, and the menu items
// say what they open.
TEST(PlaceholderLook, GameDotsDifferPlainlyAndItemsHaveCaptions) {
  engine::Assets::instance().reload();
  const char* dots[] = {"Dote_1.png", "dote_2.png", "dote_3.png"};
  for (const char* a : dots) {
    EXPECT_TRUE(desktop::placeholder_look(a).round) << a;
    for (const char* b : dots) {
      if (a == b) continue;
      const desktop::Rgb x = desktop::placeholder_look(a).fill,
                         y = desktop::placeholder_look(b).fill;
      EXPECT_GT(std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b), 200)
          << a << " " << b;
    }
  }
  struct Case {
    const char* picture;
    const char* caption;
  };
  for (const Case& c :
       {Case{"tatoontDecoration1.png", "Decoration"}, Case{"tatoontDecoration3.png", "Tattoo"},
        Case{"CatagorySub1.png", "Animal"}, Case{"CatagorySub5.png", "Flower"},
        Case{"lvlscrfor_selection-hand2.png", "Leg"}, Case{"Girl_Hand4.png", "Body part 4"},
        Case{"button_1.png", "More"}, Case{"Bg.png", "Bg"}}) {
    EXPECT_EQ(desktop::placeholder_look(c.picture).label, c.caption);
  }
}

// One label per place: of the cards at one centre the topmost whole solid
// one keeps it; a bar (cut by its fill) or an overlay yields it; a card
// not drawn takes it from none; cards apart keep their own.
TEST(PlaceholderLabel, OneLabelPerPlace) {
  using desktop::CardAtPlace;
  struct Case {
    const char* what;
    std::vector<CardAtPlace> cards;
    std::vector<bool> keeps;
  };
  const CardAtPlace solid{.x = 100, .y = 100}, overlay{.x = 100, .y = 101, .solid = false},
      bar{.x = 101, .y = 100, .partial = true}, unseen{.x = 100, .y = 100, .shown = false},
      apart{.x = 100, .y = 100 + desktop::kSamePlace};
  // The rub bar: its frame, and the fill a little off its middle.
  const CardAtPlace frame{.x = 250, .y = 30, .width = 500, .height = 60},
      fill{.x = 241, .y = 50, .width = 480, .height = 40, .partial = true};
  // Two nails side by side.
  const CardAtPlace nail{.x = 100, .y = 100, .width = 36, .height = 30},
      next_nail{.x = 150, .y = 100, .width = 36, .height = 30};
  const Case cases[] = {
      {"two nails one over the other", {solid, solid}, {false, true}},
      {"a bar's fill over its frame", {solid, bar}, {true, false}},
      {"a backdrop over the girl", {solid, overlay}, {true, false}},
      {"two overlays", {overlay, overlay}, {false, true}},
      {"a hidden card over a solid one", {solid, unseen}, {true, false}},
      {"cards apart", {solid, apart}, {true, true}},
      {"a bar's fill off its frame's middle", {frame, fill}, {true, false}},
      {"nails side by side", {nail, next_nail}, {true, true}},
      {"alone", {bar}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(desktop::label_holders(c.cards), c.keeps);
  }
}
