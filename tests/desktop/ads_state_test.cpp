// Reading the ads layer's state line and placing what it shows.
#include "host/desktop/ads_state.h"

#include <gtest/gtest.h>

namespace {

using desktop::parse_ads_state;

TEST(AdsStateTest, ReadsTheJarsLine) {
  const auto s = parse_ads_state(
      "banner=1;bannerHeight=61;rect=0;rectPos=1;iconLoaded=1;icon=334,462,100,100;"
      "interstitial=0;alert=1;more=0;front=alert;later=7");
  EXPECT_EQ(s.banner, 1);
  EXPECT_EQ(s.banner_height, 61);
  EXPECT_FALSE(s.rect);
  EXPECT_EQ(s.icon.left, 334);
  EXPECT_EQ(s.icon.top, 462);
  EXPECT_EQ(s.icon.width, 100);
  EXPECT_EQ(s.icon.height, 100);
  EXPECT_EQ(s.front, "alert");
  EXPECT_TRUE(s.has_full_window_ad());
}

// "front" names the page on top; a line without it still opens the page
// its flags say is open.
TEST(AdsStateTest, FrontOrElseTheOpenFlag) {
  EXPECT_EQ(parse_ads_state("interstitial=1;alert=1;more=0;front=alert").front, "alert");
  EXPECT_EQ(parse_ads_state("interstitial=1;alert=1;more=0;front=none").front, "none");
  EXPECT_EQ(parse_ads_state("banner=1;interstitial=0;alert=0;more=1").front, "more");
  EXPECT_FALSE(parse_ads_state("banner=1;interstitial=0;alert=0;more=0").has_full_window_ad());
}

// A garbled or older line must not open a page the player cannot close.
TEST(AdsStateTest, MalformedValuesKeepTheDefaults) {
  for (const char* line : {"", "banner", "banner=x;bannerHeight=-4;icon=1,2,3;front=none",
                           "icon=1,2,3,4,5;;;=;rect=yes", "bannerHeight=99999999999"}) {
    SCOPED_TRACE(line);
    const auto s = parse_ads_state(line);
    EXPECT_EQ(s.banner, 0);
    EXPECT_EQ(s.banner_height, 0);
    EXPECT_TRUE(s.icon.empty());
    EXPECT_FALSE(s.rect);
    EXPECT_FALSE(s.has_full_window_ad());
  }
}

TEST(AdsStateTest, LayoutPlacesBannersAndTheCloseControlInTheFrame) {
  desktop::AdsState s;
  s.banner = 1;
  s.banner_height = 61;
  auto l = desktop::layout_ads(s, 576, 768);
  EXPECT_EQ(l.banner.top, 0);
  EXPECT_EQ(l.banner.height, 61);
  EXPECT_EQ(l.banner.width, 576);
  EXPECT_TRUE(l.page.empty());

  s.banner = 2;
  s.rect = true;
  s.front = "interstitial";
  l = desktop::layout_ads(s, 576, 768);
  EXPECT_EQ(l.banner.top + l.banner.height, 768);
  EXPECT_FALSE(l.rect.empty());
  EXPECT_GE(l.rect.left, 0);
  EXPECT_LE(l.rect.top + l.rect.height, 768);
  EXPECT_TRUE(l.page.contains(0, 0));
  EXPECT_TRUE(l.page.contains(575, 767));
  EXPECT_TRUE(l.close.contains(l.close.left, l.close.top));
  EXPECT_LE(l.close.left + l.close.width, 576);
  EXPECT_FALSE(l.close.contains(288, 384));  // a press mid-page does not close it
}

}  // namespace
