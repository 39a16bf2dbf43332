/*
 * Connects the window to the ads jar through static Java calls. prepare() can build the backend
 * early on a helper thread; start() collects and installs it, then sets active_. Until then
 * poll(), press(), fix_banner_height() and close_pages() return at once. poll() replaces state_
 * with the jar's latest report, which press() and close_pages() read again after a dismissal.
 */
#include "host/desktop/ads_layer.h"

#include "engine/java.h"
#include "engine/log.h"
#ifdef SALON_HAVE_JNI
#include "engine/java_jni.h"
#endif

namespace desktop {
namespace {

constexpr const char* kAdsClass = "com/plomero/sdk/PlomeroTrevanix";

}  // namespace

AdsLayer::~AdsLayer() {
  // Destroying a joinable std::thread terminates the program, so a prepare() with no start() after
  // it is waited for here.
  if (starter_.joinable()) starter_.join();
}

void AdsLayer::prepare() {
#ifdef SALON_HAVE_JNI
  if (starter_.joinable()) return;
  starter_ = std::thread([this] {
    prepared_ = engine::make_jni_backend(SALON_ADS_JAR);
    engine::detach_from_jvm();
  });
#endif
}

std::unique_ptr<engine::JavaBackend> AdsLayer::take_backend() {
#ifdef SALON_HAVE_JNI
  if (!starter_.joinable()) return engine::make_jni_backend(SALON_ADS_JAR);
  // Joining first makes the helper's write to prepared_ visible here without a lock.
  starter_.join();
  return std::move(prepared_);
#else
  return nullptr;
#endif
}

void AdsLayer::start(int frame_width, int frame_height) {
  frame_width_ = frame_width;
  frame_height_ = frame_height;
#ifdef SALON_HAVE_JNI
  auto backend = take_backend();
  if (!backend) return;  // it has logged why; the game runs without ads
  engine::java::set_backend(std::move(backend));
  active_ = true;
  engine::java::call_static_void(kAdsClass, "hostSetFrame", "(II)V", {frame_width, frame_height});
#else
  engine::log_warning(
      "ads",
      "built without Java: the game runs without ads. Install a JDK (Debian "
      "package default-jdk-headless, which scripts/setup installs) and build again");
#endif
}

void AdsLayer::poll() {
  if (!active_) return;
  if (auto line = engine::java::call_static_string(kAdsClass, "hostState", "()Ljava/lang/String;")) {
    state_ = parse_ads_state(*line);
  } else {
    // An unanswered call drops the previous report instead of leaving it in force.
    state_ = AdsState{};
  }
}

bool AdsLayer::press(int x, int y) {
  if (!active_) return false;
  // Decides on the jar's present state, not the one last drawn.
  poll();
  if (!state_.has_full_window_ad()) return false;
  const AdsLayout layout = layout_ads(state_, frame_width_, frame_height_);
  if (layout.close.contains(x, y)) {
    engine::java::call_static_void(kAdsClass, "hostDismiss", "()V");
    poll();
  }
  // Holds even when this press missed the close control or has just closed the last page.
  return true;
}

void AdsLayer::fix_banner_height(int pixels) {
  if (!active_) return;
  engine::java::call_static_void(kAdsClass, "hostSetBannerHeight", "(I)V", {pixels});
}

void AdsLayer::close_pages() {
  if (!active_) return;
  poll();
  // Bounded, in case a jar ever keeps a page open whatever it is told.
  for (int i = 0; i < 16 && state_.has_full_window_ad(); ++i) {
    engine::java::call_static_void(kAdsClass, "hostDismiss", "()V");
    poll();
  }
}

}  // namespace desktop
