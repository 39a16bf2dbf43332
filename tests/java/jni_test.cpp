// The real JNI path: a JVM started in this process with the ads jar.
#include "engine/java.h"

#if SALON_HAVE_JNI

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/java_jni.h"
#include "engine/log.h"
#include "tests/java/jni_fixture.h"

namespace {

using salon_test::ads_state;
using salon_test::jni;
using salon_test::LogCapture;
using salon_test::reset_ads;

constexpr const char* kAds = "com/plomero/sdk/PlomeroTrevanix";
constexpr const char* kText = "()Ljava/lang/String;";

// Every method of the game's table, called by its exact name and signature,
// must be found and must change what the host draws.
TEST(JniAds, EveryVoidMethodIsReachableAndChangesTheState) {
  engine::JavaBackend& java = jni();
  reset_ads(java);
  struct Row {
    const char* method;
    const char* signature;
    std::vector<int> args;
    std::map<std::string, std::string> expect;
  };
  const Row rows[] = {
      {"bannerAdTop", "()V", {}, {{"banner", "1"}}},
      {"bannerAdBottom", "()V", {}, {{"banner", "2"}}},
      {"hideBanner", "()V", {}, {{"banner", "0"}, {"bannerHeight", "0"}}},
      {"showRectangleBanner", "(I)V", {2}, {{"rect", "1"}, {"rectPos", "2"}}},
      {"showRectangleBanner", "(I)V", {1}, {{"rect", "1"}, {"rectPos", "1"}}},
      {"rectangleBannerHide", "()V", {}, {{"rect", "0"}}},
      {"showIconAd", "(IIII)V", {334, 462, 100, 100}, {{"icon", "334,462,100,100"}}},
      {"showIconAd", "(IIII)V", {0, 1920, 0, 0}, {{"icon", "0,0,0,0"}}},
      {"IconAdShow", "()V", {}, {{"icon", "334,462,100,100"}}},
      {"interstitialAd", "()V", {}, {{"interstitial", "1"}, {"front", "interstitial"}}},
      {"ShowAlertAD", "()V", {}, {{"alert", "1"}, {"front", "alert"}}},
      {"moreApps", "()V", {}, {{"more", "1"}, {"front", "more"}}},
      // the player closes them from the top down
      {"hostDismiss", "()V", {}, {{"more", "0"}, {"alert", "1"}, {"front", "alert"}}},
      {"hostDismiss", "()V", {}, {{"alert", "0"}, {"front", "interstitial"}}},
      {"hostDismiss", "()V", {}, {{"interstitial", "0"}, {"front", "none"}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + r.signature);
    EXPECT_TRUE(java.call_void(kAds, r.method, r.signature, r.args));
    const auto state = ads_state(java);
    for (const auto& [key, value] : r.expect) EXPECT_EQ(state.at(key), value) << key;
  }
}

TEST(JniAds, LoadedQueriesAnswerYes) {
  engine::JavaBackend& java = jni();
  EXPECT_EQ(java.call_string(kAds, "isIconLoaded", kText, {}), "YES");
  EXPECT_EQ(java.call_string(kAds, "isAlertLoaded", kText, {}), "YES");
  EXPECT_EQ(ads_state(java).at("iconLoaded"), "1");
}

// The banner height is the top banner's, in frame pixels, as decimal text.
TEST(JniAds, BannerHeightTextFollowsTheTopBanner) {
  engine::JavaBackend& java = jni();
  reset_ads(java);
  auto height = [&] { return java.call_string(kAds, "bannerHeight", kText, {}); };
  EXPECT_EQ(height(), "0");
  java.call_void(kAds, "bannerAdTop", "()V", {});
  EXPECT_EQ(height(), "61");  // 8 % of 768
  java.call_void(kAds, "hostSetFrame", "(II)V", {1080, 1920});
  EXPECT_EQ(height(), "153");
  java.call_void(kAds, "hostSetBannerHeight", "(I)V", {100});
  EXPECT_EQ(height(), "100");
  EXPECT_EQ(ads_state(java).at("bannerHeight"), "100");
  java.call_void(kAds, "hostSetBannerHeight", "(I)V", {-1});
  EXPECT_EQ(height(), "153");
  // a bottom banner leaves no top banner to make room for, but is still drawn
  java.call_void(kAds, "bannerAdBottom", "()V", {});
  EXPECT_EQ(height(), "0");
  EXPECT_EQ(ads_state(java).at("bannerHeight"), "153");
  java.call_void(kAds, "hideBanner", "()V", {});
  EXPECT_EQ(height(), "0");
  reset_ads(java);
}

// A call that cannot be made does nothing, says so once per method, and
// leaves the JVM usable (no pending exception left behind).
TEST(JniAds, MissingOrUncallableMethodsDoNothing) {
  engine::JavaBackend& java = jni();
  reset_ads(java);
  const std::string before = *java.call_string(kAds, "hostState", kText, {});
  LogCapture log;
  struct Row {
    const char* label;
    const char* class_path;
    const char* method;
    const char* signature;
    std::vector<int> args;
  };
  const Row rows[] = {
      {"no such method", kAds, "showFullscreenVideo", "()V", {}},
      {"no such class", "com/plomero/sdk/Nowhere", "bannerAdTop", "()V", {}},
      {"wrong signature", kAds, "showRectangleBanner", "()V", {}},
      {"too few arguments", kAds, "showIconAd", "(IIII)V", {1, 2}},
      {"non-int parameter", kAds, "showRectangleBanner", "(J)V", {1}},
      {"string asked of a void method", kAds, "bannerAdTop", kText, {}},
  };
  auto call_all = [&] {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.label);
      EXPECT_FALSE(java.call_void(r.class_path, r.method, r.signature, r.args));
      EXPECT_EQ(java.call_string(r.class_path, r.method, r.signature, r.args), std::nullopt);
    }
    // a text method called as void, and a void method asked for text
    EXPECT_FALSE(java.call_void(kAds, "bannerHeight", kText, {}));
    EXPECT_EQ(java.call_string(kAds, "hideBanner", "()V", {}), std::nullopt);
  };
  call_all();
  EXPECT_EQ(java.call_string(kAds, "hostState", kText, {}), before);
  const std::size_t messages = log.lines.size();
  EXPECT_GE(messages, std::size(rows));
  // a method the game calls every second must not flood the log
  call_all();
  EXPECT_EQ(log.lines.size(), messages);
}

// Strings come back as standard UTF-8, not JNI's modified UTF-8, and a Java
// exception turns into an absent result with the JVM still usable.
TEST(JniAds, TextsAreUtf8AndExceptionsAreCleared) {
  engine::JavaBackend& java = jni();
  const char* kChar = "java/lang/Character";
  const char* kSig = "(I)Ljava/lang/String;";
  EXPECT_EQ(java.call_string(kChar, "toString", kSig, {0x1F600}), "\xF0\x9F\x98\x80");
  EXPECT_EQ(java.call_string(kChar, "toString", kSig, {0}), std::string(1, '\0'));
  EXPECT_EQ(java.call_string(kChar, "toString", kSig, {0xE9}), "\xC3\xA9");
  EXPECT_EQ(java.call_string(kChar, "toString", kSig, {0xD800}), "\xEF\xBF\xBD");
  LogCapture log;
  EXPECT_EQ(java.call_string(kChar, "toString", kSig, {-1}), std::nullopt);  // throws
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(java.call_string(kChar, "toString", kSig, {'Y'}), "Y");
}

// No jar, no JVM, or a JVM already bound to another jar: no backend and one
// message, never a crash.
TEST(JniAds, BadSetupGivesNoBackendAndOneMessage) {
  jni();  // the process JVM is up, bound to the ads jar
  struct Row {
    const char* label;
    std::string jar;
    std::string libjvm;
  };
  const Row rows[] = {
      {"no jar", std::string(SALON_TEST_DIR) + "/no-such.jar", ""},
      {"empty jar path", "", ""},
      {"no JVM", SALON_ADS_JAR, "/nonexistent/libjvm.so"},
      {"a JVM bound to another jar", std::string(SALON_TEST_DIR) + "/jni_test.cpp", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    LogCapture log;
    auto backend = r.libjvm.empty() ? engine::make_jni_backend(r.jar)
                                    : engine::make_jni_backend(r.jar, r.libjvm);
    EXPECT_EQ(backend, nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    // Without a JVM the message says what to install.
    if (r.label == std::string("no JVM") && !log.lines.empty()) {
      EXPECT_NE(log.lines[0].find("default-jdk-headless"), std::string::npos) << log.lines[0];
    }
  }
  // the same jar again shares the running JVM
  auto again = engine::make_jni_backend(SALON_ADS_JAR);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->call_string(kAds, "isIconLoaded", kText, {}), "YES");
}

}  // namespace

#endif  // SALON_HAVE_JNI
