#include "game/app/Plomero.h"

#include <locale>
#include <set>
#include <sstream>

#include "engine/log.h"
#include "engine/stage.h"

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kText = "()Ljava/lang/String;";

void call(const char* method, const char* signature = kVoid, const std::vector<int>& args = {}) {
  engine::java::call_static_void(Plomero::kClassPath, method, signature, args);
}

// A method that cannot be found answers the empty text: not loaded, no banner.
std::string text_of(const char* method) {
  return engine::java::call_static_string(Plomero::kClassPath, method, kText).value_or("");
}

}  // namespace

// ---- calls --------------------------------------------------------------------

void Plomero::ShowAlertAD() { call("ShowAlertAD"); }
bool Plomero::isAlertADLoaded() { return is_yes(text_of(kAlertLoaded)); }
void Plomero::ShowIconAD() { call("IconAdShow"); }
bool Plomero::isIconADLoaded() { return is_yes(text_of(kIconLoaded)); }
int Plomero::getBannerHeight() {
  const std::string text = text_of(kBannerHeight);
  const int height = parse_banner_height(text);
  // A banner as high as the frame would squash the screen to nothing (or
  // flip it), a negative one would stretch it: neither is a banner, so both
  // read as none. Said once per text, as the ads layer is asked every second.
  const float frame_height = engine::Stage::has_current() ? engine::stage().frame_size().height : 1024;
  if (height < 0 || static_cast<float>(height) >= frame_height) {
    static std::set<std::string> reported;
    if (reported.insert(text).second)
      engine::log_warning("ads", "odd banner height \"" + text + "\" from the ads layer (frame " +
                                     std::to_string(static_cast<int>(frame_height)) +
                                     " pixels high): taken as no banner");
    return 0;
  }
  return height;
}
void Plomero::showMoreApps() { call("moreApps"); }
void Plomero::showInterstitialAds() { call("interstitialAd"); }
void Plomero::showBannerAdsTop() { call("bannerAdTop"); }
void Plomero::showBannerAdsBottom() { call("bannerAdBottom"); }
void Plomero::hideBannerAds() { call("hideBanner"); }
void Plomero::showRectangleBanner(int position) { call("showRectangleBanner", "(I)V", {position}); }
void Plomero::hideRectangleBanner() { call("rectangleBannerHide"); }

void Plomero::showIconAd(float x, float y, float w, float h) {
  // Without a stage the frame is unknown: take the design window as the frame.
  engine::Size frame{768, 1024}, design{768, 1024};
  if (engine::Stage::has_current()) {
    frame = engine::stage().frame_size();
    design = engine::stage().window_size();
  }
  const engine::PixelBox box = engine::design_box_to_frame_pixels({x, y}, {w, h}, frame, design);
  call("showIconAd", "(IIII)V", {box.left, box.top, box.width, box.height});
}

void Plomero::hideIconAd() { showIconAd(0, 0, 0, 0); }

// ---- conversions --------------------------------------------------------------

bool Plomero::is_yes(const std::string& text) { return text == "YES"; }

int Plomero::parse_banner_height(const std::string& text) {
  // Stream extraction already gives the rules we want: blanks skipped,
  // reading stops at the first non-digit, 0 without a number and the
  // nearest int limit when out of range.
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  int value = 0;
  in >> value;
  return value;
}
