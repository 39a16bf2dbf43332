/*
 * Builds the title menu and lets its parts move by themselves: init starts the entrances and idle
 * loops side by side, and no later step waits for them. Play and More start below the window and
 * rise while their scale already pulses. onTouchBegan tests the two buttons and opens
 * SubLevelScreen for Play or the more-apps page for More.
 */
#include "game/menus/Main_Screen.h"

#include "game/app/AppShell.h"
#include "game/app/DesignLayout.h"
#include "game/app/Navigation.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"

namespace {
constexpr const char* kButtonSound = "particals sound 2_FINAL.mp3";
constexpr const char* kWhoosh = "general_tools_back_to_place.mp3";
}  // namespace

bool Main_Screen::init() {
  using namespace engine::act;
  banner_watch(this);

  const DesignLayout l = DesignLayout::current();
  auto sprite = [&](const char* picture, engine::Vec2 at) {
    auto* node = add_child(engine::Sprite::create(picture));
    node->set_position(at);
    node->set_scale(l.s);
    return node;
  };

  background = sprite("Main_bg.png", l.at(384, 512));

  // z 11 puts the particles over the sprites made by the helper, which are added at the default z.
  cover_particle = add_child(engine::ParticleSystem::create("cover_final_.plist"), 11);
  cover_particle->set_position(l.at(328.999176f, 417.000061f));
  cover_particle->set_scale(l.s);
  cover_particle->set_duration(-1);

  girl = sprite("Girl_Charecter.png", l.at(584.999023f, 465.000031f));
  girl->run_action(nav::scale_loop(1, l.s, 0.99f * l.s));

  table = sprite("Table.png", l.at(383.999176f, 155.000198f));

  // x is -500 in plain pixels, not scaled by the layout, while y follows the vertical scale.
  title = sprite("Main_screen_Title.png", {-500, l.sy * 725.999939f});
  title->run_action(ease_back_out(move_to(1, l.at(264.999237f, 707.999878f))));
  title->run_action(nav::swing_loop(1, 8, -8));

  play_button = sprite("Play_button.png", l.at(387.999146f, -200));
  play_button->run_action(
      sequence({delay(0), ease_back_in(move_to(0.8f, l.at(387.999146f, 249.000137f)))}));
  play_button->run_action(nav::scale_loop(0.9f, 0.9f * l.s, 1.3f * l.s));

  more_button = sprite("More_Button.png", l.at(643.999023f, -200));
  more_button->run_action(
      sequence({delay(0.3f), ease_back_in(move_to(0.8f, l.at(643.999023f, 258.000122f)))}));
  // The scales come in the reverse order of Play's, so one button shrinks while the other grows.
  // More sets out 0.3 s later and is in place at 1.1 s, Play at 0.8 s.
  more_button->run_action(nav::scale_loop(0.9f, 1.3f * l.s, 0.9f * l.s));

  run_action(sequence({delay(0.5f), call([] { nav::play(kWhoosh); })}));
  run_action(sequence({delay(1), call([] { nav::play(kWhoosh); })}));

  ad_frame = icon_ad_block(this, 79, 940, "FrameAd.png");

  listen_touches();
  return true;
}

// More wins where the two buttons overlap. The buttons answer from the
// first touch, wherever they are at that moment.
bool Main_Screen::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 p = nav::touch_point(this, touch);
  if (nav::hits(more_button, p)) {
    Plomero::showMoreApps();
    nav::play(kButtonSound);
  } else if (nav::hits(play_button, p)) {
    nav::play(kButtonSound);
    scenes::go_to("SubLevelScreen");
  }
  return true;
}
