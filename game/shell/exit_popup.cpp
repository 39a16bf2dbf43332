// The two exit pop-ups and the rule by which play screens open them.
#include "game/shell/exit_popup.h"

#include <cmath>
#include <initializer_list>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "game/app/AppShell.h"
#include "game/app/DesignLayout.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"
#include "game/app/SharedState.h"
#include "game/shell/Exit_PopUp_Ad_View.h"

using engine::ImageButton;

// ExitPopUp keeps a reference to its style, not a copy, so a style must outlive its pop-ups, as
// this one does at namespace scope. The fields left out keep their defaults: global z 0, no button
// sound, no salon flow.
const ExitPopUpStyle kSpaExitPopUp{
    .class_name = "Exit_PopUp_Ad_View",
    .screen_z = 100,
    .backdrop_picture = "exit_Transparent_Bg.png",
    .box_picture = "Exit_Pop_Up.png",
    .yes_picture = "exit_Yes_Button.png",
    .no_picture = "exit_No_Button.png",
    .more_picture = "exit_More_Games_Button.png",
    .box_drop = 60,
    .button_drop = 80,
};

const ExitPopUpStyle kSalonExitPopUp{
    .class_name = "Exit_PopUp_Ad_View_Tavik",
    .screen_z = 500,
    .backdrop_picture = "Fexit_popup_Screen.png",
    .box_picture = "Fexit_popup.png",
    .yes_picture = "feyes_butoon.png",
    .no_picture = "feno_butoon.png",
    .more_picture = "final_More_button.png",
    .box_drop = 90,
    .button_drop = 90,
    .nodes_global_z = 10,
    .button_sound = "particals sound 2_FINAL.mp3",
    .salon_flow = true,
};

namespace {

// Design size of the layout. init divides the window by it, so a window of 1536 by 2048 gives a
// popup_scale of 2 in both directions.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
constexpr float kIconBox = 100;
// With a banner height of 20 or less, show_icon_ad_again shows no icon.
constexpr int kMinBannerForIcon = 21;  // pixels

constexpr engine::Vec2 kBoxPoint{382.999146f, 323.000122f};
constexpr float kButtonsY = 170.000183f;
constexpr float kYesX = 131.999313f;
constexpr float kNoX = 635.999023f;
constexpr float kMoreX = 386.999176f;

// A button answers its press, and none once the screen has asked to be
// replaced: a second tap on Yes in its frame would call the ads again, a tap
// on No would resume the sounds Yes stopped.
bool answers(ImageButton::Event kind) {
  return kind == ImageButton::Event::began && !engine::stage().is_replacement_pending();
}

// A pop-up whose init fails is destroyed here and the caller gets null, which open_with takes as
// the sign to unfreeze the screen.
template <class T>
std::unique_ptr<T> make_opened() {
  auto popup = std::make_unique<T>();
  if (!popup->init()) return nullptr;
  return popup;
}

}  // namespace

std::unique_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
  return make_opened<Exit_PopUp_Ad_View>();
}

std::unique_ptr<Exit_PopUp_Ad_View_Tavik> Exit_PopUp_Ad_View_Tavik::create() {
  return make_opened<Exit_PopUp_Ad_View_Tavik>();
}

ImageButton* ExitPopUp::add_button(const char* picture, engine::Vec2 at,
                                   void (ExitPopUp::*handler)(ImageButton*, ImageButton::Event)) {
  // Both button states use the same picture. The button is a child of the pop-up, which is why its
  // handler can hold on to this.
  auto* button = add_child(ImageButton::create(picture, picture), 0);
  button->set_position(at);
  button->set_global_z(style_.nodes_global_z);
  button->set_handler([this, handler](ImageButton* sender, ImageButton::Event kind) {
    (this->*handler)(sender, kind);
  });
  return button;
}

bool ExitPopUp::init() {
  const engine::Size window = engine::stage().window_size();
  // Written as a negated "greater than" so that NaN is refused as well, since any comparison with
  // it is false. The test comes before the ads and open_check are touched, so a refusal has
  // nothing to undo.
  if (!(window.width > 0 && window.height > 0 && std::isfinite(window.width) &&
        std::isfinite(window.height))) {
    engine::log_warning("exit_popup", "no window to lay the exit pop-up out on; not opened");
    return false;
  }

  Plomero::hideIconAd();
  Plomero::hideBannerAds();
  Plomero::showRectangleBanner(Plomero::kRectangleBannerPosition);

  win_size = window;
  popup_scale = {window.width / kDesignWidth, window.height / kDesignHeight};
  const float fx = popup_scale.x, fy = popup_scale.y;

  // While this is 1, open_with turns down the spa and key openers, so a second back key adds no
  // second pop-up. Yes and No set it back to 0.
  SharedState::open_check = 1;

  // Added first so that it lies beneath the box and the buttons, which share its z values.
  backdrop_button = add_button(style_.backdrop_picture, {window.width / 2, window.height / 2},
                               &ExitPopUp::touchEvent);

  popup_box = add_child(engine::Sprite::create(style_.box_picture), 0);
  // The drop is in pixels and is taken off after scaling. For the spa style at a scale of 2 the
  // box's y is about 2 * 323 - 60 = 586.
  popup_box->set_position({fx * kBoxPoint.x, fy * kBoxPoint.y - style_.box_drop});
  popup_box->set_scale_x(fx);
  popup_box->set_scale_y(fy);
  popup_box->set_global_z(style_.nodes_global_z);

  // Only the buttons' positions follow the window; unlike the box, they are not stretched.
  const float buttons_y = fy * kButtonsY - style_.button_drop;
  yes_button = add_button(style_.yes_picture, {fx * kYesX, buttons_y}, &ExitPopUp::Yes_touchEvent);
  no_button = add_button(style_.no_picture, {fx * kNoX, buttons_y}, &ExitPopUp::No_touchEvent);
  more_button =
      add_button(style_.more_picture, {fx * kMoreX, buttons_y}, &ExitPopUp::More_touchEvent);
  return true;
}

void ExitPopUp::touchEvent(ImageButton*, ImageButton::Event) {}

void ExitPopUp::Yes_touchEvent(ImageButton*, ImageButton::Event kind) {
  if (!answers(kind)) return;
  auto& audio = engine::audio();
  auto& stage = engine::stage();
  // Cleared before leaving, or the back key would open no pop-up on a later play screen.
  SharedState::open_check = 0;
  if (style_.salon_flow) {
    Plomero::hideRectangleBanner();
    Plomero::showBannerAdsTop();
    audio.stop_all_effects();
    stop_all_actions();
    unschedule_all();
    remove_all_children();
    stage.resume();
    // Stopped for good: SubLevelScreen's banner adjustment starts the music
    // again from its beginning while it is being built.
    audio.stop_music();
    audio.resume_music();
  } else {
    // The effects of the screen being left are dropped for good, while the music, which open_with
    // only paused, carries on.
    audio.stop_all_effects();
    stage.resume();
    Plomero::showBannerAdsTop();
    Plomero::hideRectangleBanner();
    audio.resume_all_effects();
    audio.resume_music();
  }
  scenes::go_to("SubLevelScreen");
}

void ExitPopUp::No_touchEvent(ImageButton*, ImageButton::Event kind) {
  if (!answers(kind)) return;
  auto& audio = engine::audio();
  auto& stage = engine::stage();
  if (style_.button_sound) audio.play_effect(style_.button_sound);
  SharedState::open_check = 0;
  // The spa screens resume before the banners are switched, the salon screens after it; the two
  // blocks are otherwise the same calls.
  if (!style_.salon_flow) {
    audio.resume_all_effects();
    audio.resume_music();
    stage.resume();
  }
  Plomero::hideRectangleBanner();
  Plomero::showBannerAdsTop();
  // The parent is the play screen that opened the pop-up. It has to be asked for here, while the
  // pop-up is still attached.
  exit_popup::show_icon_ad_again(parent());
  if (style_.salon_flow) {
    audio.resume_all_effects();
    audio.resume_music();
    stage.resume();
  }
  // Parking comes before the removal because the parent owns the pop-up: once removed, its members
  // must not be used.
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           backdrop_button, yes_button, no_button, more_button, popup_box})
    node->set_position(kParked);
  // A closed pop-up is of no further use: the next back key builds a new
  // one, so this one leaves rather than piling up under the screen.
  remove_from_parent();
}

void ExitPopUp::More_touchEvent(ImageButton*, ImageButton::Event kind) {
  // The pop-up stays open and the screen frozen, with open_check still 1, so the player comes back
  // to the same question.
  if (!answers(kind)) return;
  Plomero::showMoreApps();
  if (style_.button_sound) engine::audio().play_effect(style_.button_sound);
}

namespace exit_popup {

void show_icon_ad_again(const engine::Node* screen) {
  // Does nothing for screens without an icon ad or while none is loaded, so callers need not check
  // first.
  if (!shows_icon_ad(screen) || !Plomero::isIconADLoaded()) return;
  const int banner = Plomero::getBannerHeight();
  if (banner < kMinBannerForIcon) return;
  const DesignLayout layout = DesignLayout::current();
  const float x = SharedState::StoreiconadX;
  const float y = SharedState::StoreiconadY;
  const float device_height = SharedState::Device_Resosultion_Height;
  // Before launch the device height is still 0: no correction rather than
  // an infinite one.
  const float correction =
      device_height > 0 ? y * static_cast<float>(banner) / device_height : 0.0f;
  // The icon's y is reduced in proportion to the banner: with y 400, a banner of 100 and a device
  // height of 2000 the correction is 20, so 380 is scaled by sy.
  Plomero::showIconAd(layout.sx * x, layout.sy * (y - correction), kIconBox, kIconBox);
}

bool open_with(engine::Layer* screen, Opener how, const PopUpMaker& make) {
  if (!screen) return false;
  auto& stage = engine::stage();
  auto& audio = engine::audio();
  if (stage.is_replacement_pending()) return false;
  // The home button is let through even when open_check is not 0; only the spa and key openers
  // depend on it.
  if (how != Opener::salon_home && SharedState::open_check != 0) return false;

  // Noted before anything is frozen, so that a failed opening gives back the earlier state: a
  // stage that was already paused stays paused, and silent music is not started.
  const bool was_paused = stage.is_paused();
  const bool music_was_playing = audio.is_music_playing();
  const bool spa = how == Opener::spa;
  if (spa) {
    audio.pause_all_effects();
    audio.pause_music();
    stage.pause();
  } else {
    Plomero::hideIconAd();
    audio.pause_all_effects();
    stage.pause();
    audio.pause_music();
    // Played after pause_all_effects, which would otherwise silence this sound with the rest.
    audio.play_effect(how == Opener::salon_key ? "coloring_selected.mp3"
                                               : "particals sound 2_FINAL.mp3");
  }

  // An empty maker is treated like one that returns null: both take the way back below.
  std::unique_ptr<engine::Layer> popup = make ? make() : nullptr;
  if (!popup) {
    engine::log_warning("exit_popup", "the exit pop-up could not be built; the screen plays on");
    audio.resume_all_effects();
    if (music_was_playing) audio.resume_music();
    if (!was_paused) stage.resume();
    // Only the salon branch hid the icon ad above, so only it has to bring it back.
    if (!spa) show_icon_ad_again(screen);
    return false;
  }
  // The screen becomes the owner of the pop-up, which lives until No removes it or the screen
  // goes.
  screen->add_child(std::move(popup), spa ? kSpaExitPopUp.screen_z : kSalonExitPopUp.screen_z);
  return true;
}

// The opener and the maker must belong together: the opener picks the freezing order and the z,
// the maker the pop-up that later undoes the freeze.
bool open_spa(engine::Layer* screen) {
  return open_with(screen, Opener::spa, [] { return Exit_PopUp_Ad_View::create(); });
}

bool open_salon_from_key(engine::Layer* screen) {
  return open_with(screen, Opener::salon_key, [] { return Exit_PopUp_Ad_View_Tavik::create(); });
}

bool open_salon_from_home(engine::Layer* screen) {
  return open_with(screen, Opener::salon_home,
                   [] { return Exit_PopUp_Ad_View_Tavik::create(); });
}

}  // namespace exit_popup
