// The ads bridge: static calls into the Java ads layer's class
// "com/plomero/sdk/PlomeroTrevanix". The game never learns whether an ad was
// shown; a missing method makes its call do nothing.
#pragma once

#include <array>
#include <string>

#include "engine/java.h"

class Plomero {
 public:
  enum rectangleBannerPostion { kRectangleBannerPosition = 1 };
  static constexpr const char* kClassPath = "com/plomero/sdk/PlomeroTrevanix";
  // The ads layer's methods the bridge asks for a text; nothing else it
  // calls answers (a script's `answer` line may set only these).
  static constexpr const char* kAlertLoaded = "isAlertLoaded";
  static constexpr const char* kIconLoaded = "isIconLoaded";
  static constexpr const char* kBannerHeight = "bannerHeight";
  static constexpr std::array<const char*, 3> kAnsweredMethods = {kAlertLoaded, kIconLoaded,
                                                                  kBannerHeight};

  static void ShowAlertAD();
  static bool isAlertADLoaded();
  static void ShowIconAD();
  static bool isIconADLoaded();
  // Top banner height in device pixels: 0 when none, not a number, negative or
  // not below the frame height (the last two with one warning per answer).
  static int getBannerHeight();
  static void showMoreApps();
  static void showInterstitialAds();
  static void showBannerAdsTop();
  static void showBannerAdsBottom();
  static void hideBannerAds();
  static void showRectangleBanner(int position);
  static void hideRectangleBanner();
  // Design box centred at (x, y), w × h, converted to frame pixels.
  static void showIconAd(float x, float y, float w, float h);
  // The empty box at the window origin.
  static void hideIconAd();

  // ---- conversions (pure) -------------------------------------------------
  // True exactly for the three characters "YES".
  static bool is_yes(const std::string& text);
  // One int as formatted stream input reads it; 0 when no number, the
  // nearest int limit when out of range.
  static int parse_banner_height(const std::string& text);
};
