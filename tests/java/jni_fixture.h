// Shared pieces of the JNI tests: the process's one JVM, the ads layer's
// state as a map, and a log capture.
#pragma once

#if SALON_HAVE_JNI

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/java.h"
#include "engine/java_jni.h"
#include "engine/log.h"

namespace salon_test {

inline constexpr const char* kAdsClass = "com/plomero/sdk/PlomeroTrevanix";

// A JVM can be created only once per process: every test shares this one.
inline engine::JavaBackend& jni() {
  static std::unique_ptr<engine::JavaBackend> backend = engine::make_jni_backend(SALON_ADS_JAR);
  if (!backend) {
    ADD_FAILURE() << "no JNI backend for " << SALON_ADS_JAR;
    static engine::JavaDouble none;
    return none;
  }
  return *backend;
}

// The "k=v;k=v" line of hostState() as a map.
inline std::map<std::string, std::string> ads_state(engine::JavaBackend& java) {
  std::map<std::string, std::string> state;
  const auto line = java.call_string(kAdsClass, "hostState", "()Ljava/lang/String;", {});
  if (!line) {
    ADD_FAILURE() << "hostState not reachable";
    return state;
  }
  std::istringstream in(*line);
  for (std::string pair; std::getline(in, pair, ';');) {
    const auto eq = pair.find('=');
    if (eq != std::string::npos) state[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  return state;
}

// The ads layer keeps its state for the whole process: put it back to the
// desktop's starting point.
inline void reset_ads(engine::JavaBackend& java) {
  for (const char* m : {"hideBanner", "rectangleBannerHide", "hostDismiss", "hostDismiss",
                        "hostDismiss"}) {
    java.call_void(kAdsClass, m, "()V", {});
  }
  java.call_void(kAdsClass, "showRectangleBanner", "(I)V", {1});
  java.call_void(kAdsClass, "rectangleBannerHide", "()V", {});
  java.call_void(kAdsClass, "showIconAd", "(IIII)V", {0, 0, 0, 0});
  java.call_void(kAdsClass, "hostSetFrame", "(II)V", {576, 768});
  java.call_void(kAdsClass, "hostSetBannerHeight", "(I)V", {-1});
}

// Collects log lines while it lives.
struct LogCapture {
  LogCapture() {
    engine::set_log_sink([this](engine::LogLevel, const std::string& tag, const std::string& text) {
      lines.push_back(tag + ": " + text);
    });
  }
  ~LogCapture() { engine::set_log_sink({}); }
  std::vector<std::string> lines;
};

}  // namespace salon_test

#endif  // SALON_HAVE_JNI
