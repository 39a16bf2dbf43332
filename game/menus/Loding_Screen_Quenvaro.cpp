/*
 * Runs the splash as a chain of timed steps. init builds the nodes with the two buttons outside
 * the window, and the title's sequence calls progressbar_fill_start as its last step. From then on
 * progress_done runs at each tick, moving count_bar and count together until it unschedules itself
 * and sends the buttons in. Touches are handled apart from that chain, from the moment init sets
 * the listeners.
 */
#include "game/menus/Loding_Screen_Quenvaro.h"

#include <cstdio>

#include "game/app/AppShell.h"
#include "game/app/DesignLayout.h"
#include "game/app/Navigation.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"

namespace {
constexpr const char* kButtonSound = "button_sound.mp3";
constexpr engine::Vec2 kPlayPlace{367, 118.200226f};
constexpr engine::Vec2 kMorePlace{641.619812f, 118.600197f};
constexpr float kButtonArrivalSeconds = 1.0f;
}  // namespace

bool Loding_Screen_Quenvaro::init() {
  using namespace engine::act;
  banner_watch(this);
  Plomero::hideRectangleBanner();
  Plomero::showBannerAdsTop();

  const DesignLayout l = DesignLayout::current();
  const float win_width = engine::stage().window_size().width;
  auto sprite = [&](const char* picture, engine::Vec2 at) {
    auto* node = add_child(engine::Sprite::create(picture));
    node->set_position(at);
    node->set_scale(l.s);
    return node;
  };

  background = sprite("load_bg_2.png", l.at(384, 512));

  title = sprite("load_tittle.png", l.at(381.070435f, 573.000366f));
  // The title narrows to a line and back, then the counting starts (2.5 s in).
  title->run_action(sequence({delay(1), scale_to(0.5f, l.sx, l.sy), scale_to(0.5f, 0, l.sy),
                              scale_to(0.5f, l.sx, l.sy),
                              call([this] { progressbar_fill_start(); })}));

  // Starts one window width to the left and swings into place.
  bar_back = sprite("load_progress_back.png", {-512 * win_width / 1024, l.sy * 346});
  bar_back->run_action(ease_back_in_out(move_to(0.5f, l.at(384, 346))));

  count_bar = add_child(engine::ProgressBar::create("load_progress_front.png"));
  count_bar->set_position(l.at(384, 346));
  count_bar->set_type(engine::ProgressBar::Type::bar);
  // With the midpoint at x 0 and a change rate of 1 in x and 0 in y, the bar grows from its left
  // edge, in width only.
  count_bar->set_midpoint({0, 0.5f});
  count_bar->set_bar_change_rate({1, 0});
  count_bar->set_percentage(0);

  // Invisible (scale 0) until the first tick, which shows 2.
  count_label = add_child(engine::Label::create("0", "arial.ttf", 40));
  count_label->set_alignment(engine::Label::Align::center);
  count_label->set_color(255, 255, 255);
  count_label->set_position(l.at(375, 400));
  count_label->set_scale(0);

  loading_anim = add_child(engine::Sprite::create("Loading_01.png"));
  loading_anim->set_position(l.at(400, 250));
  loading_anim->set_scale_x(l.sx);
  loading_anim->set_scale_y(l.sy);
  loading_anim->run_action(repeat_forever(animate(
      {"load_loading_ani_1.png", "load_loading_ani_1.png", "load_loading_ani_1.png"}, 0.2f)));

  // Out of the window until the count ends, yet tested from the first touch.
  play_button = sprite("play.png", l.at(367, -200));
  more_button = sprite("button_1.png", l.at(1000, 118));

  listen_keys();
  listen_touches();
  return true;
}

void Loding_Screen_Quenvaro::progressbar_fill_start() {
  schedule(kTickKey, [this](float seconds) { progress_done(seconds); },
           {.interval = kTickSeconds});
}

void Loding_Screen_Quenvaro::progress_done(float) {
  using namespace engine::act;
  // Bar and counter rise by the same step, so they agree: after tick 1 both stand at 2, after tick
  // 50 at 100. The test keeps tick 51 from pushing the bar past 100.
  if (count_bar->percentage() < 100) count_bar->set_percentage(count_bar->percentage() + kCountStep);
  if (count >= kCountFull) {
    // The tick after the one that showed 100 brings the buttons in.
    unschedule(kTickKey);
    count_label->run_action(scale_to(0.5f, 0));
    count_label->set_visible(false);
    const DesignLayout l = DesignLayout::current();
    play_button->run_action(ease_back_out(move_to(kButtonArrivalSeconds, l.at(kPlayPlace.x, kPlayPlace.y))));
    more_button->run_action(ease_back_out(move_to(kButtonArrivalSeconds, l.at(kMorePlace.x, kMorePlace.y))));
    return;
  }
  // Undoes the scale 0 from init; after the first tick it sets the same value again.
  count_label->set_scale(DesignLayout::current().s);
  count += kCountStep;
  // count is at most 100 here, so four of the 16 characters are enough, the closing null included.
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  count_label->set_text(text);
}

// Both buttons are tested on each touch, Play first, and a hit on one does not skip the other. The
// listener was set with the default WhileLeaving::heard, so touches still arrive between go_to and
// the change of scene.
bool Loding_Screen_Quenvaro::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 p = nav::touch_point(this, touch);
  if (nav::hits(play_button, p)) {
    Plomero::ShowAlertAD();
    nav::play(kButtonSound);
    scenes::go_to("Main_Screen");
  }
  if (nav::hits(more_button, p)) {
    nav::play(kButtonSound);
    Plomero::showMoreApps();
  }
  return true;
}

// Whatever the key: the splash is the one place the application ends.
void Loding_Screen_Quenvaro::onKeyReleased(int) { engine::stage().end(); }
