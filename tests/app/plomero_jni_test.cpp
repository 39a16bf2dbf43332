// The bridge once through the real JNI backend and the ads layer's jar: every
// method name and signature must be found by the JVM and reach the ads layer.
#include "engine/java.h"

#if SALON_HAVE_JNI

#include <gtest/gtest.h>

#include "game/app/Plomero.h"
#include "game/app/SharedState.h"
#include "host/headless/harness.h"
#include "tests/java/jni_fixture.h"

namespace {

// Lends the process's one JVM backend to the bridge for a test.
class Lent : public engine::JavaBackend {
 public:
  explicit Lent(engine::JavaBackend& to) : to_(to) {}
  bool call_void(const std::string& c, const std::string& m, const std::string& s,
                 const std::vector<int>& a) override {
    found_all_ = to_.call_void(c, m, s, a) && found_all_;
    return true;
  }
  std::optional<std::string> call_string(const std::string& c, const std::string& m,
                                         const std::string& s, const std::vector<int>& a) override {
    auto text = to_.call_string(c, m, s, a);
    found_all_ = text.has_value() && found_all_;
    return text;
  }
  bool found_all() const { return found_all_; }

 private:
  engine::JavaBackend& to_;
  bool found_all_ = true;
};

TEST(PlomeroJni, EveryOperationReachesTheAdsLayer) {
  SharedState::reset();
  harness::Harness h({576, 768});
  h.stage().set_design_resolution({768, 1024});
  engine::JavaBackend& jvm = salon_test::jni();
  salon_test::reset_ads(jvm);
  auto lent = std::make_unique<Lent>(jvm);
  Lent* bridge = lent.get();
  engine::java::set_backend(std::move(lent));
  auto state = [&] { return salon_test::ads_state(jvm); };

  EXPECT_TRUE(Plomero::isIconADLoaded());
  EXPECT_TRUE(Plomero::isAlertADLoaded());
  EXPECT_EQ(Plomero::getBannerHeight(), 0);
  Plomero::showBannerAdsTop();
  EXPECT_EQ(state().at("banner"), "1");
  EXPECT_GT(Plomero::getBannerHeight(), 0);
  Plomero::showBannerAdsBottom();
  EXPECT_EQ(state().at("banner"), "2");
  Plomero::hideBannerAds();
  EXPECT_EQ(state().at("banner"), "0");
  Plomero::showRectangleBanner(Plomero::kRectangleBannerPosition);
  EXPECT_EQ(state().at("rect"), "1");
  EXPECT_EQ(state().at("rectPos"), "1");
  Plomero::hideRectangleBanner();
  EXPECT_EQ(state().at("rect"), "0");
  // 576 × 768 pixels for 768 × 1024 units: three quarters on each axis.
  Plomero::showIconAd(384, 512, 100, 100);
  EXPECT_EQ(state().at("icon"), "250,346,75,75");
  Plomero::hideIconAd();
  EXPECT_EQ(state().at("icon"), "0,0,0,0");
  Plomero::ShowIconAD();
  EXPECT_EQ(state().at("icon"), "250,346,75,75");
  Plomero::showInterstitialAds();
  EXPECT_EQ(state().at("interstitial"), "1");
  Plomero::ShowAlertAD();
  EXPECT_EQ(state().at("alert"), "1");
  Plomero::showMoreApps();
  EXPECT_EQ(state().at("more"), "1");
  EXPECT_TRUE(bridge->found_all());
  salon_test::reset_ads(jvm);
}

}  // namespace

#endif  // SALON_HAVE_JNI
