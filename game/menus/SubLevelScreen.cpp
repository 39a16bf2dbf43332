/*
 * Shows two swinging girls, each a way to another menu, and uses their opacity as the pick flag.
 * init fills girls from kGirls; onTouchBegan picks a girl only while she is free, marks her held
 * and starts the fade to her menu. Home and the keys go back through go_to instead.
 */
#include "game/menus/SubLevelScreen.h"

#include <iterator>

#include "game/app/AppShell.h"
#include "game/app/DesignLayout.h"
#include "game/app/Navigation.h"
#include "game/app/Plomero.h"
#include "game/app/Scenes.h"

namespace {
constexpr const char* kButtonSound = "button_touch123.mp3";

struct GirlRow {
  const char* picture;
  engine::Vec2 place;  // design point of her top centre
};
// Girl i at row i - kSpaGirl.
constexpr GirlRow kGirls[2] = {
    {.picture = "SL-Tatoo-girl-spa-day.png", .place = {379.199158f, 974.422302f}},
    {.picture = "SL-Tatoo-tattoo-girl.png", .place = {387.599152f, 478.647919f}},
};
// Two rows for girls 1 to 2: adding a girl on one side alone stops the build.
static_assert(std::size(kGirls) == SubLevelScreen::kTattooGirl - SubLevelScreen::kSpaGirl + 1);
}  // namespace

bool SubLevelScreen::init() {
  banner_watch(this);

  const DesignLayout l = DesignLayout::current();
  auto sprite = [&](const char* picture, engine::Vec2 at) {
    auto* node = add_child(engine::Sprite::create(picture));
    node->set_position(at);
    node->set_scale(l.s);
    return node;
  };

  background = sprite("SL-Tatoo-level-screen-bg.png", l.at(384, 512));
  for (int i = kSpaGirl; i <= kTattooGirl; ++i) {
    const GirlRow& row = kGirls[i - kSpaGirl];
    girls[i] = sprite(row.picture, l.at(row.place.x, row.place.y));
    // The places in kGirls name the top centre, so the anchor must be there too; the swing then
    // turns her about that point.
    girls[i]->set_anchor({0.5f, 1});
    girls[i]->run_action(nav::swing_loop(0.5f, -2, 2));
  }
  home_button = sprite("final_Home.png", l.at(80.399345f, 914.027954f));
  more_button = sprite("final_More_button.png", l.at(681.598999f, 902.309692f));
  more_button->run_action(nav::scale_loop(0.5f, l.s, 0.9f * l.s));

  ad_frame = icon_ad_block(this, 86, 114, "FrameAd.png");

  listen_touches();
  listen_keys();
  return true;
}

// The three tests run one after the other; none ends the handling.
bool SubLevelScreen::onTouchBegan(const engine::Touch& touch) {
  const engine::Vec2 p = nav::touch_point(this, touch);
  if (nav::hits(home_button, p)) {
    nav::play(kButtonSound);
    scenes::go_to("Main_Screen");
  }
  if (nav::hits(more_button, p)) {
    nav::play(kButtonSound);
    Plomero::showMoreApps();
  }
  // While the loop runs, girl_index names the girl under test; afterwards it rests at 3, one past
  // kTattooGirl.
  for (girl_index = kSpaGirl; girl_index <= kTattooGirl; ++girl_index) {
    engine::Sprite* girl = girls[girl_index];
    // A picked girl is no longer free, so a second touch on her during the fade starts nothing.
    // Her pick does not latch the other girl, Home or More.
    if (!nav::hits(girl, p) || !is_free(girl)) continue;
    nav::play(kButtonSound);
    mark_held(girl);
    if (girl_index == kSpaGirl) {
      scenes::fade_to("level_screen", kFadeSeconds);
    } else {
      scenes::fade_to("MainLvl", kFadeSeconds);
    }
  }
  return true;
}

void SubLevelScreen::onKeyReleased(int) { scenes::go_to("Main_Screen"); }
