// The ads bridge: each operation's Java method and signature, the "YES"
// test, the banner-height parse and the icon-ad box.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/app/DesignLayout.h"
#include "game/app/Plomero.h"
#include "game/app/SharedState.h"
#include "host/headless/harness.h"

namespace {

// These tests drive the ads bridge from the game's side and check what arrives at a recording Java
// backend. One shared table pairs each bridge call with the Java call it must produce; one test
// compares the two, another runs the same calls with the Java methods missing. The remaining
// bridge tests feed raw answer texts to the parsers, directly or as Java answers, and follow a
// design box into frame pixels. Each test that goes through the backend resets the shared state,
// then builds its own harness, so recorded calls and logs start empty. The last test covers the
// layout factors derived from the window size.
struct BridgeRow {
  const char* label;
  std::function<void()> call;
  const char* method;
  const char* signature;
  std::vector<int> args;
};

// On a 768 × 1024 frame a design box is its own pixel box.
const std::vector<BridgeRow>& bridge_table() {
  // The icon box goes in by its centre with y upwards and comes out by its top left corner with y
  // downwards: left is 384 - 50 = 334, top is 1024 - 512 - 50 = 462. Hiding has no Java method of
  // its own; it sends a box of no size at the design origin, which lands at y 1024.
  static const std::vector<BridgeRow> rows = {
      {"ShowAlertAD", [] { Plomero::ShowAlertAD(); }, "ShowAlertAD", "()V", {}},
      {"isAlertADLoaded", [] { Plomero::isAlertADLoaded(); }, "isAlertLoaded", "()Ljava/lang/String;", {}},
      {"ShowIconAD", [] { Plomero::ShowIconAD(); }, "IconAdShow", "()V", {}},
      {"isIconADLoaded", [] { Plomero::isIconADLoaded(); }, "isIconLoaded", "()Ljava/lang/String;", {}},
      {"getBannerHeight", [] { Plomero::getBannerHeight(); }, "bannerHeight", "()Ljava/lang/String;", {}},
      {"showMoreApps", [] { Plomero::showMoreApps(); }, "moreApps", "()V", {}},
      {"showInterstitialAds", [] { Plomero::showInterstitialAds(); }, "interstitialAd", "()V", {}},
      {"showBannerAdsTop", [] { Plomero::showBannerAdsTop(); }, "bannerAdTop", "()V", {}},
      {"showBannerAdsBottom", [] { Plomero::showBannerAdsBottom(); }, "bannerAdBottom", "()V", {}},
      {"hideBannerAds", [] { Plomero::hideBannerAds(); }, "hideBanner", "()V", {}},
      {"showRectangleBanner", [] { Plomero::showRectangleBanner(Plomero::kRectangleBannerPosition); },
       "showRectangleBanner", "(I)V", {1}},
      {"hideRectangleBanner", [] { Plomero::hideRectangleBanner(); }, "rectangleBannerHide", "()V", {}},
      {"showIconAd", [] { Plomero::showIconAd(384, 512, 100, 100); }, "showIconAd", "(IIII)V",
       {334, 462, 100, 100}},
      {"hideIconAd", [] { Plomero::hideIconAd(); }, "showIconAd", "(IIII)V", {0, 1024, 0, 0}},
  };
  return rows;
}

TEST(Plomero, EachOperationCallsItsJavaMethod) {
  SharedState::reset();
  harness::Harness h;
  for (const BridgeRow& r : bridge_table()) {
    SCOPED_TRACE(r.label);
    // Cleared per row, so the count of one below covers this row's call alone and also catches an
    // operation that calls Java twice.
    h.java().clear_calls();
    r.call();
    ASSERT_EQ(h.java().calls().size(), 1u);
    const auto& c = h.java().calls()[0];
    EXPECT_EQ(c.class_path, "com/plomero/sdk/PlomeroTrevanix");
    EXPECT_EQ(c.method, r.method);
    EXPECT_EQ(c.signature, r.signature);
    EXPECT_EQ(c.args, r.args);
  }
}

// A missing method: the call does nothing, the queries read as "no ad".
TEST(Plomero, MissingMethodsReadAsNoAd) {
  SharedState::reset();
  harness::Harness h;
  h.java().set_missing("*");
  // Nothing is expected of these calls except that each returns normally.
  for (const BridgeRow& r : bridge_table()) r.call();
  EXPECT_FALSE(Plomero::isIconADLoaded());
  EXPECT_FALSE(Plomero::isAlertADLoaded());
  EXPECT_EQ(Plomero::getBannerHeight(), 0);
}

TEST(Plomero, YesTest) {
  struct Row {
    const char* text;
    bool yes;
  };
  // The match is exact: case, a space on either side or a trailing newline each turn the answer
  // into a no.
  const Row rows[] = {{"YES", true}, {"YES\n", false}, {"yes", false}, {"YES ", false},
                      {" YES", false}, {"", false},     {"NO", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("\"") + r.text + "\"");
    EXPECT_EQ(Plomero::is_yes(r.text), r.yes);
  }
}

TEST(Plomero, BannerHeightParse) {
  struct Row {
    const char* text;
    int height;
  };
  // Leading white space and a sign are accepted, reading stops at the first character that is no
  // digit, and a text without leading digits gives 0. Values too large for an int stop at its
  // limits instead of wrapping.
  const Row rows[] = {
      {"  48", 48},        {"-3", -3},          {"YES", 0},         {"50abc", 50},
      {"", 0},             {"\t\n61", 61},      {"+7", 7},          {"4.9", 4},
      {"99999999999", INT_MAX},                 {"-99999999999", INT_MIN},
      {"2147483647", INT_MAX},                  {"abc50", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("\"") + r.text + "\"");
    EXPECT_EQ(Plomero::parse_banner_height(r.text), r.height);
  }
}

TEST(Plomero, BannerHeightComesFromTheAdsLayer) {
  SharedState::reset();
  harness::Harness h;
  h.java().set_answer("bannerHeight", "  48");
  EXPECT_EQ(Plomero::getBannerHeight(), 48);
  // The newline must survive the trip from Java: an answer trimmed on the way would read as a yes
  // here.
  h.java().set_answer("isIconLoaded", "YES\n");
  EXPECT_FALSE(Plomero::isIconADLoaded());
  EXPECT_TRUE(h.log().empty());
}

// A height outside 0 < h < frame height is no banner: one that fills or
// passes the frame squashed the screen to nothing or flipped it, a negative
// one stretched it. One warning per answer, however often it is asked.
TEST(Plomero, BannerHeightOutsideTheFrameIsNoBanner) {
  struct Row {
    const char* text;
    int height;
    bool warned;
  };
  // Texts no other test answers: the warning is once per text per process.
  const Row rows[] = {
      {"-77", 0, true},       {" 1024", 0, true},      {" 1500", 0, true},
      {"1023", 1023, false},  {"99999999998", 0, true}, {"0", 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    SharedState::reset();
    harness::Harness h;  // a 1024-pixel-high frame
    h.java().set_answer("bannerHeight", r.text);
    EXPECT_EQ(Plomero::getBannerHeight(), r.height);
    // Asking again must give the same height without adding a second line to the log, which the
    // size check below relies on.
    EXPECT_EQ(Plomero::getBannerHeight(), r.height);
    if (!r.warned) {
      EXPECT_TRUE(h.log().empty());
      continue;
    }
    ASSERT_EQ(h.log().size(), 1u);
    EXPECT_EQ(h.log()[0].level, engine::LogLevel::warning);
    EXPECT_EQ(h.log()[0].tag, "ads");
    EXPECT_NE(h.log()[0].text.find(r.text), std::string::npos);
  }
}

// The icon box follows the frame: pixels per design unit on each axis.
TEST(Plomero, IconBoxInFramePixels) {
  struct Row {
    engine::Size frame;
    float x, y, w, h;
    std::vector<int> args;
  };
  // On 1536 × 2048 each unit is two pixels: the size doubles to 200, left is 768 - 100 = 668 and
  // top is 2048 - 1024 - 100 = 924. The empty box at the origin shows the flip of y alone, landing
  // on the frame's bottom edge at 1920.
  const Row rows[] = {
      {{768, 1024}, 384, 512, 100, 100, {334, 462, 100, 100}},
      {{1536, 2048}, 384, 512, 100, 100, {668, 924, 200, 200}},
      {{1080, 1920}, 0, 0, 0, 0, {0, 1920, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.frame.width) + "x" + std::to_string(r.frame.height));
    SharedState::reset();
    harness::Harness h(r.frame);
    // From here the stage measures 768 × 1024 units whatever the frame, so the expected boxes come
    // out only if the frame's own pixels are used for the scale.
    h.stage().set_design_resolution({768, 1024});
    Plomero::showIconAd(r.x, r.y, r.w, r.h);
    EXPECT_EQ(h.java().calls().back().args, r.args);
  }
}

TEST(DesignLayout, FactorsFollowTheWindow) {
  struct Row {
    engine::Size window;
    float sx, sy, s;
  };
  // The portrait rows divide by 768 × 1024, and s is the mean of the two factors: 384 × 1024 gives
  // 0.5 and 1, so 0.75. The rows 1024 wide give 1 on both axes; measured against a width of 768
  // they would give 1.33 for sx.
  const Row rows[] = {
      {{768, 1024}, 1, 1, 1},
      {{576, 768}, 0.75f, 0.75f, 0.75f},
      {{1536, 2048}, 2, 2, 2},
      {{1024, 768}, 1, 1, 1},
      {{1024, 1024}, 1, 1, 1},
      {{384, 1024}, 0.5f, 1, 0.75f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.window.width) + "x" + std::to_string(r.window.height));
    // No design resolution is set, so the layout sees the row's size as the window.
    harness::Harness h(r.window);
    const DesignLayout l = DesignLayout::current();
    EXPECT_FLOAT_EQ(l.sx, r.sx);
    EXPECT_FLOAT_EQ(l.sy, r.sy);
    EXPECT_FLOAT_EQ(l.s, r.s);
  }
}

}  // namespace
