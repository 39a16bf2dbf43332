/*
 * Builds a loading screen from a LoaderStyle and drives it by timers until it moves on. build lays
 * out the nodes, keeps a pointer to the style and schedules progressbar_fill_start, which starts
 * the repeating progress_done tick. The load bar's own percentage serves as the progress counter.
 * Once a tick finds it full, ReplaceScene makes the style's ad calls, looks the link up in the
 * chain and changes the scene. The later methods read style_ and the nodes, so build has to run
 * first.
 */
#include "game/shell/loader.h"

#include <cstdio>

#include "engine/action.h"
#include "engine/audio.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "game/app/AppShell.h"
#include "game/app/DesignLayout.h"
#include "game/app/Navigation.h"
#include "game/app/Plomero.h"
#include "game/app/SharedState.h"

namespace {

// Steps of 2 % every 0.1 s fill the bar in 50 ticks, about 5 s; the 51st tick finds it at 100 and
// ends the loading.
constexpr float kTickSeconds = 0.1f;
constexpr float kPercentPerTick = 2;
constexpr float kFull = 100;
constexpr float kAnimSecondsPerFrame = 0.2f;
constexpr const char* kFont = "arial.ttf";
constexpr const char* kTickKey = "progress_done";
constexpr const char* kFillStartKey = "progressbar_fill_start";
constexpr const char* kMoveKey = "ReplaceScene";

// The pixel offset is added after the layout has converted the design point, so it does not grow
// or shrink with the screen.
void place(engine::Node* node, const LoaderPlace& at, const DesignLayout& layout) {
  const engine::Vec2 p = layout.at(at.design.x, at.design.y);
  node->set_position({p.x + at.pixels.x, p.y + at.pixels.y});
  switch (at.scale) {
    case LoaderScale::unscaled:
      break;
    case LoaderScale::axes:
      node->set_scale_x(layout.sx);
      node->set_scale_y(layout.sy);
      break;
    case LoaderScale::uniform:
      node->set_scale(layout.s);
      break;
  }
}

// A bar that fills from the left.
void fill_from_left(engine::ProgressBar* bar) {
  bar->set_type(engine::ProgressBar::Type::bar);
  // The midpoint's x of 0 holds the left edge still, and the change rate lets only the width
  // follow the percentage.
  bar->set_midpoint({0, 1});
  bar->set_bar_change_rate({1, 0});
  bar->set_percentage(0);
}

}  // namespace

std::string loading_percent_text(float percentage) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.0f%%", static_cast<double>(percentage));
  return text;
}

bool Loader::build(const LoaderStyle& style) {
  using namespace engine::act;
  // Only the address is kept and the timers read it later, so the style must outlive the loader.
  style_ = &style;
  const DesignLayout layout = DesignLayout::current();
  const float s = layout.s;

  Plomero::hideBannerAds();
  Plomero::showRectangleBanner(Plomero::kRectangleBannerPosition);

  background = add_child(engine::Sprite::create(style.background_picture), 0);
  place(background, style.background, layout);

  if (style.title_picture) {
    title = add_child(engine::ProgressBar::create(style.title_picture), 10);
    title->set_position(layout.at(style.title_point.x, style.title_point.y));
    fill_from_left(title);
    title->set_anchor({0.1f, 0.5f});
    title->run_action(sequence({delay(0.5f), progress_to(2, kFull)}));
    // Runs beside the fill above: its 2.5 s wait equals that action's 0.5 s delay plus 2 s of
    // filling, so the pulsing starts on a full title.
    title->run_action(sequence(
        {delay(2.5f), repeat_forever(sequence({fade_to(0.5f, 200), fade_to(0.5f, 255)}))}));
  }

  bar_back = add_child(engine::Sprite::create(style.bar_back_picture), 0);
  place(bar_back, style.bar_back, layout);
  if (style.bar_back_slide_wait >= 0) {
    const auto& to = style.bar_back_slide_to;
    const engine::Vec2 p = layout.at(to.design.x, to.design.y);
    bar_back->run_action(sequence(
        {delay(style.bar_back_slide_wait),
         ease_elastic_in_out(move_to(0.5f, {p.x + to.pixels.x, p.y + to.pixels.y}), 0.3f)}));
  }

  load_bar = add_child(engine::ProgressBar::create(style.load_bar_picture), 0);
  place(load_bar, style.load_bar, layout);
  load_bar->set_anchor(style.load_bar_anchor);
  fill_from_left(load_bar);

  loading_anim = add_child(engine::Sprite::create(style.anim_pictures[0]), 0);
  place(loading_anim, style.anim, layout);
  loading_anim->set_visible(!style.anim_hidden_until_fill);
  loading_anim->run_action(repeat_forever(
      animate({style.anim_pictures.begin(), style.anim_pictures.end()}, kAnimSecondsPerFrame)));

  more_button = add_child(engine::Sprite::create(style.more_picture), 0);
  place(more_button, style.more, layout);
  if (style.more_pulses)
    more_button->run_action(nav::scale_loop(0.5f, s, 0.9f * s));

  percent_label = add_child(engine::Label::create("0%", kFont, style.label_font_size), 0);
  place(percent_label, style.label, layout);
  percent_label->set_color(style.label_color);
  percent_label->set_visible(!style.label_hidden_at_start);

  ad_frame = icon_ad_block_loading(this, style.icon.x, style.icon.y, style.frame_picture,
                                   style.frame_below_icon);

  schedule_once(kFillStartKey, [this](float dt) { progressbar_fill_start(dt); },
                style.fill_start_seconds);
  // The exit pop-up openers that test open_check refuse while it is not 0.
  if (style.clears_open_check) SharedState::open_check = 0;
  listen_touches(style.swallows_touches);
  return true;
}

void Loader::progressbar_fill_start(float) {
  if (style_->anim_hidden_until_fill) loading_anim->set_visible(true);
  schedule(kTickKey, [this](float dt) { progress_done(dt); }, {.interval = kTickSeconds});
}

void Loader::progress_done(float) {
  const float p = load_bar->percentage();
  if (p < kFull) {
    percent_label->set_visible(true);
    load_bar->set_percentage(p + kPercentPerTick);
    // Read back after the step, so the first tick shows "  2%" and not 0.
    percent_label->set_text(loading_percent_text(load_bar->percentage()));
    return;
  }
  percent_label->set_visible(false);
  if (style_->anim_hidden_at_end) loading_anim->set_visible(false);
  // Stops the ticks before the wait below; otherwise each further tick would find the bar full and
  // ask for the move again.
  unschedule(kTickKey);
  if (style_->move_wait_seconds > 0)
    schedule_once(kMoveKey, [this](float dt) { ReplaceScene(dt); }, style_->move_wait_seconds);
  else
    ReplaceScene(0);
}

void Loader::ReplaceScene(float) {
  // Read at the moment of the move, so a link changed while the bar was filling still counts.
  const int32_t link = *style_->link;
  if (link == 0 && style_->idle_on_zero) return;
  // The ads run before the lookup, so a non-zero link that the chain does not hold still triggers
  // them.
  for (LoaderAd ad : style_->end_ads) {
    switch (ad) {
      case LoaderAd::hide_rectangle_banner: Plomero::hideRectangleBanner(); break;
      case LoaderAd::show_top_banner: Plomero::showBannerAdsTop(); break;
      case LoaderAd::show_interstitial: Plomero::showInterstitialAds(); break;
    }
  }
  const std::string_view next = scenes::screen_of(style_->chain(), link);
  if (next.empty()) return;  // an unknown link: the full bar stays
  if (style_->fade_seconds > 0)
    scenes::fade_to(next, style_->fade_seconds);
  else
    scenes::go_to(next);
}

bool Loader::onTouchBegan(const engine::Touch& touch) {
  if (!nav::hits(more_button, nav::touch_point(this, touch))) return true;
  auto& audio = engine::audio();
  // Has to come before the button's own sound, which it would otherwise cut off.
  if (style_->more_stops_effects) audio.stop_all_effects();
  nav::play(style_->more_sound);
  if (style_->more_bounces) {
    using namespace engine::act;
    more_button->run_action(sequence({scale_to(0.1f, 0.9f), scale_to(0.1f, 1)}));
  }
  Plomero::showMoreApps();
  return true;
}
