// The ads bridge speaking to the real ads jar through the JNI backend.
#include "engine/java.h"

#if SALON_HAVE_JNI

#include <gtest/gtest.h>

#include "engine/stage.h"
#include "game/app/Plomero.h"
#include "tests/java/jni_fixture.h"

namespace {

using salon_test::ads_state;
using salon_test::jni;
using salon_test::reset_ads;

// Catches a bridge whose names, signatures or pixel box do not match what the
// ads layer really answers to: every check reads the jar's own state.
TEST(PlomeroOverJni, BridgeDrivesTheAdsLayer) {
  engine::JavaBackend& host = jni();  // a second backend on the same JVM
  reset_ads(host);
  host.call_void(salon_test::kAdsClass, "hostSetFrame", "(II)V", {1080, 1920});
  engine::Stage stage({1080, 1920});
  stage.set_design_resolution({768, 1024});
  engine::java::set_backend(engine::make_jni_backend(SALON_ADS_JAR));

  EXPECT_TRUE(Plomero::isIconADLoaded());
  EXPECT_TRUE(Plomero::isAlertADLoaded());
  EXPECT_EQ(Plomero::getBannerHeight(), 0);
  Plomero::showBannerAdsTop();
  Plomero::hideRectangleBanner();
  EXPECT_EQ(Plomero::getBannerHeight(), 153);  // 8 % of 1920
  EXPECT_EQ(ads_state(host).at("banner"), "1");

  // (384, 512) 100 x 100 on 1080 x 1920: left 469.69, top 866.25, 140.6 x 187.5
  Plomero::showIconAd(384, 512, 100, 100);
  EXPECT_EQ(ads_state(host).at("icon"), "469,866,140,187");
  Plomero::hideIconAd();
  EXPECT_EQ(ads_state(host).at("icon"), "0,0,0,0");
  Plomero::ShowIconAD();
  EXPECT_EQ(ads_state(host).at("icon"), "469,866,140,187");
  Plomero::hideIconAd();

  // what a loading screen does on arrival and on leaving
  Plomero::hideBannerAds();
  Plomero::showRectangleBanner(Plomero::kRectangleBannerPosition);
  auto state = ads_state(host);
  EXPECT_EQ(state.at("banner"), "0");
  EXPECT_EQ(state.at("rect"), "1");
  EXPECT_EQ(state.at("rectPos"), "1");
  EXPECT_EQ(Plomero::getBannerHeight(), 0);
  Plomero::hideRectangleBanner();
  Plomero::showInterstitialAds();
  Plomero::showBannerAdsTop();
  state = ads_state(host);
  EXPECT_EQ(state.at("rect"), "0");
  EXPECT_EQ(state.at("front"), "interstitial");
  EXPECT_EQ(state.at("banner"), "1");

  Plomero::showMoreApps();
  EXPECT_EQ(ads_state(host).at("front"), "more");
  Plomero::ShowAlertAD();
  EXPECT_EQ(ads_state(host).at("front"), "alert");
  Plomero::showBannerAdsBottom();
  EXPECT_EQ(ads_state(host).at("banner"), "2");
  EXPECT_EQ(Plomero::getBannerHeight(), 0);

  engine::java::set_backend(nullptr);
  reset_ads(host);
}

}  // namespace

#endif  // SALON_HAVE_JNI
